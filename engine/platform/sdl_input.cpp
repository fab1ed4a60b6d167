// Takes SDL's system events (never the user events that timers push) and feeds the polled input
// state: keys, buttons, the pointer mapped into field coordinates, typed characters, focus and quit.
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <array>

#include "engine/platform/display.h"
#include "engine/platform/input.h"

namespace platform {
namespace {

// Suspension holds while either flag is set. Gaining focus while still minimised therefore keeps
// the game suspended.
struct FocusState {
    bool focusLost = false;
    bool minimised = false;
};
FocusState g_focus;

// Window pixels are mapped through the pointer viewport into field coordinates of the current
// display's size. With no display, the motion is dropped.
void FeedPointer(float wx, float wy)
{
    const TGraphicsContext* gc = CurrentDisplay();
    if (!gc) return;
    int32_t fx = 0, fy = 0;
    WindowToField(PointerViewport(), gc->width, gc->height, wx, wy, fx, fy);
    FeedMousePosition(fx, fy);
}

// Other buttons map to 0, and that 0 is still passed to FeedMouseButton.
int32_t ButtonFromSdl(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

// Text input arrives as UTF-8; the game's characters are Latin-1, anything beyond is dropped.
void FeedText(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p;
        // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. Any other lead, such as 10xxxxxx, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        ++p;
        if (extra < 0) continue;  // a stray continuation byte
        // Keeps the lead byte's payload bits (0x1F, 0x0F or 0x07). For "é", C3 A9: c = 0xC3 & 0x1F
        // = 3, then (3 << 6) | 0x29 = 0xE9 = 233, which is fed.
        c &= extra == 0 ? 0x7F : (0x3F >> extra);
        // Stops at the first byte that is not a continuation and leaves it for the next round. A
        // cut-short sequence yields a partial value, which the range test below usually rejects.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
        // Control characters and DEL are dropped, so backspace and enter reach the character
        // stream only through key events.
        if (c >= 32 && c < 256 && c != 127) FeedChar(static_cast<int32_t>(c));
    }
}

// Only these four events change the flags. Every other event returns early, so FeedSuspended is
// called only for them.
void FeedWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: g_focus.focusLost = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: g_focus.focusLost = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: g_focus.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: g_focus.minimised = false; break;
    default: return;
    }
    FeedSuspended(g_focus.focusLost || g_focus.minimised);
}

void FeedEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: FeedTerminate(); break;
    case SDL_WINDOWEVENT: FeedWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        if (int32_t key = KeyFromSdl(e.key.keysym.sym); key != 0) FeedKey(key, down);
        // FeedText drops everything below 32, so these editing keys are fed as characters here on
        // each press.
        if (down && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
            FeedChar(e.key.keysym.sym == SDLK_BACKSPACE ? KEY_BACKSPACE : KEY_ENTER);
        break;
    }
    case SDL_TEXTINPUT: FeedText(e.text.text); break;
    case SDL_MOUSEMOTION: FeedPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position is fed before the button, so the press or release happens at the place SDL
        // reported for it.
        FeedPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        FeedMouseButton(ButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default: break;
    }
}

void PumpEvents()
{
    // Without SDL video nothing is pumped, so polling before a display opens is harmless.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_PumpEvents();
    std::array<SDL_Event, 32> events;
    int n = 0;
    // Only events below SDL_USEREVENT are taken, in batches of 32, until none are left. User
    // events pushed by timers stay queued for whoever reads them.
    while ((n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_USEREVENT - 1)) > 0)
        for (int i = 0; i < n; ++i) FeedEvent(events[i]);
}

// Does the reverse of FeedPointer: field coordinates go to window pixels, and the pointer is
// warped there.
void MovePointer(int32_t x, int32_t y)
{
    const TGraphicsContext* gc = CurrentDisplay();
    if (!gc) return;
    int32_t wx = 0, wy = 0;
    FieldToWindow(PointerViewport(), gc->width, gc->height, x, y, wx, wy);
    SDL_WarpMouseInWindow(DisplayWindow(), wx, wy);
}

void ShowPointer(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace

// Letters and digits map contiguously from KEY_A and KEY_0. F1 to F12 give 112 to 123, so F5 gives
// 116. Keypad 1 to 9 give 97 to 105, and keypad 0 is a separate case giving 96.
int32_t KeyFromSdl(int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KEY_A + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return KEY_0 + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return 112 + (sdlKey - SDLK_F1);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return 97 + (sdlKey - SDLK_KP_1);
    switch (sdlKey) {
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_UP: return KEY_UP;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_LSHIFT: return 160;
    case SDLK_RSHIFT: return 161;
    case SDLK_LCTRL: return 162;
    case SDLK_RCTRL: return 163;
    case SDLK_LALT: return 164;
    case SDLK_RALT: return 165;
    default: return 0;
    }
}

void InstallSdlInput()
{
    // Clears the focus flags left by any earlier display before the new backend is set.
    g_focus = FocusState{};
    TInputBackend backend;
    backend.poll = PumpEvents;
    backend.movePointer = MovePointer;
    backend.showPointer = ShowPointer;
    SetInputBackend(backend);
}

}  // namespace platform
