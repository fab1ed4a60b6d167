// Checks the built archive the way the game reads it: the launcher's queue registered in its
// groups and loaded through the loader, then every picture and sound decoded by the engine.
// Picture sizes, frames and font cells come from the media inventory the generator draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/loader.h"
#include "engine/assets/pack.h"
#include "inventory.h"
#include "media_archive.h"

namespace {

struct Queued {
    const char* group;
    const char* path;  // as the inventory names it; the game writes it with backslashes
};

// The game's start-up queue, in its order; the 24th and 25th are unpacked as the load ends.
const Queued kQueue[] = {
    {"GUI", "media/splash/image/splash_baselayout.png"},
    {"GUI", "media/splash/image/splash_font.png"},
    {"GUI", "media/splash/audio/splash_rollover.ogg"},
    {"GUI", "media/splash/audio/splash_click.ogg"},
    {"GUIINTRO", "media/splash/audio/corvane_sound.ogg"},
    {"INTRO", "media/intro/image/intro_font.png"},
    {"INTRO", "media/intro/image/story_image1.png"},
    {"INTRO", "media/intro/image/story_image2.png"},
    {"INTRO", "media/intro/image/story_image3.png"},
    {"INTRO", "media/intro/audio/corvane_slide.ogg"},
    {"INTRO", "media/intro/audio/intro.ogg"},
    {"INTRO", "media/intro/audio/swish01.ogg"},
    {"INTRO", "media/intro/audio/swish02.ogg"},
    {"INTRO", "media/intro/audio/swish03.ogg"},
    {"INTRO", "media/intro/audio/intro_scene_01.ogg"},
    {"INTRO", "media/intro/audio/intro_scene_02.ogg"},
    {"INTRO", "media/intro/audio/intro_scene_03.ogg"},
    {"GAME", "media/game/audio/menu.ogg"},
    {"GAME", "media/game/audio/button.ogg"},
    {"GAME", "media/game/audio/start.ogg"},
    {"GAME", "media/game/audio/highscore.ogg"},
    {"GAME", "media/game/audio/quit.ogg"},
    {"GAME", "media/game/audio/byebye.ogg"},
    {"GAME", "media/game/image/font_glimo.png"},
    {"GAME", "media/game/image/glimo_logo.png"},
    {"GAME", "media/game/image/power_ups.png"},
    {"GAME", "media/game/image/enemy_bonus.png"},
    {"GAME", "media/game/image/background_world_1.png"},
    {"GAME", "media/game/image/background_world_2.png"},
    {"GAME", "media/game/image/background_world_3.png"},
    {"GAME", "media/game/image/background_world_4.png"},
    {"GAME", "media/game/image/background_world_5.png"},
    {"GAME", "media/game/image/background_world_6.png"},
    {"GAME", "media/game/audio/bonus_appears.ogg"},
    {"GAME", "media/game/audio/glimo_shoot.ogg"},
    {"GAME", "media/game/audio/xtraweapon01.ogg"},
    {"GAME", "media/game/audio/xtraweapon02.ogg"},
    {"GAME", "media/game/audio/xtraweapon03.ogg"},
    {"GAME", "media/game/audio/xtraweapon04.ogg"},
    {"GAME", "media/game/audio/bubble_hit.ogg"},
    {"GAME", "media/game/audio/bonus_eat.ogg"},
    {"GAME", "media/game/audio/spark_explode.ogg"},
    {"GAME", "media/game/audio/special_shield.ogg"},
    {"GAME", "media/game/audio/funny_eat.ogg"},
    {"GAME", "media/game/audio/funny_eat_burp.ogg"},
    {"GAME", "media/game/audio/bonus_star.ogg"},
    {"GAME", "media/game/audio/freeze.ogg"},
    {"GAME", "media/game/audio/bubble_explode.ogg"},
    {"GAME", "media/game/audio/projectile_bounce.ogg"},
    {"GAME", "media/game/audio/world_song_01.ogg"},
    {"GAME", "media/game/audio/switch_sound.ogg"},
    {"GAME", "media/game/audio/eggrelease.ogg"},
    {"GAME", "media/game/audio/eggbonus.ogg"},
    {"GAME", "media/game/audio/eggplosion.ogg"},
    {"GAME", "media/game/audio/special_shockwave.ogg"},
    {"GAME", "media/game/audio/ghost_appears.ogg"},
    {"GAME", "media/game/audio/ghost_destroyed.ogg"},
    {"GAME", "media/game/audio/timer_last5seconds.ogg"},
    {"GAME", "media/game/audio/clock_alarm.ogg"},
    {"GAME", "media/game/audio/timer_timeover.ogg"},
    {"GAME", "media/game/audio/toxic_explode.ogg"},
    {"GAME", "media/game/audio/evilkrall_shoot.ogg"},
    {"GAME", "media/game/audio/bubble_repulsion.ogg"},
    {"GAME", "media/game/audio/switch_pause.ogg"},
    {"GAME", "media/game/audio/pause.ogg"},
    {"GAME", "media/game/audio/sound_on.ogg"},
    {"GAME", "media/game/audio/sound_off.ogg"},
    {"GAME", "media/game/audio/holeopen.ogg"},
    {"GAME", "media/game/audio/holeclose.ogg"},
    {"GAME", "media/game/audio/eviltoxic.ogg"},
    {"GAME", "media/game/audio/special_bonus.ogg"},
    {"GAME", "media/game/audio/world_01.ogg"},
    {"GAME", "media/game/audio/world_02.ogg"},
    {"GAME", "media/game/audio/world_03.ogg"},
    {"GAME", "media/game/audio/world_04.ogg"},
    {"GAME", "media/game/audio/world_05.ogg"},
    {"GAME", "media/game/audio/level_01.ogg"},
    {"GAME", "media/game/audio/level_02.ogg"},
    {"GAME", "media/game/audio/level_03.ogg"},
    {"GAME", "media/game/audio/level_04.ogg"},
    {"GAME", "media/game/audio/level_05.ogg"},
    {"GAME", "media/game/audio/bonusround.ogg"},
    {"GAME", "media/game/audio/evilkrall_laugh.ogg"},
    {"GAME", "media/game/audio/evilkrall_hit.ogg"},
    {"GAME", "media/game/audio/evilkrall_die.ogg"},
    {"GAME", "media/game/audio/finished_level.ogg"},
    {"GAME", "media/game/audio/finished_world.ogg"},
    {"GAME", "media/game/audio/gameover.ogg"},
    {"GAME", "media/game/audio/bonus_round.ogg"},
    {"GAME", "media/game/audio/toxic_round.ogg"},
    {"GAME", "media/game/audio/well_done_moveonefloorup.ogg"},
    {"GAME", "media/game/audio/keep_your_spirits_up.ogg"},
    {"GAME", "media/game/audio/your_brainpower.ogg"},
    {"GAME", "media/game/audio/another_triumph.ogg"},
    {"GAME", "media/game/audio/kralliscoming.ogg"},
    {"GAME", "media/game/audio/awesome_overcome.ogg"},
    {"GAME", "media/game/audio/game_over.ogg"},
    {"GAME", "media/game/audio/ohno_toxicbubbles.ogg"},
    {"GAME", "media/game/audio/performance_recorded.ogg"},
    {"GAME", "media/game/audio/world_song_01.ogg"},
    {"GAME", "media/game/audio/world_song_02.ogg"},
    {"GAME", "media/game/audio/world_song_03.ogg"},
    {"GAME", "media/game/audio/world_song_04.ogg"},
    {"GAME", "media/game/audio/world_song_05.ogg"},
    {"GAME", "media/game/audio/endboss.ogg"},
    {"GAME", "media/game/audio/glimo_hit.ogg"},
    {"GAME", "media/game/audio/glimo_dying.ogg"},
    {"GAME", "media/game/audio/berserk_on.ogg"},
    {"GAME", "media/game/audio/berserk_off.ogg"},
};
constexpr size_t kUnpackedAtLoadEnd[] = {23, 24};

std::string PackedUrl(const std::string& path)
{
    std::string url = "Packed::" + path;
    std::replace(url.begin(), url.end(), '/', '\\');
    return url;
}

bool IsSound(const std::string& path) { return path.ends_with(".ogg"); }

std::string BareName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool AnyVisible(const TPixmap& p, int x, int y, int w, int h)
{
    for (int yy = std::max(0, y); yy < std::min(p.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(p.width, x + w); ++xx)
            if (p.ReadPixel(xx, yy) >> 24 != 0) return true;
    return false;
}

// Width of the visible columns of a glyph cell, as the font loader trims it (0: no glyph).
int TrimmedWidth(const TPixmap& p, const media::FrameRect& c)
{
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
    for (const DirRef& sub : dir.SubDirs) CountFiles(*sub, names, files);
    for (const FileRef& f : dir.Files) {
        names.insert(f->FileName);
        ++files;
    }
}

class Media : public testing_support::MediaArchiveTest {};

TEST_F(Media, ArchiveHoldsTheInventoryUnderTheRootMediaWithinTheLoadingBudget)
{
    std::shared_ptr<TPack> pack = TPack::Pack("media");
    ASSERT_TRUE(pack);
    EXPECT_LE(std::filesystem::file_size(GLIMO_PACKED_ARCHIVE), 2.5 * 1024 * 1024);

    // The archive is searched by bare name, so every inventory name must be there once.
    std::set<std::string> expected;
    for (const media::SheetInfo& s : media::Sheets()) expected.insert(BareName(s.path));
    for (const media::SoundInfo& s : media::Sounds()) expected.insert(BareName(s.path));
    EXPECT_EQ(expected.size(), media::Sheets().size() + media::Sounds().size());
    ASSERT_TRUE(pack->GetFileInfo(*expected.begin()));
    std::set<std::string> names;
    size_t files = 0;
    CountFiles(*pack->DirTree, names, files);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(files, names.size());

    for (const Queued& q : kQueue) EXPECT_EQ(expected.count(BareName(q.path)), 1u) << q.path;
}

TEST_F(Media, LauncherLoadLeavesEveryQueuedAssetDecodable)
{
    std::vector<LoaderDataRef> records;
    for (const Queued& q : kQueue) records.push_back(TLoader::ToLoad(q.group, PackedUrl(q.path)));
    for (size_t n : kUnpackedAtLoadEnd) records[n]->RunUnpack = 1;

    TLoader::LoadAll("GUI", 0);
    TLoader::LoadAll("GUIINTRO", 0);
    for (size_t n = 0; n < 5; ++n) EXPECT_TRUE(records[n]->Data) << kQueue[n].path;
    TLoader::LoadAll("ALL", 1);
    for (int ticks = 0; !TLoader::LoadingFiles.IsEmpty() && ticks < 2000; ++ticks) platform::EmitEvent(LoaderEvent);
    ASSERT_TRUE(TLoader::LoadingFiles.IsEmpty());
    for (size_t n : kUnpackedAtLoadEnd) EXPECT_TRUE(std::dynamic_pointer_cast<TPixmap>(records[n]->Data));
    TLoader::DecryptFiles();

    for (const Queued& q : kQueue) {
        SCOPED_TRACE(q.path);
        if (IsSound(q.path)) {
            AudioSampleRef sound = LoadSound2(PackedUrl(q.path), 0);
            EXPECT_GT(sound->Frames(), 1000);
            EXPECT_TRUE(std::any_of(sound->pcm.begin(), sound->pcm.end(), [](int16_t v) { return v != 0; }));
        } else {
            const media::SheetInfo& sheet = media::SheetByPath(q.path);
            PixmapRef p = LoadPixmap2(PackedUrl(q.path));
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
            ASSERT_LE(cell.y + cell.h, p->height);
            if (TrimmedWidth(*p, cell) > 0) ++glyphs;
            // A glyph must not spill into the next cell, which would widen that glyph.
            if (cell.x + cell.w < p->width) {
                EXPECT_FALSE(AnyVisible(*p, cell.x + cell.w - 1, cell.y, 1, cell.h)) << n;
            }
        }
        EXPECT_EQ(glyphs, int(charset.size()));
    }
}

TEST_F(Media, GameFontDigitsFitTheClockWidth)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/game/image/font_glimo.png");
    PixmapRef p = Picture(sheet.path);
    const std::string charset = sheet.charset;
    for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(*p, media::CharsetCell(sheet, int(charset.find(d)))), 35) << d;
}

TEST_F(Media, GridFontHoldsBothSetsOfPrintableCharacters)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/splash/image/splash_font.png");
    PixmapRef p = Picture(sheet.path);
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(TrimmedWidth(*p, media::GridCell(sheet, 128 * set)), 0) << "space has no glyph";
        for (int code = 33; code < 127; ++code)
            EXPECT_GT(TrimmedWidth(*p, media::GridCell(sheet, code - 32 + 128 * set)), 0) << set << " " << code;
    }
    // The high-score column advances digits by a fixed 15 pixels.
    for (char d = '0'; d <= '9'; ++d) EXPECT_LE(TrimmedWidth(*p, media::GridCell(sheet, d - 32 + 128)), 15) << d;
}

}  // namespace
