// Checks the built archive as the game plays and shows it: every sound's decoded peak and its
// loudness at the game's volume against its category, the order of the categories in the mix,
// seamless music loops, voice timing and clean beeps; then the pictures' weak spots: even
// background lighting, the villain's bullet against its world, the launcher title's margin and
// the glyph sizes the game's text layouts rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "inventory.h"
#include "loudness.h"
#include "media_archive.h"

namespace {

constexpr int kRate = 22050;

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The box of a rectangle's pixels at or above an alpha, in the picture's coordinates.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1: nothing there
    int Width() const { return left < 0 ? 0 : right - left + 1; }
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Box InkBox(const TPixmap& p, const media::FrameRect& r, uint32_t minAlpha = 1)
{
    Box b;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = std::max(0, r.x); x < r.x + r.w; ++x) {
            if (p.ReadPixel(x, y) >> 24 < minAlpha) continue;
            if (b.left < 0 || x < b.left) b.left = x;
            if (x > b.right) b.right = x;
            if (b.top < 0) b.top = y;
            b.bottom = y;
        }
    return b;
}

// Relative luminance of an 8-bit sRGB colour, as contrast ratios use it.
double Luminance(double r, double g, double b)
{
    auto lin = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the pixels at or above an alpha.
Colour MeanColour(const TPixmap& p, const media::FrameRect& rect, uint32_t minAlpha)
{
    Colour c;
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const uint32_t v = p.ReadPixel(x, y);
            if (v >> 24 < minAlpha) continue;
            c.r += (v >> 16) & 255, c.g += (v >> 8) & 255, c.b += v & 255;
            ++n;
        }
    if (n > 0) c.r /= n, c.g /= n, c.b /= n;
    return c;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class MediaMix : public testing_support::MediaArchiveTest {
protected:
    // A sound decoded by the engine, full scale at 1.0.
    static std::vector<float> Samples(const std::string& path)
    {
        AudioSampleRef s = Sound(path);
        EXPECT_EQ(s->rate, kRate) << path;
        EXPECT_EQ(s->channels, 1) << path;
        std::vector<float> out(s->pcm.size());
        std::transform(s->pcm.begin(), s->pcm.end(), out.begin(), [](int16_t v) { return v / 32768.0f; });
        return out;
    }
    // Every sound's level by its file's bare name.
    static std::map<std::string, media::Level> Levels()
    {
        std::map<std::string, media::Level> levels;
        for (const media::SoundInfo& info : media::Sounds()) {
            const std::vector<float> s = Samples(info.path);
            levels[Stem(info.path)] = media::Measure(s.data(), s.size(), kRate, info.volume);
        }
        return levels;
    }
};

TEST_F(MediaMix, EverySoundKeepsHeadroomAndPlaysWithinItsCategorysRange)
{
    const std::map<std::string, media::Level> levels = Levels();
    for (const media::SoundInfo& info : media::Sounds()) {
        SCOPED_TRACE(info.path);
        const media::Level& l = levels.at(Stem(info.path));
        const media::CategoryInfo& c = media::CategoryOf(info.category);
        EXPECT_LE(l.peakDb, media::kPeakCeilingDb);
        EXPECT_GE(l.loudnessDb, c.lowDb) << c.name;
        EXPECT_LE(l.loudnessDb, c.highDb) << c.name;
    }
}

TEST_F(MediaMix, MusicIsHeardUnderPlayTheGunSitsUnderVoicesAndImpactsOverBlips)
{
    const std::map<std::string, media::Level> levels = Levels();
    std::map<media::SoundCategory, std::vector<double>> by;
    for (const media::SoundInfo& info : media::Sounds())
        by[info.category].push_back(levels.at(Stem(info.path)).loudnessDb);
    auto loud = [&](const char* name) { return levels.at(name).loudnessDb; };

    std::vector<double> world;
    for (const char* song : {"world_song_01", "world_song_02", "world_song_03", "world_song_04", "world_song_05"})
        world.push_back(loud(song));
    EXPECT_GE(Median(world), -31.0);

    // The default gun fires every few frames: well under every voice and jingle.
    EXPECT_LE(loud("glimo_shoot"), -12.0);
    for (media::SoundCategory c : {media::SoundCategory::Voice, media::SoundCategory::Jingle})
        EXPECT_LE(loud("glimo_shoot"), *std::min_element(by[c].begin(), by[c].end()) - 4) << media::CategoryOf(c).name;

    const std::vector<double>& voices = by[media::SoundCategory::Voice];
    EXPECT_LE(*std::max_element(voices.begin(), voices.end()) - *std::min_element(voices.begin(), voices.end()), 4.0);

    const std::vector<double>&impacts = by[media::SoundCategory::Impact], &blips = by[media::SoundCategory::Blip];
    EXPECT_GT(*std::min_element(impacts.begin(), impacts.end()), *std::max_element(blips.begin(), blips.end()));
}

TEST_F(MediaMix, MusicLoopsJoinWithoutAStep)
{
    for (const media::SoundInfo& info : media::Sounds()) {
        if (info.category != media::SoundCategory::Music) continue;
        SCOPED_TRACE(info.path);
        const std::vector<float> s = Samples(info.path);
        ASSERT_GT(s.size(), 16u);
        // The step from the last sample back to the first is no larger than the steps around it.
        double around = 0;
        for (size_t i = 0; i < 4; ++i) {
            around = std::max(around, double(std::fabs(s[i + 1] - s[i])));
            around = std::max(around, double(std::fabs(s[s.size() - 1 - i] - s[s.size() - 2 - i])));
        }
        EXPECT_LE(std::fabs(s.front() - s.back()), 2 * around + 0.01);
    }
}

// Start times (ms) of the bursts of sound that follow at least 300 ms of quiet.
std::vector<int> Onsets(const std::vector<float>& s)
{
    const size_t window = kRate / 50;  // 20 ms
    std::vector<int> onsets;
    int quiet = 300;
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double ms = 0;
        for (size_t i = start; i < start + window; ++i) ms += double(s[i]) * s[i];
        const bool active = 10 * std::log10(ms / window + 1e-12) > -40;
        if (active && quiet >= 300) onsets.push_back(int(start * 1000 / kRate));
        quiet = active ? 0 : quiet + 20;
    }
    return onsets;
}

TEST_F(MediaMix, FirstStoryVoiceSpeaksEachLineAsItIsTyped)
{
    // The first page types one character every 66 ms; its second and third lines start at
    // characters 55 and 98, after runs of spaces that hold the typing.
    const std::vector<int> onsets = Onsets(Samples("media/intro/audio/intro_scene_01.ogg"));
    const int lines[] = {0, 55 * 66, 98 * 66};
    ASSERT_EQ(onsets.size(), 3u);
    for (size_t n = 0; n < 3; ++n) EXPECT_NEAR(onsets[n], lines[n], 250) << n;
}

TEST_F(MediaMix, WorldEndLinesEndBeforeTheirTextsFade)
{
    for (const char* name : {"well_done_moveonefloorup", "keep_your_spirits_up", "your_brainpower", "another_triumph",
                             "kralliscoming"}) {
        const std::vector<float> s = Samples(std::string("media/game/audio/") + name + ".ogg");
        EXPECT_LE(s.size() * 1000 / kRate, 3750u) << name;
    }
}

TEST_F(MediaMix, SteadyBeepsHoldOnlyTheirHarmonics)
{
    // Energy of the beep's first 60 ms that lies off its harmonics: aliased partials of a
    // square wave land there.
    for (const auto& [name, pitch] : std::vector<std::pair<const char*, double>>{{"timer_last5seconds", 1760}, {"clock_alarm", 1900}}) {
        const std::vector<float> s = Samples(std::string("media/game/audio/") + name + ".ogg");
        const int n = kRate * 60 / 1000;
        ASSERT_GE(int(s.size()), n);
        double on = 0, off = 0;
        for (double f = 50; f < kRate / 2; f += 10) {
            double re = 0, im = 0;
            for (int i = 0; i < n; ++i) {
                const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
                re += s[i] * hann * std::cos(2 * M_PI * f * i / kRate);
                im += s[i] * hann * std::sin(2 * M_PI * f * i / kRate);
            }
            const double harmonic = std::round(f / pitch) * pitch;
            (harmonic > 0 && std::fabs(f - harmonic) < 120 ? on : off) += re * re + im * im;
        }
        EXPECT_LT(off / (on + off), 0.01) << name;
    }
}

TEST_F(MediaMix, WorldBackgroundsAreLitEvenlyAcrossTheTile)
{
    for (int w = 1; w <= 6; ++w) {
        const std::string path = "media/game/image/background_world_" + std::to_string(w) + ".png";
        SCOPED_TRACE(path);
        PixmapRef p = Picture(path);
        // Mean luminance of 32-pixel strips, across and down: the tile repeats, so a difference
        // between strips shows on screen as stripes at every repeat.
        for (int across = 0; across < 2; ++across) {
            std::vector<double> strips;
            for (int k = 0; k < p->width / 32; ++k) {
                const media::FrameRect r = across ? media::FrameRect{"", k * 32, 0, 32, p->height}
                                                  : media::FrameRect{"", 0, k * 32, p->width, 32};
                const Colour c = MeanColour(*p, r, 0);
                strips.push_back(0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
            }
            EXPECT_LE(*std::max_element(strips.begin(), strips.end()) - *std::min_element(strips.begin(), strips.end()), 6.0)
                << (across ? "across" : "down");
        }
    }
}

TEST_F(MediaMix, VillainsBulletStandsOutOnItsWorld)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/game/image/enemy_bonus.png");
    const media::SheetInfo& world = media::SheetByPath("media/game/image/background_world_6.png");
    const Colour bullet = MeanColour(*Picture(sheet.path), media::FrameByName(sheet, "KRALLBULLETBUBBLE"), 200);
    const Colour back = MeanColour(*Picture(world.path), {"", 0, 0, world.width, world.height}, 0);
    const double a = Luminance(bullet.r, bullet.g, bullet.b), b = Luminance(back.r, back.g, back.b);
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0);
}

TEST_F(MediaMix, LauncherTitleKeepsClearOfItsFrame)
{
    const media::SheetInfo& sheet = media::SheetByPath("media/splash/image/splash_baselayout.png");
    const media::FrameRect& title = media::FrameByName(sheet, "TITLE");
    const Box ink = InkBox(*Picture(sheet.path), title, 128);  // the soft glow behind it may reach the edge
    ASSERT_GT(ink.Width(), 0);
    EXPECT_GE(ink.left - title.x, 4);
    EXPECT_GE(title.x + title.w - 1 - ink.right, 4);
    EXPECT_GE(ink.top - title.y, 4);
    EXPECT_GE(title.y + title.h - 1 - ink.bottom, 4);
}

TEST_F(MediaMix, GameFontGlyphsFitTheFixedAdvance)
{
    // The game gives its font the fixed widths 18 and 35: a glyph wider than 35 keeps its own
    // width and breaks the even spacing of scores and clocks.
    const media::SheetInfo& sheet = media::SheetByPath("media/game/image/font_glimo.png");
    PixmapRef p = Picture(sheet.path);
    const std::string charset = sheet.charset;
    for (size_t n = 0; n < charset.size(); ++n) EXPECT_LE(InkBox(*p, media::CharsetCell(sheet, int(n))).Width(), 35) << n;
}

TEST_F(MediaMix, LauncherTableGlyphsStandTallInTheirRows)
{
    // The high-score table draws the font's second set at 0.4 scale in rows 14 pixels high.
    const media::SheetInfo& sheet = media::SheetByPath("media/splash/image/splash_font.png");
    PixmapRef p = Picture(sheet.path);
    for (char c : std::string("H0AZ")) {
        const double onScreen = InkBox(*p, media::GridCell(sheet, c - 32 + 128)).Height() * 0.4;
        EXPECT_GE(onScreen, 8.0) << c;
        EXPECT_LE(onScreen, 14.0) << c;
    }
}

}  // namespace
