// The game's sounds: effects synthesised from oscillators and noise, voice lines spoken by
// espeak-ng and shaped by our own filters, and music loops from a small sequencer. All are
// mono at 22050 Hz, encoded as Ogg Vorbis with a fixed stream serial, so output is repeatable.
#include "audio.h"

#include <espeak-ng/speak_lib.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory.h"
#include "paint.h"

namespace media {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

using Wave = std::vector<float>;

// ------------------------------------------------------------------------------ encoding

void WriteOgg(const std::string& path, const Wave& samples, float quality, uint32_t serial) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) throw std::runtime_error("vorbis init failed");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, int(serial & 0x7FFFFFFF));
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t chunk = std::min<size_t>(1024, samples.size() - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(chunk));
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

// ------------------------------------------------------------------------------ synthesis

int Samples(double seconds) { return int(seconds * kRate); }

double Osc(int wave, double phase, Rng& rng) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case 0: return std::sin(2 * kPi * p);
    case 1: return p < 0.5 ? 0.6 : -0.6;                 // square, softened
    case 2: return (2 * p - 1) * 0.7;                    // saw
    case 3: return (p < 0.5 ? 4 * p - 1 : 3 - 4 * p);    // triangle
    default: return rng.Unit() * 2 - 1;                  // noise
  }
}

enum { kSine = 0, kSquare = 1, kSaw = 2, kTri = 3, kNoise = 4 };

// A tone whose pitch glides exponentially from f0 to f1, with an attack and an exponential decay.
struct Tone {
  double f0 = 440, f1 = 440, dur = 0.2, attack = 0.005, decay = 6, vol = 0.5;
  int wave = kSine;
  double vibrato = 0, vibratoRate = 6;
  double at = 0;  // start time in the wave
};

void Add(Wave& w, const Tone& t, uint32_t seed = 1) {
  Rng rng(seed);
  const int start = Samples(t.at), n = Samples(t.dur);
  if (int(w.size()) < start + n) w.resize(start + n, 0.0f);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double time = double(i) / kRate, x = double(i) / n;
    double f = t.f0 * std::pow(t.f1 / t.f0, x);
    f *= 1 + t.vibrato * std::sin(2 * kPi * t.vibratoRate * time);
    phase += f / kRate;
    double env = std::min(1.0, time / t.attack) * std::exp(-t.decay * time);
    env *= std::min(1.0, (n - i) / (0.004 * kRate));  // click-free end
    w[start + i] += float(Osc(t.wave, phase, rng) * env * t.vol);
  }
}

// One-pole low-pass with a cutoff that moves linearly from c0 to c1 Hz over the wave.
void LowPass(Wave& w, double c0, double c1) {
  double y = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double c = c0 + (c1 - c0) * double(i) / std::max<size_t>(1, w.size());
    const double a = 1 - std::exp(-2 * kPi * c / kRate);
    y += a * (w[i] - y);
    w[i] = float(y);
  }
}

void HighPass(Wave& w, double cutoff) {
  const double a = std::exp(-2 * kPi * cutoff / kRate);
  double prevX = 0, y = 0;
  for (float& s : w) {
    y = a * (y + s - prevX);
    prevX = s;
    s = float(y);
  }
}

void Echo(Wave& w, double delay, double feedback, int repeats) {
  const int d = Samples(delay);
  w.resize(w.size() + d * repeats, 0.0f);
  for (size_t i = d; i < w.size(); ++i) w[i] += float(w[i - d] * feedback);
}

void Normalize(Wave& w, double peak) {
  float m = 0;
  for (float s : w) m = std::max(m, std::fabs(s));
  if (m > 0)
    for (float& s : w) s = float(s / m * peak);
}

void FadeEdges(Wave& w, double in, double out) {
  const int a = Samples(in), b = Samples(out), n = int(w.size());
  for (int i = 0; i < std::min(a, n); ++i) w[i] *= float(i) / a;
  for (int i = 0; i < std::min(b, n); ++i) w[n - 1 - i] *= float(i) / b;
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// ------------------------------------------------------------------------------ effects

Wave Effect(const std::string& name) {
  Wave w;
  auto tone = [&](double f0, double f1, double dur, int wave, double decay, double vol, double at = 0) {
    Tone t;
    t.f0 = f0, t.f1 = f1, t.dur = dur, t.wave = wave, t.decay = decay, t.vol = vol, t.at = at;
    Add(w, t, uint32_t(f0 * 7 + at * 1000 + 3));
  };
  // A sliding tone with vibrato.
  auto wobble = [&](double f0, double f1, double dur, int wave, double decay, double vol, double vibrato, double rate) {
    Tone t;
    t.f0 = f0, t.f1 = f1, t.dur = dur, t.wave = wave, t.decay = decay, t.vol = vol, t.vibrato = vibrato, t.vibratoRate = rate;
    Add(w, t);
  };
  auto arp = [&](std::vector<int> notes, double step, int wave, double decay, double vol) {
    for (size_t i = 0; i < notes.size(); ++i) tone(Note(notes[i]), Note(notes[i]), step * 2.5, wave, decay, vol, i * step);
  };
  if (name == "splash_rollover") {
    tone(1400, 1900, 0.06, kSine, 30, 0.5);
  } else if (name == "splash_click" || name == "button") {
    tone(900, 500, 0.05, kSquare, 50, 0.5);
    tone(2500, 2500, 0.01, kNoise, 200, 0.3);
  } else if (name == "corvane_sound") {
    arp({3, 7, 10, 15, 19, 22}, 0.11, kTri, 2.5, 0.35);
    tone(Note(15), Note(15), 1.4, kSine, 2, 0.3, 0.66);
    tone(Note(22), Note(22), 1.4, kSine, 2, 0.2, 0.66);
    Echo(w, 0.18, 0.3, 3);
  } else if (name == "corvane_slide" || name == "swish01" || name == "swish02" || name == "swish03") {
    const double len = name == "corvane_slide" ? 0.45 : 0.28;
    const double shift = name == "swish02" ? 1.3 : name == "swish03" ? 0.8 : 1.0;
    tone(1, 1, len, kNoise, 0, 0.6);
    // Rising then falling band of noise: a whoosh.
    Wave lo = w;
    LowPass(w, 400 * shift, 4000 * shift);
    LowPass(lo, 300 * shift, 1500 * shift);
    for (size_t i = 0; i < w.size(); ++i) {
      const double x = double(i) / w.size();
      w[i] = float((w[i] - lo[i] * 0.5) * std::sin(kPi * x));
    }
  } else if (name == "bonus_appears") {
    arp({12, 16, 19, 24}, 0.05, kTri, 8, 0.4);
  } else if (name == "glimo_shoot") {
    tone(1200, 300, 0.12, kSquare, 18, 0.4);
  } else if (name == "xtraweapon01") {
    tone(900, 250, 0.14, kSquare, 15, 0.3);
    tone(1350, 380, 0.14, kSquare, 15, 0.2);
  } else if (name == "xtraweapon02") {
    tone(200, 2400, 0.2, kSaw, 8, 0.35);
    tone(1, 1, 0.2, kNoise, 15, 0.15);
  } else if (name == "xtraweapon03") {
    tone(600, 1500, 0.16, kTri, 10, 0.45);
    tone(900, 2200, 0.16, kSine, 10, 0.2, 0.04);
  } else if (name == "xtraweapon04") {
    tone(1600, 700, 0.06, kSquare, 40, 0.35);
  } else if (name == "bubble_hit") {
    tone(500, 900, 0.08, kSine, 25, 0.6);
    tone(1, 1, 0.03, kNoise, 80, 0.2);
  } else if (name == "bonus_eat") {
    arp({7, 12, 19}, 0.045, kSquare, 14, 0.3);
  } else if (name == "spark_explode") {
    tone(1, 1, 0.5, kNoise, 7, 0.6);
    LowPass(w, 6000, 800);
    tone(2000, 300, 0.3, kSaw, 10, 0.2);
  } else if (name == "special_shield") {
    tone(300, 1200, 0.5, kTri, 3, 0.4);
    tone(450, 1800, 0.5, kSine, 3, 0.25);
    Echo(w, 0.07, 0.3, 3);
  } else if (name == "funny_eat") {
    for (int i = 0; i < 3; ++i) tone(300 + i * 60, 180 + i * 40, 0.07, kSquare, 20, 0.35, i * 0.08);
  } else if (name == "funny_eat_burp") {
    wobble(110, 80, 0.45, kSaw, 3, 0.6, 0.15, 28);
    LowPass(w, 900, 500);
  } else if (name == "bonus_star") {
    arp({12, 19, 24, 28, 31, 36}, 0.04, kSine, 6, 0.35);
    Echo(w, 0.09, 0.35, 3);
  } else if (name == "freeze") {
    for (int i = 0; i < 8; ++i) tone(Note(24 + (i * 5) % 12), Note(24 + (i * 5) % 12), 0.3, kSine, 6, 0.2, i * 0.04);
    tone(1, 1, 0.6, kNoise, 4, 0.12);
    HighPass(w, 3000);
    Echo(w, 0.11, 0.35, 3);
  } else if (name == "bubble_explode") {
    tone(700, 120, 0.12, kSine, 20, 0.7);
    tone(1, 1, 0.15, kNoise, 25, 0.35);
    LowPass(w, 5000, 1500);
  } else if (name == "projectile_bounce") {
    tone(300, 700, 0.1, kTri, 20, 0.6);
  } else if (name == "switch_sound") {
    tone(1800, 1800, 0.03, kSquare, 60, 0.3);
    tone(1200, 1200, 0.03, kSquare, 60, 0.3, 0.05);
  } else if (name == "eggrelease") {
    tone(400, 200, 0.12, kSine, 14, 0.6);
    tone(800, 300, 0.05, kTri, 30, 0.3, 0.02);
  } else if (name == "eggbonus") {
    arp({0, 4, 7, 12, 7, 12}, 0.05, kTri, 10, 0.4);
  } else if (name == "eggplosion") {
    tone(1, 1, 0.35, kNoise, 10, 0.6);
    LowPass(w, 3000, 400);
    tone(220, 60, 0.25, kSine, 10, 0.5);
  } else if (name == "special_shockwave") {
    tone(90, 35, 0.9, kSine, 3.5, 0.8);
    tone(1, 1, 0.9, kNoise, 4, 0.5);
    LowPass(w, 2500, 200);
  } else if (name == "ghost_appears") {
    wobble(300, 700, 0.6, kSine, 2, 0.5, 0.04, 7);
    Echo(w, 0.12, 0.4, 3);
  } else if (name == "ghost_destroyed") {
    wobble(700, 200, 0.5, kTri, 3, 0.45, 0.05, 9);
    Echo(w, 0.1, 0.35, 3);
  } else if (name == "timer_last5seconds") {
    tone(1760, 1760, 0.12, kSquare, 12, 0.4);
  } else if (name == "clock_alarm") {
    for (int i = 0; i < 10; ++i) tone(i % 2 ? 1500 : 1900, i % 2 ? 1500 : 1900, 0.07, kSquare, 5, 0.35, i * 0.08);
  } else if (name == "timer_timeover") {
    arp({7, 3, 0, -5}, 0.16, kSquare, 5, 0.35);
  } else if (name == "toxic_explode") {
    wobble(400, 90, 0.35, kSaw, 6, 0.45, 0.2, 30);
    tone(1, 1, 0.3, kNoise, 10, 0.3);
    LowPass(w, 2500, 500);
  } else if (name == "evilkrall_shoot") {
    tone(500, 120, 0.2, kSaw, 12, 0.45);
    LowPass(w, 3000, 800);
  } else if (name == "bubble_repulsion") {
    tone(200, 900, 0.15, kSine, 10, 0.5);
    tone(400, 1800, 0.15, kTri, 12, 0.2);
  } else if (name == "switch_pause") {
    tone(660, 660, 0.06, kTri, 20, 0.5);
    tone(990, 990, 0.08, kTri, 18, 0.5, 0.07);
  } else if (name == "holeopen") {
    wobble(60, 240, 0.8, kSaw, 2, 0.5, 0.1, 12);
    LowPass(w, 600, 1600);
  } else if (name == "holeclose") {
    wobble(240, 50, 0.6, kSaw, 3, 0.5, 0.1, 12);
    LowPass(w, 1600, 400);
  } else if (name == "eviltoxic") {
    for (int i = 0; i < 5; ++i) tone(200 + i * 70, 500 + i * 90, 0.09, kSine, 20, 0.5, i * 0.07);
    LowPass(w, 2000, 2000);
  } else if (name == "special_bonus") {
    arp({12, 16, 19, 24, 28}, 0.035, kSquare, 10, 0.25);
    tone(4000, 4000, 0.25, kSine, 12, 0.15, 0.15);
  } else if (name == "evilkrall_hit") {
    tone(180, 90, 0.25, kSaw, 9, 0.55);
    tone(1, 1, 0.1, kNoise, 30, 0.3);
    LowPass(w, 2000, 600);
  } else if (name == "evilkrall_die") {
    wobble(300, 40, 1.6, kSaw, 1.5, 0.5, 0.08, 8);
    tone(1, 1, 1.6, kNoise, 2.5, 0.4);
    LowPass(w, 3000, 300);
  } else if (name == "finished_level") {
    arp({0, 4, 7, 12}, 0.1, kSquare, 6, 0.3);
    tone(Note(16), Note(16), 0.5, kTri, 4, 0.3, 0.4);
  } else if (name == "finished_world") {
    arp({0, 4, 7, 12, 7, 12, 16, 19}, 0.09, kSquare, 6, 0.28);
    tone(Note(24), Note(24), 0.8, kTri, 3, 0.3, 0.72);
    tone(Note(19), Note(19), 0.8, kTri, 3, 0.2, 0.72);
  } else if (name == "glimo_hit") {
    tone(600, 250, 0.18, kSquare, 12, 0.4);
    tone(1, 1, 0.06, kNoise, 40, 0.2);
  } else if (name == "glimo_dying") {
    for (int i = 0; i < 6; ++i) tone(Note(5 - i * 2), Note(4 - i * 2), 0.12, kSquare, 8, 0.3, i * 0.1);
    tone(1, 1, 0.4, kNoise, 6, 0.25, 0.6);
    LowPass(w, 5000, 800);
  } else if (name == "berserk_on") {
    tone(80, 400, 0.5, kSaw, 3, 0.45);
    tone(120, 600, 0.5, kSquare, 3, 0.25);
    LowPass(w, 1000, 4000);
  } else if (name == "berserk_off") {
    tone(400, 80, 0.5, kSaw, 3, 0.45);
    LowPass(w, 4000, 800);
  } else {
    throw std::runtime_error("no effect recipe for " + name);
  }
  HighPass(w, 40);
  Normalize(w, 0.9);
  return w;
}

// ------------------------------------------------------------------------------ voices

Wave* gSpeech = nullptr;

int CollectSpeech(short* wav, int count, espeak_EVENT*) {
  if (wav)
    for (int i = 0; i < count; ++i) gSpeech->push_back(wav[i] / 32768.0f);
  return 0;
}

struct VoiceLine {
  const char* text;
  int pitch = 50;   // espeak pitch 0-99
  int rate = 165;   // words per minute
  bool villain = false;
  bool announcer = false;
};

const std::map<std::string, VoiceLine>& VoiceLines() {
  static const std::map<std::string, VoiceLine> lines = {
      {"intro_scene_01", {"The Castle of Nightmares. Here the evil Krall of Vendal tortures innocent, little Glimo.", 45, 150}},
      {"intro_scene_02", {"Poor Glimo is languishing in the lowest dungeon, while depressive thoughts are hovering around him, and sapping his vital mojo.", 45, 170}},
      {"intro_scene_03", {"Can Glimo escape from the Castle, and return to the cheerful world of his friends?", 45, 150}},
      {"start", {"Start!", 55, 160, false, true}},
      {"highscore", {"High scores!", 55, 160, false, true}},
      {"quit", {"Quit.", 55, 160, false, true}},
      {"byebye", {"Bye bye!", 70, 150}},
      {"pause", {"Pause.", 55, 150, false, true}},
      {"sound_on", {"Sound on.", 55, 170, false, true}},
      {"sound_off", {"Sound off.", 55, 170, false, true}},
      {"world_01", {"World one!", 50, 150, false, true}},
      {"world_02", {"World two!", 50, 150, false, true}},
      {"world_03", {"World three!", 50, 150, false, true}},
      {"world_04", {"World four!", 50, 150, false, true}},
      {"world_05", {"World five!", 50, 150, false, true}},
      {"level_01", {"Level one.", 55, 155, false, true}},
      {"level_02", {"Level two.", 55, 155, false, true}},
      {"level_03", {"Level three.", 55, 155, false, true}},
      {"level_04", {"Level four.", 55, 155, false, true}},
      {"level_05", {"Level five.", 55, 155, false, true}},
      {"bonusround", {"Bonus round!", 60, 150, false, true}},
      {"evilkrall_laugh", {"Mwa ha ha ha ha haaa!", 10, 140, true}},
      {"well_done_moveonefloorup", {"Well done! Move one floor up.", 55, 160, false, true}},
      {"keep_your_spirits_up", {"Keep your spirits up! You're doing very well. Move up.", 55, 165, false, true}},
      {"your_brainpower", {"Your brainpower prevails again, over the drag of depression.", 55, 160, false, true}},
      {"another_triumph", {"Another triumph of character over gloom. You're almost there!", 55, 160, false, true}},
      {"kralliscoming", {"Watch out! The evil Krall is coming!", 45, 160, false, true}},
      {"awesome_overcome", {"Awesome! Glimo's strength of character has overcome the unspeakable terrors of the Castle of Nightmares. His return is celebrated by his friends, Trimo, Brimo and Dimo!", 55, 165, false, true}},
      {"game_over", {"Game over.", 35, 130, false, true}},
      {"ohno_toxicbubbles", {"Oh no! Toxic bubbles!", 60, 170, false, true}},
      {"performance_recorded", {"Your performance has been recorded, in the register of noble minds.", 55, 160, false, true}},
  };
  return lines;
}

Wave Speak(const VoiceLine& line) {
  Wave w;
  gSpeech = &w;
  espeak_SetVoiceByName(line.villain ? "en+m7" : "en-us+m3");
  espeak_SetParameter(espeakRATE, line.rate, 0);
  espeak_SetParameter(espeakPITCH, line.pitch, 0);
  espeak_SetParameter(espeakRANGE, line.villain ? 80 : 60, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  const std::string text = line.text;
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  gSpeech = nullptr;
  // Trim leading and trailing silence.
  size_t a = 0, b = w.size();
  while (a < b && std::fabs(w[a]) < 0.003f) ++a;
  while (b > a && std::fabs(w[b - 1]) < 0.003f) --b;
  return Wave(w.begin() + a, w.begin() + b);
}

// Our own shaping: a warm, doubled announcer voice with a short room; the villain an octave
// lower and rougher with a long echo.
Wave Voice(const std::string& name) {
  const VoiceLine& line = VoiceLines().at(name);
  Wave w = Speak(line);
  HighPass(w, 90);
  if (line.villain) {
    // Pitch it down by reading at two-thirds speed, then add grit and a dungeon echo.
    Wave slow(size_t(w.size() * 1.5));
    for (size_t i = 0; i < slow.size(); ++i) {
      const double src = i / 1.5;
      const size_t k = size_t(src);
      const double f = src - k;
      slow[i] = float(w[k] * (1 - f) + (k + 1 < w.size() ? w[k + 1] : 0) * f);
    }
    w = slow;
    for (float& s : w) s = float(std::tanh(s * 3.0) * 0.6);
    Echo(w, 0.16, 0.35, 4);
  } else {
    Wave dub = w;
    const int d = Samples(0.011);
    w.resize(w.size() + d, 0.0f);
    for (size_t i = 0; i < dub.size(); ++i) w[i + d] += dub[i] * 0.45f;
    // Gentle presence lift: add back a bit of the high band.
    Wave high = w;
    HighPass(high, 2500);
    for (size_t i = 0; i < w.size(); ++i) w[i] += high[i] * 0.5f;
    if (line.announcer) Echo(w, 0.045, 0.22, 3);
  }
  FadeEdges(w, 0.005, 0.03);
  Normalize(w, 0.92);
  return w;
}

// ------------------------------------------------------------------------------ music

struct Song {
  int root;            // semitones from A4 of the key's tonic
  bool minor;
  double bpm;
  int bars;            // length of the loop, in bars of four beats
  int lead, pad;       // waves
  double swing;
  uint32_t seed;
  bool drums;
  std::vector<int> chords;  // scale degrees, one per bar, repeated
};

const std::map<std::string, Song>& Songs() {
  static const std::map<std::string, Song> songs = {
      {"menu", {-2, false, 124, 16, kSquare, kTri, 0, 11, true, {0, 5, 3, 4}}},
      {"intro", {-5, true, 88, 16, kTri, kSine, 0, 12, false, {0, 5, 3, 4}}},
      {"world_song_01", {0, false, 132, 16, kSquare, kTri, 0, 21, true, {0, 3, 4, 0}}},
      {"world_song_02", {2, false, 120, 16, kTri, kSquare, 0, 22, true, {0, 5, 1, 4}}},
      {"world_song_03", {-3, false, 140, 16, kSquare, kTri, 0, 23, true, {0, 4, 5, 3}}},
      {"world_song_04", {-4, true, 112, 16, kTri, kSaw, 0, 24, true, {0, 6, 5, 4}}},
      {"world_song_05", {1, true, 128, 16, kSquare, kSaw, 0, 25, true, {0, 3, 6, 4}}},
      {"endboss", {-7, true, 150, 16, kSaw, kSaw, 0, 31, true, {0, 1, 0, 6}}},
      {"bonus_round", {3, false, 150, 16, kSquare, kTri, 0, 41, true, {0, 3, 4, 3}}},
      {"toxic_round", {-6, true, 138, 16, kSaw, kSquare, 0, 51, true, {0, 1, 5, 4}}},
      {"gameover", {-5, true, 76, 8, kTri, kSine, 0, 61, false, {0, 5, 3, 4}}},
  };
  return songs;
}

int ScaleNote(const Song& s, int degree) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
  const int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  const int d = degree - oct * 7;
  return s.root + oct * 12 + (s.minor ? minor[d] : major[d]);
}

Wave Music(const std::string& name) {
  const Song& s = Songs().at(name);
  const double beat = 60.0 / s.bpm;
  const int total = Samples(beat * 4 * s.bars);
  Wave w(total + Samples(2.0), 0.0f);
  Rng rng(s.seed);
  auto note = [&](int semis, double at, double dur, int wave, double vol, double decay) {
    Tone t;
    t.f0 = t.f1 = Note(semis);
    t.at = at, t.dur = dur, t.wave = wave, t.vol = vol, t.decay = decay, t.attack = 0.01;
    Add(w, t, rng.Next());
  };
  // A melody motif of eight eighths per bar, seeded; repeated with variation on every other bar.
  // Two motifs: the first half of the loop plays A, the second half B over shifted chords.
  int motifs[2][8];
  for (auto& motif : motifs)
    for (int& m : motif) m = int(rng.Range(0, 8)) - 1;
  for (int bar = 0; bar < s.bars; ++bar) {
    const double t0 = bar * 4 * beat;
    const bool second = bar >= s.bars / 2;
    const int* motif = motifs[second ? 1 : 0];
    const int chord = s.chords[(bar + (second ? 2 : 0)) % s.chords.size()];
    // Pad: the triad, soft and long.
    for (int k = 0; k < 3; ++k) note(ScaleNote(s, chord + 2 * k) - 12, t0, beat * 4, s.pad, 0.06, 0.4);
    // Bass on every beat, octave bounce.
    for (int b = 0; b < 4; ++b)
      note(ScaleNote(s, chord) - 24 + ((b % 2) ? 12 : 0), t0 + b * beat, beat * 0.9, kTri, 0.22, 3);
    // Lead: the motif moved onto the chord, with rests.
    for (int e = 0; e < 8; ++e) {
      const int m = motif[(e + (bar % 2) * 3) % 8];
      if (m < 0 || (s.bars <= 4 && e % 2)) continue;
      note(ScaleNote(s, chord + m), t0 + e * beat / 2, beat * 0.45, s.lead, 0.12, 5);
    }
    if (!s.drums) continue;
    for (int b = 0; b < 4; ++b) {
      const double tb = t0 + b * beat;
      Tone kick;
      kick.f0 = 150, kick.f1 = 45, kick.dur = 0.18, kick.decay = 14, kick.vol = 0.5, kick.at = tb;
      Add(w, kick);
      Tone hat;
      hat.wave = kNoise, hat.dur = 0.04, hat.decay = 80, hat.vol = 0.07, hat.at = tb + beat / 2;
      Add(w, hat, uint32_t(bar * 4 + b + 1));
      if (b % 2) {
        Tone snare;
        snare.wave = kNoise, snare.dur = 0.15, snare.decay = 22, snare.vol = 0.2, snare.at = tb;
        Add(w, snare, uint32_t(bar * 8 + b + 7));
      }
    }
  }
  // Fold the tail past the loop end back onto its start, so the loop joins seamlessly.
  for (size_t i = total; i < w.size(); ++i) w[i - total] += w[i];
  w.resize(total);
  LowPass(w, 5000, 5000);
  Normalize(w, 0.8);
  return w;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  return path.substr(slash + 1, dot - slash - 1);
}

uint32_t Serial(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

void WriteSounds(const std::string& root) {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr, espeakINITIALIZE_DONT_EXIT) != kRate)
    throw std::runtime_error("espeak-ng did not start at 22050 Hz");
  espeak_SetSynthCallback(CollectSpeech);
  for (const SoundInfo& info : Sounds()) {
    const std::string name = BaseName(info.path);
    Wave w;
    float quality = 0.0f;
    switch (info.kind) {
      case SoundKind::Effect: w = Effect(name); break;
      case SoundKind::Voice: w = Voice(name); break;
      case SoundKind::Music: w = Music(name); quality = -0.1f; break;
    }
    WriteOgg(root + "/" + info.path, w, quality, Serial(name));
  }
  espeak_Terminate();
}

}  // namespace media
