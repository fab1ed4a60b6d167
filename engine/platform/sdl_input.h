// The SDL side of polled input: the event pump that feeds the input state, and the pointer's
// warp and visibility. Installed as the input backend when a display opens.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform {

// The open display's window, or null.
SDL_Window* DisplayWindow();

void InstallSdlInput();
// The game's key code for an SDL key code, or 0 for keys the game has no code for.
int32_t KeyFromSdl(int32_t sdlKey);

}  // namespace platform
