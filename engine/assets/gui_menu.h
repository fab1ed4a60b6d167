// TGUIMenu: the launcher's native window: one panel showing the active page or the loading page,
// an animated loading bar following the asset loader's progress on a timer, and the hit test
// that finds the button under a mouse event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/gui_button.h"
#include "engine/assets/gui_tabber.h"
#include "engine/platform/event.h"
#include "engine/platform/list.h"
#include "engine/platform/native_window.h"

class TAudio;
class TGUIMenu;
using GUIMenuRef = std::shared_ptr<TGUIMenu>;

// The event id of the loading bar's ticks.
inline constexpr int32_t GUI_TIMER_EVENT_ID = 1;

class TGUIMenu : public TObject {
public:
    std::string Name;
    std::shared_ptr<platform::TNativeWindow> Window;
    std::shared_ptr<platform::TPanel> Panel;
    GUIColor PanelColor{0, 0, 0};
    PixmapRef Background;
    std::vector<GUITabberRef> Tabbers;
    GUITabberRef ActiveTabber;
    PixmapRef LoadingBackground;
    std::vector<PixmapRef> LoadingPixmaps;
    std::shared_ptr<platform::TPanel> BarPanel;
    int32_t BarOffsetY = 0;
    int32_t BarWidth = 0;
    int32_t BarFrame = 0;
    platform::TimerRef BarTimer;
    std::vector<GUIColor> DefaultColors{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    PixmapRef BrightPattern;
    std::shared_ptr<TAudio> SoundClick;
    std::shared_ptr<TAudio> SoundOverlay;
    FontRef Font;

    static inline TList<TGUIMenu> MenuList;
    // Emitted by every menu's bar timer; made by the engine's start-up.
    static inline EventRef TimerEvent;
    static void CreateTimerEvent();

    static GUIMenuRef NewMenu(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style);
    // Exact, case-sensitive match.
    static GUIMenuRef Menu(const std::string& name);

    int32_t SetBaseColor(int32_t red, int32_t green, int32_t blue);
    GUITabberRef AddTabber(const std::string& name, int32_t x, int32_t y, const PixmapRef& pixmap);
    int32_t Close();
    int32_t SetLoadingPanel(int32_t x, int32_t y, const PixmapRef& pixmap);
    // rgb is 0xRRGGBB; needs Background, BrightPattern, Font and DefaultColors.
    int32_t SetLoadingBar(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height, const PixmapRef& pattern, int32_t rgb, int32_t step);
    int32_t StartBar(float hertz);
    int32_t StopBar();
    // The button of the active page under a mouse event of this menu's panels, or none.
    GUIButtonRef CheckCollision(const TEvent& event) const;
    GUITabberRef Tabber(const std::string& name) const;
    int32_t ShowTabber(const std::string& name);

private:
    TLinkRef<TGUIMenu> link_;
};

// The emit-event hook of a running bar: consumes every menu event, animates the bar on its ticks.
TObjectRef LoadingBarTick(int32_t hookId, const TObjectRef& data, const TObjectRef& context);
