// Pictures on the headless display: a sheet loaded from an archive built by our writer, sprites
// and tiles drawn and read back, textures across a display re-open, and the textured polygon.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/textured_poly.h"
#include "engine/graphics/tile.h"
#include "support/asset_files.h"
#include "support/display_fixture.h"

namespace {

using testing_support::Bytes;
using Names = std::vector<std::string>;

// The colours are ARGB with full alpha. Colour() strips the alpha byte so they compare with
// Pixel's RGB value.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// A 16 x 8 PNG: its left half red, its right half blue.
Bytes RedBluePng()
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 16;
    img.height = 8;
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) px.insert(px.end(), {uint8_t(x < 8 ? 255 : 0), 0, uint8_t(x < 8 ? 0 : 255), 255});
    // The first write, with a null buffer, only reports the size needed. The second fills the
    // buffer, and the resize trims to the size actually written.
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr);
    out.resize(size);
    return out;
}

class Pictures : public testing_support::DisplayTest {
protected:
    // The PNG is written, the media folder is packed into an archive and registered, and the file
    // is queued, loaded and decrypted. Only then can LoadImageSheet open it by its "Packed::"
    // path. The red and blue 8 × 8 frames are defined last.
    void SetUp() override
    {
        DisplayTest::SetUp();
        dir.Write("media/game/image/redblue.png", RedBluePng());
        TBank packed = Pack(*ScanDir(dir / "media", {}));
        TPack::AddPack(dir.Write("Packed.qpk", Bytes(packed.begin(), packed.end())));
        TLoader::ToLoad("GAME", "Packed::media\\game\\image\\redblue.png");
        TLoader::LoadAll("GAME", 0);
        TLoader::DecryptFiles();
        sheet = LoadImageSheet("SHEET", "Packed::media\\game\\image\\redblue.png", 0, 0);
        sheet->SetImage("red", 0, 0, 8, 8);
        sheet->SetImage("blue", 8, 0, 8, 8);
    }
    void TearDown() override
    {
        // The loader is cleared before the display fixture tears down.
        TLoader::ClearAll();
        DisplayTest::TearDown();
    }
    static void Redraw()
    {
        platform::Cls();
        tLAYER::DrawAll();
    }
    static uint32_t Colour(uint32_t argb) { return argb & 0xFFFFFF; }

    testing_support::TempDir dir;
    SheetRef sheet;
};

// The frames are picked by upper-case names although they were defined in lower case. An 8 × 8
// frame centred at (12, 12) covers 8 to 15, and at 40 it covers 36 to 43. The draws after
// re-opening check that the textures are rebuilt.
TEST_F(Pictures, SpritesShowTheirNamedFramesAndSurviveADisplayReopen)
{
    EXPECT_EQ(sheet->FullWidth, 16);
    auto red = TSprite::New()->AttachToLayer(1);
    red->SetImageSheet(sheet);
    red->SetFrames(Names{"RED"});
    red->Position(12, 12);
    auto blue = std::dynamic_pointer_cast<TSprite>(red->Copy());
    blue->SetFrames(Names{"BLUE"});
    blue->Position(40, 12);
    Redraw();
    EXPECT_EQ(Pixel(12, 12), Colour(kRed));
    EXPECT_EQ(Pixel(8, 8), Colour(kRed));
    EXPECT_EQ(Pixel(15, 15), Colour(kRed));
    EXPECT_EQ(Pixel(16, 12), 0u);  // an 8 x 8 frame centred on its position
    EXPECT_EQ(Pixel(40, 12), Colour(kBlue));
    EXPECT_EQ(Pixel(36, 8), Colour(kBlue));

    Stage2D::Graphics(kWidth, kHeight, 32, 60, 0);
    Redraw();
    EXPECT_EQ(Pixel(12, 12), Colour(kRed));
    EXPECT_EQ(Pixel(40, 12), Colour(kBlue));
}

// A one-cell StageSprite copying the plain sprite's entity state must match it pixel for pixel.
// The 16 × 8 picture at scale 1.5 is 24 × 12, or 288 pixels, so over 200 must be drawn.
TEST_F(Pictures, AGridOfOneCellDrawsWhatThePlainDrawDoes)
{
    SpriteRef plain = TSprite::New();
    plain->AttachToLayer(1);
    plain->SetImageSheet(sheet);
    plain->Position(20.5f, 17.25f);
    plain->ImageRotation(30);
    plain->Scale(1.5f);
    Redraw();
    PixmapRef flat = platform::GrabPixels(0, 0, kWidth, kHeight);
    plain->Remove();
    auto stage = StageSprite::New()->AttachToLayer(1);
    stage->SetImageSheet(sheet);
    stage->SetEntity(*plain);
    stage->_Visible = 1;
    Redraw();
    PixmapRef grid = platform::GrabPixels(0, 0, kWidth, kHeight);
    int differing = 0, drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += flat->ReadPixel(x, y) != grid->ReadPixel(x, y);
            drawn += (grid->ReadPixel(x, y) & 0xFFFFFF) != 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 200);  // about 24 x 12 pixels, turned
}

// Two copies across make a 32-pixel tile centred at x 32, so the samples at 18, 26, 34 and 42
// alternate red and blue. The 20-wide cut centred at 32 covers 22 to 41: red to 29, blue to 37,
// then red. The second pass runs after the re-open that ends the first.
TEST_F(Pictures, TilesRepeatCutAndSurviveADisplayReopen)
{
    auto tile = Tile::New()->AttachToLayer(1);
    tile->SetImageSheet(sheet);  // the whole 16 x 8 picture, already a power of two
    tile->ToTile(2, 1, 1);
    tile->Position(32, 8);  // covers x 16 to 47, y 4 to 11
    auto cut = StageTile::New()->AttachToLayer(1);
    cut->SetImageSheet(sheet);
    cut->ToTile(20, 8, 0);  // one whole copy and the red part of a second, 4 pixels wide
    cut->Position(32, 30);  // covers x 22 to 41, y 26 to 33
    for (int pass = 0; pass < 2; ++pass) {
        Redraw();
        const std::array<uint32_t, 4> across{Pixel(18, 8), Pixel(26, 8), Pixel(34, 8), Pixel(42, 8)};
        EXPECT_EQ(across, (std::array<uint32_t, 4>{Colour(kRed), Colour(kBlue), Colour(kRed), Colour(kBlue)})) << pass;
        EXPECT_EQ(Pixel(15, 8), 0u);
        EXPECT_EQ(Pixel(48, 8), 0u);
        EXPECT_EQ(Pixel(22, 30), Colour(kRed));
        EXPECT_EQ(Pixel(30, 30), Colour(kBlue));
        EXPECT_EQ(Pixel(41, 30), Colour(kRed));
        EXPECT_EQ(Pixel(42, 30), 0u);
        Stage2D::Graphics(kWidth, kHeight, 32, 60, 0);
    }
    // Scrolled by half a texture width, the colours swap.
    tile->texcoords.u = 0.5f;
    Redraw();
    EXPECT_EQ(Pixel(18, 8), Colour(kBlue));
    EXPECT_EQ(Pixel(26, 8), Colour(kRed));
}

TEST_F(Pictures, TexturedPolygonNeedsAWholeQuadAndRestoresTheTextureState)
{
    platform::TImage& image = *sheet->Image;
    // Four vertices, each x, y, u, v, with u reaching only 0.5, so the square shows just the red
    // half.
    const std::array<float, 16> quad{0, 0, 0, 0, 8, 0, 0.5f, 0, 8, 8, 0.5f, 1, 0, 8, 0, 1};
    glDisable(GL_TEXTURE_2D);
    platform::SetOrigin(4, 4);
    // Only four floats make a single vertex, so nothing is drawn.
    DrawTexturedPoly(image, 0, 0, std::span<const float>(quad.data(), 4), 0);
    EXPECT_EQ(Pixel(6, 6), 0u);
    DrawTexturedPoly(image, 0, 0, quad, 0);
    EXPECT_EQ(Pixel(6, 6), Colour(kRed));
    // The texturing that was off before the draw is still off after it.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    GLuint other = 0;
    glGenTextures(1, &other);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, other);
    DrawTexturedPoly(image, 20, 0, quad, 0);
    EXPECT_EQ(Pixel(26, 6), Colour(kRed));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The texture bound before the draw is bound again afterwards.
    EXPECT_EQ(static_cast<GLuint>(bound), other);
    glDeleteTextures(1, &other);
    platform::SetOrigin(0, 0);
}

}  // namespace
