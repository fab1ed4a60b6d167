// Golden traces: a scenario's trace is compared with its committed copy, tests/golden/<scenario>.trace,
// and a difference is told in words: the first event that differs (with its time and the
// golden's), and the first frame whose draws differ, with both frames' draw lists written out, or
// the first picture of the launcher's window that differs, by page, panel and place.
// With GLIMO_GOLDEN_WRITE=1 in the environment (scripts/golden) the run writes the golden file
// instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/trace_recorder.h"

namespace harness {

// What a recorded run leaves for the comparison.
struct TGoldenRun {
    std::string scenario;            // empty: nothing was recorded
    std::vector<std::string> lines;  // the trace, without the file's heading
    std::vector<uint64_t> frameHashes;  // every frame's draws, by frame
    std::vector<int32_t> frameTimes;    // every frame's scenario ms
    TLauncherViews launcher;            // every picture of the launcher's window
};

// Where the draws files and draw lists of a scenario go (in the build tree).
std::string GoldenOutput(const std::string& scenario, const std::string& suffix);

// How the run's events differ from the golden's, in words: the first that differs, with its time
// and the golden's; empty when none does.
std::string DescribeChanges(const std::vector<std::string>& runEvents, const std::vector<std::string>& goldenEvents);

// How a primitive of the run differs from the golden's of the same owner, in words: each value
// that differs beside the golden's, with the digits that tell them apart.
std::string DescribeChanges(const TDrawRecord& got, const TDrawRecord& want);

// How the launcher's window of a run differs from the golden run's, in words: the first change
// that differs, its page, and the first of its pictures that differs, with its place and what
// changed (where its pixels differ, from their row and column hashes); empty when none does.
std::string DescribeChanges(const TLauncherViews& got, const TLauncherViews& want);

// Compares the run's trace with the golden file, or writes the golden file in write mode.
::testing::AssertionResult MatchesGolden(const TGoldenRun& run);

}  // namespace harness
