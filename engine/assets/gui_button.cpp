// Pixmap buttons: building the three pictures, the border, and the highlight's moves.
#include "engine/assets/gui_button.h"

#include <algorithm>

#include "engine/assets/audio.h"
#include "engine/assets/gui_menu.h"
#include "engine/graphics/effect.h"
#include "engine/graphics/pixmap_utils.h"

uint32_t OpaqueColor(const GUIColor& rgb)
{
    if (rgb.size() < 3) return 0xFF000000u;
    // Each channel is masked to 8 bits. Example: {255, 128, 0} packs to 0xFFFF8000, and 300 would
    // become 44.
    return 0xFF000000u | (static_cast<uint32_t>(rgb[0] & 255) << 16) | (static_cast<uint32_t>(rgb[1] & 255) << 8) | static_cast<uint32_t>(rgb[2] & 255);
}

// Example: 0x336699 gives {51, 102, 153}.
GUIColor ColorOf(int32_t rgb) { return {(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255}; }

PixmapRef LabelledHighlight(const PixmapRef& pattern, const TPixmap& label, int32_t width, int32_t height)
{
    // Without a pattern the highlight is a plain new pixmap of the requested size.
    PixmapRef highlight = pattern ? pattern->Convert(PixelFormat::RGBA8888)->Resize(width, height) : TPixmap::Create(width, height, PixelFormat::RGBA8888);
    // A label wider than the highlight would lose both ends: it is narrowed to fit, clear of the bevel.
    PixmapRef narrowed;
    const int32_t room = highlight->width - 2;
    // Only the width is narrowed. Example: a 120-pixel label on a 100-pixel highlight is resized
    // to 98, leaving one pixel clear each side.
    if (label.width > room && room > 0) narrowed = label.Resize(room, label.height);
    const TPixmap& shown = narrowed ? *narrowed : label;
    // The label is centred by truncation: a 40-pixel label on 100 pixels gives x = 30.
    int32_t x = static_cast<int32_t>(highlight->width * 0.5 - shown.width * 0.5);
    int32_t y = static_cast<int32_t>(highlight->height * 0.5 - shown.height * 0.5);
    return PastePixmap(shown, x, y, highlight, 1);
}

int32_t TGUIButton::ClickMe() { return 0; }

// Current is shared by all buttons, so removing any button also drops the highlight from whichever
// button holds it.
int32_t TGUIButton::Remove()
{
    Menu = nullptr;
    Label.clear();
    if (Panel) Panel->Free();
    Panel.reset();
    CurrentPixmap.reset();
    DefaultPixmap.reset();
    OverlayPixmap.reset();
    PushedPixmap.reset();
    DefaultRGB.clear();
    OverlayRGB.clear();
    PushedRGB.clear();
    ClickIt = nullptr;
    Current.reset();
    return 0;
}

GUIButtonRef TGUIButton::NewButton(TGUIMenu& menu, int32_t x, int32_t y, int32_t width, int32_t height, ClickFn callback, const platform::GadgetRef& parent)
{
    auto b = std::make_shared<TGUIButton>();
    // The centre is turned into a corner by truncation: x 200 and width 101 give X1 149 and X2
    // 250.
    b->X1 = static_cast<int32_t>(x - width * 0.5);
    b->Y1 = static_cast<int32_t>(y - height * 0.5);
    b->X2 = b->X1 + width;
    b->Y2 = b->Y1 + height;
    b->Menu = &menu;
    b->Panel = platform::TPanel::Create(parent, b->X1, b->Y1, width, height, platform::PANEL_ACTIVE);
    // A menu colour with fewer than three entries falls back to black.
    GUIColor c = menu.PanelColor.size() >= 3 ? menu.PanelColor : GUIColor{0, 0, 0};
    b->SetBaseColor(c[0], c[1], c[2]);
    // The button starts hidden; Show builds its pictures on first use.
    b->Hide();
    // A null callback keeps the default ClickMe.
    if (callback) b->ClickIt = callback;
    return b;
}

int32_t TGUIButton::SetBaseColor(int32_t red, int32_t green, int32_t blue)
{
    if (Panel) Panel->SetColor(red, green, blue);
    return 0;
}

int32_t TGUIButton::Hide()
{
    if (Panel) {
        Panel->Disable();
        Panel->Hide();
    }
    return 0;
}

int32_t TGUIButton::Show()
{
    // SetLabel drops DefaultPixmap, so the next Show rebuilds the pictures.
    if (!DefaultPixmap) RebuildLabel();
    if (Panel) {
        Panel->Show();
        Panel->Enable();
    }
    return 0;
}

PixmapRef TGUIButton::GetTextPixels(const FontRef& font, const std::string& text, float scaleX, float scaleY, int32_t spacing)
{
    // The font renders at scale 1; the requested scale is applied afterwards by Resize.
    PixmapRef rendered = font ? font->GetTextPixels(spacing, text, 1.0f, 1.0f) : nullptr;
    if (!rendered) return TPixmap::Create(0, 0, PixelFormat::RGBA8888);
    if (rendered->format != PixelFormat::RGBA8888) rendered = rendered->Convert(PixelFormat::RGBA8888);
    int32_t rows = std::max(rendered->height - 2, 0);
    PixmapRef body = rendered->Window(0, 2, rendered->width, rows);
    // Example: an 80x14 render with scales 2 and 1.5 becomes an 80x12 window and then 160x18.
    return body->Resize(static_cast<int32_t>(rendered->width * scaleX), static_cast<int32_t>(rows * scaleY));
}

GUIButtonRef TGUIButton::SetLabel(const std::string& text, float scaleX, float scaleY, float alpha)
{
    Label = UpperName(text);
    ScaleX = scaleX;
    ScaleY = scaleY;
    Alpha = alpha;
    DefaultPixmap.reset();
    PushedPixmap.reset();
    // shared_from_this requires the button to be owned by a shared_ptr, as NewButton makes it.
    return std::static_pointer_cast<TGUIButton>(shared_from_this());
}

int32_t TGUIButton::RebuildLabel()
{
    if (!Menu || !Panel) return 0;
    PixmapRef label = GetTextPixels(Menu->Font, Label, ScaleX, ScaleY, 1);
    const int32_t k = static_cast<int32_t>(255 * Alpha);
    for (int32_t y = 0; y < label->height; ++y) {
        uint8_t* p = label->Row(y);
        // Each alpha becomes (a * k) >> 8. Alpha 0.5 gives k = 127, so 255 becomes 126; even Alpha
        // 1 turns 255 into 254.
        for (int32_t x = 0; x < label->width; ++x) p[x * 4 + 3] = static_cast<uint8_t>(((p[x * 4 + 3] * k) >> 8) & 255);
    }
    int32_t w = Panel->Width(), h = Panel->Height();
    // The highlight is the panel less one pixel each side and is pasted at (1, 1), inside the
    // black frame.
    PixmapRef highlight = LabelledHighlight(Menu->BrightPattern, *label, w - 2, h - 2);

    PixmapRef picture = TPixmap::Create(w, h, PixelFormat::RGBA8888);
    const GUIColor* own[3] = {&DefaultRGB, &OverlayRGB, &PushedRGB};
    PixmapRef* made[3] = {&DefaultPixmap, &OverlayPixmap, &PushedPixmap};
    for (size_t state = 0; state < 3; ++state) {
        // A button's own colour wins, then the menu's default for that state. Without either, the
        // colour is empty and packs as black.
        GUIColor colour = !own[state]->empty() ? *own[state] : state < Menu->DefaultColors.size() ? Menu->DefaultColors[state] : GUIColor{};
        // The shared canvas is cleared in full each time, so nothing from the previous state
        // carries over.
        picture->ClearPixels(OpaqueColor(colour));
        PasteBorder(*picture, colour, state == 2 ? 1 : 0);
        PastePixmap(*highlight, 1, 1, picture, 1);
        *made[state] = state == 2 ? picture : picture->Copy();
    }
    // The new default picture is a different pointer from the old one, so it reaches the panel
    // even without force.
    return SetDefault(0);
}

int32_t TGUIButton::PasteBorder(TPixmap& pixmap, const GUIColor& rgb, int32_t pushed)
{
    const int32_t w = pixmap.width, h = pixmap.height;
    const uint32_t black = 0xFF000000u, light = 0xFFFFFFFFu;
    uint32_t dark = 0xFF000000u;
    // The dark edge is each channel less 100, floored at 0: {120, 60, 200} gives 0xFF140064.
    for (size_t i = 0; i < 3 && i < rgb.size(); ++i) dark |= static_cast<uint32_t>(std::max(rgb[i] - 100, 0) & 255) << (16 - 8 * i);
    const uint32_t topLeft = pushed != 0 ? dark : light, bottomRight = pushed != 0 ? light : dark;
    for (int32_t x = 0; x < w; ++x) {
        pixmap.WritePixel(x, 0, black);
        pixmap.WritePixel(x, h - 1, black);
    }
    for (int32_t y = 1; y <= h - 2; ++y) {
        pixmap.WritePixel(0, y, black);
        pixmap.WritePixel(w - 1, y, black);
    }
    for (int32_t x = 1; x <= w - 2; ++x) {
        pixmap.WritePixel(x, 1, topLeft);
        pixmap.WritePixel(x, h - 2, bottomRight);
    }
    for (int32_t y = 1; y <= h - 3; ++y) {
        // The left bevel runs over rows 2 to h-2 and the right bevel over rows 1 to h-3. So the
        // top-right bevel corner takes the lower-right colour and the bottom-left corner takes the
        // upper-left colour.
        pixmap.WritePixel(1, y + 1, topLeft);
        pixmap.WritePixel(w - 2, y, bottomRight);
    }
    return 0;
}

int32_t TGUIButton::ShowPicture(const PixmapRef& picture, int32_t force)
{
    // Pictures are compared by pointer, so a rebuilt picture counts as a change.
    if (CurrentPixmap != picture || force != 0) {
        if (Panel) Panel->SetPixmap(picture);
        CurrentPixmap = picture;
    }
    return 0;
}

int32_t TGUIButton::SetDefault(int32_t force) { return ShowPicture(DefaultPixmap, force); }
int32_t TGUIButton::SetOverlay(int32_t force) { return ShowPicture(OverlayPixmap, force); }
int32_t TGUIButton::SetPushed(int32_t force) { return ShowPicture(PushedPixmap, force); }

// When both pointers are null the button does not count as pushed.
int32_t TGUIButton::IsPushed() const { return CurrentPixmap && CurrentPixmap == PushedPixmap ? 1 : 0; }

int32_t TGUIButton::SetCurrent(TGUIMenu& menu, const GUIButtonRef& button, int32_t sound)
{
    if (button == Current) {
        // Moving onto the same button only takes a shown pushed picture back to hover when no
        // click is in progress, and reports no move.
        if (Current && Current->IsPushed() != 0 && Clicked == 0) Current->SetOverlay(0);
        return 0;
    }
    if (Current) Current->SetDefault(0);
    Current = button;
    if (button) {
        if (Clicked == 0) {
            // A button whose Pushed is set keeps whatever picture it shows.
            if (button->Pushed == 0) button->SetOverlay(0);
        } else {
            button->SetPushed(0);
        }
    }
    // The hover sound plays only on a real move, and also when the move is to no button.
    if (sound != 0 && menu.SoundOverlay) menu.SoundOverlay->PlayNow();
    return 1;
}
