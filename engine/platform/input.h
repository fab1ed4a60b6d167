// Polled input and application state: presses per key and mouse button since last asked, typed
// characters, the held left button, the pointer in field coordinates, suspended and terminate.
// The display layer feeds it from SDL's events; tests may feed it directly.
#pragma once

#include <cstdint>

namespace platform {

// Key codes as the game uses them (ASCII-like for letters and digits).
enum Key : int32_t {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_0 = 48,
    KEY_A = 65,
    KEY_M = 77,
    KEY_P = 80,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
};
inline constexpr int32_t KEY_COUNT = 256;

// Takes the pending events (the display layer's pump; does nothing without a display).
void PollSystem();

int32_t KeyHit(int32_t key);        // presses since last asked, then 0
int32_t KeyDown(int32_t key);
int32_t MouseHit(int32_t button);   // 1 left, 2 right, 3 middle
int32_t MouseDown(int32_t button);
int32_t MouseX();
int32_t MouseY();
void MoveMouse(int32_t x, int32_t y);
void ShowMouse();
void HideMouse();
bool MouseShown();
// Next typed character (Latin-1 code, 8 Backspace, 13 Return), or 0.
int32_t GetChar();
void FlushKeys();
void FlushMouse();
bool AppSuspended();
// A terminate request fed, or a termination signal (engine/platform/signals.h).
bool AppTerminate();

// Feeding the state (the display layer and tests).
void FeedKey(int32_t key, bool down);
void FeedMouseButton(int32_t button, bool down);
void FeedMousePosition(int32_t x, int32_t y);
void FeedChar(int32_t code);
void FeedSuspended(bool suspended);
void FeedTerminate();

// The display layer's hooks for pumping events and moving or showing the pointer.
struct TInputBackend {
    void (*poll)() = nullptr;
    void (*movePointer)(int32_t x, int32_t y) = nullptr;
    void (*showPointer)(bool show) = nullptr;
};
void SetInputBackend(const TInputBackend& backend);

// Sees the system pointer shown or hidden, at each change (a test's trace recorder sets it).
using PointerObserver = void (*)(bool shown);
void SetPointerObserver(PointerObserver observer);

// While on, the backend's events are not taken: the fed state is the only input (a scripted run).
void SetInputScripted(bool on);

}  // namespace platform
