// The game's music loops: a small sequencer playing a written arrangement per track (groove,
// drums, bass line, chords, hook), rendered with the band-limited synth and folded into a
// seamless loop.
#pragma once

#include <string>

#include "synth.h"

namespace media {

Wave Music(const std::string& name);
// The loudness the track is mixed to at its game volume, dBFS.
double MusicTargetDb(const std::string& name);

}  // namespace media
