// TGameWorld: the world registry, mode bits, start and end of a game, the global pause with its
// time shift, freeze and toxic modes, the tear-down and the step to the next world or level;
// and TOSD.
#include "game/play/game_world.h"

#include <algorithm>

#include "engine/assets/loader.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/numeric.h"
#include "game/base/layers.h"
#include "game/play/bullet.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/item.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/weapons/eggs.h"
#include "game/play/weapons/trails.h"
#include "game/play/world_data.h"

namespace {

// The layers a game pause stops; layer 10 (border, fader, pointer) runs on.
constexpr int32_t LAST_PAUSED_LAYER = 9;
// The layers the tear-down empties: the hero's sprite (2), the top display (4), the speaker (9)
// and the overlay (10) stay.
constexpr int32_t TORN_DOWN_LAYERS[] = {LAYER_BACKGROUND, LAYER_PLAYFIELD, LAYER_END_BACKDROP, LAYER_PAUSE, 7, 8};

// The neutral tint that freeze and toxic colours fade back to.
RGBArray White() { return MakeRGB(255, 255, 255); }

// The count of a 1-based registry with an empty slot 0, at most six.
int32_t PlayedCount(size_t slots)
{
    // Slot 0 is empty, so 8 slots give min(7, 6) = 6, 4 slots give 3 and a single slot gives 0.
    return std::min<int32_t>(static_cast<int32_t>(slots) - 1, 6);
}

// Each channel a player has; kinds may leave one unset.
template <class Fn>
void ForEachChannel(const PlayerRef& player, Fn&& fn)
{
    // Null entries in ChannelIndex are skipped.
    for (const ChannelRef& channel : player->ChannelIndex)
        if (channel) fn(channel);
}

void ShiftTime(int32_t& time, int32_t span) { time = AddTime(time, span); }

// A record's creation time moves with the pause, unless it never runs out.
void ShiftCreation(int32_t& time, int32_t span)
{
    if (time != FOREVER) ShiftTime(time, span);
}

// Moves the skin timer, every channel item's ItemTimer and every bullet's DurationTimer (unless
// FOREVER) forward by the pause's length.
void ShiftPlayerTimes(const PlayerRef& player, int32_t span)
{
    ShiftTime(player->SkinRemoveTimer, span);
    ForEachChannel(player, [span](const ChannelRef& channel) {
        channel->Items->ForEach([span](const ItemRef& item) { ShiftTime(item->ItemTimer, span); });
        channel->Bullets->ForEach([span](const BulletRef& bullet) { ShiftCreation(bullet->DurationTimer, span); });
    });
}

RGBArray FreezeTint()
{
    // UNSPECIFIED means no tint, so frozen sprites fade to white.
    if (TGameWorld::FreezeRGB == UNSPECIFIED) return White();
    const int32_t rgb = TGameWorld::FreezeRGB;
    // Unpacks the packed value, e.g. 0xA6D2FF gives (166, 210, 255).
    return MakeRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

// Toxic and Freezing start no new background fade while one is running.
bool FadingColour(const StageTileRef& tile) { return tile->Fx_Get("COLORFADE") != nullptr; }

// The freeze look on one enemy's or pick-up's sprite: a blue tint fading in once.
void TintFrozen(const SpriteRef& sprite, const RGBArray& tint)
{
    // Freezing runs every frame during a freeze, so an existing tint is resumed instead of
    // restarted.
    if (sprite->Fx_Get("COLORFADE2")) sprite->Fx_Resume("COLORFADE2");
    else sprite->Fx_ColorFade2(tint, 500, 0);
}

void FreezeEnemy(const EnemyRef& enemy, const RGBArray& tint)
{
    const SpriteRef& sprite = enemy->Sprite;
    if (!sprite) return;
    // Any plain colour fade is dropped before everything pauses.
    sprite->Fx_Clear("COLORFADE");
    sprite->Fx_Pause("ALL");
    // Growing, shrinking, fading and a delayed appearance go on; movement stops.
    for (const char* keep : {"SCALE", "SCALETO", "ALPHAFADE", "AUTOSHOW"}) sprite->Fx_Resume(keep);
    TintFrozen(sprite, tint);
}

void FreezeItem(const ItemRef& item, const RGBArray& tint)
{
    const SpriteRef& sprite = item->Sprite;
    if (!sprite) return;
    // A pick-up's lifetime tag stops with it, so it does not expire while frozen.
    if (sprite->Fx_Get("CUSTOM")) {
        sprite->Fx_Pause("ALL");
        sprite->Fx_Resume("SCALE");
    }
    TintFrozen(sprite, tint);
}

void Thaw(const SpriteRef& sprite)
{
    if (!sprite) return;
    // Every paused effect runs again and the tint fades back to white over 500 ms; a null sprite
    // is skipped.
    sprite->Fx_Resume("ALL");
    sprite->Fx_ColorFade2(White(), 500, 0);
}

void PauseSound(const AudioRef& audio)
{
    if (audio) audio->Pause();
}

void RemoveSound(AudioRef& audio)
{
    // Nulling the reference makes a second call do nothing.
    if (!audio) return;
    audio->Remove();
    audio = nullptr;
}

}  // namespace

// Clearing the running ALPHAFADE first lets the new fade replace it rather than run beside it.
int32_t TOSD::FadeIn(float duration, int32_t delay)
{
    tLAYER* layer = ::Layer(Layer);
    layer->Fx_Clear("ALPHAFADE");
    layer->Fx_AlphaFade(1.0f, static_cast<int32_t>(duration), delay);
    // Fade 0 marks the display as shown; UpdateTopDisplay reads it to choose the next fade.
    Fade = 0;
    return 0;
}

int32_t TOSD::FadeOut(float alpha, int32_t duration, int32_t delay)
{
    tLAYER* layer = ::Layer(Layer);
    layer->Fx_Clear("ALPHAFADE");
    layer->Fx_AlphaFade(alpha, duration, delay);
    // Fade 1 marks it faded, to alpha 0.2 when a hero nears the top.
    Fade = 1;
    return 0;
}

int32_t TGameWorld::NoSequence()
{
    return 0;
}

// Must run before StartGame or EndGame, which use TopOSD; it starts invisible with an instant fade
// to 0.
int32_t TGameWorld::New()
{
    TopOSD = std::make_shared<TOSD>();
    TopOSD->Layer = LAYER_TOP_DISPLAY;
    TopOSD->FadeOut(0.0f, 0, 0);
    return 0;
}

WorldRef TGameWorld::World(int32_t i)
{
    // An index outside the registry gives nullptr.
    if (i < 0 || static_cast<size_t>(i) >= WorldIndex.size()) return nullptr;
    return WorldIndex[static_cast<size_t>(i)];
}

int32_t TGameWorld::AddWorld(const WorldRef& world)
{
    // UseNextWorld and UseNextLevel read from slot 1 upward, so whatever is pushed first sits in
    // slot 0 and is never played.
    WorldIndex.push_back(world);
    return 0;
}

int32_t TGameWorld::SetFreezeColor1(int32_t r, int32_t g, int32_t b)
{
    // With g and b both UNSPECIFIED, r is taken whole, so passing UNSPECIFIED alone resets to
    // white; otherwise each channel is cut to 8 bits and packed, 256 becoming 0.
    if (g == UNSPECIFIED && b == UNSPECIFIED) FreezeRGB = r;
    else FreezeRGB = ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
    return 0;
}

int32_t TGameWorld::SetToxicAudio(const TSoundSource& url, float volume, platform::ChannelRef channel)
{
    ToxicAudio = LoadAudio(url, volume, std::move(channel));
    // Each setter clears the loader's queue right after its load.
    TLoader::ClearAll();
    return 0;
}

int32_t TGameWorld::SetFreezeAudio(const TSoundSource& url, float volume, platform::ChannelRef channel)
{
    FreezeAudio = LoadAudio(url, volume, std::move(channel));
    TLoader::ClearAll();
    return 0;
}

int32_t TGameWorld::SetToxicMusic(const TSoundSource& url, float volume, platform::ChannelRef channel)
{
    ToxicMusic = LoadMusic(url, volume, std::move(channel));
    TLoader::ClearAll();
    return 0;
}

int32_t TGameWorld::SetGameOverMusic(const TSoundSource& url, float volume, platform::ChannelRef channel)
{
    GameOverMusic = LoadMusic(url, volume, std::move(channel));
    TLoader::ClearAll();
    return 0;
}

int32_t TGameWorld::StartGame()
{
    GAMEMODEX = "START WORLD";
    TopOSD->FadeOut(0.0f, 200, 0);
    TPlayer::Players.ForEach([](const PlayerRef& player) {
        player->GameSkin = player->Skin;
        player->Life->Reset();
        player->Score->Reset();
        player->Sprite->Alpha(1.0f);
        player->Sprite->Rotation(-90.0f);
        player->EatItem(TGlimoTrail::MasterItem);
    });
    // Plain assignment drops every other bit, including ENDEDMODE and IDLEMODE from the last
    // game's tear-down, and any freeze or toxic bit.
    GameModes = NOWEAPONMODE | INTERLUDEMODE | RUNNINGMODE;
    WorldCount = 0;
    CurrentWorld = nullptr;
    LevelCount = 0;
    CurrentLevel = nullptr;
    CurrentBackground = nullptr;
    FinishedWorld = nullptr;
    // 1 is already past, so the next Update runs "START WORLD" at once; 0 would mean no step is
    // due.
    ChangeTimer = 1;
    return 0;
}

// escaped non-zero skips the game-over music; every hero's life drops to 0, and sprite and ring
// hide.
int32_t TGameWorld::EndGame(int32_t escaped)
{
    TopOSD->FadeOut(0.0f, 200, 0);
    DisableMode(RUNNINGMODE);
    ActiveMode(NOWEAPONMODE | INTERLUDEMODE | ENDEDMODE);
    TPlayer::Players.ForEach([](const PlayerRef& player) {
        player->Life->Value = 0;
        player->Sprite->Hide();
        player->Ring->Hide();
        player->RingControlDisable();
    });
    if (CurrentWorld) PauseSound(CurrentWorld->WorldMusic);
    PauseSound(ToxicMusic);
    if (escaped == 0 && GameOverMusic) {
        GameOverMusic->Volume = 0.0f;
        GameOverMusic->Play(0);
        GameOverMusic->FadeIn(1000, 0);
    }
    return 0;
}

int32_t TGameWorld::GameMode(int32_t mask)
{
    // True only when every bit of mask is set: with NOWEAPONMODE alone, the mask NOWEAPONMODE |
    // INTERLUDEMODE gives 0.
    return (GameModes & mask) == mask ? 1 : 0;
}

int32_t TGameWorld::ActiveMode(int32_t mask)
{
    GameModes |= mask;
    return 0;
}

int32_t TGameWorld::DisableMode(int32_t mask)
{
    // XOR with 255 gives the complement within the low eight bits: mask 0b101 ANDs with
    // 0b11111010.
    GameModes &= mask ^ 255;
    return 0;
}

int32_t TGameWorld::Toxic()
{
    ActiveMode(TOXICMODE);
    // A running freeze keeps its own colour, so the toxic colour is not laid over it.
    if (CurrentBackground && GameMode(FREEZEMODE) == 0 && !FadingColour(CurrentBackground))
        CurrentBackground->Fx_ColorFade(CurrentWorld->ToxicRGB, 500, 0);
    const int32_t live = TEnemy::SpawnToxicBubbles();
    int32_t musicDelay = 0;
    // The warning sound plays only when SpawnToxicBubbles returns non-zero, and the toxic music
    // then waits 2000 ms behind it.
    if (live != 0 && ToxicAudio) {
        ToxicAudio->Play(0);
        musicDelay = 2000;
    }
    if (ToxicMusic) {
        if (CurrentWorld) PauseSound(CurrentWorld->WorldMusic);
        ToxicMusic->Play(musicDelay);
    }
    return 0;
}

int32_t TGameWorld::UnToxic()
{
    DisableMode(TOXICMODE);
    if (CurrentBackground) CurrentBackground->Fx_ColorFade(White(), 500, 0);
    PauseSound(ToxicMusic);
    return 0;
}

int32_t TGameWorld::PauseAll()
{
    // A second call while paused is ignored; PauseTimer non-zero marks the pause and holds its
    // start.
    if (PauseTimer != 0) return 0;
    PauseTimer = TGlobalTimer::_Time_;
    for (int32_t n = 1; n <= LAST_PAUSED_LAYER; ++n) Layer(n)->Fx_Pause("ALL");
    TAudio::PauseAll();
    return 0;
}

int32_t TGameWorld::ResumeAll()
{
    if (PauseTimer == 0) return 0;
    for (int32_t n = 1; n <= LAST_PAUSED_LAYER; ++n) Layer(n)->Fx_Resume("ALL");
    // Resuming every effect also restarted frozen enemies' movement, so Freezing pauses them
    // again.
    if (GameMode(FREEZEMODE) != 0) Freezing();
    // The pause's length, by which every running timer below moves forward.
    const int32_t span = ClockDiff(TGlobalTimer::_Time_, PauseTimer);
    PauseTimer = 0;
    ShiftTime(TGameClock::Timer, span);
    ShiftTime(GameFreezeTimer, span);
    // ChangeTimer 0 means no step is due; shifting it would make it non-zero and fire a step.
    if (ChangeTimer != 0) ShiftTime(ChangeTimer, span);
    TPlayer::Players.ForEach([span](const PlayerRef& player) { ShiftPlayerTimes(player, span); });
    TEnemy::Enemies.ForEach([span](const EnemyRef& enemy) { ShiftCreation(enemy->DurationTimer, span); });
    TAudio::ResumeAll();
    return 0;
}

int32_t TGameWorld::Freeze(int32_t duration)
{
    ActiveMode(FREEZEMODE);
    TEnemy::Pause("ALL");
    GameFreezeTimer = AddTime(TGlobalTimer::_Time_, duration);
    Freezing();
    if (FreezeAudio) {
        FreezeAudio->SetRate(1.0f);
        FreezeAudio->Play(0);
    }
    return 0;
}

int32_t TGameWorld::Freezing()
{
    const RGBArray tint = FreezeTint();
    TEnemy::Enemies.ForEach([&tint](const EnemyRef& enemy) { FreezeEnemy(enemy, tint); });
    TItem::CreatedItems.ForEach([&tint](const ItemRef& item) { FreezeItem(item, tint); });
    // Only when no fade is running and the colour differs, so the per-frame calls do not restart
    // the fade.
    if (CurrentBackground && CurrentWorld && !FadingColour(CurrentBackground) &&
        *CurrentBackground->_RGB != *CurrentWorld->FreezeRGB) {
        const auto& [r, g, b] = *CurrentWorld->FreezeRGB;
        CurrentBackground->Fx_ColorFade(MakeRGB(r, g, b), 500, 0);
    }
    return 0;
}

int32_t TGameWorld::UnFreeze(int32_t sound)
{
    DisableMode(FREEZEMODE);
    TEnemy::Resume("ALL");
    TEnemy::Enemies.ForEach([](const EnemyRef& enemy) { Thaw(enemy->Sprite); });
    TItem::CreatedItems.ForEach([](const ItemRef& item) { Thaw(item->Sprite); });
    if (CurrentBackground) {
        // The background returns to white, or to the toxic colour while toxic mode is still on.
        if (GameMode(TOXICMODE) == 0) CurrentBackground->Fx_ColorFade(White(), 500, 0);
        else if (CurrentWorld) CurrentBackground->Fx_ColorFade(CurrentWorld->ToxicRGB, 500, 0);
    }
    if (sound != 0 && FreezeAudio) {
        FreezeAudio->SetRate(0.5f);
        FreezeAudio->Play(0);
    }
    return 0;
}

int32_t TGameWorld::DropWorld()
{
    // Each part checks for null before removal, so a second call changes nothing.
    if (CurrentBackground) CurrentBackground->Remove();
    CurrentBackground = nullptr;
    if (CurrentWorld) CurrentWorld->ClearWorld();
    CurrentWorld = nullptr;
    // The last world of a finished game was let go without its clear; its assets go now.
    if (FinishedWorld) FinishedWorld->ClearWorld();
    FinishedWorld = nullptr;
    RemoveSound(GameOverMusic);
    return 0;
}

int32_t TGameWorld::RemoveAll()
{
    TemporalSprites.ForEach([](const EntityRef& entity) { entity->Remove(); });
    TemporalSprites.Clear();
    // 0 stops any further state step.
    ChangeTimer = 0;
    DisableMode(ENDEDMODE);
    ActiveMode(IDLEMODE);
    TEnemy::RemoveAll();
    TPlayer::Players.ForEach([](const PlayerRef& player) {
        ForEachChannel(player, [&player](const ChannelRef& channel) {
            channel->RemoveAllItems(player);
            channel->RemoveAllBullets(player);
        });
        // Emptying the channels ran no end hook: what the items started ends here.
        player->RestoreGameSkin();
    });
    TEggWeapon::RemoveAllRecords();
    TItem::CreatedItems.ForEach([](const ItemRef& item) {
        if (item->Sprite) item->Sprite->Remove();
        item->Remove();
    });
    TItem::EndRainRadius();
    // Run before DropWorld, which removes the background these two fade; sound 0 keeps the freeze
    // sound silent.
    UnFreeze(0);
    UnToxic();
    DropWorld();
    TAudio::FadeOutAll(0, 0);
    // Only the layers in TORN_DOWN_LAYERS are emptied.
    for (int32_t n : TORN_DOWN_LAYERS) Layer(n)->RemoveAll();
    return 0;
}

LevelRef TGameWorld::UseNextLevel(const WorldRef& world)
{
    // A null world means the current one; with neither, nothing changes.
    const WorldRef played = world ? world : CurrentWorld;
    if (!played) return nullptr;
    // Scans from the last slot down to 1 to set WorldCount to the played world's slot; a world not
    // found leaves it unchanged.
    for (size_t slot = WorldIndex.size() - 1; slot >= 1; --slot) {
        if (WorldIndex[slot] == played) {
            WorldCount = static_cast<int32_t>(slot);
            break;
        }
    }
    ++LevelCount;
    // A world with 4 slots returns its levels for LevelCount 1 to 3; at 4 the items go, the
    // interlude bits are set and null is returned.
    if (LevelCount > PlayedCount(played->LevelIndex.size())) {
        TItem::RemoveAllItems();
        CurrentLevel = nullptr;
        ActiveMode(NOWEAPONMODE | INTERLUDEMODE);
        return nullptr;
    }
    CurrentLevel = played->LevelIndex[static_cast<size_t>(LevelCount)];
    return CurrentLevel;
}

WorldRef TGameWorld::UseNextWorld()
{
    ++WorldCount;
    // Worlds past the sixth are never played.
    if (WorldCount > PlayedCount(WorldIndex.size())) {
        CurrentWorld = nullptr;
        return nullptr;
    }
    CurrentWorld = WorldIndex[static_cast<size_t>(WorldCount)];
    // Reset so that the next UseNextLevel returns slot 1.
    LevelCount = 0;
    return CurrentWorld;
}
