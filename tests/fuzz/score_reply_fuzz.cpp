// Fuzz target for the score server's reply parsers: any bytes read as a handshake, a list or a
// confirmation give a result within the documented bounds, never a crash, an exception or a hang;
// the list's rows then fill the local table as the game fills it. With GLIMO_LIBFUZZER it is a
// libFuzzer program (clang); otherwise it replays the files and folders on its command line.
#include <cstdint>
#include <string_view>

#include "game/frontend/highscore/score_reply.h"
#include "game/frontend/highscore/score_table.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    if (const auto session = ParseHandShake(reply)) {
        Require(session->Key.size() == 40);
        Require(!session->Id.empty() && session->Id.size() <= 64);
    }
    ReplyHolds(reply, CONFIRM_MARK);
    const THighScoreList rows = ParseHighScoreList(reply);
    Require(rows.empty() || ReplyHolds(reply, LIST_MARK));
    TScoreTable table;
    table.Refill(rows);
    Require(table.Count <= table.MaxEntries && static_cast<size_t>(table.Count) == table.List.size());
    for (size_t i = 1; i < table.List.size(); ++i) Require(table.List[i - 1]->Score() >= table.List[i]->Score());
    return 0;
}

#include "replay_main.h"
