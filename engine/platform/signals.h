// The termination signals (SIGTERM, SIGINT, SIGHUP): handlers of our own in place of SDL's, which
// only queue a quit event that a modal wait never reads and leave SIGHUP to kill the program
// unsaved. A signal sets a flag that every wait of the program asks, so it ends as a close does;
// signals that come within a second of it are the same request, and a later one ends the program
// at once, as the signal's default action would, wherever it is stuck.
#pragma once

namespace platform {

// Installs the handlers (once; a signal the program was started ignoring stays ignored) and keeps
// SDL from installing its own. Call before SDL starts.
void InstallTerminationSignals();

// True once a termination signal has come.
bool TerminationSignalled();

// From now on a termination signal ends the process at once with this status, and so does one
// that came already: for a wait that cannot ask the flag (the modal error box). A child process
// forked meanwhile (the box's own) ends with the program.
void ExitOnTerminationSignal(int status);

}  // namespace platform
