// The game's pictures: sprite sheets, fonts, story pages, launcher art and world backgrounds.
// Each frame is drawn clipped to its own rectangle, so no art bleeds into a neighbour.
#include "images.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "inventory.h"
#include "paint.h"

namespace media {

namespace {

// Pi to double precision. Every angle below is in radians, following cairo's clockwise convention
// in y-down space.
constexpr double kPi = 3.14159265358979323846;
// The dark edge colour shared by badge symbols, glyph outlines, clock faces and several icons.
const RGB kInk = Hex(0x3a1230);

using FrameFn = std::function<void(cairo_t*, double w, double h)>;

// Owns one ARGB32 surface the size of a sheet, plus its drawing context. Frames are painted
// through In or Frame; BlurCopy and TrimmedWidth read or rewrite raw pixels; Write saves the whole
// surface. The sheet is held by reference, so it must outlive the canvas.
class Canvas {
 public:
  explicit Canvas(const SheetInfo& sheet) : sheet_(sheet) {
    // A new ARGB32 image surface starts fully transparent. Any area that no frame paints stays
    // transparent in the written PNG.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
    cr_ = cairo_create(surface_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  cairo_t* cr() { return cr_; }

  // Draws into a rectangle with the origin at its top-left corner, clipped to it.
  void In(int x, int y, int w, int h, const FrameFn& fn) {
    // save/restore brackets the clip and translate. Each call therefore starts from an unclipped,
    // untranslated context, and the callback sees only its own w x h area.
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
    cairo_translate(cr_, x, y);
    fn(cr_, w, h);
    cairo_restore(cr_);
  }
  // Looks the rectangle up by name in this canvas's sheet and draws into it through In.
  void Frame(const char* name, const FrameFn& fn) {
    const FrameRect& f = FrameByName(sheet_, name);
    In(f.x, f.y, f.w, f.h, fn);
  }
  // A horizontal box blur of one rectangle, widened by the blur's reach, into another: the
  // game makes this copy itself at load time, the file carries it so the picture is complete.
  void BlurCopy(const FrameRect& from, const FrameRect& to) {
    // The flush makes cairo's pending drawing land in the pixel buffer before it is read.
    // mark_dirty afterwards tells cairo the buffer was changed behind its back.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The blur reach is half the width difference. For example, a 256-wide source copied into a
    // 272-wide target gives reach 8, so each output pixel averages a 17-column window.
    const int reach = (to.w - from.w) / 2;
    // Only rows that both rectangles have are processed. Target rows below that are left
    // untouched.
    for (int y = 0; y < std::min(from.h, to.h); ++y)
      for (int x = 0; x < to.w; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          int sum = 0;
          // Output column x averages source columns x - 2*reach through x. Columns outside the
          // source count as zero, so the copy fades in over the first 2*reach columns and out over
          // the last ones. All four bytes, alpha included, are averaged the same way.
          for (int k = x - 2 * reach; k <= x; ++k)
            if (k >= 0 && k < from.w) sum += data[(from.y + y) * stride + (from.x + k) * 4 + ch];
          data[(to.y + y) * stride + (to.x + x) * 4 + ch] = (unsigned char)(sum / (2 * reach + 1));
        }
    cairo_surface_mark_dirty(surface_);
  }
  // Width of the columns that hold visible pixels, as the font loader trims a glyph cell.
  int TrimmedWidth(const FrameRect& cell) {
    // Same flush-before-read rule as BlurCopy; this pass only reads.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    int left = -1, right = -1;
    // Scans column by column. A column counts as soon as one of its pixels has nonzero alpha, and
    // the inner loop breaks there. The first such column sets left and the last sets right.
    for (int x = cell.x; x < cell.x + cell.w; ++x)
      for (int y = cell.y; y < cell.y + cell.h; ++y)
        if (data[y * stride + x * 4 + 3] != 0) {  // alpha of a native-endian ARGB32 pixel
          if (left < 0) left = x;
          right = x;
          break;
        }
    // A blank cell gives 0. Otherwise the span is inclusive: ink in columns 10 through 19 gives
    // 10, even if empty columns lie between.
    return left < 0 ? 0 : right - left + 1;
  }
  void Write(const std::string& root) {
    // The sheet's path is relative, so it is joined to root with '/'. The PNG holds the whole
    // surface, not just the drawn frames.
    const std::string path = root + "/" + sheet_.path;
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + path);
  }

 private:
  const SheetInfo& sheet_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Latin-1 byte to UTF-8.
std::string Utf8(unsigned char c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// Selects bold or regular, normal or condensed, at the given size. Glyph and TitleArt call it
// before measuring text, so the extents match what is drawn.
void SelectFont(cairo_t* cr, double size, bool bold = true, bool condensed = false) {
  cairo_select_font_face(cr, condensed ? "DejaVu Sans Condensed" : "DejaVu Sans",
                         CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// One glyph centred horizontally in its cell on a fixed baseline; fill gradient and outline.
struct GlyphStyle {
  double size;
  double baseline;  // from the cell top
  RGB top, bottom, outline;
  double outlineWidth;
  bool condensed = false;
  double maxWidth = 0;  // squeeze wider glyphs to this ink width (0: no limit)
  double stretch = 1;   // vertical scale: taller glyphs at the same width
};

// Builds the text path under a temporary transform and restores it before stroking. Cairo keeps
// the path in device space, so the outline width is not squeezed or stretched. The outline is
// stroked at twice outlineWidth first; the fill then covers the inner half, leaving outlineWidth
// visible outside the ink.
void Glyph(cairo_t* cr, const std::string& utf8, double w, const GlyphStyle& st) {
  SelectFont(cr, st.size, true, st.condensed);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  double sx = 1;
  // Squeezes horizontally only. For example, ink 40 wide with maxWidth 27.5 gives sx = 0.6875,
  // while st.stretch scales the height separately.
  if (st.maxWidth > 0 && e.width > st.maxWidth) sx = st.maxWidth / e.width;
  cairo_save(cr);
  cairo_translate(cr, w / 2, st.baseline);
  cairo_scale(cr, sx, st.stretch);
  // Moving to -width/2 - x_bearing puts the centre of the ink, not the pen origin, on the cell's
  // middle. Side bearings therefore cannot shift a glyph off centre.
  cairo_move_to(cr, -e.width / 2 - e.x_bearing, 0);
  cairo_text_path(cr, utf8.c_str());
  cairo_restore(cr);
  if (st.outlineWidth > 0) {
    Source(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // The vertical gradient runs from 0.75 of the scaled size above the baseline down to the
  // baseline. Stroke and fill share it, and whatever lies beyond either end takes the end colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, st.baseline - st.size * st.stretch * 0.75, 0, st.baseline);
  Stop(g, 0, st.top);
  Stop(g, 1, st.bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A round badge for pick-up icons: glossy disc with a bright ring.
void Badge(cairo_t* cr, RGB c) {
  // Coordinates are fixed around (32, 32), so the badge assumes a frame about 64 pixels square.
  // The ring is drawn after the ball so it sits on top.
  GlossyBall(cr, 32, 32, 27, c, 3);
  Source(cr, {1, 1, 1}, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, 32, 32, 22.5, 0, 2 * kPi);
  cairo_stroke(cr);
}

// Sets only the line width, round caps and round joins. The caller chooses the colour before
// stroking.
void WhiteSymbolStyle(cairo_t* cr, double lw) {
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Strokes the current path as a white line with a dark edge: line symbols on badges.
void SymbolStroke(cairo_t* cr, double outer, double inner) {
  // The dark pass uses the outer width and keeps the path; the white pass then uses the inner
  // width. Each side keeps a dark edge of (outer - inner) / 2, such as 2 pixels for 8 and 4.
  WhiteSymbolStyle(cr, outer);
  Source(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, inner);
  Source(cr, {1, 1, 1});
  cairo_stroke(cr);
}

// Fill white with a dark outline: the symbol on a badge.
void SymbolFill(cairo_t* cr, RGB outline) {
  // Strokes the path 3 pixels wide and keeps it, then fills white. The fill covers the inner half
  // of the stroke, so 1.5 pixels of outline show outside the white.
  Source(cr, outline);
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Source(cr, {1, 1, 1});
  cairo_fill(cr);
}

// Adds a closed arrow path only, with nothing filled or stroked. Before rotation it points to -y,
// with the tip at -len and the tail at +len/2. The restore drops the transform but keeps the path,
// since cairo stores paths in device space.
void Arrow(cairo_t* cr, double x, double y, double angle, double len) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -len);
  cairo_line_to(cr, len * 0.55, -len * 0.35);
  cairo_line_to(cr, len * 0.2, -len * 0.35);
  cairo_line_to(cr, len * 0.2, len * 0.5);
  cairo_line_to(cr, -len * 0.2, len * 0.5);
  cairo_line_to(cr, -len * 0.2, -len * 0.35);
  cairo_line_to(cr, -len * 0.55, -len * 0.35);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Adds a six-point zig-zag path spanning cy - s to cy + s. The caller fills and strokes it.
void BoltPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx + s * 0.15, cy - s);
  cairo_line_to(cr, cx - s * 0.5, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.2, cy + s);
  cairo_line_to(cr, cx + s * 0.5, cy - s * 0.15);
  cairo_line_to(cr, cx + s * 0.02, cy - s * 0.15);
  cairo_close_path(cr);
}

// Adds a closed shield path from cy - s to cy + s, at most about 0.85 * s to either side. The
// caller chooses the fill.
void ShieldPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.75, cx + s * 0.8, cy - s * 0.8, cx + s * 0.8, cy - s * 0.8);
  cairo_curve_to(cr, cx + s * 0.85, cy + s * 0.1, cx + s * 0.5, cy + s * 0.7, cx, cy + s);
  cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.7, cx - s * 0.85, cy + s * 0.1, cx - s * 0.8, cy - s * 0.8);
  cairo_curve_to(cr, cx - s * 0.8, cy - s * 0.8, cx - s * 0.5, cy - s * 0.75, cx, cy - s);
  cairo_close_path(cr);
}

// Adds a closed egg path from cy - s at the top to cy + 0.85 * s at the bottom. Its widest part
// lies below the centre.
void EggPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + s * 0.7, cy - s, cx + s * 0.8, cy + s * 0.85, cx, cy + s * 0.85);
  cairo_curve_to(cr, cx - s * 0.8, cy + s * 0.85, cx - s * 0.7, cy - s, cx, cy - s);
  cairo_close_path(cr);
}

void DrawEgg(cairo_t* cr, double cx, double cy, double s, double tilt) {
  cairo_save(cr);
  // The tilt turns the egg about a point 0.8 * s below its centre, near the bottom of the shell.
  // The spots and shine are drawn inside the same transform, so they tilt with it.
  cairo_translate(cr, cx, cy + s * 0.8);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -cx, -cy - s * 0.8);
  EggPath(cr, cx, cy, s);
  GlossyFill(cr, cy - s, cy + s, Hex(0xfff3c4), s * 0.1);
  const double spots[][3] = {{-0.3, -0.3, 0.13}, {0.25, 0.05, 0.16}, {-0.2, 0.4, 0.11}, {0.3, -0.5, 0.08}};
  for (const auto& p : spots) {
    Source(cr, Hex(0x49c46b));
    cairo_arc(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, 0, 2 * kPi);
    cairo_fill(cr);
  }
  Shine(cr, cx, cy - s * 0.1, s * 0.7, 0.8);
  cairo_restore(cr);
}

// Electric zig-zag between two points, drawn as glow then core.
void Lightning(cairo_t* cr, double x0, double y0, double x1, double y1, int segments, double jitter,
               uint32_t seed, double width) {
  // A fixed seed gives the same bolt on every run, so the generated images are repeatable. The
  // point arrays have room for segments + 1 entries.
  Rng rng(seed);
  double px[64], py[64];
  for (int i = 0; i <= segments; ++i) {
    const double t = double(i) / segments;
    // The unit normal (-dy, dx) / len offsets each point sideways from the straight line, so
    // jitter never moves a point along the bolt.
    const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny);
    // Both end points stay exactly on x0,y0 and x1,y1, so a bolt can join a shape at its ends.
    // With 4 segments, only the points at t = 0.25, 0.5 and 0.75 are displaced.
    const double off = (i == 0 || i == segments) ? 0 : rng.Range(-jitter, jitter);
    px[i] = x0 + (x1 - x0) * t + nx / len * off;
    py[i] = y0 + (y1 - y0) * t + ny / len * off;
  }
  const struct {
    double w;
    RGB c;
    double a;
  } passes[] = {{width * 4, Hex(0x4060ff), 0.25}, {width * 2, Hex(0x80c0ff), 0.6}, {width, {1, 1, 1}, 1}};
  // The same polyline is stroked three times: 4x width faint, 2x width brighter, then the core at
  // full opacity. Each narrower pass sits on top of the wider one.
  for (const auto& p : passes) {
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 1; i <= segments; ++i) cairo_line_to(cr, px[i], py[i]);
    Source(cr, p.c, p.a);
    cairo_set_line_width(cr, p.w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void Burst(cairo_t* cr, double cx, double cy, double r, RGB c, int rays, uint32_t seed) {
  // A soft glow first, then rays spread evenly round the circle, each turned by up to 0.15 radians
  // at random. Each ray is a thin triangle with its base 0.15 * r from the centre, and a gradient
  // fading to transparent at its tip.
  Glow(cr, cx, cy, r * 0.8, c, 1.0);
  Rng rng(seed);
  for (int i = 0; i < rays; ++i) {
    const double a = 2 * kPi * i / rays + rng.Range(-0.15, 0.15);
    const double len = r * rng.Range(0.7, 1.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len);
    Stop(g, 0, {1, 1, 1}, 1);
    Stop(g, 0.4, c, 0.8);
    Stop(g, 1, c, 0);
    cairo_set_source(cr, g);
    const double wa = 0.09;
    cairo_move_to(cr, cx + std::cos(a - wa) * r * 0.15, cy + std::sin(a - wa) * r * 0.15);
    cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
    cairo_line_to(cr, cx + std::cos(a + wa) * r * 0.15, cy + std::sin(a + wa) * r * 0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void Motes(cairo_t* cr, double cx, double cy, double r, int count, uint32_t seed) {
  // A white glow under a ring of sparkles. Each sparkle sits at a random angle, 0.35 to 0.85 of r
  // from the centre, with radius 3 to 6; the seed fixes the layout.
  Glow(cr, cx, cy, r * 0.55, {1, 1, 1}, 0.8);
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.35, 0.85) * r;
    Sparkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.Range(3, 6), {1, 1, 1});
  }
}

void ClockFace(cairo_t* cr, double cx, double cy, double r, RGB rim) {
  // Draws, in order: the rim ball, a face disc of 0.74 * r with an outline, twelve tick marks, two
  // hands, and a centre dot. Each later step covers the earlier ones.
  GlossyBall(cr, cx, cy, r, rim, r * 0.1);
  cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.2, 0, cx, cy, r * 0.74);
  Stop(g, 0, {1, 1, 1});
  Stop(g, 1, Hex(0xe6e0f0));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, kInk);
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    // The ticks at i = 0, 3, 6 and 9 (the quarter marks) start at 0.5 * r instead of 0.6 * r, so
    // they are longer.
    const double in = (i % 3) ? 0.6 : 0.5;
    cairo_move_to(cr, cx + std::cos(a) * r * in, cy + std::sin(a) * r * in);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.66, cy + std::sin(a) * r * 0.66);
  }
  cairo_set_line_width(cr, r * 0.06);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_width(cr, r * 0.1);
  // One hand points straight up, 0.48 * r long. The other points right and slightly down, stopping
  // short of the face edge.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.48);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.32, cy + r * 0.12);
  cairo_stroke(cr);
  Source(cr, Hex(0xff3b5c));
  cairo_arc(cr, cx, cy, r * 0.09, 0, 2 * kPi);
  cairo_fill(cr);
}

void AlarmClock(cairo_t* cr, double tilt, bool ring) {
  cairo_save(cr);
  // The tilt turns the clock about (32, 34), the face centre, so the bells and legs swing with the
  // face.
  cairo_translate(cr, 32, 34);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -32, -34);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, 32 + side * 15, 14, 8, kPi, 2 * kPi);
    cairo_close_path(cr);
    // Each bell is a half disc over a centre 15 pixels left or right of the middle, closed along
    // its flat bottom.
    GlossyFill(cr, 6, 14, Hex(0xffd23a), 2);
  }
  Source(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 20, 52);
  cairo_line_to(cr, 15, 58);
  cairo_move_to(cr, 44, 52);
  cairo_line_to(cr, 49, 58);
  cairo_stroke(cr);
  ClockFace(cr, 32, 34, 21, Hex(0xff4d6d));
  cairo_restore(cr);
  if (ring) {
    Source(cr, Hex(0xffe14d));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The ring marks are drawn after the restore, so they stay upright. They sit on the side away
    // from the lean: a negative tilt (counter-clockwise in cairo) puts them right of top.
    const double side = tilt < 0 ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
      const double a = -kPi / 2 + side * (0.55 + i * 0.35);
      cairo_move_to(cr, 32 + std::cos(a) * 26, 32 + std::sin(a) * 26);
      cairo_line_to(cr, 32 + std::cos(a) * 31, 32 + std::sin(a) * 31);
    }
    cairo_stroke(cr);
  }
}

void Speaker(cairo_t* cr, bool muted) {
  // The ball is muted or active by colour. The speaker body is one six-point path filled white
  // with a dark edge.
  GlossyBall(cr, 32, 32, 28, muted ? Hex(0x9a8fb0) : Hex(0x3fc1ff), 3);
  cairo_move_to(cr, 14, 26);
  cairo_line_to(cr, 22, 26);
  cairo_line_to(cr, 32, 16);
  cairo_line_to(cr, 32, 48);
  cairo_line_to(cr, 22, 38);
  cairo_line_to(cr, 14, 38);
  cairo_close_path(cr);
  SymbolFill(cr, kInk);
  // A muted speaker gets a two-pass cross: a dark 6-pixel stroke and a 3.5-pixel coloured stroke
  // on the same kept path. The active speaker gets two arcs with radii 9 and 16 instead.
  if (muted) {
    WhiteSymbolStyle(cr, 6);
    Source(cr, kInk);
    cairo_move_to(cr, 37, 25);
    cairo_line_to(cr, 49, 39);
    cairo_move_to(cr, 49, 25);
    cairo_line_to(cr, 37, 39);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    Source(cr, Hex(0xff3b5c));
    cairo_stroke(cr);
  } else {
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, 32, 32, 9 + i * 7, -0.8, 0.8);
      SymbolStroke(cr, 6, 3);
    }
  }
}

void GlossyHeart(cairo_t* cr, double cx, double cy, double s) {
  // The heart path is filled with the glossy gradient from cy - s to cy + s. A shine is offset up
  // and to the left.
  HeartPath(cr, cx, cy, s);
  GlossyFill(cr, cy - s, cy + s, Hex(0xff2f5b), s * 0.12);
  Shine(cr, cx - s * 0.3, cy - s * 0.1, s * 0.6, 0.85);
}

void GlossyStar(cairo_t* cr, double cx, double cy, double r, RGB c) {
  // The star has five points, with the inner radius half the outer. A radial gradient with an
  // off-centre light spot shades it, and an outline 9% of r is stroked on the kept path.
  StarPath(cr, cx, cy, r, r * 0.5, 5);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.3, 0, cx, cy, r);
  Stop(g, 0, Lighter(c, 0.7));
  Stop(g, 0.6, c);
  Stop(g, 1, Darker(c, 0.3));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, Darker(c, 0.7));
  cairo_set_line_width(cr, r * 0.09);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Face: two eyes make the stars friendly.
  Source(cr, Darker(c, 0.8));
  cairo_arc(cr, cx - r * 0.16, cy - r * 0.02, r * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx + r * 0.16, cy - r * 0.02, r * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
  Shine(cr, cx, cy, r * 0.6, 0.7);
}

void Bubble(cairo_t* cr, double cx, double cy, double r) {
  // A see-through blue body with a strong rim and shine: the enemy bubbles.
  const RGB c = Hex(0x3aa8ff);
  // The radial gradient's inner circle is off centre, up and left, so the body reads as lit from
  // that side.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r);
  Stop(g, 0, Lighter(c, 0.75), 0.85);
  Stop(g, 0.5, Lighter(c, 0.25), 0.7);
  Stop(g, 0.85, c, 0.9);
  Stop(g, 1, Darker(c, 0.35), 1);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Rainbow sheen along the lower rim.
  cairo_pattern_t* s = cairo_pattern_create_linear(cx - r, cy + r, cx + r, cy);
  Stop(s, 0, Hex(0xff7ae0), 0.0);
  Stop(s, 0.4, Hex(0xff7ae0), 0.55);
  Stop(s, 0.7, Hex(0x8affc8), 0.45);
  Stop(s, 1, Hex(0x8affc8), 0.0);
  cairo_set_source(cr, s);
  cairo_set_line_width(cr, r * 0.12);
  cairo_arc(cr, cx, cy, r * 0.86, 0.1 * kPi, 0.9 * kPi);
  cairo_stroke(cr);
  cairo_pattern_destroy(s);
  Source(cr, Hex(0x0d3a78));
  // The rim is at least 2 pixels wide. It is drawn just inside r, so the frames' insets of 2 to 3
  // pixels keep it within the frame.
  cairo_set_line_width(cr, std::max(2.0, r * 0.05));
  cairo_arc(cr, cx, cy, r - r * 0.025, 0, 2 * kPi);
  cairo_stroke(cr);
  Shine(cr, cx, cy, r, 0.95);
}

void ToxicBubble(cairo_t* cr, double cx, double cy, double r, RGB c, RGB spots) {
  // A glossy ball with five translucent spots. Their positions and sizes are fractions of r, so
  // the pattern scales with the bubble.
  GlossyBall(cr, cx, cy, r, c, r * 0.08);
  const double p[][3] = {{-0.3, 0.25, 0.16}, {0.3, 0.35, 0.12}, {0.35, -0.2, 0.1}, {-0.05, 0.55, 0.08}, {-0.45, -0.15, 0.07}};
  for (const auto& s : p) {
    Source(cr, spots, 0.85);
    cairo_arc(cr, cx + s[0] * r, cy + s[1] * r, s[2] * r, 0, 2 * kPi);
    cairo_fill(cr);
  }
  Shine(cr, cx, cy, r, 0.8);
}

// ---------------------------------------------------------------------------------------------

void EnemyBonus(const std::string& root) {
  // All frame names below are looked up in this sheet's layout by FrameByName. The Canvas is
  // written only after every frame is drawn.
  const SheetInfo& sheet = SheetByPath("media/game/image/enemy_bonus.png");
  Canvas cv(sheet);
  // Each bubble's radius is half the frame width minus a small inset, leaving room for the rim
  // stroke inside the frame.
  cv.Frame("BIGBUBBLE", [](cairo_t* cr, double w, double h) { Bubble(cr, w / 2, h / 2, w / 2 - 3); });
  cv.Frame("MEDIUMBUBBLE", [](cairo_t* cr, double w, double h) { Bubble(cr, w / 2, h / 2, w / 2 - 2.5); });
  cv.Frame("SMALLBUBBLE", [](cairo_t* cr, double w, double h) { Bubble(cr, w / 2, h / 2, w / 2 - 2); });
  cv.Frame("TINYBUBBLE", [](cairo_t* cr, double w, double h) { Bubble(cr, w / 2, h / 2, w / 2 - 2); });
  cv.Frame("TOXICBUBBLE", [](cairo_t* cr, double w, double h) {
    ToxicBubble(cr, w / 2, h / 2, w / 2 - 2.5, Hex(0x9be02a), Hex(0x2f4a12));
  });
  cv.Frame("TOXICBUB", [](cairo_t* cr, double w, double h) {
    // A teardrop: a point 16 pixels above the centre, curves down to a half circle of radius 12.
    // The gradient spans from its top to just below its bottom.
    cairo_move_to(cr, w / 2, h / 2 - 16);
    cairo_curve_to(cr, w / 2 + 4, h / 2 - 6, w / 2 + 12, h / 2, w / 2 + 12, h / 2 + 6);
    cairo_arc(cr, w / 2, h / 2 + 6, 12, 0, kPi);
    cairo_curve_to(cr, w / 2 - 12, h / 2, w / 2 - 4, h / 2 - 6, w / 2, h / 2 - 16);
    GlossyFill(cr, h / 2 - 16, h / 2 + 18, Hex(0x9be02a), 2.5);
    Shine(cr, w / 2, h / 2 + 6, 10, 0.8);
  });
  const FrameFn spotlight = [](cairo_t* cr, double w, double h) { Glow(cr, w / 2, h / 2, w / 2, Hex(0xfff2b0)); };
  // The same glow is painted at a fixed 64 x 64 rectangle at (384, 128), and also into the named
  // SPOTLIGHT frame.
  cv.In(384, 128, 64, 64, spotlight);
  cv.Frame("SPOTLIGHT", spotlight);
  cv.Frame("TOXICRAY", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Scaling a unit circle by 0.45 w and 0.48 h turns the radial gradient into an ellipse that
    // fits the frame.
    cairo_scale(cr, w * 0.45, h * 0.48);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    Stop(g, 0, Hex(0xf4ffc0), 1);
    Stop(g, 0.4, Hex(0x9be02a), 0.7);
    Stop(g, 1, Hex(0x4a8a10), 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  });
  cv.Frame("KRALLBUBBLE", [](cairo_t* cr, double w, double h) { DrawKrall(cr, w / 2, h / 2 + 14, 92); });
  // Four smoke frames, KRALLSMOKE1 to KRALLSMOKE4. Each is larger than the last (radius 22, 25,
  // 28, 31) and uses its own seed (77, 154, 231, 308), so no two look alike.
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "KRALLSMOKE" + std::to_string(i);
    cv.Frame(name.c_str(), [i](cairo_t* cr, double w, double h) {
      Cloud(cr, w / 2, h / 2, 19 + i * 3, Hex(0x6a3d8f), 77u * i, 0.9);
    });
  }
  cv.Frame("KRALLBULLETBUBBLE", [](cairo_t* cr, double w, double h) {
    // A hot orange ball: it stands out on the villain's dark purple hall.
    Glow(cr, w / 2, h / 2, 31, Hex(0xff5a1a), 0.8);
    GlossyBall(cr, w / 2, h / 2, 15, Hex(0xff9a1f), 2.5);
    Source(cr, Hex(0x7a1020));
    StarPath(cr, w / 2, h / 2 + 1, 6, 2.5, 4, 0.4);
    cairo_fill(cr);
  });
  cv.Frame("KRALLTOXICBUBBLE", [](cairo_t* cr, double w, double h) {
    ToxicBubble(cr, w / 2, h / 2, w / 2 - 2.5, Hex(0xa85ad8), Hex(0x3d7a10));
  });
  cv.Frame("KRALLTOXICHOLE", [](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // The hole fades from nearly opaque at the centre to a ring that turns transparent at radius
    // 46.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 46);
    Stop(g, 0, Hex(0x050008), 1);
    Stop(g, 0.55, Hex(0x2a0f3d), 1);
    Stop(g, 0.8, Hex(0x6ad02a), 0.9);
    Stop(g, 1, Hex(0x6ad02a), 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, 46, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Swirl arms.
    Source(cr, Hex(0xb8ff5a), 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
      for (int i = 0; i <= 40; ++i) {
        // Each swirl arm turns 3.2 radians while its radius grows from 6 to 34 over 41 points. The
        // three arms start 120 degrees apart.
        const double t = i / 40.0, a = arm * 2 * kPi / 3 + t * 3.2, r = 6 + t * 28;
        if (i == 0)
          cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
          cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
      }
      cairo_stroke(cr);
    }
  });
  cv.Frame("KRALLTOXICWARP", [](cairo_t* cr, double w, double h) {
    // An ellipse ring inset from the frame's edges.
    auto ring = [&](double insetX, double insetY, RGB c, double alpha, double width) {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      cairo_scale(cr, w / 2 - insetX, h / 2 - insetY);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      Source(cr, c, alpha);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    };
    ring(3, 3, Hex(0xb8ff5a), 0.9, 3);
    ring(8, 7, Hex(0xe0ffb0), 0.6, 2);
  });
  cv.Frame("YELLOWSTARICON", [](cairo_t* cr, double w, double h) { GlossyStar(cr, w / 2, h / 2 + 2, 28, Hex(0xffd21f)); });
  cv.Frame("PURPLESTARICON", [](cairo_t* cr, double w, double h) { GlossyStar(cr, w / 2, h / 2 + 2, 28, Hex(0xb54cff)); });
  cv.Frame("GREENSTARICON", [](cairo_t* cr, double w, double h) { GlossyStar(cr, w / 2, h / 2 + 2, 28, Hex(0x3fd84a)); });
  cv.Frame("DIAMONDICON", [](cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    const RGB c = Hex(0x4fe3ff);
    // The outline is a five-point gem: a flat table at cy - 22, corners at cy - 8, and a point at
    // cy + 26. The facet lines below all meet at those same corners.
    cairo_move_to(cr, cx - 26, cy - 8);
    cairo_line_to(cr, cx - 14, cy - 22);
    cairo_line_to(cr, cx + 14, cy - 22);
    cairo_line_to(cr, cx + 26, cy - 8);
    cairo_line_to(cr, cx, cy + 26);
    cairo_close_path(cr);
    GlossyFill(cr, cy - 22, cy + 26, c, 3);
    Source(cr, {1, 1, 1}, 0.55);
    cairo_move_to(cr, cx - 14, cy - 22);
    cairo_line_to(cr, cx - 6, cy - 8);
    cairo_line_to(cr, cx - 26, cy - 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    Source(cr, Darker(c, 0.5), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, cx - 26, cy - 8);
    cairo_line_to(cr, cx + 26, cy - 8);
    cairo_move_to(cr, cx - 6, cy - 8);
    cairo_line_to(cr, cx, cy + 26);
    cairo_line_to(cr, cx + 6, cy - 8);
    cairo_move_to(cr, cx - 6, cy - 8);
    cairo_line_to(cr, cx, cy - 22);
    cairo_line_to(cr, cx + 6, cy - 8);
    cairo_stroke(cr);
    Sparkle(cr, cx + 14, cy - 18, 8, {1, 1, 1});
  });
  cv.Frame("HEARTICON", [](cairo_t* cr, double w, double h) { GlossyHeart(cr, w / 2, h / 2 + 1, 26); });
  cv.Frame("STAR", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 24, Hex(0xffe98a), 0.6);
    Source(cr, {1, 1, 1});
    StarPath(cr, w / 2, h / 2, 28, 11, 5);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, 28);
    Stop(g, 0, {1, 1, 1});
    Stop(g, 0.5, Hex(0xfff3a0));
    Stop(g, 1, Hex(0xffb020), 0.6);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
  cv.Frame("TIMEICON", [](cairo_t* cr, double w, double h) { ClockFace(cr, w / 2, h / 2, 27, Hex(0x3fc1ff)); });
  cv.Frame("FREEZEICON", [](cairo_t* cr, double w, double h) {
    GlossyBall(cr, w / 2, h / 2, 27, Hex(0x7fd8ff), 3);
    const double cx = w / 2, cy = h / 2;
    // Two passes over the same six spokes. The first is a wide dark stroke, the second a narrow
    // white one, which leaves a dark edge round each spoke.
    for (int pass = 0; pass < 2; ++pass) {
      Source(cr, pass ? RGB{1, 1, 1} : Hex(0x14508a));
      cairo_set_line_width(cr, pass ? 3 : 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * 19, cy + dy * 19);
        // Each spoke gets two short branches, 11 pixels out, turned 0.7 radians to either side of
        // it.
        for (int s = -1; s <= 1; s += 2) {
          const double b = a + s * 0.7;
          cairo_move_to(cr, cx + dx * 11, cy + dy * 11);
          cairo_line_to(cr, cx + dx * 11 + std::cos(b) * 7, cy + dy * 11 + std::sin(b) * 7);
        }
      }
      cairo_stroke(cr);
    }
  });
  cv.Frame("RANDOMICON", [](cairo_t* cr, double w, double h) {
    GlossyBall(cr, w / 2, h / 2, 27, Hex(0xff8a1f), 3);
    // The text is centred on the ball, and the dark edge comes from kInk like the other badges.
    OutlinedText(cr, "?", w / 2, h / 2 + 1, 38, {1, 1, 1}, Hex(0xffe9c0), kInk, 2.5);
  });
  cv.Frame("BONUSICON", [](cairo_t* cr, double w, double h) {
    GlossyBall(cr, w / 2, h / 2, 27, Hex(0xffc21f), 3);
    Source(cr, Hex(0xb07000), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, w / 2, h / 2, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    OutlinedText(cr, "$", w / 2, h / 2 + 1, 32, {1, 1, 1}, Hex(0xfff0a0), Hex(0x7a4a00), 2.5);
  });
  cv.Write(root);
}

// ---------------------------------------------------------------------------------------------

void Bullet(cairo_t* cr, double cx, double cy, double r, RGB c) {
  // The glow has twice the ball's radius. The ball's edge is at least 1.5 pixels or 15% of r,
  // whichever is larger.
  Glow(cr, cx, cy, r * 2, c, 0.6);
  GlossyBall(cr, cx, cy, r, c, std::max(1.5, r * 0.15));
}

void PowerUps(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/game/image/power_ups.png");
  Canvas cv(sheet);
  // The edge colour for the badge symbols in this sheet. The lambdas below capture it by
  // reference.
  const RGB line = kInk;
  // Icons: a coloured badge and the weapon's own symbol.
  cv.Frame("RAPIDICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0xff8a1f));
    for (int i = 0; i < 3; ++i) {
      // Three chevrons at y = 44, 33 and 22, each stroked as a white line with a dark edge.
      const double y = 44 - i * 11;
      cairo_move_to(cr, 20, y + 6);
      cairo_line_to(cr, 32, y - 4);
      cairo_line_to(cr, 44, y + 6);
      SymbolStroke(cr, 8, 4);
    }
  });
  cv.Frame("GLIMOICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0xff5d8f));
    GlimoPose pose;
    DrawGlimo(cr, 32, 35, 12, pose);
    Source(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 32, 35, 18, -0.4, 0.4);
    cairo_stroke(cr);
    cairo_arc(cr, 32, 35, 18, kPi - 0.4, kPi + 0.4);
    cairo_stroke(cr);
  });
  cv.Frame("2WAYICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x3fd84a));
    Arrow(cr, 24, 34, -0.45, 15);
    Arrow(cr, 40, 34, 0.45, 15);
    SymbolFill(cr, line);
  });
  cv.Frame("4WAYICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x20c4c4));
    // Arrows for a = 0, π/2, π and 3π/2. Each is placed 11 pixels from the centre along its own
    // pointing direction, so all four point outwards.
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2;
      Arrow(cr, 32 + std::sin(a) * 11, 32 - std::cos(a) * 11, a, 10);
    }
    SymbolFill(cr, line);
  });
  cv.Frame("SHOCKWAVEICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x8a5cff));
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, 32, 32, 6 + i * 7, 0, 2 * kPi);
      SymbolStroke(cr, 5, 2.5);
    }
  });
  cv.Frame("EGGICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0xffb21f));
    DrawEgg(cr, 32, 31, 16, 0);
  });
  cv.Frame("SPARKICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x3a6bff));
    BoltPath(cr, 32, 32, 18);
    cairo_set_source_rgb(cr, 1, 0.95, 0.4);
    Source(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xfff15a));
    cairo_fill(cr);
  });
  cv.Frame("GHOSTICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x7a8cff));
    DrawGhost(cr, 32, 31, 15, false, 0);
  });
  cv.Frame("BLUEICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x2f7bff));
    cairo_move_to(cr, 15, 24);
    cairo_line_to(cr, 25, 42);
    cairo_line_to(cr, 37, 22);
    cairo_line_to(cr, 46, 38);
    SymbolStroke(cr, 7, 3.5);
    GlossyBall(cr, 47, 40, 5, Hex(0x9fd0ff), 1.5);
  });
  cv.Frame("YELLOWSHIELDICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0xffd21f));
    ShieldPath(cr, 32, 33, 17);
    SymbolFill(cr, line);
    StarPath(cr, 32, 32, 7, 3, 5);
    Source(cr, Hex(0xffb000));
    cairo_fill(cr);
  });
  cv.Frame("DARKSHIELDICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0x4a2a6e));
    ShieldPath(cr, 32, 33, 17);
    SymbolFill(cr, Hex(0x120620));
    ShieldPath(cr, 32, 33, 11);
    Source(cr, Hex(0x6a3d8f));
    cairo_fill(cr);
  });
  cv.Frame("BERSERKICON", [&](cairo_t* cr, double, double) {
    Badge(cr, Hex(0xe8203a));
    GlimoPose pose;
    pose.body = Hex(0xff4040);
    pose.shout = true;
    DrawGlimo(cr, 32, 35, 13, pose);
    // Angry brows.
    Source(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 22, 24);
    cairo_line_to(cr, 30, 28);
    cairo_move_to(cr, 42, 24);
    cairo_line_to(cr, 34, 28);
    cairo_stroke(cr);
  });
  // Shots.
  cv.Frame("SIMPLEBULLET", [](cairo_t* cr, double w, double h) { Bullet(cr, w / 2, h / 2, 6.5, Hex(0xffd21f)); });
  cv.Frame("RAPIDBULLET", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 22, Hex(0xff8a1f), 0.5);
    cairo_move_to(cr, w / 2, h / 2 - 22);
    cairo_curve_to(cr, w / 2 + 11, h / 2 - 8, w / 2 + 10, h / 2 + 16, w / 2, h / 2 + 19);
    cairo_curve_to(cr, w / 2 - 10, h / 2 + 16, w / 2 - 11, h / 2 - 8, w / 2, h / 2 - 22);
    GlossyFill(cr, h / 2 - 22, h / 2 + 19, Hex(0xff9a2a), 2.5);
    Shine(cr, w / 2, h / 2, 9, 0.8);
  });
  cv.Frame("GLIMOBULLET", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 24, Hex(0xff5d8f), 0.5);
    GlimoPose pose;
    pose.body = Hex(0xff8fc0);
    DrawGlimo(cr, w / 2, h / 2 + 3, 11, pose);
  });
  cv.Frame("2WAYBULLET", [](cairo_t* cr, double w, double h) { Bullet(cr, w / 2, h / 2, 10, Hex(0x3fd84a)); });
  cv.Frame("4WAYBULLET", [](cairo_t* cr, double w, double h) { Bullet(cr, w / 2, h / 2, 10, Hex(0x20d4d4)); });
  cv.Frame("BLUEBULLET", [](cairo_t* cr, double w, double h) { Bullet(cr, w / 2, h / 2, 12, Hex(0x2f7bff)); });
  cv.Frame("SPARKBULLET", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 30, Hex(0x4a7bff), 0.8);
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * kPi / 5 + 0.3;
      // Five lightning arms 26 pixels long, 72 degrees apart and turned 0.3 radians. Each has its
      // own seed, 11 to 15.
      Lightning(cr, w / 2, h / 2, w / 2 + std::cos(a) * 26, h / 2 + std::sin(a) * 26, 4, 5, 11 + i, 1.2);
    }
    GlossyBall(cr, w / 2, h / 2, 9, Hex(0xaee0ff), 1.5);
  });
  cv.Frame("YELLOWSHIELDBULLET", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 28, Hex(0xffe14d), 0.5);
    ShieldPath(cr, w / 2, h / 2, 16);
    GlossyFill(cr, h / 2 - 16, h / 2 + 16, Hex(0xffd21f), 2.5);
    Shine(cr, w / 2, h / 2, 12, 0.8);
  });
  cv.Frame("DARKSHIELDBULLET", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 28, Hex(0x8a3dd0), 0.5);
    ShieldPath(cr, w / 2, h / 2, 16);
    GlossyFill(cr, h / 2 - 16, h / 2 + 16, Hex(0x5b2a86), 2.5);
    Shine(cr, w / 2, h / 2, 12, 0.6);
  });
  // Light frames: bright on transparent black.
  cv.Frame("RAPIDIMPACT", [](cairo_t* cr, double w, double h) { Burst(cr, w / 2, h / 2, 30, Hex(0xff9a2a), 10, 3); });
  cv.Frame("BLUEIMPACT", [](cairo_t* cr, double w, double h) {
    // A crescent flash that faces the way the shot came from.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 6);
    // Squashing the glow vertically to 0.55 makes it an ellipse. The arc of radius 24, centred 22
    // pixels below the middle, spans 1.2π to 1.8π, so it bows upward.
    cairo_scale(cr, 1.0, 0.55);
    Glow(cr, 0, 0, 30, Hex(0x4f9bff), 1.0);
    cairo_restore(cr);
    Source(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, w / 2, h / 2 + 22, 24, 1.2 * kPi, 1.8 * kPi);
    cairo_stroke(cr);
  });
  cv.Frame("SPARKIMPACT", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 26, Hex(0x6a9bff), 1.0);
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3 + 0.2;
      Lightning(cr, w / 2, h / 2, w / 2 + std::cos(a) * 29, h / 2 + std::sin(a) * 29, 4, 4, 40 + i, 1.2);
    }
  });
  cv.Frame("YELLOWSHIELDIMPACT", [](cairo_t* cr, double w, double h) {
    Burst(cr, w / 2, h / 2, 28, Hex(0xffe14d), 6, 9);
    Sparkle(cr, w / 2, h / 2, 30, Hex(0xffe14d));
  });
  // A plain white glow filling the frame, used by YELLOWSHIELDSPOTLIGHT.
  const FrameFn plainSpot = [](cairo_t* cr, double w, double h) { Glow(cr, w / 2, h / 2, w / 2, {1, 1, 1}, 0.9); };
  cv.Frame("BLUESPOTLIGHT", [](cairo_t* cr, double w, double h) { Motes(cr, w / 2, h / 2, w / 2, 6, 5); });
  cv.Frame("YELLOWSHIELDSPOTLIGHT", plainSpot);
  cv.Frame("GHOSTSPOTLIGHT", [](cairo_t* cr, double w, double h) { Glow(cr, w / 2, h / 2, w / 2, Hex(0xcfe8ff), 1.0); });
  cv.Frame("EGGSPOTLIGHT", [](cairo_t* cr, double w, double h) { Motes(cr, w / 2, h / 2, w / 2, 9, 21); });
  cv.Frame("SPARKEXPLOSION", [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, 62, Hex(0x4a7bff), 1.0);
    for (int i = 0; i < 9; ++i) {
      const double a = i * 2 * kPi / 9;
      Lightning(cr, w / 2, h / 2, w / 2 + std::cos(a) * 58, h / 2 + std::sin(a) * 58, 6, 7, 90 + i, 1.6);
    }
    Glow(cr, w / 2, h / 2, 24, {1, 1, 1}, 1.0);
  });
  cv.Frame("SPARKTHUNDER", [](cairo_t* cr, double w, double h) {
    // Starts and ends at the middle, so tiles join along a ray.
    Lightning(cr, w / 2, 0, w / 2, h, 24, 14, 7, 2.5);
    Lightning(cr, w / 2, 0, w / 2, h, 16, 9, 8, 1.0);
  });
  // Eggs and clouds.
  cv.Frame("EGG1", [](cairo_t* cr, double w, double h) { DrawEgg(cr, w / 2, h / 2 - 2, 22, -0.18); });
  cv.Frame("EGG2", [](cairo_t* cr, double w, double h) { DrawEgg(cr, w / 2, h / 2 - 2, 22, 0); });
  cv.Frame("EGG3", [](cairo_t* cr, double w, double h) { DrawEgg(cr, w / 2, h / 2 - 2, 22, 0.18); });
  cv.Frame("EGGDOTCLOUD", [](cairo_t* cr, double w, double h) {
    // A fixed seed gives nine small balls, each within 4 to 20 pixels of the centre.
    Rng rng(5);
    for (int i = 0; i < 9; ++i) {
      const double a = rng.Range(0, 2 * kPi), d = rng.Range(4, 20);
      GlossyBall(cr, w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d, rng.Range(3, 7), Hex(0xfff3c4), 1.2);
    }
  });
  cv.Frame("EGGMINICLOUD", [](cairo_t* cr, double w, double h) { Cloud(cr, w / 2, h / 2, 20, Hex(0xfff0b0), 12); });
  cv.Frame("SHOCKWAVEMINICLOUD", [](cairo_t* cr, double w, double h) { Cloud(cr, w / 2, h / 2, 22, Hex(0xe8e0ff), 31); });
  cv.Frame("SHOCKWAVEBIGCLOUD", [](cairo_t* cr, double w, double h) { Cloud(cr, w / 2, h / 2, 46, Hex(0xe8e0ff), 32); });
  // Ghosts face up like the hero.
  cv.Frame("GHOSTWALK", [](cairo_t* cr, double w, double h) { DrawGhost(cr, w / 2, h / 2, 22, false, 0); });
  cv.Frame("GHOSTSHOOT1", [](cairo_t* cr, double w, double h) { DrawGhost(cr, w / 2, h / 2, 22, true, 1.5); });
  cv.Frame("GHOSTSHOOT2", [](cairo_t* cr, double w, double h) {
    DrawGhost(cr, w / 2, h / 2 + 2, 22, true, 3.0);
    Sparkle(cr, w / 2, h / 2 - 26, 8, Hex(0xcfe8ff));
  });
  cv.Frame("WALK", [](cairo_t* cr, double w, double h) {
    // A big shouting figure with a wide glow. Two thick dark strokes above the eyes slope down
    // towards the middle.
    Glow(cr, w / 2, h / 2, 62, Hex(0xff3030), 0.45);
    GlimoPose pose;
    pose.body = Hex(0xff3a3a);
    pose.shout = true;
    DrawGlimo(cr, w / 2, h / 2 + 8, 38, pose);
    Source(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w / 2 - 30, h / 2 - 22);
    cairo_line_to(cr, w / 2 - 8, h / 2 - 12);
    cairo_move_to(cr, w / 2 + 30, h / 2 - 22);
    cairo_line_to(cr, w / 2 + 8, h / 2 - 12);
    cairo_stroke(cr);
  });
  cv.Write(root);
}

// ---------------------------------------------------------------------------------------------

void GameFont(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/game/image/font_glimo.png");
  Canvas cv(sheet);
  // The game lays its texts out at a fixed 35 px advance: every glyph, outline included,
  // stays inside it, so none pushes its neighbours apart.
  GlyphStyle st{40, 40, {1, 1, 1}, Hex(0xffe36a), kInk, 3.0, false, 35 - 2 * 3.0 - 1.5};  // edges antialias
  const std::string chars = sheet.charset;
  // One glyph per charset character, drawn into the cell CharsetCell gives for its index in the
  // charset string.
  for (size_t n = 0; n < chars.size(); ++n) {
    const unsigned char c = chars[n];
    const FrameRect cell = CharsetCell(sheet, int(n));
    std::string text = Utf8(c);
    if (c == '<') text = "\xE2\x86\x90";  // the name entry's delete key: a back arrow
    // A one-pixel inset on every side keeps outlines and antialiasing from touching a neighbouring
    // cell.
    cv.In(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2,
          [&](cairo_t* cr, double w, double) { Glyph(cr, text, w, st); });
  }
  // WALK0 to WALK3 step through a cycle with pose.step = 0, 0.25, 0.5 and 0.75.
  for (int n = 0; n < 4; ++n) {
    const std::string name = "WALK" + std::to_string(n);
    cv.Frame(name.c_str(), [n](cairo_t* cr, double w, double h) {
      GlimoPose pose;
      pose.step = n / 4.0;
      DrawGlimo(cr, w / 2, h / 2 + 4, 21, pose);
    });
  }
  cv.Frame("HIT1", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.eyes = 1;
    pose.flash = 0.6;
    DrawGlimo(cr, w / 2, h / 2 + 4, 21, pose);
  });
  cv.Frame("HIT2", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.eyes = 1;
    pose.body = Hex(0xff5a3a);
    DrawGlimo(cr, w / 2, h / 2 + 4, 20, pose);
  });
  cv.Frame("SHOOT1", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.shout = true;
    pose.step = 0.25;
    DrawGlimo(cr, w / 2, h / 2 + 5, 20, pose);
  });
  cv.Frame("SHOOT2", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.shout = true;
    pose.step = 0.25;
    DrawGlimo(cr, w / 2, h / 2 + 6, 20.5, pose);
    Sparkle(cr, w / 2, 6, 6, Hex(0xffe36a));
  });
  cv.Frame("TRAIL1", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.silhouette = true;
    DrawGlimo(cr, w / 2, h / 2 + 4, 21, pose);
  });
  cv.Frame("TRAIL2", [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.silhouette = true;
    pose.eyes = 1;
    pose.step = 0.5;
    DrawGlimo(cr, w / 2, h / 2 + 4, 21, pose);
  });
  // The four quarters of the dead hero, each in its own 32 x 32 frame.
  cv.In(384, 448, 64, 64, [](cairo_t* cr, double w, double h) {
    GlimoPose pose;
    pose.eyes = 2;
    DrawGlimo(cr, w / 2, h / 2 + 4, 23, pose);
  });
  cv.Write(root);
}

// ---------------------------------------------------------------------------------------------

void LogoMark(cairo_t* cr, double cx, double cy, double r) {
  // The maker's mark: a friendly crow in a sunny disc.
  GlossyBall(cr, cx, cy, r, Hex(0xffb21f), r * 0.06);
  const RGB crow = Hex(0x2a1a40);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The crow is drawn in a space about ±60 units across, scaled so 60 units equal r. It keeps its
  // place in the disc at any radius.
  cairo_scale(cr, r / 60.0, r / 60.0);
  cairo_move_to(cr, -34, 18);
  cairo_curve_to(cr, -30, -10, -12, -30, 8, -28);
  cairo_curve_to(cr, 20, -27, 30, -20, 32, -12);
  cairo_line_to(cr, 48, -8);
  cairo_line_to(cr, 32, -2);
  cairo_curve_to(cr, 30, 14, 18, 26, 0, 28);
  cairo_line_to(cr, -10, 42);
  cairo_line_to(cr, -16, 28);
  cairo_curve_to(cr, -24, 26, -30, 22, -34, 18);
  cairo_close_path(cr);
  Source(cr, crow);
  cairo_fill(cr);
  // Wing.
  cairo_move_to(cr, -22, 6);
  cairo_curve_to(cr, -10, -8, 10, -6, 16, 8);
  cairo_curve_to(cr, 4, 16, -12, 16, -22, 6);
  Source(cr, Hex(0x5b3a86));
  cairo_fill(cr);
  Source(cr, {1, 1, 1});
  // The eye is a white disc of 6 units with a dark pupil of 3, set 1.5 units forward.
  cairo_arc(cr, 18, -16, 6, 0, 2 * kPi);
  cairo_fill(cr);
  Source(cr, crow);
  cairo_arc(cr, 19.5, -16, 3, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void TitleArt(cairo_t* cr, double cx, double cy, double size) {
  // "glimo!" in fat rounded letters with a candy gradient, a thick outline and a shine band.
  cairo_save(cr);
  SelectFont(cr, size);
  const char* text = "glimo!";
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the text's ink box on (cx, cy), not its baseline, using the measured bearings.
  const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  // A drop shadow first: the text path offset by 4% and 5% of size, stroked and filled with
  // half-opacity edge colour.
  cairo_move_to(cr, x + size * 0.04, y + size * 0.05);
  cairo_text_path(cr, text);
  Source(cr, kInk, 0.5);
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
  Source(cr, kInk);
  cairo_set_line_width(cr, size * 0.16);
  // A dark stroke 0.16 * size, then a white stroke 0.07 * size on the same path. Outside the
  // letters this leaves 0.035 * size of white, then dark out to 0.08 * size.
  cairo_stroke_preserve(cr);
  Source(cr, {1, 1, 1});
  cairo_set_line_width(cr, size * 0.07);
  cairo_stroke_preserve(cr);
  const double top = cy - e.height / 2, bottom = cy + e.height / 2;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  Stop(g, 0, Hex(0xfff36a));
  Stop(g, 0.45, Hex(0xffb21f));
  Stop(g, 0.55, Hex(0xff6a3d));
  Stop(g, 1, Hex(0xff2f8a));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // Clipping to the letter path limits the translucent shine band to the letters. It covers the
  // top 35% of their height, starting a little above them.
  cairo_clip(cr);
  Source(cr, {1, 1, 1}, 0.4);
  cairo_rectangle(cr, cx - e.width, top - size * 0.1, e.width * 2, e.height * 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Logo(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/game/image/glimo_logo.png");
  Canvas cv(sheet);
  cv.Frame("LOGO", [](cairo_t* cr, double w, double) {
    LogoMark(cr, w / 2, 92, 78);
    // Names drawn as text below the mark, at y 200 and 226 within the LOGO frame.
    OutlinedText(cr, "CORVANE", w / 2, 200, 30, Hex(0x5b2a86), Hex(0x2a1a40), {1, 1, 1}, 0, true);
    OutlinedText(cr, "games", w / 2, 226, 16, Hex(0xff5d8f), Hex(0xff2f8a), {1, 1, 1}, 0, false);
  });
  // This must come after the LOGO frame is drawn, since it copies that frame's pixels into
  // LOGOBLUR.
  cv.BlurCopy(FrameByName(sheet, "LOGO"), FrameByName(sheet, "LOGOBLUR"));
  cv.Frame("CURSOR", [](cairo_t* cr, double, double) {
    // A closed arrow-pointer outline, filled with the glossy gradient from y 2 to 30.
    cairo_move_to(cr, 9.6, 2.6);
    cairo_line_to(cr, 27, 18);
    cairo_line_to(cr, 19, 19);
    cairo_line_to(cr, 24, 28);
    cairo_line_to(cr, 19.5, 30);
    cairo_line_to(cr, 15, 21);
    cairo_line_to(cr, 9.6, 26);
    cairo_close_path(cr);
    GlossyFill(cr, 2, 30, Hex(0xffd21f), 2);
  });
  cv.Frame("CORNER", [](cairo_t* cr, double w, double) {
    // Black outside a quarter circle: rounds the inside of the screen border's top-right corner.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, w);
    // The path runs along the top and right edges, then arcs back to (0, 0) round a circle of
    // radius w centred at the bottom-left. Only the area outside that quarter circle is filled
    // black.
    cairo_arc_negative(cr, 0, w, w, 0, -kPi / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  });
  cv.Frame("HEARTIMAGE", [](cairo_t* cr, double w, double h) { GlossyHeart(cr, w / 2, h / 2 + 1, 26); });
  cv.Frame("CLOCK", [](cairo_t* cr, double w, double h) { ClockFace(cr, w / 2, h / 2, 28, Hex(0x3fc1ff)); });
  cv.Frame("ALARM1", [](cairo_t* cr, double, double) { AlarmClock(cr, -0.2, true); });
  cv.Frame("ALARM2", [](cairo_t* cr, double, double) { AlarmClock(cr, 0.2, true); });
  cv.Frame("MUTEOFF", [](cairo_t* cr, double, double) { Speaker(cr, false); });
  cv.Frame("MUTEON", [](cairo_t* cr, double, double) { Speaker(cr, true); });
  cv.Frame("TITLE", [](cairo_t* cr, double w, double h) {
    // Six bubbles at fixed positions in the frame, given as x, y and radius. They are drawn before
    // the title so it lies on top.
    const double pos[][3] = {{40, 40, 14}, {470, 50, 18}, {490, 150, 10}, {25, 150, 11}, {440, 170, 7}, {70, 172, 6}};
    for (const auto& b : pos) Bubble(cr, b[0], b[1], b[2]);
    TitleArt(cr, w / 2, h / 2 - 6, 118);
  });
  cv.Write(root);
}

// ---------------------------------------------------------------------------------------------

// Tileable backgrounds: every motif is drawn at its place and wrapped copies, so edges meet.
struct WorldLook {
  // Two colours given as hex values, plus the motif kind chosen in the switch below.
  uint32_t base, motif;
  int kind;  // 0 dots, 1 diamonds, 2 rings, 3 stars, 4 waves, 5 smoke
};

void Backgrounds(const std::string& root) {
  // One look per world: entry w is used for background_world_<w + 1>.png.
  const WorldLook looks[6] = {{0x93daff, 0xffffff, 0}, {0x96e8b8, 0xf0fff0, 1}, {0xffc599, 0xfff4e0, 2},
                              {0xc5adff, 0xfff8ff, 3}, {0x54c5d2, 0xd8fbff, 4}, {0x461a57, 0x9a3d9a, 5}};
  for (int w = 0; w < 6; ++w) {
    const SheetInfo& sheet = SheetByPath("media/game/image/background_world_" + std::to_string(w + 1) + ".png");
    Canvas cv(sheet);
    const WorldLook& look = looks[w];
    // Draws over the whole sheet rather than a named frame, so the tile fills the entire image.
    cv.In(0, 0, sheet.width, sheet.height, [&](cairo_t* cr, double W, double H) {
      // One flat base colour: the game repeats the tile across the screen, and any light
      // falling across the tile would show as stripes at every repeat.
      Source(cr, Hex(look.base));
      cairo_paint(cr);
      // A seed for each world keeps every background the same on every run, yet different from the
      // others.
      Rng rng(1000 + w);
      const RGB m = Hex(look.motif);
      // One motif in each cell of a 4 x 4 grid, placed freely inside it: spread evenly, so
      // no part of the tile is brighter than another.
      for (int i = 0; i < 16; ++i) {
        // Each of the 16 motifs lies in its own quarter-by-quarter cell, 10% to 90% of the way
        // across it. For example, i = 5 falls in column 1, row 1.
        const double x = (i % 4 + rng.Range(0.1, 0.9)) * W / 4, y = (i / 4 + rng.Range(0.1, 0.9)) * H / 4;
        // Radius from 8 to 26 and opacity from 0.1 to 0.22. The kinds below scale the opacity
        // further.
        const double s = rng.Range(8, 26), a = rng.Range(0.1, 0.22);
        const double turn = rng.Range(0, kPi);
        // Each motif is drawn nine times, shifted by -W, 0 and +W and by -H, 0 and +H. Any part
        // crossing an edge reappears on the opposite edge.
        for (int ox = -1; ox <= 1; ++ox)
          for (int oy = -1; oy <= 1; ++oy) {
            const double px = x + ox * W, py = y + oy * H;
            switch (look.kind) {
              case 0:
                Source(cr, m, a);
                cairo_arc(cr, px, py, s, 0, 2 * kPi);
                cairo_fill(cr);
                Source(cr, m, a * 1.5);
                cairo_arc(cr, px - s * 0.35, py - s * 0.35, s * 0.25, 0, 2 * kPi);
                cairo_fill(cr);
                break;
              case 1:
                Source(cr, m, a);
                // A two-point star is a diamond, turned by the motif's random angle.
                StarPath(cr, px, py, s, s * 0.55, 2, turn);
                cairo_fill(cr);
                break;
              case 2:
                Source(cr, m, a * 1.3);
                cairo_set_line_width(cr, s * 0.25);
                cairo_arc(cr, px, py, s, 0, 2 * kPi);
                cairo_stroke(cr);
                break;
              case 3:
                Source(cr, m, a * 1.2);
                StarPath(cr, px, py, s * 0.8, s * 0.35, 5, turn);
                cairo_fill(cr);
                break;
              case 4:
                Source(cr, m, a);
                cairo_arc(cr, px, py, s * 0.5, 0, 2 * kPi);
                cairo_fill(cr);
                break;
              default:
                Source(cr, m, a * 0.9);
                // Smoke is a five-lobed blob 1.6 times the motif size, turned like the stars.
                BlobPath(cr, px, py, s * 1.6, 5, 0.15, turn);
                cairo_fill(cr);
                break;
            }
          }
      }
      // The waves are drawn over the dots, in four rows H / 4 apart, each starting 20 pixels down.
      if (look.kind == 4) {
        // Gentle waves with a whole number of periods across the tile.
        Source(cr, Hex(look.motif), 0.18);
        cairo_set_line_width(cr, 4);
        for (int row = 0; row < 4; ++row) {
          const double y0 = row * H / 4 + 20;
          for (int i = 0; i <= 64; ++i) {
            // sin(x / W * 4π) runs exactly two periods across the tile. At i = 64, x = W and
            // sin(4π) = 0, so each line ends at the height it started.
            const double x = W * i / 64.0, y = y0 + std::sin(x / W * 4 * kPi) * 8;
            if (i == 0)
              cairo_move_to(cr, x, y);
            else
              cairo_line_to(cr, x, y);
          }
          cairo_stroke(cr);
        }
      }
    });
    cv.Write(root);
  }
}

// ---------------------------------------------------------------------------------------------

void IntroOrnament(cairo_t* cr, double cx, double cy, double s, double turn) {
  // A curl: a spiral arm ending in a small ball.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0, a = t * 1.6 * kPi, r = s * (1 - t * 0.7);
    if (i == 0)
      cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r);
    else
      cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
  }
  cairo_restore(cr);
}

void StrokePink(cairo_t* cr, double width) {
  // Strokes the kept path twice, dark at width + 3 and then pink at width. This leaves a 1.5-pixel
  // dark edge each side.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(0x7a1a8a));
  cairo_set_line_width(cr, width + 3);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xff9bf0));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void IntroFont(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/intro/image/intro_font.png");
  Canvas cv(sheet);
  // Positional fields: size 26, baseline 36, the gradient colours, a white outline 1 pixel wide,
  // condensed face, and maxWidth 50.
  GlyphStyle st{26, 36, Hex(0x8a2ab0), Hex(0x4a0f6e), {1, 1, 1}, 1.0, true, 50};
  const std::string chars = sheet.charset;
  for (size_t n = 0; n < chars.size(); ++n) {
    const unsigned char c = chars[n];
    const FrameRect cell = CharsetCell(sheet, int(n));
    const std::string text = Utf8(c);
    // The same one-pixel inset as the game font, so no glyph bleeds into the next cell.
    cv.In(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2,
          [&](cairo_t* cr, double w, double) { Glyph(cr, text, w, st); });
  }
  // The story texts must fit their boxes: lines are typed at scale 0.61, 1.3 pixels apart.
  const char* lines[] = {"Here the Evil Krall of Vendal tortures", "Poor Glimo is languishing in the lowest dungeon,",
                         "while depressive thoughts are hovering", "Can Glimo escape from the Castle and return"};
  // Estimates each story line's width as the text is typed. The trimmed ink width of each glyph
  // plus 1.3 spacing is scaled by 0.61. A line wider than 470 only prints a warning; the sheet is
  // still written.
  for (const char* line : lines) {
    double width = 0;
    for (const char* p = line; *p; ++p) {
      // A space has no ink of its own, so the width of 'L' is used for it.
      const size_t n = chars.find(*p == ' ' ? 'L' : *p);
      width += (cv.TrimmedWidth(CharsetCell(sheet, int(n))) + 1.3) * 0.61;
    }
    if (width > 470) std::fprintf(stderr, "media-gen: intro line too wide (%.0f px): %s\n", width, line);
  }
  cv.Frame("ORNAMENT", [](cairo_t* cr, double w, double h) {
    // Two spirals turned opposite ways, 26 pixels either side of a glossy heart.
    IntroOrnament(cr, w / 2 - 26, h / 2, 22, kPi);
    StrokePink(cr, 5);
    IntroOrnament(cr, w / 2 + 26, h / 2, 22, 0);
    StrokePink(cr, 5);
    HeartPath(cr, w / 2, h / 2, 14);
    GlossyFill(cr, h / 2 - 14, h / 2 + 14, Hex(0xff5dd8), 2.5);
  });
  cv.Frame("CORNER", [](cairo_t* cr, double, double) {
    cairo_move_to(cr, 6, 60);
    // A quarter-round curve from the left edge to the top edge, with a small spiral inside it and
    // a ball at the corner.
    cairo_curve_to(cr, 6, 20, 20, 6, 60, 6);
    StrokePink(cr, 6);
    IntroOrnament(cr, 26, 26, 12, kPi * 1.25);
    StrokePink(cr, 4);
    GlossyBall(cr, 9, 9, 6, Hex(0xff5dd8), 2);
  });
  cv.Frame("TOP", [](cairo_t* cr, double w, double) {
    // TOP and BOTTOM mirror each other: the spirals turn up or down by π/2, and a ball sits
    // between them at the matching edge.
    IntroOrnament(cr, w / 2 - 14, 10, 10, kPi * 0.5);
    StrokePink(cr, 4);
    IntroOrnament(cr, w / 2 + 14, 10, 10, kPi * 0.5);
    StrokePink(cr, 4);
    GlossyBall(cr, w / 2, 12, 8, Hex(0xff5dd8), 2);
  });
  cv.Frame("BOTTOM", [](cairo_t* cr, double w, double h) {
    IntroOrnament(cr, w / 2 - 14, h - 10, 10, -kPi * 0.5);
    StrokePink(cr, 4);
    IntroOrnament(cr, w / 2 + 14, h - 10, 10, -kPi * 0.5);
    StrokePink(cr, 4);
    GlossyBall(cr, w / 2, h - 12, 8, Hex(0xff5dd8), 2);
  });
  cv.Write(root);
}

// ---------------------------------------------------------------------------------------------

void SpeechBubble(cairo_t* cr, double w, double h, const std::string& text, double size, RGB fill,
                  bool thought) {
  if (thought) {
    BlobPath(cr, w / 2, h * 0.42, std::min(w, h * 1.6) * 0.42, 9, 0.06, 0);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.42);
    cairo_scale(cr, w / std::min(w, h * 1.6) * 0.95, h * 0.85 / std::min(w, h * 1.6) * 1.45);
    cairo_translate(cr, -w / 2, -h * 0.42);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.42);
    // The cloud is a nine-lobed blob of radius 100, scaled to reach (w/2 - 8) across and (h*0.4 -
    // 4) down. The glossy gradient spans the top 85% of the frame.
    cairo_scale(cr, (w / 2 - 8) / 100.0, (h * 0.4 - 4) / 100.0);
    BlobPath(cr, 0, 0, 100, 9, 0.06, 0);
    cairo_restore(cr);
    GlossyFill(cr, 0, h * 0.85, fill, 4);
    // Two shrinking balls below the cloud make the thought trail.
    GlossyBall(cr, w * 0.3, h * 0.88, 9, fill, 3);
    GlossyBall(cr, w * 0.2, h * 0.95, 5, fill, 2);
  } else {
    // The rounded box and the triangular tail are separate subpaths of one path. The winding rule
    // fills their overlap, so they read as one shape.
    RoundedRect(cr, 6, 6, w - 12, h * 0.72, 24);
    cairo_move_to(cr, w * 0.3, h * 0.72);
    cairo_line_to(cr, w * 0.22, h - 6);
    cairo_line_to(cr, w * 0.45, h * 0.72);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    GlossyFill(cr, 6, h - 6, fill, 4);
  }
  // Text is centred on the cloud, or slightly higher for the box, so it clears the tail.
  OutlinedText(cr, text, w / 2, thought ? h * 0.42 : h * 0.4, size, Hex(0xff3b5c), Hex(0xb0103a), {1, 1, 1}, 2.5);
}

void NightSky(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom, uint32_t seed) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  Stop(g, 0, Hex(top));
  Stop(g, 1, Hex(bottom));
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rng rng(seed);
  // Forty sparkles with a fixed seed, placed only in the top 60% of the sky.
  for (int i = 0; i < 40; ++i) Sparkle(cr, rng.Range(0, w), rng.Range(0, h * 0.6), rng.Range(1.5, 4), {1, 1, 0.8}, 0.9);
}

void Castle(cairo_t* cr, double x, double base, double s, RGB wall, RGB window) {
  // A bumpy silhouette of towers with pointed roofs and lit windows.
  const double towers[][3] = {{-1.0, 1.1, 0.32}, {-0.45, 1.6, 0.38}, {0.15, 1.25, 0.34}, {0.7, 1.8, 0.3}, {1.15, 1.0, 0.28}};
  Source(cr, wall);
  // A wide wall base first. Five towers are then placed at offsets, heights and widths given in
  // units of s relative to x.
  cairo_rectangle(cr, x - s * 1.1, base - s * 0.8, s * 2.4, s * 0.8);
  cairo_fill(cr);
  for (const auto& t : towers) {
    const double tx = x + t[0] * s, th = t[1] * s, tw = t[2] * s;
    Source(cr, wall);
    cairo_rectangle(cr, tx - tw / 2, base - th, tw, th);
    cairo_fill(cr);
    cairo_move_to(cr, tx - tw * 0.65, base - th);
    cairo_line_to(cr, tx, base - th - tw * 1.3);
    cairo_line_to(cr, tx + tw * 0.65, base - th);
    cairo_close_path(cr);
    Source(cr, Darker(wall, 0.3));
    cairo_fill(cr);
    Source(cr, window);
    // Each tower's window is a rounded rectangle 0.3 tower widths wide, a quarter of the tower's
    // height below its top.
    RoundedRect(cr, tx - tw * 0.15, base - th * 0.75, tw * 0.3, tw * 0.45, tw * 0.14);
    cairo_fill(cr);
  }
  Source(cr, Darker(wall, 0.4));
  // A dark half-disc gate sits on the base line, just right of x.
  cairo_arc(cr, x + s * 0.1, base, s * 0.25, kPi, 2 * kPi);
  cairo_fill(cr);
}

void Bat(cairo_t* cr, double x, double y, double s) {
  // A closed wing outline built symmetrically about x, then two small eye dots.
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - s * 0.4, y - s * 0.5, x - s * 0.8, y - s * 0.3, x - s, y - s * 0.1);
  cairo_curve_to(cr, x - s * 0.7, y, x - s * 0.6, y + s * 0.1, x - s * 0.5, y + s * 0.3);
  cairo_curve_to(cr, x - s * 0.3, y + s * 0.05, x - s * 0.1, y + s * 0.1, x, y + s * 0.25);
  cairo_curve_to(cr, x + s * 0.1, y + s * 0.1, x + s * 0.3, y + s * 0.05, x + s * 0.5, y + s * 0.3);
  cairo_curve_to(cr, x + s * 0.6, y + s * 0.1, x + s * 0.7, y, x + s, y - s * 0.1);
  cairo_curve_to(cr, x + s * 0.8, y - s * 0.3, x + s * 0.4, y - s * 0.5, x, y);
  Source(cr, Hex(0x1a0a26));
  cairo_fill(cr);
  Source(cr, Hex(0xffe23a));
  cairo_arc(cr, x - s * 0.08, y + s * 0.05, s * 0.05, 0, 2 * kPi);
  cairo_arc(cr, x + s * 0.08, y + s * 0.05, s * 0.05, 0, 2 * kPi);
  cairo_fill(cr);
}

void Frame(cairo_t* cr, double w, double h) {
  Source(cr, kInk);
  // A 6-pixel stroke centred on a rectangle inset by 3 pixels, so its outer edge meets the frame's
  // edge.
  cairo_set_line_width(cr, 6);
  RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
  cairo_stroke(cr);
}

void PictureClip(cairo_t* cr, double w, double h) {
  // The same rounded rectangle as Frame, so a clipped picture fills exactly the area inside the
  // border.
  RoundedRect(cr, 3, 3, w - 6, h - 6, 18);
  cairo_clip(cr);
}

void Stories(const std::string& root) {
  {
    const SheetInfo& sheet = SheetByPath("media/intro/image/story_image1.png");
    Canvas cv(sheet);
    cv.Frame("PICTURE", [](cairo_t* cr, double w, double h) {
      // The clip is undone before Frame is called, so the border is stroked in full instead of
      // being cut by the clip.
      cairo_save(cr);
      PictureClip(cr, w, h);
      NightSky(cr, w, h, 0x1a0f3a, 0x6a2a8a, 3);
      Glow(cr, 270, 70, 60, Hex(0xfff3c0), 0.5);
      GlossyBall(cr, 270, 70, 30, Hex(0xfff3c0), 0);
      Source(cr, Hex(0x2a1240));
      cairo_move_to(cr, 0, h);
      cairo_curve_to(cr, 80, 220, 260, 230, w, h - 60);
      cairo_line_to(cr, w, h);
      cairo_close_path(cr);
      cairo_fill(cr);
      Castle(cr, 170, 262, 70, Hex(0x1e0c30), Hex(0xffd04a));
      Bat(cr, 80, 70, 22);
      Bat(cr, 130, 40, 15);
      Bat(cr, 300, 150, 18);
      cairo_restore(cr);
      Frame(cr, w, h);
    });
    cv.Frame("SCARY", [](cairo_t* cr, double w, double h) {
      // Glowing eyes in a thorny bush.
      BlobPath(cr, w / 2, h / 2 + 8, 58, 11, 0.12, 0);
      cairo_save(cr);
      cairo_restore(cr);
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2 + 8);
      cairo_scale(cr, 1.25, 0.72);
      BlobPath(cr, 0, 0, 58, 11, 0.12, 0);
      cairo_restore(cr);
      GlossyFill(cr, 0, h, Hex(0x2a1240), 3);
      for (int i = 0; i < 3; ++i) {
        const double ex = 40 + i * 40, ey = 42 + (i % 2) * 16;
        Glow(cr, ex, ey, 14, Hex(0xff3030), 0.7);
        Source(cr, Hex(0xffe23a));
        cairo_arc(cr, ex - 6, ey, 4, 0, 2 * kPi);
        cairo_arc(cr, ex + 6, ey, 4, 0, 2 * kPi);
        cairo_fill(cr);
      }
    });
    cv.Frame("EVILKRALL", [](cairo_t* cr, double w, double h) { DrawKrall(cr, w / 2, h / 2 + 8, 52); });
    cv.Frame("GLIMO", [](cairo_t* cr, double w, double h) {
      GlimoPose pose;
      pose.eyes = 3;
      DrawGlimo(cr, w / 2, h / 2 + 8, 30, pose);
    });
    cv.Frame("HELP", [](cairo_t* cr, double w, double h) { SpeechBubble(cr, w, h, "HELP!", 56, {1, 1, 1}, false); });
    cv.Write(root);
  }
  {
    const SheetInfo& sheet = SheetByPath("media/intro/image/story_image2.png");
    Canvas cv(sheet);
    cv.Frame("PICTURE", [](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      PictureClip(cr, w, h);
      Source(cr, Hex(0x3a2a4e));
      cairo_paint(cr);
      // Stone blocks.
      Rng rng(8);
      for (int row = 0; row < 12; ++row)
        for (int col = -1; col < 8; ++col) {
          // Odd rows are shifted half a block. Starting at col = -1 covers the gap this leaves at
          // the left edge.
          const double x = col * 56 + (row % 2) * 28, y = row * 28;
          const double shade = rng.Range(0, 0.25);
          RoundedRect(cr, x + 2, y + 2, 52, 24, 5);
          // Each block gets a random mix between two stone colours, up to 25% of the way.
          Source(cr, Mix(Hex(0x5a4a70), Hex(0x2a1e3a), shade));
          cairo_fill(cr);
        }
      // A barred window with moonlight.
      Glow(cr, 250, 80, 90, Hex(0x9ab8ff), 0.5);
      RoundedRect(cr, 205, 40, 90, 80, 12);
      Source(cr, Hex(0x0e0820));
      cairo_fill(cr);
      Sparkle(cr, 265, 65, 6, {1, 1, 1});
      Source(cr, Hex(0x6a6a7a));
      for (int i = 1; i < 4; ++i) {
        cairo_rectangle(cr, 205 + i * 22 - 3, 40, 6, 80);
        cairo_fill(cr);
      }
      // Chains.
      Source(cr, Hex(0x8a8a9a));
      cairo_set_line_width(cr, 3);
      for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 60, 20 + i * 14);
        // Every other chain link is squashed to half width, so the links look turned alternately.
        cairo_scale(cr, (i % 2) ? 0.5 : 1.0, 1.0);
        cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
      // The floor and a little straw.
      Source(cr, Hex(0x241838));
      cairo_rectangle(cr, 0, 250, w, 70);
      cairo_fill(cr);
      Source(cr, Hex(0xc8a040));
      cairo_set_line_width(cr, 2);
      for (int i = 0; i < 30; ++i) {
        // The same generator continues from the blocks, so the straw layout is fixed too. Each
        // straw starts within a 170 x 20 area on the floor.
        const double x = 150 + rng.Range(0, 170), y = 262 + rng.Range(0, 20);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-12, 12), y - rng.Range(2, 8));
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      Frame(cr, w, h);
    });
    cv.Frame("POORGLIMO", [](cairo_t* cr, double w, double h) {
      // Shown turned a quarter to the left, so it is drawn turned a quarter to the right.
      cairo_translate(cr, w / 2, h / 2);
      // A quarter turn clockwise about the frame centre. All coordinates after it are in the
      // turned space.
      cairo_rotate(cr, kPi / 2);
      GlimoPose pose;
      pose.eyes = 3;
      Cloud(cr, 0, -78, 40, Hex(0x5a5a7a), 4, 0.95);
      Source(cr, Hex(0x9ab8ff));
      cairo_move_to(cr, -10, -60);
      cairo_line_to(cr, -4, -80);
      cairo_line_to(cr, 2, -70);
      cairo_line_to(cr, 8, -92);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      DrawGlimo(cr, 0, 50, 52, pose);
      // A tear.
      cairo_move_to(cr, 26, 36);
      cairo_curve_to(cr, 31, 46, 36, 54, 28, 59);
      cairo_curve_to(cr, 21, 54, 23, 46, 26, 36);
      Source(cr, Hex(0x7fd0ff));
      cairo_fill(cr);
    });
    cv.Frame("SIGH", [](cairo_t* cr, double w, double h) { SpeechBubble(cr, w, h, "sigh...", 46, Hex(0xd8d0ff), true); });
    cv.Write(root);
  }
  {
    const SheetInfo& sheet = SheetByPath("media/intro/image/story_image3.png");
    Canvas cv(sheet);
    cv.Frame("PICTURE", [](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      PictureClip(cr, w, h);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      Stop(g, 0, Hex(0x6ad0ff));
      Stop(g, 0.6, Hex(0xffd0a0));
      Stop(g, 1, Hex(0xffb070));
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      Glow(cr, 280, 200, 120, Hex(0xfff0a0), 0.8);
      Castle(cr, 60, 190, 32, Hex(0x6a4a8a), Hex(0xffd04a));
      // Rolling hills.
      const uint32_t hills[] = {0x6ad84a, 0x4ac03a, 0x3aa82a};
      for (int i = 0; i < 3; ++i) {
        Source(cr, Hex(hills[i]));
        cairo_move_to(cr, 0, h);
        // Three hill layers are drawn back to front, with each later hill lower at the right edge.
        cairo_curve_to(cr, 80, 180 + i * 30, 250, 250 + i * 10 - i * 30, w, 200 + i * 35);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      // Friends waving in the distance.
      const uint32_t friends[] = {0x3fc1ff, 0xff5d8f, 0x8aff5a};
      for (int i = 0; i < 3; ++i) {
        GlimoPose pose;
        pose.body = Hex(friends[i]);
        DrawGlimo(cr, 240 + i * 30, 235 - i * 4, 11, pose);
      }
      GlimoPose hero;
      hero.step = 0.25;
      DrawGlimo(cr, 120, 270, 26, hero);
      Bubble(cr, 320, 60, 14);
      Bubble(cr, 40, 40, 10);
      cairo_restore(cr);
      Frame(cr, w, h);
    });
    cv.Frame("TAKETHIS", [](cairo_t* cr, double w, double h) {
      Glow(cr, w / 2, h / 2, 90, Hex(0xfff0a0), 0.7);
      GlossyStar(cr, w / 2, h / 2 + 6, 70, Hex(0xffd21f));
      Sparkle(cr, w / 2 + 70, h / 2 - 50, 16, {1, 1, 1});
      Sparkle(cr, w / 2 - 72, h / 2 + 40, 12, {1, 1, 1});
    });
    cv.Frame("ANDTHIS", [](cairo_t* cr, double w, double h) {
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * 30, h / 2 - 6);
        // A scale of -1 mirrors the wing for the left side. Each wing is filled after the restore,
        // with the gradient in unmirrored coordinates.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 10);
        cairo_curve_to(cr, 20, -30, 40, -40, 52, -30);
        cairo_curve_to(cr, 40, -20, 46, -10, 36, -4);
        cairo_curve_to(cr, 40, 4, 30, 12, 0, 10);
        cairo_restore(cr);
        GlossyFill(cr, h / 2 - 46, h / 2 + 10, {1, 1, 1}, 3);
      }
      GlossyHeart(cr, w / 2, h / 2 + 4, 40);
    });
    cv.Frame("THIS", [](cairo_t* cr, double w, double h) {
      Glow(cr, w / 2, h / 2, 46, Hex(0xffe14d), 0.6);
      ShieldPath(cr, w / 2, h / 2, 40);
      // A glossy shield with a white star filled on top of it.
      GlossyFill(cr, h / 2 - 40, h / 2 + 40, Hex(0xffd21f), 4);
      StarPath(cr, w / 2, h / 2, 18, 8, 5);
      Source(cr, {1, 1, 1});
      cairo_fill(cr);
    });
    cv.Write(root);
  }
}

// ---------------------------------------------------------------------------------------------

void SplashFont(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/splash/image/splash_font.png");
  Canvas cv(sheet);
  // Set 1 (cells 0-127): white labels with a dark edge. Set 2 (cells 128-255): plain dark
  // glyphs, recoloured by the high-score table.
  const GlyphStyle labels{22, 24, {1, 1, 1}, Hex(0xfff0ff), kInk, 1.6, false, 26};
  // The high-score table draws set 2 at 0.4 scale: tall glyphs at the same width keep its
  // names readable on screen; descenders still end inside the cell.
  const GlyphStyle table{21, 22, Hex(0x604050), Hex(0x604050), {0, 0, 0}, 0, false, 26, 1.4};
  for (int set = 0; set < 2; ++set)
    for (int code = 33; code < 127; ++code) {
      // Codes 33 to 126 map to cells 1 to 94 in set 1 and 129 to 222 in set 2. Cells 0 and 128
      // (space) are never drawn and stay transparent.
      const FrameRect cell = GridCell(sheet, code - 32 + 128 * set);
      const GlyphStyle st = set ? table : labels;
      GlyphStyle g = st;
      // Digits in both sets are squeezed to 14 pixels of ink.
      if (code >= '0' && code <= '9') g.maxWidth = 14;  // the score column's fixed width
      // Stay clear of the cell's first rows (dropped from labels) and of its last column.
      cv.In(cell.x + 2, cell.y + 3, cell.w - 3, cell.h - 3,
            [&](cairo_t* cr, double w, double) { Glyph(cr, Utf8(code), w, g); });
    }
  cv.Write(root);
}

void Splash(const std::string& root) {
  const SheetInfo& sheet = SheetByPath("media/splash/image/splash_baselayout.png");
  Canvas cv(sheet);
  cv.Frame("BACKGROUND", [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Stop(g, 0, Hex(0xff7ae8));
    Stop(g, 1, Hex(0xc020c8));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(44);
    for (int i = 0; i < 18; ++i) {
      // Eighteen translucent rings at fixed-seed positions, each filled faintly and then outlined.
      const double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(5, 22);
      Source(cr, {1, 1, 1}, 0.12);
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      cairo_fill(cr);
      Source(cr, {1, 1, 1}, 0.25);
      cairo_set_line_width(cr, 1.5);
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      cairo_stroke(cr);
    }
  });
  cv.Frame("TITLE", [](cairo_t* cr, double w, double) {
    Glow(cr, w / 2, 62, 150, Hex(0xfff0a0), 0.45);
    // Clear of Glimo on the left and of the frame's right edge.
    TitleArt(cr, 186, 62, 66);
    GlimoPose pose;
    DrawGlimo(cr, 34, 66, 21, pose);
    Bubble(cr, 290, 24, 10);
    Bubble(cr, 304, 104, 7);
    Bubble(cr, 100, 116, 5);
  });
  cv.Frame("ABOUT", [](cairo_t* cr, double w, double) {
    // A smaller mark, followed by two centred text lines.
    LogoMark(cr, w / 2, 62, 50);
    OutlinedText(cr, "CORVANE", w / 2, 132, 24, {1, 1, 1}, Hex(0xffe0ff), kInk, 2);
    OutlinedText(cr, "presents glimo!", w / 2, 160, 15, {1, 1, 1}, Hex(0xfff0a0), kInk, 1.5);
  });
  cv.Frame("BRIGHT", [](cairo_t* cr, double w, double h) {
    // Translucent white that drops sharply at the middle (from 0.22 to 0.05 between 48% and 52%),
    // giving a two-tone gloss.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Stop(g, 0, {1, 1, 1}, 0.55);
    Stop(g, 0.48, {1, 1, 1}, 0.22);
    Stop(g, 0.52, {1, 1, 1}, 0.05);
    Stop(g, 1, {1, 1, 1}, 0.12);
    cairo_set_source(cr, g);
    RoundedRect(cr, 0, 0, w, h, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
  cv.Frame("BUBBLE", [](cairo_t* cr, double, double) {
    Bubble(cr, 20, 56, 16);
    Bubble(cr, 36, 24, 9);
    Bubble(cr, 14, 12, 5);
  });
  cv.Frame("LOADINGBAR", [](cairo_t* cr, double w, double h) {
    Source(cr, Hex(0xf000f0));
    cairo_paint(cr);
    // Two diagonal stripes per 34 pixels: the pattern wraps without a seam.
    Source(cr, Hex(0xff8af5));
    // Five stripes at 17-pixel steps from -34 to 34, each 8 pixels wide and slanting h * 0.5 to
    // the right. Starting left of zero covers the slant at the left edge.
    for (int k = -2; k <= 2; ++k) {
      const double x0 = k * 17.0;
      cairo_move_to(cr, x0, h);
      cairo_line_to(cr, x0 + 8, h);
      cairo_line_to(cr, x0 + 8 + h * 0.5, 0);
      cairo_line_to(cr, x0 + h * 0.5, 0);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    (void)w;
    // A top-light, bottom-dark shading painted over the stripes.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Stop(g, 0, {1, 1, 1}, 0.35);
    Stop(g, 0.5, {1, 1, 1}, 0.0);
    Stop(g, 1, {0, 0, 0}, 0.15);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  });
  cv.Write(root);
}

}  // namespace

// Each call draws and writes its own PNGs under root. A failed write throws and stops the sheets
// after it.
void WriteImages(const std::string& root) {
  Splash(root);
  SplashFont(root);
  IntroFont(root);
  Stories(root);
  GameFont(root);
  Logo(root);
  PowerUps(root);
  EnemyBonus(root);
  Backgrounds(root);
}

}  // namespace media
