// TGameWorld's per-frame step: clock, items, players, enemies, freeze end, the level-end test
// and the named state steps from "START WORLD" to "QUIT GAME".
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/numeric.h"
#include "engine/graphics/shape.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "game/base/layers.h"
#include "game/frontend/highscore/score_table.h"
#include "game/frontend/menus/name_entry_menu.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/world_data.h"

namespace {

// A step's result when Update goes on to the top display.
constexpr int32_t GO_ON = -1;
// The hero's height under which the top display fades.
constexpr float TOP_DISPLAY_EDGE = 90.0f;

int32_t Now() { return TGlobalTimer::_Time_; }
int32_t After(int32_t ms) { return AddTime(TGlobalTimer::_Time_, ms); }

int32_t PlayedWorlds() { return std::min<int32_t>(static_cast<int32_t>(TGameWorld::WorldIndex.size()) - 1, 6); }
int32_t PlayedLevels() { return std::min<int32_t>(static_cast<int32_t>(TGameWorld::CurrentWorld->LevelIndex.size()) - 1, 6); }

template <class Fn>
void ForEachPlayer(Fn&& fn)
{
    TPlayer::Players.ForEach(fn);
}

void HideRings()
{
    ForEachPlayer([](const PlayerRef& player) { player->RingHide(1000); });
}

// The world has ended its last level and the game is over with it.
void FinishGame()
{
    TGameWorld::EndGame(0);
    GAMEMODEX = "END GAME FINISHED";
    TGameWorld::ChangeTimer = 1;
}

// The pink backdrop behind the end-of-game texts.
void ShowEndBackdrop()
{
    auto backdrop = StageShape::LoadGradient(1024, 768, static_cast<int32_t>(0xFFFF80C0u), static_cast<int32_t>(0xFFFFBBDDu));
    backdrop->Position(512, 384);
    backdrop->AttachToLayer(LAYER_END_BACKDROP);
    backdrop->Alpha(0.0f);
    backdrop->Fx_AlphaFade(0.8f, 1000, 0);
    TGameWorld::TemporalSprites.AddLast(backdrop);
}

void ShowBackground(const StageTileRef& tile)
{
    TGameWorld::CurrentBackground = tile;
    tile->AttachToLayer(LAYER_BACKGROUND);
    tile->Fx_Ripple(10.0f, 1.5f, 0.3f, -1, 0);
    if (tile->ImageSheet) tile->ImageSheet->SetReady();
    tile->Hide();
    tile->Fx_AutoShow(2000);
}

// The hero enters a new world: ring and sprite back in the scene, updated after everything older,
// hidden until the world's opening has shown the field.
void BringInHero(const PlayerRef& player)
{
    platform::Print("SHOW PLAYER " + player->ObjectText());
    const auto& ring = player->Ring;
    const auto& sprite = player->Sprite;
    ring->Remove();
    sprite->Remove();
    ring->AddToThings();
    sprite->AddToThings();
    ring->AttachToLayer(LAYER_PLAYFIELD);
    sprite->AttachToLayer(LAYER_HERO);
    ring->Hide();
    sprite->Hide();
    ring->Fx_Clear("ALL");
    ring->Fx_Rotate(100.0f, -1, 0);
    player->RingShow(1500, 2500);
    sprite->Fx_Clear("ALL");
    sprite->Fx_AutoShow(2500);
}

int32_t StartWorld()
{
    TGameWorld::DropWorld();
    if (!TGameWorld::UseNextWorld()) {
        HideRings();
        TGameWorld::CurrentWorld = nullptr;
        FinishGame();
        return 0;
    }
    TAudio::ResetAll();
    const WorldRef& world = TGameWorld::CurrentWorld;
    world->InitializeWorld();
    if (world->WorldBackground) ShowBackground(world->WorldBackground);
    ForEachPlayer(BringInHero);
    GAMEMODEX = "START LEVEL";
    TScreenFader::CreateFadeOut("BLOCKY", 2000, 500);
    TGameWorld::ChangeTimer = After(TGameWorld::WORLDPAUSE + 500);
    return GO_ON;
}

int32_t StartLevel()
{
    // No level left: the world's end follows in the next frame (the step time is already past).
    if (!TGameWorld::UseNextLevel(nullptr)) {
        GAMEMODEX = "END WORLD";
        return 0;
    }
    GAMEMODEX = "START GAME";
    TGameClock::ClearTime();
    TGameClock::AddTime(TGameWorld::CurrentLevel->LevelTime);
    if (const AudioRef& music = TGameWorld::CurrentWorld->WorldMusic) {
        music->Volume = 0.0f;
        music->Play(0);
        music->FadeIn(1000, 0);
    }
    if (TGameWorld::LevelCount == 1) TGameWorld::CurrentWorld->WorldStart();
    TGameWorld::ChangeTimer = After(TGameWorld::CurrentLevel->LevelStart(TGameWorld::LEVELPAUSE) + 500);
    return GO_ON;
}

int32_t StartPlay()
{
    GAMEMODEX = "";
    // A bonus round set the no-weapon bit alone: it stays for the round.
    if (TGameWorld::GameMode(TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE) != 0)
        TGameWorld::DisableMode(TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE);
    platform::FlushKeys();
    TGameWorld::ChangeTimer = 0;
    TEnemy::SpawnBubbles(TGameWorld::CurrentLevel, 0);
    return GO_ON;
}

int32_t EndLevel()
{
    const WorldRef& world = TGameWorld::CurrentWorld;
    if (world->WorldMusic) world->WorldMusic->Pause();
    if (TGameWorld::LevelCount == PlayedLevels() && TGameWorld::WorldCount == PlayedWorlds()) {
        // The game's last level: the last world's end follows at once, with no level closing.
        TItem::RemoveAllItems();
        TGameWorld::CurrentLevel = nullptr;
        TGameWorld::ActiveMode(TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE);
        TGameWorld::ChangeTimer = 1;
        GAMEMODEX = "END WORLD";
        return 0;
    }
    TGameWorld::UnFreeze(0);
    TGameWorld::UnToxic();
    const LevelRef& level = TGameWorld::CurrentLevel;
    if (level->LevelFinishSound) level->LevelFinishSound->Play(0);
    GAMEMODEX = "START LEVEL";
    TGameWorld::ChangeTimer = After(level->LevelEnd() + TGameWorld::LEVELPAUSE);
    return GO_ON;
}

int32_t EndWorld()
{
    HideRings();
    if (TGameWorld::WorldCount == PlayedWorlds()) {
        TGameWorld::FinishedWorld = TGameWorld::CurrentWorld;
        TGameWorld::CurrentWorld = nullptr;
        FinishGame();
        return GO_ON;
    }
    const int32_t d = TGameWorld::CurrentWorld->WorldEnd();
    GAMEMODEX = "START WORLD";
    // The next world starts when the blocky fade has covered the screen.
    TGameWorld::ChangeTimer = After(d + TScreenFader::CreateFadeIn("BLOCKY", d, 1000, 0));
    ForEachPlayer([d](const PlayerRef& player) { player->Sprite->Fx_AutoHide(d); });
    return GO_ON;
}

int32_t EndGameFinished()
{
    TGameWorld::ToSave = 1;
    ++TGameWorld::LevelCount;  // a finished game is reported one level beyond the last played
    ForEachPlayer([](const PlayerRef& player) { player->Sprite->Fx_AlphaFade(0.0f, 1000, 0); });
    ShowEndBackdrop();
    TGameWorld::ChangeTimer = After(TGameWorld::GameFinished() + 300);
    GAMEMODEX = "SAVE SCORE AND NAME";
    return GO_ON;
}

int32_t EndGameOver()
{
    TGameWorld::ToSave = 1;
    ShowEndBackdrop();
    // The wait covers the longer of the hero's death (left in ChangeTimer) and the sequence.
    const int32_t sequence = TGameWorld::GameOver();
    TGameWorld::ChangeTimer = After(std::max(TGameWorld::ChangeTimer, sequence) + 300);
    GAMEMODEX = "SAVE SCORE AND NAME";
    return GO_ON;
}

int32_t SaveScoreAndName()
{
    TGameWorld::SavePlayerScore();
    const int32_t score = TPlayer::Players.First()->Score->Value();
    if (ONLINE2 == 1 && ScoreTable->Check("", score) == 1) {
        // Left through the pause menu: "ESCAPE GAME" is due in the next frame.
        if (InGameScore->Run(0) == -1) return 0;
        ScoreTable->Add(FavoriteUsername, score);
    }
    if (TGameWorld::GameOverMusic) TGameWorld::GameOverMusic->FadeOut(1000, 0);
    TGameWorld::ChangeTimer = After(TScreenFader::CreateFadeIn("BLOCKY", 0, 500, 0));
    GAMEMODEX = "QUIT GAME";
    return GO_ON;
}

int32_t EscapeGame()
{
    TGameWorld::EndGame(1);
    if (TGameWorld::ToSave == 1) TGameWorld::SavePlayerScore();
    TGameWorld::RemoveAll();
    return 2;
}

int32_t QuitGame()
{
    TGameWorld::RemoveAll();
    return 1;
}

struct TStep {
    std::string_view name;
    int32_t (*run)();
};

constexpr TStep kSteps[] = {
    {"START WORLD", &StartWorld},
    {"START LEVEL", &StartLevel},
    {"START GAME", &StartPlay},
    {"END LEVEL", &EndLevel},
    {"END WORLD", &EndWorld},
    {"END GAME FINISHED", &EndGameFinished},
    {"END GAME OVER", &EndGameOver},
    {"SAVE SCORE AND NAME", &SaveScoreAndName},
    {"ESCAPE GAME", &EscapeGame},
    {"QUIT GAME", &QuitGame},
};

// The step GAMEMODEX names; a name of no step does nothing.
int32_t RunStep()
{
    for (const TStep& step : kSteps)
        if (GAMEMODEX == step.name) return step.run();
    return GO_ON;
}

void FreezeFrame()
{
    if (TGameWorld::GameMode(TGameWorld::FREEZEMODE) == 0) return;
    if (Now() > TGameWorld::GameFreezeTimer) TGameWorld::UnFreeze(1);
    else TGameWorld::Freezing();
}

// The clock, score and hearts turn nearly transparent while a hero is near the top edge.
void UpdateTopDisplay()
{
    if ((TGameWorld::GameModes & (TGameWorld::ENDEDMODE | TGameWorld::IDLEMODE)) != 0) return;
    bool nearTop = false;
    bool below = false;
    ForEachPlayer([&](const PlayerRef& player) {
        if (player->Sprite->_Y < TOP_DISPLAY_EDGE) nearTop = true;
        else below = true;
    });
    TOSD& display = *TGameWorld::TopOSD;
    if (display.Fade == 0 && nearTop) display.FadeOut(0.2f, 200, 0);
    else if (display.Fade == 1 && below) display.FadeIn(200, 0);
}

}  // namespace

int32_t TGameWorld::LevelEnded()
{
    if (!CurrentLevel || ChangeTimer != 0) return 0;
    switch (CurrentLevel->EndWhen) {
    case 0:
        if (!TEnemy::Enemies.IsEmpty()) return 0;
        platform::Print("NO MORE ENEMIES");
        return 1;
    case 1:
        return TGameClock::MaxTime == 0 ? 1 : 0;
    default:
        return 0;
    }
}

int32_t TGameWorld::Update()
{
    TGameClock::Update();
    TItem::UpdateAll();
    TPlayer::UpdateAll();
    TEnemy::UpdateAll();
    FreezeFrame();
    if (!GAMEMODEX.starts_with("END") && LevelEnded() == 1) {
        GAMEMODEX = "END LEVEL";
        ChangeTimer = 1;
    }
    if (ChangeTimer != 0 && Now() > ChangeTimer) {
        const int32_t result = RunStep();
        if (result != GO_ON) return result;
    }
    UpdateTopDisplay();
    return 0;
}
