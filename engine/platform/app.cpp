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
    // Keep the GL library (and the driver it loads) for the whole run: unloading it at the last
    // window's close would drop its symbols before the leak check can tell them apart.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

void Shutdown()
{
    CloseDisplay();
    SDL_Quit();
}

}  // namespace platform
