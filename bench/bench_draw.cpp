// Cost of a frame of sprites, each with one running effect: the engine's own share (effect update
// and draw walk, with a driver that records its calls instead of drawing) and the same scene drawn
// for real on the OpenGL the machine offers (Mesa's software renderer when headless), batched and
// primitive by primitive. Each case is timed in a fresh scene, in every order of the cases.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "allocation_count.h"
#include "bench_engine.h"
#include "frame_stats.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/recording_driver.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/stage2d.h"
#include "engine/platform/display.h"
#include "engine/platform/image.h"

namespace {

using Names = std::vector<std::string>;

// A sheet of four 16 x 16 frames in a checker of colours.
SheetRef MakeSheet()
{
    PixmapRef p = TPixmap::Create(64, 16, PixelFormat::RGBA8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) p->WritePixel(x, y, 0xFF000000u | ((x * 4) << 16) | ((y * 16) << 8) | 0x80);
    SheetRef sheet = LoadImageSheet("BENCH", p, platform::FILTEREDIMAGE, 0);
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) sheet->SetImage(names[i], i * 16, 0, 16, 16);
    return sheet;
}

// count sprites spread over the field and layers 1 to 5: most animate their frames, every tenth
// is a deformable sprite with a running ripple.
void BuildScene(const SheetRef& sheet, int count)
{
    tLAYER::RemoveAllEntity();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<tSpriteClass> s;
        if (i % 10 == 0) {
            auto stage = StageSprite::New()->ToSplit(4, 4);
            stage->Fx_Ripple(3, 1, 0.5f, -1, 0);
            s = std::static_pointer_cast<tSpriteClass>(stage->shared_from_this());
        } else {
            auto flat = TSprite::New();
            flat->Fx_Animation("NORMAL", 8, -1, 0);
            s = flat;
        }
        s->AttachToLayer(1 + i % 5);
        s->SetImageSheet(sheet);
        s->SetFrames(Names{"A", "B", "C", "D"});
        s->Position(static_cast<float>((i * 37) % 1024), static_cast<float>((i * 53) % 768));
        s->ImageRotation(static_cast<float>(i % 360));
    }
}

// One frame drawn for real; the read-back waits until the frame is drawn.
void GlFrame()
{
    BenchFrameUpdate();
    platform::Cls();
    tLAYER::DrawAll();
    platform::GrabPixels(0, 0, 1, 1);
}

}  // namespace

int main()
{
    StartBenchEngine();
    platform::SetAutoMidHandle(true);
    RECORDING_DRIVER::Install();
    SheetRef sheet = MakeSheet();
    const std::vector<int> counts{500, 1000, 2000};

    const std::vector<double> engine = TimeInEveryOrder("engine_frame", counts, [&](int n) {
        BuildScene(sheet, n);
        const TFrameStats stats = TimeFrames(300, [] {
            BenchFrameUpdate();
            RECORDING_DRIVER::Reset();
            tLAYER::DrawAll();
        });
        const size_t before = g_allocations;
        BenchFrameUpdate();
        RECORDING_DRIVER::Reset();
        tLAYER::DrawAll();
        std::printf("engine_allocations_per_frame_%d %zu count\n", n, g_allocations - before);
        return stats;
    });

    WindowedMode = 1;
    Quietly([] { Stage2D::Graphics(1024, 768, 32, 60, 0); });
    TimeBothDrawingPaths("gl", counts, [&](int n) { BuildScene(sheet, n); }, GlFrame);
    std::printf("engine_frame_1000_budget 2.000 ms\n");
    tLAYER::RemoveAllEntity();
    platform::CloseDisplay();
    return engine[1] < 2.0 ? 0 : 1;
}
