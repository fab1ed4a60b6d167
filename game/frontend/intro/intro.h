// TIntro: the story intro that opens every pass of the main cycle (the maker's logo slide, then
// three illustrated story pages in a pink frame, then a fade to black), with its own frame loop,
// its skip rule and the release of everything it loaded; TIntroAddOn, a page's pop-in picture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/font_image.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/list.h"

// A small extra picture that pops into a story page and then follows the page's picture.
class TIntroAddOn {
public:
    // ms after the page's add-on base time at which it pops in.
    int32_t TimeDelay = 0;
    AudioRef Sound;
    FrameRef Frame;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    float Rotation = 0.0f;
    // Offset of its position from the page picture's position.
    float OffsetX = 0.0f, OffsetY = 0.0f;

    int32_t Image(const FrameRef& frame, float offsetX, float offsetY);
    int32_t Transform(float rotation, float scaleX, float scaleY);
};

using IntroAddOnRef = std::shared_ptr<TIntroAddOn>;

class TIntro {
public:
    static constexpr int32_t BACKGROUNDLAYER = 1;  // the border
    static constexpr int32_t PICTURELAYER = 2;     // page picture, text boxes, the logo's white backdrop
    static constexpr int32_t ADDONLAYER = 3;       // add-ons, typed glyphs, ornament, logos
    static constexpr int32_t FADERLAYER = 5;       // reset with layers 2 and 3; nothing of ours on it
    // ms a story page holds after its last add-on.
    static constexpr int32_t INTROPAUSE = 8000;

    // The intro font; its sheet also carries the ornament frames.
    FontRef IntroFont;
    std::vector<SheetRef> ImageSheet;
    std::vector<AudioRef> SwishSound;
    std::vector<AudioRef> VoiceSound;
    AudioRef CorvaneSlide;
    AudioRef CorvaneSound;
    AudioRef IntroMusic;
    // Every sound above, for the final fade and the release.
    std::shared_ptr<TList<TAudio>> AllSounds;
    // The border's pieces.
    std::shared_ptr<TList<tENTITY>> TemporalSprites;

    // The page being built; Run sets them, CreateIntro reads them.
    std::string Text;
    std::array<int32_t, 2> TextXY{0, 0};          // text origin, relative to the screen centre
    std::vector<int32_t> TextBox1;                // corner offsets of the translucent text box
    std::vector<int32_t> TextBox2;                // corner offsets of the opaque text box
    int32_t TextDuration = 0;                     // ms over which the text is typed
    std::array<int32_t, 2> TextOrnamentXY{0, 0};  // relative to the screen centre

    // Decodes the intro's font, sheets and sounds from the loaded asset bytes.
    int32_t Initialize();
    // Releases everything Initialize made and the border.
    int32_t Close();
    // The pink frame of width x height centred on the screen, on the border layer.
    int32_t CreateBorder(int32_t width, int32_t height);
    // Plays the intro to its end or to a skip, releases it and returns 0. A terminate request
    // ends the program instead.
    int32_t Run();
    // Empties layers 3, 2 and 5 (their pending fades too) and makes them opaque again.
    static int32_t ResetLayers();
    // Schedules the logo slide after a lead-in of delay ms; returns its length.
    int32_t SlideLogo(int32_t delay);
    // Schedules a whole story page from now; returns the ms after which only the border shows.
    // Clears the Sound and Frame of every add-on it used.
    int32_t CreateIntro(int32_t page, const std::vector<IntroAddOnRef>& addOns);
    // Entities invisible and three times too large until delay, then popping to their own alpha
    // and scale within 300 ms, the sound playing at delay; returns 300.
    static int32_t ScaleDownFX(const std::vector<EntityRef>& entities, int32_t delay, const AudioRef& sound);
    // Sets the parameters and add-ons of page 0, 1 or 2 and builds it; returns its length.
    int32_t ShowPage(int32_t page);
    // Schedules the text typed glyph by glyph from (x, y), starting at delay; returns 0.
    int32_t CreateText(const std::string& text, float x, float y, int32_t duration, int32_t delay);

private:
    // The frame and the pages are laid out around the screen centre.
    static constexpr float CENTREX = 512.0f, CENTREY = 384.0f;

    // The step number and its due time, locals of Run that the frame hook reaches.
    struct TRunState;
    // The frame's start: the skip check, then the step that is due; leaves the loop once the
    // last step has run.
    static int32_t FrameBegin(void* state);
    // A sprite of one frame of the sheet on the layer at (x, y).
    static SpriteRef SheetSprite(const SheetRef& sheet, const FrameRef& frame, int32_t layer, float x, float y);
    // Runs step number `step`; returns the ms until the next step is due.
    int32_t RunStep(int32_t step);
};
