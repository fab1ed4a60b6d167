// SDL start-up and shutdown.
#include "engine/platform/app.h"

#include <SDL.h>

namespace platform {

bool InitVideo(std::string& error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void Shutdown() { SDL_Quit(); }

}  // namespace platform
