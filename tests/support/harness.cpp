// The harness's run: it installs the virtual clock, the scripted input, the fake score server and
// its observers, runs the program, and gathers what it saw.
#include "support/harness.h"

#include <cstdlib>
#include <string>
#include <filesystem>
#include <memory>

#include "engine/graphics/global_timer.h"
#include "engine/platform/clock.h"
#include "engine/platform/event.h"
#include "engine/platform/native_window.h"
#include "engine/platform/display.h"
#include "engine/platform/files.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/platform/mixer.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/base/settings.h"
#include "game/frontend/launcher/splash.h"
#include "game/frontend/menus/main_menu.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/enemy.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/shell/program.h"
#include "support/asset_files.h"
#include "support/native_events.h"
#include "support/trace_recorder.h"

namespace harness {
namespace {

// The hero's shots in flight, over every channel.
size_t ShotCount()
{
    // Null slots in ChannelIndex are skipped, and with no Player1 the count is 0, so the shots
    // column reads 0, never "-".
    size_t shots = 0;
    if (Player1)
        for (const ChannelRef& channel : Player1->ChannelIndex)
            if (channel) shots += channel->Bullets->Count();
    return shots;
}

// The state columns of the trace, in order; each later piece of game state adds its own.
struct TTraceField {
    const char* name;
    // A captureless lambda decays to this plain function pointer; it is called anew each time the
    // columns are built, so it always reads the live game state.
    std::string (*value)();
};
// Array order is column order, each column written as " name=value". Adding an entry changes every
// trace line and every digest from then on. Score and lives read "-" while Player1 or its counter
// is missing.
const TTraceField kTraceFields[] = {
    {"mode", [] { return GAMEMODEX; }},
    {"score", [] { return Player1 && Player1->Score ? std::to_string(Player1->Score->Value()) : std::string("-"); }},
    {"lives", [] { return Player1 && Player1->Life ? std::to_string(Player1->Life->Value) : std::string("-"); }},
    {"enemies", [] { return std::to_string(TEnemy::Enemies.Count()); }},
    {"shots", [] { return std::to_string(ShotCount()); }},
};

// FNV-1a over the bytes of the frame's state.
class TDigest {
public:
    void Add(const void* bytes, size_t n)
    {
        // Each byte is xored into the running value, which is then multiplied by the 64-bit FNV
        // prime, wrapping modulo 2^64. The order of Add calls therefore changes the result.
        for (size_t i = 0; i < n; ++i) value_ = (value_ ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    void Add(const tTHING& thing)
    {
        // Only position and rotation go in, as three raw floats, so no other field of a sprite
        // moves the digest. Because raw bytes are hashed, 0.0 and -0.0 give different digests.
        const float place[3] = {thing._X, thing._Y, thing.Rot};
        Add(place, sizeof place);
    }
    uint64_t Value() const { return value_; }

private:
    // The 64-bit FNV offset basis; a digest with nothing added returns exactly this.
    uint64_t value_ = 14695981039346656037ull;
};

// The frame's state: the engine time, the trace's columns, and where the hero, its ring, every
// enemy and every shot stand.
uint64_t FrameDigest(const std::string& columns)
{
    TDigest digest;
    const int32_t time = TGlobalTimer::_Time_;
    // The engine time goes in first as its four raw bytes, so equal state at two different engine
    // times still gives two digests.
    digest.Add(&time, sizeof time);
    digest.Add(columns);
    if (Player1 && Player1->Sprite) digest.Add(*Player1->Sprite);
    if (Player1 && Player1->Ring) digest.Add(*Player1->Ring);
    // Enemies are hashed in list order, so the same enemies in another order hash differently.
    TEnemy::Enemies.ForEach([&](const EnemyRef& enemy) {
        if (enemy->Sprite) digest.Add(*enemy->Sprite);
    });
    // Shots go in channel by channel in ChannelIndex order, skipping the same empty slots that
    // ShotCount skips.
    if (Player1)
        for (const ChannelRef& channel : Player1->ChannelIndex)
            if (channel)
                channel->Bullets->ForEach([&](const BulletRef& shot) {
                    if (shot->Sprite) digest.Add(*shot->Sprite);
                });
    return digest.Value();
}

// Passes every call on to the server behind it and writes it into the golden trace.
class TRecordedServer : public TScoreServer {
public:
    // Both pointers must be set before the game makes its first call. Run sets them when
    // options.golden is given and only then installs this server.
    TScoreServer* inner = nullptr;
    TTraceRecorder* recorder = nullptr;

    int32_t HandShake() override { return Noted("HandShake", inner->HandShake()); }
    THighScoreList GetHighScore() override
    {
        THighScoreList list = inner->GetHighScore();
        std::string rows;
        // Each row becomes " NAME=VALUE" from its first two cells: {{"ANNA", "1200"}} writes
        // "server GetHighScore -> ANNA=1200", and an empty list writes "server GetHighScore ->
        // none".
        for (const THighScoreRow& row : list) rows += " " + row[0] + "=" + row[1];
        recorder->Event("server GetHighScore ->" + (rows.empty() ? std::string(" none") : rows));
        return list;
    }
    int32_t SaveScore(int32_t score, int32_t level) override
    {
        // The inner server answers before Noted runs, so the event is written once the answer is
        // known and carries it.
        return Noted("SaveScore " + std::to_string(score) + " " + std::to_string(level), inner->SaveScore(score, level));
    }
    int32_t SaveName(const std::string& name, int32_t validate) override
    {
        return Noted("SaveName " + name + " " + std::to_string(validate), inner->SaveName(name, validate));
    }

private:
    // Writes "server CALL -> ANSWER" and hands the answer back unchanged, so recording never
    // alters what the game receives.
    int32_t Noted(const std::string& call, int32_t answer)
    {
        recorder->Event("server " + call + " -> " + std::to_string(answer));
        return answer;
    }
};

// Everything one run changes. Run owns it for the length of RunGlimo, and the platform callbacks
// reach it through g_run.
struct TRunState {
    TRunOptions options;
    TScript script;
    TRunResult result;
    // Unsigned, so it may wrap past 2^32. ScenarioTime's unsigned subtraction still gives the
    // right elapsed time.
    uint32_t now = 0;
    std::string step;
    // The frame count when the current step began; FramesInStep subtracts it.
    int32_t stepFrame = 0;
    std::string traced;  // the state columns last written to the trace
    // Scratch buffer reused at every flip. What is mixed into it is overwritten by the next flip.
    std::vector<int16_t> mix;
    int32_t launcherWaits = 0;
    bool fed = false;                    // the script fed input at this wait or frame
    int32_t pointerX = 0, pointerY = 0;  // where the launcher's pointer is
    std::unique_ptr<TTraceRecorder> recorder;  // with options.golden
    TRecordedServer recordedServer;
    std::string mode;  // the state step last written to the golden trace
};

// Non-null only while Run is between its setup and teardown. Every callback here except Note
// dereferences it without a check.
TRunState* g_run = nullptr;

uint32_t VirtualNow() { return g_run->now; }
// Delay returns at once and only adds its time: Delay(100) with now at 1000000 leaves now at
// 1000100.
void VirtualDelay(int32_t ms) { g_run->now += static_cast<uint32_t>(ms); }

std::string StateColumns()
{
    std::string columns;
    for (const TTraceField& field : kTraceFields) columns += std::string(" ") + field.name + "=" + field.value();
    return columns;
}

// Scenario ms: the virtual clock since the run began.
int32_t ScenarioTime() { return static_cast<int32_t>(g_run->now - static_cast<uint32_t>(g_run->options.startMs)); }

void Trace()
{
    // Remembers the columns just written, so OnFlip writes another line only when they change.
    g_run->traced = StateColumns();
    g_run->result.trace.push_back("frame=" + std::to_string(g_run->result.frames) + " step=" + g_run->step + g_run->traced);
}

void OnStep(const char* name)
{
    // The harness mixes the sound itself, in step with the virtual clock.
    if (!platform::AudioDriver().empty()) platform::CloseAudio();
    g_run->step = name;
    // With stepFrame equal to the current frame count, FramesInStep reads 1 at the first flip
    // after the step, because OnFlip counts the flip before it calls the script.
    g_run->stepFrame = g_run->result.frames;
    g_run->result.steps.emplace_back(name);
    // The engine's time base, not the harness's virtual clock.
    g_run->result.stepTimes.push_back(TGlobalTimer::_Time_);
    Note(std::string("step ") + name);
    // The resources folder has served the archive by now; from here on it only holds the CA.
    if (!g_run->options.caFolder.empty() && std::string_view(name) == "ASSET QUEUE") CERT_PATH = g_run->options.caFolder;
    // A step always writes a trace line, even when no column changed.
    Trace();
}

void RunBody() { g_run->options.body(); }

void OnPrint(std::string_view line)
{
    g_run->result.printed.emplace_back(line);
    Note(std::string("print ") + std::string(line));
}

void MixFrame()
{
    // Sample frames for one flip, rounded down: at a rate of 44100 and 16 ms this is 44100 * 16 /
    // 1000 = 705. With a rate of 0, nothing is mixed.
    const int32_t frames = platform::AudioRate() * g_run->options.frameMs / 1000;
    if (frames <= 0) return;
    g_run->mix.resize(static_cast<size_t>(frames) * static_cast<size_t>(platform::AudioChannels()));
    platform::MixNow(g_run->mix.data(), frames);
}

// Clicks START once the title screen takes clicks: no command pending, its fields shown.
void ClickTitleStart(TFrameInput& input)
{
    const MainMenu* menu = GlimoMenu.get();
    // Any failing guard skips the click for this frame only. OnFlip tries again at the next flip
    // while the step is still MAIN MENU.
    if (!menu || !menu->CommandName.empty() || !menu->Fields || menu->Fields->MouseClickEnabled == 0) return;
    if (menu->Fields->Fields.empty()) return;
    // The first field is taken to be START.
    const TText& start = *menu->Fields->Fields.front()->Text;
    if (start._Visible == 0) return;
    // The pointer goes to the text's position, truncated to integers, and button 1 is then pressed
    // and released within the same frame.
    input.Pointer(static_cast<int32_t>(start._X), static_cast<int32_t>(start._Y));
    input.Click(1);
}

TObjectRef OnFlip(int32_t, const TObjectRef& data, const TObjectRef&)
{
    TRunState& run = *g_run;
    // The order matters. The finished frame is closed in the golden trace first, then the clock
    // and frame count move on, the recorder is stamped, sound is mixed, the state is traced and
    // digested, the limit is checked, and input is fed last for the coming frame.
    if (run.recorder) {
        // A mode change is noted before EndFrame so that it lands in the frame that just ended; an
        // empty mode is written as "-".
        if (GAMEMODEX != run.mode) Note("mode " + (GAMEMODEX.empty() ? std::string("-") : GAMEMODEX));
        run.mode = GAMEMODEX;
        run.recorder->EndFrame();
    }
    run.now += static_cast<uint32_t>(run.options.frameMs);
    ++run.result.frames;
    // The stamp is set after the count moves on, so events during the coming frame carry the new
    // frame number.
    if (run.recorder) run.recorder->SetStamp(ScenarioTime(), run.result.frames);
    MixFrame();
    const std::string columns = StateColumns();
    if (columns != run.traced) Trace();
    if (run.options.digests) run.result.digests.push_back(FrameDigest(columns));
    // At maxFrames the terminate request is fed and the script is not called. Every later flip
    // feeds it again.
    if (run.result.frames >= run.options.maxFrames) {
        run.result.timedOut = true;
        platform::FeedTerminate();
        return data;
    }
    // This space is not counted as fed, so it neither blocks nor replaces the script's own input.
    if (run.options.skipIntro && run.step.starts_with("INTRO")) platform::FeedChar(' ');
    run.fed = false;
    TFrameInput input;
    run.script(input);
    // START is clicked only in a frame where the script fed nothing.
    if (!run.fed && run.options.startGames && run.step == "MAIN MENU") ClickTitleStart(input);
    return data;
}

// The launcher's window while it is open, else null.
const platform::TNativeWindow* LauncherWindow()
{
    const GUIMenuRef& menu = TSplash::Menu;
    // A window that exists but has been freed counts as closed, so input falls back to the game's
    // scripted feed.
    return menu && menu->Window && !menu->Window->Freed() ? menu->Window.get() : nullptr;
}

// Buttons 1 left, 2 right, 3 middle, as SDL numbers them.
uint8_t SdlButton(int32_t button) { return button == 2 ? SDL_BUTTON_RIGHT : button == 3 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT; }

void LauncherButton(const platform::TNativeWindow& window, int32_t button, bool down)
{
    // SDL button events carry coordinates, so the press uses the last position given to Pointer,
    // which is 0, 0 until the first Pointer.
    testing_support::PushMouseButton(window, down, g_run->pointerX, g_run->pointerY, SdlButton(button));
}

void OnLauncherIdle()
{
    TRunState& run = *g_run;
    if (run.recorder) {
        run.recorder->SetStamp(ScenarioTime(), run.result.frames);
        // While the launcher window is closed, the recorder gets an empty page and a null menu.
        run.recorder->Launcher(TFrameInput().LauncherPage(), LauncherWindow() ? TSplash::Menu.get() : nullptr);
    }
    // The wait that reaches the limit (the 20000th by default) pushes one quit event, and later
    // waits push none. From then on the script is no longer called at launcher waits.
    if (++run.launcherWaits >= run.options.maxLauncherWaits) {
        if (!run.result.timedOut) testing_support::PushQuit();
        run.result.timedOut = true;
        return;
    }
    run.fed = false;
    TFrameInput input;
    run.script(input);
    // Like the title screen's START, this click happens only at a wait where the script fed
    // nothing.
    if (!run.fed && run.options.clickStart && input.LauncherPage() == "MAINMENU") {
        input.Pointer(160, 222);
        input.Click(1);
    }
}

void WriteSettings(const std::string& text)
{
    // Empty settings write no file, which the header calls a fresh install.
    if (text.empty()) return;
    platform::CreateFolders(SettingsFolder());
    platform::ReplaceFile(SettingsFolder() + SETTINGS_FILE, text);
}

}  // namespace

int32_t TFakeScoreServer::HandShake()
{
    calls.emplace_back("HandShake");
    // The handshake answers with online itself.
    return online;
}

THighScoreList TFakeScoreServer::GetHighScore()
{
    calls.emplace_back("GetHighScore");
    // Offline (online == 0) the table comes back empty, but the call is still recorded.
    return online != 0 ? list : THighScoreList{};
}

int32_t TFakeScoreServer::SaveScore(int32_t score, int32_t level)
{
    calls.push_back("SaveScore " + std::to_string(score) + " " + std::to_string(level));
    // accepts is only returned while online; offline, every save answers 0.
    return online != 0 ? accepts : 0;
}

int32_t TFakeScoreServer::SaveName(const std::string& name, int32_t validate)
{
    calls.push_back("SaveName " + name + " " + std::to_string(validate));
    return online != 0 ? accepts : 0;
}

void Note(std::string_view what)
{
    // Does nothing outside a run or when the run has no golden recorder.
    if (g_run && g_run->recorder) g_run->recorder->Event(what);
}

// These read g_run without a check, so they only hold while Run is under way.
int32_t TFrameInput::Frame() const { return g_run->result.frames; }
int32_t TFrameInput::Time() const { return ScenarioTime(); }
const std::string& TFrameInput::Step() const { return g_run->step; }
int32_t TFrameInput::FramesInStep() const { return g_run->result.frames - g_run->stepFrame; }
void TFrameInput::Pointer(int32_t x, int32_t y)
{
    g_run->fed = true;
    const platform::TNativeWindow* window = LauncherWindow();
    // Without the launcher, the position goes to the game's scripted pointer. With it, the
    // position is stored for later button events and sent to the window as a motion event.
    if (!window) return platform::FeedMousePosition(x, y);
    g_run->pointerX = x, g_run->pointerY = y;
    testing_support::PushMouseMove(*window, x, y);
}

void TFrameInput::Hold(int32_t button)
{
    g_run->fed = true;
    if (const platform::TNativeWindow* window = LauncherWindow()) LauncherButton(*window, button, true);
    else platform::FeedMouseButton(button, true);
}

void TFrameInput::Release(int32_t button)
{
    g_run->fed = true;
    if (const platform::TNativeWindow* window = LauncherWindow()) LauncherButton(*window, button, false);
    else platform::FeedMouseButton(button, false);
}

void TFrameInput::Click(int32_t button)
{
    // Press and release are both queued before the frame sees either.
    Hold(button);
    Release(button);
}

void TFrameInput::Key(int32_t key)
{
    g_run->fed = true;
    platform::FeedKey(key, true);
    platform::FeedKey(key, false);
}

void TFrameInput::Type(std::string_view characters)
{
    g_run->fed = true;
    // Each character is passed as its unsigned byte, so Latin-1 values above 127 stay positive.
    for (char c : characters) platform::FeedChar(static_cast<uint8_t>(c));
}

// Does not mark the frame as fed, so the harness's automatic clicks still happen.
void TFrameInput::Suspend(bool suspended) { platform::FeedSuspended(suspended); }
void TFrameInput::Terminate()
{
    // Without the launcher, the request goes through the game's feed and fed stays false. With it,
    // an SDL quit event is pushed.
    if (!LauncherWindow()) return platform::FeedTerminate();
    g_run->fed = true;
    testing_support::PushQuit();
}

void TFrameInput::CloseWindow()
{
    const platform::TNativeWindow* window = LauncherWindow();
    // Without a launcher window this does nothing and does not count as input.
    if (!window) return;
    g_run->fed = true;
    testing_support::PushWindowEvent(*window, SDL_WINDOWEVENT_CLOSE);
}

std::string TFrameInput::LauncherPage() const
{
    if (!LauncherWindow()) return "";
    const GUITabberRef& page = TSplash::Menu->ActiveTabber;
    // Until the menu has an active tabber, the page reads "LOADING".
    return page ? page->Name : "LOADING";
}

TRunResult Run(const TScript& script, TRunOptions options)
{
    // Static, because the header allows one Run per process; the folder serves as the settings
    // home.
    static testing_support::TempDir home;
    // Overwrite 1 forces the home and the no-signal hint. The drivers use 0, so a value already in
    // the environment wins.
    setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // Without scoreHost, the HTTPS client is pointed at a reserved name that does not resolve.
    setenv("GLIMO_SCORE_HOST", options.scoreHost.empty() ? "scores.invalid" : options.scoreHost.c_str(), 1);
    setenv("GLIMO_SCORE_SECRET", options.secret.c_str(), 1);
    WriteSettings(options.settings);

    auto run = std::make_unique<TRunState>();
    run->options = std::move(options);
    run->script = script;
    run->now = static_cast<uint32_t>(run->options.startMs);
    // g_run is set before any hook is installed, because each hook dereferences it.
    g_run = run.get();

    platform::SetMillisecsSource(&VirtualNow);
    platform::SetDelayHandler(&VirtualDelay);
    platform::SetFramePacing(false);
    platform::SetPresenting(run->options.present);
    platform::SetVirtualTimers(true);
    platform::SetGadgetIdleHandler(&OnLauncherIdle);
    platform::SetInputScripted(true);
    platform::SetPrintObserver(&OnPrint);
    platform::FlipHook().Add(&OnFlip, nullptr, 0);
    SetStepObserver(&OnStep);
    // With a scoreHost, nothing is installed here, so the game's own HTTPS client stays in place
    // unless the golden recorder wraps it below.
    if (run->options.scoreHost.empty()) SetScoreServer(&run->options.server);
    if (!run->options.golden.empty()) {
        run->recorder = std::make_unique<TTraceRecorder>(GoldenOutput(run->options.golden, ".run.draws.gz"));
        run->recordedServer.recorder = run->recorder.get();
        // The recorder wraps whichever server the run uses: the fake server, or the HTTPS client
        // for a real host.
        run->recordedServer.inner = run->options.scoreHost.empty() ? static_cast<TScoreServer*>(&run->options.server) : &HttpsScoreServer();
        SetScoreServer(&run->recordedServer);
    }
    if (run->options.body) SetProgramBody(&RunBody);

    // Every callback installed above runs inside this call.
    run->result.status = RunGlimo();
    if (run->recorder) {
        // All golden results are taken from the recorder before it is destroyed.
        run->result.golden = {run->options.golden, run->recorder->Finish(), run->recorder->FrameHashes(), run->recorder->FrameTimes(),
                              run->recorder->LauncherViews()};
        run->recorder.reset();
    }

    SetProgramBody(nullptr);
    SetScoreServer(nullptr);
    SetStepObserver(nullptr);
    platform::SetGadgetIdleHandler(nullptr);
    platform::SetVirtualTimers(false);
    platform::SetPresenting(true);
    platform::FlipHook().RemoveHook(&OnFlip);
    platform::SetPrintObserver(nullptr);
    platform::SetDelayHandler(nullptr);
    // Read after the run, so the result shows what the program itself saved.
    run->result.settingsFile = testing_support::ReadText(SettingsFolder() + SETTINGS_FILE);
    // The fake server is copied out together with its recorded calls.
    run->result.server = run->options.server;
    // Cleared while run still owns the state. Note does nothing from here on.
    g_run = nullptr;
    // The result is moved out before run, and the state with it, is destroyed.
    return std::move(run->result);
}

}  // namespace harness
