// The story pages: their definitions, their add-ons and the page builder, which lays a whole page
// down at once (picture, text boxes, voice, typed text, ornament, pop-in add-ons, fade) as
// scheduled effects and delayed plays.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "game/base/texts.h"
#include "game/frontend/intro/intro.h"

namespace {

struct TAddOnDef {
    const char* frame;
    int32_t timeDelay;
    int32_t swish;
    float offsetX, offsetY;
    float rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

struct TPageDef {
    const char* textKey;
    std::array<int32_t, 2> textXY;
    std::vector<int32_t> box1, box2;
    int32_t textDuration;
    std::array<int32_t, 2> ornamentXY;
    std::vector<TAddOnDef> addOns;
};

const TPageDef kPages[] = {
    {"INTRO1",
     {-100, -50},
     {-15, 19, -8, 0, 8, -55, -4, 0},
     {24, 17, -25, 1, -14, -52, 21, -3},
     8000,
     {175, 58},
     {{"SCARY", 0, 0, 85, 121}, {"EVILKRALL", 800, 1, -126, 113}, {"GLIMO", 1800, 0, 142, -87}, {"HELP", 2800, 2, 48, -129}}},
    {"INTRO2",
     {-120, -45},
     {-35, 24, 20, 2, 36, 18, -31, -8},
     {4, 22, 3, 3, -12, 16, -6, -7},
     8000,
     {145, 98},
     {{"POORGLIMO", 0, 1, -114, -70, -90.0f}, {"SIGH", 1000, 2, 143, 149}}},
    {"INTRO3",
     {-120, -50},
     {-15, -6, -7, 9, 8, -37, -23, -24},
     {23, -5, -25, 8, -14, -36, 3, -25},
     5500,
     {145, 58},
     {{"TAKETHIS", 0, 0, -42, -115, 0.0f, 1.0f, 1.21f}, {"ANDTHIS", 1000, 1, 118, -126}, {"THIS", 2000, 2, -142, -65}}},
};

// Accented letters the font has no glyph for: the base letter with an accent glyph over it,
// offset in unscaled pixels from the base glyph's position. Latin-1 codes.
struct TAccent {
    uint8_t character, base, accent;
    float dx, dy;
};

constexpr TAccent kAccents[] = {
    {0xC1, 'A', '\'', 6, -6}, {0xC9, 'E', '\'', 4, -6}, {0xCD, 'I', '\'', 0, -7}, {0xD3, 'O', '\'', 5, -6},
    {0xDA, 'U', '\'', 4, -6}, {0xE1, 'a', '\'', 5, -3}, {0xE9, 'e', '\'', 5, -1}, {0xED, 'i', '\'', 1, 0},
    {0xF3, 'o', '\'', 4, -1}, {0xFA, 'u', '\'', 3, -2}, {0xDC, 'U', 0xA8, -1, -8}, {0xFC, 'u', 0xA8, -1, -4},
    {0xD1, 'N', '-', 2, -7},  {0xF1, 'n', '-', 0, -4},
};

const TAccent* AccentOf(uint8_t c)
{
    for (const TAccent& a : kAccents)
        if (a.character == c) return &a;
    return nullptr;
}

// The glyphs are drawn at this scale, and lines and letters are spaced by it.
constexpr float kTextScale = 0.61f;
// The add-ons start this fraction of the typing time before the typing ends.
constexpr float kAddOnLead = 0.66f;

}  // namespace

int32_t TIntroAddOn::Image(const FrameRef& frame, float offsetX, float offsetY)
{
    Frame = frame;
    OffsetX = offsetX;
    OffsetY = offsetY;
    return 0;
}

int32_t TIntroAddOn::Transform(float rotation, float scaleX, float scaleY)
{
    Rotation = rotation;
    ScaleX = scaleX;
    ScaleY = scaleY;
    return 0;
}

int32_t TIntro::ShowPage(int32_t page)
{
    const TPageDef& def = kPages[page];
    Text = GetText(def.textKey);
    TextXY = def.textXY;
    TextBox1 = def.box1;
    TextBox2 = def.box2;
    TextDuration = def.textDuration;
    TextOrnamentXY = def.ornamentXY;
    std::vector<IntroAddOnRef> addOns;
    for (const TAddOnDef& a : def.addOns) {
        auto addOn = std::make_shared<TIntroAddOn>();
        addOn->Image(ImageSheet[page]->GetFrame(a.frame), a.offsetX, a.offsetY);
        addOn->Transform(a.rotation, a.scaleX, a.scaleY);
        addOn->TimeDelay = a.timeDelay;
        addOn->Sound = SwishSound[a.swish];
        addOns.push_back(std::move(addOn));
    }
    return CreateIntro(page, addOns);
}

int32_t TIntro::CreateIntro(int32_t page, const std::vector<IntroAddOnRef>& addOns)
{
    const SheetRef& sheet = ImageSheet[page];
    SpriteRef picture = SheetSprite(sheet, sheet->GetFrame("PICTURE"), PICTURELAYER, CENTREX - 280, CENTREY);
    int32_t t = ScaleDownFX({picture}, 0, SwishSound[1]);

    // Two slightly different skewed boxes, the translucent one over the opaque one.
    std::vector<EntityRef> boxes;
    for (const auto& [corners, alpha] : {std::pair{&TextBox1, 0.5f}, std::pair{&TextBox2, 1.0f}}) {
        auto box = Shape::Load("RECTANGLE", 438, 184, 0, *corners);
        box->AttachToLayer(PICTURELAYER);
        box->Position(CENTREX + 149, CENTREY);
        box->Color(255, 146, 237);
        box->Alpha(alpha);
        boxes.push_back(box);
    }
    t += ScaleDownFX(boxes, t, SwishSound[0]);

    VoiceSound[page]->Play(t);
    CreateText(Text, CENTREX + static_cast<float>(TextXY[0]), CENTREY + static_cast<float>(TextXY[1]), TextDuration, t);
    t += TextDuration;

    // The ornament covers the glyphs and fades in once the text is typed.
    const SheetRef& fontSheet = IntroFont->ImageSheet;
    SpriteRef ornament = SheetSprite(fontSheet, fontSheet->GetFrame("ORNAMENT"), ADDONLAYER,
                                     CENTREX + static_cast<float>(TextOrnamentXY[0]),
                                     CENTREY + static_cast<float>(TextOrnamentXY[1]));
    ornament->GoFront();
    ornament->Scale(0.5f);
    ornament->Alpha(0.0f);
    ornament->Fx_AlphaFade(1.0f, 200, t);

    const auto base = static_cast<int32_t>(static_cast<double>(t) - static_cast<double>(TextDuration) * static_cast<double>(kAddOnLead));
    int32_t maxDelay = 0;
    for (const IntroAddOnRef& addOn : addOns) {
        if (!addOn) continue;
        SpriteRef sprite = SheetSprite(sheet, addOn->Frame, ADDONLAYER, picture->_X + addOn->OffsetX, picture->_Y + addOn->OffsetY);
        sprite->ImageRotation(addOn->Rotation);
        sprite->Scale(addOn->ScaleX, addOn->ScaleY);
        sprite->Fx_SnapObject(picture, addOn->OffsetX, addOn->OffsetY, 0, -1, 0);
        ScaleDownFX({sprite}, base + addOn->TimeDelay, addOn->Sound);
        addOn->Sound.reset();
        addOn->Frame.reset();
        maxDelay = std::max(maxDelay, addOn->TimeDelay);
    }

    // The page fades away from the border.
    const int32_t end = base + maxDelay + 1000 + INTROPAUSE;
    Layer(ADDONLAYER)->Fx_AlphaFade(0.0f, 200, end);
    Layer(PICTURELAYER)->Fx_AlphaFade(0.0f, 200, end);
    return end + 200;
}

int32_t TIntro::ScaleDownFX(const std::vector<EntityRef>& entities, int32_t delay, const AudioRef& sound)
{
    for (const EntityRef& e : entities) {
        if (!e) continue;
        e->Fx_AlphaFade(e->_Alpha, 300, delay);
        e->Alpha(0.0f);
        e->Fx_ScaleTo(e->_ScaleX, e->_ScaleY, 11, 11, 300, delay);
        e->Scale(e->_ScaleX * 3.0f, e->_ScaleY * 3.0f);
    }
    if (sound) sound->Play(delay);
    return 300;
}

int32_t TIntro::CreateText(const std::string& text, float x, float y, int32_t duration, int32_t delay)
{
    if (text.empty()) return 0;
    const SheetRef& sheet = IntroFont->ImageSheet;
    const auto glyphOf = [&sheet](uint8_t code) { return sheet->ImageIndex[code]; };
    // A glyph that appears at the moment it is typed.
    const auto type = [&](const FrameRef& glyph, float gx, float gy, int32_t at) {
        SpriteRef sprite = SheetSprite(sheet, glyph, ADDONLAYER, gx, gy);
        sprite->Scale(kTextScale);
        sprite->Hide();
        sprite->Fx_AutoShow(at);
        sprite->Alpha(0.0f);
        sprite->Fx_AlphaFade(1.0f, 10, at);
    };
    const int32_t step = duration / static_cast<int32_t>(text.size());
    const float lineX = x;
    // "L" measures the line height and stands in for characters without a glyph.
    const FrameRef letterL = glyphOf('L');
    const int32_t widthL = letterL ? letterL->Width : 0;
    const int32_t heightL = letterL ? letterL->Height : 0;
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        if (c == '|') {
            x = lineX;
            y += static_cast<float>(heightL + 8) * kTextScale;
            continue;
        }
        const TAccent* accent = AccentOf(c);
        const FrameRef glyph = glyphOf(accent ? accent->base : c);
        if (glyph) type(glyph, x, y, delay);
        if (accent)
            if (const FrameRef mark = glyphOf(accent->accent)) type(mark, x + accent->dx, y + accent->dy, delay);
        delay += step;
        x += (static_cast<float>(glyph ? glyph->Width : widthL) + 1.3f) * kTextScale;
    }
    return 0;
}
