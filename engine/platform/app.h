// Application-level services of the platform layer: the standard streams kept open, bringing up
// and shutting down SDL, and the program's end when the connection to its display is lost.
#pragma once

#include <string>

namespace platform {

// Opens /dev/null on any of standard input, output and error that the program was started
// without, so that no file or connection opened later takes its number and receives what the
// program prints. Call first.
void KeepStandardStreams();

// Brings up video; false with a plain reason when there is no display to open.
bool InitVideo(std::string& error);
void Shutdown();

// Called when the connection to the display is lost, before the program ends there with status 1:
// no window can be closed nor any wait on one go on. What a close keeps is kept here (the
// settings). A plain function; nullptr for none. Called only in the process that set it.
using DisplayLostHook = void (*)();
void SetDisplayLostHook(DisplayLostHook hook);

}  // namespace platform
