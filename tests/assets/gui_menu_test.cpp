// The launcher window's widgets: the hit test, pages, the loading page and its bar following the
// loader, and closing.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/gui_menu.h"
#include "engine/assets/loader.h"
#include "support/gui_fixture.h"
#include "support/native_events.h"

using namespace testing_support;

namespace {

using Clock = std::chrono::steady_clock;

void SetProgress(float total, int32_t loaded)
{
    TLoader::BytesTotal = total;
    TLoader::BytesLoaded = loaded;
    TLoader::CurrentBytesLoaded = 0;
}

class GuiMenu : public GuiTest {
protected:
    void TearDown() override
    {
        SetProgress(0.0f, 0);
        GuiTest::TearDown();
    }
    uint32_t Shown(int32_t x, int32_t y) { return menu->Window->Picture().ReadPixel(x, y); }
    EventRef PanelEvent(int32_t x, int32_t y) const { return TEvent::Create(platform::EVENT_MOUSEUP, menu->Panel, 1, 0, x, y); }
};

// A 34 x 32 bar pattern whose column c has red 7 x c.
PixmapRef BarPattern()
{
    auto p = TPixmap::Create(34, 32, PixelFormat::RGBA8888);
    for (int32_t x = 0; x < 34; ++x) p->Window(x, 0, 1, 32)->ClearPixels(0xFF000000u | static_cast<uint32_t>(7 * x) << 16);
    return p;
}

}  // namespace

TEST_F(GuiMenu, HitTestCountsLeftAndTopEdgesInAndTheFirstOfOverlappingButtons)
{
    GUITabberRef page = menu->AddTabber("main", 0, 0, nullptr);
    GUIButtonRef first = page->AddButton(50, 50, 20, 10, nullptr);   // 40..59 x 45..54
    GUIButtonRef second = page->AddButton(60, 50, 20, 10, nullptr);  // 50..69 x 45..54
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(45, 50)), nullptr);  // no page shown yet
    menu->ShowTabber("main");
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(40, 45)), first);
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(55, 50)), first);
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(65, 50)), second);
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(70, 50)), nullptr);
    EXPECT_EQ(menu->CheckCollision(*PanelEvent(65, 55)), nullptr);
    // A position on a button's own panel counts from that panel.
    EXPECT_EQ(menu->CheckCollision(*TEvent::Create(platform::EVENT_MOUSEMOVE, second->Panel, 0, 0, 20, 0)), nullptr);
    EXPECT_EQ(menu->CheckCollision(*TEvent::Create(platform::EVENT_MOUSEMOVE, second->Panel, 0, 0, 0, 0)), first);
    EXPECT_EQ(menu->CheckCollision(*TEvent::Create(platform::EVENT_MOUSEMOVE, menu, 0, 0, 45, 50)), nullptr);
}

TEST_F(GuiMenu, PagesByNameSharedBackdropsAndUnknownNames)
{
    GUITabberRef one = menu->AddTabber("one", 0, 0, nullptr);
    GUITabberRef two = menu->AddTabber("two", 0, 0, nullptr);
    GUIButtonRef b = one->AddButton(50, 50, 20, 10, nullptr);
    EXPECT_EQ(one->Pixmap, menu->Background);
    EXPECT_EQ(two->Pixmap, menu->Background);
    EXPECT_EQ(menu->Tabber("TwO"), two);
    EXPECT_EQ(menu->Tabber("three"), nullptr);
    EXPECT_EQ(TGUIMenu::Menu("glimo!"), menu);
    EXPECT_EQ(TGUIMenu::Menu("GLIMO!"), nullptr);

    menu->ShowTabber("one");
    EXPECT_TRUE(b->Panel->Visible());
    menu->ShowTabber("nothing");
    EXPECT_FALSE(b->Panel->Visible());
    EXPECT_EQ(menu->ActiveTabber, one);
    EXPECT_EQ(menu->Panel->Pixmap(), menu->Background);
}

TEST_F(GuiMenu, LoadingBarFramesAndTheLoadingPage)
{
    menu->SetLoadingPanel(100, 50, SolidPixmap(20, 10, 0xFF00FF00));
    menu->SetLoadingBar("Loading...", 4, 183, 312, 25, BarPattern(), 0x12F000F0, 2);
    ASSERT_EQ(menu->LoadingPixmaps.size(), 17u);
    EXPECT_EQ(menu->BarOffsetY, 183);
    EXPECT_EQ(menu->BarWidth, 312);
    // Frame i shows the pattern moved right by 2 (i + 1) columns; the last one unmoved, its
    // tenth copy cut to the six columns the bar has left.
    auto red = [](const PixmapRef& p, int32_t x) { return (p->ReadPixel(x, 12) >> 16) & 255; };
    EXPECT_EQ(red(menu->LoadingPixmaps[0], 5), 7u * 3);
    EXPECT_EQ(red(menu->LoadingPixmaps[0], 3), 7u * 1);
    EXPECT_EQ(red(menu->LoadingPixmaps[16], 5), 7u * 5);
    EXPECT_EQ(red(menu->LoadingPixmaps[16], 306), 0u);
    EXPECT_EQ(red(menu->LoadingPixmaps[16], 309), 7u * 3);
    // Bordered with the default colour's bevel.
    EXPECT_EQ(menu->LoadingPixmaps[0]->ReadPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(menu->LoadingPixmaps[0]->ReadPixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(menu->LoadingPixmaps[0]->ReadPixel(310, 23), 0xFF000000u);  // 10, 20, 30 less 100

    // The loading page: the picture and the empty bar in the backdrop.
    menu->ShowTabber("loading");
    EXPECT_EQ(menu->ActiveTabber, nullptr);
    EXPECT_EQ(Shown(105, 55), 0xFF00FF00u);
    EXPECT_EQ(Shown(9, 195), 0xFFF000F0u);
    EXPECT_EQ(Shown(4 + 310, 183 + 23), 0xFF8C008Cu);
    EXPECT_EQ(Shown(0, 0), 0xFF808080u);
    EXPECT_EQ(menu->BarPanel->Width(), 0);
    EXPECT_EQ(menu->BarPanel->Y(), 183);
}

TEST_F(GuiMenu, BarTicksFollowTheLoadersProgressAndNeverReachTheQueue)
{
    // The start-up's one tick event: id 1 from a menu that is no open menu.
    ASSERT_EQ(TGUIMenu::TimerEvent->id, 1);
    ASSERT_NE(std::dynamic_pointer_cast<TGUIMenu>(TGUIMenu::TimerEvent->source), nullptr);
    EXPECT_EQ(TGUIMenu::MenuList.Count(), 1u);

    menu->SetLoadingBar("Loading...", 4, 183, 312, 25, BarPattern(), 0xF000F0, 2);
    menu->ShowTabber("LOADING");
    menu->StartBar(20.0f);
    menu->BarTimer->Stop();  // ticks are emitted by hand below

    SetProgress(100.0f, 50);
    platform::EmitEvent(TGUIMenu::TimerEvent);
    EXPECT_EQ(platform::PollEvent(), nullptr);
    EXPECT_EQ(menu->BarFrame, 1);
    EXPECT_EQ(menu->BarPanel->Width(), 156);
    EXPECT_EQ(menu->BarPanel->Pixmap(), menu->LoadingPixmaps[1]);
    EXPECT_EQ(Shown(9, 195), menu->LoadingPixmaps[1]->ReadPixel(5, 12));
    EXPECT_EQ(Shown(4 + 200, 195), 0xFFF000F0u);

    SetProgress(0.0f, 0);
    platform::EmitEvent(TGUIMenu::TimerEvent);
    EXPECT_EQ(menu->BarPanel->Width(), 0);
    SetProgress(0.0f, 1);  // finished
    for (int i = 0; i < 16; ++i) platform::EmitEvent(TGUIMenu::TimerEvent);
    EXPECT_EQ(menu->BarFrame, 1);  // 17 ticks make the round
    EXPECT_EQ(menu->BarPanel->Width(), 312);

    // Other events pass untouched; any other event of a menu is swallowed.
    platform::EmitEvent(TEvent::Create(1));
    EXPECT_EQ(platform::PollEvent()->id, 1);
    platform::EmitEvent(TEvent::Create(7, menu));
    EXPECT_EQ(platform::PollEvent(), nullptr);

    // Starting twice adds one hook; stopping leaves the bar where it was.
    menu->StartBar(20.0f);
    menu->StopBar();
    EXPECT_TRUE(platform::EmitEventHook().IsEmpty());
    menu->StopBar();
    platform::EmitEvent(TGUIMenu::TimerEvent);
    EXPECT_EQ(platform::PollEvent(), TGUIMenu::TimerEvent);
    EXPECT_EQ(menu->BarFrame, 1);
}

TEST_F(GuiMenu, ATickOfAMenuWithoutFramesLeavesItsBarAlone)
{
    menu->StartBar(20.0f);
    menu->BarTimer->Stop();
    platform::EmitEvent(TGUIMenu::TimerEvent);
    EXPECT_EQ(platform::PollEvent(), nullptr);
    EXPECT_EQ(menu->BarFrame, 0);
    EXPECT_EQ(menu->BarPanel, nullptr);
}

namespace {

// Ends the wait below once the bar has moved, or gives up after 20 s (the bar ticks at 50 Hz).
GUIMenuRef g_barMenu;
Clock::time_point g_giveUpAt;
void WakeOnceTheBarMoves()
{
    if (g_barMenu->BarFrame != 0) platform::PostEvent(TEvent::Create(99));
    else if (Clock::now() > g_giveUpAt) platform::PostEvent(TEvent::Create(0));
}

}  // namespace

TEST_F(GuiMenu, TheBarTimerRunsWhileTheLauncherWaits)
{
    menu->SetLoadingBar("Loading...", 4, 183, 312, 25, BarPattern(), 0xF000F0, 2);
    menu->ShowTabber("loading");
    menu->StartBar(50.0f);
    g_barMenu = menu;
    g_giveUpAt = Clock::now() + std::chrono::seconds(20);
    platform::SetGadgetIdleHandler(&WakeOnceTheBarMoves);
    EXPECT_EQ(platform::WaitGadgetEvent()->id, 99) << "the bar never moved";
    platform::SetGadgetIdleHandler(nullptr);
    g_barMenu.reset();
    EXPECT_GT(menu->BarTimer->Ticks(), 0);
}

TEST_F(GuiMenu, ClosingTheWindowWhileLoadingIsReportedAndCloseStopsEverything)
{
    menu->SetLoadingBar("Loading...", 4, 183, 312, 25, BarPattern(), 0xF000F0, 2);
    GUITabberRef page = menu->AddTabber("main", 0, 0, nullptr);
    GUIButtonRef b = page->AddButton(50, 50, 20, 10, nullptr);
    menu->ShowTabber("loading");
    menu->Window->Show();
    menu->StartBar(20.0f);

    PushWindowEvent(*menu->Window, SDL_WINDOWEVENT_CLOSE);
    EventRef e = platform::WaitGadgetEvent();
    EXPECT_EQ(e->id, platform::EVENT_WINDOWCLOSE);
    EXPECT_EQ(e->source, menu->Window);

    menu->Close();
    closed = true;
    EXPECT_TRUE(platform::EmitEventHook().IsEmpty());
    EXPECT_EQ(menu->BarTimer, nullptr);
    EXPECT_TRUE(menu->Window->Freed());
    EXPECT_TRUE(menu->BarPanel->Freed());
    EXPECT_EQ(TGUIMenu::Menu("glimo!"), nullptr);
    EXPECT_EQ(TGUIMenu::MenuList.Count(), 0u);
    EXPECT_TRUE(menu->Tabbers.empty());
    EXPECT_EQ(b->Panel, nullptr);
    EXPECT_EQ(page->Menu, nullptr);
    EXPECT_EQ(font->removed, 1);
}
