// The golden comparison's words for a primitive that differs: each value beside the golden's,
// printed with the digits that tell the two apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/golden_trace.h"

namespace {

// A change made to the run's record and one to the golden's, and the words for them.
struct TChangeRow {
    const char* what;
    std::function<void(harness::TDrawRecord&)> run, golden;
    std::string words;
};

void Same(harness::TDrawRecord&) {}

harness::TDrawRecord Quad()
{
    harness::TDrawRecord r;
    r.layer = 4;
    r.points = 4;
    r.xy = {160, 320, 480, 320, 480, 640, 160, 640};  // (10,20) to (30,40)
    r.uv = {24576, 32768, 32768, 32768, 32768, 40960, 24576, 40960};
    r.rgba = 0x10203004;
    return r;
}

// Moves every corner right by some sixteenths of a pixel.
std::function<void(harness::TDrawRecord&)> Right(int32_t sixteenths)
{
    return [sixteenths](harness::TDrawRecord& r) {
        for (size_t k = 0; k < r.xy.size(); k += 2) r.xy[k] += sixteenths;
    };
}

TEST(GoldenTrace, APrimitiveThatDiffersIsToldWithTheDigitsThatShowTheDifference)
{
    const TChangeRow rows[] = {
        // One step of alpha apart: two decimals would read 0.02 and 0.50 for both.
        {"alpha 5/255 against 4/255", [](auto& r) { r.rgba = 0x10203005; }, Same, "alpha 0.020, golden 0.016"},
        {"alpha 128/255 against 127/255", [](auto& r) { r.rgba = 0x10203080; }, [](auto& r) { r.rgba = 0x1020307f; },
         "alpha 0.502, golden 0.498"},
        {"alpha a tenth apart", [](auto& r) { r.rgba = 0x1020301a; }, Same, "alpha 0.10, golden 0.02"},
        {"colour", [](auto& r) { r.rgba = 0x10203104; }, Same, "colour 102031, golden 102030"},
        // A texel unit is 1/65536: the fifth decimal.
        {"texture a unit on", [](auto& r) { r.uv[0] += 1; }, Same, "texture at 0.37502,0.50000, golden 0.37500,0.50000"},
        {"texture of the third corner", [](auto& r) { r.uv[5] += 256; }, Same,
         "texture at 0.50000,0.62891, golden 0.50000,0.62500 (corner 3)"},
        // Sixteenths of a pixel exactly, past six significant digits too.
        {"place a sixteenth apart at 10000 px", Right(160000 - 160 + 2), Right(160000 - 160 + 1),
         "place (10000.125,20), golden (10000.0625,20)"},
        {"corners", [](auto& r) { r.xy[4] += 1, r.xy[5] += 1; }, Same,
         "corners 20,0 20.0625,20.0625 0,20, golden corners 20,0 20,20 0,20"},
        // What four corners and one colour do not hold is a hash: told as one, with what it holds.
        {"another corner's colour", [](auto& r) { r.rest = 0x2a; }, Same,
         "the other corners' colours or the triangles differ (hash 0000002a, golden 00000000)"},
        {"a polygon's sixth point", [](auto& r) { r.points = 6, r.rest = 0x2a; }, [](auto& r) { r.points = 6, r.rest = 0x2b; },
         "the points past the fourth, the other points' colours or the triangles differ (hash 0000002a, golden 0000002b)"},
        {"a polygon's points", [](auto& r) { r.points = 6, r.rest = 0x2a; }, Same, "6 points, golden 4"},
    };
    for (const TChangeRow& row : rows) {
        harness::TDrawRecord got = Quad(), want = Quad();
        row.run(got);
        row.golden(want);
        EXPECT_EQ(harness::DescribeChanges(got, want), row.words) << row.what;
    }
}

}  // namespace
