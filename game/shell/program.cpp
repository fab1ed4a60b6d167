// The program's entry and end. The end is an exception of its own kind, not derived from
// std::exception, so nothing on the way catches it by mistake.
#include "game/shell/program.h"

#include <exception>
#include <string>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/layer.h"
#include "engine/platform/app.h"
#include "engine/platform/log.h"
#include "game/base/settings.h"
#include "game/shell/main_cycle.h"
#include "game/shell/startup.h"

namespace {

struct TProgramEnd {
    int32_t status;
};

StepObserver g_observer = nullptr;
ProgramBody g_body = nullptr;

}  // namespace

void EndProgram(int32_t status) { throw TProgramEnd{status}; }

void TerminateProgram()
{
    SaveSettingsAtEnd();
    TLoader::RemoveAll("ALL");
    tLAYER::RemoveAllEntity();
    TAudio::StopAll();
    EndProgram(0);
}

void ReachStep(const char* name)
{
    if (platform::DebugLogOn()) platform::DebugLog(std::string("step: ") + name);
    if (g_observer) g_observer(name);
}

void SetStepObserver(StepObserver observer) { g_observer = observer; }

void SetProgramBody(ProgramBody body) { g_body = body; }

int32_t RunGlimo()
{
    static bool ran = false;
    if (ran) return 0;
    ran = true;
    int32_t status = 0;
    try {
        StartUp();
        if (g_body) g_body();
        else RunMainCycle();
    } catch (const TProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& e) {
        platform::ReportFatal(e.what());
        status = 1;
    }
    platform::Shutdown();
    return status;
}
