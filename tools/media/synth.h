// The sound toolbox of the generator: band-limited oscillators, filters, envelopes, dynamics,
// Ogg Vorbis encoding and the mastering step that mixes every sound to its loudness at the
// game's volume with headroom. Mono, 22050 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loudness.h"

namespace media {

struct SoundInfo;

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<float>;

int Samples(double seconds);
double Note(int semitonesFromA4);  // frequency in Hz
double FromDb(double db);

enum Waveform { kSine = 0, kSquare = 1, kSaw = 2, kTri = 3, kNoise = 4 };

// An oscillator whose partials stop below the Nyquist limit (summed additively, tapered near
// the top), so tones glide and sweep without aliasing. Noise draws from the seeded generator.
class Oscillator {
 public:
  Oscillator(int waveform, uint32_t seed);
  // The next sample at this frequency; the phase advances by freq / rate.
  double Next(double freq);

 private:
  int waveform_;
  double phase_ = 0;
  uint32_t noise_;
};

// A tone whose pitch glides exponentially from f0 to f1, with an attack and an exponential decay.
struct Tone {
  double f0 = 440, f1 = 440, dur = 0.2, attack = 0.005, decay = 6, vol = 0.5;
  int wave = kSine;
  double vibrato = 0, vibratoRate = 6;
  double at = 0;  // start time in the wave
};
void Add(Wave& w, const Tone& t, uint32_t seed = 1);

// A state-variable filter (trapezoidal, stable under fast cutoff changes).
class Filter {
 public:
  enum Mode { kLow, kBand, kHigh };
  Filter(Mode mode, double cutoff, double q = 0.707);
  void SetCutoff(double cutoff);
  float Run(float x);

 private:
  Mode mode_;
  double k_, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass with a cutoff moving linearly from c0 to c1 Hz over the wave.
void LowPass(Wave& w, double c0, double c1);
void HighPass(Wave& w, double cutoff);
void BandPass(Wave& w, double centre, double q);
// A steep low-pass (four poles): what the encoder keeps little of at this rate is better
// left out than coded as noise that overshoots the peaks.
void SteepLowPass(Wave& w, double cutoff);
void Echo(Wave& w, double delay, double feedback, int repeats);
void FadeEdges(Wave& w, double in, double out);
void Scale(Wave& w, double gain);
void Mix(Wave& into, const Wave& from, double gain, int offset = 0);

// Rounds off peaks above the knee smoothly, so none passes the ceiling (both dB of full scale).
void SoftClip(Wave& w, double kneeDb, double ceilingDb);
// Evens out loudness: above the threshold (dB of the 10 ms RMS) the level rises by 1/ratio.
void Compress(Wave& w, double thresholdDb, double ratio, double attack, double release);
// A look-ahead peak limiter: no sample leaves above the ceiling. A loop is limited as a
// circle, so the gain at its end carries on into its start.
void Limit(Wave& w, double ceilingDb, double release, bool loop);

void WriteOgg(const std::string& path, const Wave& samples, float quality, uint32_t serial);
// Decodes to 16-bit samples scaled to full scale 1.0, as the game's decoder delivers them.
Wave DecodeOgg(const std::string& path);

// Scales, limits and encodes w so that the decoded file plays at `targetDb` loudness at the
// sound's game volume and no decoded sample passes the peak ceiling. Returns the decoded level.
Level Master(const Wave& w, const std::string& path, const SoundInfo& info, double targetDb, float quality,
             bool loop);

}  // namespace media
