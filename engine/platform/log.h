// Diagnostics: the debug log (silent unless GLIMO_DEBUG is set), standard output lines,
// and the runtime error that ends the program.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

bool DebugLogOn();
// Cheap when off: callers that build a message test DebugLogOn() first.
void DebugLog(std::string_view line);

// One line on standard output.
void Print(std::string_view line);
// Also hands every printed line to the observer (nullptr: none); a test captures them so.
using PrintObserver = void (*)(std::string_view line);
void SetPrintObserver(PrintObserver observer);
// Keeps printed lines off standard output (the observer still gets them): a benchmark's output
// stays one figure a line so.
void SetPrintQuiet(bool quiet);

// The program's exit status after a fatal error.
inline constexpr int FATAL_STATUS = 1;

// A fatal runtime error: thrown up to the program's entry, which reports it and exits with
// FATAL_STATUS.
class TRuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RuntimeError(const std::string& message);

// Reports a fatal message on standard error (and in a message box where a display exists; a
// termination signal while it is up ends the process with FATAL_STATUS).
void ReportFatal(const std::string& message);

}  // namespace platform
