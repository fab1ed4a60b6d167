// The program's end, which any screen may call, and the named steps the program passes through,
// which the debug log shows and a test can observe. The end unwinds to the program's entry
// (game/shell/program), which returns its status.
#pragma once

#include <cstdint>

// The end on its way to the entry: an exception of its own kind, not derived from
// std::exception, so nothing on the way catches it by mistake.
struct TProgramEnd {
    int32_t status;
};

// Ends the program from anywhere inside RunGlimo: unwinds to it, which returns the status.
[[noreturn]] void EndProgram(int32_t status);

// The end on a terminate request, a closed window or a quit, whatever the screen: saves what
// the player set, releases every asset group, clears the layers, stops all audio and ends the
// program with status 0.
[[noreturn]] void TerminateProgram();

// Marks a named step of the start-up or the main cycle ("ARCHIVE", "INTRO", "GAME" ...).
void ReachStep(const char* name);
// Called with each step's name as it is reached (nullptr: none); a test seam.
using StepObserver = void (*)(const char* name);
void SetStepObserver(StepObserver observer);
