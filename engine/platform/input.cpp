// Input state kept between polls.
#include "engine/platform/input.h"

#include <array>
#include <deque>

#include "engine/platform/signals.h"

namespace platform {
namespace {

// Shared by every query and feed below. The hit counters count presses since the last ask, and
// down holds the current state. The mouse arrays are indexed by button 1..3, so slot 0 is never
// used. The pointer starts as shown.
struct State {
    std::array<int32_t, KEY_COUNT> hits{};
    std::array<bool, KEY_COUNT> down{};
    std::array<int32_t, 4> mouseHits{};
    std::array<bool, 4> mouseDown{};
    int32_t mouseX = 0, mouseY = 0;
    bool shown = true;
    std::deque<int32_t> chars;
    bool suspended = false;
    bool terminate = false;
    bool scripted = false;
    TInputBackend backend;
    PointerObserver pointerObserver = nullptr;
};

State g;

bool ValidKey(int32_t key) { return key >= 0 && key < KEY_COUNT; }
// The button number indexes the four-slot mouse arrays directly: 1 left, 2 right, 3 middle.
bool ValidButton(int32_t b) { return b >= 1 && b <= 3; }

// Presses counted since the last ask, then forgotten.
int32_t TakeCount(int32_t& count)
{
    int32_t n = count;
    count = 0;
    return n;
}

// The menus hide the pointer every frame: only a change is told to the observer.
void SetPointerShown(bool show)
{
    // The backend hears every call, even one that repeats the current state.
    const bool changed = g.shown != show;
    g.shown = show;
    if (g.backend.showPointer) g.backend.showPointer(show);
    if (changed && g.pointerObserver) g.pointerObserver(show);
}

}  // namespace

void PollSystem()
{
    // Each query below polls first (except MouseX, MouseY and MouseShown), so it sees the events
    // pending up to that moment.
    if (g.backend.poll && !g.scripted) g.backend.poll();
}

int32_t KeyHit(int32_t key)
{
    PollSystem();
    // For example, feeding down, up, down for a key leaves its count at 2: the first KeyHit
    // returns 2 and the next returns 0.
    return ValidKey(key) ? TakeCount(g.hits[key]) : 0;
}

int32_t KeyDown(int32_t key)
{
    PollSystem();
    return ValidKey(key) && g.down[key] ? 1 : 0;
}

int32_t MouseHit(int32_t button)
{
    PollSystem();
    return ValidButton(button) ? TakeCount(g.mouseHits[button]) : 0;
}

int32_t MouseDown(int32_t button)
{
    PollSystem();
    return ValidButton(button) && g.mouseDown[button] ? 1 : 0;
}

// No poll here: this is the position as of the last poll or feed.
int32_t MouseX() { return g.mouseX; }
int32_t MouseY() { return g.mouseY; }

void MoveMouse(int32_t x, int32_t y)
{
    g.mouseX = x;
    g.mouseY = y;
    if (g.backend.movePointer) g.backend.movePointer(x, y);
}

void ShowMouse() { SetPointerShown(true); }
void HideMouse() { SetPointerShown(false); }

bool MouseShown() { return g.shown; }

int32_t GetChar()
{
    PollSystem();
    // An empty queue reads as 0; FeedChar never queues 0, so 0 always means none.
    if (g.chars.empty()) return 0;
    int32_t c = g.chars.front();
    g.chars.pop_front();
    return c;
}

void FlushKeys()
{
    PollSystem();
    // The down state is kept, so a key held through a flush still reads as down.
    g.hits.fill(0);
    g.chars.clear();
}

void FlushMouse()
{
    PollSystem();
    g.mouseHits.fill(0);
}

bool AppSuspended()
{
    PollSystem();
    return g.suspended;
}

bool AppTerminate()
{
    PollSystem();
    return g.terminate || TerminationSignalled();
}

void FeedKey(int32_t key, bool down)
{
    if (!ValidKey(key)) return;
    // Only an up-to-down change counts, so repeated down feeds while the key is held add nothing.
    if (down && !g.down[key]) ++g.hits[key];
    g.down[key] = down;
}

void FeedMouseButton(int32_t button, bool down)
{
    if (!ValidButton(button)) return;
    if (down && !g.mouseDown[button]) ++g.mouseHits[button];
    g.mouseDown[button] = down;
}

void FeedMousePosition(int32_t x, int32_t y)
{
    g.mouseX = x;
    g.mouseY = y;
}

void FeedChar(int32_t code)
{
    // Codes outside 1..255, including 0, are dropped.
    if (code > 0 && code < 256) g.chars.push_back(code);
}

void FeedSuspended(bool suspended) { g.suspended = suspended; }
void FeedTerminate() { g.terminate = true; }

void SetInputBackend(const TInputBackend& backend) { g.backend = backend; }

void SetPointerObserver(PointerObserver observer) { g.pointerObserver = observer; }

void SetInputScripted(bool on) { g.scripted = on; }

}  // namespace platform
