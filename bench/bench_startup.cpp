// The game's start-up as a player meets it: the time from the process's start (and from main)
// to the first frame of the first game, and the peak resident memory by then. Headless (SDL's
// offscreen video, dummy audio), with a fresh settings folder and no score server.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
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
    platform::FlipHook().Add(&OnFlip, nullptr, 0);
    const int32_t status = RunGlimo();
    std::filesystem::remove_all(home);
    if (status != 0 || g_fromMain < 0) {
        std::fprintf(stderr, "bench_startup: the game did not reach its first frame (status %d)\n", status);
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("startup_process_to_first_game_frame %.0f ms\n", g_fromProcess);
    std::printf("startup_main_to_first_game_frame %.1f ms\n", g_fromMain);
    std::printf("startup_peak_resident_memory %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
