// Game: the game's frame loop, the pause screen and the screen border; the pointer clamp and the
// guns' trigger.
#include "game/play/game_driver.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "game/base/archive_sounds.h"
#include "game/base/frame_step.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/texts.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/menus/screen_fader.h"
#include "game/play/game_world.h"
#include "game/shell/app_functions.h"

namespace {

// Both together: from a game's start to its first level, between worlds and after its end.
constexpr int32_t INTERLUDE_MASK = TGameWorld::NOWEAPONMODE | TGameWorld::INTERLUDEMODE;

void InstallPointerClamp() { platform::FlipHook().Add(&CheckMouse, nullptr, 0); }
void RemovePointerClamp() { platform::FlipHook().RemoveHook(&CheckMouse); }

// The pointer's place before a modal screen, where it goes back when the screen closes.
struct TPointerPlace {
    int32_t x = platform::MouseX();
    int32_t y = platform::MouseY();
    void Restore() const { platform::MoveMouse(x, y); }
};

// The pause menu inside the game pause; leaving the game there makes the state machine's
// escape step due in this frame's update.
void RunPauseMenu()
{
    const TPointerPlace place;
    TGameWorld::PauseAll();
    if (WindowedMode != 0) RemovePointerClamp();
    InGame->Run(0);
    if (WindowedMode != 0) InstallPointerClamp();
    TGameWorld::ResumeAll();
    place.Restore();
}

int32_t GameBegin(void*)
{
    if (TScreenFader::InUse() == 0 && platform::KeyHit(platform::KEY_ESCAPE) != 0) RunPauseMenu();
    if (TGameWorld::GameMode(INTERLUDE_MASK) == 0) {
        if (platform::KeyHit(platform::KEY_M) != 0) {
            SetMute();
            platform::KeyHit(platform::KEY_P);  // a pause hit with the mute is dropped
        } else if (platform::KeyHit(platform::KEY_P) != 0) {
            Game::Pause(1);
        }
    }
    Click1 = platform::MouseDown(1);
    return 0;
}

void RemoveEntities(TList<tENTITY>& list)
{
    list.ForEach([](const EntityRef& entity) { entity->Remove(); });
    list.Clear();
}

int32_t GameUpdate(void*)
{
    const int32_t result = TGameWorld::Update();
    if (result != 0) {
        RemoveEntities(Game::TemporalSprites);
        RemovePointerClamp();
    }
    return result;
}

int32_t GameSuspended(void*) { return Game::Pause(0); }

// The pause screen's frame: a short sleep, and Esc or P to leave.
int32_t PauseBegin(void*)
{
    platform::Delay(1);
    return platform::KeyHit(platform::KEY_ESCAPE) != 0 || platform::KeyHit(platform::KEY_P) != 0 ? 1 : 0;
}

EntityRef PauseBand(float y, uint32_t top, uint32_t bottom)
{
    auto band = StageShape::LoadGradient(1024, 384, static_cast<int32_t>(top), static_cast<int32_t>(bottom));
    band->Position(512, y);
    band->AttachToLayer(LAYER_PAUSE);
    band->Alpha(0.0f);
    band->Fx_AlphaFade(0.8f, 200, 0);
    return band;
}

EntityRef PauseText()
{
    auto text = TText::New();
    text->Font = GameFont;
    text->SetText(0, GetText("PAUSE"), 9);
    text->Position(512, 384);
    text->AttachToLayer(LAYER_PAUSE);
    return text;
}

// A border bar, or its copy moved to the opposite edge.
void AddToBorder(const EntityRef& entity, float x, float y)
{
    entity->Position(x, y);
    Game::TemporalSprites.AddLast(entity);
}

}  // namespace

int32_t Game::Run()
{
    // Whatever way the game is left (its end, or the program's), the clamp goes with it.
    struct TClampGuard {
        ~TClampGuard() { RemovePointerClamp(); }
    } guard;
    InstallPointerClamp();
    CreateBorder();
    TGameWorld::StartGame();
    TScreenFrame frame;
    frame.Begin = &GameBegin;
    frame.Update = &GameUpdate;
    frame.Suspended = &GameSuspended;
    return RunScreen(frame);
}

int32_t Game::Pause(int32_t voice)
{
    const TPointerPlace place;
    if (WindowedMode != 0) {
        RemovePointerClamp();
        platform::ShowMouse();
    }
    TGameWorld::PauseAll();
    // Made after the global pause, so their own fades run.
    const EntityRef shown[] = {PauseText(), PauseBand(192, 0xFFE60073u, 0xFFFFCEE7u),
                               PauseBand(576, 0xFFFFCEE7u, 0xFFE60073u)};
    if (voice != 0) {
        PlaySound(InGame->PauseSound, 0);
        PlaySound(InGame->PauseVoice, 50);
    }
    platform::FlushKeys();
    TScreenFrame frame;
    frame.Begin = &PauseBegin;
    RunScreen(frame);
    PlaySound(InGame->PauseSound, 0);
    for (const EntityRef& entity : shown) entity->Remove();
    TGameWorld::ResumeAll();
    if (WindowedMode != 0) {
        platform::HideMouse();
        InstallPointerClamp();
    }
    place.Restore();
    return 0;
}

int32_t Game::CreateBorder()
{
    for (const auto& [w, h, x, y, x2, y2] : {std::array<float, 6>{1024, 8, 512, 4, 512, 764},
                                             std::array<float, 6>{8, 768, 4, 384, 1020, 384}}) {
        auto bar = Shape::Load("RECTANGLE", w, h, 0);
        bar->AttachToLayer(LAYER_OVERLAY);
        bar->RGB({0, 0, 0});
        AddToBorder(bar, x, y);
        AddToBorder(bar->Copy(), x2, y2);
    }
    // The corner piece's handle is its top-right corner: each turn puts it in the next corner.
    SpriteRef first = TSprite::New();
    first->AttachToLayer(LAYER_OVERLAY);
    first->SetImageSheet(LogoSheet);
    first->SetFrames(std::vector<std::string>{"CORNER"});
    AddToBorder(first, 1016, 8);
    EntityRef corner = first;
    for (const auto& [angle, x, y] : {std::array<float, 3>{90, 1016, 760}, std::array<float, 3>{180, 8, 760},
                                      std::array<float, 3>{270, 8, 8}}) {
        corner = corner->Copy();
        corner->ImageRotation(angle);
        AddToBorder(corner, x, y);
    }
    return 0;
}

TObjectRef CheckMouse(int32_t, const TObjectRef&, const TObjectRef&)
{
    platform::MoveMouse(std::clamp(platform::MouseX(), 0, 1023), std::clamp(platform::MouseY(), 0, 767));
    return nullptr;
}

int32_t MouseClick1(const PlayerRef&, const WeaponDataRef&)
{
    return Click1;
}
