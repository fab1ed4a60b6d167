// Frame timing for the drawing benchmarks: every case is built in a fresh scene and timed frame
// by frame (median and 99th percentile), the cases run in every rotation of their order (so a
// case measured after another cannot hide a cost the other left behind), batched and unbatched.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/draw_batch.h"

struct TFrameStats {
    double median = 0, p99 = 0;
};

// Milliseconds per frame over `frames` frames, after ten frames of warming up (textures made,
// storage grown).
inline TFrameStats TimeFrames(int frames, const std::function<void()>& frame)
{
    for (int i = 0; i < 10; ++i) frame();
    std::vector<double> ms(static_cast<size_t>(frames));
    for (double& m : ms) {
        const auto begin = std::chrono::steady_clock::now();
        frame();
        m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
    return {at(0.5), at(0.99)};
}

// Runs measure(case) for the cases in every rotation of their order. Prints, per case, its
// median and 99th percentile when measured first, second, ... ("name_N_at2_median"), and
// returns the worst median of each case.
inline std::vector<double> TimeInEveryOrder(const std::string& name, const std::vector<int>& cases,
                                            const std::function<TFrameStats(int)>& measure)
{
    std::vector<double> worst(cases.size(), 0.0);
    for (size_t rotation = 0; rotation < cases.size(); ++rotation)
        for (size_t position = 0; position < cases.size(); ++position) {
            const size_t k = (rotation + position) % cases.size();
            const TFrameStats s = measure(cases[k]);
            std::printf("%s_%d_at%zu_median %.3f ms\n", name.c_str(), cases[k], position + 1, s.median);
            std::printf("%s_%d_at%zu_p99 %.3f ms\n", name.c_str(), cases[k], position + 1, s.p99);
            worst[k] = std::max(worst[k], s.median);
        }
    for (size_t k = 0; k < cases.size(); ++k) std::printf("%s_%d_worst_median %.3f ms\n", name.c_str(), cases[k], worst[k]);
    return worst;
}

// How cost grows from each case to the next: cost ratio over size ratio (1 = linear).
inline void PrintGrowth(const std::string& name, const std::vector<int>& cases, const std::vector<double>& ms)
{
    for (size_t k = 1; k < cases.size(); ++k)
        std::printf("%s_growth_%d_to_%d %.2f ratio\n", name.c_str(), cases[k - 1], cases[k],
                    (ms[k] / ms[k - 1]) / (static_cast<double>(cases[k]) / cases[k - 1]));
}

// Times the cases drawn for real, batched ("name_batched_...") and primitive by primitive as
// before batching ("name_immediate_..."). build(n) makes case n's scene; frame() draws one frame
// and waits until it is drawn.
inline void TimeBothDrawingPaths(const std::string& name, const std::vector<int>& cases, const std::function<void(int)>& build,
                                 const std::function<void()>& frame)
{
    for (const bool batched : {true, false}) {
        platform::SetDrawBatching(batched);
        const std::string path = name + (batched ? "_batched" : "_immediate");
        const std::vector<double> ms = TimeInEveryOrder(path, cases, [&](int n) {
            build(n);
            const TFrameStats stats = TimeFrames(200, frame);
            const uint64_t before = platform::DrawCalls();
            frame();
            std::printf("%s_%d_draw_calls %llu count\n", path.c_str(), n, static_cast<unsigned long long>(platform::DrawCalls() - before));
            return stats;
        });
        PrintGrowth(path, cases, ms);
    }
    platform::SetDrawBatching(true);
}
