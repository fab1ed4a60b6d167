// The stand-in screens.
#include "game/shell/stand_ins.h"

#include "engine/platform/input.h"
#include "game/shell/frame_step.h"
#include "game/shell/settings.h"

int32_t GameStandIn::Run()
{
    TScreenFrame frame;
    // The callbacks capture nothing and ignore their void* argument. Begin answers 1 once Esc is
    // hit and 0 otherwise.
    frame.Begin = [](void*) { return platform::KeyHit(platform::KEY_ESCAPE) != 0 ? 1 : 0; };
    frame.Terminating = [](void*) { SaveINI(); };
    return RunScreen(frame);
}
