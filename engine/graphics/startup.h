// The engine's start-up: creates every engine-wide list, table and object in a fixed order.
// The game calls it once before any other engine call; later calls do nothing.
#pragma once

#include <cstdint>
#include <string>

// Name of the audio output to select at start-up.
extern std::string CurrentAudioDriver;

int32_t Stage2DStartup();
