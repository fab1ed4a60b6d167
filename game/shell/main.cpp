// The executable's entry: the game runs inside the library, so tests can run it too.
#include "game/shell/program.h"

int main() { return RunGlimo(); }
