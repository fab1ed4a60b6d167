// Drawing helpers shared by every generated picture.
#include "paint.h"

#include <cmath>

namespace media {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Unpacks a 0xRRGGBB value into channels from 0 to 1, ignoring anything above bit 23; for example
// 0x00FF80 gives r 0, g 1 and b 128/255, about 0.502.
RGB Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// Per-channel linear blend that returns a at t 0 and b at t 1. t is not clamped, so values outside
// 0..1 extrapolate; for example, red 0.2 mixed toward white at t 0.5 gives 0.6.
RGB Mix(RGB a, RGB b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Source(cairo_t* cr, RGB c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Stop(cairo_pattern_t* p, double at, RGB c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// Traces four quarter arcs clockwise from the top-right corner, and cairo joins consecutive arcs
// with straight edges. The new sub-path keeps the shape from being joined to an earlier current
// point. A radius above half of w or h makes opposite arcs cross.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

// Emits 2*points vertices that alternate between the outer and inner radius, each pi/points apart.
// The first vertex is an outer tip straight up, rotated by turn. For example, points 4 gives 8
// vertices 45 degrees apart.
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn - kPi / 2 + i * kPi / points;
    const double r = (i % 2) ? rIn : rOut;
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

// Samples 97 points around the circle, and the last one repeats the first. The radius swings
// between r, where the cosine is 1, and r*(1-2*depth), where it is -1. For example, lobes 3 and
// depth 0.2 give three bulges between 0.6r and r.
void BlobPath(cairo_t* cr, double cx, double cy, double r, int lobes, double depth, double turn) {
  cairo_new_sub_path(cr);
  const int n = 96;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * kPi * i / n;
    const double rr = r * (1 - depth + depth * std::cos(lobes * a + turn));
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

// Needs the caller to have built the path already. The gradient runs vertically in user space from
// top to bottom, so it must bracket the shape. fill_preserve keeps the path for the optional
// darker outline. The closing new_path consumes the path either way, so the next shape starts
// clean.
void GlossyFill(cairo_t* cr, double top, double bottom, RGB c, double outline) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
  Stop(g, 0, Lighter(c, 0.45));
  Stop(g, 0.55, c);
  Stop(g, 1, Darker(c, 0.25));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (outline > 0) {
    Source(cr, Darker(c, 0.7));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

// Builds the main highlight as a unit circle under a translate, rotate and scale, so it becomes a
// tilted ellipse up and left of centre. save/restore undoes the transform before the small solid
// dot is drawn in plain coordinates.
void Shine(cairo_t* cr, double cx, double cy, double r, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.33, cy - r * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, r * 0.42, r * 0.22);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.2, 0.1, 0, 0, 1);
  Stop(g, 0, {1, 1, 1}, alpha);
  Stop(g, 1, {1, 1, 1}, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  Source(cr, {1, 1, 1}, alpha * 0.9);
  cairo_arc(cr, cx - r * 0.5, cy - r * 0.28, r * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
}

// The radial gradient's inner circle sits up and left of the centre, which places the bright spot
// there. If outline is 0, the filled circle would still be the current path, so new_path clears it
// before the rim arc is added.
void GlossyBall(cairo_t* cr, double cx, double cy, double r, RGB c, double outline, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
  Stop(g, 0, Lighter(c, 0.6), alpha);
  Stop(g, 0.55, c, alpha);
  Stop(g, 0.9, Darker(c, 0.3), alpha);
  Stop(g, 1, Darker(c, 0.45), alpha);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (outline > 0) {
    Source(cr, Darker(c, 0.72));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // Rim light from below right.
  cairo_save(cr);
  cairo_set_line_width(cr, r * 0.08);
  Source(cr, Lighter(c, 0.55), 0.55 * alpha);
  // In cairo's y-down space, angles from 0.15pi to 0.55pi sweep the lower right. save/restore
  // returns the line width to its earlier value.
  cairo_arc(cr, cx, cy, r * 0.82, 0.15 * kPi, 0.55 * kPi);
  cairo_stroke(cr);
  cairo_restore(cr);
  Shine(cr, cx, cy, r, 0.9);
}

// Opacity falls through the stops to fully transparent at r, and core scales all of them together.
// The circle is filled only out to r, so no hard edge shows.
void Glow(cairo_t* cr, double cx, double cy, double r, RGB c, double core) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  Stop(g, 0, Lighter(c, 0.8), core);
  Stop(g, 0.25, Lighter(c, 0.3), 0.8 * core);
  Stop(g, 0.6, c, 0.3 * core);
  Stop(g, 1, c, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A four-point star with a very thin inner radius of 0.16r, lit by a radial gradient that is white
// at the centre and fades to transparent at r.
void Sparkle(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
  cairo_save(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  Stop(g, 0, {1, 1, 1}, alpha);
  Stop(g, 0.35, c, alpha * 0.8);
  Stop(g, 1, c, 0);
  cairo_set_source(cr, g);
  StarPath(cr, cx, cy, r, r * 0.16, 4);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// Nine puffs are placed with Rng seeded by seed. Each centre lies 0.1 to 0.5 r from the middle,
// with its vertical offset squashed by 0.8, and each radius is 0.35 to 0.55 r.
void Cloud(cairo_t* cr, double cx, double cy, double r, RGB c, uint32_t seed, double alpha) {
  Rng rng(seed);
  struct Puff {
    double x, y, r;
  } puffs[9];
  for (Puff& p : puffs) {
    const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.1, 0.5) * r;
    p = {cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, r * rng.Range(0.35, 0.55)};
  }
  // Dark edge first, then the shaded puffs over it, so the outline stays outside.
  Source(cr, Darker(c, 0.55), alpha);
  // Every enlarged dark disc is drawn before any shaded puff. The overlaps between puffs then get
  // covered by shading, and only the outer rim of 0.05r stays dark.
  for (const Puff& p : puffs) {
    cairo_arc(cr, p.x, p.y, p.r + r * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
  }
  for (const Puff& p : puffs) {
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x - p.r * 0.3, p.y - p.r * 0.4, 0, p.x, p.y, p.r);
    Stop(g, 0, Lighter(c, 0.5), alpha);
    Stop(g, 1, c, alpha);
    cairo_set_source(cr, g);
    cairo_arc(cr, p.x, p.y, p.r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void OutlinedText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, RGB top,
                  RGB bottom, RGB outline, double outlineWidth, bool bold) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Subtracting the bearings centres the ink box, not the origin, on (cx, cy). For example, with
  // cx 200, width 100 and x_bearing 2, x is 148 and the ink spans 150 to 250.
  const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8.c_str());
  if (outlineWidth > 0) {
    Source(cr, outline);
    // The stroke is centred on the glyph edge and its inner half is later covered by the fill, so
    // doubling the width leaves outlineWidth visible outside.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // The gradient spans the centred ink height, so top and bottom map to the glyphs' own top and
  // bottom edges.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - e.height / 2, 0, cy + e.height / 2);
  Stop(g, 0, top);
  Stop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

namespace {

// kind 1 draws a chevron, 2 a cross, 3 a downcast eye with a drooping lid, and any other value an
// open eye looking up.
void Eye(cairo_t* cr, double x, double y, double r, int kind) {
  if (kind == 1) {  // squeezed shut: a chevron
    Source(cr, Hex(0x3a1230));
    cairo_set_line_width(cr, r * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - r * 0.8, y - r * 0.5);
    cairo_line_to(cr, x, y + r * 0.1);
    cairo_line_to(cr, x + r * 0.8, y - r * 0.5);
    cairo_stroke(cr);
    return;
  }
  if (kind == 2) {  // crossed out
    Source(cr, Hex(0x3a1230));
    cairo_set_line_width(cr, r * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - r * 0.6, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.6, y + r * 0.6);
    cairo_move_to(cr, x + r * 0.6, y - r * 0.6);
    cairo_line_to(cr, x - r * 0.6, y + r * 0.6);
    cairo_stroke(cr);
    return;
  }
  // The arc is recorded while the vertical scale of 1.2 is active, and the path keeps that shape
  // after restore. The later stroke uses the restored, unscaled space, so its width stays even.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 1.2);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  Source(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  Source(cr, Hex(0x3a1230));
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  // Pupil and catchlight both follow py, so kind 3 shifts them down as one.
  const double py = kind == 3 ? y + r * 0.35 : y - r * 0.35;  // sad eyes look down
  Source(cr, Hex(0x1d0b2a));
  cairo_arc(cr, x, py, r * 0.52, 0, 2 * kPi);
  cairo_fill(cr);
  Source(cr, {1, 1, 1});
  cairo_arc(cr, x - r * 0.18, py - r * 0.2, r * 0.18, 0, 2 * kPi);
  cairo_fill(cr);
  if (kind == 3) {  // drooping lid
    Source(cr, Hex(0x3a1230));
    cairo_set_line_width(cr, r * 0.22);
    cairo_move_to(cr, x - r, y - r * 0.7);
    cairo_line_to(cr, x + r, y - r * 1.05);
    cairo_stroke(cr);
  }
}

}  // namespace

// flash blends the body toward white, and step is a phase in cycles that drives the walk swing.
// Parts are painted back to front: feet, hands, tuft, then the body over their inner halves, then
// the face. With silhouette set, everything goes into a group that then serves only as an alpha
// mask for translucent white.
void DrawGlimo(cairo_t* cr, double cx, double cy, double r, const GlimoPose& pose) {
  const RGB body = Mix(pose.body, {1, 1, 1}, pose.flash);
  const RGB line = Hex(0x3a1230);
  const double sw = std::sin(pose.step * 2 * kPi);
  cairo_save(cr);
  if (pose.silhouette) cairo_push_group(cr);
  // Feet: two ovals at the sides that swing forward and back while walking.
  for (int side = -1; side <= 1; side += 2) {
    // For example, step 0.25 gives sw 1, so the left foot sits at cy+0.8r and the right at
    // cy+0.1r. The hands below use the opposite sign, which makes them swing against the feet.
    const double fy = cy + r * 0.45 - side * sw * r * 0.35;
    cairo_save(cr);
    cairo_translate(cr, cx + side * r * 0.72, fy);
    cairo_scale(cr, r * 0.32, r * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    GlossyFill(cr, fy - r * 0.4, fy + r * 0.4, Hex(0xff5d8f), r * 0.09);
  }
  // Hands, swinging against the feet.
  for (int side = -1; side <= 1; side += 2) {
    const double hy = cy - r * 0.05 + side * sw * r * 0.3;
    cairo_arc(cr, cx + side * r * 0.98, hy, r * 0.2, 0, 2 * kPi);
    GlossyFill(cr, hy - r * 0.2, hy + r * 0.2, body, r * 0.08);
  }
  // A tuft on top shows which way the hero faces.
  cairo_move_to(cr, cx - r * 0.25, cy - r * 0.9);
  cairo_curve_to(cr, cx - r * 0.2, cy - r * 1.35, cx + r * 0.15, cy - r * 1.3, cx + r * 0.05, cy - r * 1.2);
  cairo_curve_to(cr, cx + r * 0.3, cy - r * 1.32, cx + r * 0.35, cy - r * 1.05, cx + r * 0.25, cy - r * 0.9);
  cairo_close_path(cr);
  GlossyFill(cr, cy - r * 1.3, cy - r * 0.9, Hex(0xff5d8f), r * 0.08);
  GlossyBall(cr, cx, cy, r, body, r * 0.1);
  // Face toward the top.
  const double ey = cy - r * 0.3;
  Eye(cr, cx - r * 0.36, ey, r * 0.3, pose.eyes);
  Eye(cr, cx + r * 0.36, ey, r * 0.3, pose.eyes);
  // Cheeks.
  Source(cr, Hex(0xff6fa0), 0.55);
  cairo_arc(cr, cx - r * 0.62, cy + r * 0.12, r * 0.13, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, cx + r * 0.62, cy + r * 0.12, r * 0.13, 0, 2 * kPi);
  cairo_fill(cr);
  Source(cr, line);
  cairo_set_line_width(cr, r * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A shout draws an open oval mouth. Eyes 2 or 3 use an upper arc, from 1.15pi to 1.85pi, as a
  // frown. Any other case draws a lower arc as a smile.
  if (pose.shout) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.22);
    cairo_scale(cr, r * 0.22, r * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Source(cr, Hex(0x7a1030));
    cairo_fill_preserve(cr);
    Source(cr, line);
    cairo_stroke(cr);
  } else if (pose.eyes == 3 || pose.eyes == 2) {
    cairo_arc(cr, cx, cy + r * 0.42, r * 0.22, 1.15 * kPi, 1.85 * kPi);
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.25, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
  }
  if (pose.silhouette) {
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
  }
  cairo_restore(cr);
}

// The horns are painted first so the body covers their roots. Everything else is drawn with the
// side sign so left and right mirror each other.
void DrawKrall(cairo_t* cr, double cx, double cy, double r) {
  const RGB purple = Hex(0x5b2a86), dark = Hex(0x24103a);
  // Horns.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * r * 0.35, cy - r * 0.75);
    cairo_curve_to(cr, cx + side * r * 0.6, cy - r * 1.05, cx + side * r * 0.85, cy - r * 1.15,
                   cx + side * r * 0.95, cy - r * 1.05);
    cairo_curve_to(cr, cx + side * r * 0.85, cy - r * 0.9, cx + side * r * 0.8, cy - r * 0.7,
                   cx + side * r * 0.72, cy - r * 0.45);
    cairo_close_path(cr);
    GlossyFill(cr, cy - r * 1.1, cy - r * 0.45, Hex(0xe8d9b8), r * 0.05);
  }
  // Body with a wavy bottom edge like a cloak.
  cairo_new_sub_path(cr);
  // The upper half-circle runs from the left side over the top to the right. The zigzag then walks
  // back right to left, and each odd step drops 0.3r lower, giving four points along the hem.
  cairo_arc(cr, cx, cy, r * 0.85, kPi, 2 * kPi);
  for (int i = 0; i <= 8; ++i) {
    const double x = cx + r * 0.85 - i * r * 1.7 / 8;
    const double y = cy + r * 0.55 + ((i % 2) ? r * 0.3 : 0.0);
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  Stop(g, 0, Lighter(purple, 0.35));
  Stop(g, 0.7, purple);
  Stop(g, 1, dark);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, Hex(0x12061e));
  cairo_set_line_width(cr, r * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Angry glowing eyes.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * r * 0.32, ey = cy - r * 0.2;
    cairo_move_to(cr, ex - side * r * 0.2, ey + r * 0.02);
    cairo_line_to(cr, ex + side * r * 0.22, ey - r * 0.12);
    cairo_line_to(cr, ex + side * r * 0.1, ey + r * 0.14);
    cairo_line_to(cr, ex - side * r * 0.12, ey + r * 0.13);
    cairo_close_path(cr);
    Source(cr, Hex(0xffe23a));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0x12061e));
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
    Source(cr, Hex(0xd01010));
    cairo_arc(cr, ex, ey + r * 0.05, r * 0.05, 0, 2 * kPi);
    cairo_fill(cr);
    // Brow.
    Source(cr, Hex(0x12061e));
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, ex - side * r * 0.24, ey - r * 0.04);
    cairo_line_to(cr, ex + side * r * 0.28, ey - r * 0.26);
    cairo_stroke(cr);
  }
  // Toothy grin.
  cairo_move_to(cr, cx - r * 0.45, cy + r * 0.18);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.5, cx + r * 0.2, cy + r * 0.5, cx + r * 0.45, cy + r * 0.18);
  cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.3, cx - r * 0.2, cy + r * 0.3, cx - r * 0.45, cy + r * 0.18);
  Source(cr, Hex(0x2a0010));
  cairo_fill(cr);
  Source(cr, {1, 1, 1});
  // Five triangular teeth 0.14r apart, centred on cx, each hanging from the grin's inner edge.
  for (int i = -2; i <= 2; ++i) {
    const double tx = cx + i * r * 0.14;
    cairo_move_to(cr, tx - r * 0.05, cy + r * 0.27);
    cairo_line_to(cr, tx + r * 0.05, cy + r * 0.27);
    cairo_line_to(cr, tx, cy + r * 0.36);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Shine(cr, cx, cy, r * 0.85, 0.35);
}

// A top half-circle is followed by a wavy hem of 33 points, traced right to left, with four sine
// waves. phase shifts the waves for animation, and shooting swaps the small mouth for a larger
// open oval.
void DrawGhost(cairo_t* cr, double cx, double cy, double r, bool shooting, double phase) {
  const RGB pale = Hex(0xcfe8ff);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
  const int waves = 4;
  for (int i = 0; i <= waves * 8; ++i) {
    const double t = double(i) / (waves * 8);
    const double x = cx + r - 2 * r * t;
    const double y = cy + r * 0.9 + std::sin(t * waves * 2 * kPi + phase) * r * 0.15;
    cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  Stop(g, 0, {1, 1, 1}, 0.95);
  Stop(g, 0.6, pale, 0.8);
  Stop(g, 1, Hex(0x8fb8ff), 0.45);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, Hex(0x3b4f8f), 0.9);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    Source(cr, Hex(0x24305f));
    cairo_save(cr);
    cairo_translate(cr, cx + side * r * 0.35, cy - r * 0.35);
    cairo_scale(cr, r * 0.16, r * 0.24);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  Source(cr, Hex(0x24305f));
  cairo_save(cr);
  cairo_translate(cr, cx, cy + r * 0.1);
  cairo_scale(cr, r * (shooting ? 0.2 : 0.12), r * (shooting ? 0.25 : 0.1));
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
}

}  // namespace media
