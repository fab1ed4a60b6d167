// The drawing batch changes no pixel: scenes of sprites in every blend, grids, tiles, shapes and
// texts, and thousands of random quads and polygons, are drawn once primitive by primitive in
// immediate mode and once batched, and the two frames are compared pixel for pixel. The batched
// frame also takes far fewer draw calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/font_image.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/graphics/textured_poly.h"
#include "engine/graphics/tile.h"
#include "engine/platform/draw.h"
#include "engine/platform/draw_batch.h"
#include "support/display_fixture.h"

namespace {

using Names = std::vector<std::string>;

// A picture whose every texel differs in colour and alpha, so filtering, texture coordinates and
// blending all show in the pixels.
PixmapRef Gradient(int32_t w, int32_t h)
{
    PixmapRef p = TPixmap::Create(w, h, PixelFormat::RGBA8888);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = 96 + (x * 5 + y * 3) % 160, r = (x * 37) & 255, g = (y * 53) & 255, b = ((x ^ y) * 29) & 255;
            p->WritePixel(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    return p;
}

class DrawBatch : public testing_support::DisplayTest {
protected:
    static constexpr int32_t kW = 160, kH = 120;
    DrawBatch()
    {
        displayWidth = kW;
        displayHeight = kH;
    }
    void SetUp() override
    {
        DisplayTest::SetUp();
        platform::SetAutoMidHandle(true);
        sheet = LoadImageSheet("BATCH", Gradient(64, 32), platform::FILTEREDIMAGE, 0);
        sheet->SetImage("A", 0, 0, 16, 16);
        sheet->SetImage("B", 16, 0, 16, 16);
        sheet->SetImage("ODD", 32, 3, 13, 11);
        sheet->SetImage("WIDE", 0, 16, 64, 16);
    }
    void TearDown() override
    {
        platform::SetDrawBatching(true);
        tLAYER::RemoveAllEntity();
        DisplayTest::TearDown();
    }
    // Runs the effects for a while, so ripples and scrolls have moved.
    static void Animate()
    {
        for (int i = 0; i < 5; ++i) {
            Advance(70);
            tLAYER::UpdateAll();
        }
    }
    struct TFrame {
        PixmapRef pixels;
        uint64_t drawCalls;
    };
    static TFrame Drawn(bool batched, const std::function<void()>& draw)
    {
        platform::SetDrawBatching(batched);
        // Blend 7 keeps what the mode before it set: both frames start from the alpha blend.
        Stage2D::SetBlend(2);
        Stage2D::SetBlend(3);
        platform::SetClsColor(20, 40, 60);
        platform::Cls();
        const uint64_t before = platform::DrawCalls();
        draw();
        PixmapRef pixels = platform::GrabPixels(0, 0, kW, kH);
        return {pixels, platform::DrawCalls() - before};
    }
    // Both frames alike to the byte, with something drawn, and batched in at most `maxDraws`.
    static void ExpectSameFrames(uint64_t maxDraws, const std::function<void()>& draw = [] { tLAYER::DrawAll(); })
    {
        const TFrame single = Drawn(false, draw), batched = Drawn(true, draw);
        int32_t differing = 0, drawn = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t a = single.pixels->ReadPixel(x, y), b = batched.pixels->ReadPixel(x, y);
                if (a != b && differing++ == 0) ADD_FAILURE() << "first difference at " << x << ", " << y << ": " << std::hex << a << " vs " << b;
                drawn += (a & 0xFFFFFF) != 0x14283C;  // not the clear colour
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, kW * kH / 4);
        EXPECT_LE(batched.drawCalls, maxDraws) << "unbatched: " << single.drawCalls;
    }
    SheetRef sheet;
};

TEST_F(DrawBatch, SpritesInEveryBlendTurnedScaledTintedAndCut)
{
    SheetRef other = LoadImageSheet("OTHER", Gradient(32, 32), 0, 0);
    other->SetImage("A", 8, 8, 16, 16);
    other->SetImage("B", 0, 0, 32, 32);
    for (int32_t i = 0; i < 84; ++i) {
        auto s = TSprite::New();
        s->AttachToLayer(1 + i / 28);
        // Runs of three on one texture inside runs of six in one blend.
        const bool first = (i / 3) % 2 == 0;
        s->SetImageSheet(first ? sheet : other);
        s->SetFrames(first ? Names{"A", "B", "ODD", "WIDE"} : Names{"A", "B"});
        s->Frame(i % 4);
        // Reaching past every edge of the field, so some quads are clipped.
        s->Position(static_cast<float>((i * 41) % 190 - 15), static_cast<float>((i * 29) % 150 - 15));
        s->ImageRotation(static_cast<float>(i * 37 % 360) + 0.3f);
        s->Scale(0.6f + (i % 5) * 0.45f, i % 7 == 0 ? -1.3f : 0.8f + (i % 3) * 0.5f);
        s->Color(255 - i * 3, 128 + i, (i * 40) % 256);
        s->Alpha(0.35f + (i % 4) * 0.2f);
        s->Blend(1 + (i / 6) % 7);
    }
    ExpectSameFrames(30);
}

TEST_F(DrawBatch, RipplingGridsTilesAndShapes)
{
    // Grids (their texture repeats) between plain sprites (clamped) of a frame that touches the
    // texture's edges, where filtering reads across them.
    for (int32_t i = 0; i < 6; ++i) {
        auto grid = StageSprite::New()->ToSplit(4, 3);
        grid->AttachToLayer(1);
        grid->SetImageSheet(sheet);
        grid->SetFrames(Names{"WIDE"});
        grid->Position(30.0f + i * 20, 20.0f + i * 15);
        grid->ImageRotation(i * 25.0f);
        grid->Scale(1.5f, 2);
        grid->Fx_Ripple(3, 1, 0.5f, -1, 0);
        auto flat = TSprite::New();
        flat->AttachToLayer(1);
        flat->SetImageSheet(sheet);
        flat->SetFrames(Names{"WIDE"});
        flat->Position(40.0f + i * 20, 25.0f + i * 15);
        flat->ImageRotation(i * 15.0f + 5);
        flat->Scale(1.5f, 2);
    }
    auto tile = Tile::New()->AttachToLayer(2);
    tile->SetImageSheet(sheet);
    tile->ToTile(150, 40, 0);
    tile->Position(80, 30);
    tile->Fx_ScrollTexture(0.3f, 0.1f, -1, 0);
    auto wavy = StageTile::New()->AttachToLayer(2);
    wavy->SetImageSheet(sheet);
    wavy->ToTile(140, 50, 0);
    wavy->Position(75, 90);
    wavy->Alpha(0.6f);
    wavy->Fx_Ripple(4, 1, 0.25f, -1, 0);
    auto star = Shape::Load("STAR", 30, 0, 5);
    star->AttachToLayer(3);
    star->Position(40, 60);
    star->Color(250, 200, 10);
    star->Alpha(0.7f);
    auto ring = Shape::Load("CIRCLE", 25, 6, 24);
    ring->AttachToLayer(3);
    ring->Position(120, 40);
    auto radial = StageShape::LoadRadial(28, 20, static_cast<int32_t>(0xFFFFFFFF), static_cast<int32_t>(0x80FF0000),
                                         static_cast<int32_t>(0xC000FF00), static_cast<int32_t>(0x400000FF));
    radial->AttachToLayer(3);
    radial->Position(110, 85);
    radial->Blend(4);
    Animate();
    ExpectSameFrames(20);
}

TEST_F(DrawBatch, TextsWithShadowBoxLinesSlantWhiteAndRipple)
{
    FontRef font = TFontImage::New()->Load(Gradient(128, 16), platform::FILTEREDIMAGE, "ABCDEFGHIJKLMNOP", 8, 16);
    // In each layer a plain text, then a white one (its tint must not reach the text before),
    // then boxes and lines, then everything but the box.
    const int32_t flagSets[] = {FONT_SHADOW, FONT_SLANT | FONT_WHITE, FONT_CENTER | FONT_BOX | FONT_STRIKE,
                                FONT_RIGHT | FONT_SHADOW | FONT_UNDERLINE | FONT_SLANT};
    for (int32_t i = 0; i < 8; ++i) {
        auto text = TText::New();
        text->AttachToLayer(1 + i / 4);
        text->Font = font;
        text->SetText(18, "ABCDEFG\rHIJKLMNOP", flagSets[i % 4]);
        text->Position(static_cast<float>(20 + (i * 47) % 120), static_cast<float>(15 + (i * 31) % 90));
        text->ImageRotation(i % 3 == 0 ? 0.0f : i * 11.0f);
        text->Color(200, 255 - i * 20, 90 + i * 10);
        text->Alpha(0.5f + (i % 2) * 0.5f);
        if (i % 2 == 1) text->Fx_Ripple(3, 1, 0.4f, -1, 0);
    }
    Animate();
    ExpectSameFrames(40);
    font->Remove();
}

// Random turns, mirrorings, sizes, colours and texture coordinates in runs of one blend: image
// quads, glyph-like polygons of four and five corners (cut into triangles as OpenGL cuts them)
// and untextured polygons, many reaching past the field's edges.
TEST_F(DrawBatch, ThousandsOfRandomQuadsAndPolygons)
{
    platform::ImageRef image = platform::TImage::Create(Gradient(32, 16), platform::FILTEREDIMAGE);
    image->MidHandle();
    ExpectSameFrames(16, [&] {
        std::minstd_rand random(1234);
        auto next = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
        std::vector<float> poly, outline;
        for (int32_t i = 0; i < 1800; ++i) {
            if (i % 150 == 0) Stage2D::SetBlend(i % 300 == 0 ? 3 : 4);
            platform::SetRotation(next(0, 360));
            platform::SetScale(next(-1.5f, 3.5f), next(-1.5f, 3.5f));
            platform::SetColor(static_cast<int32_t>(next(0, 255)), static_cast<int32_t>(next(0, 255)), static_cast<int32_t>(next(0, 255)));
            platform::SetAlpha(next(0, 1));
            const float x = next(-12, kW + 12), y = next(-12, kH + 12);
            if (i < 600) {
                platform::DrawImage(*image, x, y);
                continue;
            }
            const float w = next(0, 30), h = next(0, 30), slant = next(-5, 5);
            poly = {0, 0, next(0, 1), next(0, 1), w, next(0, 4), next(0, 1), next(0, 1), w - slant, h, next(0, 1), next(0, 1),
                    next(0, 3) - slant, h, next(0, 1), next(0, 1)};
            if (i % 2 == 1) poly.insert(poly.end(), {-w * 0.3f, h * 0.5f, next(0, 1), next(0, 1)});
            platform::SetOrigin(x, y);
            if (i < 1200) {
                DrawTexturedPoly(*image, 0, 0, poly, 0);
            } else {
                outline.clear();
                for (size_t k = 0; k < poly.size(); k += 4) outline.insert(outline.end(), {poly[k], poly[k + 1]});
                platform::DrawPoly(outline);
            }
            platform::SetOrigin(0, 0);
        }
    });
}

}  // namespace
