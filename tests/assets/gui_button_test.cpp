// Pixmap buttons: the border, the three pictures, labels and the highlight's moves.
#include <gtest/gtest.h>

#include "engine/assets/audio.h"
#include "engine/assets/gui_menu.h"
#include "support/gui_fixture.h"

using namespace testing_support;

namespace {

// The colour of a pixel as 0xRRGGBB.
uint32_t Rgb(const PixmapRef& p, int32_t x, int32_t y) { return p->ReadPixel(x, y) & 0xFFFFFF; }

class GuiButton : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        page = menu->AddTabber("main", 0, 0, nullptr);
        // 40 x 20 at (30, 40).
        a = page->AddButton(50, 50, 40, 20, nullptr);
        a->SetLabel("a", 0.75f, 0.75f, 1.0f);
        b = page->AddButton(50, 100, 40, 20, nullptr);
        b->SetLabel("b", 0.75f, 0.75f, 1.0f);
    }
    GUITabberRef page;
    GUIButtonRef a, b;
};

}  // namespace

TEST(GuiBorder, FrameAndBevelWithTheCornersEachSideTakes)
{
    struct Case {
        GUIColor rgb;
        int32_t pushed;
        uint32_t topLeft, bottomRight;
    } cases[] = {
        {{255, 255, 255}, 0, 0xFFFFFF, 0x9B9B9B},
        {{50, 120, 99}, 0, 0xFFFFFF, 0x001400},
        {{255, 255, 255}, 1, 0x9B9B9B, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        auto p = SolidPixmap(5, 4, 0xFF123456);
        TGUIButton::PasteBorder(*p, c.rgb, c.pushed);
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(p->ReadPixel(x, 0), 0xFF000000u);
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(p->ReadPixel(x, 3), 0xFF000000u);
        EXPECT_EQ(p->ReadPixel(0, 1), 0xFF000000u);
        EXPECT_EQ(p->ReadPixel(4, 2), 0xFF000000u);
        EXPECT_EQ(Rgb(p, 1, 1), c.topLeft);
        EXPECT_EQ(Rgb(p, 2, 1), c.topLeft);
        EXPECT_EQ(Rgb(p, 1, 2), c.topLeft);  // the left bevel wins the lower corner
        EXPECT_EQ(Rgb(p, 3, 1), c.bottomRight);  // the right bevel wins the upper corner
        EXPECT_EQ(Rgb(p, 2, 2), c.bottomRight);
        EXPECT_EQ(Rgb(p, 3, 2), c.bottomRight);
        EXPECT_EQ(p->ReadPixel(3, 2) >> 24, 255u);
    }
}

TEST_F(GuiButton, RectangleFromTheCentreTruncates)
{
    GUIButtonRef wide = page->AddButton(160, 148, 312, 25, nullptr);
    EXPECT_EQ(wide->X1, 4);
    EXPECT_EQ(wide->Y1, 135);
    EXPECT_EQ(wide->X2, 316);
    EXPECT_EQ(wide->Y2, 160);
    EXPECT_EQ(wide->Panel->X(), 4);
    EXPECT_EQ(wide->Panel->Width(), 312);
    EXPECT_FALSE(wide->Panel->Visible());
    EXPECT_EQ(wide->ClickIt, &TGUIButton::ClickMe);
}

TEST_F(GuiButton, PicturesTakeOwnColoursElseTheMenusAndCarryTheLabel)
{
    a->DefaultRGB = {1, 2, 3};
    menu->ShowTabber("MAIN");
    ASSERT_TRUE(a->DefaultPixmap && a->OverlayPixmap && a->PushedPixmap);
    EXPECT_EQ(a->CurrentPixmap, a->DefaultPixmap);
    EXPECT_EQ(a->Panel->Pixmap(), a->DefaultPixmap);
    EXPECT_EQ(a->DefaultPixmap->width, 40);
    EXPECT_EQ(Rgb(a->DefaultPixmap, 5, 5), 0x010203u);
    EXPECT_EQ(Rgb(a->OverlayPixmap, 5, 5), 0xC8D2DCu);
    EXPECT_EQ(Rgb(a->PushedPixmap, 5, 5), 0x78828Cu);
    EXPECT_EQ(Rgb(b->DefaultPixmap, 5, 5), 0x0A141Eu);
    // The bevel: light above unless pushed.
    EXPECT_EQ(Rgb(a->DefaultPixmap, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(Rgb(a->PushedPixmap, 1, 1), 0x141E28u);
    // The label (3 x 5 after scaling, white at alpha 254) sits in the middle, without the
    // font's dropped top rows: 255 at 254 over clear black is 253, that over the fill 251.
    EXPECT_EQ(a->DefaultPixmap->ReadPixel(19, 9), 0xFFFBFBFBu);
    EXPECT_EQ(Rgb(a->DefaultPixmap, 17, 9), 0x010203u);
}

TEST_F(GuiButton, LabelAlphaScalesEachPixelsOpacity)
{
    a->SetLabel("a", 1.0f, 1.0f, 0.8f);
    a->RebuildLabel();
    // White at alpha 203 over the clear black highlight gives 202, that over the fill 162.
    EXPECT_EQ(a->DefaultPixmap->ReadPixel(19, 9), 0xFFA2A4A6u);
}

TEST(GuiLabel, ALabelWiderThanItsHighlightIsNarrowedToFitAndKeepsItsHeight)
{
    // 10 red columns, 40 white, 10 blue; 6 rows.
    auto label = SolidPixmap(60, 6, 0xFFFFFFFF);
    label->Window(0, 0, 10, 6)->ClearPixels(0xFFFF0000);
    label->Window(50, 0, 10, 6)->ClearPixels(0xFF0000FF);
    struct Case {
        int32_t width;
        uint32_t left, right;  // the label's colour at columns 1 and width - 2
    } cases[] = {
        {40, 0xFF0000u, 0x0000FFu},  // narrowed to 38: both ends show
        {70, 0x000000u, 0x000000u},  // fits: centred at 5, the highlight's clear black beside it
    };
    // Blending keeps 255/256 of a colour: compare the high bits of each channel.
    auto colour = [](const PixmapRef& p, int32_t x, int32_t y) { return Rgb(p, x, y) & 0xF0F0F0u; };
    for (const Case& c : cases) {
        PixmapRef h = LabelledHighlight(nullptr, *label, c.width, 10);
        EXPECT_EQ(colour(h, 1, 5), c.left & 0xF0F0F0u) << c.width;
        EXPECT_EQ(colour(h, c.width - 2, 5), c.right & 0xF0F0F0u) << c.width;
        for (int32_t y : {1, 8}) EXPECT_EQ(h->ReadPixel(c.width / 2, y) >> 24, 0u) << "rows 2 to 7 only";
        for (int32_t y : {2, 7}) EXPECT_EQ(colour(h, c.width / 2, y), 0xF0F0F0u);
    }
}

TEST_F(GuiButton, RelabelRebuildsOnShowButHoverKeepsTheOldPictureUntilThen)
{
    menu->ShowTabber("main");
    PixmapRef oldHover = a->OverlayPixmap, oldDefault = a->DefaultPixmap;
    a->SetLabel("start game", 0.75f, 0.75f, 0.8f);
    EXPECT_EQ(a->Label, "START GAME");
    EXPECT_EQ(a->DefaultPixmap, nullptr);
    a->SetOverlay(0);
    EXPECT_EQ(a->Panel->Pixmap(), oldHover);
    a->Show();
    EXPECT_NE(a->DefaultPixmap, oldDefault);
    EXPECT_NE(a->OverlayPixmap, oldHover);
    EXPECT_EQ(a->Panel->Pixmap(), a->DefaultPixmap);
    EXPECT_EQ(page->Button("Start Game"), a);
    EXPECT_EQ(page->Button("quit"), nullptr);
}

TEST_F(GuiButton, HighlightMovesPicturesAndPlaysTheHoverSound)
{
    auto sample = std::make_shared<TAudioSample>();
    sample->pcm.assign(4410, 1000);
    menu->SoundOverlay = LoadAudio(platform::LoadSound(sample, platform::SOUND_LOOP), 1.0f);
    menu->ShowTabber("main");

    EXPECT_EQ(TGUIButton::SetCurrent(*menu, a, 1), 1);
    EXPECT_EQ(a->CurrentPixmap, a->OverlayPixmap);
    EXPECT_TRUE(menu->SoundOverlay->Channel->Playing());
    menu->SoundOverlay->StopMe();

    // The same button again: nothing moves and no sound.
    EXPECT_EQ(TGUIButton::SetCurrent(*menu, a, 1), 0);
    EXPECT_FALSE(menu->SoundOverlay->Channel->Playing());

    // Pressed, then released over it: back to hover.
    a->SetPushed(0);
    EXPECT_EQ(a->IsPushed(), 1);
    EXPECT_EQ(TGUIButton::SetCurrent(*menu, a, 1), 0);
    EXPECT_EQ(a->CurrentPixmap, a->OverlayPixmap);

    // Dragged onto b with the button held: b shows pushed, a its default.
    TGUIButton::Clicked = 1;
    EXPECT_EQ(TGUIButton::SetCurrent(*menu, b, 0), 1);
    EXPECT_EQ(b->IsPushed(), 1);
    EXPECT_EQ(a->CurrentPixmap, a->DefaultPixmap);
    TGUIButton::Clicked = 0;

    // A button marked Pushed keeps its picture when the highlight arrives.
    b->Pushed = 1;
    b->SetDefault(0);
    TGUIButton::SetCurrent(*menu, nullptr, 0);
    EXPECT_EQ(TGUIButton::SetCurrent(*menu, b, 0), 1);
    EXPECT_EQ(b->CurrentPixmap, b->DefaultPixmap);

    // Leaving every button still sounds when asked.
    EXPECT_EQ(TGUIButton::SetCurrent(*menu, nullptr, 1), 1);
    EXPECT_TRUE(menu->SoundOverlay->Channel->Playing());
}

TEST_F(GuiButton, RemovingAnyButtonClearsTheHighlightAndTheCallback)
{
    menu->ShowTabber("main");
    TGUIButton::SetCurrent(*menu, a, 0);
    b->Remove();
    EXPECT_EQ(TGUIButton::Current, nullptr);
    EXPECT_EQ(b->ClickIt, nullptr);
    EXPECT_EQ(b->Panel, nullptr);
    EXPECT_EQ(b->Menu, nullptr);
}
