// TTextField: a selectable menu word, drawn as a normal text and a bright additive copy over it;
// TFieldGroup: a menu's fields, placed, shown and hidden together and hit-tested against the menu
// cursor, running the menu's mouse-over and click effects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/entity.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/text.h"

class TGameMenu;
class TTextField;
using TextFieldRef = std::shared_ptr<TTextField>;

// A click or command handler of a menu; a non-zero result ends the menu's run with it.
using TMenuHandler = int32_t (*)(TGameMenu& menu);
// A field's mouse-over or click effect.
using TFieldEffect = int32_t (*)(TTextField& field);

class TTextField {
public:
    // Text flags: the normal text centred with the font's shadow, the bright copy centred and tinted.
    static constexpr int32_t TEXTFLAGS = FONT_CENTER | FONT_SHADOW;
    static constexpr int32_t BRIGHTFLAGS = FONT_CENTER | FONT_WHITE;

    int32_t Layer = 6;
    std::string Label;  // upper case
    RGBArray _RGB = MakeRGB(255, 255, 255);  // the normal text's idle colour
    float DefaultScaleX = 1.0f, DefaultScaleY = 1.0f;
    TextRef Text = TText::New();
    TextRef TextBright = TText::New();
    int32_t Overlay = 0;  // 1 while the cursor is over the field
    TMenuHandler Click = nullptr;

    static TextFieldRef New() { return std::make_shared<TTextField>(); }

    // Keeps the colour array itself as the idle colour; the bright copy is left as it is.
    int32_t RGB(const RGBArray& colour);
    int32_t SetText(const std::string& label, const FontRef& font);
    int32_t SetPosition(float x, float y);
    int32_t SetScale(float sx, float sy = NOT_GIVEN);
    // Attaches both texts to Layer, measures them and shows them after delay.
    int32_t Initialize(int32_t delay);
    int32_t Hide();
    // Back to the idle look, eased.
    int32_t ResetFX();
};

class TFieldGroup;
using FieldGroupRef = std::shared_ptr<TFieldGroup>;

class TFieldGroup {
public:
    std::vector<TextFieldRef> Fields;  // hit-test and placement order
    int32_t FieldLayer = 6;            // layer of fields added from now on
    int32_t FontHeight = 0;            // the tallest font among the fields, truncated
    int32_t MouseClickEnabled = 0;     // clicks are taken only while non-zero
    TFieldEffect MouseOver = &TFieldGroup::DummyCall;
    TFieldEffect MouseClick = &TFieldGroup::DummyCall;

    static FieldGroupRef New() { return std::make_shared<TFieldGroup>(); }
    static int32_t DummyCall(TTextField& field);

    // Enables clicks and shows every field after delay.
    int32_t Initialize(int32_t delay);
    int32_t Show(int32_t delay);
    int32_t Hide();
    // Takes every field's texts out of the scene and empties Fields.
    int32_t Remove();
    int32_t ResetFX();
    // A hidden field on FieldLayer.
    TextFieldRef AddField(const FontRef& font, const std::string& label, TMenuHandler handler);
    // Stacks the fields in a column centred on x 512, 1.3 font heights apart, with 55 % of the
    // free height above.
    int32_t SortPositions();
    // Runs the mouse-over effect on fields the cursor entered and resets those it left; an odd
    // hit count over a field while clicks are enabled clicks it: its click effect runs and it is
    // returned. Null when no field was clicked.
    TextFieldRef CheckCollision(const tENTITY* cursor, int32_t hit);
};
