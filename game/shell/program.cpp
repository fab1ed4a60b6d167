// The program's entry: the one place that catches the program's end.
#include "game/shell/program.h"

#include <exception>

#include "engine/platform/app.h"
#include "engine/platform/log.h"
#include "engine/platform/signals.h"
#include "game/base/program_end.h"
#include "game/base/settings.h"
#include "game/shell/main_cycle.h"
#include "game/shell/startup.h"

namespace {

// Set through SetProgramBody before RunGlimo is called; while it stays null, the main cycle runs.
ProgramBody g_body = nullptr;

}  // namespace

void SetProgramBody(ProgramBody body) { g_body = body; }

int32_t RunGlimo()
{
    static bool ran = false;
    if (ran) return 0;
    // The flag is set before anything runs, so even a call after a run that failed returns 0 at
    // once.
    ran = true;
    platform::KeepStandardStreams();
    platform::InstallTerminationSignals();
    platform::SetDisplayLostHook(&SaveSettingsAtEnd);
    int32_t status = 0;
    try {
        StartUp();
        if (g_body) g_body();
        else RunMainCycle();
    } catch (const TProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& e) {
        platform::ReportFatal(e.what());
        status = platform::FATAL_STATUS;
    }
    // Reached after a normal return or after either catch, so the platform is shut down before the
    // status is handed back.
    platform::Shutdown();
    return status;
}
