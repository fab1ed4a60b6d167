// Image sheets without a display: frames by name, texture rectangles, selection, handles, the
// transparent-colour pass, and the texture drop-and-rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/image_sheet.h"
#include "engine/graphics/recording_driver.h"
#include "engine/platform/log.h"
#include "support/engine_fixture.h"

namespace {

class Sheet : public testing_support::EngineTest {
protected:
    // Installs the recording driver and turns on the automatic mid handle before any sheet is
    // loaded, so new sheets start with handles of 0.5.
    void SetUp() override
    {
        EngineTest::SetUp();
        RECORDING_DRIVER::Install();
        platform::SetAutoMidHandle(true);
    }
    static SheetRef Make(const std::string& label, int w, int h) { return LoadImageSheet(label, TPixmap::Create(w, h, PixelFormat::RGBA8888), 2, 0); }
    // UseImage rewrites frame 0 of the sheet's image to the chosen rectangle, so this reads what
    // is currently selected.
    static std::array<float, 4> ShownUV(TImageSheet& s) { return s.Image->Frame(0)->uv; }
};

// The first frame takes the label as its name and is found by a lower-case name as number 1, so
// numbers count from 1. The texture sizes round 600 and 300 up to the powers of two 1024 and 512.
TEST_F(Sheet, LoadMakesOneFrameNamedAfterTheLabel)
{
    SheetRef s = Make("LOGOSHEET", 600, 300);
    EXPECT_EQ(TImageSheet::Sheets.Count(), 1u);
    ASSERT_EQ(s->ImageIndex.size(), 1u);
    EXPECT_EQ(s->ImageIndex[0]->Name, "LOGOSHEET");
    EXPECT_EQ(s->GetFrameNum("logosheet"), 1);
    EXPECT_EQ(s->CurrentImage, s->ImageIndex[0]);
    EXPECT_EQ(s->Pow2Width, 1024);
    EXPECT_EQ(s->Pow2Height, 512);
    EXPECT_EQ(s->OrigHandleX, 0.5f);
    EXPECT_EQ(s->OrigHandleY, 0.5f);
}

// The rectangle clamps to the picture while the frame keeps 128 × 64. Picture pixel (599, 299)
// lands at (599 − 512, 299 − 256) = (87, 43). Column 88 would be x = 600, past the picture, so it
// is transparent. An unknown name gives null.
TEST_F(Sheet, FrameReachingPastTheEdgeClampsItsRectangleButKeepsItsSize)
{
    SheetRef s = Make("S", 600, 300);
    s->Image->pixmaps[0]->WritePixel(599, 299, 0xff112233u);
    FrameRef f = s->SetImage("edge", 512, 256, 128, 64);
    EXPECT_EQ(f->UV, (std::array<float, 4>{0.5f, 0.5f, 0.5859375f, 0.5859375f}));
    EXPECT_EQ(f->Width, 128);
    EXPECT_EQ(f->Height, 64);
    PixmapRef pixels = s->GetFramePixels("EDGE");
    ASSERT_EQ(pixels->width, 128);
    ASSERT_EQ(pixels->height, 64);
    EXPECT_EQ(pixels->ReadPixel(87, 43), 0xff112233u);
    EXPECT_EQ(pixels->ReadPixel(88, 43), 0u);  // outside the picture: transparent
    EXPECT_EQ(pixels->ReadPixel(127, 63), 0u);
    EXPECT_EQ(s->GetFramePixels("missing"), nullptr);
}

// A name matching after trimming and upper-casing updates the existing frame in place, keeping its
// slot 2. The new u0 is 64/256 = 0.25. Frame numbers run from 1 to 3, so 0 and 4 give null.
TEST_F(Sheet, RedefiningByAnyCaseKeepsTheFrameAndItsPlace)
{
    SheetRef s = Make("ENEMIES", 256, 256);
    FrameRef first = s->SetImage("SPOTLIGHT", 0, 0, 8, 8);
    s->SetImage("other", 8, 0, 8, 8);
    FrameRef again = s->SetImage("  spotlight ", 64, 64, 32, 16);
    EXPECT_EQ(again, first);
    EXPECT_EQ(s->ImageIndex.size(), 3u);
    EXPECT_EQ(s->GetFrameNum("Spotlight"), 2);
    EXPECT_EQ(first->UV[0], 0.25f);  // the last definition wins for every holder
    EXPECT_EQ(first->Width, 32);
    EXPECT_EQ(s->Frame(2), first);
    EXPECT_EQ(s->Frame(0), nullptr);
    EXPECT_EQ(s->Frame(4), nullptr);
}

// Names are looked up case-insensitively and returned in the order asked. An unknown name throws
// an error carrying the sheet label, the method and that name.
TEST_F(Sheet, GetFramesInOrderOrStopsNamingTheSheet)
{
    SheetRef s = Make("BONUS", 64, 64);
    FrameRef a = s->SetImage("A", 0, 0, 8, 8);
    FrameRef b = s->SetImage("B", 8, 0, 8, 8);
    EXPECT_EQ(s->GetFrames(std::vector<std::string>{"b", "a"}), (TFrameArray{b, a}));
    EXPECT_EQ(s->GetFrames(TFrameArray{a}), (TFrameArray{a}));
    try {
        s->GetFrames(std::vector<std::string>{"A", "nope"});
        FAIL();
    } catch (const platform::TRuntimeError& e) {
        EXPECT_STREQ(e.what(), " [BONUS:TImageSheet.GetFrames] Frame nope Not found.");
    }
}

// UseImage's offsets shift the rectangle: (16 + 8)/64 = 0.375 and (32 + 8)/64 = 0.625. Handles are
// fractions times the frame size: the default 0.5 gives 8 and 16, and the corner frame's own {0,
// 1} gives 0 and 20. SetHandle(1, 0) replaces the default for plain, giving 16 and 0.
TEST_F(Sheet, UseImageSelectsOnceAndAppliesHandles)
{
    SheetRef s = Make("S", 64, 64);
    FrameRef plain = s->SetImage("PLAIN", 16, 0, 16, 32);
    FrameRef corner = s->SetImage("CORNER", 0, 0, 10, 20, {0, 1});
    platform::TImage* img = s->UseImage(plain, 8, 0);
    EXPECT_EQ(ShownUV(*s), (std::array<float, 4>{0.375f, 0, 0.625f, 0.5f}));
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->handleX, 8);
    EXPECT_EQ(img->handleY, 16);
    s->UseImage(plain, 32, 32);  // already selected: offsets of this call are not applied
    EXPECT_EQ(ShownUV(*s), (std::array<float, 4>{0.375f, 0, 0.625f, 0.5f}));
    s->UseImage(corner);
    EXPECT_EQ(img->handleX, 0);
    EXPECT_EQ(img->handleY, 20);
    s->SetHandle(1, 0);
    s->UseImage(plain);
    EXPECT_EQ(img->handleX, 16);
    EXPECT_EQ(img->handleY, 0);
}

// With the final argument 1, only pixels of alpha 0 are zeroed. An alpha of 1 keeps the whole
// pixel.
TEST_F(Sheet, ClearBlackensOnlyFullyTransparentPixels)
{
    PixmapRef p = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    p->WritePixel(0, 0, 0x00c80a0au);
    p->WritePixel(1, 0, 0x01c80a0au);
    LoadImageSheet("C", p, 2, 1);
    EXPECT_EQ(p->ReadPixel(0, 0), 0u);
    EXPECT_EQ(p->ReadPixel(1, 0), 0x01c80a0au);
}

// A null pixmap fails in Load, and a sheet with no image fails in SetImage. Each message starts
// with the sheet's label.
TEST_F(Sheet, ErrorsNameTheSheet)
{
    try {
        LoadImageSheet("NOPE", PixmapRef{}, 2, 0);
        FAIL();
    } catch (const platform::TRuntimeError& e) {
        EXPECT_STREQ(e.what(), " [NOPE:TImageSheet.Load] Image (pixmap) can't be loaded.");
    }
    TImageSheet empty;
    empty.Label = "E";
    try {
        empty.SetImage("X", 0, 0, 1, 1);
        FAIL();
    } catch (const platform::TRuntimeError& e) {
        EXPECT_STREQ(e.what(), " [E:TImageSheet.SetImage] Image Not loaded.");
    }
}

TEST_F(Sheet, ClearAllThenSetReadyAllKeepsEveryRectangle)
{
    SheetRef s = Make("S", 64, 64);
    FrameRef f = s->SetImage("F", 16, 16, 16, 16);
    s->UseImage(f);
    TImageSheet::ClearAll();
    EXPECT_EQ(s->CurrentImage, nullptr);
    TImageSheet::SetReadyAll();
    s->UseImage(f);
    EXPECT_EQ(ShownUV(*s), (std::array<float, 4>{0.25f, 0.25f, 0.5f, 0.5f}));
}

// Remove takes only this sheet off the list and empties its frames. A frame still held outside
// keeps its size but loses its name, and the image stays set.
TEST_F(Sheet, RemoveEmptiesTheSheetAndItsFrames)
{
    SheetRef s = Make("S", 64, 64);
    SheetRef other = Make("T", 8, 8);
    FrameRef f = s->SetImage("F", 16, 16, 16, 16);
    s->Remove();
    EXPECT_EQ(TImageSheet::Sheets.Count(), 1u);
    EXPECT_EQ(TImageSheet::Sheets.First(), other);
    EXPECT_TRUE(s->ImageIndex.empty());
    EXPECT_EQ(s->CurrentImage, nullptr);
    EXPECT_EQ(f->Name, "");
    EXPECT_EQ(f->Width, 16);
    EXPECT_NE(s->Image, nullptr);
}

// SetData fills an unnamed frame at a numbered slot: 8/128, 16/128, 16/128 and 32/128. It never
// grows the array, so the slots must be made beforehand and slot 256 is ignored.
TEST_F(Sheet, SetDataFillsNumberedFrames)
{
    SheetRef s = Make("FONT", 128, 128);
    s->ImageIndex.resize(256);
    s->SetData(65, 8, 16, 8, 16);
    ASSERT_NE(s->ImageIndex[65], nullptr);
    EXPECT_EQ(s->ImageIndex[65]->Name, "");
    EXPECT_EQ(s->ImageIndex[65]->UV, (std::array<float, 4>{0.0625f, 0.125f, 0.125f, 0.25f}));
    s->SetData(256, 0, 0, 1, 1);  // outside the array: ignored
    EXPECT_EQ(s->ImageIndex.size(), 256u);
}

}  // namespace
