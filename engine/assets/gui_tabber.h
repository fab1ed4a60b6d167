// TGUITabber: one page of the launcher window: a copy of the menu's backdrop with the page's own
// picture pasted in, and the buttons shown while the page is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/gui_button.h"

class TGUITabber;
using GUITabberRef = std::shared_ptr<TGUITabber>;

class TGUITabber : public TObject {
public:
    TGUIMenu* Menu = nullptr;  // the owning menu; Remove clears it
    std::string Name;          // upper case
    PixmapRef Pixmap;
    std::shared_ptr<platform::TPanel> Background;  // the menu's main panel, shared
    std::vector<GUIButtonRef> ButtonList;

    int32_t Remove();
    static GUITabberRef NewTabber(const std::string& name, int32_t x, int32_t y, const PixmapRef& pixmap, TGUIMenu& menu);
    // Shows the page of that name in menu ("LOADING" shows the loading page) and hides the
    // buttons of every other page.
    static int32_t Show(const std::string& name, TGUIMenu& menu);
    GUIButtonRef AddButton(int32_t x, int32_t y, int32_t width, int32_t height, TGUIButton::ClickFn callback);
    GUIButtonRef Button(const std::string& label) const;
};
