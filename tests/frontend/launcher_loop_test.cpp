// The launcher's page loop over plain widgets: a stand-in font and solid pictures, two pages
// driven by the system's mouse events through the real wait.
#include <gtest/gtest.h>

#include "engine/assets/gui_menu.h"
#include "game/frontend/launcher/splash.h"
#include "support/gui_fixture.h"
#include "support/native_events.h"

using namespace testing_support;

namespace {

int32_t g_startClicks = 0;

int32_t StartClicked()
{
    ++g_startClicks;
    TSplash::Menu->ShowTabber("about");
    return 0;
}
int32_t BackClicked()
{
    TSplash::Menu->ShowTabber("main");
    return 0;
}
int32_t QuitClicked() { return 1; }

class LauncherLoop : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        TSplash::Menu = menu;
        g_startClicks = 0;
    }
    void TearDown() override
    {
        TSplash::Menu.reset();
        GuiTest::TearDown();
    }
    // The next event of the window, put through the launcher's loop; true when a click asked to start.
    bool Step(EventRef& e)
    {
        e = platform::WaitGadgetEvent();
        return TSplash::HandleEvent(*e) == TSplashAction::Start;
    }
    uint32_t Shown(int32_t x, int32_t y) { return menu->Window->Picture().ReadPixel(x, y); }
};

}  // namespace

TEST_F(LauncherLoop, TwoPagesFollowTheMouseHighlightClicksAndSwitch)
{
    GUITabberRef main = menu->AddTabber("main", 0, 0, SolidPixmap(20, 20, 0xFFFF0000));
    GUITabberRef about = menu->AddTabber("About", 0, 0, SolidPixmap(20, 20, 0xFF0000FF));
    GUIButtonRef start = main->AddButton(160, 100, 100, 20, &StartClicked);  // 110..209 x 90..109
    GUIButtonRef quit = main->AddButton(160, 150, 100, 20, &QuitClicked);
    GUIButtonRef back = about->AddButton(160, 100, 100, 20, &BackClicked);
    for (const GUIButtonRef& b : {start, quit, back}) b->SetLabel("x", 0.75f, 0.75f, 0.8f);
    menu->ShowTabber("main");
    menu->Window->Show();
    EXPECT_EQ(Shown(5, 5), 0xFFFF0000u);
    EXPECT_EQ(Shown(50, 50), 0xFF808080u);
    EXPECT_EQ(Shown(112, 95), start->DefaultPixmap->ReadPixel(2, 5));
    EXPECT_FALSE(back->Panel->Visible());

    EventRef e;
    PushMouseMove(*menu->Window, 120, 95);
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(e->source, start->Panel);
    EXPECT_EQ(TGUIButton::Current, start);
    EXPECT_EQ(start->Panel->Pixmap(), start->OverlayPixmap);

    PushMouseButton(*menu->Window, true, 120, 95);
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(start->IsPushed(), 1);
    EXPECT_EQ(Shown(112, 95), start->PushedPixmap->ReadPixel(2, 5));

    // The click switches pages; the button now under the pointer takes the highlight.
    PushMouseButton(*menu->Window, false, 120, 95);
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(g_startClicks, 1);
    EXPECT_EQ(menu->ActiveTabber, about);
    EXPECT_EQ(Shown(5, 5), 0xFF0000FFu);
    EXPECT_FALSE(start->Panel->Visible());
    EXPECT_FALSE(quit->Panel->Visible());
    EXPECT_EQ(TGUIButton::Current, back);
    EXPECT_EQ(Shown(112, 95), back->OverlayPixmap->ReadPixel(2, 5));
    EXPECT_EQ(start->CurrentPixmap, start->DefaultPixmap);

    // Off the button: it hears the pointer leave and gives up the highlight.
    PushMouseMove(*menu->Window, 121, 95);
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(e->source, back->Panel);
    PushMouseMove(*menu->Window, 150, 150);
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(e->id, platform::EVENT_MOUSELEAVE);
    EXPECT_EQ(TGUIButton::Current, nullptr);
    EXPECT_EQ(back->CurrentPixmap, back->DefaultPixmap);
    EXPECT_FALSE(Step(e));  // the move itself, over no button
    EXPECT_EQ(e->id, platform::EVENT_MOUSEMOVE);

    // Back to the main page, then a click that closes the launcher.
    PushMouseButton(*menu->Window, true, 120, 95);
    PushMouseButton(*menu->Window, false, 120, 95);
    EXPECT_FALSE(Step(e));
    EXPECT_FALSE(Step(e));
    EXPECT_EQ(menu->ActiveTabber, main);
    PushMouseButton(*menu->Window, true, 160, 150);
    PushMouseButton(*menu->Window, false, 160, 150);
    EXPECT_FALSE(Step(e));
    EXPECT_TRUE(Step(e));
    EXPECT_EQ(g_startClicks, 1);
}
