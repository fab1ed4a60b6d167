// Music loops. Every track is written out below: key, tempo, groove, drum pattern, bass line,
// chords and a four-bar hook with its answer, arranged in four-bar phrases over 16 bars (the
// game-over tune 8). The sequencer renders the parts, and the tail past the loop's end is
// folded onto its start, so the loop repeats without a seam.
#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory.h"
#include "paint.h"

namespace media {

namespace {

enum { kBell = 5 };  // inharmonic sine partials: music box and xylophone

using Scale = std::array<int, 7>;
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr Scale kHarmonic = {0, 2, 3, 5, 7, 8, 11};

struct Instrument {
  int wave = kSquare;
  double attack = 0.005, decay = 3, sustain = 0.5, release = 0.08;
  double cutoff = 0, filterEnv = 0, filterDecay = 0.1, q = 0.8;  // low-pass in Hz; 0: open
  double detune = 0;                                             // cents of a second oscillator
  double vibrato = 0, vibratoDelay = 0.2;
  double drive = 0;  // saturation
  double gain = 0.2;
};

struct Song {
  int root;  // semitones from A4
  Scale scale;
  double bpm, swing;  // swing: how far the off-beat eighth moves late, in beats
  const char* form;   // four-bar phrases: A hook, a hook with its ending, B answer
  std::array<int, 4> chordsA, chordsB;
  const char* hookA;  // eighths, 32 per phrase: scale degree (b/# alter), "-" hold, "." rest
  const char* endA;   // the last bar of an ending phrase
  const char* hookB;
  const char* bass;  // sixteenths, per bar: R root, O octave, F fifth, T third, A approach, - hold, . rest
  const char* kick;  // sixteenths, per bar: x hit, o soft, . none
  const char* snare;
  const char* hat;
  const char* open;
  const char* clap;
  const char* arp;   // sixteenths: 0-4 chord tone, . rest (from the second phrase on)
  const char* comp;  // chord stabs, sixteenths; null: a held pad
  Instrument lead, bassVoice, pad, arpVoice;
  int leadOct, bassOct, padOct, arpOct;  // octaves from the root
  double echo;                           // feedback of the lead's dotted-eighth echo (0: none)
  bool fills;                            // a snare fill ends each eight bars
  double targetDb;                       // loudness at the game's volume
};

// ------------------------------------------------------------------------------ instruments

Instrument Lead(int wave, double cutoff, double vibrato, double gain) {
  gain *= 1.25;
  Instrument i;
  i.wave = wave, i.attack = 0.008, i.decay = 2.5, i.sustain = 0.65, i.release = 0.09;
  i.cutoff = cutoff, i.filterEnv = 1.2, i.filterDecay = 0.15, i.vibrato = vibrato, i.gain = gain;
  return i;
}

Instrument Bell(double decay, double gain) {
  Instrument i;
  i.wave = kBell, i.attack = 0.002, i.decay = decay, i.sustain = 0, i.release = 0.3, i.gain = gain;
  return i;
}

Instrument Pluck(int wave, double cutoff, double gain) {
  Instrument i;
  i.wave = wave, i.attack = 0.002, i.decay = 9, i.sustain = 0, i.release = 0.05;
  i.cutoff = cutoff, i.filterEnv = 4, i.filterDecay = 0.05, i.gain = gain;
  return i;
}

Instrument Pad(int wave, double cutoff, double detune, double gain) {
  gain *= 1.6;
  Instrument i;
  i.wave = wave, i.attack = 0.25, i.decay = 0.5, i.sustain = 0.8, i.release = 0.4;
  i.cutoff = cutoff, i.detune = detune, i.gain = gain;
  return i;
}

Instrument Stab(int wave, double cutoff, double gain) {
  Instrument i;
  i.wave = wave, i.attack = 0.003, i.decay = 10, i.sustain = 0.2, i.release = 0.04;
  i.cutoff = cutoff, i.filterEnv = 2, i.filterDecay = 0.04, i.gain = gain;
  return i;
}

Instrument Bass(int wave, double cutoff, double drive, double gain) {
  Instrument i;
  i.wave = wave, i.attack = 0.004, i.decay = 5, i.sustain = 0.55, i.release = 0.05;
  i.cutoff = cutoff, i.filterEnv = 2.5, i.filterDecay = 0.07, i.q = 1.1, i.drive = drive, i.gain = gain;
  return i;
}

double BellSample(double phase, double time, double decay) {
  static const double ratio[] = {1, 2, 3, 4.2, 5.4}, amp[] = {1, 0.45, 0.22, 0.12, 0.07}, fade[] = {1, 1.6, 2.3, 3.2, 4.5};
  double s = 0;
  for (int k = 0; k < 5; ++k) s += amp[k] * std::exp(-decay * (fade[k] - 1) * time) * std::sin(2 * kPi * phase * ratio[k]);
  return s * 0.7;
}

void RenderNote(Wave& out, const Instrument& in, double freq, double start, double dur, double vel, uint32_t seed) {
  const int first = Samples(start), n = Samples(dur + in.release);
  if (first + n > int(out.size())) out.resize(first + n, 0.0f);
  const double spread = std::pow(2.0, in.detune / 2400);
  Oscillator a(in.wave == kBell ? kSine : in.wave, seed), b(in.wave == kBell ? kSine : in.wave, seed + 1);
  Filter filter(Filter::kLow, in.cutoff > 0 ? in.cutoff : 1000, in.q);
  double bellPhase = 0, level = 0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double f = freq;
    if (in.vibrato > 0 && t > in.vibratoDelay)
      f *= 1 + in.vibrato * std::min(1.0, (t - in.vibratoDelay) * 4) * std::sin(2 * kPi * 5.5 * t);
    if (t < dur) level = t < in.attack ? t / in.attack : in.sustain + (1 - in.sustain) * std::exp(-in.decay * (t - in.attack));
    const double env = t < dur ? level : level * std::max(0.0, 1 - (t - dur) / in.release);
    double s;
    if (in.wave == kBell) {
      bellPhase += f / kRate;
      s = BellSample(bellPhase, t, in.decay);
    } else {
      s = in.detune > 0 ? 0.5 * (a.Next(f * spread) + b.Next(f / spread)) : a.Next(f);
    }
    if (in.cutoff > 0) {
      if (i % 16 == 0) filter.SetCutoff(in.cutoff * (1 + in.filterEnv * std::exp(-t / in.filterDecay)));
      s = filter.Run(float(s));
    }
    if (in.drive > 0) s = std::tanh(s * (1 + in.drive)) / std::tanh(1 + in.drive);
    out[first + i] += float(s * env * vel * in.gain);
  }
}

// ------------------------------------------------------------------------------ drums

void Kick(Wave& out, double at, double vel, uint32_t seed) {
  Tone body;
  body.f0 = 150, body.f1 = 42, body.dur = 0.22, body.decay = 11, body.vol = 0.38 * vel, body.at = at, body.attack = 0.001;
  Add(out, body, seed);
  Tone click;
  click.wave = kNoise, click.dur = 0.008, click.decay = 300, click.vol = 0.2 * vel, click.at = at, click.attack = 0.0005;
  Add(out, click, seed + 7);
}

void NoiseHit(Wave& out, double at, double dur, double decay, double vol, Filter filter, uint32_t seed) {
  Wave hit;
  Tone t;
  t.wave = kNoise, t.dur = dur, t.decay = decay, t.vol = vol, t.attack = 0.001;
  Add(hit, t, seed);
  for (float& s : hit) s = filter.Run(s);
  Mix(out, hit, 1, Samples(at));
}

void Snare(Wave& out, double at, double vel, uint32_t seed) {
  Tone body;
  body.wave = kTri, body.f0 = 210, body.f1 = 160, body.dur = 0.12, body.decay = 28, body.vol = 0.22 * vel, body.at = at;
  Add(out, body, seed);
  NoiseHit(out, at, 0.2, 17, 0.42 * vel, Filter(Filter::kBand, 3200, 0.5), seed + 3);
}

void Clap(Wave& out, double at, double vel, uint32_t seed) {
  for (int k = 0; k < 3; ++k)
    NoiseHit(out, at + k * 0.011, k == 2 ? 0.18 : 0.012, k == 2 ? 16 : 90, 0.7 * vel, Filter(Filter::kBand, 1500, 0.9),
             seed + k);
}

void Hat(Wave& out, double at, double vel, bool open, uint32_t seed) {
  NoiseHit(out, at, open ? 0.35 : 0.05, open ? 9 : 60, 0.22 * vel, Filter(Filter::kHigh, 5000, 0.7), seed);
}

void Crash(Wave& out, double at, uint32_t seed) {
  NoiseHit(out, at, 1.4, 2.6, 0.2, Filter(Filter::kHigh, 4000, 0.6), seed);
}

// ------------------------------------------------------------------------------ score

struct Hit {
  int step;  // eighth or sixteenth from the phrase start
  int length;
  int degree, alter;
};

// Parses a line of tokens: degrees with an optional b or #, "-" to hold, "." to rest.
std::vector<Hit> ParseLine(const std::string& line) {
  std::vector<Hit> hits;
  size_t pos = 0;
  int step = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    const std::string token = line.substr(pos, end - pos);
    pos = end;
    if (token == "-") {
      if (!hits.empty() && hits.back().step + hits.back().length == step) ++hits.back().length;
    } else if (token != ".") {
      Hit h{step, 1, std::atoi(token.c_str()), 0};
      if (token.back() == 'b') h.alter = -1;
      if (token.back() == '#') h.alter = 1;
      hits.push_back(h);
    }
    ++step;
  }
  return hits;
}

int Semitones(const Song& s, int degree, int alter = 0) {
  const int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return s.root + oct * 12 + s.scale[degree - oct * 7] + alter;
}

// Time of a sixteenth step of a bar, with the off-beat eighth pushed late by the swing.
double StepTime(const Song& s, int bar, double step) {
  const double beat = 60.0 / s.bpm;
  const int whole = int(step / 4);
  const double f = (step - whole * 4) / 4;
  const double swung = f < 0.5 ? f * (0.5 + s.swing) / 0.5 : 0.5 + s.swing + (f - 0.5) * (0.5 - s.swing) / 0.5;
  return (bar * 4 + whole + swung) * beat;
}

class Sequencer {
 public:
  explicit Sequencer(const Song& s) : s_(s), rng_(Seed(s)) {}

  Wave Render() {
    const int bars = int(std::string(s_.form).size()) * 4;
    const double loop = bars * 4 * 60.0 / s_.bpm;
    for (Wave* w : {&lead_, &bass_, &chords_, &arp_, &drums_}) w->assign(Samples(loop + 4), 0.0f);
    for (int phrase = 0; phrase * 4 < bars; ++phrase) Phrase(phrase);
    if (s_.echo > 0) LoopEcho(lead_, 0.75 * 60.0 / s_.bpm, s_.echo);
    // Tame the drum hits' peaks, so the mix can be loud without the limiter pumping on them.
    const double drums = Measure(drums_.data(), drums_.size(), kRate, 1).loudnessDb;
    Compress(drums_, drums, 4, 0.001, 0.06);
    SoftClip(drums_, drums + 3, drums + 7);
    Wave mix(lead_.size(), 0.0f);
    for (const Wave* w : {&lead_, &bass_, &chords_, &arp_, &drums_}) Mix(mix, *w, 1);
    // Fold the tail past the loop end back onto its start, so the loop joins seamlessly.
    const size_t total = Samples(loop);
    for (size_t i = total; i < mix.size(); ++i) mix[i - total] += mix[i];
    mix.resize(total);
    return mix;
  }

 private:
  static uint32_t Seed(const Song& s) { return uint32_t(s.bpm * 1000 + s.root * 7 + 101); }

  void LoopEcho(Wave& w, double delay, double feedback) {
    const int d = Samples(delay);
    for (size_t i = d; i < w.size(); ++i) w[i] += float(w[i - d] * feedback * 0.6);
  }

  void Phrase(int phrase) {
    const char kind = s_.form[phrase];
    const bool answer = kind == 'B';
    const std::array<int, 4>& chords = answer ? s_.chordsB : s_.chordsA;
    std::vector<Hit> hook = ParseLine(answer ? s_.hookB : s_.hookA);
    if (kind == 'a') {
      hook.erase(std::remove_if(hook.begin(), hook.end(), [](const Hit& h) { return h.step >= 24; }), hook.end());
      for (Hit h : ParseLine(s_.endA)) hook.push_back({h.step + 24, h.length, h.degree, h.alter});
    }
    const int lastPhrase = int(std::string(s_.form).size()) - 1;
    for (int b = 0; b < 4; ++b) {
      const int bar = phrase * 4 + b;
      const int chord = chords[b];
      const int next = b < 3 ? chords[b + 1] : (answer ? s_.chordsA[0] : (kind == 'a' ? s_.chordsB[0] : chords[0]));
      Bass(bar, chord, next);
      Chords(bar, chord);
      if (phrase > 0 && s_.arp) Arp(bar, chord);
      const bool fill = s_.fills && b == 3 && phrase % 2 == 1;
      Drums(bar, fill);
      if (b == 0 && s_.kick && (phrase == 0 || phrase == 2)) Crash(drums_, StepTime(s_, bar, 0), rng_.Next());
    }
    for (const Hit& h : hook) {
      const double eighth = 2.0;
      const int bar = phrase * 4 + int(h.step / 4);
      const double at = StepTime(s_, bar, (h.step % 4) * eighth), end = StepTime(s_, phrase * 4, (h.step + h.length) * eighth);
      const int note = Semitones(s_, h.degree, h.alter) + 12 * s_.leadOct;
      RenderNote(lead_, s_.lead, Note(note), at, (end - at) * 0.92, 1, rng_.Next());
      // The last phrase brings in a second voice a third under the hook.
      if (phrase == lastPhrase && lastPhrase > 1)
        RenderNote(lead_, s_.lead, Note(Semitones(s_, h.degree - 2, h.alter) + 12 * s_.leadOct), at, (end - at) * 0.92, 0.45,
                   rng_.Next());
    }
  }

  void Bass(int bar, int chord, int next) {
    const std::string p = s_.bass;
    for (int step = 0; step < 16; ++step) {
      const char c = p[step];
      if (c == '.' || c == '-') continue;
      int len = 1;
      while (step + len < 16 && p[step + len] == '-') ++len;
      int note = Semitones(s_, chord);
      if (c == 'O') note += 12;
      if (c == 'F') note = Semitones(s_, chord + 4);
      if (c == 'T') note = Semitones(s_, chord + 2);
      if (c == 'A') note = Semitones(s_, next) - 1;
      const double at = StepTime(s_, bar, step), end = StepTime(s_, bar, step + len);
      RenderNote(bass_, s_.bassVoice, Note(note + 12 * s_.bassOct), at, (end - at) * 0.85, step % 4 ? 0.85 : 1, rng_.Next());
    }
  }

  void Chords(int bar, int chord) {
    for (int k = 0; k < 3; ++k) {
      const double freq = Note(Semitones(s_, chord + 2 * k) + 12 * s_.padOct);
      if (!s_.comp) {
        RenderNote(chords_, s_.pad, freq, StepTime(s_, bar, 0), 4 * 60.0 / s_.bpm * 0.98, 1, rng_.Next());
        continue;
      }
      for (int step = 0; step < 16; ++step)
        if (s_.comp[step] == 'x')
          RenderNote(chords_, s_.pad, freq, StepTime(s_, bar, step), 60.0 / s_.bpm / 4 * 1.6, 1, rng_.Next());
    }
  }

  void Arp(int bar, int chord) {
    static const int tone[] = {0, 2, 4, 7, 9};
    for (int step = 0; step < 16; ++step) {
      const char c = s_.arp[step];
      if (c < '0' || c > '4') continue;
      const int note = Semitones(s_, chord + tone[c - '0']) + 12 * s_.arpOct;
      RenderNote(arp_, s_.arpVoice, Note(note), StepTime(s_, bar, step), 60.0 / s_.bpm / 4 * 1.5, step % 4 ? 0.8 : 1,
                 rng_.Next());
    }
  }

  void Drums(int bar, bool fill) {
    for (int step = 0; step < 16; ++step) {
      const double at = StepTime(s_, bar, step);
      auto vel = [&](const char* p) { return p && p[step] == 'x' ? 1.0 : p && p[step] == 'o' ? 0.5 : 0.0; };
      if (fill && step >= 12) {
        Snare(drums_, at, 0.5 + 0.15 * (step - 12), rng_.Next());
        continue;
      }
      if (vel(s_.kick) > 0) Kick(drums_, at, vel(s_.kick), rng_.Next());
      if (vel(s_.snare) > 0) Snare(drums_, at, vel(s_.snare), rng_.Next());
      if (vel(s_.clap) > 0) Clap(drums_, at, vel(s_.clap), rng_.Next());
      if (vel(s_.hat) > 0) Hat(drums_, at, vel(s_.hat), false, rng_.Next());
      if (vel(s_.open) > 0) Hat(drums_, at, vel(s_.open), true, rng_.Next());
    }
  }

  const Song& s_;
  Rng rng_;
  Wave lead_, bass_, chords_, arp_, drums_;
};

// ------------------------------------------------------------------------------ the tracks

const std::map<std::string, Song>& Songs() {
  static const std::map<std::string, Song> songs = [] {
    std::map<std::string, Song> m;
    // Title menu: friendly pop, four on the floor, a bouncy octave bass.
    m["menu"] = {1, kMajor, 120, 0, "AaBa", {0, 2, 3, 4}, {5, 3, 0, 4},
                 "0 2 4 - 7 - 4 -  6 - 4 - 2 - 4 -  5 - 7 - 9 - 7 5  4 - - - . . 2 3",
                 "8 - 6 - 4 - 1 -",
                 "9 - 7 - 5 - 7 -  7 - 5 - 3 - 5 -  4 - 2 - 4 - 7 -  8 - - - 6 - - -",
                 "R.R.O.R.R.R.O.R.", "x...x...x...x...", nullptr, "..x...x...x...x.", nullptr, "....x.......x...",
                 "0.1.2.1.3.2.1.2.", nullptr,
                 Lead(kSquare, 3200, 0.006, 0.2), Bass(kTri, 900, 0.3, 0.5), Pad(kSaw, 1400, 9, 0.06), Bell(5, 0.12),
                 0, -3, -1, 0, 0.25, true, -30};
    // The story: a music box over strings and a harp, no drums.
    m["intro"] = {-5, kMinor, 84, 0, "AaBa", {0, 5, 2, 6}, {3, 0, 5, 4},
                  "7 - 9 - 7 - 4 -  9 - - - 7 - 5 -  6 - 4 - 2 - 4 -  8 - - - - - . .",
                  "10 - 8 - 6 - 5 -",
                  "10 - - 8 - - 7 -  9 - - 7 - - 4 -  7 - 9 - 12 - 11 -  11 - - - 8 - - -",
                  "R.......F.......", nullptr, nullptr, nullptr, nullptr, nullptr,
                  "0.1.2.3.4.3.2.1.", nullptr,
                  Bell(2.2, 0.3), Bass(kSine, 0, 0, 0.5), Pad(kSaw, 900, 12, 0.08), Pluck(kTri, 2500, 0.16),
                  1, -2, -1, 0, 0.3, false, -30};
    // World 1, the sky: sunny and bouncing, a square hook with bells.
    m["world_song_01"] = {3, kMajor, 132, 0, "AaBa", {0, 5, 3, 4}, {3, 4, 2, 5},
                          "7 - 4 - 5 4 2 4  5 - 4 2 0 - 2 -  3 - 5 - 7 - 5 3  4 - - . 6 - 8 -",
                          "4 5 6 7 8 - 7 -",
                          "8 - 7 - 5 - 3 -  6 - 5 - 4 - 1 -  2 4 7 4 2 4 7 9  7 - - - 5 - 4 -",
                          "R.O.F.O.R.O.F.A.", "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", nullptr, nullptr,
                          "3.2.1.2.3.2.1.2.", nullptr,
                          Lead(kSquare, 3500, 0.005, 0.2), Bass(kTri, 1000, 0.2, 0.5), Pad(kTri, 0, 0, 0.07),
                          Bell(4, 0.1), 0, -3, -1, 0, 0, true, -30};
    // World 2, the meadow: a shuffle with a walking bass, an ocarina and off-beat organ.
    m["world_song_02"] = {-2, kMajor, 108, 0.16, "AaBa", {0, 3, 0, 4}, {5, 1, 4, 0},
                          "4 - 2 4 7 - 4 -  5 - 3 5 7 - 5 -  4 2 0 2 4 - 2 0  1 - . 4 6 - 4 -",
                          "1 - 3 - 4 - 6 -",
                          "5 - 4 5 7 - 5 4  3 - 1 3 5 - 3 1  4 - 6 - 8 - 7 6  7 - - - 4 - 2 -",
                          "R...T...F...A...", "x.......x.o.....", "....o.......o...", "x.ox.ox.x.ox.ox.", nullptr, nullptr,
                          "0...2...3...2...", "..x...x...x...x.",
                          Lead(kTri, 0, 0.012, 0.3), Bass(kTri, 700, 0, 0.55), Stab(kSquare, 1800, 0.06),
                          Pluck(kSaw, 1800, 0.08), 1, -2, -1, 1, 0, true, -30};
    // World 3, the sunset: disco, four on the floor, octave bass and a filtered saw.
    m["world_song_03"] = {-7, kDorian, 124, 0, "AaBa", {0, 3, 0, 3}, {2, 6, 3, 4},
                          "7 . 7 6 7 . 4 -  5 . 5 4 5 . 3 -  7 . 7 6 7 . 9 -  8 - 7 - 5 - 3 -",
                          "3 - 4 - 6 - 8 -",
                          "9 - 8 - 6 - 4 -  10 - 8 - 6 - 8 -  7 - 5 - 3 - 5 7  8 - - - 6 - 4 -",
                          "ROROROROROROROFO", "x...x...x...x...", nullptr, "o.o.o.o.o.o.o.o.", "..x...x...x...x.",
                          "....x.......x...", "0.2.1.3.0.2.1.3.", "x..x..x.....x...",
                          Lead(kSaw, 2400, 0.004, 0.17), Bass(kSaw, 700, 0.4, 0.42), Stab(kSaw, 2200, 0.05),
                          Pluck(kSquare, 2600, 0.09), 1, -2, -1, 1, 0.3, true, -30};
    // World 4, the stars: half-time and dreamy, sixteenth arpeggios under a bell hook.
    m["world_song_04"] = {-4, kMinor, 92, 0, "AaBa", {0, 5, 2, 6}, {3, 5, 6, 4},
                          "7 - - 4 - - 2 -  5 - - 7 - - 9 -  9 - 8 - 6 - 4 -  8 - - - - - . .",
                          "6 - 8 - 10 - 8 -",
                          "10 - - 9 - - 7 -  9 - - 7 - - 5 -  8 - 10 - 11 - 10 -  11 - - - 8 - - -",
                          "R-----R-F-----O-", "x.........x.....", "........x.......", "xoxoxoxoxoxoxoxo", nullptr, nullptr,
                          "0123432101234321", nullptr,
                          Bell(2.5, 0.3), Bass(kSaw, 500, 0.2, 0.45), Pad(kSaw, 1100, 14, 0.08), Pluck(kSquare, 2000, 0.08),
                          1, -2, -1, 1, 0.35, true, -30};
    // World 5, the waves: a driving gallop in harmonic minor, the villain is near.
    m["world_song_05"] = {4, kHarmonic, 150, 0, "AaBa", {0, 5, 3, 4}, {3, 0, 5, 4},
                          "7 . 7 . 6 7 9 7  5 . 5 . 4 5 7 5  3 . 5 . 7 . 10 -  9 - 8 - 6 - 4 -",
                          "4 - 6 - 8 - 11 -",
                          "10 - 10 9 10 - 7 -  9 - 9 8 9 - 7 -  12 - 11 - 9 - 7 -  11 - 8 - 6 - 4 -",
                          "R.RRR.RRR.RRR.RR", "x.....x...x.....", "....x.......x...", "xoxoxoxoxoxoxoxo", nullptr, nullptr,
                          "0.1.2.1.0.1.2.1.", nullptr,
                          Lead(kSaw, 2800, 0.005, 0.17), Bass(kSaw, 800, 0.6, 0.4), Pad(kSaw, 1300, 10, 0.05),
                          Pluck(kSquare, 2400, 0.08), 0, -3, -1, 0, 0, true, -30};
    // The villain's hall: fast phrygian riffing over a double kick and a growling bass.
    m["endboss"] = {-7, kPhrygian, 164, 0, "AaBa", {0, 1, 0, 6}, {5, 3, 1, 1},
                    "7 7 8 7 . 7 11 10  8 - 10 - 12 - 10 8  7 7 8 7 . 7 4 5  6 - - 5 6 - 8 -",
                    "13 - 12 - 11 - 10 -",
                    "12 - - - 11 12 14 12  10 - - - 9 10 12 10  8 - 10 - 12 - 14 -  13 - - - 11 - - -",
                    "RRR.RRR.R.RRO.R.", "x.x...x.x.x...x.", "....x.......x...", "x.x.x.x.x.x.x.x.", nullptr, nullptr,
                    "0.0.1.0.2.0.1.0.", nullptr,
                    Lead(kSaw, 3000, 0.004, 0.17), Bass(kSaw, 900, 1.5, 0.42), Pad(kSaw, 1500, 15, 0.07),
                    Pluck(kSquare, 1800, 0.08), 0, -2, -1, 0, 0, true, -36};
    // The bonus round: a galop, oom-pah bass, off-beat chords and a running xylophone.
    m["bonus_round"] = {-6, kMajor, 156, 0, "AaBa", {0, 4, 4, 0}, {3, 0, 4, 0},
                        "2 4 7 4 2 4 7 9  8 6 4 6 8 6 4 1  4 6 8 6 4 6 8 11  9 - 7 - 4 - . .",
                        "7 8 9 10 11 - . .",
                        "10 - 7 - 5 - 7 -  9 - 7 - 4 - 7 -  8 - 11 - 10 - 8 -  7 - 4 - 7 - . .",
                        "R...F...R...F...", "x.......x.......", "....x.......x...", "..x...x...x...x.", nullptr, nullptr,
                        nullptr, "..x...x...x...x.",
                        Bell(5, 0.26), Bass(kTri, 800, 0.2, 0.5), Stab(kSquare, 2200, 0.06), Instrument{},
                        1, -2, -1, 0, 0, true, -30};
    // The toxic phase: eerie tritones over a lurching beat and a wobbling bass.
    m["toxic_round"] = {-1, kHarmonic, 128, 0.08, "AaBa", {0, 0, 5, 4}, {3, 3, 1, 4},
                        "7 - 4b - 7 - 6 -  10 - 9 - 7 - 4b -  12 - 11 - 9 - 7 -  6 - - - 4 - 4b -",
                        "4 - 6 - 8 - 11 -",
                        "10 - 10 . 9 10 . 12  10 - 9 - 7 - 5 -  8 - 8 . 7 8 . 10  11 - - - 13 - - -",
                        "R--R--R-O--R--F-", "x..x..x...x..x..", "....x.......x...", "x.xx.xx.x.xx.xx.", nullptr, nullptr,
                        "4.3.2.1.4.3.2.1.", nullptr,
                        Lead(kSquare, 2200, 0.02, 0.18), Bass(kSaw, 500, 0.8, 0.45), Pad(kSaw, 800, 25, 0.06),
                        Pluck(kTri, 3000, 0.1), 0, -2, -1, 1, 0.3, false, -30};
    // Game over: slow and sad, eight bars.
    m["gameover"] = {0, kHarmonic, 72, 0, "AB", {0, 3, 5, 4}, {3, 0, 4, 0},
                     "7 - - - 4 - - -  5 - - - 3 - - -  7 - - - 5 - - -  6 - - - - - . .",
                     "6 - - - - - . .",
                     "5 - 3 - 2 - 3 -  4 - 2 - 0 - 2 -  1 - - - -1 - - -  0 - - - - - - -",
                     "R-------F-------", nullptr, nullptr, nullptr, nullptr, nullptr,
                     "0.1.2.3.2.1.0.1.", nullptr,
                     Lead(kTri, 0, 0.01, 0.32), Bass(kSine, 0, 0, 0.5), Pad(kSaw, 900, 12, 0.09), Pluck(kTri, 2000, 0.1),
                     0, -3, -1, 0, 0.3, false, -30};
    return m;
  }();
  return songs;
}

}  // namespace

Wave Music(const std::string& name) {
  const auto it = Songs().find(name);
  if (it == Songs().end()) throw std::runtime_error("no music for " + name);
  const Wave w = Sequencer(it->second).Render();
  // Clean the lows and even the mix out a little before the limiter; run over the loop twice
  // so its start carries the state of its end.
  Wave twice = w;
  twice.insert(twice.end(), w.begin(), w.end());
  HighPass(twice, 30);
  const Level l = Measure(w.data(), w.size(), kRate, 1);
  Compress(twice, l.loudnessDb + 2, 2.5, 0.01, 0.2);
  // Round off the drum peaks a little, so the limiter has less to do.
  const double loud = Measure(twice.data(), twice.size(), kRate, 1).loudnessDb;
  SoftClip(twice, loud + 5, loud + 8);
  SteepLowPass(twice, 7000);
  return Wave(twice.begin() + w.size(), twice.end());
}

double MusicTargetDb(const std::string& name) { return Songs().at(name).targetDb; }

}  // namespace media
