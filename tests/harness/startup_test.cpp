// The real start-up under the harness: its steps in order, what it builds and sets, the settings
// it writes, its printed lines, a termination signal ending it before the game screen opens, and
// the secret kept out of every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/platform/display.h"
#include "game/base/globals.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "support/harness.h"

namespace {

// Ends the run a few frames into the first game.
void TerminateInGame(harness::TFrameInput& in)
{
    if (in.Step() == "GAME" && in.FramesInStep() == 3) in.Terminate();
}

bool Printed(const harness::TRunResult& run, const std::string& line)
{
    return std::find(run.printed.begin(), run.printed.end(), line) != run.printed.end();
}

TEST(StartUp, RunsItsStepsInOrderIntoAGame)
{
    const harness::TRunResult run = harness::Run(&TerminateInGame);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    const std::vector<std::string> steps = {
        "MODULES",    "TEMPLATES", "RESOURCES",   "SCORE CLIENT", "ARCHIVE", "ASSET QUEUE",    "SETTINGS",
        "LAUNCHER",   "GAME FONT", "LOGO SHEET",  "GAME SCREEN",  "USER NAME", "LEVELS",       "VOLUMES",
        "DECRYPT",    "GAME WORLD", "CONTENT TABLES", "SEED",     "MENU FONT", "PLAYER",  "INTRO",
        "INTRO LOGO", "INTRO BORDER", "INTRO FADE", "INTRO END",  // the intro cut short once it may be
        "PLAYER SET-UP",
        "GAME SOUNDS", "MENUS",    "MAIN MENU",   "HANDSHAKE",    "GAME",
    };
    EXPECT_EQ(run.steps, steps);
    // The launcher asked for the table; the game began with a handshake.
    EXPECT_EQ(run.server.calls, (std::vector<std::string>{"GetHighScore", "HandShake"}));
    EXPECT_TRUE(Printed(run, "DECRYPT ALL FILES"));

    // A fresh install: full screen at levels 9, the default name, and the file written so.
    EXPECT_EQ(WindowedMode, 0);
    EXPECT_EQ(FavoriteUsername, "GLIMO");
    EXPECT_EQ(SoundLevel, 9);
    EXPECT_EQ(MusicLevel, 9);
    EXPECT_FLOAT_EQ(TAudio::GeneralVolume, 0.999f);
    EXPECT_FLOAT_EQ(TAudio::SoundVolume, 0.9f);
    EXPECT_FLOAT_EQ(TAudio::MusicVolume, 0.9f);
    EXPECT_EQ(run.settingsFile, "USERNAME   = GLIMO\r\nSOUNDLEVEL = 10\r\nMUSICLEVEL = 10\r\nSCREENMODE = FULLSCREEN\r\n");

    EXPECT_TRUE(CERT_PATH.ends_with("/share/glimo/")) << CERT_PATH;
    EXPECT_EQ(PATH, "Packed::");
    EXPECT_EQ(LOGGER_PATH, "/wqs/");
    EXPECT_EQ(LOGGER_APPNAME, "glimo");
    EXPECT_EQ(LOGGER_APPVERSION, "1.1.2(87)");
    EXPECT_EQ(LOGGER_HOST, "scores.invalid");
    EXPECT_TRUE(Player1);
    ASSERT_TRUE(ScoreTable);
    EXPECT_TRUE(ScoreTable->List.empty());
    EXPECT_EQ(ONLINE2, 0);
    ASSERT_TRUE(GameFont);
    EXPECT_EQ(GameFont->FixedWidth, (std::vector<int32_t>{18, 35}));
    EXPECT_EQ(GameFont->_ShadowShift, 2);
}

TEST(StartUp, BuildsTheLogoSheetsSevenFrames)
{
    harness::Run(&TerminateInGame);
    ASSERT_TRUE(LogoSheet);
    EXPECT_EQ(LogoSheet->Label, "LOGOSHEET");
    struct Frame {
        const char* name;
        int32_t width, height;
        std::vector<float> handle;
    };
    const Frame frames[] = {
        {"LOGO", 192, 240, {}},        {"LOGOBLUR", 220, 240, {}},  {"CORNER", 32, 32, {1.0f, 0.0f}}, {"CURSOR", 32, 32, {0.3f, 0.08f}},
        {"HEARTIMAGE", 64, 64, {}},    {"CLOCK", 64, 64, {}},       {"TITLE", 512, 192, {}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        const FrameRef frame = LogoSheet->GetFrame(f.name);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Width, f.width);
        EXPECT_EQ(frame->Height, f.height);
        EXPECT_EQ(frame->HandleXY, f.handle);
    }
    EXPECT_FLOAT_EQ(LogoSheet->OrigHandleX, 0.5f);
    EXPECT_FLOAT_EQ(LogoSheet->OrigHandleY, 0.5f);
    // The blurred copy replaced what lay right of the logo: its first column fades in from clear.
    const PixmapRef blur = LogoSheet->GetFramePixels("LOGOBLUR");
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->ReadPixel(0, 120) >> 24, 0u);
    EXPECT_GT(blur->ReadPixel(110, 120) >> 24, 0u);
}

TEST(StartUp, StoredSettingsAreCheckedAppliedAndWrittenBack)
{
    harness::TRunOptions options;
    options.settings = "# mine\r\nUSERNAME = player\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 25\r\nSCREENMODE = windowed\r\n";
    int32_t litClock = 0, litText = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // The wait screen is the first frame: the clock at (402, 379), the text right of it.
            if (in.Frame() == 1) {
                const PixmapRef shot = platform::GrabPixels(0, 0, 1024, 768);
                for (int32_t y = 360; y < 400; ++y)
                    for (int32_t x = 380; x < 600; ++x)
                        if ((shot->ReadPixel(x, y) & 0xFFFFFF) != 0) ++(x < 422 ? litClock : litText);
            }
            TerminateInGame(in);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(litClock, 200);
    EXPECT_GT(litText, 200);
    EXPECT_EQ(WindowedMode, 1);
    EXPECT_EQ(FavoriteUsername, "PLAYER");
    EXPECT_EQ(SoundLevel, 3);
    EXPECT_EQ(MusicLevel, 9);
    EXPECT_FLOAT_EQ(TAudio::SoundVolume, 0.3f);
    EXPECT_EQ(run.settingsFile, "# mine\r\nUSERNAME   = PLAYER\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 10\r\nSCREENMODE = WINDOWED\r\n");
}

TEST(StartUp, ARefusedNameFallsBackToTheDefault)
{
    harness::TRunOptions options;
    options.settings = "USERNAME = AB\r\nSOUNDLEVEL = abc\r\nSCREENMODE = WINDOW\r\n";
    const harness::TRunResult run = harness::Run(&TerminateInGame, options);
    EXPECT_EQ(FavoriteUsername, "GLIMO");
    EXPECT_EQ(SoundLevel, 0);
    EXPECT_EQ(WindowedMode, 0);
    EXPECT_EQ(run.settingsFile, "USERNAME   = GLIMO\r\nSOUNDLEVEL = 1\r\nSCREENMODE = FULLSCREEN\r\nMUSICLEVEL = 10\r\n");
}

TEST(StartUp, TheSecretNeverReachesAnyOutput)
{
    setenv("GLIMO_DEBUG", "1", 1);
    harness::TRunOptions options;
    options.secret = "Kw4SecretZ9";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const harness::TRunResult run = harness::Run(&TerminateInGame, options);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LOGGER_APPPASS, "Kw4SecretZ9");
    EXPECT_NE(err.find("[debug] step: ARCHIVE"), std::string::npos);  // the log was on
    EXPECT_EQ(out.find("Kw4SecretZ9"), std::string::npos);
    EXPECT_EQ(err.find("Kw4SecretZ9"), std::string::npos);
    EXPECT_EQ(run.settingsFile.find("Kw4SecretZ9"), std::string::npos);
}

// A termination signal that comes as START GAME is clicked, the screen mode changed on the
// options page before: the program ends through the close that saves the settings, before the
// game screen opens or the intro begins.
TEST(StartUp, ASignalAtStartGameEndsTheProgramBeforeTheGameScreenOpens)
{
    struct TClick {
        const char* page;
        int32_t x, y;
    };
    // OPTIONS, the screen-mode toggle, BACK TO MAIN MENU, START GAME.
    constexpr TClick kClicks[] = {
        {"MAINMENU", 160, 196}, {"OPTIONSMENU", 215, 172}, {"OPTIONSMENU", 160, 222}, {"MAINMENU", 160, 222}};
    harness::TRunOptions options;
    options.clickStart = false;
    options.settings = "USERNAME = ANNA\r\nSOUNDLEVEL = 4\r\n";
    size_t clicks = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (clicks == std::size(kClicks) || in.LauncherPage() != kClicks[clicks].page) return;
            in.Pointer(kClicks[clicks].x, kClicks[clicks].y);
            in.Click(1);
            if (++clicks == std::size(kClicks)) raise(SIGTERM);
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(clicks, std::size(kClicks));
    EXPECT_EQ(run.steps.back(), "LAUNCHER");
    EXPECT_EQ(run.frames, 0);
    EXPECT_EQ(run.settingsFile, "USERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 10\r\nSCREENMODE = WINDOWED\r\n");
}

TEST(StartUp, WithoutADisplayItEndsWithAMessageAndStatusOne)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    const harness::TRunResult run = harness::Run(&TerminateInGame);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.steps, std::vector<std::string>{"MODULES"});
    EXPECT_NE(err.find("glimo!: no display to open"), std::string::npos) << err;
    EXPECT_EQ(platform::CurrentDisplay(), nullptr);
}

}  // namespace
