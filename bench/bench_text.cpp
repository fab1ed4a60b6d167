// Cost of a frame of text entities (rippling, shadowed, underlined, three lines each) drawn for
// real on the OpenGL the machine offers, batched and glyph by glyph, each case in a fresh scene
// and in every order of the cases; and the allocations one such frame makes (none expected).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "allocation_count.h"
#include "bench_engine.h"
#include "frame_stats.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/text.h"
#include "engine/platform/display.h"

namespace {

// A 16 x 16 grid font of 32-pixel steps whose printable cells each hold a 20-pixel block.
FontRef MakeFont()
{
    PixmapRef p = TPixmap::Create(512, 512, PixelFormat::RGBA8888);
    for (int c = 33; c < 127; ++c)
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 24; ++x) p->WritePixel((c % 16) * 32 + x, (c / 16) * 32 + y, 0xFFFFFFFF);
    return TFontImage::New()->Load(p, platform::FILTEREDIMAGE, "", 0, 0);
}

void BuildScene(const FontRef& font, int texts)
{
    tLAYER::RemoveAllEntity();
    for (int i = 0; i < texts; ++i) {
        auto text = TText::New();
        text->AttachToLayer(1 + i % 5);
        text->Font = font;
        text->SetText(50, "SCORE 0123456789\rPRESS START\rGAME OVER", 9 | 0x20);
        text->Position(static_cast<float>(100 + (i * 97) % 800), static_cast<float>(50 + (i * 61) % 650));
        text->Fx_Ripple(10, 4, 0.3f, -1, 0);
    }
}

// The engine's part of a frame: effects and the draw walk.
void UpdateAndDraw()
{
    BenchFrameUpdate();
    platform::Cls();
    tLAYER::DrawAll();
}

void Frame()
{
    UpdateAndDraw();
    platform::GrabPixels(0, 0, 1, 1);  // waits until the frame is drawn
}

}  // namespace

int main()
{
    StartBenchEngine();
    WindowedMode = 1;
    Quietly([] { Stage2D::Graphics(1024, 768, 32, 60, 0); });
    FontRef font = MakeFont();
    const std::vector<int> counts{20, 40, 80};
    TimeBothDrawingPaths("text", counts, [&](int n) { BuildScene(font, n); }, Frame);
    BuildScene(font, 40);
    for (int i = 0; i < 10; ++i) Frame();
    const size_t before = g_allocations;
    UpdateAndDraw();
    std::printf("text_allocations_per_frame_40 %zu count\n", g_allocations - before);
    tLAYER::RemoveAllEntity();
    font->Remove();
    platform::CloseDisplay();
    return 0;
}
