// The media inventory tables: picture sizes, frame rectangles and the sound list.
#include "inventory.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "game/play/sheet_frames.h"
#include "loudness.h"

namespace media {

namespace {

// The rows of a table the game cuts its sheet by too (game/play/sheet_frames.h), as frames here.
std::vector<FrameRect> GameFrames(std::span<const TFrameRect> table) {
  // Copies each row field by field into the inventory's own FrameRect, keeping the table's order,
  // so row i of the game table becomes frame i here.
  std::vector<FrameRect> frames;
  for (const TFrameRect& f : table) frames.push_back({f.Name, f.X, f.Y, f.Width, f.Height});
  return frames;
}

// The parts one after the other.
std::vector<FrameRect> Joined(std::initializer_list<std::vector<FrameRect>> parts) {
  // Concatenates the parts in argument order and keeps duplicates; because FrameByName returns the
  // last match, a name repeated in a later part would win over an earlier one.
  std::vector<FrameRect> frames;
  for (const std::vector<FrameRect>& part : parts) frames.insert(frames.end(), part.begin(), part.end());
  return frames;
}

// Builds the picture list in a fixed order, which is also the order PrintInventory lists them in.
// Each entry gives path, width, height and named frames, then optionally the font layout, charset
// and cell size; entries that stop early keep FontLayout::None, a null charset and zero cells.
std::vector<SheetInfo> MakeSheets() {
  std::vector<SheetInfo> s;
  s.push_back({"media/splash/image/splash_baselayout.png", 512, 512,
               {{"BACKGROUND", 0, 0, 320, 240},
                {"TITLE", 0, 240, 320, 208},
                {"ABOUT", 320, 0, 192, 192},
                {"BRIGHT", 0, 448, 320, 32},
                {"BUBBLE", 320, 432, 48, 80},
                {"LOADINGBAR", 368, 432, 34, 32}}});
  // A Grid16 font with no named frames: its glyphs are found only through GridCell, which here
  // gives 512 / 16 = 32-pixel cells.
  s.push_back({"media/splash/image/splash_font.png", 512, 512, {}, FontLayout::Grid16});
  // A charset font with 56 x 56 cells, so CharsetCell sees 512 / 56 = 9 columns (integer division
  // leaves 8 pixels unused on the right). Entry n = 10 lands in column 1, row 1, at (56, 56).
  s.push_back({"media/intro/image/intro_font.png", 512, 512,
               {{"ORNAMENT", 256, 448, 128, 64},
                {"CORNER", 384, 448, 64, 64},
                {"TOP", 448, 448, 64, 32},
                {"BOTTOM", 448, 480, 64, 32}},
               FontLayout::Charset, kIntroCharset, 56, 56});
  // The three story pictures each define a "PICTURE" frame at the same rectangle; lookups are per
  // sheet, so the repeated names do not clash.
  s.push_back({"media/intro/image/story_image1.png", 512, 512,
               {{"PICTURE", 0, 0, 352, 320},
                {"SCARY", 352, 0, 160, 96},
                {"EVILKRALL", 0, 320, 128, 128},
                {"GLIMO", 160, 320, 96, 96},
                {"HELP", 256, 320, 256, 160}}});
  s.push_back({"media/intro/image/story_image2.png", 512, 512,
               {{"PICTURE", 0, 0, 352, 320},
                {"POORGLIMO", 0, 320, 256, 192},
                {"SIGH", 256, 320, 256, 160}}});
  s.push_back({"media/intro/image/story_image3.png", 512, 512,
               {{"PICTURE", 0, 0, 352, 320},
                {"TAKETHIS", 0, 320, 224, 192},
                {"ANDTHIS", 256, 320, 192, 128},
                {"THIS", 352, 0, 128, 96}}});
  // The game font uses 54-pixel cells, 9 per row. WALK4 to WALK7 reuse the rectangles of WALK0 to
  // WALK3, so an eight-step walk cycle draws four distinct pictures twice.
  s.push_back({"media/game/image/font_glimo.png", 512, 512,
               {{"WALK0", 0, 384, 64, 64},    {"WALK1", 64, 384, 64, 64},
                {"WALK2", 128, 384, 64, 64},  {"WALK3", 192, 384, 64, 64},
                {"WALK4", 0, 384, 64, 64},    {"WALK5", 64, 384, 64, 64},
                {"WALK6", 128, 384, 64, 64},  {"WALK7", 192, 384, 64, 64},
                {"HIT1", 0, 448, 64, 64},     {"HIT2", 64, 448, 64, 64},
                {"SHOOT1", 128, 448, 64, 64}, {"SHOOT2", 192, 448, 64, 64},
                {"DIE1", 384, 448, 32, 32},   {"DIE2", 416, 448, 32, 32},
                {"DIE3", 384, 480, 32, 32},   {"DIE4", 416, 480, 32, 32},
                {"TRAIL1", 256, 448, 64, 64}, {"TRAIL2", 320, 448, 64, 64}},
               FontLayout::Charset, kGameCharset, 54, 54});
  s.push_back({"media/game/image/glimo_logo.png", 512, 512,
               {{"LOGO", 0, 0, 192, 240},
                {"LOGOBLUR", 192, 0, 220, 240},
                {"CORNER", 32, 256, 32, 32},
                {"CURSOR", 0, 256, 32, 32},
                {"HEARTIMAGE", 128, 256, 64, 64},
                {"CLOCK", 192, 256, 64, 64},
                {"TITLE", 0, 320, 512, 192},
                {"ALARM1", 256, 256, 64, 64},
                {"ALARM2", 320, 256, 64, 64},
                {"MUTEOFF", 384, 256, 64, 64},
                {"MUTEON", 448, 256, 64, 64}}});
  // The kinds' frames in the order the game defines them.
  s.push_back({"media/game/image/power_ups.png", 512, 512,
               Joined({{{"WALK", 192, 320, 128, 128},
                        {"SIMPLEBULLET", 384, 256, 32, 32},
                        {"YELLOWSHIELDICON", 64, 448, 64, 64},
                        {"YELLOWSHIELDBULLET", 64, 384, 64, 64},
                        {"YELLOWSHIELDIMPACT", 64, 320, 64, 64},
                        {"YELLOWSHIELDSPOTLIGHT", 64, 256, 64, 64},
                        {"RAPIDICON", 0, 0, 64, 64},
                        {"RAPIDBULLET", 0, 64, 64, 64},
                        {"RAPIDIMPACT", 0, 128, 64, 64},
                        {"GLIMOICON", 64, 0, 64, 64},
                        {"GLIMOBULLET", 64, 64, 64, 64},
                        {"2WAYICON", 128, 0, 64, 64},
                        {"2WAYBULLET", 128, 64, 64, 64},
                        {"4WAYICON", 192, 0, 64, 64},
                        {"4WAYBULLET", 192, 64, 64, 64}},
                       GameFrames(EGG_FRAMES),
                       {{"SHOCKWAVEICON", 256, 0, 64, 64},
                        {"SHOCKWAVEMINICLOUD", 256, 64, 64, 64},
                        {"SHOCKWAVEBIGCLOUD", 192, 128, 128, 128}},
                       GameFrames(GHOST_FRAMES),
                       {{"BLUEICON", 0, 448, 64, 64},
                        {"BLUEBULLET", 0, 384, 64, 64},
                        {"BLUEIMPACT", 0, 320, 64, 64},
                        {"BLUESPOTLIGHT", 0, 256, 64, 64}},
                       GameFrames(SPARK_FRAMES),
                       {{"DARKSHIELDICON", 192, 256, 64, 64},
                        {"DARKSHIELDBULLET", 256, 256, 64, 64},
                        {"BERSERKICON", 192, 448, 64, 64}}})});
  // The whole frame list of this sheet comes from the game's own table, so a rectangle is changed
  // there and nowhere here.
  s.push_back({"media/game/image/enemy_bonus.png", 512, 512, GameFrames(ENEMY_BONUS_FRAMES)});
  // Six tiling backgrounds of 256 x 256 with no frames and no font. PrintInventory therefore
  // prints the "whole picture" line for them.
  for (int w = 1; w <= 6; ++w) {
    // Indexed by w - 1, so w = 1 picks background_world_1 and w = 6 picks the last entry.
    static const char* paths[] = {
        "media/game/image/background_world_1.png", "media/game/image/background_world_2.png",
        "media/game/image/background_world_3.png", "media/game/image/background_world_4.png",
        "media/game/image/background_world_5.png", "media/game/image/background_world_6.png"};
    s.push_back({paths[w - 1], 256, 256, {}});
  }
  return s;
}

// The sound list's order matters: PrintInventory measures the sounds into a vector in this order
// and matches each level to its sound by index.
std::vector<SoundInfo> MakeSounds() {
  using C = SoundCategory;
  // One-letter aliases keep each row of the table on a single short line.
  const C M = C::Music, V = C::Voice, J = C::Jingle, I = C::Impact, E = C::Effect, B = C::Blip, G = C::Gun;
  // Each sound with the volume the game loads it at.
  return {
      {"media/splash/audio/splash_rollover.ogg", B, 0.6},
      {"media/splash/audio/splash_click.ogg", B, 0.6},
      {"media/splash/audio/corvane_sound.ogg", J, 0.7},
      {"media/intro/audio/corvane_slide.ogg", E, 0.7},
      {"media/intro/audio/intro.ogg", M, 0.26},
      {"media/intro/audio/swish01.ogg", E, 0.4},
      {"media/intro/audio/swish02.ogg", E, 0.4},
      {"media/intro/audio/swish03.ogg", E, 0.4},
      {"media/intro/audio/intro_scene_01.ogg", V, 0.5},
      {"media/intro/audio/intro_scene_02.ogg", V, 0.5},
      {"media/intro/audio/intro_scene_03.ogg", V, 0.5},
      {"media/game/audio/menu.ogg", M, 0.3},
      {"media/game/audio/button.ogg", B, 0.7},
      {"media/game/audio/start.ogg", V, 0.7},
      {"media/game/audio/highscore.ogg", V, 0.7},
      {"media/game/audio/quit.ogg", V, 0.7},
      {"media/game/audio/byebye.ogg", V, 0.7},
      {"media/game/audio/bonus_appears.ogg", E, 0.7},
      {"media/game/audio/glimo_shoot.ogg", G, 1.0},
      {"media/game/audio/xtraweapon01.ogg", G, 0.4},
      {"media/game/audio/xtraweapon02.ogg", G, 0.4},
      {"media/game/audio/xtraweapon03.ogg", G, 0.4},
      {"media/game/audio/xtraweapon04.ogg", G, 0.6},
      {"media/game/audio/bubble_hit.ogg", B, 0.5},
      {"media/game/audio/bonus_eat.ogg", E, 0.7},
      {"media/game/audio/spark_explode.ogg", I, 0.4},
      {"media/game/audio/special_shield.ogg", E, 0.7},
      {"media/game/audio/funny_eat.ogg", E, 0.5},
      {"media/game/audio/funny_eat_burp.ogg", E, 0.5},
      {"media/game/audio/bonus_star.ogg", J, 0.7},
      {"media/game/audio/freeze.ogg", E, 0.2},
      {"media/game/audio/bubble_explode.ogg", I, 0.7},
      {"media/game/audio/projectile_bounce.ogg", B, 0.4},
      {"media/game/audio/world_song_01.ogg", M, 0.1},
      {"media/game/audio/switch_sound.ogg", B, 0.6},
      {"media/game/audio/eggrelease.ogg", E, 0.3},
      {"media/game/audio/eggbonus.ogg", J, 0.7},
      {"media/game/audio/eggplosion.ogg", I, 0.4},
      {"media/game/audio/special_shockwave.ogg", I, 0.7},
      {"media/game/audio/ghost_appears.ogg", E, 0.4},
      {"media/game/audio/ghost_destroyed.ogg", E, 0.4},
      {"media/game/audio/timer_last5seconds.ogg", B, 0.15},
      {"media/game/audio/clock_alarm.ogg", E, 0.15},
      {"media/game/audio/timer_timeover.ogg", J, 0.2},
      {"media/game/audio/toxic_explode.ogg", I, 0.4},
      {"media/game/audio/evilkrall_shoot.ogg", G, 0.4},
      {"media/game/audio/bubble_repulsion.ogg", E, 0.7},
      {"media/game/audio/switch_pause.ogg", B, 0.3},
      {"media/game/audio/pause.ogg", V, 0.8},
      {"media/game/audio/sound_on.ogg", V, 0.3},
      {"media/game/audio/sound_off.ogg", V, 0.3},
      {"media/game/audio/holeopen.ogg", E, 0.4},
      {"media/game/audio/holeclose.ogg", E, 0.4},
      {"media/game/audio/eviltoxic.ogg", E, 0.8},
      {"media/game/audio/special_bonus.ogg", J, 0.4},
      {"media/game/audio/world_01.ogg", V, 0.5},
      {"media/game/audio/world_02.ogg", V, 0.5},
      {"media/game/audio/world_03.ogg", V, 0.5},
      {"media/game/audio/world_04.ogg", V, 0.5},
      {"media/game/audio/world_05.ogg", V, 0.5},
      {"media/game/audio/level_01.ogg", V, 0.5},
      {"media/game/audio/level_02.ogg", V, 0.5},
      {"media/game/audio/level_03.ogg", V, 0.5},
      {"media/game/audio/level_04.ogg", V, 0.5},
      {"media/game/audio/level_05.ogg", V, 0.5},
      {"media/game/audio/bonusround.ogg", V, 0.5},
      {"media/game/audio/evilkrall_laugh.ogg", V, 0.5},
      {"media/game/audio/evilkrall_hit.ogg", I, 0.7},
      {"media/game/audio/evilkrall_die.ogg", I, 0.4},
      {"media/game/audio/finished_level.ogg", J, 0.15},
      {"media/game/audio/finished_world.ogg", J, 0.15},
      {"media/game/audio/gameover.ogg", M, 0.1},
      {"media/game/audio/bonus_round.ogg", M, 0.2},
      {"media/game/audio/toxic_round.ogg", M, 0.1},
      {"media/game/audio/well_done_moveonefloorup.ogg", V, 0.5},
      {"media/game/audio/keep_your_spirits_up.ogg", V, 0.5},
      {"media/game/audio/your_brainpower.ogg", V, 0.5},
      {"media/game/audio/another_triumph.ogg", V, 0.5},
      {"media/game/audio/kralliscoming.ogg", V, 0.5},
      {"media/game/audio/awesome_overcome.ogg", V, 0.5},
      {"media/game/audio/game_over.ogg", V, 0.5},
      {"media/game/audio/ohno_toxicbubbles.ogg", V, 0.5},
      {"media/game/audio/performance_recorded.ogg", V, 0.5},
      {"media/game/audio/world_song_02.ogg", M, 0.1},
      {"media/game/audio/world_song_03.ogg", M, 0.1},
      {"media/game/audio/world_song_04.ogg", M, 0.1},
      {"media/game/audio/world_song_05.ogg", M, 0.1},
      {"media/game/audio/endboss.ogg", M, 0.05},
      {"media/game/audio/glimo_hit.ogg", I, 0.4},
      {"media/game/audio/glimo_dying.ogg", I, 1.0},
      {"media/game/audio/berserk_on.ogg", E, 0.5},
      {"media/game/audio/berserk_off.ogg", E, 0.5},
  };
}

}  // namespace

// A function-local static, built on the first call and kept for the life of the program. This lets
// FrameByName and SheetByPath hand out references into it that stay valid.
const std::vector<SheetInfo>& Sheets() {
  static const std::vector<SheetInfo> sheets = MakeSheets();
  return sheets;
}

// Same pattern as Sheets: built once on the first call, then the same vector is returned by
// reference.
const std::vector<SoundInfo>& Sounds() {
  static const std::vector<SoundInfo> sounds = MakeSounds();
  return sounds;
}

// Each row reads: category, name, target, low, high. In every row the target lies inside its
// low-to-high range. Each of the seven SoundCategory values appears exactly once, so CategoryOf
// finds any valid value.
const std::vector<CategoryInfo>& Categories() {
  using C = SoundCategory;
  // Music under play but clearly heard; the gun, fired every few frames, well below voices and
  // jingles; impacts above blips; voices all alike.
  static const std::vector<CategoryInfo> categories = {
      {C::Music, "music", -30, -37, -27},  {C::Voice, "voice", -22, -24, -20},
      {C::Jingle, "jingle", -23, -26, -20}, {C::Impact, "impact", -22, -25, -19},
      {C::Effect, "effect", -25, -28, -22}, {C::Blip, "blip", -29, -32, -26},
      {C::Gun, "gun", -29, -32, -26},
  };
  return categories;
}

// Linear scan returning the first row for c. It throws only for a value missing from Categories().
const CategoryInfo& CategoryOf(SoundCategory c) {
  for (const CategoryInfo& info : Categories())
    if (info.category == c) return info;
  throw std::out_of_range("no category");
}

// Compares the whole path exactly; a path differing only by a prefix or slash is not found. The
// exception names the path asked for.
const SheetInfo& SheetByPath(const std::string& path) {
  for (const SheetInfo& s : Sheets())
    if (path == s.path) return s;
  throw std::out_of_range("no sheet " + path);
}

// Keeps scanning after a match, so the last definition of a name wins. For example, a name defined
// at index 3 and again at index 9 returns the one at index 9. The reference points into
// sheet.frames.
const FrameRect& FrameByName(const SheetInfo& sheet, const std::string& name) {
  const FrameRect* found = nullptr;
  for (const FrameRect& f : sheet.frames)
    if (name == f.name) found = &f;
  if (!found) throw std::out_of_range("no frame " + name + " on " + sheet.path);
  return *found;
}

// Meant for Charset sheets only: other sheets have cellW 0, which would divide by zero. Example
// for the game font (width 512, cell 54): columns = 9, and n = 20 gives x = (20 % 9) * 54 = 108
// and y = (20 / 9) * 54 = 108. The caller keeps n below the charset's length.
FrameRect CharsetCell(const SheetInfo& sheet, int n) {
  const int columns = sheet.width / sheet.cellW;
  return {"", (n % columns) * sheet.cellW, (n / columns) * sheet.cellH, sheet.cellW, sheet.cellH};
}

// Each cell starts one pixel before its grid line and is one pixel narrower. For the 512-pixel
// splash font, s = 32, so code 17 gives x = 31, y = 31, w = h = 31, and code 0 gives x = y = -1.
FrameRect GridCell(const SheetInfo& sheet, int c) {
  const int s = sheet.height / 16;
  return {"", (c % 16) * s - 1, (c / 16) * s - 1, s - 1, s - 1};
}

}  // namespace media

namespace media {

// Writes Markdown in three parts: the pictures, a per-category summary and a per-file table. Both
// sound tables use one set of levels, measured once per sound.
void PrintInventory(std::FILE* out, Level (*measure)(const SoundInfo&)) {
  std::fprintf(out, "# Media inventory\n\nGenerated by `media-gen --inventory` from tools/media/inventory.cpp.\n\n");
  std::fprintf(out, "## Pictures (%zu)\n\n", Sheets().size());
  for (const SheetInfo& s : Sheets()) {
    std::fprintf(out, "### %s (%d x %d)\n\n", s.path, s.width, s.height);
    // The cell size printed here is height / 16, the same value GridCell uses.
    if (s.font == FontLayout::Grid16)
      std::fprintf(out, "Font, 16 x 16 grid of %d-pixel cells: cells 0-127 = codes 32-159 of set 1, "
                        "cells 128-255 = the same codes of set 2.\n\n", s.height / 16);
    if (s.font == FontLayout::Charset) {
      std::string shown;
      // Re-encodes the Latin-1 charset as UTF-8 so the Markdown displays it. Bytes below 0x80 pass
      // through unchanged; others become two bytes, so 0xE9 turns into 0xC3 0xA9.
      for (const char* p = s.charset; *p; ++p) {
        const unsigned char c = *p;
        if (c < 0x80) {
          shown += char(c);
        } else {
          shown += char(0xC0 | (c >> 6));
          shown += char(0x80 | (c & 0x3F));
        }
      }
      const int columns = s.width / s.cellW;
      // The glyph count is the byte length of the Latin-1 charset, one byte per glyph, not the
      // length of the UTF-8 text shown.
      std::fprintf(out, "Font, %zu glyphs in %d x %d cells, %d per row, row by row: `%s`\n\n",
                   std::string(s.charset).size(), s.cellW, s.cellH, columns, shown.c_str());
    }
    // A sheet with frames gets a table. A frameless sheet without a font gets the whole-picture
    // line. A frameless font sheet, such as the Grid16 font, gets only its font line.
    if (!s.frames.empty()) {
      std::fprintf(out, "| frame | x | y | w | h |\n|---|---|---|---|---|\n");
      for (const FrameRect& f : s.frames)
        std::fprintf(out, "| %s | %d | %d | %d | %d |\n", f.name, f.x, f.y, f.w, f.h);
      std::fprintf(out, "\n");
    } else if (s.font == FontLayout::None) {
      std::fprintf(out, "One frame: the whole picture (tiles seamlessly).\n\n");
    }
  }
  std::fprintf(out, "## Sounds (%zu)\n\n", Sounds().size());
  std::fprintf(out, "Volume: the level the game loads the sound at. Peak: the largest decoded sample. "
                    "Loudness: the mean power of the 50 ms windows above %.0f dBFS, at the game's volume "
                    "with the sound and music levels at full.\n\n", kActiveFloorDb);
  std::fprintf(out, "| category | target dBFS | range dBFS | sounds | quietest | median | loudest |\n"
                    "|---|---|---|---|---|---|---|\n");
  std::vector<Level> levels;
  // measure runs exactly once per sound, in Sounds() order. levels[i] then belongs to Sounds()[i]
  // in both tables below.
  for (const SoundInfo& s : Sounds()) levels.push_back(measure(s));
  for (const CategoryInfo& c : Categories()) {
    std::vector<double> l;
    for (size_t i = 0; i < Sounds().size(); ++i)
      if (Sounds()[i].category == c.category) l.push_back(levels[i].loudnessDb);
    // Sorting makes front() the quietest and back() the loudest. A category with no sounds prints
    // no row at all.
    std::sort(l.begin(), l.end());
    if (l.empty()) continue;
    // With an odd count the middle value is taken. With an even count the two middle values are
    // averaged, so -30, -28, -26, -20 gives (-28 + -26) / 2 = -27.
    const double median = l.size() % 2 ? l[l.size() / 2] : (l[l.size() / 2 - 1] + l[l.size() / 2]) / 2;
    std::fprintf(out, "| %s | %g | %g to %g | %zu | %.1f | %.1f | %.1f |\n", c.name, c.targetDb, c.lowDb,
                 c.highDb, l.size(), l.front(), median, l.back());
  }
  std::fprintf(out, "\n| file | category | volume | peak dBFS | loudness dBFS |\n|---|---|---|---|---|\n");
  // One row per sound in list order. The category column shows the name CategoryOf finds, and the
  // volume is the game's load level, not a measured value.
  for (size_t i = 0; i < Sounds().size(); ++i) {
    const SoundInfo& s = Sounds()[i];
    std::fprintf(out, "| %s | %s | %.2f | %.1f | %.1f |\n", s.path, CategoryOf(s.category).name, s.volume,
                 levels[i].peakDb, levels[i].loudnessDb);
  }
}

}  // namespace media
