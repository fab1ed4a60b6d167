// The SDL event pump feeding polled input: presses since last asked, typed characters, the
// pointer mapped into field coordinates (windowed and letterboxed full screen), focus and quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/platform/display.h"
#include "engine/platform/input.h"

namespace {

void PushKey(SDL_Keycode key, bool down, bool repeat = false)
{
    // Each helper pushes a synthetic event onto SDL's queue. Reading input drains that queue, so
    // the tests query input without pumping first.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

void PushText(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most size-1 bytes into the zeroed event, so the text always ends with a NUL.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushButton(uint8_t button, bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushWindow(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    SDL_PushEvent(&e);
}

class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(platform::OpenDisplay(1024, 768, 0, 60, 0), nullptr);
        // Drains pending system events and clears key and button counts, so each test starts from
        // no input.
        platform::PollSystem();
        platform::FlushKeys();
        platform::FlushMouse();
    }
    void TearDown() override { platform::CloseDisplay(); }
};

TEST_F(Input, KeyPressesCountSinceLastAskedAndRepeatsAreNotPresses)
{
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, true, true);
    PushKey(SDLK_ESCAPE, false);
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_m, true);
    // Two downs count. The repeat does not.
    EXPECT_EQ(platform::KeyHit(platform::KEY_ESCAPE), 2);
    // Reading the count resets it.
    EXPECT_EQ(platform::KeyHit(platform::KEY_ESCAPE), 0);
    // The last event for the key was a press, so it is still held.
    EXPECT_EQ(platform::KeyDown(platform::KEY_ESCAPE), 1);
    EXPECT_EQ(platform::KeyHit(platform::KEY_M), 1);
    PushKey(SDLK_p, true);
    // The pending press is discarded along with the counts.
    platform::FlushKeys();
    EXPECT_EQ(platform::KeyHit(platform::KEY_P), 0);
}

TEST_F(Input, TypedCharactersQueueAsLatin1WithBackspaceAndReturn)
{
    PushText("a\xC3\xA9");          // a, e acute
    // The euro sign is dropped, but the B after it in the same text event is still queued.
    PushText("\xE2\x82\xAC" "B");   // the euro sign has no Latin-1 code: dropped
    PushKey(SDLK_BACKSPACE, true);
    PushKey(SDLK_RETURN, true);
    std::vector<int32_t> typed;
    for (int32_t c = platform::GetChar(); c != 0; c = platform::GetChar()) typed.push_back(c);
    // Backspace and Return arrive as codes 8 and 13 in the character queue.
    EXPECT_EQ(typed, (std::vector<int32_t>{'a', 0xE9, 'B', 8, 13}));
}

TEST_F(Input, ButtonsCountPressesAndTheLeftIsHeld)
{
    PushButton(SDL_BUTTON_LEFT, true, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, true, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, false, 10, 20);
    PushButton(SDL_BUTTON_RIGHT, true, 10, 20);
    PushButton(SDL_BUTTON_MIDDLE, true, 10, 20);
    // The left button is 1, the right 2 and the middle 3. The right was pressed twice, with a
    // release between.
    EXPECT_EQ(platform::MouseHit(1), 1);
    EXPECT_EQ(platform::MouseDown(1), 1);
    EXPECT_EQ(platform::MouseHit(2), 2);
    EXPECT_EQ(platform::MouseHit(3), 1);
    // In a window, the pointer's coordinates pass through unchanged.
    EXPECT_EQ(platform::MouseX(), 10);
    EXPECT_EQ(platform::MouseY(), 20);
    PushButton(SDL_BUTTON_LEFT, false, 10, 20);
    EXPECT_EQ(platform::MouseDown(1), 0);
}

TEST_F(Input, FocusLossSuspendsAndQuitTerminates)
{
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(platform::AppSuspended());
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Regaining focus alone is not enough while the window is minimised.
    EXPECT_TRUE(platform::AppSuspended());  // still minimised
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    // Restoring clears the suspension, since focus came back earlier.
    EXPECT_FALSE(platform::AppSuspended());
    EXPECT_FALSE(platform::AppTerminate());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event sets the terminate flag.
    EXPECT_TRUE(platform::AppTerminate());
}

TEST_F(Input, UserEventsAreLeftForTheirOwnConsumer)
{
    SDL_Event user{};
    user.type = SDL_USEREVENT + 3;
    SDL_PushEvent(&user);
    PushKey(SDLK_a, true);
    EXPECT_EQ(platform::KeyHit(platform::KEY_A), 1);
    SDL_Event left{};
    // The user event is still queued after the key was read, so input handling skipped it.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(left.type, SDL_USEREVENT + 3u);
}

TEST(InputFullScreen, PointerIsMappedIntoTheLetterboxedFieldAndClamped)
{
    // An 800 x 400 field on the 1024 x 768 desktop: scaled by 1.28, with bars of 128 above and below.
    ASSERT_NE(platform::OpenDisplay(800, 400, 32, 60, 0), nullptr);
    const platform::TViewport vp = platform::PointerViewport();
    ASSERT_EQ(vp.w, 1024);
    ASSERT_EQ(vp.y, 128);
    struct Case {
        int wx, wy, fx, fy;
    };
    // Window x and y map to field coordinates by subtracting the bar and dividing by 1.28, then
    // truncating and clamping. For 1023,639: 1023/1.28=799.2 → 799 and 511/1.28=399.2 → 399. For
    // 600,20: 468.75 → 468, and y above the field clamps to 0. For 100,760: 493.75 clamps to 399.
    for (const Case& c : {Case{0, 128, 0, 0}, Case{512, 384, 400, 200}, Case{1023, 639, 799, 399}, Case{600, 20, 468, 0},
                          Case{100, 760, 78, 399}}) {
        PushMotion(c.wx, c.wy);
        platform::PollSystem();
        EXPECT_EQ(platform::MouseX(), c.fx) << c.wx << "," << c.wy;
        EXPECT_EQ(platform::MouseY(), c.fy) << c.wx << "," << c.wy;
    }
    platform::CloseDisplay();
}

}  // namespace
