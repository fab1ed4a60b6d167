// Helpers for harness scenarios inside a game: the state steps read back from the trace, the
// hero's death as the hero's hit leaves it, the name typed at the game's end, and the title
// screen's table read back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/base/globals.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/name_entry_menu.h"
#include "game/play/game_world.h"
#include "support/harness.h"

namespace game_script {

// One change of the state step: the frame (flip) after which GAMEMODEX held its new value.
struct TModeChange {
    int32_t frame = 0;
    std::string mode;
};

// The changes of GAMEMODEX in the trace, from the first game on.
inline std::vector<TModeChange> ModeChanges(const std::vector<std::string>& trace)
{
    std::vector<TModeChange> changes;
    bool inGame = false;
    for (const std::string& line : trace) {
        inGame = inGame || line.find(" step=GAME mode=") != std::string::npos;
        if (!inGame) continue;
        const size_t from = line.find(" mode=") + 6;
        const std::string mode = line.substr(from, line.find(" score=") - from);
        if (!changes.empty() && changes.back().mode == mode) continue;
        changes.push_back({std::stoi(line.substr(6)), mode});
    }
    return changes;
}

// The hero's last life lost, as its hit leaves the game: ended, the step due after the death.
inline void KillHero(int32_t deathLength)
{
    TGameWorld::EndGame(0);
    GAMEMODEX = "END GAME OVER";
    TGameWorld::ChangeTimer = deathLength;
}

inline bool InPlay(const harness::TFrameInput& in) { return in.Step() == "GAME" && GAMEMODEX.empty(); }

// The name entry after a game with a top-ten score is open (its texts are up).
inline bool NameEntryOpen() { return InGameScore && !InGameScore->TemporalSprites.empty(); }

// The first time the name entry is open (named still false), types the name over the stored one
// and Return, and sets named. The keys queue up and the entry takes one a frame.
inline void EnterNameOnce(harness::TFrameInput& in, const std::string& name, bool& named)
{
    if (named || !NameEntryOpen()) return;
    in.Type(std::string(FavoriteUsername.size(), '\b') + name + "\r");
    named = true;
}

// The high-score table's rows as the title screen shows them, "NAME SCORE" each.
inline std::vector<std::string> TitleRows()
{
    std::vector<std::string> rows;
    const std::vector<TextRef>& texts = GlimoMenu->ScoreSprites;
    for (size_t i = 1; i + 1 < texts.size(); i += 2) rows.push_back(texts[i]->Text + " " + texts[i + 1]->Text);
    return rows;
}

}  // namespace game_script
