// The game's sounds: effects synthesised from band-limited oscillators and noise, voice lines
// spoken by espeak-ng and shaped by our own filters, and the music loops. Every sound is mixed
// to its category's loudness at the volume the game plays it, with headroom, then encoded as
// Ogg Vorbis with a fixed stream serial, so output is repeatable.
#include "audio.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory.h"
#include "loudness.h"
#include "music.h"
#include "synth.h"

namespace media {

namespace {

// Encoder quality: the archive's 2.5 MiB loading budget sets it. The music loops take half of
// the archive at this setting (about 30 kb/s, up from 20).
constexpr float kQuality = 0.0f;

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
    // Ice forming: a glassy cluster that holds, over a bright crackle, then a cold ring.
    for (int i = 0; i < 10; ++i) {
      const double f = Note(19 + (i * 5) % 14);
      tone(f, f * 1.01, 0.7 - i * 0.03, kTri, 0.8, 0.14, i * 0.03);
    }
    Wave crackle;
    Tone t;
    t.wave = kNoise, t.dur = 0.6, t.decay = 1.5, t.vol = 0.35, t.attack = 0.02;
    Add(crackle, t, 77);
    BandPass(crackle, 4200, 1.2);
    Mix(w, crackle, 1);
    HighPass(w, 900);
    FadeEdges(w, 0, 0.15);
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
  } else if (name == "finished_level" || name == "finished_world") {
    // A fanfare in one voice that lands on a long held note: full to its end, so it carries at
    // the quiet volume the game gives it (a single square line peaks least for its power).
    const bool world = name == "finished_world";
    const std::vector<int> run = world ? std::vector<int>{3, 7, 10, 15, 10, 15, 19} : std::vector<int>{3, 7, 10};
    const double step = world ? 0.09 : 0.1;
    for (size_t i = 0; i < run.size(); ++i) tone(Note(run[i]), Note(run[i]), step * 0.95, kSquare, 1, 0.3, i * step);
    Tone last;
    last.f0 = last.f1 = Note(world ? 22 : 15), last.dur = world ? 0.8 : 0.5, last.wave = kSquare, last.decay = 0.8;
    last.vol = 0.3, last.vibrato = 0.008, last.vibratoRate = 6, last.at = run.size() * step;
    Add(w, last);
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
  int pitch = 50;  // espeak pitch 0-99
  int rate = 165;  // words per minute
  bool villain = false;
  bool announcer = false;
  int maxMs = 0;  // the line must end within this many ms (0: no limit)
};

// The world-end lines play under texts that fade out after 3750 ms; they end before that.
constexpr int kWorldEndMs = 3500;

const std::map<std::string, VoiceLine>& VoiceLines() {
  static const std::map<std::string, VoiceLine> lines = {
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
      {"well_done_moveonefloorup", {"Well done! Move one floor up.", 55, 160, false, true, kWorldEndMs}},
      {"keep_your_spirits_up", {"Keep your spirits up! You're doing very well. Move up.", 55, 175, false, true, kWorldEndMs}},
      {"your_brainpower", {"Your brainpower prevails again, over the drag of depression.", 55, 170, false, true, kWorldEndMs}},
      {"another_triumph", {"Another triumph of character over gloom. You're almost there!", 55, 170, false, true, kWorldEndMs}},
      {"kralliscoming", {"Watch out! The evil Krall is coming!", 45, 160, false, true, kWorldEndMs}},
      {"awesome_overcome", {"Awesome! Glimo's strength of character has overcome the unspeakable terrors of the Castle of Nightmares. His return is celebrated by his friends, Trimo, Brimo and Dimo!", 55, 165, false, true}},
      {"game_over", {"Game over.", 35, 130, false, true}},
      {"ohno_toxicbubbles", {"Oh no! Toxic bubbles!", 60, 170, false, true}},
      {"performance_recorded", {"Your performance has been recorded, in the register of noble minds.", 55, 160, false, true}},
  };
  return lines;
}

// The story pages' texts as they are typed ("|" starts a line, spaces take typing time too)
// and the time the typing takes. The voice-over starts with the typing and says each line as
// it appears.
struct StoryPage {
  const char* text;
  int typingMs;
  int rate;
};

const std::map<std::string, StoryPage>& StoryPages() {
  static const std::map<std::string, StoryPage> pages = {
      {"intro_scene_01",
       {"The Castle of Nightmares.                             |Here the Evil Krall of Vendal tortures    |innocent, "
        "little Glimo.",
        8000, 150}},
      {"intro_scene_02",
       {"Poor Glimo is languishing in the lowest dungeon,|while depressive thoughts are hovering|around him and sapping "
        "his vital mojo.",
        8000, 165}},
      {"intro_scene_03", {"Can Glimo escape from the Castle and return|to the cheerful world of his friends?", 5500, 150}},
  };
  return pages;
}

Wave Speak(const std::string& text, int pitch, int rate, bool villain) {
  Wave w;
  gSpeech = &w;
  espeak_SetVoiceByName(villain ? "en+m7" : "en-us+m3");
  espeak_SetParameter(espeakRATE, rate, 0);
  espeak_SetParameter(espeakPITCH, pitch, 0);
  espeak_SetParameter(espeakRANGE, villain ? 80 : 60, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  gSpeech = nullptr;
  // Trim leading and trailing silence.
  size_t a = 0, b = w.size();
  while (a < b && std::fabs(w[a]) < 0.003f) ++a;
  while (b > a && std::fabs(w[b - 1]) < 0.003f) --b;
  return Wave(w.begin() + a, w.begin() + b);
}

// Speaks a text no longer than maxMs (0: any length), faster where it has to be.
Wave SpeakWithin(const std::string& text, int pitch, int rate, bool villain, int maxMs) {
  for (;; rate += 5) {
    Wave w = Speak(text, pitch, rate, villain);
    if (maxMs <= 0 || int(w.size()) <= Samples(maxMs / 1000.0) || rate >= 260) return w;
  }
}

constexpr double kVoiceTopHz = 7000;

// Our own shaping: a warm, doubled announcer voice with a short room; the villain an octave
// lower and rougher with a long echo. Then the level is evened out, so quiet syllables carry.
// crestDb: how far the peaks may stand above the loudness, so the line can reach its loudness
// at its game volume under the peak ceiling (the encoder adds a little on top).
Wave Shape(Wave w, bool villain, bool announcer, double crestDb) {
  HighPass(w, 90);
  if (villain) {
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
    Mix(w, dub, 0.45, Samples(0.011));
    // Gentle presence lift: add back a bit of the high band.
    Wave high = w;
    HighPass(high, 2500);
    Mix(w, high, 0.5);
    if (announcer) Echo(w, 0.045, 0.22, 3);
  }
  // The encoder keeps little above 7 kHz at this rate: sibilants up there would come back as
  // noise that overshoots the peaks. Then broadcast-style levelling: compress, and round off
  // what still stands too far above the speech's loudness.
  SteepLowPass(w, kVoiceTopHz);
  Compress(w, Measure(w.data(), w.size(), kRate, 1).loudnessDb - 6, 4, 0.005, 0.08);
  Scale(w, FromDb(-20 - Measure(w.data(), w.size(), kRate, 1).loudnessDb));
  SoftClip(w, -20 + crestDb - 4, -20 + crestDb);
  FadeEdges(w, 0.005, 0.03);
  return w;
}

// Length of the shaping's tail (doubling and room), kept inside a line's time limit.
constexpr int kShapeTailMs = 160;

Wave Voice(const std::string& name, double crestDb) {
  const VoiceLine& line = VoiceLines().at(name);
  const int budget = line.maxMs > 0 ? line.maxMs - kShapeTailMs : 0;
  return Shape(SpeakWithin(line.text, line.pitch, line.rate, line.villain, budget), line.villain, line.announcer, crestDb);
}

// A story page's voice: each typed line is spoken from the moment its first letter appears,
// and is done before the next line starts typing.
Wave StoryVoice(const std::string& name, double crestDb) {
  const StoryPage& page = StoryPages().at(name);
  const std::string text = page.text;
  const double step = double(page.typingMs / int(text.size())) / 1000;  // as the typing divides it
  Wave w;
  size_t from = 0;
  while (from < text.size()) {
    size_t bar = text.find('|', from);
    if (bar == std::string::npos) bar = text.size();
    const size_t first = text.find_first_not_of(' ', from), last = text.find_last_not_of(' ', bar - 1);
    const std::string spoken = text.substr(first, last - first + 1);
    const double start = first * step;
    const double end = bar < text.size() ? (text.find_first_not_of(" |", bar)) * step - 0.15 : page.typingMs / 1000.0 + 1;
    Mix(w, SpeakWithin(spoken, 45, page.rate, false, int((end - start) * 1000)), 1, Samples(start));
    from = bar + 1;
  }
  return Shape(w, false, false, crestDb);
}

}  // namespace

Level MeasureSound(const std::string& root, const SoundInfo& info) {
  const Wave w = DecodeOgg(root + "/" + info.path);
  return Measure(w.data(), w.size(), kRate, info.volume);
}

void WriteSounds(const std::string& root) {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr, espeakINITIALIZE_DONT_EXIT) != kRate)
    throw std::runtime_error("espeak-ng did not start at 22050 Hz");
  espeak_SetSynthCallback(CollectSpeech);
  for (const SoundInfo& info : Sounds()) {
    const std::string name = std::filesystem::path(info.path).stem().string();
    const std::string path = root + "/" + info.path;
    const double target =
        info.category == SoundCategory::Music ? MusicTargetDb(name) : CategoryOf(info.category).targetDb;
    switch (info.category) {
      case SoundCategory::Voice: {
        // How far a line's peaks may stand over its loudness at its volume, with room for the
        // encoder's overshoot.
        const double crest = std::min(kPeakCeilingDb - 2 - (target - ToDb(info.volume)), 12.0);
        const Wave w = StoryPages().count(name) ? StoryVoice(name, crest) : Voice(name, crest);
        Master(w, path, info, target, kQuality, false);
        break;
      }
      case SoundCategory::Music: Master(Music(name), path, info, target, kQuality, true); break;
      default: Master(Effect(name), path, info, target, kQuality, false); break;
    }
  }
  espeak_Terminate();
}

}  // namespace media
