// The story intro in the real program on the virtual clock: its steps on their waits on the first
// and later runs, the skip rules, the terminate path, what it leaves loaded when it ends, and the
// three pages on screen mid-typing (written as PNGs with GLIMO_SCREENSHOT set to a file prefix).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"
#include "game/base/globals.h"
#include "game/frontend/intro/intro.h"
#include "support/harness.h"
#include "support/pictures.h"

namespace {

// Long frames keep these runs of a minute of intro short; the rules hold for any frame length.
constexpr int32_t kFrameMs = 100;

// A step due `wait` ms after the one before it starts at the first frame past that moment.
int32_t Late(int32_t wait) { return (wait / kFrameMs + 1) * kFrameMs; }

struct TStepAt {
    std::string name;
    int32_t at;  // ms after the intro's first step
    bool operator==(const TStepAt&) const = default;
};

void PrintTo(const TStepAt& s, std::ostream* os) { *os << s.name << "@" << s.at; }

struct TIntroRun {
    int32_t start = 0;  // on the time base
    std::vector<TStepAt> steps;
};

// The steps of each intro of the run, from its logo slide to its end.
std::vector<TIntroRun> Intros(const harness::TRunResult& run)
{
    std::vector<TIntroRun> intros;
    for (size_t i = 0; i < run.steps.size(); ++i) {
        const std::string& name = run.steps[i];
        if (name == "INTRO LOGO") intros.push_back({run.stepTimes[i], {}});
        if (name.starts_with("INTRO ") && !intros.empty()) intros.back().steps.push_back({name, run.stepTimes[i] - intros.back().start});
    }
    return intros;
}

// The whole timeline of an intro played to its end, from the logo slide's length on.
std::vector<TStepAt> FullTimeline(int32_t logo)
{
    const std::pair<const char*, int32_t> waits[] = {
        {"INTRO BORDER", logo}, {"INTRO PAGE 1", 2100},  {"INTRO BREAK 1", 15319}, {"INTRO PAGE 2", 1000},
        {"INTRO BREAK 2", 13519}, {"INTRO PAGE 3", 1000}, {"INTRO FADE", 13669},   {"INTRO END", 1100},
    };
    std::vector<TStepAt> steps = {{"INTRO LOGO", 0}};
    for (const auto& [name, wait] : waits) steps.push_back({name, steps.back().at + Late(wait)});
    return steps;
}

bool MusicPlaying()
{
    bool playing = false;
    TAudio::AudioList.ForEach([&](const AudioRef& a) { playing = playing || (a->Flags == 1 && a->Channel && a->Channel->Playing()); });
    return playing;
}

// Each channel of the pixel within 2 of the colour's (0xRRGGBB).
bool Near(uint32_t pixel, uint32_t colour)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 2) return false;
    return true;
}

size_t EntitiesOnLayers()
{
    size_t count = 0;
    for (int32_t n = 1; n <= 10; ++n) count += Layer(n)->_EntityList.Count();
    return count;
}

// What the program holds: sheets, sounds and entities on the layers.
struct THeld {
    size_t sheets, sounds, entities;
    bool operator==(const THeld&) const = default;
};
THeld Held() { return {TImageSheet::Sheets.Count(), TAudio::AudioList.Count(), EntitiesOnLayers()}; }

std::vector<THeld> g_held;
std::vector<int32_t> g_firstTime;

void IntrosNoting(int32_t count)
{
    g_held.push_back(Held());
    for (int32_t i = 0; i < count; ++i) {
        TIntro().Run();
        g_held.push_back(Held());
        g_firstTime.push_back(FirstTime);
    }
}

harness::TRunOptions IntroBody(void (*body)(), int32_t maxFrames)
{
    harness::TRunOptions options;
    options.settings = "SCREENMODE = WINDOWED\r\n";  // the screen grabbed as it is drawn
    options.skipIntro = false;
    options.body = body;
    options.maxFrames = maxFrames;
    options.frameMs = kFrameMs;
    return options;
}

TEST(Intro, PlaysItsStepsOnTheirWaitsShowsItsPagesAndReleasesWhatItLoaded)
{
    std::vector<PixmapRef> pages;
    int32_t intro = 0;
    THeld during{};
    bool musicOnPage = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "INTRO LOGO" && in.FramesInStep() == 1) ++intro;
            if (intro != 1 || !in.Step().starts_with("INTRO PAGE")) return;
            if (in.Step() == "INTRO PAGE 1" && in.FramesInStep() == 1) during = Held();
            if (in.Step() == "INTRO PAGE 1" && in.FramesInStep() == 10) musicOnPage = MusicPlaying();
            // 5 s into each page: the text half typed, the add-ons popping in.
            if (in.FramesInStep() == 5000 / kFrameMs) pages.push_back(platform::GrabPixels(0, 0, 1024, 768));
        },
        IntroBody([] { IntrosNoting(2); }, 1500));
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);

    // The first intro's logo slide has a lead-in 1500 ms longer; in all 56307 and 54807 ms, each
    // step up to a frame late.
    const std::vector<TIntroRun> intros = Intros(run);
    ASSERT_EQ(intros.size(), 2u);
    EXPECT_EQ(intros[0].steps, FullTimeline(8600));
    EXPECT_EQ(intros[1].steps, FullTimeline(7100));
    for (const auto& [steps, total] : {std::pair{intros[0].steps, 56307}, {intros[1].steps, 54807}}) {
        EXPECT_GT(steps.back().at, total);
        EXPECT_LE(steps.back().at, total + 8 * kFrameMs);
    }
    EXPECT_EQ(g_firstTime, (std::vector<int32_t>{0, 0}));

    // The font and three story sheets, nine sounds: all gone with the scene at the end.
    ASSERT_EQ(g_held.size(), 3u);
    EXPECT_EQ(during.sheets, g_held[0].sheets + 4);
    EXPECT_EQ(during.sounds, g_held[0].sounds + 9);
    EXPECT_TRUE(musicOnPage);
    for (const THeld& after : {g_held[1], g_held[2]}) EXPECT_EQ(after, (THeld{g_held[0].sheets, g_held[0].sounds, 0}));

    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (const char* prefix = std::getenv("GLIMO_SCREENSHOT"))
            testing_support::WritePng((std::string(prefix) + "-page" + std::to_string(i + 1) + ".png").c_str(), *pages[i]);
        const TPixmap& page = *pages[i];
        SCOPED_TRACE(i);
        // Black outside the frame; inside, its pink above the picture and most of the way down
        // its gradient to purple lower down; the text boxes' pink above and below the text.
        EXPECT_EQ(page.ReadPixel(4, 4) & 0xFFFFFF, 0u);
        EXPECT_EQ(page.ReadPixel(512, 760) & 0xFFFFFF, 0u);
        EXPECT_EQ(page.ReadPixel(300, 180) & 0xFFFFFF, 0xFF66FFu);
        EXPECT_TRUE(Near(page.ReadPixel(512, 600), 0xB320CF)) << std::hex << page.ReadPixel(512, 600);
        EXPECT_EQ(page.ReadPixel(700, 320) & 0xFFFFFF, 0xFF92EDu);
        EXPECT_EQ(page.ReadPixel(700, 440) & 0xFFFFFF, 0xFF92EDu);
    }
}

// Input the script gives during one intro: at a frame of a step, and whether it starts the fade.
struct TSkipCase {
    const char* step;
    int32_t frame;
    std::function<void(harness::TFrameInput&)> input;
    bool skips;
};

// Intro n (from 1) of the run gets the inputs of row n - 1.
const std::vector<std::vector<TSkipCase>>& SkipTable()
{
    using In = harness::TFrameInput;
    static const std::vector<std::vector<TSkipCase>> table = {
        // The first intro: nothing skips the logo slide; a click once the border is up does.
        {{"INTRO LOGO", 10, [](In& in) { in.Type("x"); }, false},
         {"INTRO LOGO", 20, [](In& in) { in.Click(1); }, false},
         {"INTRO LOGO", 30, [](In& in) { in.Key(platform::KEY_ESCAPE); }, false},
         {"INTRO PAGE 1", 30, [](In& in) { in.Click(1); }, true}},
        // Later intros: from the logo slide on, by any typed character or button 1 to 3.
        {{"INTRO LOGO", 5, [](In& in) { in.Type("q"); }, true},
         {"INTRO FADE", 3, [](In& in) { in.Type("q"); }, false}},  // too late to matter
        {{"INTRO LOGO", 5, [](In& in) { in.Type("\r"); }, true}},
        {{"INTRO LOGO", 5, [](In& in) { in.Type("\b"); }, true}},
        {{"INTRO LOGO", 5, [](In& in) { in.Key(platform::KEY_ESCAPE); }, true}},
        {{"INTRO LOGO", 5, [](In& in) { in.Key(platform::KEY_TAB); }, true}},
        {{"INTRO LOGO", 5, [](In& in) { in.Click(2); }, true}},
        {{"INTRO LOGO", 5, [](In& in) { in.Click(3); }, true}},
        // In the pause between two pages.
        {{"INTRO BREAK 1", 5, [](In& in) { in.Type(" "); }, true}},
    };
    return table;
}

TEST(Intro, SkipsToItsFadeOnAKeyOrClickExceptDuringTheFirstLogoSlide)
{
    const auto& table = SkipTable();
    int32_t intro = 0;
    std::vector<int32_t> skipAt(table.size(), -1);  // the time base when the skipping input was given
    bool music = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (in.Step() == "INTRO LOGO" && in.FramesInStep() == 1) ++intro;
            if (intro == 0) return;
            const bool cutInLogo = intro > 1 && intro < static_cast<int32_t>(table.size());
            if (cutInLogo && in.Step() == "INTRO FADE") music = music || MusicPlaying();
            for (const TSkipCase& c : table[static_cast<size_t>(intro - 1)])
                if (in.Step() == c.step && in.FramesInStep() == c.frame) {
                    c.input(in);
                    if (c.skips) skipAt[static_cast<size_t>(intro - 1)] = TGlobalTimer::_Time_;
                }
        },
        IntroBody([] { IntrosNoting(static_cast<int32_t>(SkipTable().size())); }, 1000));
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);

    const std::vector<TIntroRun> intros = Intros(run);
    ASSERT_EQ(intros.size(), table.size());
    for (size_t i = 0; i < intros.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<TStepAt>& steps = intros[i].steps;
        ASSERT_GE(steps.size(), 3u);
        // The fade starts in the frame that reads the input and ends on its wait.
        const TStepAt& fade = steps[steps.size() - 2];
        EXPECT_EQ(fade.name, "INTRO FADE");
        EXPECT_EQ(intros[i].start + fade.at, skipAt[i]);
        EXPECT_EQ(steps.back(), (TStepAt{"INTRO END", fade.at + Late(1100)}));
        // Before it, the steps ran on their waits.
        const std::vector<TStepAt> full = FullTimeline(i == 0 ? 8600 : 7100);
        const auto before = static_cast<std::ptrdiff_t>(steps.size() - 2);
        EXPECT_EQ(std::vector<TStepAt>(steps.begin(), steps.begin() + before), std::vector<TStepAt>(full.begin(), full.begin() + before));
    }
    EXPECT_EQ(intros[0].steps.size(), 5u);     // logo, border, page 1, fade, end
    EXPECT_EQ(intros[1].steps.size(), 3u);     // logo, fade, end
    EXPECT_EQ(intros.back().steps.size(), 6u);  // to the first break
    // A later intro cut during its logo never starts the music.
    EXPECT_FALSE(music);
}

TEST(Intro, ATerminateRequestDuringAPageSavesTheSettingsAndEndsTheProgram)
{
    harness::TRunOptions options;
    options.skipIntro = false;
    options.frameMs = kFrameMs;
    const harness::TRunResult run = harness::Run(
        [](harness::TFrameInput& in) {
            if (in.Step() != "INTRO PAGE 1" || in.FramesInStep() != 20) return;
            SoundLevel = 2;  // as a volume bar would
            in.Terminate();
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.steps.back(), "INTRO PAGE 1");
    EXPECT_EQ(run.settingsFile, "USERNAME   = GLIMO\r\nSOUNDLEVEL = 3\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");
    EXPECT_EQ(EntitiesOnLayers(), 0u);
    EXPECT_FALSE(MusicPlaying());
}

}  // namespace
