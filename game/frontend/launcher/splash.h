// TSplash: the launcher window the program shows before the game screen exists. It loads every
// queued asset behind its loading bar, fills the score table from the server, then offers its
// main, about, high-score and options pages until START GAME; closing it ends the program.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/audio.h"
#include "engine/assets/gui_menu.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/image_sheet.h"
#include "engine/platform/event.h"

// The maker's web site, which the about page's VISIT WEBSITE opens.
inline constexpr const char* MAKER_WEBSITE = "http://www.corvane.com/";

// What one event of the page loop asks of the launcher.
enum class TSplashAction { Stay, Start, End };

class TSplash {
public:
    static constexpr int32_t MENUWIDTH = 320;
    static constexpr int32_t MENUHEIGHT = 240;

    SheetRef SplashSheet;
    PixmapRef Background;  // views onto the sheet's picture, not copies
    PixmapRef Bright;
    FontRef Font;
    AudioRef Overlay;
    AudioRef Click;

    static inline GUIMenuRef Menu;
    static inline PixmapRef Bubble;

    int32_t Initialize();
    int32_t Close();
    // Returns 0 after START GAME; a close or a terminate request ends the program instead.
    int32_t Run();
    int32_t RunLoader();

    // Blends the bubble into a picture covering the window from its top-left corner, or into a
    // button's picture (the bubble then stands at the same window position); returns pixmap.
    static PixmapRef PasteBubble(const PixmapRef& pixmap, const GUIButtonRef& button);

    int32_t BuildMainMenu();
    int32_t BuildAboutMenu();
    int32_t BuildHiscoreMenu();
    int32_t BuildOptionsMenu();
    static int32_t UpdateHiscoreMenu();
    static int32_t UpdateOptionsMenu();

    // Button handlers: a non-zero result closes the launcher.
    static int32_t ChangeMode();
    static int32_t OpenMainMenu();
    static int32_t OpenAboutMenu();
    static int32_t OpenHiscoreMenu();
    static int32_t OpenOptionsMenu();
    static int32_t OpenWebsite();
    static int32_t OpenHiscore();
    static int32_t GameStart();

    // One event of the page loop: highlights, pushes and clicks buttons.
    static TSplashAction HandleEvent(const TEvent& event);

private:
    // Closes the window, releases the launcher and ends the program.
    [[noreturn]] void QuitProgram();
};
