// The launcher window run whole on the built archive, offscreen, on a virtual clock: the loading
// page and its bar, every asset loaded before the pages, the high-score page from a test score
// server or without one, clicks through the pages, the screen-mode toggle and the web pages asked
// for. Input reaches the window as the system's events, fed whenever the launcher waits.
#include <SDL.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/platform/event.h"
#include "engine/platform/native_window.h"
#include "game/base/asset_queue.h"
#include "game/base/globals.h"
#include "game/base/resources.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/launcher/splash.h"
#include "support/engine_fixture.h"
#include "support/native_events.h"
#include "support/score_peer.h"

using namespace testing_support;

namespace {

// Called at every wait of the launcher that finds nothing to do, with the count of such waits.
std::function<void(int32_t)> g_script;
int32_t g_idle = 0;
std::vector<int32_t> g_delays;
std::vector<std::string> g_urls;

void OnIdle()
{
    ++g_idle;
    ASSERT_LT(g_idle, 200000) << "the launcher never finished";
    if (g_script) g_script(g_idle);
}

void VirtualDelay(int32_t ms)
{
    g_delays.push_back(ms);
    g_now += static_cast<uint32_t>(ms);
}

bool RecordURL(const std::string& url)
{
    g_urls.push_back(url);
    return true;
}

bool PageShown(const char* name) { return TSplash::Menu && TSplash::Menu->ActiveTabber && TSplash::Menu->ActiveTabber->Name == name; }

// A full click at a window position: the pointer moves there, presses and lets go.
void Click(int32_t x, int32_t y)
{
    const platform::TNativeWindow& w = *TSplash::Menu->Window;
    PushMouseMove(w, x, y);
    PushMouseButton(w, true, x, y);
    PushMouseButton(w, false, x, y);
}

// Each channel within 1.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int32_t>((a >> shift) & 255) - static_cast<int32_t>((b >> shift) & 255)) > 1) return false;
    return true;
}

// A press at one place and the release at another.
void PressAndRelease(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const platform::TNativeWindow& w = *TSplash::Menu->Window;
    PushMouseMove(w, x0, y0);
    PushMouseButton(w, true, x0, y0);
    PushMouseMove(w, x1, y1);
    PushMouseButton(w, false, x1, y1);
}

// Clicks START GAME once the main page is up.
void StartWhenReady(int32_t)
{
    if (PageShown("MAINMENU")) Click(160, 222);
}

// One step of a launcher script: it acts once, at the first idle wait at which `when` holds.
struct TStep {
    std::function<bool()> when;
    std::function<void()> act;
};
std::function<bool()> OnPage(const char* name)
{
    return [name] { return PageShown(name); };
}
// Runs the steps in order, then starts the game.
void Play(std::vector<TStep> steps)
{
    size_t next = 0;
    g_script = [&](int32_t idle) {
        if (next == steps.size()) return StartWhenReady(idle);
        if (!steps[next].when()) return;
        steps[next++].act();
    };
    EXPECT_EQ(TSplash().Run(), 0);
    EXPECT_EQ(next, steps.size()) << "a step never came";
}

// A loopback port nobody listens on.
int32_t ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

class Launcher : public EngineTest {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        EngineTest::SetUp();
        platform::SetDelayHandler(&VirtualDelay);
        platform::SetVirtualTimers(true);
        platform::SetGadgetIdleHandler(&OnIdle);
        platform::SetURLOpener(&RecordURL);
        InitScoreClient();
        LOGGER_HOST.clear();  // offline unless a test installs a server
        LOGGER_APPNAME = "glimo";
        PATH = "Packed::";
        TPack::AddPack(ResourcesFolder() + ARCHIVE_FILE);
        records = QueueAssets();
        ScoreTable = std::make_shared<TScoreTable>();
        WindowedMode = 1;
    }
    void TearDown() override
    {
        g_script = nullptr;
        platform::SetURLOpener(nullptr);
        platform::SetGadgetIdleHandler(nullptr);
        platform::SetVirtualTimers(false);
        platform::SetDelayHandler(nullptr);
        TLoader::DisableLoader();
        EngineTest::TearDown();
    }

    // Keeps what the window shows now, and its plain background.
    void TakeShot()
    {
        shot = TSplash::Menu->Window->Picture().Copy();
        background = TSplash::Menu->Background->Copy();
    }
    uint32_t Shown(int32_t x, int32_t y) const { return shot->ReadPixel(x, y); }
    uint32_t Plain(int32_t x, int32_t y) const { return background->ReadPixel(x, y); }

    // The first and last columns of x0..x1 in rows top..bottom where text covers the background.
    std::pair<int32_t, int32_t> Ink(int32_t x0, int32_t x1, int32_t top, int32_t bottom, uint32_t under = 0) const
    {
        int32_t left = -1, right = -1;
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = top; y <= bottom; ++y)
                if (Shown(x, y) != (under != 0 ? under : Plain(x, y))) {
                    if (left < 0) left = x;
                    right = x;
                }
        return {left, right};
    }

    std::vector<LoaderDataRef> records;
    PixmapRef shot, background;
};

}  // namespace

TEST_F(Launcher, LoadsEveryGroupBehindTheBarThenStartsAfterTwoHundredMs)
{
    std::vector<int32_t> barWidths;
    bool loadedBeforePages = false;
    float chunkedBytes = 0;
    g_script = [&](int32_t) {
        const GUIMenuRef& menu = TSplash::Menu;
        if (!menu->ActiveTabber) {
            // The loading page: shown, the bar growing with the loader's progress.
            EXPECT_TRUE(menu->Window->Visible());
            EXPECT_TRUE(menu->BarPanel->Visible());
            // It follows at its own 20 Hz: at most two 30 Hz chunks behind the loader.
            const double progress = 312 * static_cast<double>(TLoader::GetProgress());
            EXPECT_LE(menu->BarPanel->Width(), progress);
            EXPECT_GE(menu->BarPanel->Width(), progress - 312 * 2 * 10240.0 / TLoader::BytesTotal - 1);
            if (barWidths.empty() || barWidths.back() != menu->BarPanel->Width()) barWidths.push_back(menu->BarPanel->Width());
            chunkedBytes = TLoader::BytesTotal;
            return;
        }
        if (!loadedBeforePages) {
            loadedBeforePages = true;
            EXPECT_TRUE(TLoader::LoadingFiles.IsEmpty());
            for (const LoaderDataRef& r : records) EXPECT_TRUE(r->Bank || r->Data) << r->URL;
            EXPECT_EQ(menu->BarPanel->Width(), 312);
            EXPECT_FALSE(menu->BarTimer);
            EXPECT_TRUE(CorvaneSound);
        }
        StartWhenReady(0);
    };
    const uint32_t start = g_now;
    EXPECT_EQ(TSplash().Run(), 0);

    EXPECT_TRUE(loadedBeforePages);
    ASSERT_GT(barWidths.size(), 20u);
    EXPECT_TRUE(std::is_sorted(barWidths.begin(), barWidths.end()));
    // At most 10,240 bytes a 30 Hz tick: the loading took at least the time those ticks take.
    EXPECT_GT(chunkedBytes, 1.5f * 1024 * 1024);
    EXPECT_GE(g_now - start, chunkedBytes / 10240 * 1000 / 30);
    EXPECT_EQ(g_delays.back(), 200);  // START GAME's wait
    // The window and the launcher's own assets are gone; the jingle's group stays registered.
    EXPECT_EQ(TSplash::Menu, nullptr);
    EXPECT_EQ(TGUIMenu::MenuList.Count(), 0u);
    EXPECT_EQ(CorvaneSound, nullptr);
    EXPECT_EQ(TLoaderData::FindGroup("GUI")->Count(), 1u);  // its head only
    EXPECT_GT(TLoaderData::FindGroup("GUIINTRO")->Count(), 1u);
}

TEST_F(Launcher, TheHighScorePageShowsTheServersTableRowByRow)
{
    const THighScoreList table = {{"anna lee", "19999"}, {"bob", "19111"}, {"c\x01x", "9000"}, {"dee", "800"}, {"eve", "700"},
                                  {"fay", "600"},        {"gus", "500"},   {"hal", "400"},      {"ivy", "300"}, {"jo", "7"}};
    TScorePeer peer(std::vector<TPeerReply>{}, TPeerServer{"0123456789abcdef0123456789abcdef01234567", "4711", "S3cret", table});
    peer.Install();
    LOGGER_APPPASS = "S3cret";
    std::vector<int32_t> widths;  // of "ANNA LEE", "anna lee" and "CX" as the table draws names
    Play({
        {OnPage("MAINMENU"), [] { Click(160, 172); }},
        {OnPage("HISCOREMENU"),
         [&] {
             TakeShot();
             TFontImage& font = *TSplash::Menu->Font;
             font.SetCharset(2);
             for (const char* text : {"ANNA LEE", "anna lee", "CX"}) widths.push_back(font.GetTextPixels(2, text, 0.4f, 0.4f)->width);
             font.SetCharset(1);
             Click(160, 222);  // VISIT WEBSITE: the game's page on the score server
         }},
        {OnPage("HISCOREMENU"), [] { Click(160, 196); }},  // back to the main page
    });
    ASSERT_EQ(ScoreTable->Count, 10);
    EXPECT_EQ(g_urls, (std::vector<std::string>{"http://" + LOGGER_HOST + "/glimo"}));

    // The title centred on (160, 16).
    const auto title = Ink(0, 320, 4, 28);
    ASSERT_GE(title.first, 0);
    EXPECT_NEAR((title.first + title.second) / 2.0, 160.0, 2.0);
    std::pair<int32_t, int32_t> names[10], scores[10];
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // 160 x 14 at (80, top): light under the even rows, the background under the odd ones.
        // (Blending an opaque pixel keeps 255/256 of it.)
        const int32_t top = 33 + 14 * i;
        const uint32_t under = i % 2 == 0 ? Shown(80, top) : 0;
        EXPECT_PRED2(Near, Shown(80, top), i % 2 == 0 ? 0xFFEED0EEu : Plain(80, top));
        EXPECT_EQ(Shown(239, top + 13), i % 2 == 0 ? under : Plain(239, top + 13));
        EXPECT_EQ(Shown(79, top), Plain(79, top));
        EXPECT_EQ(Shown(240, top + 13), Plain(240, top + 13));
        // The name from x 84; the score ending 4 pixels before the row's end.
        names[i] = Ink(80, 160, top, top + 13, under);
        scores[i] = Ink(160, 240, top, top + 13, under);
        EXPECT_GE(names[i].first, 84);
        EXPECT_LE(names[i].first, 86);
        EXPECT_GE(scores[i].second, 232);
        EXPECT_LE(scores[i].second, 235);
    }
    EXPECT_EQ(Ink(0, 320, 33 + 140, 182), std::make_pair(-1, -1)) << "nothing below the tenth row";
    // Names upper-cased, a control character dropped.
    ASSERT_NE(widths[0], widths[1]);
    EXPECT_NEAR(names[0].second - names[0].first + 1, widths[0], 1);
    EXPECT_NEAR(names[2].second - names[2].first + 1, widths[2], 1);
    // Every digit advances alike: 19999 and 19111 start at the same column, 9000 one digit
    // (6 pixels) left of 800.
    EXPECT_EQ(scores[0].first, scores[1].first);
    EXPECT_EQ(scores[3].first - scores[2].first, 6);
}

TEST_F(Launcher, ADownServerLeavesTheTableEmptyAndThePageShowsTheOfflineText)
{
    TScorePeer peer;  // only for its certificate
    peer.Install();
    LOGGER_HOST = "127.0.0.1:" + std::to_string(ClosedPort());
    Play({
        {OnPage("MAINMENU"), [] { Click(160, 172); }},
        {OnPage("HISCOREMENU"), [&] { TakeShot(), Click(160, 196); }},
    });
    EXPECT_EQ(ScoreTable->Count, 0);
    EXPECT_EQ(std::count(g_delays.begin(), g_delays.end(), 30), 1) << "the list's three tries";
    // One line centred on (160, 90); no title, no rows.
    const auto text = Ink(0, 320, 80, 100);
    ASSERT_GE(text.first, 0);
    EXPECT_NEAR((text.first + text.second) / 2.0, 160.0, 2.0);
    EXPECT_EQ(Ink(0, 320, 0, 78), std::make_pair(-1, -1));
    EXPECT_EQ(Ink(0, 320, 102, 182), std::make_pair(-1, -1));
}

TEST_F(Launcher, ClicksActOnTheButtonUnderThePointerAtTheRelease)
{
    std::vector<std::string> pages;
    auto note = [&] { pages.push_back(TSplash::Menu->ActiveTabber->Name); };
    Play({
        // Row 159 belongs to ABOUT and ONLINE HIGHSCORE alike: the one added first takes it.
        {OnPage("MAINMENU"), [] { Click(160, 159); }},
        {OnPage("ABOUTMENU"),
         [&] {
             note();
             EXPECT_TRUE(CorvaneSound->Channel && CorvaneSound->Channel->Playing()) << "the jingle plays";
             Click(160, 222);  // VISIT WEBSITE
         }},
        // Row 207: BACK TO MAIN MENU was added before VISIT WEBSITE.
        {OnPage("ABOUTMENU"), [] { Click(160, 207); }},
        // Pressed on ABOUT, let go on OPTIONS: OPTIONS acts.
        {OnPage("MAINMENU"), [&] { note(), PressAndRelease(160, 148, 160, 196); }},
        {OnPage("OPTIONSMENU"),
         [&] {
             note();
             EXPECT_EQ(TGUIButton::Current, nullptr) << "nothing under the pointer on the new page";
             PressAndRelease(160, 222, 160, 100);  // pressed on BACK TO MAIN MENU, let go over no button
         }},
        {OnPage("OPTIONSMENU"),
         [&] {
             note();
             const GUIButtonRef back = TSplash::Menu->ActiveTabber->ButtonList[1];
             EXPECT_EQ(TGUIButton::Current, nullptr);
             EXPECT_EQ(back->Panel->Pixmap(), back->DefaultPixmap);
             EXPECT_EQ(TGUIButton::Clicked, 0);
             Click(160, 222);
         }},
    });
    EXPECT_EQ(pages, (std::vector<std::string>{"ABOUTMENU", "MAINMENU", "OPTIONSMENU", "OPTIONSMENU"}));
    EXPECT_EQ(g_urls, (std::vector<std::string>{MAKER_WEBSITE}));
}

TEST_F(Launcher, TheScreenModeToggleClickedTwiceChangesNothing)
{
    std::vector<std::string> labels;
    std::vector<int32_t> modes;
    auto note = [&] {
        GUIButtonRef toggle = TSplash::Menu->ActiveTabber->ButtonList[0];
        labels.push_back(toggle->Label);
        modes.push_back(WindowedMode);
        // Still under the pointer: it keeps the highlight with its new label.
        EXPECT_EQ(toggle->Panel->Pixmap(), toggle->OverlayPixmap);
    };
    Play({
        {OnPage("MAINMENU"), [] { Click(160, 196); }},
        {OnPage("OPTIONSMENU"), [] { Click(215, 172); }},
        {OnPage("OPTIONSMENU"), [&] { note(), Click(215, 172); }},
        {OnPage("OPTIONSMENU"), [&] { note(), Click(160, 222); }},
    });
    EXPECT_EQ(labels, (std::vector<std::string>{"FULLSCREEN", "WINDOWED"}));
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(WindowedMode, 1);
}

TEST_F(Launcher, TheBubbleShowsThroughTheButtonsOverIt)
{
    PixmapRef bubble;
    Play({{OnPage("MAINMENU"), [&] { TakeShot(), bubble = TSplash::Bubble->Copy(); }}});
    // The bubble stands at (0, 98), 48 x 80, across the title and the ABOUT and ONLINE HIGHSCORE
    // buttons (from x 4, y 135 and 159 on): where it is opaque the window shows it, frames and all.
    int32_t checked = 0;
    for (int32_t y = 135; y < 178; ++y)
        for (int32_t x = 4; x < 48; ++x) {
            const uint32_t b = bubble->ReadPixel(x, y - 98);
            if (b >> 24 != 255) continue;
            EXPECT_PRED2(Near, Shown(x, y), b) << x << "," << y;
            ++checked;
        }
    EXPECT_GE(checked, 5);
}
