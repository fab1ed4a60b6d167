// Drawing helpers for the generated pictures: colours, glossy shapes, glows, outlined text
// and the game's recurring characters, all on cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace media {

struct RGB {
  double r, g, b;
};

RGB Hex(uint32_t rgb);
RGB Mix(RGB a, RGB b, double t);
inline RGB Lighter(RGB c, double t) { return Mix(c, {1, 1, 1}, t); }
inline RGB Darker(RGB c, double t) { return Mix(c, {0, 0, 0}, t); }
void Source(cairo_t* cr, RGB c, double alpha = 1.0);
void Stop(cairo_pattern_t* p, double at, RGB c, double alpha = 1.0);

// Paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn = 0);
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void BlobPath(cairo_t* cr, double cx, double cy, double r, int lobes, double depth, double turn);

// Fills the current path with a vertical light-to-dark gradient and strokes a dark outline.
void GlossyFill(cairo_t* cr, double top, double bottom, RGB c, double outline);
// A glossy sphere: shaded body, dark rim, a white highlight.
void GlossyBall(cairo_t* cr, double cx, double cy, double r, RGB c, double outline, double alpha = 1.0);
// The white shine on the upper left of a round shape.
void Shine(cairo_t* cr, double cx, double cy, double r, double alpha = 0.85);
// A soft radial light on transparent black, for frames drawn with the additive blend.
void Glow(cairo_t* cr, double cx, double cy, double r, RGB c, double core = 1.0);
// Fine sparkle: a thin four-pointed star of light.
void Sparkle(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha = 1.0);
// A puff of smoke made of overlapping shaded circles (seeded, so each cloud differs).
void Cloud(cairo_t* cr, double cx, double cy, double r, RGB c, uint32_t seed, double alpha = 1.0);

// Text in a DejaVu face, centred on (cx, cy), filled and outlined. utf8 text.
void OutlinedText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, RGB top,
                  RGB bottom, RGB outline, double outlineWidth, bool bold = true);

// The hero, facing up: pose selects feet, eyes and mouth.
struct GlimoPose {
  double step = 0;      // walk phase in turns: moves the feet
  int eyes = 0;         // 0 open, 1 squeezed shut (hit), 2 crossed out (dead), 3 sad
  bool shout = false;   // open mouth while shooting
  double flash = 0;     // white-hot tint, 0..1
  bool silhouette = false;
  RGB body{1.0, 0.72, 0.16};
};
void DrawGlimo(cairo_t* cr, double cx, double cy, double r, const GlimoPose& pose);

// The villain: a dark purple horned blob with a grin.
void DrawKrall(cairo_t* cr, double cx, double cy, double r);

// A ghostly copy of the hero, pale and translucent.
void DrawGhost(cairo_t* cr, double cx, double cy, double r, bool shooting, double phase);

// Small deterministic random numbers for scattering details.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }
};

}  // namespace media
