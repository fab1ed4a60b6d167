// The launcher's life: its assets, the window, the loading page with its bar, the score table's
// refill, and the page loop that ends with START GAME or with the end of the program.
#include "game/frontend/launcher/splash.h"

#include "engine/assets/loader.h"
#include "engine/platform/display.h"
#include "engine/platform/native_window.h"
#include "game/base/engine_calls.h"
#include "game/base/globals.h"
#include "game/base/program_end.h"
#include "game/base/texts.h"
#include "game/frontend/highscore/score_client.h"
#include "game/frontend/highscore/score_table.h"

namespace {

// Initialize appends this path to PATH, and every frame in kFrames is cut from this one picture.
const std::string kSheetPath = "media\\splash\\image\\splash_baselayout.png";

// A named rectangle of the splash sheet in sheet pixels: the top-left corner, then the width and
// height.
struct TSplashFrame {
    const char* name;
    int32_t x, y, width, height;
};
// BACKGROUND is 320 x 240, the same as MENUWIDTH x MENUHEIGHT, so it fills the whole window.
const TSplashFrame kFrames[] = {
    {"BACKGROUND", 0, 0, 320, 240}, {"TITLE", 0, 240, 320, 208},  {"ABOUT", 320, 0, 192, 192},
    {"BRIGHT", 0, 448, 320, 32},    {"BUBBLE", 320, 432, 48, 80}, {"LOADINGBAR", 368, 432, 34, 32},
};

// Loading and the page loop both use this test, so a window close and a terminate request are
// handled the same way at either stage.
bool EndsTheProgram(const TEvent& event) { return event.id == platform::EVENT_WINDOWCLOSE || event.id == platform::EVENT_APPTERMINATE; }

}  // namespace

int32_t TSplash::Initialize()
{
    // "GUIINTRO" stays loaded. "GUI" is loaded only while this method runs and is removed at its
    // end, after the sheet, font and sounds have been made.
    TLoader::LoadAll("GUI", 0);
    TLoader::LoadAll("GUIINTRO", 0);
    SplashSheet = LoadImageSheet("SPLASHSHEET", PATH + kSheetPath, 0, 1);
    SplashSheet->SetMidHandle();
    for (const TSplashFrame& f : kFrames) SplashSheet->SetImage(f.name, f.x, f.y, f.width, f.height);
    // Background and Bright are handed to the menu in Run. Bubble is static so that the static
    // PasteBubble can reach it from page builders and handlers.
    Background = SplashSheet->GetFramePixels("BACKGROUND");
    Bright = SplashSheet->GetFramePixels("BRIGHT");
    Bubble = SplashSheet->GetFramePixels("BUBBLE");
    Font = LoadFont(PATH + "media\\splash\\image\\splash_font.png", FONT_HALFSET, "", 0, 0);
    Overlay = LoadAudio(PATH + "media\\splash\\audio\\splash_rollover.ogg", 0.6f);
    Click = LoadAudio(PATH + "media\\splash\\audio\\splash_click.ogg", 0.6f);
    CorvaneSound = LoadAudio(PATH + "media\\splash\\audio\\corvane_sound.ogg", 0.7f);
    TLoader::RemoveAll("GUI");
    return 0;
}

int32_t TSplash::Close()
{
    // The window's Close already removed the font and both sounds; a second Remove does nothing.
    if (SplashSheet) SplashSheet->Remove();
    if (Font) Font->Remove();
    if (Overlay) Overlay->Remove();
    if (Click) Click->Remove();
    if (CorvaneSound) CorvaneSound->Remove();
    // Menu is a static member, so resetting it here also clears it for the static button handlers.
    Menu.reset();
    Background.reset();
    Bright.reset();
    Bubble.reset();
    SplashSheet.reset();
    Font.reset();
    Overlay.reset();
    Click.reset();
    CorvaneSound.reset();
    return 0;
}

int32_t TSplash::Run()
{
    platform::SetAppTitle("glimo!");
    Initialize();

    int32_t desktopWidth = 0, desktopHeight = 0;
    platform::DesktopSize(desktopWidth, desktopHeight);
    // The window is centred on the desktop. On a 1920 x 1080 desktop it sits at (800, 420). It is
    // created hidden, and RunLoader shows it once the loading page is in place.
    Menu = TGUIMenu::NewMenu("glimo!", static_cast<int32_t>(desktopWidth * 0.5 - MENUWIDTH * 0.5),
                             static_cast<int32_t>(desktopHeight * 0.5 - MENUHEIGHT * 0.5), MENUWIDTH, MENUHEIGHT,
                             platform::WINDOW_TITLEBAR | platform::WINDOW_CLIENTCOORDS | platform::WINDOW_HIDDEN);
    Menu->SetBaseColor(255, 48, 255);
    Menu->Background = Background;
    Menu->BrightPattern = Bright;
    Menu->SoundOverlay = Overlay;
    Menu->SoundClick = Click;
    Menu->Font = Font;
    Menu->DefaultColors = {{220, 120, 220}, {255, 163, 44}, {255, 141, 30}};

    // Refill has to run before BuildHiscoreMenu, because that page's picture is drawn from
    // ScoreTable when the page is built.
    RunLoader();
    // The loading page stays up while the server is asked; no events are handled meanwhile.
    ScoreTable->Refill(GetHighScore());

    BuildMainMenu();
    BuildAboutMenu();
    BuildHiscoreMenu();
    BuildOptionsMenu();
    OpenMainMenu();

    // Each pass waits for one gadget event. Stay keeps waiting. Start closes the window and
    // releases the launcher before returning. End removes the "ALL" group, and QuitProgram never
    // returns, so that case needs no break.
    for (;;) {
        switch (HandleEvent(*platform::WaitGadgetEvent())) {
        case TSplashAction::Stay: break;
        case TSplashAction::Start:
            Menu->Close();
            Close();
            return 0;
        case TSplashAction::End:
            TLoader::RemoveAll("ALL");
            QuitProgram();
        }
    }
}

int32_t TSplash::RunLoader()
{
    // The loading page reuses the title picture with the bubble pasted in, as the main page does.
    PixmapRef title = PasteBubble(SplashSheet->GetFramePixels("TITLE"), nullptr);
    PixmapRef pattern = SplashSheet->GetFramePixels("LOADINGBAR");
    Menu->SetLoadingPanel(0, 0, title);
    Menu->SetLoadingBar(GetText("LOADING..."), 4, 183, 312, 25, pattern, 0xF000F0, 2);
    Menu->ShowTabber("LOADING");
    Menu->Window->Show();
    Menu->StartBar(20.0f);

    // While the "ALL" group loads, each gadget event is read and dropped unless it ends the
    // program. The loop exits once TLoader's list of loading files is empty.
    TLoader::LoadAll("ALL", 1);
    while (!TLoader::LoadingFiles.IsEmpty()) {
        if (EndsTheProgram(*platform::WaitGadgetEvent())) {
            // On a close during loading, the loader is disabled and the bar stopped before the
            // window is closed.
            TLoader::DisableLoader();
            Menu->StopBar();
            QuitProgram();
        }
    }
    // One last bar step shows the load complete while the server is asked.
    platform::EmitEvent(TGUIMenu::TimerEvent);
    Menu->StopBar();
    Menu->Window->Present();
    return 0;
}

void TSplash::QuitProgram()
{
    // The null check lets this run even when Menu was never created or has already been reset.
    if (Menu) Menu->Close();
    Close();
    TerminateProgram();
}

TSplashAction TSplash::HandleEvent(const TEvent& event)
{
    if (EndsTheProgram(event)) return TSplashAction::End;
    TGUIMenu& menu = *Menu;
    switch (event.id) {
    case platform::EVENT_MOUSEDOWN:
        // Clicked is set on a press and cleared on a release. While it is set, MOUSELEAVE leaves
        // the highlight alone.
        TGUIButton::Clicked = 1;
        // A press only changes the picture of the button under the pointer. Its handler runs on
        // the release.
        if (GUIButtonRef b = menu.CheckCollision(event)) b->SetPushed(0);
        break;
    case platform::EVENT_MOUSEUP: {
        TGUIButton::Clicked = 0;
        GUIButtonRef b = menu.CheckCollision(event);
        if (!b) {
            // A release over no button clears the current button.
            TGUIButton::SetCurrent(menu, nullptr, 1);
            break;
        }
        if (menu.SoundClick) menu.SoundClick->PlayNow();
        // The click sound plays first. A non-zero result from the handler ends the page loop with
        // Start; among the handlers here, only GameStart returns one.
        if (b->ClickIt && b->ClickIt() != 0) return TSplashAction::Start;
        // The handler may have changed the page: the highlight goes to what is under the pointer now.
        GUIButtonRef now = menu.CheckCollision(event);
        TGUIButton::SetCurrent(menu, now, now ? 1 : 0);
        break;
    }
    case platform::EVENT_MOUSEMOVE:
        if (GUIButtonRef b = menu.CheckCollision(event)) TGUIButton::SetCurrent(menu, b, 1);
        break;
    case platform::EVENT_MOUSELEAVE:
        if (TGUIButton::Clicked != 0) break;
        if (GUIButtonRef b = menu.CheckCollision(event)) TGUIButton::SetCurrent(menu, b, 1);
        else TGUIButton::SetCurrent(menu, nullptr, 1);
        break;
    default: break;
    }
    return TSplashAction::Stay;
}
