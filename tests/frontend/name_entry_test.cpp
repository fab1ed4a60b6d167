// The name entry on its own under the harness, against the fake score server: typing and the
// grid, the limits, a saved and a refused name, a name for a score the server never recorded, and
// leaving the game from the pause menu over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/frontend/menus/name_entry_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/play/game_sounds.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/shell/main_cycle.h"
#include "menu_script.h"
#include "support/harness.h"

namespace {

using testing_support::ClickField;
using testing_support::TScenario;

int32_t g_result = 0;
int32_t g_returnedAt = 0;
std::string g_startName;
int32_t g_scoreRecorded = 1;  // whether the game's end got the score to the server

// Runs inside the program under the harness. It gives the player a score of 4200, starts the entry
// with g_startName and passes on g_scoreRecorded. The pause menu InGame is built before the entry
// because the Esc test opens it over the entry and clicks its fields. The step is reached before
// Run, so the frame scripts, which act only at "NAME ENTRY", start while the entry is running.
void RunNameEntry()
{
    SetUpPlayer();
    LoadGameSounds();
    // The click sound is loaded only when no earlier set-up has already loaded it.
    if (!ClickSound) ClickSound = LoadArchiveSound("button.ogg", 0.7f);
    // This 4200 is the score the first scenario reads from TemporalSprites[2] and expects as
    // CenterText("4200").
    Player1->Score->AddScore(4200);
    FavoriteUsername = g_startName;
    GAMEMODEX.clear();
    TGameWorld::ScoreRecorded = g_scoreRecorded;
    InGame = std::make_shared<InGameEscape>();
    InGame->Initialize();
    InGameScore = std::make_shared<InGameScoreEntry>();
    InGameScore->Initialize();
    ReachStep("NAME ENTRY");
    g_result = InGameScore->Run(0);
    // This is engine time once Run has returned, so it includes the click, the fade and the result
    // shown. The first test measures it from the OK click.
    g_returnedAt = TGlobalTimer::_Time_;
}

// The body is a plain function pointer and cannot capture, so the start name goes through
// g_startName. The fake server is online, and accepts decides whether it takes SaveName.
harness::TRunOptions EntryOptions(const std::string& name, int32_t accepts)
{
    g_startName = name;
    harness::TRunOptions options;
    options.body = &RunNameEntry;
    options.server.online = 1;
    options.server.accepts = accepts;
    return options;
}

// Scripts wait until the entry has built its PlayerName text, so no action touches a half-built
// entry.
bool OnEntry(const harness::TFrameInput& in) { return in.Step() == "NAME ENTRY" && InGameScore && InGameScore->PlayerName; }

// Done once every typed key has been taken and its command has fired: a key still queued is
// read in the very frame the previous command fires, so no command pending means none is left.
bool Settled(harness::TFrameInput&) { return InGameScore->CommandName.empty(); }

// Counts exact matches only. For example, "SaveName ann 1" counts 3 when a refused name is tried
// three times.
size_t Count(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

TEST(NameEntryText, CenterTextPadsToTwentyWithTheOddBlankOnTheRight)
{
    // "ABC" leaves 17 blanks in 20, split as 8 on the left and 9 on the right. "ABCD" leaves 16,
    // split 8 and 8. Text of 20 or more characters comes back unchanged.
    EXPECT_EQ(InGameScoreEntry::CenterText("ABC"), std::string(8, ' ') + "ABC" + std::string(9, ' '));
    EXPECT_EQ(InGameScoreEntry::CenterText("ABCD"), std::string(8, ' ') + "ABCD" + std::string(8, ' '));
    EXPECT_EQ(InGameScoreEntry::CenterText(""), std::string(20, ' '));
    EXPECT_EQ(InGameScoreEntry::CenterText(std::string(21, 'X')), std::string(21, 'X'));
    EXPECT_EQ(InGameScoreEntry::CenterText(std::string(20, 'X')), std::string(20, 'X'));
}

TEST(NameEntry, TypedAndClickedLettersMakeAnUpperCaseNameOfThreeToFifteenSentLowerCase)
{
    std::vector<std::string> names;  // the name after each stage
    std::string shown, score;
    int32_t returnAt = 0;
    bool savingAfterTwo = false;
    auto note = [&](harness::TFrameInput&) { names.push_back(FavoriteUsername); };
    TScenario scenario;
    scenario.Do([&](harness::TFrameInput& in) {
                // The third temporal sprite is the score line. It is read before any typing.
                score = std::static_pointer_cast<TText>(InGameScore->TemporalSprites[2])->Text;
                in.Type("abc");
            })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            note(in);
            shown = InGameScore->PlayerName->Text;
            // No command fires for these keys, so Settled cannot tell when they are taken. A 50 ms
            // wait stands in before the backspace.
            in.Type("1-");  // no letters: nothing happens
        })
        .Wait(50)
        .Do([](harness::TFrameInput& in) { in.Type("\b"); })
        .Then(Settled)
        .Do(note)
        .Then([](harness::TFrameInput& in) { return ClickField(in, *InGameScore, "<"); })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            note(in);
            in.Type("\b\b");  // the second one finds the name empty
        })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            note(in);
            // Lower-case letters are shown upper case. The return key is pressed with only two
            // letters.
            in.Type("Zq\r");  // two letters are not enough to save
        })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            note(in);
            // Clicks still being enabled after the return key shows that no save started for a
            // two-letter name.
            savingAfterTwo = InGameScore->Fields->MouseClickEnabled == 0;
            in.Type("abcdefghijklmnop");  // fourteen more fit, the last two do not
        })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            note(in);
            in.Type("\b");
        })
        .Then(Settled)
        .Do(note)
        .Then([&](harness::TFrameInput& in) {
            // ClickField returns false while a command is pending, so the scenario keeps trying in
            // later frames. returnAt is the engine time of the frame that clicked.
            if (!ClickField(in, *InGameScore, "OK")) return false;
            returnAt = TGlobalTimer::_Time_;
            return true;
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (OnEntry(in)) scenario(in);
        },
        EntryOptions("", 1));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done()) << scenario.Reached();
    EXPECT_EQ(score, InGameScoreEntry::CenterText("4200"));
    // This is the name after each stage. "abc" gives ABC. A backspace gives AB. The "<" field
    // gives A. Two backspaces give an empty name. "Zq" gives ZQ. The long run stops at 15
    // characters. One backspace leaves 14.
    EXPECT_EQ(names, (std::vector<std::string>{"ABC", "AB", "A", "", "ZQ", "ZQABCDEFGHIJKLM", "ZQABCDEFGHIJKL"}));
    EXPECT_EQ(shown, InGameScoreEntry::CenterText("ABC"));
    EXPECT_FALSE(savingAfterTwo);
    EXPECT_EQ(g_result, 1);
    EXPECT_EQ(FavoriteUsername, "ZQABCDEFGHIJKL");
    // The saved name is sent lower case with 1, exactly once.
    EXPECT_EQ(Count(run.server.calls, "SaveName zqabcdefghijkl 1"), 1u);
    // The click's 300, the fade's 800, the result shown for 4000.
    EXPECT_GE(g_returnedAt - returnAt, 16 + 300 + 800 + 4000);
    // Up to 64 ms beyond the sum is allowed for frame rounding.
    EXPECT_LT(g_returnedAt - returnAt, 16 + 300 + 800 + 4000 + 64);
    // Closing the entry clears the shared cursor and empties its temporal sprites.
    EXPECT_EQ(TGameMenu::Cursor, nullptr);
    EXPECT_TRUE(InGameScore->TemporalSprites.empty());
}

TEST(NameEntry, ARefusedNameIsTriedThreeTimesAndTheRedMessageShows)
{
    std::string message;
    std::array<int32_t, 3> colour{};
    TScenario scenario;
    // The start name is ANN, so the return key alone sends it. ClickIt switching to
    // CloseInGameEscape marks the point after which 400 ms are waited.
    scenario.Do([](harness::TFrameInput& in) { in.Type("\r"); })
        .Then([](harness::TFrameInput&) { return InGameScore->ClickIt == &InGameScoreEntry::CloseInGameEscape; })
        .Wait(400)
        .Do([&](harness::TFrameInput&) {
            // The last temporal sprite is the saving text, whose message and colour show how the
            // save ended.
            const auto text = std::static_pointer_cast<TText>(InGameScore->TemporalSprites.back());
            message = text->Text;
            colour = *text->_RGB;
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (OnEntry(in)) scenario(in);
        },
        EntryOptions("ANN", 0));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    // A refused name costs three SaveName calls, and the entry still returns 1.
    EXPECT_EQ(Count(run.server.calls, "SaveName ann 1"), 3u);
    EXPECT_EQ(message, "SORRY, THE SCORE COULD NOT BE RECORDED.");
    EXPECT_EQ(colour, (std::array<int32_t, 3>{200, 0, 0}));
    EXPECT_EQ(g_result, 1);
}

// What the entry shows 400 ms after the name was sent: the saving text's message, and whether
// the two-line "saved" text came up.
struct TOutcome {
    std::string message;
    bool savedShown = false;
    std::vector<std::string> calls;
};

// g_scoreRecorded is set before the run so that RunNameEntry copies it into
// TGameWorld::ScoreRecorded. accepts decides the server's answer to the name.
TOutcome OutcomeOfSaving(int32_t scoreRecorded, int32_t accepts)
{
    g_scoreRecorded = scoreRecorded;
    TOutcome outcome;
    TScenario scenario;
    scenario.Do([](harness::TFrameInput& in) { in.Type("\r"); })
        .Then([](harness::TFrameInput&) { return InGameScore->ClickIt == &InGameScoreEntry::CloseInGameEscape; })
        .Wait(400)
        .Do([&](harness::TFrameInput&) {
            outcome.message = std::static_pointer_cast<TText>(InGameScore->TemporalSprites.back())->Text;
            // The saved text is found by its wording among the entities on layer 6.
            Layer(6)->_EntityList.ForEach([&](const EntityRef& entity) {
                const auto text = std::dynamic_pointer_cast<TText>(entity);
                if (text && text->Text.find("NOBLE MINDS") != std::string::npos) outcome.savedShown = true;
            });
        });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            if (OnEntry(in)) scenario(in);
        },
        EntryOptions("ANN", accepts));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(scenario.Done());
    EXPECT_EQ(g_result, 1);
    outcome.calls = run.server.calls;
    return outcome;
}

TEST(NameEntry, AScoreAndANameBothConfirmedShowTheScoreSaved)
{
    const TOutcome outcome = OutcomeOfSaving(1, 1);
    EXPECT_EQ(outcome.message, "SAVING SCORE...");  // fading out under the saved text
    EXPECT_TRUE(outcome.savedShown);
    EXPECT_EQ(Count(outcome.calls, "SaveName ann 1"), 1u);
}

// The server took the name, but the score it stands for never got there: not saved.
TEST(NameEntry, ANameConfirmedForAScoreTheServerNeverRecordedShowsTheScoreNotSaved)
{
    // The server accepts the name, but with ScoreRecorded at 0 the entry still shows the refusal
    // and no saved text.
    const TOutcome outcome = OutcomeOfSaving(0, 1);
    EXPECT_EQ(outcome.message, "SORRY, THE SCORE COULD NOT BE RECORDED.");
    EXPECT_FALSE(outcome.savedShown);
    EXPECT_EQ(Count(outcome.calls, "SaveName ann 1"), 1u);
}

TEST(NameEntry, EscOpensThePauseMenuOverItWhereNoGoesBackAndYesLeavesWithMinusOne)
{
    EntityRef entryCursor, pauseCursor, cursorAfterNo;
    std::string nameAfterNo;
    TScenario scenario;
    scenario.Wait(100)
        .Do([&](harness::TFrameInput& in) {
            entryCursor = TGameMenu::Cursor;
            in.Key(platform::KEY_ESCAPE);
        })
        .Then([&](harness::TFrameInput& in) {
            // NO on the pause menu closes it. The cursor is taken in the frame of the click to
            // compare it with the entry's.
            if (!ClickField(in, *InGame, "NO")) return false;
            pauseCursor = TGameMenu::Cursor;
            return true;
        })
        .Then([](harness::TFrameInput&) { return !InGame->AudioBar; })
        .Do([&](harness::TFrameInput& in) {
            cursorAfterNo = TGameMenu::Cursor;
            // With the pause menu gone, a typed key reaches the entry again, so ANN becomes ANND.
            in.Type("d");
        })
        .Then(Settled)
        .Do([&](harness::TFrameInput& in) {
            nameAfterNo = FavoriteUsername;
            in.Key(platform::KEY_ESCAPE);
        })
        .Then([](harness::TFrameInput& in) { return ClickField(in, *InGame, "YES"); });
    const harness::TRunResult run = harness::Run(
        [&](harness::TFrameInput& in) {
            // This script is gated on the step alone, not on OnEntry.
            if (in.Step() == "NAME ENTRY") scenario(in);
        },
        EntryOptions("ANN", 1));
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(scenario.Done());
    // The pause menu opened over the entry uses the entry's cursor, and the entry keeps it after
    // NO.
    EXPECT_EQ(pauseCursor, entryCursor);
    EXPECT_EQ(cursorAfterNo, entryCursor);
    EXPECT_EQ(nameAfterNo, "ANND");
    // YES makes the entry return -1 and sets GAMEMODEX to "ESCAPE GAME".
    EXPECT_EQ(g_result, -1);
    EXPECT_EQ(GAMEMODEX, "ESCAPE GAME");
    // rfind with position 0 tests for the prefix only, so no call at all may start with SaveName.
    for (const std::string& call : run.server.calls) EXPECT_EQ(call.rfind("SaveName", 0), std::string::npos) << call;
}

}  // namespace
