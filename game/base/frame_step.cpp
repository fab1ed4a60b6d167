// The shared frame.
#include "game/base/frame_step.h"

#include "engine/assets/audio.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/platform/display.h"
#include "engine/platform/input.h"
#include "game/base/program_end.h"

// Either the platform's own suspension flag or a window without focus counts as suspended.
int32_t AppSuspended() { return platform::AppSuspended() || WindowActive() == 0 ? 1 : 0; }

int32_t RunFrame(const TScreenFrame& frame)
{
    // A non-zero Begin returns before the scene is updated, drawn or flipped, so that frame shows
    // nothing new.
    if (frame.Begin)
        if (int32_t r = frame.Begin(frame.screen)) return r;
    tLAYER::UpdateAll();
    TAudio::UpdateAll();
    if (frame.Update)
        if (int32_t r = frame.Update(frame.screen)) return r;
    platform::Cls();
    tLAYER::DrawAll();
    platform::Flip(1);
    int32_t result = 0;
    // Called only when the hook exists and the application is suspended, after the flip.
    if (frame.Suspended && AppSuspended() != 0) result = frame.Suspended(frame.screen);
    // Checked on every frame that reaches the flip, including one where Suspended has just given a
    // non-zero result.
    if (platform::AppTerminate()) TerminateProgram();
    return result;
}

int32_t RunScreen(const TScreenFrame& frame)
{
    // The loop leaves only through a non-zero hook result.
    for (;;)
        if (int32_t r = RunFrame(frame)) return r;
}
