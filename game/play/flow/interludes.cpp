// The interludes between worlds and levels; they keep no state and leave nothing to clean up.
#include "game/play/flow/interludes.h"

#include <string>
#include <vector>

#include "game/base/archive_sounds.h"
#include "game/base/layers.h"
#include "game/base/texts.h"
#include "game/play/flow/cash_rain.h"
#include "game/play/flow/sequence_text.h"
#include "game/play/flow/world_assets.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/world_data.h"

namespace {

constexpr int32_t INTERLUDE_WAIT = 2000;
constexpr int32_t OUTRO_LENGTH = 3750;
constexpr float CENTRE_X = 512.0f;
constexpr float CENTRE_Y = 384.0f;
// Easing curves.
constexpr int32_t LINEAR = 0;
constexpr int32_t QUARTIC_OUT = 2;
constexpr int32_t QUAD_IN_OUT = 3;
constexpr int32_t POW8_IN = 4;
constexpr int32_t POW8_OUT = 5;
constexpr int32_t ELASTIC_IN = 10;
constexpr int32_t BACK_IN = 13;
constexpr int32_t BOUNCE_OUT = 16;

AudioRef LevelVoice()
{
    return TGameWorld::CurrentLevel ? TGameWorld::CurrentLevel->LevelVoice : nullptr;
}

// One number of the level intro: shown at delay, it settles at (512, y) and leaves for x out.
void FlyNumber(const std::string& text, float startX, float startY, float startScale, float scale, float y, float outX,
               int32_t delay)
{
    const TextRef number = NewHiddenSequenceText(text, 0, LAYER_INTERLUDE, startX, startY, startScale);
    number->Fx_AutoShow(delay);
    number->Fx_AlphaFade(1.0f, 300, delay);
    number->Fx_ScaleTo(scale, scale, QUAD_IN_OUT, QUAD_IN_OUT, 600, delay);
    number->Fx_MoveTo(CENTRE_X, y, POW8_IN, LINEAR, 600, delay);
    number->Fx_MoveTo(outX, y, BACK_IN, LINEAR, 900, delay + 1600);
    number->Fx_AutoRemove(delay + 2500);
}

// The lines of a motivation text: split at every "|", an empty text being one empty line.
std::vector<std::string> MotivationLines(const std::string& key)
{
    std::vector<std::string> lines;
    const std::string text = GetText(key) + "|";
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return lines;
}

// A motivation line converges from four times its offset from the centre, holds and fades.
void ShowMotivationLine(const std::string& text, float offset)
{
    const TextRef line = NewSequenceText(text, 50, LAYER_INTERLUDE, CENTRE_X, CENTRE_Y + 4.0f * offset, 3.0f);
    line->Alpha(0.0f);
    line->Fx_AlphaFade(1.0f, 250, 0);
    line->Fx_ScaleTo(0.8f, 0.8f, POW8_OUT, POW8_OUT, 500, 0);
    line->Fx_MoveTo(CENTRE_X, CENTRE_Y + offset, POW8_OUT, POW8_OUT, 500, 0);
    line->Fx_AlphaFade(0.0f, 500, 3250);
    line->Fx_AutoRemove(OUTRO_LENGTH);
}

// A centred title that enters at the given moment, as the bonus and boss intros show them.
TextRef NewTitle(const std::string& key, int32_t shownAt)
{
    const TextRef title = NewHiddenSequenceText(GetText(key), 0, LAYER_INTERLUDE, CENTRE_X, CENTRE_Y, 4.0f);
    title->Fx_AutoShow(shownAt);
    return title;
}

// The round has no shots and no pick-ups of the level before, and no freeze.
void ClearFieldForBonus()
{
    TPlayer::Players.ForEach([](const PlayerRef& player) { player->RemoveAllBullets(); });
    TItem::RemoveAllItems();
    if (TGameWorld::GameMode(TGameWorld::FREEZEMODE) != 0) TGameWorld::UnFreeze(1);
}

// The world music, started by the level's start a moment ago, stays silent through the round.
void SilenceWorldMusic()
{
    if (!TGameWorld::CurrentWorld || !TGameWorld::CurrentWorld->WorldMusic) return;
    const AudioRef& music = TGameWorld::CurrentWorld->WorldMusic;
    music->Pause();
    music->Volume = 0.0f;
}

void PlayBonusMusic(int32_t start, int32_t length)
{
    if (!BonusMusic) return;
    BonusMusic->Volume = 0.0f;
    BonusMusic->Play(start);
    BonusMusic->FadeIn(1000, start);
    BonusMusic->FadeOut(1000, start + length);
}

}  // namespace

int32_t WorldIntro()
{
    TPlayer::Players.ForEach([](const PlayerRef& player) {
        player->RingPosition(CENTRE_X, CENTRE_Y);
        player->SetPosition(CENTRE_X, 896.0f);
    });
    return 0;
}

int32_t WorldOutro()
{
    TPlayer::Players.ForEach([](const PlayerRef& player) { player->RingPosition(CENTRE_X, -300.0f); });
    const WorldRef& world = TGameWorld::CurrentWorld;
    const std::vector<std::string> lines = MotivationLines(world ? world->WorldMotivationWords : std::string());
    const auto count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i)
        ShowMotivationLine(lines[static_cast<size_t>(i)], static_cast<float>(50 * i - 25 * (count - 1)));
    if (world) PlaySound(world->WorldMotivationVoice, 0);
    return OUTRO_LENGTH;
}

int32_t LevelIntro(int32_t delay)
{
    FlyNumber(GetText("WORLD") + " " + std::to_string(TGameWorld::WorldCount), 924.0f, 818.0f, 3.5f, 0.7f, 409.0f,
              -100.0f, delay);
    FlyNumber(GetText("LEVEL") + " " + std::to_string(TGameWorld::LevelCount), 100.0f, -50.0f, 5.0f, 1.0f, 359.0f,
              1124.0f, delay);
    if (TGameWorld::CurrentWorld) PlaySound(TGameWorld::CurrentWorld->WorldVoice, delay);
    PlaySound(LevelVoice(), delay + 1200);
    return INTERLUDE_WAIT;
}

int32_t LevelFinished()
{
    return INTERLUDE_WAIT;
}

int32_t BonusIntro(int32_t delay)
{
    const int32_t enter = delay + 500;
    const int32_t roundLength = TGameWorld::CurrentLevel ? TGameWorld::CurrentLevel->LevelTime * 1000 : 0;
    ClearFieldForBonus();

    const TextRef title = NewTitle("BONUS ROUND", enter);
    title->Fx_AlphaFade(1.0f, 600, enter);
    title->Fx_ScaleTo(0.8f, 0.8f, LINEAR, LINEAR, 600, enter);
    title->Fx_ScaleTo(0.0f, 0.0f, POW8_IN, POW8_IN, 600, enter + 1600);
    title->Fx_AlphaFade(0.0f, 300, enter + 1900);
    title->Fx_AutoRemove(enter + 2200);

    SpawnCashBonus(roundLength - 1100, enter + 600);
    SilenceWorldMusic();
    PlaySound(LevelVoice(), enter);
    // Only channel 0 acts in the round; the next world's first level clears the bit.
    TGameWorld::ActiveMode(TGameWorld::NOWEAPONMODE);
    PlayBonusMusic(enter, roundLength);
    return INTERLUDE_WAIT;
}

int32_t BossIntro(int32_t delay)
{
    const TextRef title = NewTitle("DANGER!", delay);
    title->Fx_AlphaFade(1.0f, 750, delay);
    title->Fx_ScaleTo(0.8f, 0.8f, BOUNCE_OUT, BOUNCE_OUT, 1500, delay);
    title->Fx_TurnTo(720.0f, 1, QUARTIC_OUT, 1500, delay);  // two whole turns
    title->Fx_ScaleTo(0.0f, 0.0f, ELASTIC_IN, ELASTIC_IN, 1500, delay + 3000);
    title->Fx_AlphaFade(0.0f, 300, delay + 4200);
    title->Fx_AutoRemove(delay + 4500);
    PlaySound(LevelVoice(), delay + 300);
    return INTERLUDE_WAIT;
}
