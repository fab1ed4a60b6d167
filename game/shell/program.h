// The program as a whole: its entry (start-up, then the endless main cycle), its one explicit
// end, which unwinds back to the entry with a status, and the named steps it passes through,
// which the debug log shows and a test can observe.
#pragma once

#include <cstdint>

// Runs the game: the start-up once, then the main cycle until the program's end. Returns the
// end's status (0 for a quit or a terminate request, 1 after a fatal error, whose message it has
// reported). A second call in the same process returns 0 at once.
int32_t RunGlimo();

// Ends the program from anywhere inside RunGlimo: unwinds to it, which returns the status.
[[noreturn]] void EndProgram(int32_t status);

// The end on a terminate request, a closed window or a quit, whatever the screen: saves what
// the player set, releases every asset group, clears the layers, stops all audio and ends the
// program with status 0.
[[noreturn]] void TerminateProgram();

// What runs after the start-up in place of the endless main cycle (nullptr: the main cycle); a
// test seam for screens tried on their own in the real program's set-up. When it returns, the
// program ends with status 0.
using ProgramBody = void (*)();
void SetProgramBody(ProgramBody body);

// Marks a named step of the start-up or the main cycle ("ARCHIVE", "INTRO", "GAME" ...).
void ReachStep(const char* name);
// Called with each step's name as it is reached (nullptr: none); a test seam.
using StepObserver = void (*)(const char* name);
void SetStepObserver(StepObserver observer);
