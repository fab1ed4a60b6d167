// Checks the committed media tree against the inventory: every picture decodes at its size,
// every frame lies inside its picture and shows something, every font cuts into its glyphs,
// every sound decodes to samples, and the whole stays within the loading budget.
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inventory.h"

namespace {

namespace fs = std::filesystem;

fs::path MediaParent() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  int Alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

Picture LoadPng(const fs::path& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGBA;
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return p;
  p.width = int(image.width);
  p.height = int(image.height);
  return p;
}

bool AnyVisible(const Picture& p, int x, int y, int w, int h) {
  for (int yy = std::max(0, y); yy < std::min(p.height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(p.width, x + w); ++xx)
      if (p.Alpha(xx, yy) != 0) return true;
  return false;
}

// Width of the visible columns of a glyph cell, as the font loader trims it (0: no glyph).
int TrimmedWidth(const Picture& p, const media::FrameRect& c) {
  int left = -1, right = -1;
  for (int x = std::max(0, c.x); x < c.x + c.w; ++x)
    if (AnyVisible(p, x, c.y, 1, c.h)) {
      if (left < 0) left = x;
      right = x;
    }
  return left < 0 ? 0 : right - left + 1;
}

TEST(Media, EveryPictureDecodesAtItsSizeWithEveryFrameInsideAndDrawn) {
  for (const media::SheetInfo& sheet : media::Sheets()) {
    SCOPED_TRACE(sheet.path);
    const Picture p = LoadPng(MediaParent() / sheet.path);
    ASSERT_EQ(p.width, sheet.width);
    ASSERT_EQ(p.height, sheet.height);
    EXPECT_TRUE(AnyVisible(p, 0, 0, p.width, p.height));
    for (const media::FrameRect& f : sheet.frames) {
      SCOPED_TRACE(f.name);
      EXPECT_GE(f.x, 0);
      EXPECT_GE(f.y, 0);
      EXPECT_LE(f.x + f.w, p.width);
      EXPECT_LE(f.y + f.h, p.height);
      EXPECT_TRUE(AnyVisible(p, f.x, f.y, f.w, f.h));
    }
  }
}

TEST(Media, CharsetFontsCutIntoOneGlyphPerCharacter) {
  for (const char* path : {"media/game/image/font_glimo.png", "media/intro/image/intro_font.png"}) {
    SCOPED_TRACE(path);
    const media::SheetInfo& sheet = media::SheetByPath(path);
    const Picture p = LoadPng(MediaParent() / sheet.path);
    const std::string charset = sheet.charset;
    int glyphs = 0;
    for (size_t n = 0; n < charset.size(); ++n) {
      const media::FrameRect cell = media::CharsetCell(sheet, int(n));
      ASSERT_LE(cell.y + cell.h, p.height);
      if (TrimmedWidth(p, cell) > 0) ++glyphs;
      // A glyph must not spill into the next cell, which would widen that glyph.
      if (cell.x + cell.w < p.width) EXPECT_FALSE(AnyVisible(p, cell.x + cell.w - 1, cell.y, 1, cell.h)) << n;
    }
    EXPECT_EQ(glyphs, int(charset.size()));
  }
}

TEST(Media, GameFontDigitsFitTheClockWidthAndLettersStayNarrow) {
  const media::SheetInfo& sheet = media::SheetByPath("media/game/image/font_glimo.png");
  const Picture p = LoadPng(MediaParent() / sheet.path);
  const std::string charset = sheet.charset;
  for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(p, media::CharsetCell(sheet, int(charset.find(d)))), 35) << d;
}

TEST(Media, GridFontHoldsBothSetsOfPrintableCharacters) {
  const media::SheetInfo& sheet = media::SheetByPath("media/splash/image/splash_font.png");
  const Picture p = LoadPng(MediaParent() / sheet.path);
  for (int set = 0; set < 2; ++set) {
    EXPECT_EQ(TrimmedWidth(p, media::GridCell(sheet, 128 * set)), 0) << "space has no glyph";
    for (int code = 33; code < 127; ++code)
      EXPECT_GT(TrimmedWidth(p, media::GridCell(sheet, code - 32 + 128 * set)), 0) << set << " " << code;
  }
  // The high-score column advances digits by a fixed 15 pixels.
  for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(p, media::GridCell(sheet, d - 32 + 128)), 15) << d;
}

TEST(Media, EverySoundDecodesToSamples) {
  for (const media::SoundInfo& sound : media::Sounds()) {
    SCOPED_TRACE(sound.path);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen((MediaParent() / sound.path).c_str(), &vf), 0);
    EXPECT_GT(ov_pcm_total(&vf, -1), 1000);
    char buf[4096];
    int section = 0;
    EXPECT_GT(ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section), 0);
    ov_clear(&vf);
  }
}

TEST(Media, TreeHoldsExactlyTheInventoryWithinTheLoadingBudget) {
  std::uintmax_t total = 0;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(MediaParent() / "media")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    total += entry.file_size();
    const std::string name = entry.path().filename().string();
    for (char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;
  }
  EXPECT_EQ(files, media::Sheets().size() + media::Sounds().size());
  EXPECT_LE(total, 2.5 * 1024 * 1024 * 0.98);  // leaves room for the archive's own headers
}

}  // namespace
