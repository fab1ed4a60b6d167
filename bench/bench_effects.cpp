// Cost of the per-frame effect walk without drawing: objects carrying three running effects each
// (a relative move, a wave and a long eased scale), at several object counts.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "allocation_count.h"
#include "bench_engine.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/startup.h"
#include "engine/platform/clock.h"

namespace {

struct FrameCost {
    double micros;       // mean time of one frame's update
    double allocations;  // mean allocations of one frame's update
};

FrameCost MeasureFrames(int count, int frames)
{
    std::vector<EntityRef> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
        EntityRef e = tENTITY::New();
        e->AttachToLayer(1 + i % 10);
        e->_Angle = static_cast<float>(i % 360);
        e->Fx_Move(30, 10, 1, -1, 0);
        e->Fx_Wave(5, 0.5f, 5, 0.7f, 0, -1, 0);
        e->Fx_ScaleTo(2, 2, 3, 13, 1000000000, 0);
        objects.push_back(e);
    }
    for (int i = 0; i < 5; ++i) {  // warm up
        BenchFrameUpdate();
    }
    const size_t allocationsBefore = g_allocations;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        BenchFrameUpdate();
    }
    const auto end = std::chrono::steady_clock::now();
    const size_t allocations = g_allocations - allocationsBefore;
    for (const EntityRef& e : objects) e->Remove();
    return {std::chrono::duration<double, std::micro>(end - begin).count() / frames,
            static_cast<double>(allocations) / frames};
}

}  // namespace

int main()
{
    StartBenchEngine();

    const FrameCost base = MeasureFrames(2000, 300);
    std::printf("effects_frame_2000x3 %.1f us\n", base.micros);
    std::printf("effects_per_record_2000x3 %.1f ns\n", base.micros * 1000.0 / 6000.0);
    std::printf("effects_allocations_per_frame_2000x3 %.1f count\n", base.allocations);

    const int counts[] = {500, 1000, 2000, 4000, 8000};
    double first = 0, last = 0;
    for (int count : counts) {
        const double us = MeasureFrames(count, 200).micros;
        std::printf("effects_frame_%dx3 %.1f us\n", count, us);
        if (count == counts[0]) first = us;
        last = us;
    }
    // Linear growth: 16 times the objects should cost about 16 times as much per frame.
    std::printf("effects_growth_500_to_8000 %.2f x\n", last / first);
    std::printf("effects_per_object_ratio_8000_vs_500 %.2f ratio\n", (last / 8000.0) / (first / 500.0));
    return 0;
}
