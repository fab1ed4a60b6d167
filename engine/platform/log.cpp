// Debug log, standard output and fatal reporting.
#include "engine/platform/log.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/signals.h"

namespace platform {

bool DebugLogOn()
{
    static const bool on = [] {
        const char* v = std::getenv("GLIMO_DEBUG");
        return v && *v && std::string_view(v) != "0";
    }();
    return on;
}

void DebugLog(std::string_view line)
{
    if (!DebugLogOn()) return;
    std::fprintf(stderr, "[debug] %.*s\n", static_cast<int>(line.size()), line.data());
}

namespace {

PrintObserver g_printObserver = nullptr;
bool g_printQuiet = false;

}  // namespace

void SetPrintObserver(PrintObserver observer) { g_printObserver = observer; }

void SetPrintQuiet(bool quiet) { g_printQuiet = quiet; }

void Print(std::string_view line)
{
    if (g_printObserver) g_printObserver(line);
    if (g_printQuiet) return;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void RuntimeError(const std::string& message) { throw TRuntimeError(message); }

void ReportFatal(const std::string& message)
{
    std::fprintf(stderr, "glimo!: %s\n", message.c_str());
    std::fflush(stderr);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string_view name = driver ? driver : "";
        if (name != "offscreen" && name != "dummy") {
            // The box is modal and takes no signal: one that ends the program ends it now, the
            // box with it, with the error's status.
            ExitOnTerminationSignal(FATAL_STATUS);
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "glimo!", message.c_str(), nullptr);
        }
    }
}

}  // namespace platform
