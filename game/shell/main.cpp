// The program's entry: runs the game and turns a fatal runtime error into a message and exit 1.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/startup.h"
#include "engine/platform/app.h"
#include "engine/platform/display.h"
#include "engine/platform/log.h"

int main()
{
    try {
        Stage2DStartup();
        std::string why;
        if (!platform::InitVideo(why)) {
            std::fprintf(stderr,
                         "glimo!: no display to open (%s).\n"
                         "Run it on a virtual display instead: xvfb-run -a ./run.sh\n",
                         why.c_str());
            return 1;
        }
        // Until the shell's cycle exists: show the game screen for a moment.
        platform::SetAppTitle("glimo!");
        SetScreenMode("WINDOWED");
        SetDriver("OPENGL");
        Stage2D::Graphics(1024, 768, 32, 60, 0);
        for (int frame = 0; frame < 30; ++frame) {
            platform::Cls();
            platform::Flip(1);
        }
        platform::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        platform::ReportFatal(e.what());
        return 1;
    }
}
