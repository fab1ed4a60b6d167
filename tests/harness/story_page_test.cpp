// The story pages built on the real game screen with the real intro assets: each page's length,
// its typing rate and line breaks, its add-ons' pop-ins, and the glyphs of the accented letters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/clock.h"
#include "game/base/texts.h"
#include "game/frontend/intro/intro.h"
#include "support/harness.h"

namespace {

constexpr float kScale = 0.61f;

// Runs the body after the real start-up.
void RunBody(void (*body)())
{
    harness::TRunOptions options;
    options.body = body;
    const harness::TRunResult run = harness::Run([](harness::TFrameInput&) {}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
}

// The sprites of layer 3 in the order they were made (each new one enters at the head) and
// drawn with a frame of the sheet.
std::vector<SpriteRef> SpritesOf(const SheetRef& sheet)
{
    std::vector<SpriteRef> sprites;
    for (const EntityRef& e : Layer(TIntro::ADDONLAYER)->_EntityList.ToVector()) {
        auto sprite = std::dynamic_pointer_cast<TSprite>(e);
        if (sprite && sprite->ImageSheet == sheet) sprites.insert(sprites.begin(), sprite);
    }
    return sprites;
}

// The start of the entity's first effect of the keyword, or -1.
int32_t EffectStart(const tTHING& thing, FxKeyword keyword)
{
    int32_t start = -1;
    thing._EffectList.ForEach([&](const FxRef& fx) {
        if (start < 0 && fx->mode.Id() == keyword) start = fx->start;
    });
    return start;
}

// Whether the sound has a play scheduled for the moment.
bool PlayScheduled(const AudioRef& sound, int32_t at)
{
    bool found = false;
    sound->FadeList->ForEach([&](const std::shared_ptr<TAudioFader>& f) { found = found || (f->Mode == TFaderMode::PLAY && f->StartTime == at); });
    return found;
}

// Effect frames of 10 ms on the virtual clock until the time base reads time.
void FramesUntil(int32_t time)
{
    while (TGlobalTimer::_Time_ < time) {
        platform::Delay(10);
        tLAYER::UpdateAll();
    }
}

const FrameRef& Glyph(const TIntro& intro, unsigned char c) { return intro.IntroFont->ImageSheet->ImageIndex[c]; }

struct TAddOnCase {
    const char* frame;
    int32_t popIn;  // ms after the page began
    int32_t swish;
    float offsetX, offsetY, rotation, scaleX, scaleY;
};

struct TPageCase {
    const char* textKey;
    int32_t length;
    int32_t typingStep;
    int32_t glyphs;
    int32_t secondLineAt;  // its first glyph's moment
    int32_t lastGlyphAt;
    int32_t typedAt;  // the ornament fades in
    float textX, textY;
    float ornamentX, ornamentY;
    std::vector<TAddOnCase> addOns;
};

const TPageCase kPages[] = {
    {"INTRO1", 15319, 66, 75, 4164, 8388, 8600, 412, 334, 687, 442,
     {{"SCARY", 3319, 0, 85, 121, 0, 1, 1},
      {"EVILKRALL", 4119, 1, -126, 113, 0, 1, 1},
      {"GLIMO", 5119, 0, 142, -87, 0, 1, 1},
      {"HELP", 6119, 2, 48, -129, 0, 1, 1}}},
    {"INTRO2", 13519, 63, 107, 3624, 8349, 8600, 392, 339, 657, 482,
     {{"POORGLIMO", 3319, 1, -114, -70, 270, 1, 1}, {"SIGH", 4319, 2, 143, 149, 0, 1, 1}}},
    {"INTRO3", 13669, 67, 67, 3481, 5893, 6100, 392, 334, 657, 442,
     {{"TAKETHIS", 2469, 0, -42, -115, 0, 1, 1.21f},
      {"ANDTHIS", 3469, 1, 118, -126, 0, 1, 1},
      {"THIS", 4469, 2, -142, -65, 0, 1, 1}}},
};

void CheckTyping(const TIntro& intro, const TPageCase& page, int32_t t0)
{
    const SheetRef& font = intro.IntroFont->ImageSheet;
    std::vector<SpriteRef> glyphs = SpritesOf(font);
    ASSERT_FALSE(glyphs.empty());
    const SpriteRef ornament = glyphs.front();  // made after the text, then moved to the front
    glyphs.erase(glyphs.begin());
    ASSERT_EQ(static_cast<int32_t>(glyphs.size()), page.glyphs);
    const std::string text = GetText(page.textKey);

    // One glyph per typing step, spaces included; the line break takes no time.
    EXPECT_EQ(EffectStart(*glyphs[0], FxKeyword::AUTOSHOW) - t0, 600);
    EXPECT_EQ(EffectStart(*glyphs[1], FxKeyword::AUTOSHOW) - t0, 600 + page.typingStep);
    EXPECT_EQ(EffectStart(*glyphs.back(), FxKeyword::AUTOSHOW) - t0, page.lastGlyphAt);
    EXPECT_EQ(EffectStart(*glyphs.back(), FxKeyword::ALPHAFADE) - t0, page.lastGlyphAt);

    // The first line from the text origin, the second one line lower at the same x.
    EXPECT_FLOAT_EQ(glyphs[0]->_X, page.textX);
    EXPECT_FLOAT_EQ(glyphs[0]->_Y, page.textY);
    EXPECT_FLOAT_EQ(glyphs[1]->_X, page.textX + (static_cast<float>(Glyph(intro, static_cast<unsigned char>(text[0]))->Width) + 1.3f) * kScale);
    const size_t lineBreak = text.find('|');
    int32_t firstLineGlyphs = 0;
    for (size_t i = 0; i < lineBreak; ++i) firstLineGlyphs += text[i] != ' ';
    const SpriteRef& secondLine = glyphs[static_cast<size_t>(firstLineGlyphs)];
    EXPECT_EQ(EffectStart(*secondLine, FxKeyword::AUTOSHOW) - t0, page.secondLineAt);
    EXPECT_FLOAT_EQ(secondLine->_X, page.textX);
    EXPECT_FLOAT_EQ(secondLine->_Y, page.textY + static_cast<float>(Glyph(intro, 'L')->Height + 8) * kScale);
    EXPECT_EQ(secondLine->ImageFrames[0], Glyph(intro, static_cast<unsigned char>(text[lineBreak + 1])));
    for (const SpriteRef& g : glyphs) {
        EXPECT_EQ(g->_Visible, 0);
        EXPECT_FLOAT_EQ(g->_ScaleX, kScale);
    }

    // The ornament covers the text once it is typed.
    EXPECT_EQ(Layer(TIntro::ADDONLAYER)->_EntityList.Last(), ornament);
    EXPECT_FLOAT_EQ(ornament->_X, page.ornamentX);
    EXPECT_FLOAT_EQ(ornament->_Y, page.ornamentY);
    EXPECT_FLOAT_EQ(ornament->_Alpha, 0);
    EXPECT_EQ(EffectStart(*ornament, FxKeyword::ALPHAFADE) - t0, page.typedAt);
}

void CheckAddOns(const TIntro& intro, int32_t pageIndex, const TPageCase& page, int32_t t0)
{
    const SheetRef& sheet = intro.ImageSheet[static_cast<size_t>(pageIndex)];
    const std::vector<SpriteRef> addOns = SpritesOf(sheet);
    ASSERT_EQ(addOns.size(), page.addOns.size());
    for (size_t i = 0; i < addOns.size(); ++i) {
        const TAddOnCase& c = page.addOns[i];
        const SpriteRef& a = addOns[i];
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(a->ImageFrames[0], sheet->GetFrame(c.frame));
        EXPECT_EQ(EffectStart(*a, FxKeyword::ALPHAFADE) - t0, c.popIn);
        EXPECT_EQ(EffectStart(*a, FxKeyword::SCALETO) - t0, c.popIn);
        EXPECT_TRUE(PlayScheduled(intro.SwishSound[static_cast<size_t>(c.swish)], t0 + c.popIn));
        // Invisible and three times too large until it pops in.
        EXPECT_FLOAT_EQ(a->_Alpha, 0);
        EXPECT_FLOAT_EQ(a->_ScaleX, 3 * c.scaleX);
        EXPECT_FLOAT_EQ(a->_ScaleY, 3 * c.scaleY);
        EXPECT_FLOAT_EQ(a->Rot, c.rotation);
    }
    const SheetRef& font = intro.IntroFont->ImageSheet;
    FramesUntil(t0 + page.addOns.back().popIn + 310);
    // The picture has popped in as well: each add-on sits at its offset from it, at rest.
    const EntityRef picture = Layer(TIntro::PICTURELAYER)->_EntityList.Last();
    EXPECT_FLOAT_EQ(picture->_X, 232);
    EXPECT_FLOAT_EQ(picture->_Y, 384);
    for (size_t i = 0; i < addOns.size(); ++i) {
        const TAddOnCase& c = page.addOns[i];
        SCOPED_TRACE(c.frame);
        EXPECT_FLOAT_EQ(addOns[i]->_Alpha, 1);
        EXPECT_FLOAT_EQ(addOns[i]->_ScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(addOns[i]->_ScaleY, c.scaleY);
        EXPECT_FLOAT_EQ(addOns[i]->_X, 232 + c.offsetX);
        EXPECT_FLOAT_EQ(addOns[i]->_Y, 384 + c.offsetY);
        EXPECT_FLOAT_EQ(addOns[i]->Rot, c.rotation);
    }
    // Everything typed by now is drawn behind the ornament, the add-ons behind every glyph.
    const std::vector<EntityRef> order = Layer(TIntro::ADDONLAYER)->_EntityList.ToVector();
    EXPECT_EQ(std::dynamic_pointer_cast<TSprite>(order.front())->ImageSheet, sheet);
    EXPECT_EQ(std::dynamic_pointer_cast<TSprite>(order[addOns.size()])->ImageSheet, font);
}

void BuildThePages()
{
    TIntro intro;
    intro.Initialize();
    for (int32_t p = 0; p < 3; ++p) {
        const TPageCase& page = kPages[p];
        SCOPED_TRACE(page.textKey);
        TIntro::ResetLayers();
        const int32_t t0 = TGlobalTimer::_Time_;
        EXPECT_EQ(intro.ShowPage(p), page.length);
        CheckTyping(intro, page, t0);
        CheckAddOns(intro, p, page, t0);
        // The page leaves the border alone, fading 200 ms before its end.
        for (int32_t layer : {TIntro::PICTURELAYER, TIntro::ADDONLAYER})
            EXPECT_EQ(EffectStart(*Layer(layer), FxKeyword::ALPHAFADE) - t0, page.length - 200);
        FramesUntil(t0 + page.length);
        EXPECT_FLOAT_EQ(Layer(TIntro::PICTURELAYER)->_Alpha, 0);
    }

    // Without add-ons (a null entry is skipped) the page holds 9000 ms after their base time.
    TIntro::ResetLayers();
    intro.Text = "AB";
    intro.TextDuration = 8000;
    EXPECT_EQ(intro.CreateIntro(0, {}), 3319 + 9000 + 200);
    EXPECT_EQ(intro.CreateIntro(0, {nullptr}), 3319 + 9000 + 200);
    intro.Close();
}

TEST(StoryPages, LengthsTypingAndPopIns) { RunBody(&BuildThePages); }

// The accented letters and their base and accent glyphs, with the accent's offset.
struct TAccentCase {
    unsigned char letter, base, accent;
    float dx, dy;
};

const TAccentCase kAccents[] = {
    {0xC1, 'A', '\'', 6, -6}, {0xC9, 'E', '\'', 4, -6}, {0xCD, 'I', '\'', 0, -7}, {0xD3, 'O', '\'', 5, -6},
    {0xDA, 'U', '\'', 4, -6}, {0xE1, 'a', '\'', 5, -3}, {0xE9, 'e', '\'', 5, -1}, {0xED, 'i', '\'', 1, 0},
    {0xF3, 'o', '\'', 4, -1}, {0xFA, 'u', '\'', 3, -2}, {0xDC, 'U', 0xA8, -1, -8}, {0xFC, 'u', 0xA8, -1, -4},
    {0xD1, 'N', '-', 2, -7},  {0xF1, 'n', '-', 0, -4},
};

void TypeAccentsAndBreaks()
{
    TIntro intro;
    intro.Initialize();
    const SheetRef& font = intro.IntroFont->ImageSheet;
    TIntro::ResetLayers();
    int32_t t0 = TGlobalTimer::_Time_;
    std::string text;
    for (const TAccentCase& c : kAccents) text += static_cast<char>(c.letter);
    EXPECT_EQ(intro.CreateText(text, 100, 200, 140, 50), 0);  // 10 ms a letter
    std::vector<SpriteRef> sprites = SpritesOf(font);
    ASSERT_EQ(sprites.size(), 2 * std::size(kAccents));
    float x = 100;
    for (size_t i = 0; i < std::size(kAccents); ++i) {
        const TAccentCase& c = kAccents[i];
        SCOPED_TRACE(static_cast<int>(c.letter));
        const SpriteRef& base = sprites[2 * i];
        const SpriteRef& accent = sprites[2 * i + 1];
        EXPECT_EQ(base->ImageFrames[0], Glyph(intro, c.base));
        EXPECT_EQ(accent->ImageFrames[0], Glyph(intro, c.accent));
        EXPECT_FLOAT_EQ(base->_X, x);
        EXPECT_FLOAT_EQ(base->_Y, 200);
        EXPECT_FLOAT_EQ(accent->_X, x + c.dx);
        EXPECT_FLOAT_EQ(accent->_Y, 200 + c.dy);
        const int32_t at = 50 + 10 * static_cast<int32_t>(i);
        EXPECT_EQ(EffectStart(*base, FxKeyword::AUTOSHOW) - t0, at);
        EXPECT_EQ(EffectStart(*accent, FxKeyword::AUTOSHOW) - t0, at);
        x += (static_cast<float>(Glyph(intro, c.base)->Width) + 1.3f) * kScale;
    }

    // Spaces draw nothing but take the width of "L" and a step each; "|" takes no time, also at
    // the end.
    TIntro::ResetLayers();
    t0 = TGlobalTimer::_Time_;
    intro.CreateText("A  B|C|", 300, 500, 700, 0);  // 100 ms a character
    sprites = SpritesOf(font);
    ASSERT_EQ(sprites.size(), 3u);
    const auto advance = [&](unsigned char c) { return (static_cast<float>(Glyph(intro, c)->Width) + 1.3f) * kScale; };
    EXPECT_FLOAT_EQ(sprites[1]->_X, 300 + advance('A') + 2 * advance('L'));
    EXPECT_FLOAT_EQ(sprites[1]->_Y, 500);
    EXPECT_EQ(EffectStart(*sprites[1], FxKeyword::AUTOSHOW) - t0, 300);
    EXPECT_FLOAT_EQ(sprites[2]->_X, 300);
    EXPECT_FLOAT_EQ(sprites[2]->_Y, 500 + static_cast<float>(Glyph(intro, 'L')->Height + 8) * kScale);
    EXPECT_EQ(EffectStart(*sprites[2], FxKeyword::AUTOSHOW) - t0, 400);
    intro.Close();
}

TEST(StoryPages, AccentedLettersSpacesAndLineBreaks) { RunBody(&TypeAccentsAndBreaks); }

}  // namespace
