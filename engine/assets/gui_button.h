// TGUIButton: a pixmap button of the launcher window: a native panel showing one of three pictures
// made in advance (default, hover, pushed), each a colour with a black frame, a bevel and the
// menu's highlight pattern carrying the label; the one highlighted button and its state machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/font_image.h"
#include "engine/platform/native_window.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

class TGUIMenu;
class TGUIButton;
using GUIButtonRef = std::shared_ptr<TGUIButton>;

// Red, green, blue 0 to 255, or empty for "the menu's colour".
using GUIColor = std::vector<int32_t>;

class TGUIButton : public TObject {
public:
    using ClickFn = int32_t (*)();

    TGUIMenu* Menu = nullptr;  // the menu outlives its buttons; Remove clears it
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Pushed = 0;
    std::string Label;
    float ScaleX = 0.0f, ScaleY = 0.0f;
    float Alpha = 0.0f;
    std::shared_ptr<platform::TPanel> Panel;
    PixmapRef CurrentPixmap;
    PixmapRef DefaultPixmap, OverlayPixmap, PushedPixmap;
    GUIColor DefaultRGB, OverlayRGB, PushedRGB;
    // Null after Remove: a removed button's callback must not be called.
    ClickFn ClickIt = &ClickMe;

    static inline int32_t Clicked = 0;
    static inline GUIButtonRef Current;

    static int32_t ClickMe();
    int32_t Remove();
    // (x, y) is the button's centre.
    static GUIButtonRef NewButton(TGUIMenu& menu, int32_t x, int32_t y, int32_t width, int32_t height, ClickFn callback, const platform::GadgetRef& parent);
    int32_t SetBaseColor(int32_t red, int32_t green, int32_t blue);
    int32_t Hide();
    int32_t Show();
    // The text in font, its top two rows dropped, resized by the factors; empty without a font.
    static PixmapRef GetTextPixels(const FontRef& font, const std::string& text, float scaleX, float scaleY, int32_t spacing);
    GUIButtonRef SetLabel(const std::string& text, float scaleX, float scaleY, float alpha);
    int32_t RebuildLabel();
    // The one-pixel black frame and the bevel: white upper left, rgb darkened by 100 lower right;
    // swapped when pushed.
    static int32_t PasteBorder(TPixmap& pixmap, const GUIColor& rgb, int32_t pushed);
    int32_t SetDefault(int32_t force);
    int32_t SetOverlay(int32_t force);
    int32_t SetPushed(int32_t force);
    int32_t IsPushed() const;
    // Moves the highlight to button (or none); 1 when it moved.
    static int32_t SetCurrent(TGUIMenu& menu, const GUIButtonRef& button, int32_t sound);

private:
    int32_t ShowPicture(const PixmapRef& picture, int32_t force);
};

// Packs red, green, blue into 0xFFRRGGBB (opaque); a colour with fewer entries packs as black.
uint32_t OpaqueColor(const GUIColor& rgb);
// The three channels of a packed 0xRRGGBB.
GUIColor ColorOf(int32_t rgb);
// A highlight of width x height: the pattern resized, the label blended onto its centre (narrowed
// to the width less a pixel each side when it is wider).
PixmapRef LabelledHighlight(const PixmapRef& pattern, const TPixmap& label, int32_t width, int32_t height);
