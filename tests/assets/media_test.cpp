// Checks the built archive the way the game reads it: the game's asset queue registered in its
// groups and loaded through the loader, then every picture and sound decoded by the engine.
// Picture sizes, frames and font cells come from the media inventory the generator draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "game/base/asset_queue.h"
#include "game/base/globals.h"
#include "inventory.h"
#include "media_archive.h"

namespace {

// A queued asset's path as the inventory names it (slashes, no prefix).
std::string InventoryPath(const TQueuedAsset& asset)
{
    // The queue stores each path with backslashes, the form Url builds. Turning them back into
    // slashes gives the key that SheetByPath and the inventory's sound list use.
    std::string path = asset.path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Only the ".ogg" ending marks a sound. Every other queued path is treated as a picture and must
// then be found among the inventory's sheets.
bool IsSound(const std::string& path) { return path.ends_with(".ogg"); }

// Keeps the extension, unlike Stem in the mix checks. The archive is searched by this bare form.
std::string BareName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool AnyVisible(const TPixmap& p, int x, int y, int w, int h)
{
    // The rectangle is clipped to the picture, so a part lying outside counts as empty instead of
    // being read. For example, x = -3 and w = 5 scans columns 0 and 1 only. Any alpha above zero
    // counts as visible.
    for (int yy = std::max(0, y); yy < std::min(p.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(p.width, x + w); ++xx)
            if (p.ReadPixel(xx, yy) >> 24 != 0) return true;
    return false;
}

// Width of the visible columns of a glyph cell, as the font loader trims it (0: no glyph).
int TrimmedWidth(const TPixmap& p, const media::FrameRect& c)
{
    // The width runs from the first visible column to the last, gaps included. Visible columns 10
    // and 14 give 5.
    int left = -1, right = -1;
    for (int x = std::max(0, c.x); x < c.x + c.w; ++x)
        if (AnyVisible(p, x, c.y, 1, c.h)) {
            if (left < 0) left = x;
            right = x;
        }
    return left < 0 ? 0 : right - left + 1;
}

void CountFiles(const TDir& dir, std::set<std::string>& names, size_t& files)
{
    // Subfolders are walked before a folder's own files. The set drops repeated names while files
    // counts every entry, so a name stored twice makes the two differ.
    for (const DirRef& sub : dir.SubDirs) CountFiles(*sub, names, files);
    for (const FileRef& f : dir.Files) {
        names.insert(f->FileName);
        ++files;
    }
}

class Media : public testing_support::MediaArchiveTest {};

TEST_F(Media, ArchiveHoldsTheInventoryUnderTheRootMediaWithinTheLoadingBudget)
{
    // SetUp registered the built archive. It is found here by its root folder name.
    std::shared_ptr<TPack> pack = TPack::Pack("media");
    ASSERT_TRUE(pack);
    EXPECT_LE(std::filesystem::file_size(GLIMO_PACKED_ARCHIVE), 2.5 * 1024 * 1024);

    // The archive is searched by bare name, so every inventory name must be there once.
    std::set<std::string> expected;
    for (const media::SheetInfo& s : media::Sheets()) expected.insert(BareName(s.path));
    for (const media::SoundInfo& s : media::Sounds()) expected.insert(BareName(s.path));
    // The set drops duplicates, so equal sizes mean no two inventory entries share a bare name.
    EXPECT_EQ(expected.size(), media::Sheets().size() + media::Sounds().size());
    // Checks that a lookup by bare name works before comparing the whole tree.
    ASSERT_TRUE(pack->GetFileInfo(*expected.begin()));
    std::set<std::string> names;
    size_t files = 0;
    CountFiles(*pack->DirTree, names, files);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(files, names.size());

    // Each queued asset must map to exactly one inventory name, or the game would fetch a file
    // that is absent or ambiguous.
    for (const TQueuedAsset& q : ASSET_QUEUE) EXPECT_EQ(expected.count(BareName(InventoryPath(q))), 1u) << q.path;
}

TEST_F(Media, LauncherLoadLeavesEveryQueuedAssetDecodable)
{
    // The game's path prefix is set before QueueAssets runs, so the queue is built against the
    // packed archive.
    PATH = "Packed::";
    const std::vector<LoaderDataRef> records = QueueAssets();
    // Records come back in queue order, so records[n] pairs with ASSET_QUEUE[n] below.
    ASSERT_EQ(records.size(), ASSET_QUEUE.size());

    TLoader::LoadAll("GUI", 0);
    TLoader::LoadAll("GUIINTRO", 0);
    // The first five queued entries must already hold data once the two launcher groups have
    // loaded.
    for (size_t n = 0; n < 5; ++n) EXPECT_TRUE(records[n]->Data) << ASSET_QUEUE[n].path;
    TLoader::LoadAll("ALL", 1);
    // Pumps the loader's event until nothing is left loading. The cap of 2000 events turns a stuck
    // load into a failed assertion instead of a hang.
    for (int ticks = 0; !TLoader::LoadingFiles.IsEmpty() && ticks < 2000; ++ticks) platform::EmitEvent(LoaderEvent);
    ASSERT_TRUE(TLoader::LoadingFiles.IsEmpty());
    for (size_t n = 0; n < records.size(); ++n) {
        // Entries marked runUnpack 1 must have been decoded into a picture, not left as raw bytes.
        if (ASSET_QUEUE[n].runUnpack == 1) {
            EXPECT_TRUE(std::dynamic_pointer_cast<TPixmap>(records[n]->Data)) << ASSET_QUEUE[n].path;
        }
    }
    TLoader::DecryptFiles();

    for (const TQueuedAsset& q : ASSET_QUEUE) {
        const std::string path = InventoryPath(q);
        SCOPED_TRACE(path);
        if (IsSound(path)) {
            AudioSampleRef sound = LoadSound2(Url(path), 0);
            // A sound must exceed 1000 frames and hold at least one nonzero sample, so a silent or
            // near-empty decode fails.
            EXPECT_GT(sound->Frames(), 1000);
            EXPECT_TRUE(std::any_of(sound->pcm.begin(), sound->pcm.end(), [](int16_t v) { return v != 0; }));
        } else {
            const media::SheetInfo& sheet = media::SheetByPath(path);
            PixmapRef p = LoadPixmap2(Url(path));
            // The decoded size must match the inventory the generator drew from.
            EXPECT_EQ(p->width, sheet.width);
            EXPECT_EQ(p->height, sheet.height);
        }
    }
}

TEST_F(Media, EveryFrameLiesInsideItsPictureAndShowsSomething)
{
    for (const media::SheetInfo& sheet : media::Sheets()) {
        SCOPED_TRACE(sheet.path);
        PixmapRef p = Picture(sheet.path);
        // The whole picture must show something, even a sheet that lists no frames.
        EXPECT_TRUE(AnyVisible(*p, 0, 0, p->width, p->height));
        for (const media::FrameRect& f : sheet.frames) {
            SCOPED_TRACE(f.name);
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_LE(f.x + f.w, p->width);
            EXPECT_LE(f.y + f.h, p->height);
            EXPECT_TRUE(AnyVisible(*p, f.x, f.y, f.w, f.h));
        }
    }
}

TEST_F(Media, CharsetFontsCutIntoOneGlyphPerCharacter)
{
    for (const char* path : {"media/game/image/font_glimo.png", "media/intro/image/intro_font.png"}) {
        SCOPED_TRACE(path);
        const media::SheetInfo& sheet = media::SheetByPath(path);
        PixmapRef p = Picture(path);
        const std::string charset = sheet.charset;
        int glyphs = 0;
        for (size_t n = 0; n < charset.size(); ++n) {
            const media::FrameRect cell = media::CharsetCell(sheet, int(n));
            // Stops this font at the first cell below the picture's bottom edge, before its glyphs
            // are counted.
            ASSERT_LE(cell.y + cell.h, p->height);
            if (TrimmedWidth(*p, cell) > 0) ++glyphs;
            // A glyph must not spill into the next cell, which would widen that glyph.
            if (cell.x + cell.w < p->width) {
                // Checks only the cell's last column. A cell whose right edge is the picture's
                // edge has no neighbour, so it is skipped.
                EXPECT_FALSE(AnyVisible(*p, cell.x + cell.w - 1, cell.y, 1, cell.h)) << n;
            }
        }
        // Every charset character must have a glyph; a blank cell would print as nothing.
        EXPECT_EQ(glyphs, int(charset.size()));
    }
}

TEST_F(Media, GameFontDigitsFitTheClockWidth)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/game/image/font_glimo.png");
    PixmapRef p = Picture(sheet.path);
    const std::string charset = sheet.charset;
    // Same fixed advance as the game font's wide width, applied to the trimmed width the font
    // loader would give.
    for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(*p, media::CharsetCell(sheet, int(charset.find(d)))), 35) << d;
}

TEST_F(Media, GridFontHoldsBothSetsOfPrintableCharacters)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/splash/image/splash_font.png");
    PixmapRef p = Picture(sheet.path);
    for (int set = 0; set < 2; ++set) {
        // Grid index 128 × set is the space of each set; printable code c sits at c - 32 + 128 ×
        // set. For example, 'A' (65) in the second set is cell 161.
        EXPECT_EQ(TrimmedWidth(*p, media::GridCell(sheet, 128 * set)), 0) << "space has no glyph";
        for (int code = 33; code < 127; ++code)
            EXPECT_GT(TrimmedWidth(*p, media::GridCell(sheet, code - 32 + 128 * set)), 0) << set << " " << code;
    }
    // The high-score column advances digits by a fixed 15 pixels.
    for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(*p, media::GridCell(sheet, d - 32 + 128)), 15) << d;
}

}  // namespace
