// The launcher window: its pages, its loading page and bar, the bar's timer hook and the hit test.
#include "engine/assets/gui_menu.h"

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/pixmap_utils.h"

// The event's source is a new TGUIMenu used only as a type tag. LoadingBarTick knows a bar tick by
// its TGUIMenu source and takes the menu to animate from the hook's context, not from the event.
void TGUIMenu::CreateTimerEvent() { TimerEvent = TEvent::Create(GUI_TIMER_EVENT_ID, std::make_shared<TGUIMenu>()); }

GUIMenuRef TGUIMenu::NewMenu(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style)
{
    auto m = std::make_shared<TGUIMenu>();
    m->Name = name;
    m->Window = platform::TNativeWindow::Create(name, x, y, width, height, style);
    m->Panel = platform::TPanel::Create(m->Window, 0, 0, width, height, platform::PANEL_ACTIVE);
    // The default PanelColor of 0,0,0 is pushed to the new panel, so the panel and the field agree
    // from the start.
    m->SetBaseColor(m->PanelColor[0], m->PanelColor[1], m->PanelColor[2]);
    // The link is kept so that Close can take the menu out of MenuList without searching for it.
    m->link_ = MenuList.AddLast(m);
    return m;
}

GUIMenuRef TGUIMenu::Menu(const std::string& name)
{
    GUIMenuRef found;
    // The callback returns false as soon as a name matches, asking the walk to stop there, so the
    // first menu with that name is the one returned.
    MenuList.WalkLinks([&](const TLinkRef<TGUIMenu>& link) {
        if (link->Value()->Name == name) found = link->Value();
        return !found;
    });
    return found;
}

int32_t TGUIMenu::SetBaseColor(int32_t red, int32_t green, int32_t blue)
{
    if (Panel) Panel->SetColor(red, green, blue);
    // The colour is stored even when there is no panel yet; the function returns 0 in every case.
    PanelColor = {red, green, blue};
    return 0;
}

GUITabberRef TGUIMenu::AddTabber(const std::string& name, int32_t x, int32_t y, const PixmapRef& pixmap)
{
    // The page copies or shares the menu's Background at creation. Background must therefore be
    // set before adding pages that should show it.
    GUITabberRef t = TGUITabber::NewTabber(name, x, y, pixmap, *this);
    Tabbers.push_back(t);
    return t;
}

int32_t TGUIMenu::Close()
{
    if (Window) {
        Window->Disable();
        Window->Free();
    }
    if (Panel) Panel->Free();
    // Taking the menu out of MenuList means Menu(name) no longer finds it.
    if (link_) link_->Remove();
    link_.reset();
    Name.clear();
    PanelColor.clear();
    Background.reset();
    // Each page's Remove also removes its buttons and clears its pointer back to this menu.
    for (const GUITabberRef& t : Tabbers) t->Remove();
    Tabbers.clear();
    ActiveTabber.reset();
    LoadingBackground.reset();
    LoadingPixmaps.clear();
    if (BarPanel) BarPanel->Free();
    // StopBar stops the timer and unhooks LoadingBarTick. It calls shared_from_this, so Close must
    // run on a menu held by a shared_ptr, as NewMenu's menus are.
    StopBar();
    DefaultColors.clear();
    BrightPattern.reset();
    if (SoundClick) SoundClick->Remove();
    if (SoundOverlay) SoundOverlay->Remove();
    if (Font) Font->Remove();
    return 0;
}

int32_t TGUIMenu::SetLoadingPanel(int32_t x, int32_t y, const PixmapRef& pixmap)
{
    if (!Background) return 0;
    // The backdrop is copied because pages without a picture share menu.Background itself, and
    // pasting into it would change those pages too.
    LoadingBackground = Background->Copy();
    if (pixmap) PastePixmap(*pixmap, x, y, LoadingBackground, 0);
    return 0;
}

int32_t TGUIMenu::SetLoadingBar(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t height, const PixmapRef& pattern, int32_t rgb, int32_t step)
{
    // The border takes one pixel on each side and the highlight fills width-2 by height-2 from
    // (1,1). Below 3 pixels nothing would be left inside, so the call does nothing.
    if (!pattern || !Background || width < 3 || height < 3) return 0;
    // The pattern keeps its full width but is cut to the bar's height.
    PixmapRef p = pattern->Convert(PixelFormat::RGBA8888)->Window(0, 0, pattern->width, height)->Copy();
    BarOffsetY = y;
    BarWidth = width;
    // For example, a 64-pixel pattern with step 8 gives 8 frames. A step of 0 or less gives no
    // frames, and the tick then leaves the bar alone.
    const int32_t frames = step > 0 ? p->width / step : 0;

    PixmapRef label = TGUIButton::GetTextPixels(Font, text, 0.75f, 0.75f, 1);
    PixmapRef highlight = LabelledHighlight(BrightPattern, *label, width - 2, height - 2);
    // After Close has emptied DefaultColors, the border falls back to a default GUIColor.
    const GUIColor& frameColor = DefaultColors.empty() ? GUIColor{} : DefaultColors[0];

    LoadingPixmaps.assign(frames, nullptr);
    for (int32_t i = 0; i < frames; ++i) {
        // p is shifted again on each pass, so frame i holds the pattern moved (i+1)*step pixels.
        p = ShiftPixmap(*p, step);
        PixmapRef frame = TPixmap::Create(width, height, PixelFormat::RGBA8888);
        // Whole copies, then the leftmost columns of one more (the paste clips it).
        for (int32_t fx = 0; fx < width; fx += p->width) PastePixmap(*p, fx, 0, frame, 0);
        TGUIButton::PasteBorder(*frame, frameColor, 0);
        PastePixmap(*highlight, 1, 1, frame, 1);
        LoadingPixmaps[i] = frame;
    }

    if (BarPanel) BarPanel->Free();
    // Any older bar panel is freed first, so there is only one. The new panel starts zero wide,
    // and LoadingBarTick widens it with the loader's progress.
    BarPanel = platform::TPanel::Create(Window, x, y, 0, height, platform::PANEL_PASSIVE);
    const GUIColor barColor = ColorOf(rgb);
    BarPanel->SetColor(barColor[0], barColor[1], barColor[2]);

    PixmapRef empty = TPixmap::Create(width, height, PixelFormat::RGBA8888);
    empty->ClearPixels(OpaqueColor(barColor));
    TGUIButton::PasteBorder(*empty, barColor, 0);
    PastePixmap(*highlight, 1, 1, empty, 1);
    if (!LoadingBackground) LoadingBackground = Background->Copy();
    // The empty bar is baked into LoadingBackground at the same x,y, so the part not yet covered
    // by BarPanel shows it. A picture set by SetLoadingPanel is kept.
    PastePixmap(*empty, x, y, LoadingBackground, 0);
    return 0;
}

int32_t TGUIMenu::StartBar(float hertz)
{
    // A second start is ignored, so each menu has at most one timer and one hook.
    if (BarTimer) return 0;
    // Every menu's timer emits the shared TimerEvent, so CreateTimerEvent must have run first.
    BarTimer = platform::TTimer::Create(hertz, TimerEvent);
    platform::EmitEventHook().Add(&LoadingBarTick, shared_from_this(), 0);
    return 0;
}

int32_t TGUIMenu::StopBar()
{
    if (!BarTimer) return 0;
    BarTimer->Stop();
    platform::EmitEventHook().RemoveHook(&LoadingBarTick, shared_from_this());
    BarTimer.reset();
    return 0;
}

GUIButtonRef TGUIMenu::CheckCollision(const TEvent& event) const
{
    auto source = std::dynamic_pointer_cast<platform::TGadget>(event.source);
    if (!source || !ActiveTabber) return nullptr;
    // Event coordinates are relative to the gadget that raised them. Adding its position makes
    // them comparable with the button bounds.
    const int32_t x = event.x + source->X(), y = event.y + source->Y();
    for (const GUIButtonRef& b : ActiveTabber->ButtonList) {
        // Bounds are half-open: X1=10 and X2=50 match x from 10 to 49. If buttons overlap, the
        // first in ButtonList wins.
        if (b->X1 <= x && x < b->X2 && b->Y1 <= y && y < b->Y2) return b;
    }
    return nullptr;
}

GUITabberRef TGUIMenu::Tabber(const std::string& name) const
{
    // Page names are stored upper case, so this lookup ignores case.
    const std::string wanted = UpperName(name);
    for (const GUITabberRef& t : Tabbers) {
        if (t->Name == wanted) return t;
    }
    return nullptr;
}

int32_t TGUIMenu::ShowTabber(const std::string& name) { return TGUITabber::Show(name, *this); }

TObjectRef LoadingBarTick(int32_t, const TObjectRef& data, const TObjectRef& context)
{
    auto event = std::dynamic_pointer_cast<TEvent>(data);
    // Events from other sources pass on unchanged. Every event whose source is a TGUIMenu is
    // consumed from here on.
    if (!event || !std::dynamic_pointer_cast<TGUIMenu>(event->source)) return data;
    auto menu = std::dynamic_pointer_cast<TGUIMenu>(context);
    if (event->id != GUI_TIMER_EVENT_ID || !menu) return nullptr;
    const auto frames = static_cast<int32_t>(menu->LoadingPixmaps.size());
    if (frames == 0 || !menu->BarPanel) return nullptr;
    // With 8 frames, BarFrame runs 1, 2, …, 7, 0 and repeats.
    menu->BarFrame = (menu->BarFrame + 1) % frames;
    platform::TPanel& bar = *menu->BarPanel;
    // The width is BarWidth times progress, truncated. For example, 200 at 0.425 gives 85 pixels.
    bar.SetShape(bar.X(), bar.Y(), static_cast<int32_t>(menu->BarWidth * static_cast<double>(TLoader::GetProgress())), bar.Height());
    bar.SetPixmap(menu->LoadingPixmaps[menu->BarFrame]);
    return nullptr;
}
