// SDL start-up and shutdown.
#include "engine/platform/app.h"

#include <SDL.h>

#include "engine/platform/display.h"

namespace platform {

bool InitVideo(std::string& error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Keep the GL library (and the driver it loads) until Shutdown: unloading it at each last
    // window's close would drop its symbols while the game still runs. SDL_Quit unloads it, so a
    // leak check at exit sees the driver's blocks unnamed (scripts/soak preloads the driver).
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

void Shutdown()
{
    CloseDisplay();
    SDL_Quit();
}

}  // namespace platform
