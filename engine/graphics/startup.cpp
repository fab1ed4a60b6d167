// Start-up order of the engine. Steps for parts of the engine not built yet join here in order.
#include "engine/graphics/startup.h"

#include "engine/assets/audio.h"
#include "engine/assets/loader.h"
#include "engine/graphics/easing.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/orbit.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/mixer.h"

std::string CurrentAudioDriver = "default";

namespace {

int32_t g_started = 0;

}  // namespace

int32_t Stage2DStartup()
{
    if (g_started != 0) return 0;
    g_started = 1;

    // Audio: the first channel brings up the default output.
    TAudio::FreeChannel = platform::AllocChannel();

    // Time base.
    TGlobalTimer::_Time_ = platform::Millisecs();
    TGlobalTimer::_CheckTime_ = static_cast<int32_t>(static_cast<uint32_t>(TGlobalTimer::_Time_) + 1000u);

    // Renderer tables: created empty here, filled when the display first opens.
    Stage2D::CreateTables();

    TAudio::SetFreeVolume(0.6f);

    // The chunked asset load ticks with this event.
    CreateLoaderEvent();

    platform::FlipHook().Add(&TGlobalTimer::UpdateFramerate, nullptr, 0);

    // The first layer builds the ten numbered ones; it stays in THINGS unnumbered.
    tLAYER::New();

    // The first orbit and easing states build the path and curve tables before any effect runs.
    std::make_shared<ORBIT_FX>();
    std::make_shared<EASING_FX>();

    platform::OpenAudio(CurrentAudioDriver);
    return 0;
}
