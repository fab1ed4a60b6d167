// SDL start-up and shutdown, the standard streams, and the end on a lost display. Xlib reports a
// lost connection to a handler and calls exit() when it returns; static destructors would then
// close windows over the dead connection, where SDL waits for an answer that never comes (a
// spinning process), or run on two threads at once.
#include "engine/platform/app.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/platform/display.h"

// Last: its macros (None, Status, Bool...) would rename what other headers declare.
#include <X11/Xlib.h>

namespace platform {
namespace {

DisplayLostHook g_displayLost = nullptr;
pid_t g_hookOwner = 0;

int OnDisplayLost(Display*)
{
    // Any thread may find the connection lost; the first one ends the program, the others wait.
    static std::atomic<bool> ending{false};
    if (ending.exchange(true))
        for (;;) pause();
    std::fputs("glimo!: the connection to the display was lost\n", stderr);
    // A child forked with the handler (an error box's) does not save what its program keeps.
    if (g_displayLost && getpid() == g_hookOwner) g_displayLost();
    _exit(1);
}

}  // namespace

void KeepStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free number: this one, as the lower ones are open.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

bool InitVideo(std::string& error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(&OnDisplayLost);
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

void SetDisplayLostHook(DisplayLostHook hook)
{
    g_displayLost = hook;
    g_hookOwner = getpid();
}

}  // namespace platform
