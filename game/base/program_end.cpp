// The program's end and its steps.
#include "game/base/program_end.h"

#include <string>

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/layer.h"
#include "engine/platform/log.h"
#include "game/base/settings.h"

namespace {

// Null until SetStepObserver sets it; ReachStep then passes each step's name to it after logging.
StepObserver g_observer = nullptr;

}  // namespace

void EndProgram(int32_t status) { throw TProgramEnd{status}; }

void TerminateProgram()
{
    // Settings are saved first, and EndProgram throws only after assets, layers and audio are
    // released, so no line after it runs.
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
