// TGameWorld's score saving: the handshake when offline, the score post with its retries and the
// refill of an empty local table, all inside a game pause.
#include "engine/graphics/global_timer.h"
#include "game/base/globals.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"
#include "game/play/game_world.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

int32_t TGameWorld::SavePlayerScore()
{
    ToSave = 0;
    ScoreRecorded = 0;
    const int32_t score = TPlayer::Players.First()->Score->Value();
    if (score == 0) return 0;
    // The requests block; the pause keeps the game's deadlines from running on meanwhile.
    PauseAll();
    if (ONLINE2 == 0) ONLINE2 = HandShake();
    if (ONLINE2 == 1) {
        ScoreRecorded = SaveScoreTries(score, (WorldCount - 1) * 5 + LevelCount);
        if (ScoreTable->List.empty()) ScoreTable->Refill(GetHighScore());
    }
    TGlobalTimer::UpdateTiming();
    ResumeAll();
    return 0;
}
