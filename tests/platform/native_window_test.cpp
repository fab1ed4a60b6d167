// Native windows: what the panels composite to, and which gadget gets which mouse event.
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/platform/native_window.h"
#include "support/native_events.h"

using namespace platform;
using namespace testing_support;

namespace {


class NativeWindowTest : public ::testing::Test {
protected:
    // Every test gets a hidden 40x30 window, and the queue is then flushed so each wait sees only
    // the events the test pushes.
    void SetUp() override
    {
        // A test stuck waiting must die of the runner's signal, not turn it into a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        window = TNativeWindow::Create("t\xE9st", 0, 0, 40, 30, WINDOW_TITLEBAR | WINDOW_CLIENTCOORDS | WINDOW_HIDDEN);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { window->Free(); }

    std::shared_ptr<TNativeWindow> window;
};

// Positions are checked in the source gadget's own coordinates.
void ExpectEvent(const EventRef& e, int32_t id, const GadgetRef& source, int32_t x, int32_t y)
{
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, id);
    EXPECT_EQ(e->source, source);
    EXPECT_EQ(e->x, x);
    EXPECT_EQ(e->y, y);
}

}  // namespace

TEST_F(NativeWindowTest, PanelsCompositeColourTiledPixmapsAndChildrenClipped)
{
    auto back = TPanel::Create(window, 0, 0, 40, 30, PANEL_ACTIVE);
    back->SetColor(0, 0, 255);
    // A 2x1 tile: opaque red, then half-transparent green over the blue background.
    auto tile = TPixmap::Create(2, 1, PixelFormat::RGBA8888);
    tile->WritePixel(0, 0, 0xFFFF0000);
    tile->WritePixel(1, 0, 0x8000FF00);
    back->SetPixmap(tile);
    auto child = TPanel::Create(back, 30, 20, 20, 20, PANEL_ACTIVE);  // reaches past the window
    child->SetColor(255, 255, 255);
    auto hidden = TPanel::Create(back, 0, 0, 5, 5, PANEL_PASSIVE);
    hidden->SetColor(1, 2, 3);
    hidden->Hide();

    const TPixmap& p = window->Picture();
    // The 2x1 tile repeats. (0,0) and (2,7) fall on its red column and (3,0) on the green one,
    // where alpha 128 over blue gives green 0x80 and blue 0x7F. The hidden panel at the corner
    // does not show.
    EXPECT_EQ(p.ReadPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p.ReadPixel(2, 7), 0xFFFF0000u);
    EXPECT_EQ(p.ReadPixel(3, 0), 0xFF00807Fu);  // 128/255 green over blue
    // The child spans 30..49 by 20..39 but is clipped to the window, so (39,29) is white and
    // (28,19), just outside it, is tile red.
    EXPECT_EQ(p.ReadPixel(30, 20), 0xFFFFFFFFu);
    EXPECT_EQ(p.ReadPixel(39, 29), 0xFFFFFFFFu);
    EXPECT_EQ(p.ReadPixel(28, 19), 0xFFFF0000u);

    // A change shows at the next look; a freed panel is gone.
    child->SetShape(0, 0, 1, 1);
    // Reshaped to 1x1 at the origin, the child covers (0,0), and (30,20) turns back to tile red.
    EXPECT_EQ(window->Picture().ReadPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(window->Picture().ReadPixel(30, 20), 0xFFFF0000u);
    child->Free();
    EXPECT_EQ(window->Picture().ReadPixel(0, 0), 0xFFFF0000u);
    window->Present();
}

TEST_F(NativeWindowTest, MouseEventsGoToTheActivePanelUnderThePointerWithLocalPositions)
{
    auto back = TPanel::Create(window, 0, 0, 40, 30, PANEL_ACTIVE);
    auto a = TPanel::Create(back, 10, 10, 10, 5, PANEL_ACTIVE);
    auto b = TPanel::Create(back, 25, 10, 10, 5, PANEL_ACTIVE);
    auto passive = TPanel::Create(back, 0, 20, 10, 10, PANEL_PASSIVE);
    b->Disable();

    // a spans 10..19 by 10..14, so (12,11) is local (2,1).
    PushMouseMove(*window, 12, 11);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEMOVE, a, 2, 1);
    // Onto a disabled panel: a hears it leave, the panel behind answers.
    PushMouseMove(*window, 26, 12);
    // a's leave carries the new position in its own coordinates, 26-10 and 12-10. The disabled b
    // is passed over, so back gets the move.
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSELEAVE, a, 16, 2);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEMOVE, back, 26, 12);
    PushMouseMove(*window, 3, 25);
    // The passive panel lies under (3,25) but takes no events.
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEMOVE, back, 3, 25);
    // Leaving the window.
    PushWindowEvent(*window, SDL_WINDOWEVENT_LEAVE);
    PushMouseMove(*window, 19, 14);
    // After the window leave, back's leave keeps its last position, and then a gets the move at
    // 19-10, 14-10.
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSELEAVE, back, 3, 25);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEMOVE, a, 9, 4);
    (void)passive;
}

TEST_F(NativeWindowTest, ThePressedPanelGetsTheDragAndTheRelease)
{
    auto back = TPanel::Create(window, 0, 0, 40, 30, PANEL_ACTIVE);
    auto a = TPanel::Create(back, 10, 10, 10, 5, PANEL_ACTIVE);

    // (11,11) is (1,1) in a, and with no button argument the event's data is 1.
    PushMouseButton(*window, true, 11, 11);
    EventRef down = WaitGadgetEvent();
    ExpectEvent(down, EVENT_MOUSEDOWN, a, 1, 1);
    EXPECT_EQ(down->data, 1);
    PushMouseMove(*window, 30, 20);
    // With the button held, a keeps the pointer: after its leave it still gets the move and the
    // release, at 30-10, 20-10.
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSELEAVE, a, 20, 10);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEMOVE, a, 20, 10);
    PushMouseButton(*window, false, 30, 20);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEUP, a, 20, 10);
    // Released: the panel under the pointer hears again.
    PushMouseButton(*window, true, 30, 20, SDL_BUTTON_RIGHT);
    EventRef right = WaitGadgetEvent();
    // Nothing is held now, so the panel under the pointer takes the press; the right button gives
    // data 2.
    ExpectEvent(right, EVENT_MOUSEDOWN, back, 30, 20);
    EXPECT_EQ(right->data, 2);
}

TEST_F(NativeWindowTest, CloseBoxAndQuitRequestAreReported)
{
    PushWindowEvent(*window, SDL_WINDOWEVENT_CLOSE);
    PushQuit();
    // The close box comes with the window as source and position 0,0, ahead of the quit pushed
    // after it.
    ExpectEvent(WaitGadgetEvent(), EVENT_WINDOWCLOSE, window, 0, 0);
    EXPECT_EQ(WaitGadgetEvent()->id, EVENT_APPTERMINATE);
    EXPECT_TRUE(AppTerminate());
}

TEST_F(NativeWindowTest, FreeingAPanelAfterItsWindowIsHarmless)
{
    auto back = TPanel::Create(window, 0, 0, 40, 30, PANEL_ACTIVE);
    auto child = TPanel::Create(back, 1, 1, 5, 5, PANEL_ACTIVE);
    // Freeing the window frees its panels, and the later Free calls are expected to pass without
    // failing.
    window->Free();
    EXPECT_TRUE(child->Freed());
    child->Free();
    back->Free();
    window->Free();
    EXPECT_FALSE(back->Shown());
}

TEST(NativeDesktop, HasASize)
{
    int32_t w = 0, h = 0;
    DesktopSize(w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

TEST_F(NativeWindowTest, TimerTicksReachTheSameWait)
{
    auto tick = TEvent::Create(77);
    auto timer = TTimer::Create(50.0, tick);
    // The tick comes through the gadget wait as the very event object given to the timer.
    EXPECT_EQ(WaitGadgetEvent(), tick);
    timer->Stop();
}

namespace {

std::shared_ptr<TNativeWindow> g_window;
int g_idleCalls = 0;
// The first idle wait feeds a click; later ones do nothing.
void FeedAClick()
{
    if (++g_idleCalls == 1) PushMouseButton(*g_window, true, 5, 5);
}

std::vector<std::string> g_opened;
bool RecordURL(const std::string& url)
{
    g_opened.push_back(url);
    return true;
}

}  // namespace

TEST_F(NativeWindowTest, TheIdleHandlerRunsWhenTheWaitFindsNothingAndWhatItFeedsComesNext)
{
    auto back = TPanel::Create(window, 0, 0, 40, 30, PANEL_ACTIVE);
    g_window = window;
    SetGadgetIdleHandler(&FeedAClick);
    PostEvent(TEvent::Create(3));
    // A queued event is returned without idling. The next wait finds nothing, calls the handler,
    // and returns the click it pushed.
    EXPECT_EQ(WaitGadgetEvent()->id, 3);
    EXPECT_EQ(g_idleCalls, 0);
    ExpectEvent(WaitGadgetEvent(), EVENT_MOUSEDOWN, back, 5, 5);
    EXPECT_EQ(g_idleCalls, 1);
    // Cleared so later tests neither feed clicks nor keep this window alive.
    SetGadgetIdleHandler(nullptr);
    g_window.reset();
}

TEST(NativeURL, TheOpenerSeamGetsTheAddressUnchanged)
{
    SetURLOpener(&RecordURL);
    // The space and query characters reach the recorder unchanged, and OpenURL returns the
    // recorder's true.
    EXPECT_TRUE(OpenURL("http://example.org/a b?c=1&d"));
    SetURLOpener(nullptr);
    EXPECT_EQ(g_opened, (std::vector<std::string>{"http://example.org/a b?c=1&d"}));
}
