// Menus never wait: every delay is a command falling due on the engine time base while the frame
// loop keeps updating, drawing and flipping.
#include "game/frontend/menus/game_menu.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "game/base/frame_step.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"

namespace {

// now + delay with 32-bit wrap-around.
int32_t DueAt(int32_t delay)
{
    return static_cast<int32_t>(static_cast<uint32_t>(TGlobalTimer::_Time_) + static_cast<uint32_t>(delay));
}

// In a window the system pointer shows while the application is suspended and hides otherwise;
// on the full screen it is left alone. The hiding is done as the next frame begins.
int32_t HidePointerWhileActive(void*)
{
    if (WindowedMode != 0 && AppSuspended() == 0) platform::HideMouse();
    return 0;
}

int32_t ShowPointerWhileSuspended(void*)
{
    if (WindowedMode != 0) platform::ShowMouse();
    return 0;
}

int32_t MenuLogic(void* menu)
{
    const int32_t r = static_cast<TGameMenu*>(menu)->UpdateAll();
    if (r != 0) platform::HideMouse();
    return r;
}

}  // namespace

int32_t TGameMenu::Run(int32_t delay)
{
    Open(delay);
    const TScreenFrame frame{this, &HidePointerWhileActive, &MenuLogic, &ShowPointerWhileSuspended};
    return RunScreen(frame);
}

int32_t TGameMenu::AddCheat(TCheatCall call, const CheatSequence& sequence)
{
    if (!Cheats) Cheats = std::make_shared<TCheatCodes>();
    Cheats->AddCheat(call, sequence);
    return 0;
}

TextFieldRef TGameMenu::AddField(const std::string& label, TMenuHandler handler)
{
    return Fields->AddField(Font, label, handler);
}

int32_t TGameMenu::UpdateAll()
{
    if (!CommandName.empty()) {
        if (ClockDiff(CommandTimer, TGlobalTimer::_Time_) >= 1) {
            Update(0);
            return 0;
        }
        return FireCommand();
    }
    const int32_t hit = platform::MouseHit(1);
    FieldClicked = Fields ? Fields->CheckCollision(Cursor.get(), hit) : nullptr;
    if (FieldClicked) {
        TakeClick(*FieldClicked);
        return 0;
    }
    Update(hit);
    return 0;
}

int32_t TGameMenu::FireCommand()
{
    const std::string name = std::move(CommandName);
    CommandName.clear();
    if (name == "OPENING") {
        Opened();
        platform::FlushKeys();
        Update(0);
        return 0;
    }
    if (name == "CLOSING") {
        Closed();
        platform::FlushKeys();
        return 1;
    }
    if (name == "QUITING") {
        Closed();
        TerminateProgram();
    }
    if (name == "CLICKING") {
        if (const int32_t r = ClickIt ? ClickIt(*this) : 0) return r;
        Update(0);
    }
    // Any other name is dropped, so a mistyped command cannot freeze the menu.
    return 0;
}

void TGameMenu::TakeClick(const TTextField& field)
{
    if (Cheats) Cheats->AddCode(field.Label);
    SetCommand("CLICKING", CLICKDELAY);
    ClickIt = field.Click;
    if (ClickSound) ClickSound->Play(CLICKSOUNDDELAY);
}

int32_t TGameMenu::Update(int32_t) { return 0; }

int32_t TGameMenu::SetCommand(const std::string& name, int32_t delay)
{
    CommandName = UpperName(name);
    CommandTimer = DueAt(delay);
    return 0;
}

int32_t TGameMenu::Open(int32_t delay)
{
    if (Font && Font->ImageSheet) Font->ImageSheet->SetReady();
    SetCommand("OPENING", delay);
    Fields->Initialize(delay);
    if (!BackgroundMusic) {
        platform::Print("NO BACK MUSIC");
        return 0;
    }
    BackgroundMusic->Volume = 0.0f;
    BackgroundMusic->Play(delay);
    BackgroundMusic->FadeIn(1000, delay);
    return 0;
}

int32_t TGameMenu::Close(int32_t delay)
{
    SetCommand("CLOSING", delay);
    if (BackgroundMusic) BackgroundMusic->FadeOut(1500, 0);
    return delay;
}

int32_t TGameMenu::Quit()
{
    CommandName = "QUITING";
    return 0;
}

int32_t TGameMenu::Opened() { return 0; }

int32_t TGameMenu::Closed() { return 0; }
