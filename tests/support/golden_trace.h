// Golden traces: a scenario's trace is compared with its committed copy, tests/golden/<scenario>.trace,
// and a difference is told in words: the first event that differs (with its time and the
// golden's), and the first frame whose draws differ, with both frames' draw lists written out.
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
};

// Where the draws files and draw lists of a scenario go (in the build tree).
std::string GoldenOutput(const std::string& scenario, const std::string& suffix);

// How a primitive of the run differs from the golden's of the same owner, in words: each value
// that differs beside the golden's, with the digits that tell them apart.
std::string DescribeChanges(const TDrawRecord& got, const TDrawRecord& want);

// Compares the run's trace with the golden file, or writes the golden file in write mode.
::testing::AssertionResult MatchesGolden(const TGoldenRun& run);

}  // namespace harness
