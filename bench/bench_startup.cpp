// The game's start-up as a player meets it: the launcher's loading of the whole archive on its
// real timers (the time, the bytes and the rate beside the loader's fixed rate of 10,240 bytes a
// 30 Hz tick), the time from the process's start (and from main) to the first frame of the first
// game, and the peak resident memory by then. Headless (SDL's offscreen video, dummy audio), with
// a fresh settings folder and no score server; START GAME is clicked as soon as the main page shows.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/loader.h"
#include "engine/platform/event.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/native_window.h"
#include "game/base/program_end.h"
#include "game/frontend/launcher/splash.h"
#include "game/shell/program.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_mainStart;
bool g_inGame = false;
double g_fromMain = -1, g_fromProcess = -1;

// Seconds since boot at which this process started, from /proc (clock-tick resolution).
double ProcessAgeSeconds()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command's closing parenthesis start at field 3; the start time is field 22.
    std::string rest = stat.substr(close + 2);
    size_t pos = 0;
    for (int field = 3; field < 22; ++field) pos = rest.find(' ', pos) + 1;
    const double started = std::stod(rest.substr(pos)) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

// The launcher's loading: from the first wait with bytes queued to the first wait on a page.
Clock::time_point g_loadStart, g_loadEnd;
bool g_loading = false, g_loaded = false;
double g_loadBytes = 0;
int64_t g_loadTicks = 0;

void OnLauncherIdle()
{
    const GUIMenuRef& menu = TSplash::Menu;
    if (!menu || g_loaded) return;
    if (!menu->ActiveTabber) {
        if (!g_loading && TLoader::BytesTotal > 0) {
            g_loading = true;
            g_loadStart = Clock::now();
            // The loader's own pace: a tick per 10,240 bytes of a file and one more to close it.
            TLoader::LoadingFiles.ForEach([](const LoaderDataRef& r) { g_loadTicks += (r->Size + 10239) / 10240 + 1; });
        }
        g_loadBytes = std::max(g_loadBytes, static_cast<double>(TLoader::BytesTotal));
        return;
    }
    g_loaded = true;
    g_loadEnd = Clock::now();
    // START GAME, as a click on the window's panel would report it.
    platform::PostEvent(TEvent::Create(platform::EVENT_MOUSEUP, menu->Panel, 1, 0, 160, 222));
}

void OnStep(const char* name) { g_inGame = std::string(name) == "GAME"; }

// The first flip inside the game shows its first frame: measure, then end the run.
TObjectRef OnFlip(int32_t, const TObjectRef& data, const TObjectRef&)
{
    if (g_inGame && g_fromMain < 0) {
        g_fromMain = std::chrono::duration<double, std::milli>(Clock::now() - g_mainStart).count();
        g_fromProcess = ProcessAgeSeconds() * 1000.0;
        platform::FeedTerminate();
    }
    return data;
}

}  // namespace

int main()
{
    g_mainStart = Clock::now();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("GLIMO_SCORE_HOST");
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("glimo-bench-" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);

    SetStepObserver(&OnStep);
    platform::SetGadgetIdleHandler(&OnLauncherIdle);
    platform::FlipHook().Add(&OnFlip, nullptr, 0);
    const int32_t status = RunGlimo();
    std::filesystem::remove_all(home);
    if (status != 0 || g_fromMain < 0 || !g_loaded) {
        std::fprintf(stderr, "bench_startup: the game did not reach its first frame (status %d)\n", status);
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double loadMs = std::chrono::duration<double, std::milli>(g_loadEnd - g_loadStart).count();
    std::printf("launcher_loading_time %.0f ms\n", loadMs);
    std::printf("launcher_loading_bytes %.0f KiB\n", g_loadBytes / 1024.0);
    std::printf("launcher_loading_rate %.1f KiB/s\n", g_loadBytes / 1024.0 / (loadMs / 1000.0));
    std::printf("launcher_chunk_rate_limit %.1f KiB/s\n", 10240.0 * 30.0 / 1024.0);
    std::printf("launcher_loading_time_at_30_ticks_a_second %.0f ms\n", static_cast<double>(g_loadTicks) * 1000.0 / 30.0);
    std::printf("startup_process_to_first_game_frame %.0f ms\n", g_fromProcess);
    std::printf("startup_main_to_first_game_frame %.1f ms\n", g_fromMain);
    std::printf("startup_peak_resident_memory %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
