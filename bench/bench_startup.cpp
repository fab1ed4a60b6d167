// The game's start-up as a player meets it, step by step up to the title screen: the launcher's
// loading of the whole archive on its real timers (the time, the bytes and the rate beside the
// loader's fixed rate of 10,240 bytes a 30 Hz tick), the intro's loading up to its first frame,
// the title screen's from the intro's end up to its first frame, the time from the process's
// start (and from main) to that frame, and the peak resident memory by then. Headless (SDL's
// offscreen video, dummy audio), with a fresh settings folder and no score server; START GAME is
// clicked as soon as the launcher's main page shows, and the intro is skipped as soon as it lets
// a key through. The run ends by itself on the title screen's first frame, or fails after two
// minutes without it.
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
#include "engine/platform/log.h"
#include "engine/platform/native_window.h"
#include "game/base/program_end.h"
#include "game/frontend/launcher/splash.h"
#include "game/shell/program.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_mainStart;
double g_fromMain = -1, g_fromProcess = -1;

// A start-up that has not reached the title screen by then never will: the run ends, failed.
constexpr std::chrono::seconds GIVE_UP_AFTER{120};

void GiveUpWhenLate()
{
    if (Clock::now() - g_mainStart > GIVE_UP_AFTER) platform::FeedTerminate();
}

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
    GiveUpWhenLate();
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

// The steps after the launcher, by the program's step names.
std::string g_step;
Clock::time_point g_introStart, g_introFirstFrame, g_introEnd, g_titleFirstFrame;
bool g_introShown = false, g_titleShown = false;

void OnStep(const char* name)
{
    g_step = name;
    if (g_step == "INTRO") g_introStart = Clock::now();
    if (g_step == "PLAYER SET-UP") g_introEnd = Clock::now();
}

double MsBetween(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::milli>(to - from).count(); }

// The intro's first frame and the title screen's: measure; the title's ends the run.
TObjectRef OnFlip(int32_t, const TObjectRef& data, const TObjectRef&)
{
    GiveUpWhenLate();
    if (g_step.starts_with("INTRO")) {
        if (!g_introShown) g_introFirstFrame = Clock::now();
        g_introShown = true;
        platform::FeedChar(' ');  // skips the intro once it takes keys
    }
    if (g_step == "MAIN MENU" && !g_titleShown) {
        g_titleShown = true;
        g_titleFirstFrame = Clock::now();
        g_fromMain = MsBetween(g_mainStart, g_titleFirstFrame);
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

    platform::SetPrintQuiet(true);  // the game's own lines stay off the figures
    SetStepObserver(&OnStep);
    platform::SetGadgetIdleHandler(&OnLauncherIdle);
    platform::FlipHook().Add(&OnFlip, nullptr, 0);
    const int32_t status = RunGlimo();
    std::filesystem::remove_all(home);
    if (status != 0 || !g_loaded || !g_introShown || !g_titleShown) {
        std::fprintf(stderr, "bench_startup: the game did not reach the title screen (status %d)\n", status);
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double loadMs = MsBetween(g_loadStart, g_loadEnd);
    std::printf("launcher_loading_time %.0f ms\n", loadMs);
    std::printf("launcher_loading_bytes %.0f KiB\n", g_loadBytes / 1024.0);
    std::printf("launcher_loading_rate %.1f KiB/s\n", g_loadBytes / 1024.0 / (loadMs / 1000.0));
    std::printf("launcher_chunk_rate_limit %.1f KiB/s\n", 10240.0 * 30.0 / 1024.0);
    std::printf("launcher_loading_time_at_30_ticks_a_second %.0f ms\n", static_cast<double>(g_loadTicks) * 1000.0 / 30.0);
    std::printf("intro_loading_time %.1f ms\n", MsBetween(g_introStart, g_introFirstFrame));
    std::printf("title_loading_time %.1f ms\n", MsBetween(g_introEnd, g_titleFirstFrame));
    std::printf("startup_process_to_title_screen %.0f ms\n", g_fromProcess);
    std::printf("startup_main_to_title_screen %.1f ms\n", g_fromMain);
    std::printf("startup_peak_resident_memory %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
