// Synthetic SDL input for native window tests: mouse moves, presses, releases and window events
// queued as the system would queue them for one window.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/platform/native_window.h"

namespace testing_support {

inline void PushMouseMove(const platform::TNativeWindow& window, int32_t x, int32_t y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window.SystemId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

inline void PushMouseButton(const platform::TNativeWindow& window, bool down, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window.SystemId();
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void PushWindowEvent(const platform::TNativeWindow& window, uint8_t what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.SystemId();
    e.window.event = what;
    SDL_PushEvent(&e);
}

inline void PushQuit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace testing_support
