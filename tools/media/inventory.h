// The game's media inventory: every file the game queues, the size of each picture and the
// frames the game cuts from it. Shared by the generator, the contact sheet and the media check,
// so that a rectangle is written down once.
#pragma once

#include <string>
#include <vector>

namespace media {

struct FrameRect {
  const char* name;
  int x, y, w, h;
};

// How a picture is cut into glyphs when it is a font.
enum class FontLayout { None, Grid16, Charset };

struct SheetInfo {
  const char* path;  // relative to the media root's parent, e.g. "media/game/image/power_ups.png"
  int width, height;
  std::vector<FrameRect> frames;  // named frames, in definition order (a repeated name redefines)
  FontLayout font = FontLayout::None;
  const char* charset = nullptr;  // Latin-1 bytes, for FontLayout::Charset
  int cellW = 0, cellH = 0;
};

// Where a sound sits in the mix. Music and voices are made by their own synthesis; the rest
// are effects, grouped by how loud a player expects them.
enum class SoundCategory { Music, Voice, Jingle, Impact, Effect, Blip, Gun };

struct SoundInfo {
  const char* path;
  SoundCategory category;
  double volume;  // the volume the game loads it at (its own level, before the levels set in the menus)
};

// The loudness range of a category as played (at the sound's game volume, menu levels at full),
// and the loudness the generator mixes to.
struct CategoryInfo {
  SoundCategory category;
  const char* name;
  double targetDb, lowDb, highDb;
};

// The game font's cell order, then the intro font's (Latin-1 bytes).
inline constexpr const char* kGameCharset =
    "!%()+,-.0123456789:=?ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xA1\xBF\xB4\xA8\xAF<";
inline constexpr const char* kIntroCharset =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\xA1!,.:;\xBF?-\xA8";

const std::vector<SheetInfo>& Sheets();
const std::vector<SoundInfo>& Sounds();
const std::vector<CategoryInfo>& Categories();
const CategoryInfo& CategoryOf(SoundCategory c);
const SheetInfo& SheetByPath(const std::string& path);
const FrameRect& FrameByName(const SheetInfo& sheet, const std::string& name);  // last definition

// The glyph cell of the n-th charset entry of a charset font (row by row).
FrameRect CharsetCell(const SheetInfo& sheet, int n);
// Cell of code c in the 16 x 16 grid layout, as the font loader reads it (x, y may be -1).
FrameRect GridCell(const SheetInfo& sheet, int c);

}  // namespace media

#include <cstdio>
namespace media {
// Writes the inventory as a readable table: every file, its size and its frames, and every
// sound's game volume with the peak and loudness measured by `measure` (given the file's path).
struct Level;
void PrintInventory(std::FILE* out, Level (*measure)(const SoundInfo&));
}  // namespace media
