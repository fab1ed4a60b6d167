// Application-level services of the platform layer: bringing up and shutting down SDL.
#pragma once

#include <string>

namespace platform {

// Brings up video; false with a plain reason when there is no display to open.
bool InitVideo(std::string& error);
void Shutdown();

}  // namespace platform
