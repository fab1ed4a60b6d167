// What every engine benchmark starts with: headless drivers, the engine on a clock the
// benchmark moves by hand (one frame = 16 ms), the angle tables, and a way to keep set-up chatter
// off standard output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/startup.h"
#include "engine/platform/clock.h"

inline uint32_t g_now = 1000;
inline uint32_t BenchClock() { return g_now; }

inline void StartBenchEngine()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SetMillisecsSource(&BenchClock);
    Stage2DStartup();
    Stage2D::FillAngleTables();
}

// One frame of the engine's own work: the clock moves on and every object runs its effects.
inline void BenchFrameUpdate()
{
    g_now += 16;
    tLAYER::UpdateAll();
}

// Runs fn with standard output silenced, so only figures reach it.
inline void Quietly(const std::function<void()>& fn)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    fn();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
}
