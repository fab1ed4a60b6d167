// The effect list operations of scene objects. Effects proper come with the effect records;
// until then the per-frame pass has nothing to run.
#include "engine/graphics/thing.h"

int32_t tTHING::Fx_UpdateAll() { return 0; }
int32_t tTHING::Fx_Pause(std::string_view) { return 0; }
int32_t tTHING::Fx_Resume(std::string_view) { return 0; }

int32_t tTHING::Fx_Clear(std::string_view)
{
    _EffectList.Clear();
    return 0;
}
