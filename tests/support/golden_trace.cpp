// The golden files: reading and writing them, the draws file kept beside a run that matched, and
// the words for the first difference in events and in draws.
#include "support/golden_trace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "support/file_text.h"
#include "support/trace_recorder.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

// Unmatched looks this many lines past the first mismatch for the other side's event. An extra or
// missing event farther away than that is told as one event in place of another.
constexpr size_t kLookAhead = 200;  // events searched ahead for one missing or extra

// The committed golden file is GLIMO_GOLDEN_DIR/<scenario>.trace. The kept draws and launcher
// lists go under GLIMO_GOLDEN_OUT instead (see GoldenOutput).
std::string GoldenFile(const std::string& scenario) { return std::string(GLIMO_GOLDEN_DIR) + "/" + scenario + ".trace"; }

bool WriteMode()
{
    // Write mode is on only when the variable is exactly "1". Any other value, "true" or "0"
    // included, compares against the golden.
    const char* write = std::getenv("GLIMO_GOLDEN_WRITE");
    return write && std::string(write) == "1";
}

std::string Heading(const std::string& scenario)
{
    // Every heading line starts with "#". MatchesGolden drops such lines before splitting the
    // golden into events and draws, and checks the heading apart, at the end.
    return "# The golden trace of the " + scenario + " scenario; `scripts/golden " + scenario + "` writes it anew.\n" +
           "# A line: scenario seconds, frame, what happened; \"draws N HASH\" folds the draws of a second's N frames,\n"
           "# \"launcher pictures N HASH\" the launcher window's N changes in a second.\n";
}

std::string Text(const TGoldenRun& run)
{
    // The heading, then each trace line ended by a newline. This whole text is both what is
    // compared byte for byte with the golden file and what TextHash names the kept files by.
    std::string text = Heading(run.scenario);
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
}

// Hashes the whole golden text, heading included. Any edit to the golden file therefore changes
// the names under which its kept draws and launcher list are looked for.
uint64_t TextHash(const std::string& text) { return HashBytes(text.data(), text.size()); }

// The draws file kept from a run that matched this golden text.
std::string KeptDraws(const std::string& scenario, const std::string& golden)
{
    // For example ".<16 hex digits>.draws.gz" after the scenario name, the digits being the golden
    // text's hash. A kept file thus belongs to one exact golden text.
    return GoldenOutput(scenario, Format(".%016" PRIx64 ".draws.gz", TextHash(golden)));
}

// Removes the draw lists an earlier failure of the scenario wrote.
void RemoveOldLists(const std::string& scenario)
{
    // Errors are kept in `error` and ignored. A missing output directory just gives an empty loop.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(GLIMO_GOLDEN_OUT, error)) {
        const std::string name = entry.path().filename().string();
        // Matches both "<scenario>.frameN.draws" and "<scenario>.frameN.golden.draws", the lists
        // DrawDifference writes.
        if (name.starts_with(scenario + ".frame") && name.ends_with(".draws")) fs::remove(entry.path(), error);
    }
}

// The launcher's list kept from a run that matched this golden text.
std::string KeptLauncher(const std::string& scenario, const std::string& golden)
{
    return GoldenOutput(scenario, Format(".%016" PRIx64 ".launcher", TextHash(golden)));
}

// Keeps the run's draws file and launcher list as the ones of this golden text; older ones and old
// lists go.
void Keep(const TGoldenRun& run, const std::string& golden)
{
    // The file the recorder wrote for this run. It is spared by the loop below and then renamed to
    // the kept name.
    const fs::path draws = GoldenOutput(run.scenario, ".run.draws.gz");
    std::error_code error;
    RemoveOldLists(run.scenario);
    for (const auto& entry : fs::directory_iterator(draws.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // Every other draws file of the scenario goes, as does every launcher list,
        // ".run.launcher" included. The launcher list of this golden is written anew after the
        // loop.
        const bool old = (name.ends_with(".draws.gz") && entry.path() != draws) || name.ends_with(".launcher");
        if (name.starts_with(run.scenario + ".") && old) fs::remove(entry.path(), error);
    }
    // Errors are ignored, so a run that left no draws file keeps none, and a later failure reports
    // the golden run's draws as not kept.
    fs::rename(draws, KeptDraws(run.scenario, golden), error);
    run.launcher.Write(KeptLauncher(run.scenario, golden));
}

// ---- lines

struct TLine {
    // ms is the scenario time in milliseconds, and frame the number after 'f' in the second word;
    // both stay 0 when the line lacks them. stamp is the first two words, and what is the rest.
    int32_t ms = 0, frame = 0;
    std::string stamp, what;
};

TLine Parse(const std::string& line)
{
    TLine parsed;
    // The line reads as "<seconds>.<ms> f<frame> <what>". For example, "12.345 f740 draws 60 HASH"
    // gives ms 12345, frame 740 and what "draws 60 HASH".
    const size_t first = line.find(' '), second = line.find(' ', first + 1);
    parsed.stamp = line.substr(0, second);
    // Without a second space the whole line counts as the event.
    parsed.what = second == std::string::npos ? line : line.substr(second + 1);
    const size_t dot = line.find('.');
    // The time is taken only when a '.' comes before the first space, as seconds times 1000 plus
    // the number after the dot.
    if (dot < first) parsed.ms = std::atoi(line.c_str()) * 1000 + std::atoi(line.c_str() + dot + 1);
    if (first + 1 < line.size() && line[first + 1] == 'f') parsed.frame = std::atoi(line.c_str() + first + 2);
    return parsed;
}

// Folded hashes: draws and launcher pictures.
bool IsDraws(const std::string& line)
{
    // Lines are split into events and folded hashes by this prefix of their event text. Both kinds
    // go to DrawDifference, which tells launcher lines from draws lines again.
    const std::string what = Parse(line).what;
    return what.starts_with("draws ") || what.starts_with("launcher pictures ");
}

// The time in seconds as Seconds formats it, then " s (frame N)".
std::string At(const TLine& line) { return Seconds(line.ms) + Format(" s (frame %d)", line.frame); }

// A difference in words and when it shows.
struct TDifference {
    // ms orders the differences in MatchesGolden, the earlier first. Empty text means no
    // difference, and such entries are not printed.
    int32_t ms = 0;
    std::string text;
};

// Events from..to (not included) as "\"what\" at time", the first three of them.
std::string Listed(const std::vector<std::string>& lines, size_t from, size_t to)
{
    std::string text;
    // Lists at most three events. From 5 to 9, for example, it gives three events and then " and 1
    // more".
    for (size_t i = from; i < to && i < from + 3; ++i) {
        const TLine line = Parse(lines[i]);
        text += (text.empty() ? "\"" : ", \"") + line.what + "\" at " + At(line);
    }
    return to - from > 3 ? text + Format(" and %zu more", to - from - 3) : text;
}

// Lines i of run and golden differ: the same event at another time, events more or fewer (when
// the other's event comes a little later), or one event in place of another.
std::string Unmatched(const std::vector<std::string>& run, const std::vector<std::string>& golden, size_t i)
{
    const TLine got = Parse(run[i]), want = Parse(golden[i]);
    // The same event on both sides, so only its stamp differs: it came at another time or frame.
    if (got.what == want.what) return "\"" + got.what + "\" at " + At(got) + ", golden " + At(want);
    const auto find = [](const std::vector<std::string>& lines, size_t from, const std::string& what) {
        for (size_t j = from; j < lines.size() && j < from + kLookAhead; ++j)
            if (Parse(lines[j]).what == what) return j;
        return std::string::npos;
    };
    // later is where the golden's event shows up in the run, and sooner is where the run's event
    // shows up in the golden. Each is npos when it is not found within kLookAhead lines.
    const size_t later = find(run, i + 1, want.what), sooner = find(golden, i + 1, got.what);
    // The nearer match wins, and a tie counts as extra events. For example, with run "A X Y B" and
    // golden "A B", at i=1 later is 3, so "X", "Y" are not in the golden.
    if (later != std::string::npos && (sooner == std::string::npos || later - i <= sooner - i))
        return Listed(run, i, later) + (later - i > 1 ? " are" : " is") + " not in the golden";
    // This branch is reached only when later was not found or sooner is strictly nearer.
    if (sooner != std::string::npos) return "the golden's " + Listed(golden, i, sooner) + (sooner - i > 1 ? " are" : " is") + " missing";
    return "at " + At(got) + ": \"" + got.what + "\", golden \"" + want.what + "\" at " + At(want);
}

// The first event of the run that differs from the golden's, in words; empty when none does.
TDifference EventDifference(const std::vector<std::string>& run, const std::vector<std::string>& golden)
{
    // The lines are compared whole, stamp included, so an event that only moved in time also stops
    // the scan.
    size_t i = 0;
    while (i < run.size() && i < golden.size() && run[i] == golden[i]) ++i;
    // Both lists are alike, so the result is empty with ms 0.
    if (i == run.size() && i == golden.size()) return {};
    if (i == run.size()) {
        const TLine want = Parse(golden[i]);
        return {want.ms, "the run ended before the golden's \"" + want.what + "\" at " + At(want)};
    }
    const TLine got = Parse(run[i]);
    if (i == golden.size()) return {got.ms, "the run went on past the golden's end: \"" + got.what + "\" at " + At(got)};
    const TLine want = Parse(golden[i]);
    // The earlier of the two times, so the difference sorts by when it first shows on either side.
    return {std::min(got.ms, want.ms), Unmatched(run, golden, i)};
}

// ---- draws

using TNames = std::unordered_map<uint32_t, std::string>;

// Pixels exactly: a sixteenth has four decimals at most.
std::string Px(int32_t sixteenths)
{
    // A position in sixteenths is printed with four decimals, enough for 1/16 = 0.0625. Trailing
    // zeros are then cut: 24 gives "1.5", and 32 gives "2.0000", then "2.", then "2".
    std::string text = Format("%.4f", sixteenths / 16.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}
// The place of a primitive is its first corner.
std::string Place(const TDrawRecord& r) { return "(" + Px(r.xy[0]) + "," + Px(r.xy[1]) + ")"; }
// Drops the low byte, the alpha, and prints the other three as six hex digits.
std::string Rgb(uint32_t rgba) { return Format("%06x", rgba >> 8); }

// The fewest decimals, `least` at least, that tell two values apart when printed.
int Decimals(double got, double want, int least)
{
    // This returns `least` when the values are equal, and never more than 9. For example, with 0.5
    // against 0.502 and least 2, "0.50" is printed on both sides, so 3 is tried and "0.500"
    // against "0.502" stops the loop.
    int digits = least;
    while (got != want && digits < 9 && Format("%.*f", digits, got) == Format("%.*f", digits, want)) ++digits;
    return digits;
}

// The texture coordinates of the first corner where they differ; a corner past the first is named.
std::string TextureAt(const TDrawRecord& got, const TDrawRecord& want)
{
    // Texture coordinates come in pairs, one per corner. The scan stops at the first corner whose
    // pair differs, or at the fourth once the first three match.
    int k = 0;
    while (k < 3 && got.uv[2 * k] == want.uv[2 * k] && got.uv[2 * k + 1] == want.uv[2 * k + 1]) ++k;
    // The coordinates are read as multiples of 1/65536.
    const double gu = got.uv[2 * k] / 65536.0, gv = got.uv[2 * k + 1] / 65536.0;
    const double wu = want.uv[2 * k] / 65536.0, wv = want.uv[2 * k + 1] / 65536.0;
    const int d = std::max(Decimals(gu, wu, 5), Decimals(gv, wv, 5));
    // Shows at least five decimals, more where needed to tell the values apart. A difference at
    // k=2, for example, adds " (corner 3)".
    return Format("texture at %.*f,%.*f, golden %.*f,%.*f", d, gu, d, gv, d, wu, d, wv) + (k > 0 ? Format(" (corner %d)", k + 1) : "");
}

std::string Name(const TDrawRecord& r, const TNames& names)
{
    const auto name = names.find(r.owner);
    // Owners missing from the run's name table are shown by their id as eight hex digits.
    return name != names.end() ? name->second : Format("owner %08x", r.owner);
}

// The corners relative to the first: the quad's size and turn.
std::array<int32_t, 6> Shape(const TDrawRecord& r)
{
    // The offsets of corners two to four from corner one. A quad that only moved keeps the same
    // shape, so it is reported as a change of place alone.
    return {r.xy[2] - r.xy[0], r.xy[3] - r.xy[1], r.xy[4] - r.xy[0], r.xy[5] - r.xy[1], r.xy[6] - r.xy[0], r.xy[7] - r.xy[1]};
}
std::string Size(const TDrawRecord& r)
{
    const std::array<int32_t, 6> s = Shape(r);
    // The same offsets, printed in pixels.
    return "corners " + Px(s[0]) + "," + Px(s[1]) + " " + Px(s[2]) + "," + Px(s[3]) + " " + Px(s[4]) + "," + Px(s[5]);
}

// Changes as one text, "; " between them.
std::string Joined(const std::vector<std::string>& changes)
{
    std::string text;
    // An empty list gives empty text.
    for (const std::string& change : changes) text += (text.empty() ? "" : "; ") + change;
    return text;
}

}  // namespace

std::string DescribeChanges(const TDrawRecord& got, const TDrawRecord& want)
{
    std::vector<std::string> changes;
    // Each value is compared on its own, so one primitive can list several changes.
    if (got.xy[0] != want.xy[0] || got.xy[1] != want.xy[1]) changes.push_back("place " + Place(got) + ", golden " + Place(want));
    if (Shape(got) != Shape(want)) changes.push_back(Size(got) + ", golden " + Size(want));
    // Alpha is the low byte of rgba, shown as a fraction of 255. For 128 against 127, two decimals
    // give "0.50" on both sides, so three are used: "alpha 0.502, golden 0.498".
    if ((got.rgba & 0xFF) != (want.rgba & 0xFF)) {
        const double a = (got.rgba & 0xFF) / 255.0, b = (want.rgba & 0xFF) / 255.0;
        const int d = Decimals(a, b, 2);
        changes.push_back(Format("alpha %.*f, golden %.*f", d, a, d, b));
    }
    if ((got.rgba >> 8) != (want.rgba >> 8)) changes.push_back("colour " + Rgb(got.rgba) + ", golden " + Rgb(want.rgba));
    if (got.blend != want.blend) changes.push_back(Format("blend %d, golden %d", got.blend, want.blend));
    if (got.uv != want.uv) changes.push_back(TextureAt(got, want));
    // rest is compared only when both have the same number of points. The hash then stands for
    // what the fields above do not cover, worded by whether there are more than four points.
    if (got.points != want.points) changes.push_back(Format("%d points, golden %d", got.points, want.points));
    else if (got.rest != want.rest)
        changes.push_back(Format("%s differ (hash %08x, golden %08x)",
                                 got.points > 4 ? "the points past the fourth, the other points' colours or the triangles" : "the other corners' colours or the triangles",
                                 got.rest, want.rest));
    // This is empty when none of these fields differ.
    return Joined(changes);
}

namespace {

// Pairs the records of one layer by owner, in order (longest common subsequence), and counts
// what differs: changed pairs, extra and missing records; describes the first.
struct TLayerDifference {
    // differ counts the changed pairs plus the extra and missing records. total is the larger of
    // the two layer sizes, and first describes the earliest difference found in order.
    int32_t layer = 0;
    int32_t differ = 0, total = 0;
    std::string first;
};

TLayerDifference CompareLayer(int32_t layer, const std::vector<TDrawRecord>& got, const TNames& gotNames,
                              const std::vector<TDrawRecord>& want, const TNames& wantNames)
{
    // total is set from the sizes up front, so it does not depend on how the records pair.
    TLayerDifference d{layer, 0, static_cast<int32_t>(std::max(got.size(), want.size())), ""};
    const size_t n = got.size(), m = want.size();
    // Common-subsequence lengths from the ends; large layers pair by position.
    std::vector<std::vector<uint16_t>> tail;
    // The table needs n*m uint16 cells, so it is built only up to 4,000,000 cells. Both sizes must
    // also stay below 65535 so that lengths fit in uint16.
    const bool align = n * m <= 4'000'000 && n < 65535 && m < 65535;
    if (align) {
        tail.assign(n + 1, std::vector<uint16_t>(m + 1, 0));
        // tail[i][j] is the longest run of owners shared, in order, by got[i..] and want[j..]. It
        // is filled from the ends backwards, so tail[i+1][*] and tail[i][j+1] are ready when
        // needed.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                tail[i][j] = got[i].owner == want[j].owner ? tail[i + 1][j + 1] + 1 : std::max(tail[i + 1][j], tail[i][j + 1]);
    }
    const auto note = [&](std::string what) {
        ++d.differ;
        if (d.first.empty()) d.first = std::move(what);
    };
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        // A same-owner pair is taken only if it keeps the longest common subsequence, that is,
        // only if tail drops by exactly one.
        const bool pair = i < n && j < m && got[i].owner == want[j].owner && (!align || tail[i][j] == tail[i + 1][j + 1] + 1);
        // Without the table, records pair by position while both lists last. A pair of different
        // owners is then told as one primitive in place of another.
        if (pair || (!align && i < n && j < m)) {
            if (!(got[i] == want[j])) {
                const std::string name = Name(got[i], gotNames);
                note(got[i].owner == want[j].owner ? name + " at " + Place(got[i]) + ": " + DescribeChanges(got[i], want[j])
                                                   : name + " at " + Place(got[i]) + ", golden " + Name(want[j], wantNames) + " at " + Place(want[j]));
            }
            ++i, ++j;
        } else if (i < n && (j == m || tail[i + 1][j] >= tail[i][j + 1])) {
            note("extra " + Name(got[i], gotNames) + " at " + Place(got[i]));
            ++i;
        } else {
            note("missing " + Name(want[j], wantNames) + " at " + Place(want[j]));
            ++j;
        }
    }
    return d;
}

std::vector<TDrawRecord> OfLayer(const std::vector<TDrawRecord>& records, int32_t layer)
{
    std::vector<TDrawRecord> of;
    // Keeps the records in drawing order, which the pairing relies on.
    for (const TDrawRecord& r : records)
        if (r.layer == layer) of.push_back(r);
    return of;
}

// The frames' draw lists, a line a primitive under a line for each frame.
std::string WriteLists(const std::string& scenario, const std::string& suffix, const TDrawsRead& read)
{
    const std::string path = GoldenOutput(scenario, suffix);
    // A file that cannot be opened yields no list, yet its path is still returned and quoted.
    std::ofstream out(path);
    for (const TFrameDraws& draws : read.frames) {
        // A heading such as "frame 740, 12 primitives", then one line per primitive as
        // DescribeRecord words it.
        out << "frame " << draws.frame << ", " << draws.records.size() << " primitives\n";
        for (const TDrawRecord& record : draws.records) out << DescribeRecord(record, read.names) << "\n";
    }
    return path;
}

// The first frame from `from` on whose draws differ from the golden run's, or -1.
int32_t FirstDifferentFrame(const std::map<int32_t, uint64_t>& golden, const TGoldenRun& run, int32_t from)
{
    // The golden map goes from frame to hash, and the search starts at the differing second's
    // first frame. A frame the run never reached counts as different. Frames the golden map lacks
    // are not checked.
    for (auto it = golden.lower_bound(from); it != golden.end(); ++it) {
        const auto f = static_cast<size_t>(it->first);
        if (f >= run.frameHashes.size() || run.frameHashes[f] != it->second) return it->first;
    }
    return -1;
}

// How one frame's draws differ, layer by layer: the first layer's count and first difference.
std::string FrameDifference(const TDrawsRead& got, const TDrawsRead& want)
{
    const std::vector<TDrawRecord> none;
    // Each read holds the single frame being compared, so only its first frame is used.
    const std::vector<TDrawRecord>& gotRecords = got.frames.empty() ? none : got.frames[0].records;
    const std::vector<TDrawRecord>& wantRecords = want.frames.empty() ? none : want.frames[0].records;
    std::string text, also;
    // Compares layers 0 to 10, one at a time.
    for (int32_t layer = 0; layer <= 10; ++layer) {
        const TLayerDifference d = CompareLayer(layer, OfLayer(gotRecords, layer), got.names, OfLayer(wantRecords, layer), want.names);
        if (d.differ == 0) continue;
        // The first layer that differs is described in full, and later ones only by count. This
        // gives, for example, "3 of 12 primitives of layer 2 differ, first: … (also 1 of layer
        // 5)".
        if (text.empty()) text = Format("%d of %d primitives of layer %d differ, first: ", d.differ, d.total, layer) + d.first;
        else also += Format("%s%d of layer %d", also.empty() ? "" : ", ", d.differ, layer);
    }
    return also.empty() ? text : text + " (also " + also + ")";
}

// ---- the launcher's pictures

std::string At(const TLauncherPicture& p) { return p.name + Format(" at (%d,%d)", p.x, p.y); }
// 0 is shown as "none". Other colours are shifted up a byte so that Rgb prints their low three
// bytes.
std::string Colour(uint32_t colour) { return colour == 0 ? "none" : Rgb(colour << 8); }

// Where two pixmaps differ, from their row and column hashes, at the picture's place; their hashes
// when the lines are not at hand.
std::string PixelChange(const TLauncherPicture& got, const TLauncherViews& gotRun, const TLauncherPicture& want, const TLauncherViews& wantRun)
{
    // Row and column hashes are looked up by the picture's pixel hash, in each run's own table.
    const auto gotLines = gotRun.lines.find(got.pixels), wantLines = wantRun.lines.find(want.pixels);
    // The first and last line that differ.
    const auto differ = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t& first, int32_t& last) {
        // last is set only once a difference is found, and it is read only when first >= 0.
        first = -1;
        for (size_t k = 0; k < a.size(); ++k) {
            if (a[k] == b[k]) continue;
            if (first < 0) first = static_cast<int32_t>(k);
            last = static_cast<int32_t>(k);
        }
        return first >= 0;
    };
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    // The box is used only when both tables are found, have the same sizes, and differ in some row
    // and some column. Any other case falls back to the two hashes.
    if (gotLines != gotRun.lines.end() && wantLines != wantRun.lines.end() && gotLines->second.rows.size() == wantLines->second.rows.size() &&
        gotLines->second.columns.size() == wantLines->second.columns.size() && differ(gotLines->second.rows, wantLines->second.rows, top, bottom) &&
        differ(gotLines->second.columns, wantLines->second.columns, left, right))
        return Format("its pixels differ from (%d,%d) to (%d,%d)", got.x + left, got.y + top, got.x + right, got.y + bottom);
    return Format("its pixels differ (hash %016" PRIx64 ", golden %016" PRIx64 ")", got.pixels, want.pixels);
}

std::string PictureChanges(const TLauncherPicture& got, const TLauncherViews& gotRun, const TLauncherPicture& want, const TLauncherViews& wantRun)
{
    std::vector<std::string> changes;
    // Place, size, colour and pixels are checked one by one, so several changes can be listed.
    if (got.x != want.x || got.y != want.y) changes.push_back(Format("place (%d,%d), golden (%d,%d)", got.x, got.y, want.x, want.y));
    if (got.width != want.width || got.height != want.height)
        changes.push_back(Format("size %dx%d, golden %dx%d", got.width, got.height, want.width, want.height));
    if (got.colour != want.colour) changes.push_back("colour " + Colour(got.colour) + ", golden " + Colour(want.colour));
    if (got.pixels != want.pixels) changes.push_back(PixelChange(got, gotRun, want, wantRun));
    return Joined(changes);
}

// How one change of the window differs: the count of pictures that differ and the first.
std::string ViewChanges(const TLauncherView& got, const TLauncherViews& gotRun, const TLauncherView& want, const TLauncherViews& wantRun)
{
    const std::vector<TLauncherPicture>&g = got.pictures, &w = want.pictures;
    int32_t differ = 0;
    std::string first;
    const auto note = [&](std::string what) {
        ++differ;
        if (first.empty()) first = std::move(what);
    };
    // The same panels show in the same order: pairs by place in the list; else by name.
    if (g.size() == w.size()) {
        // Pictures at the same index with different names are told as one in place of the other.
        for (size_t k = 0; k < g.size(); ++k)
            if (!(g[k] == w[k]))
                note(g[k].name == w[k].name ? At(g[k]) + ": " + PictureChanges(g[k], gotRun, w[k], wantRun) : At(g[k]) + ", golden " + At(w[k]));
    } else {
        // With different counts, pictures are matched only by name. Pictures on both sides that
        // changed are then not described, only the extra and missing ones.
        const auto named = [](const std::vector<TLauncherPicture>& in, const TLauncherPicture& p) {
            return std::any_of(in.begin(), in.end(), [&](const TLauncherPicture& q) { return q.name == p.name; });
        };
        for (const TLauncherPicture& p : g)
            if (!named(w, p)) note("extra " + At(p));
        for (const TLauncherPicture& p : w)
            if (!named(g, p)) note("missing " + At(p));
    }
    // The view hashes differed, yet no picture was noted, so only the counts are given.
    if (differ == 0) return Format("%zu pictures, golden %zu", g.size(), w.size());
    return Format("%d of %zu pictures differ, first: ", differ, std::max(g.size(), w.size())) + first;
}

// The first change of the window that differs from the golden run's, in words, and when.
TDifference LauncherChange(const TLauncherViews& got, const TLauncherViews& want)
{
    size_t i = 0;
    while (i < got.views.size() && i < want.views.size() && got.views[i].hash == want.views[i].hash) ++i;
    if (i == got.views.size() && i == want.views.size()) return {};
    // The run's view when it has one, otherwise the golden's. Its time and page head the text.
    const TLauncherView& shown = i < got.views.size() ? got.views[i] : want.views[i];
    std::string text = Format("launcher change %zu (", i) + Seconds(shown.ms) + " s), page " + shown.page;
    if (i == want.views.size()) return {shown.ms, text + ": the golden's launcher changed no more"};
    if (i == got.views.size()) return {shown.ms, text + ": this run's launcher changed no more"};
    // The golden's page is named only when it differs from the shown one.
    if (want.views[i].page != shown.page) text += ", golden " + want.views[i].page;
    return {shown.ms, text + ": " + ViewChanges(got.views[i], got, want.views[i], want)};
}

// The first change of the launcher's window that differs from the kept golden run's, with both
// runs' lists written out.
TDifference LauncherDifference(const TGoldenRun& run, const std::string& goldenText, const TLine& second, const std::string& got,
                               const std::string& want)
{
    // The folded hashes of the two lines, kept as the fallback wording.
    const std::string hashes = "the launcher window's pictures in the second from " + Seconds(second.ms) + " s differ: \"" + got + "\", golden \"" + want + "\"";
    const std::string runList = GoldenOutput(run.scenario, ".run.launcher"), keptList = KeptLauncher(run.scenario, goldenText);
    // The run's list is written in every case, so it can be read even when the golden run's is not
    // kept.
    run.launcher.Write(runList);
    TLauncherViews kept;
    // The kept list is looked up by the golden text's hash, so it exists only after a passing or
    // writing run against this same golden.
    if (!kept.Read(keptList))
        return {second.ms, hashes + "; this run's launcher list: " + runList + "; the golden run's is not kept here (a passing run of this test or"
                                    " scripts/golden keeps it): run this test on the unchanged tree first to name the picture that differs"};
    const TDifference change = LauncherChange(run.launcher, kept);
    // The second's hashes differ, but the views compare equal against the kept list.
    if (change.text.empty()) return {second.ms, hashes + ", yet every picture matches the kept golden run's"};
    return {change.ms, change.text + "; launcher lists: " + runList + " and " + keptList};
}

// The first frame whose draws differ, in words, with both draw lists written out.
TDifference DrawDifference(const TGoldenRun& run, const std::string& goldenText, const std::vector<std::string>& gotLines,
                           const std::vector<std::string>& wantLines)
{
    // The folded lines are compared whole, stamp included.
    size_t i = 0;
    while (i < gotLines.size() && i < wantLines.size() && gotLines[i] == wantLines[i]) ++i;
    if (i == gotLines.size() && i == wantLines.size()) return {};
    // The golden's line gives the second when it has one, and the run's line otherwise.
    const TLine second = Parse(i < wantLines.size() ? wantLines[i] : gotLines[i]);
    const std::string from = "the second from " + Seconds(second.ms) + " s";
    // A launcher line at the first difference sends the whole report to the launcher's pictures.
    if (second.what.starts_with("launcher"))
        return LauncherDifference(run, goldenText, second, i < gotLines.size() ? Parse(gotLines[i]).what : "none",
                                  i < wantLines.size() ? Parse(wantLines[i]).what : "none");
    const std::string span = "the draws of " + from + Format(" (frame %d)", second.frame);
    const std::string keptPath = KeptDraws(run.scenario, goldenText);
    const std::string runDraws = GoldenOutput(run.scenario, ".run.draws.gz");
    // Lists from an earlier failure go first, so only this report's lists remain.
    RemoveOldLists(run.scenario);
    TDrawsRead kept, want, got;
    // The kept file is read over the empty frame range 1..0. Only its frame hashes and names are
    // used here, and a failed read means nothing is kept for this golden text.
    if (!TDrawsFile::Read(keptPath, 1, 0, kept)) {
        // Without the golden run's draws: this run's of the whole second, to read.
        const int32_t frames = std::atoi(second.what.c_str() + std::string_view("draws ").size());
        TDrawsFile::Read(runDraws, second.frame, second.frame + frames - 1, got);
        return {second.ms, span + " differ; this run's draw lists: " + WriteLists(run.scenario, Format(".frame%d.draws", second.frame), got) +
                               "; the golden run's draws are not kept here (a passing run of this test or scripts/golden keeps them):"
                               " run this test on the unchanged tree first to name the frame and what differs"};
    }
    // The first differing frame may fall after this second if the kept hashes of its own frames
    // all match the run's.
    const int32_t frame = FirstDifferentFrame(kept.hashes, run, second.frame);
    if (frame < 0) return {second.ms, span + " differ, yet every frame's draws match the kept golden run's"};
    TDrawsFile::Read(runDraws, frame, frame, got);
    TDrawsFile::Read(keptPath, frame, frame, want);
    const std::string gotPath = WriteLists(run.scenario, Format(".frame%d.draws", frame), got);
    const std::string wantPath = WriteLists(run.scenario, Format(".frame%d.golden.draws", frame), want);
    // The run's time of that frame, or the second's start when the run has none for it.
    const int32_t ms = static_cast<size_t>(frame) < run.frameTimes.size() ? run.frameTimes[static_cast<size_t>(frame)] : second.ms;
    return {ms, Format("frame %d (", frame) + Seconds(ms) + " s): " + FrameDifference(got, want) + "; draw lists: " + gotPath + " and " + wantPath};
}

}  // namespace

std::string DescribeChanges(const std::vector<std::string>& runEvents, const std::vector<std::string>& goldenEvents)
{
    // Only the text is returned; the time serves just for ordering inside MatchesGolden.
    return EventDifference(runEvents, goldenEvents).text;
}

std::string DescribeChanges(const TLauncherViews& got, const TLauncherViews& want) { return LauncherChange(got, want).text; }

std::string GoldenOutput(const std::string& scenario, const std::string& suffix)
{
    std::error_code error;
    // Each call makes sure the output directory exists. Errors are ignored, and the path is
    // returned all the same.
    fs::create_directories(GLIMO_GOLDEN_OUT, error);
    return std::string(GLIMO_GOLDEN_OUT) + "/" + scenario + suffix;
}

::testing::AssertionResult MatchesGolden(const TGoldenRun& run)
{
    // An empty scenario means nothing was recorded, so there is no file to compare.
    if (run.scenario.empty()) return ::testing::AssertionFailure() << "the run recorded no trace";
    const std::string path = GoldenFile(run.scenario);
    const std::string text = Text(run);
    if (WriteMode()) {
        // The golden file is overwritten, and the run's draws and launcher list are then kept
        // under the new text's hash.
        std::ofstream(path, std::ios::binary) << text;
        Keep(run, text);
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    const std::string golden = testing_support::ReadText(path);
    // A missing, unreadable or empty golden file all read as empty text and end up here.
    if (golden.empty())
        return ::testing::AssertionFailure() << "no golden trace " << path << ": `scripts/golden " << run.scenario << "` writes it";
    if (golden == text) {
        // A matching run refreshes the kept files, so a later failure can name the exact frame and
        // picture.
        Keep(run, golden);
        return ::testing::AssertionSuccess();
    }
    std::vector<std::string> gotEvents, wantEvents, gotDraws, wantDraws;
    // The run's lines have no heading. The golden's "#" lines are dropped below, so both sides
    // split alike.
    for (const std::string& line : run.lines) (IsDraws(line) ? gotDraws : gotEvents).push_back(line);
    std::istringstream lines(golden);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("#")) (IsDraws(line) ? wantDraws : wantEvents).push_back(line);
    std::string message = "the " + run.scenario + " scenario differs from its golden trace " + path + ":";
    // The first event and the first draws that differ, the earlier first.
    std::vector<TDifference> differences = {EventDifference(gotEvents, wantEvents), DrawDifference(run, golden, gotDraws, wantDraws)};
    // A stable sort, so with equal times the event difference stays first.
    std::stable_sort(differences.begin(), differences.end(), [](const TDifference& a, const TDifference& b) { return a.ms < b.ms; });
    for (const TDifference& difference : differences)
        if (!difference.text.empty()) message += "\n  " + difference.text;
    // When only the heading differs, both differences are empty and this line alone explains the
    // failure.
    if (golden.starts_with(Heading(run.scenario)) == false) message += "\n  the golden file's heading differs";
    return ::testing::AssertionFailure() << message << "\n  (a change made on purpose: `scripts/golden " << run.scenario
                                         << "` writes the trace anew, to commit with it)";
}

}  // namespace harness
