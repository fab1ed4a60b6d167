// The end-of-game sequences: the score, the GAME OVER headline and the closing words.
#include "game/play/flow/end_sequences.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/audio.h"
#include "game/base/archive_sounds.h"
#include "game/base/layers.h"
#include "game/base/texts.h"
#include "game/play/flow/sequence_text.h"
#include "game/play/flow/world_assets.h"
#include "game/play/player.h"
#include "game/play/player_score.h"

namespace {

constexpr int32_t SLOT = 50;
constexpr float CENTRE_X = 512.0f;
constexpr float CENTRE_Y = 384.0f;
constexpr float DROP = 1024.0f;  // how far above its slot a line starts
// The caller adds this margin before the score step.
constexpr int32_t CALLER_MARGIN = 300;

// A string's slots: its lines, a last line without its carriage return counted all the same.
int32_t SlotCount(std::string_view text)
{
    const auto returns = static_cast<int32_t>(std::count(text.begin(), text.end(), '\r'));
    return text.empty() || text.back() != '\r' ? returns + 1 : returns;
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ScoreLine()
{
    const int32_t score = TPlayer::Players.IsEmpty() ? 0 : TPlayer::Players.First()->Score->Value();
    return "YOUR SCORE: " + std::to_string(score);
}

void DropInLine(const std::string& text, float slotY, int32_t hold, int32_t delay)
{
    const TextRef line = NewSequenceText(text, SLOT, LAYER_END_TEXT, CENTRE_X, slotY - DROP, 3.0f);
    line->Alpha(0.0f);
    const float scale = Trimmed(text) == "GAME OVER" ? 1.0f : 0.7f;
    line->Fx_Ripple(10.0f, 4.0f, 0.3f, -1, 0);
    line->Fx_AlphaFade(1.0f, 1000, delay);
    line->Fx_ScaleTo(scale, scale, 5, 5, 2000, delay);
    line->Fx_MoveTo(CENTRE_X, slotY, 2, 2, 2000, delay);
    line->Fx_AlphaFade(0.0f, 1000, delay + 4000 + hold);
    line->Fx_AutoRemove(delay + 5000 + hold);
}

}  // namespace

int32_t GameOverText(const std::vector<std::string>& lines, int32_t hold, int32_t delay)
{
    int32_t slots = 0;
    for (const std::string& text : lines) slots += SlotCount(text);
    int32_t y = -(SLOT / 2) * (slots - 1);
    for (const std::string& text : lines) {
        if (!text.empty()) DropInLine(text, CENTRE_Y + static_cast<float>(y), hold, delay);
        y += SlotCount(text) * SLOT;
    }
    return delay + 5000 + hold;
}

int32_t GameOver()
{
    const std::vector<std::string> block = {
        ScoreLine(), "", "", "           GAME OVER            ", "", GetText("GAME OVER"),
    };
    // The voices are world assets: a game ended outside the worlds' pairing has none to play.
    PlaySound(GameOverVoice, 800);
    return GameOverText(block, 4000, 800) - CALLER_MARGIN;
}

int32_t GameFinished()
{
    const std::vector<std::string> block = {
        ScoreLine(), "", "", "                GAME OVER                  ", "", GetText("GAME FINISHED"),
    };
    PlaySound(GameFinishedVoice, 300);
    return GameOverText(block, 10000, 300) - CALLER_MARGIN;
}
