// The program's entry: runs the game and turns a fatal runtime error into a message and exit 1.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/graphics/startup.h"
#include "engine/platform/app.h"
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
        platform::Shutdown();
        return 0;
    } catch (const std::exception& e) {
        platform::ReportFatal(e.what());
        return 1;
    }
}
