// The title screen in the real main cycle: its opening timeline, START and QUIT, the idle
// time-out on it and on its options, the top-ten table, bursting bubbles, and the options
// screen's bars, mute, screen-mode toggle and DONE.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/audio.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/platform/display.h"
#include "game/base/globals.h"
#include "game/base/settings.h"
#include "game/content/enemy_types_table.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/option_menu.h"
#include "game/play/enemy.h"
#include "menu_script.h"
#include "support/file_text.h"
#include "support/harness.h"

namespace {

using testing_support::ClickField;
using testing_support::TScenario;
using testing_support::TitleOpen;

// True only on frames where the harness reports the MAIN MENU step and the global menu object
// exists, so the callbacks below can dereference GlimoMenu without their own null check.
bool OnTitle(const harness::TFrameInput& in) { return in.Step() == "MAIN MENU" && GlimoMenu != nullptr; }

// The run options shared by the title-screen tests, with startGames cleared; tests that need a
// score server or other frame timing copy these and add to them.
harness::TRunOptions TitleOptions()
{
    harness::TRunOptions options;
    options.startGames = false;
    return options;
}

// Reads the settings file on disk as text, from the settings folder joined with SETTINGS_FILE, so
// a test can compare its content before and after an action.
std::string SettingsNow() { return testing_support::ReadText(SettingsFolder() + SETTINGS_FILE); }

TEST(TitleScreen, OpensAfterASecondAndStartBeginsAGameAbout2300MsAfterTheClick)
{
    harness::TRunOptions options = TitleOptions();
    // An online server with a three-entry list; this nonempty table is what puts HIGHSCORE among
    // the labels, while the quit test's empty table leaves it out.
    options.server.online = 1;
    options.server.list = {{"ann", "300"}, {"bob", "200"}, {"cy", "100"}};
    // Two clocks are read here: gameAt and clickAt come from in.Time(), shownAt and openingDue
    // from TGlobalTimer::_Time_, and each assertion compares values from one clock only.
    int32_t openingDue = 0, shownAt = 0, clickAt = 0, gameAt = 0, hiddenEarly = 0, shownEarly = 0;
    bool cursorShown = false, musicPlaying = false;
    std::vector<std::string> labels;
    size_t bubbles = 0;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // The first GAME frame records when the game began and ends the run, so later frames
            // never reach the title checks.
            if (in.Step() == "GAME") {
                if (gameAt == 0) gameAt = in.Time();
                return in.Terminate();
            }
            if (!OnTitle(in)) return;
            const MainMenu& menu = *GlimoMenu;
            const int32_t now = TGlobalTimer::_Time_;
            // While the OPENING command runs, its CommandTimer is kept as the moment the fields
            // are due, and every such frame counts whether START is already visible; the
            // assertions need it hidden on each one.
            if (menu.CommandName == "OPENING") {
                openingDue = menu.CommandTimer;
                const bool startShown = menu.Fields->Fields[0]->Text->_Visible != 0;
                (startShown ? shownEarly : hiddenEarly)++;
                return;
            }
            // The first frame after the opening takes one snapshot of cursor, music, visible
            // labels and bubble count, then sets levels 9 and 8 so the game's start can be checked
            // against AverageLevel.
            if (shownAt == 0) {
                shownAt = now;
                cursorShown = TGameMenu::Cursor && TGameMenu::Cursor->_Visible != 0;
                musicPlaying = menu.BackgroundMusic && menu.BackgroundMusic->Channel->Playing();
                for (const TextFieldRef& field : menu.Fields->Fields)
                    if (field->Text->_Visible != 0) labels.push_back(field->Label);
                bubbles = TEnemy::Enemies.Count();
                SoundLevel = 9;
                MusicLevel = 8;
            }
            // START is clicked only once, at least 200 ms after the fields appear, and its time is
            // kept in the harness clock to match gameAt.
            if (clickAt == 0 && now >= shownAt + 200 && ClickField(in, menu, "START")) clickAt = in.Time();
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(hiddenEarly, 50);  // about 1000 ms of opening frames, the fields hidden
    EXPECT_EQ(shownEarly, 0);
    ASSERT_GT(openingDue, 0);
    EXPECT_GE(shownAt, openingDue);
    // The fields must appear no earlier than the opening's due time and less than 16 ms after it.
    EXPECT_LT(shownAt, openingDue + 16);
    EXPECT_TRUE(cursorShown);
    EXPECT_TRUE(musicPlaying);
    EXPECT_EQ(labels, (std::vector<std::string>{"START", "HIGHSCORE", "OPTIONS", "QUIT"}));
    EXPECT_EQ(bubbles, 10u);
    // Click delay 300, the blocky cover 1500, the covered pause 500, then the game's first frame.
    ASSERT_GT(clickAt, 0);
    EXPECT_GE(gameAt - clickAt, 2300);
    EXPECT_LT(gameAt - clickAt, 2300 + 64);
    EXPECT_EQ(AverageLevel, 8);  // (9 + 8) / 2, cut
    // By the game's first frame the title's bubbles and its cursor are gone.
    EXPECT_EQ(TEnemy::Enemies.Count(), 0u);
    EXPECT_EQ(TGameMenu::Cursor, nullptr);
}

TEST(TitleScreen, QuitSavesTheSettingsAndEndsTheProgramWithTheFarewell)
{
    // Both times here come from TGlobalTimer::_Time_, so their difference is the delay from click
    // to farewell.
    int32_t clickAt = 0, byeAt = 0;
    std::vector<std::string> labels;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (!OnTitle(in)) return;
            const MainMenu& menu = *GlimoMenu;
            if (clickAt == 0) {
                // Labels are gathered once, on a frame with no command running, so the opening's
                // hidden fields are not mixed in.
                if (labels.empty() && menu.CommandName.empty())
                    for (const TextFieldRef& field : menu.Fields->Fields) labels.push_back(field->Label);
                // Levels 4 and 1 are set on every frame before the click, so the values saved on
                // quit are known; the file is expected to hold 5 and 2, one above each level.
                SoundLevel = 4;
                MusicLevel = 1;
                if (ClickField(in, menu, "QUIT")) clickAt = TGlobalTimer::_Time_;
            }
            // byeAt is taken on the first frame the static ByeBye sound's channel is playing.
            if (byeAt == 0 && MainMenu::ByeBye && MainMenu::ByeBye->Channel->Playing()) byeAt = TGlobalTimer::_Time_;
        },
        TitleOptions());
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    // An empty table: no HIGHSCORE.
    EXPECT_EQ(labels, (std::vector<std::string>{"START", "OPTIONS", "QUIT"}));
    // The last step the harness saw is still MAIN MENU: quitting ends the program from the title,
    // with no game or intro after it.
    EXPECT_EQ(run.steps.back(), "MAIN MENU");
    ASSERT_GT(clickAt, 0);
    // The farewell is expected 300 + 1000 = 1300 ms after the click, within 32 ms.
    EXPECT_GE(byeAt - clickAt, 300 + 1000);
    EXPECT_LT(byeAt - clickAt, 300 + 1000 + 32);
    EXPECT_NE(run.settingsFile.find("SOUNDLEVEL = 5\r\nMUSICLEVEL = 2\r\n"), std::string::npos) << run.settingsFile;
}

TEST(TitleScreen, ThirtySecondsIdleOnItOrOnItsOptionsBringBackTheIntro)
{
    harness::TRunOptions options = TitleOptions();
    // 4000 frames of 50 ms give 200000 ms of run time, room for two idle time-outs of more than
    // 32000 ms each.
    options.frameMs = 50;
    options.maxFrames = 4000;
    int32_t pass = 0, movedAt = 0, secondPassAt = 0, optionsAt = 0, thirdPassAt = 0;
    bool optionsShownUnderTheFade = false;
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // A pass begins with the intro, which the harness cuts short.
            if (in.Step() == "INTRO LOGO" && in.FramesInStep() == 1) {
                // The pass counter rises on the first frame of each INTRO LOGO step, so pass 2 and
                // pass 3 mark the first and second return to the intro.
                if (++pass == 2) secondPassAt = in.Time();
                if (pass == 3) thirdPassAt = in.Time();
            }
            if (!OnTitle(in)) return;
            const MainMenu& menu = *GlimoMenu;
            // In pass 1, once the opening is over and 5000 ms have passed, a single pointer move
            // sets the last activity; no input follows, so the idle count runs from movedAt.
            if (pass == 1 && movedAt == 0 && menu.CommandName.empty() && in.Time() > 5000) {
                in.Pointer(300, 300);
                movedAt = in.Time();
            }
            // In pass 2 only the OPTIONS click is made, so the options screen is left idle from
            // then on.
            if (pass == 2 && optionsAt == 0 && ClickField(in, menu, "OPTIONS")) optionsAt = in.Time();
            // While the title fades with CLOSING and the options are still open, the first
            // temporal sprite of the options is read to show they stay drawn under the fade.
            if (pass == 2 && menu.CommandName == "CLOSING" && menu.SubMenu)
                optionsShownUnderTheFade = menu.SubMenu->TemporalSprites[0]->_Visible != 0;
            if (pass == 3) in.Terminate();
        },
        options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(pass, 3);
    // The last activity, 30000 ms, the fade's 1500 and the covered pause's 500, one frame on.
    EXPECT_GE(secondPassAt - movedAt, 32000);
    EXPECT_LE(secondPassAt - movedAt, 32000 + 4 * 50);
    // On the options the click's 300 ms count as activity too; the title then fades out over it.
    EXPECT_GE(thirdPassAt - optionsAt, 300 + 32000);
    EXPECT_LE(thirdPassAt - optionsAt, 300 + 32000 + 6 * 50);
    EXPECT_TRUE(optionsShownUnderTheFade);
}

TEST(TitleScreen, TheTopTenSlidesInFromTheScoreTableAndTheNextClickOnlyHidesIt)
{
    harness::TRunOptions options = TitleOptions();
    options.server.online = 1;
    // Ten entries "pla" to "plj" with scores 1000 down to 910 in steps of 10; the checks below
    // expect the names shown upper-cased, PLA to PLJ.
    for (int i = 0; i < 10; ++i) options.server.list.push_back({"pl" + std::string(1, char('a' + i)), std::to_string(1000 - 10 * i)});
    TScenario scenario;
    std::vector<std::string> names, scores;
    std::vector<float> nameX, scoreX, rowY;
    float titleY = 0, height = 0;
    bool fieldsGone = false, fieldsBack = false, textsAway = false;
    size_t enemiesBefore = 0, enemiesAfter = 0;
    // After the HIGHSCORE click, the scenario waits the 300 ms click delay plus 2100 ms before
    // reading the table's positions.
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "HIGHSCORE"); })
        .Wait(300 + 2100)
        .Do([&](harness::TFrameInput& in) {
            const MainMenu& menu = *GlimoMenu;
            height = TGameMenu::Font->_Height;
            titleY = menu.ScoreSprites[0]->_Y;
            // ScoreSprites[0] is the title; from index 1 the sprites come in name and score pairs,
            // so i steps by two while i + 1 is in range, and ten rows take 21 sprites (i = 1, 3,
            // ..., 19).
            for (size_t i = 1; i + 1 < menu.ScoreSprites.size(); i += 2) {
                names.push_back(menu.ScoreSprites[i]->Text);
                scores.push_back(menu.ScoreSprites[i + 1]->Text);
                nameX.push_back(menu.ScoreSprites[i]->_X);
                scoreX.push_back(menu.ScoreSprites[i + 1]->_X);
                rowY.push_back(menu.ScoreSprites[i]->_Y);
                EXPECT_EQ(menu.ScoreSprites[i + 1]->_Y, menu.ScoreSprites[i]->_Y);
            }
            // While the table is up, layer 6 must be hidden and the menu's fields must not take
            // clicks.
            fieldsGone = Layer(6)->_Visible == 0 && menu.Fields->MouseClickEnabled == 0;
            // A click right on a bubble.
            const EnemyRef bubble = TEnemy::First();
            enemiesBefore = TEnemy::Enemies.Count();
            in.Pointer(static_cast<int32_t>(bubble->Sprite->_X), static_cast<int32_t>(bubble->Sprite->_Y));
            in.Click(1);
        })
        .Do([&](harness::TFrameInput&) { enemiesAfter = TEnemy::Enemies.Count(); })
        .Wait(520)
        .Do([&](harness::TFrameInput&) { fieldsBack = GlimoMenu->Fields->MouseClickEnabled == 1 && Layer(6)->_Visible != 0; })
        .Wait(1100)
        .Do([&](harness::TFrameInput& in) {
            textsAway = true;
            // After a further 1100 ms every score text must be both hidden and below y 768.
            for (const TextRef& text : GlimoMenu->ScoreSprites) textsAway = textsAway && text->_Visible == 0 && text->_Y > 768;
            in.Terminate();
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (TitleOpen(in)) scenario(in);
        },
        options);
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    // The table's title sits at y 280, with the first row at 340.
    EXPECT_EQ(titleY, 280.0f);
    ASSERT_EQ(names.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(names[i], "PL" + std::string(1, char('A' + i)));
        EXPECT_EQ(scores[i], std::to_string(1000 - 10 * static_cast<int>(i)));
        EXPECT_FLOAT_EQ(nameX[i], 153.6f);
        EXPECT_FLOAT_EQ(scoreX[i], 870.4f);
        // Rows are 0.8 of the font height apart, so row 2 lies at 340 + 1.6 × height.
        EXPECT_FLOAT_EQ(rowY[i], 340.0f + static_cast<float>(i) * 0.8f * height) << i;
    }
    EXPECT_TRUE(fieldsGone);
    EXPECT_EQ(enemiesAfter, enemiesBefore);  // the click only hid the table
    EXPECT_TRUE(fieldsBack);
    EXPECT_TRUE(textsAway);
}

// Holds every bubble still, far from (x, y) but the one given, which is placed there.
void PinBubbles(const EnemyRef& target, float x, float y)
{
    // Fx_Clear("ALL") stops each bubble's effects so nothing moves it between frames; all but the
    // target are parked at (900, 100), away from the click point.
    for (const EnemyRef& enemy : TEnemy::Enemies.ToVector()) {
        enemy->Sprite->Fx_Clear("ALL");
        enemy->Sprite->Show();
        enemy->Sprite->Position(enemy == target ? x : 900.0f, enemy == target ? y : 100.0f);
    }
}

// Returns the first enemy, in list order, that IsA the given type, or nullptr when none matches.
EnemyRef FirstOf(const EnemyRef& type)
{
    for (const EnemyRef& enemy : TEnemy::Enemies.ToVector())
        if (enemy->IsA(type)) return enemy;
    return nullptr;
}

TEST(TitleScreen, AClickBurstsTheFirstBubbleWithinItsRadiusPlusFive)
{
    TScenario scenario;
    EnemyRef tiny, big, second;
    int32_t reach = 0;
    bool missedOneFarther = false, tinyBurst = false, bigBurst = false, onlyFirst = false;
    size_t afterTiny = 0, afterBig = 0;
    float risenY = 0;
    scenario.Do([&](harness::TFrameInput& in) {
                tiny = FirstOf(TINY);
                PinBubbles(tiny, 200, 600);
                // reach is the whole-pixel part of radius plus five; with a radius of 12.5 it is
                // 17, and the miss click lands at x 218, one pixel beyond.
                reach = static_cast<int32_t>(std::floor(tiny->CollisionRadius + 5.0f));
                in.Pointer(200 + reach + 1, 600);
                in.Click(1);
            })
        .Do([&](harness::TFrameInput& in) {
            // After the miss, the tiny bubble must still be listed and all ten bubbles must
            // remain.
            missedOneFarther = tiny->Link.InList() && TEnemy::Enemies.Count() == 10;
            // The hit click is straight above at distance reach, which floor keeps no greater than
            // radius plus five.
            in.Pointer(200, 600 - reach);
            in.Click(1);
        })
        .Do([&](harness::TFrameInput&) {
            tinyBurst = !tiny->Link.InList();
            afterTiny = TEnemy::Enemies.Count();
            // Last() is taken to be the bubble that rose to replace the burst one; its y is
            // checked to be 778.
            risenY = TEnemy::Last()->Sprite->_Y;
        })
        .Do([&](harness::TFrameInput& in) {
            big = FirstOf(BIG);
            PinBubbles(big, 200, 600);
            in.Pointer(200, 600);
            in.Click(1);
        })
        .Do([&](harness::TFrameInput&) {
            bigBurst = !big->Link.InList();
            afterBig = TEnemy::Enemies.Count();
        })
        .Do([&](harness::TFrameInput& in) {
            // Two bubbles on one spot: the first in the list goes, the other stays.
            const std::vector<EnemyRef> live = TEnemy::Enemies.ToVector();
            // live[0] becomes the pinned target with the rest parked, and then live[3] is moved
            // onto the same spot, so one click covers two bubbles.
            PinBubbles(live[0], 200, 600);
            live[3]->Sprite->Position(200, 600);
            second = live[3];
            tiny = live[0];
            in.Pointer(200, 600);
            in.Click(1);
        })
        .Do([&](harness::TFrameInput& in) {
            onlyFirst = !tiny->Link.InList() && second->Link.InList();
            in.Terminate();
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // Scenario steps run only on title frames with no command running and bubbles present.
            if (OnTitle(in) && GlimoMenu->CommandName.empty() && TEnemy::Enemies.Count() > 0) scenario(in);
        },
        TitleOptions());
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    EXPECT_TRUE(missedOneFarther);
    EXPECT_TRUE(tinyBurst);
    EXPECT_EQ(afterTiny, 10u);  // nine left, so one rose from below
    EXPECT_EQ(risenY, 778.0f);
    EXPECT_TRUE(bigBurst);
    EXPECT_EQ(afterBig, 11u);  // two halves in its place, none new
    EXPECT_TRUE(onlyFirst);
}

TEST(OptionsScreen, BarsSetLevelsAndVolumesAndDoneSavesOnlyAChangedMode)
{
    TScenario scenario;
    // SubMenu is read again on each call, because the options screen is opened twice during the
    // scenario.
    auto options = [] { return GlimoMenu->SubMenu; };
    int32_t lowSound = -1, highSound = -1, musicLevel = -1, seqBefore = 0, seqAfterTwice = 0, seqAfterOnce = 0;
    float lowVolume = -1, highVolume = -1, musicVolume = -1, mendedVolume = -1;
    int32_t muteAfter = -1;
    float masterAfter = -1;
    std::string fileBefore, fileAfterTwice, labelAfterOne, fileAfterOnce;
    bool windowAfterOnce = false;
    scenario.Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "OPTIONS"); })
        .Then([&](harness::TFrameInput&) { return options()->Fields->Fields[1]->Text->_Visible != 0; })
        // The left end of the sound bar, then its right end, the button held.
        .Do([](harness::TFrameInput& in) {
            // Pressing at x 540 on the sound bar's row, y 283, is expected to give level 0 and
            // volume 0 on the next frame.
            in.Pointer(540, 283);
            in.Hold(1);
        })
        .Do([&](harness::TFrameInput& in) {
            lowSound = SoundLevel;
            lowVolume = TAudio::SoundVolume;
            // Dragging with the button held to x 700 is expected to give level 9 and volume 0.9;
            // the checks expect each volume to be its level divided by ten.
            in.Pointer(700, 283);
        })
        .Do([&](harness::TFrameInput& in) {
            highSound = SoundLevel;
            highVolume = TAudio::SoundVolume;
            // Still held, the pointer moves onto the music bar's row, y 344, where x 600 is
            // expected to give level 3 and volume 0.3.
            in.Pointer(600, 344);  // the music bar's fourth block
        })
        .Do([&](harness::TFrameInput& in) {
            musicLevel = MusicLevel;
            musicVolume = TAudio::MusicVolume;
            in.Release(1);
        })
        // A volume that drifted from its level comes back to it at the next press on the bar.
        .Do([](harness::TFrameInput& in) {
            // Music volume, mute and master volume are forced out of step with the levels; the
            // next press must restore music volume 0.3, clear mute and set CurrentVolume back to
            // GeneralVolume.
            TAudio::SetMusicVolume(1.0f);
            TGameMenu::Mute = 1;
            TAudio::ForceVolume(0.0f);
            in.Hold(1);
        })
        .Do([&](harness::TFrameInput& in) {
            mendedVolume = TAudio::MusicVolume;
            muteAfter = TGameMenu::Mute;
            masterAfter = TAudio::CurrentVolume;
            // x 600 on the sound row is expected to give level 3, the same as on the music row.
            in.Pointer(600, 283);  // sound level 3
        })
        .Do([&](harness::TFrameInput& in) {
            in.Release(1);
            // The file is read with the bar changes made but before any DONE; the checks expect no
            // "SOUNDLEVEL = 4" in it yet.
            fileBefore = SettingsNow();
            // DisplaySeq is recorded so the test can count how many times the display changes.
            seqBefore = static_cast<int32_t>(platform::DisplaySeq());
        })
        .Then([&](harness::TFrameInput& in) { return ClickField(in, *options(), "FULLSCREEN"); })
        .Then([&](harness::TFrameInput& in) { return ClickField(in, *options(), "WINDOWED"); })
        .Then([&](harness::TFrameInput& in) { return ClickField(in, *options(), "DONE"); })
        .Then([&](harness::TFrameInput&) { return GlimoMenu->Fields->Fields[0]->Text->_Visible != 0; })
        .Do([&](harness::TFrameInput&) {
            fileAfterTwice = SettingsNow();
            seqAfterTwice = static_cast<int32_t>(platform::DisplaySeq());
        })
        .Then([](harness::TFrameInput& in) { return ClickField(in, *GlimoMenu, "OPTIONS"); })
        .Then([&](harness::TFrameInput& in) { return ClickField(in, *options(), "FULLSCREEN"); })
        .Wait(320)
        .Do([&](harness::TFrameInput&) { labelAfterOne = options()->ModeButton->Label; })
        .Then([&](harness::TFrameInput& in) { return ClickField(in, *options(), "DONE"); })
        .Then([&](harness::TFrameInput&) { return GlimoMenu->Fields->Fields[0]->Text->_Visible != 0; })
        .Do([&](harness::TFrameInput& in) {
            fileAfterOnce = SettingsNow();
            seqAfterOnce = static_cast<int32_t>(platform::DisplaySeq());
            // The current display is checked for null before its windowed flag is read.
            windowAfterOnce = platform::CurrentDisplay() && platform::CurrentDisplay()->windowed;
            in.Terminate();
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (TitleOpen(in)) scenario(in);
        },
        TitleOptions());
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(scenario.Done()) << "stopped at action " << scenario.Reached();
    EXPECT_EQ(lowSound, 0);
    EXPECT_EQ(lowVolume, 0.0f);
    EXPECT_EQ(highSound, 9);
    EXPECT_FLOAT_EQ(highVolume, 0.9f);
    EXPECT_EQ(musicLevel, 3);
    EXPECT_FLOAT_EQ(musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(mendedVolume, 0.3f);
    EXPECT_EQ(muteAfter, 0);
    EXPECT_EQ(masterAfter, TAudio::GeneralVolume);
    // Toggled twice: no new screen, no write.
    EXPECT_EQ(seqAfterTwice, seqBefore);
    EXPECT_EQ(fileAfterTwice, fileBefore);
    EXPECT_EQ(fileBefore.find("SOUNDLEVEL = 4"), std::string::npos);
    // Toggled once: a window, and the file with the levels and the mode.
    EXPECT_EQ(labelAfterOne, "WINDOWED");
    // One toggle followed by DONE raises DisplaySeq by exactly one.
    EXPECT_EQ(seqAfterOnce, seqBefore + 1);
    EXPECT_TRUE(windowAfterOnce);
    EXPECT_EQ(WindowedMode, 1);
    // Both levels of 3 are expected in the file as 4, followed by the windowed mode.
    EXPECT_NE(fileAfterOnce.find("SOUNDLEVEL = 4\r\nMUSICLEVEL = 4\r\nSCREENMODE = WINDOWED"), std::string::npos)
        << fileAfterOnce;
}

}  // namespace
