// Oscillators, filters, dynamics, encoding and mastering for the generated sounds.
#include "synth.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "inventory.h"
#include "paint.h"

namespace media {

// Truncates toward zero, so 0.0025 s gives 55 samples rather than 55.125.
int Samples(double seconds) { return int(seconds * kRate); }
// Equal temperament around A4 = 440 Hz: Note(12) is 880 Hz and Note(-12) is 220 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// Converts an amplitude ratio, not a power ratio: FromDb(-6) is about 0.501 and FromDb(0) is 1.
double FromDb(double db) { return std::pow(10.0, db / 20); }

// ------------------------------------------------------------------------------ oscillators

Oscillator::Oscillator(int waveform, uint32_t seed) : waveform_(waveform), noise_(seed ? seed : 1) {}

// The sample is taken at the phase before this advance, so the first call returns the waveform at
// phase 0.
double Oscillator::Next(double freq) {
  const double p = phase_;
  phase_ += freq / kRate;
  // Keeps the phase in [0, 1) whatever the frequency step.
  phase_ -= std::floor(phase_);
  if (waveform_ == kSine) return std::sin(2 * kPi * p);
  // A xorshift step; it does not use the phase or the frequency.
  if (waveform_ == kNoise) {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // The low 24 bits divided by 2^23, minus 1, give a value in [-1, 1).
    return (noise_ & 0xFFFFFF) / double(0x800000) - 1;
  }
  // Partials up to 0.45 x rate, faded out from 0.35 x rate so a glide brings them in smoothly.
  const double top = 0.45 * kRate, fade = 0.35 * kRate;
  // Frequencies at or above 9922.5 Hz (0.45 × 22050), and zero or negative ones, produce silence.
  if (freq <= 0 || freq >= top) return 0;
  // With 100 Hz this gives 99 partials; the cap of 600 only matters below about 16.5 Hz.
  const int count = std::min(int(top / freq), 600);
  // c2 drives the recurrence sin((k+1)θ) = 2cosθ·sin(kθ) − sin((k−1)θ), which yields each
  // partial's sine without another call to sin.
  const double theta = 2 * kPi * p, c2 = 2 * std::cos(theta);
  double sPrev = 0, s = std::sin(theta), sum = 0;
  for (int k = 1; k <= count; ++k) {
    double a = 0;
    switch (waveform_) {
      case kSaw: a = 1.0 / k; break;
      case kSquare: a = (k & 1) ? 1.0 / k : 0; break;
      // Only odd partials are used, with signs alternating +, −, + for k = 1, 3, 5 and amplitude
      // 1/k².
      default: a = (k & 1) ? ((k & 2) ? -1.0 : 1.0) / (double(k) * k) : 0; break;  // triangle
    }
    const double hf = k * freq;
    if (hf > fade) {
      // A cosine-squared taper from gain 1 at 7717.5 Hz down to 0 at 9922.5 Hz.
      const double c = std::cos(0.5 * kPi * (hf - fade) / (top - fade));
      a *= c * c;
    }
    sum += a * s;
    const double next = c2 * s - sPrev;
    sPrev = s;
    s = next;
  }
  switch (waveform_) {
    // Σ sin(kθ)/k falls across each cycle, so it is negated to make the ramp rise. 2/π and 4/π
    // bring the series to unit scale, and the saw and square then get extra trims.
    case kSaw: return -sum * (2 / kPi) * 0.7;
    case kSquare: return sum * (4 / kPi) * 0.6;
    default: return sum * (8 / (kPi * kPi));
  }
}

// A fresh oscillator per tone, so each tone starts at phase 0, and noise tones with the same seed
// repeat exactly.
void Add(Wave& w, const Tone& t, uint32_t seed) {
  Oscillator osc(t.wave, seed);
  const int start = Samples(t.at), n = Samples(t.dur);
  // The wave grows to fit the tone and is never shortened; overlapping tones add together.
  if (int(w.size()) < start + n) w.resize(start + n, 0.0f);
  for (int i = 0; i < n; ++i) {
    const double time = double(i) / kRate, x = double(i) / n;
    // Exponential glide: with f0 = 440 and f1 = 880, halfway through (x = 0.5) this gives about
    // 622 Hz. f0 must not be zero.
    double f = t.f0 * std::pow(t.f1 / t.f0, x);
    f *= 1 + t.vibrato * std::sin(2 * kPi * t.vibratoRate * time);
    // A linear rise over the attack time, multiplied by an exponential decay that starts at the
    // tone's first sample.
    double env = std::min(1.0, time / t.attack) * std::exp(-t.decay * time);
    // The last 88.2 samples (4 ms) ramp linearly to zero.
    env *= std::min(1.0, (n - i) / (0.004 * kRate));  // click-free end
    w[start + i] += float(osc.Next(f) * env * t.vol);
  }
}

// ------------------------------------------------------------------------------ filters

Filter::Filter(Mode mode, double cutoff, double q) : mode_(mode), k_(1 / q) { SetCutoff(cutoff); }

// Prewarped gain of the trapezoidal filter. The cutoff is clamped to 10 Hz … 10804.5 Hz, which
// keeps tan finite.
void Filter::SetCutoff(double cutoff) {
  const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.49 * kRate) / kRate);
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// One trapezoidal state-variable step. ic1_ and ic2_ hold the integrator states, so a single
// Filter must process one signal continuously.
float Filter::Run(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  switch (mode_) {
    case kLow: return float(v2);
    case kBand: return float(v1);
    // The high-pass output is what remains after removing the damped band and the low output.
    default: return float(x - k_ * v1 - v2);
  }
}

// The coefficient is recomputed every sample so that the cutoff can sweep. The max(1, …) avoids
// dividing by zero on an empty wave.
void LowPass(Wave& w, double c0, double c1) {
  double y = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double c = c0 + (c1 - c0) * double(i) / std::max<size_t>(1, w.size());
    const double a = 1 - std::exp(-2 * kPi * c / kRate);
    y += a * (w[i] - y);
    w[i] = float(y);
  }
}

// One-pole high-pass: y follows changes in the input and decays by a factor a each sample, which
// removes DC and slow drift.
void HighPass(Wave& w, double cutoff) {
  const double a = std::exp(-2 * kPi * cutoff / kRate);
  double prevX = 0, y = 0;
  for (float& s : w) {
    y = a * (y + s - prevX);
    prevX = s;
    s = float(y);
  }
}

// A new filter each call, so its state starts at zero.
void BandPass(Wave& w, double centre, double q) {
  Filter f(Filter::kBand, centre, q);
  for (float& s : w) s = f.Run(s);
}

// The two sections run one after the other over the whole wave; each starts with zero state.
void SteepLowPass(Wave& w, double cutoff) {
  for (double q : {0.54, 1.31}) {  // a fourth-order Butterworth as two sections
    Filter f(Filter::kLow, cutoff, q);
    for (float& s : w) s = f.Run(s);
  }
}

// Adds a tail of d × repeats samples. The loop reads samples it has already changed, so each echo
// feeds the next one, and the decay continues until the tail ends.
void Echo(Wave& w, double delay, double feedback, int repeats) {
  const int d = Samples(delay);
  w.resize(w.size() + d * repeats, 0.0f);
  // With feedback 0.5, a click at time 0 reappears at d, 2d, 3d … with levels 0.5, 0.25, 0.125.
  for (size_t i = d; i < w.size(); ++i) w[i] += float(w[i - d] * feedback);
}

// Linear ramps. If a fade is longer than the wave, only the first n steps of the ramp are applied.
// The last sample is multiplied by 0.
void FadeEdges(Wave& w, double in, double out) {
  const int a = Samples(in), b = Samples(out), n = int(w.size());
  for (int i = 0; i < std::min(a, n); ++i) w[i] *= float(i) / a;
  for (int i = 0; i < std::min(b, n); ++i) w[n - 1 - i] *= float(i) / b;
}

void Scale(Wave& w, double gain) {
  for (float& s : w) s = float(s * gain);
}

// offset is a sample index into `into`. The target grows as needed, so `from` can extend past its
// end.
void Mix(Wave& into, const Wave& from, double gain, int offset) {
  if (into.size() < from.size() + offset) into.resize(from.size() + offset, 0.0f);
  for (size_t i = 0; i < from.size(); ++i) into[i + offset] += float(from[i] * gain);
}

// ------------------------------------------------------------------------------ dynamics

void SoftClip(Wave& w, double kneeDb, double ceilingDb) {
  // For knee −6 dB (0.501) and ceiling 0 dB, room is 0.499. A sample at 1.0 becomes 0.501 +
  // 0.499·tanh(0.998) ≈ 0.881, and no sample ever reaches the ceiling.
  const double knee = FromDb(kneeDb), room = FromDb(ceilingDb) - knee;
  for (float& s : w) {
    const double m = std::fabs(s);
    if (m > knee) s = float(std::copysign(knee + room * std::tanh((m - knee) / room), s));
  }
}

// The detector is a fixed 10 ms mean-square average. attack and release are time constants in
// seconds for the gain.
void Compress(Wave& w, double thresholdDb, double ratio, double attack, double release) {
  const double detect = 1 - std::exp(-1 / (0.01 * kRate));
  const double att = 1 - std::exp(-1 / (attack * kRate)), rel = 1 - std::exp(-1 / (release * kRate));
  double ms = 0, gainDb = 0;
  for (float& s : w) {
    ms += detect * (double(s) * s - ms);
    const double over = 10 * std::log10(ms + 1e-12) - thresholdDb;
    // With ratio 4 and a level 8 dB over the threshold, the target gain is −6 dB.
    const double want = over > 0 ? -over * (1 - 1 / ratio) : 0;
    // The attack rate applies while the gain is moving down, and the release rate while it
    // recovers.
    gainDb += (want - gainDb) * (want < gainDb ? att : rel);
    s = float(s * FromDb(gainDb));
  }
}

void Limit(Wave& w, double ceilingDb, double release, bool loop) {
  const int n = int(w.size());
  if (n == 0) return;
  const double ceiling = FromDb(ceilingDb);
  // 55 samples (2.5 ms) of look-ahead.
  const int ahead = Samples(0.0025);
  auto at = [&](const std::vector<double>& v, int i) {
    // In loop mode, indices wrap around both ends. Otherwise they stick to the first or last
    // sample.
    return loop ? v[((i % n) + n) % n] : v[std::clamp(i, 0, n - 1)];
  };
  // The gain each sample needs alone, then the least of the samples just ahead.
  std::vector<double> need(n), aheadMin(n), held(n);
  // For example, a sample at 2.0 under a 1.0 ceiling needs a gain of 0.5. Quiet samples need at
  // most 1, and the 1e-9 guards against division by zero.
  for (int i = 0; i < n; ++i) need[i] = std::min(1.0, ceiling / std::max(1e-9, double(std::fabs(w[i]))));
  for (int i = 0; i < n; ++i) {
    double m = need[i];
    for (int k = 1; k <= ahead && (loop || i + k < n); ++k) m = std::min(m, at(need, i + k));
    aheadMin[i] = m;
  }
  // Recover slowly; a loop runs round twice so its start inherits its end's state.
  const double back = std::exp(-1 / (release * kRate));
  double h = 1;
  for (int pass = loop ? 0 : 1; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      // Recovery toward 1 follows the release time constant, but the gain never exceeds what the
      // next 2.5 ms of samples require.
      h = std::min(aheadMin[i], 1 - (1 - h) * back);
      held[i] = h;
    }
  // Smooth the attack: each average covers only windows that include the sample, so it never
  // lets a sample pass above the ceiling.
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    int count = 0;
    // Near the start of a wave that does not loop, the window is shorter, so count adjusts the
    // average.
    for (int k = 0; k <= ahead && (loop || i - k >= 0); ++k, ++count) sum += at(held, i - k);
    const double g = sum / count;
    // The clamp holds the ceiling even against rounding in the averaged gain.
    w[i] = float(std::clamp(w[i] * g, -ceiling, ceiling));
  }
}

// ------------------------------------------------------------------------------ encoding

void WriteOgg(const std::string& path, const Wave& samples, float quality, uint32_t serial) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Mono, at kRate, with variable bitrate at the given quality.
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) throw std::runtime_error("vorbis init failed");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial is kept within 31 bits, since the stream takes an int.
  ogg_stream_init(&os, int(serial & 0x7FFFFFFF));
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  // The three header packets are flushed onto their own pages before any audio.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t chunk = std::min<size_t>(1024, samples.size() - pos);
    if (chunk == 0) {
      // Writing zero samples marks the end of input. The loop then drains the encoder until a page
      // carries end-of-stream.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(chunk));
      // Samples are clamped to [−1, 1] before encoding.
      for (size_t i = 0; i < chunk; ++i) buf[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, int(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
}

Wave DecodeOgg(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("cannot decode " + path);
  Wave w;
  char buf[8192];
  int section = 0;
  for (;;) {
    // Requests little-endian (0), 16-bit (2), signed (1) samples, which the next loop rebuilds
    // from byte pairs.
    const long got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
    if (got <= 0) break;
    for (long i = 0; i + 1 < got; i += 2)
      w.push_back(float(int16_t(uint16_t(uint8_t(buf[i]) | uint8_t(buf[i + 1]) << 8))) / 32768.0f);
  }
  ov_clear(&vf);
  return w;
}

// ------------------------------------------------------------------------------ mastering

namespace {

// FNV-1a hash, so a given name always gets the same stream serial and reruns produce identical
// files.
uint32_t Serial(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

namespace {

// The gain and ceiling a take was encoded with, and the level measured from its decoded file.
struct Take {
  double gainDb, ceilingDb;
  Level level;
};

Take Encode(const Wave& w, const std::string& path, const SoundInfo& info, float quality, bool loop, double gainDb,
            double ceilingDb) {
  // Works on a copy, so every retry starts from the same unmastered wave.
  Wave y = w;
  Scale(y, FromDb(gainDb));
  // Loops get a slower release, 0.12 s instead of 0.06 s.
  Limit(y, ceilingDb, loop ? 0.12 : 0.06, loop);
  WriteOgg(path, y, quality, Serial(std::filesystem::path(info.path).stem().string()));
  const Wave decoded = DecodeOgg(path);
  return {gainDb, ceilingDb, Measure(decoded.data(), decoded.size(), kRate, info.volume)};
}

}  // namespace

Level Master(const Wave& w, const std::string& path, const SoundInfo& info, double targetDb, float quality,
             bool loop) {
  // The encoder can overshoot the limiter by a little: aim under the ceiling and check the
  // decoded file, lowering the limit by what the encoder added. The gain is searched between
  // the loudest take under the target and the quietest above it (the limiter and the
  // active-window gate bend the response), preferring the least limiting that gets there.
  const double peakLimit = kPeakCeilingDb - 0.05, tolerance = 0.4;
  auto peakOk = [&](const Take& t) { return t.level.peakDb <= peakLimit; };
  auto miss = [&](const Take& t) { return std::fabs(t.level.loudnessDb - targetDb); };
  // The first guess treats loudness as linear in gain. For example, if the wave measures −20 and
  // the target is −14, the gain is +6 dB.
  const double firstGainDb = targetDb - Measure(w.data(), w.size(), kRate, info.volume).loudnessDb;
  Take take = Encode(w, path, info, quality, loop, firstGainDb, kPeakCeilingDb - 0.3);
  Take best = take;
  double below = -1e9, above = 1e9;  // gains known to land under and over the target
  // At most 17 encodes here. The loop ends early once the peak holds and loudness is within 0.4
  // dB.
  for (int attempt = 0; attempt < 16 && !(peakOk(take) && miss(take) <= tolerance); ++attempt) {
    double gainDb = take.gainDb, ceilingDb = take.ceilingDb;
    if (!peakOk(take)) {
      // What the encoder adds over the limiter stays about the same from one try to the next.
      ceilingDb = peakLimit - (take.level.peakDb - take.ceilingDb) - 0.05;
      below = -1e9, above = 1e9;
    } else {
      (take.level.loudnessDb < targetDb ? below : above) = take.gainDb;
      const double step = std::clamp(targetDb - take.level.loudnessDb, -3.0, 3.0);
      // The gain steps by at most 3 dB until one take lands under the target and another over it,
      // and after that it bisects between them.
      gainDb = below > -1e8 && above < 1e8 ? (below + above) / 2 : gainDb + step;
    }
    // The gain never exceeds the first guess by more than 12 dB.
    take = Encode(w, path, info, quality, loop, std::min(gainDb, firstGainDb + 12), ceilingDb);
    if (peakOk(take) && (!peakOk(best) || miss(take) < miss(best))) best = take;
  }
  // Where limiting harder only brings more overshoot, give up loudness until the peak holds.
  for (int step = 1; !peakOk(best) && step <= 24; ++step) {
    // Lowers the gain in 0.5 dB steps, up to 12 dB, at the ceiling of the best take so far.
    take = Encode(w, path, info, quality, loop, best.gainDb - 0.5 * step, best.ceilingDb);
    if (peakOk(take)) best = take;
  }
  if (!peakOk(best)) throw std::runtime_error("cannot keep the peak of " + path + " under the ceiling");
  // The file on disk holds the last take, so it is re-encoded when the best take was an earlier
  // one.
  if (best.gainDb != take.gainDb || best.ceilingDb != take.ceilingDb)
    take = Encode(w, path, info, quality, loop, best.gainDb, best.ceilingDb);
  if (miss(take) > tolerance)
    std::fprintf(stderr, "media-gen: %s reaches %.1f dBFS of its %.1f target\n", info.path, take.level.loudnessDb,
                 targetDb);
  // A miss larger than the tolerance is only warned about; the returned level is still the decoded
  // one.
  return take.level;
}

}  // namespace media
