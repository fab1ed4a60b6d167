// Tab pages: their pictures, their buttons, and switching the shown page.
#include "engine/assets/gui_tabber.h"

#include "engine/assets/gui_menu.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/pixmap_utils.h"

int32_t TGUITabber::Remove()
{
    // With Menu cleared, AddButton on a removed page returns null.
    Menu = nullptr;
    Pixmap.reset();
    Name.clear();
    Background.reset();
    for (const GUIButtonRef& b : ButtonList) b->Remove();
    ButtonList.clear();
    return 0;
}

GUITabberRef TGUITabber::NewTabber(const std::string& name, int32_t x, int32_t y, const PixmapRef& pixmap, TGUIMenu& menu)
{
    auto t = std::make_shared<TGUITabber>();
    t->Menu = &menu;
    // Upper-casing the name makes Tabber and Show match names in any case.
    t->Name = UpperName(name);
    t->Background = menu.Panel;
    // With a picture and a backdrop, the page gets its own copy with the picture pasted at x,y.
    // Otherwise it shares menu.Background, which may be null.
    if (pixmap && menu.Background) t->Pixmap = PastePixmap(*pixmap, x, y, menu.Background->Copy(), 0);
    else t->Pixmap = menu.Background;
    return t;
}

int32_t TGUITabber::Show(const std::string& name, TGUIMenu& menu)
{
    const std::string wanted = UpperName(name);
    // The name is compared after upper-casing, so "loading" in any case selects the loading page
    // and clears the active page.
    if (wanted == "LOADING") {
        menu.ActiveTabber.reset();
        if (menu.Panel) menu.Panel->SetPixmap(menu.LoadingBackground);
        if (menu.BarPanel) menu.BarPanel->Show();
    } else if (menu.BarPanel) {
        menu.BarPanel->Hide();
    }
    for (const GUITabberRef& page : menu.Tabbers) {
        if (page->Name == wanted) {
            // The panel is redrawn only when the picture differs from the active page's. After the
            // loading page, ActiveTabber is null, so the picture is always set.
            if ((!menu.ActiveTabber || menu.ActiveTabber->Pixmap != page->Pixmap) && menu.Panel) menu.Panel->SetPixmap(page->Pixmap);
            menu.ActiveTabber = page;
            for (const GUIButtonRef& b : page->ButtonList) b->Show();
        } else {
            for (const GUIButtonRef& b : page->ButtonList) b->Hide();
        }
    }
    return 0;
}

GUIButtonRef TGUITabber::AddButton(int32_t x, int32_t y, int32_t width, int32_t height, TGUIButton::ClickFn callback)
{
    if (!Menu) return nullptr;
    // Buttons are made on the page's panel, which is the menu's main panel.
    GUIButtonRef b = TGUIButton::NewButton(*Menu, x, y, width, height, callback, Background);
    ButtonList.push_back(b);
    return b;
}

GUIButtonRef TGUITabber::Button(const std::string& label) const
{
    const std::string wanted = UpperName(label);
    for (const GUIButtonRef& b : ButtonList) {
        if (b->Label == wanted) return b;
    }
    return nullptr;
}
