// How loud a sound plays in the game: the decoded peak and the loudness of its active parts at
// the volume the game gives it. One definition, shared by the generator (which mixes to it),
// the inventory listing and the media check.
#pragma once

#include <cstddef>

namespace media {

struct Level {
  double peakDb;      // largest decoded sample, dBFS (of the file, before the game's volume)
  double loudnessDb;  // mean power of the active 50 ms windows at the game's volume, dBFS
};

inline constexpr double kWindowSeconds = 0.05;
inline constexpr double kActiveFloorDb = -50.0;  // windows quieter than this are silence
inline constexpr double kPeakCeilingDb = -1.0;   // headroom every decoded sound keeps

// Samples are mono, full scale at 1.0; volume is the factor the game plays the sound at.
// A sound with no active window has loudness -200.
Level Measure(const float* samples, size_t count, int rate, double volume);

double ToDb(double amplitude);

}  // namespace media
