// The program as a whole: its entry, which runs the start-up and then the endless main cycle
// until the program's end (game/base/program_end) unwinds back to it with a status.
#pragma once

#include <cstdint>

// Runs the game: the start-up once, then the main cycle until the program's end. Returns the
// end's status (0 for a quit or a terminate request, SIGTERM, SIGINT and SIGHUP included; 1 after
// a fatal error, whose message it has reported). A second call in the same process returns 0 at
// once.
int32_t RunGlimo();

// What runs after the start-up in place of the endless main cycle (nullptr: the main cycle); a
// test seam for screens tried on their own in the real program's set-up. When it returns, the
// program ends with status 0.
using ProgramBody = void (*)();
void SetProgramBody(ProgramBody body);
