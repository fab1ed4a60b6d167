// Lays every named frame (final definition), each font's glyph block and each background
// on a checkerboard tile, with the sheet and frame name under it, in rows.
#include "contact.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "inventory.h"

namespace media {

namespace {

// Layout constants in pixels. Eight tiles go in each row. Each tile is a 128-pixel square for the
// picture, with a 30-pixel strip under it for two text lines and an 8-pixel gap around it. A
// 28-pixel band at the top holds the title.
constexpr int kColumns = 8, kTile = 128, kLabel = 30, kGap = 8, kHeader = 28;

// One tile of the contact sheet: the sheet whose PNG is sampled, the source rectangle inside that
// PNG, and the text printed under the picture.
struct Item {
  const SheetInfo* sheet;
  FrameRect rect;
  std::string label;
};

// Builds tiles sheet by sheet in the order Sheets() returns, so all tiles of one sheet are
// adjacent. WriteContactSheet relies on that to decode each sheet's PNG only once per run of
// tiles.
std::vector<Item> Items() {
  std::vector<Item> items;
  for (const SheetInfo& s : Sheets()) {
    // Keeps the text after the last '/'. With no '/', find_last_of returns npos and npos + 1 wraps
    // to 0, so the whole path is kept.
    const std::string file = std::string(s.path).substr(std::string(s.path).find_last_of('/') + 1);
    if (s.font == FontLayout::Grid16) items.push_back({&s, {"", 0, 0, s.width, s.height}, file + ": glyphs"});
    if (s.font == FontLayout::Charset) {
      // A charset font shows only the rows its characters fill. Cells per row is width / cellW,
      // and the character count is divided by that, rounded up. For example, 95 characters at 8
      // cells per row give (95 + 7) / 8 = 12 rows.
      const int rows = (int(std::string(s.charset).size()) + s.width / s.cellW - 1) / (s.width / s.cellW);
      items.push_back({&s, {"", 0, 0, s.width, rows * s.cellH}, file + ": glyphs"});
    }
    // A sheet with no frames and no font layout, such as a background, is shown whole as one tile.
    if (s.frames.empty() && s.font == FontLayout::None)
      items.push_back({&s, {"", 0, 0, s.width, s.height}, file});
    // Frame names can repeat in a sheet. Only the first occurrence makes a tile, and FrameByName
    // supplies the rectangle that name really resolves to.
    std::vector<std::string> seen;
    for (const FrameRect& f : s.frames) {
      if (std::find(seen.begin(), seen.end(), f.name) != seen.end()) continue;
      seen.push_back(f.name);
      items.push_back({&s, FrameByName(s, f.name), f.name});
    }
  }
  return items;
}

// Fills the rectangle with 8-pixel squares alternating between two greys, so transparent parts of
// a frame stay visible. The last row and column are cut to w and h with std::min.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) % 2) ? 0.55 : 0.42;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
      cairo_fill(cr);
    }
}

}  // namespace

void WriteContactSheet(const std::string& root, const std::string& out) {
  const std::vector<Item> items = Items();
  // Row count rounded up: 17 tiles give (17 + 7) / 8 = 3 rows.
  const int rows = (int(items.size()) + kColumns - 1) / kColumns;
  const int cellW = kTile + kGap, cellH = kTile + kLabel + kGap;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * cellW + kGap, rows * cellH + kHeader + kGap);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.16, 0.1, 0.22);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, kGap, 20);
  cairo_show_text(cr, "glimo! media: every frame on its sheet (checkerboard = transparent)");
  // The currently decoded sheet PNG. A new file is read only when the tile's sheet differs from
  // the previous tile's sheet.
  const SheetInfo* loaded = nullptr;
  cairo_surface_t* picture = nullptr;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.sheet != loaded) {
      if (picture) cairo_surface_destroy(picture);
      picture = cairo_image_surface_create_from_png((root + "/" + it.sheet->path).c_str());
      if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot read ") + it.sheet->path);
      loaded = it.sheet;
    }
    const double x = kGap + double(i % kColumns) * cellW, y = kHeader + kGap + double(i / kColumns) * cellH;
    // Fits the frame into the tile, but never enlarges it more than twice. A 64x32 frame gets
    // min(2, 4, 2) = 2 and is shown at 128x64. A 256x128 frame gets min(0.5, 1, 2) = 0.5.
    const double scale = std::min({double(kTile) / it.rect.w, double(kTile) / it.rect.h, 2.0});
    const double w = it.rect.w * scale, h = it.rect.h * scale;
    // Centres the scaled picture in its tile. Example: w 128, h 64 puts it 32 pixels down from the
    // tile's top.
    const double ox = x + (kTile - w) / 2, oy = y + (kTile - h) / 2;
    Checker(cr, ox, oy, w, h);
    // The clip limits drawing to the scaled frame. Offsetting the source by -rect.x, -rect.y then
    // puts that frame's pixels at the tile origin, so neighbouring frames of the sheet never show.
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, w, h);
    cairo_clip(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, -it.rect.x, -it.rect.y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 1, 0.9, 1);
    cairo_text_extents_t e;
    cairo_text_extents(cr, it.label.c_str(), &e);
    // A name wider than the tile is squeezed horizontally only. Adding 1 to the advance keeps the
    // division finite for an empty label. For example, an advance of 199 gives fit 128 / 200 =
    // 0.64.
    const double fit = std::min(1.0, kTile / (e.x_advance + 1));
    cairo_save(cr);
    cairo_translate(cr, x + (kTile - e.x_advance * fit) / 2, y + kTile + 13);
    cairo_scale(cr, fit, 1);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, it.label.c_str());
    cairo_restore(cr);
    // The second text line gives the frame's size in source pixels, such as "64x32".
    const std::string size = std::to_string(it.rect.w) + "x" + std::to_string(it.rect.h);
    cairo_set_font_size(cr, 9);
    cairo_set_source_rgb(cr, 0.75, 0.65, 0.8);
    cairo_text_extents(cr, size.c_str(), &e);
    cairo_move_to(cr, x + (kTile - e.x_advance) / 2, y + kTile + 25);
    cairo_show_text(cr, size.c_str());
  }
  if (picture) cairo_surface_destroy(picture);
  // The PNG is written before the context and surface are destroyed. Its status is checked only
  // after cleanup, so both are released even when writing fails.
  const cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out);
}

}  // namespace media
