// The termination signals' handler: the first signal sets the flag, and so do those that come
// with it; a later one ends the process as the signal's default would, and any signal ends it at
// once while a wait that cannot ask the flag is under way. The kernel gives a signal sent to the
// process to any one of its threads that does not block it (SDL's, the mixer's and curl's threads
// included), so the handler does only what is sound on any thread, and no wait counts on being
// woken by it: each asks the flag at least once a second.
#include "engine/platform/signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Signals sent together are one request: systemd's SIGTERM and SIGHUP at a logout or shutdown,
// a closed terminal's repeated hangups. They come within milliseconds.
constexpr int64_t kTogetherNs = 1'000'000'000;

// Read and written by handlers on any thread: lock-free atomics are safe there.
std::atomic<int64_t> g_firstAt{0};   // when the first signal came (monotonic ns, never 0), 0 before
std::atomic<int> g_exitStatus{-1};  // -1: a signal only sets the flag
std::atomic<pid_t> g_program{0};
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free);

// clock_gettime may be called in a handler.
int64_t MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::max<int64_t>(1, static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
}

void OnTermination(int signal)
{
    if (const int status = g_exitStatus; status >= 0) _exit(status);
    const int64_t now = MonotonicNs();
    int64_t first = 0;
    if (g_firstAt.compare_exchange_strong(first, now) || now - first < kTogetherNs) return;
    // A later signal: the program is stuck where the flag is not asked. The default action ends
    // it once the handler returns (the signal is blocked until then); the save is atomic.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

// In a child forked once the program ends at a signal: the child ends with it.
void EndWithTheProgram()
{
    const int status = g_exitStatus;
    if (status < 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_program) _exit(status);  // the program ended before the line above
}

}  // namespace

void InstallTerminationSignals()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = &OnTermination;
    sigemptyset(&action.sa_mask);
    // Reads and writes (the settings' save) carry on in whichever thread takes the signal.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);  // nohup stays in force
    }
}

bool TerminationSignalled() { return g_firstAt != 0; }

void ExitOnTerminationSignal(int status)
{
    g_program = getpid();
    g_exitStatus = status;
    static const bool tied = pthread_atfork(nullptr, nullptr, &EndWithTheProgram) == 0;
    (void)tied;
    if (g_firstAt != 0) _exit(status);
}

}  // namespace platform
