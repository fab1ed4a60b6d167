// Window, OpenGL context, letterboxing, clearing and the 60 Hz paced flip.
#include "engine/platform/display.h"

#include <SDL.h>
#include <GL/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/platform/app.h"
#include "engine/platform/draw_batch.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/hooks.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_input.h"

namespace platform {
namespace {

struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    TGraphicsContext gc;
    bool open = false;
};

Display g_display;
uint32_t g_seq = 0;
std::string g_title;
float g_cls[3] = {0, 0, 0};
bool g_pacing = true;
bool g_presenting = true;

// The window's size as it is now, in points (pointer positions) and in drawable pixels. Every
// size the display uses comes from here, read afresh: a window manager may resize the window at
// any time, and SDL follows it as the events are pumped.
struct WindowSize {
    int pointW = 0, pointH = 0, pixelW = 0, pixelH = 0;
};

WindowSize CurrentWindowSize()
{
    WindowSize size;
    SDL_GetWindowSize(g_display.window, &size.pointW, &size.pointH);
    SDL_GL_GetDrawableSize(g_display.window, &size.pixelW, &size.pixelH);
    return size;
}

TViewport FieldViewport(int w, int h) { return LetterboxViewport(w, h, g_display.gc.width, g_display.gc.height); }

TViewport PixelViewport()
{
    const WindowSize size = CurrentWindowSize();
    return FieldViewport(size.pixelW, size.pixelH);
}

// Full screen asks for a window of the whole desktop. SDL takes the desktop's size as the
// window's from the start, but leaves growing the window itself to a window manager: without one
// a window of the field's size would stay small while everything is scaled for the desktop.
SDL_Rect WindowRect(int32_t width, int32_t height, bool windowed)
{
    SDL_Rect rect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
    SDL_Rect desktop;
    if (!windowed && SDL_GetDisplayBounds(0, &desktop) == 0) rect = desktop;
    return rect;
}

void SetupProjection()
{
    TViewport vp = PixelViewport();
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, g_display.gc.width, g_display.gc.height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Mesa's software renderer allocates and frees a block of a few hundred KiB on every draw. With
// glibc's sliding thresholds, once the top of the heap lies free (as it does after a scene is
// freed) each such free hands the heap's top back to the system and the next draw faults it in
// again, page by page: every scene after a reset drew several times slower. Fixed thresholds
// keep such blocks inside the heap.
void KeepHeapForDriver()
{
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 4 << 20) != 0 && mallopt(M_TRIM_THRESHOLD, 64 << 20) != 0;
    (void)kept;
}

// Waits for the next tick of a 60 Hz schedule; a frame that ran more than a tick late restarts it.
void PaceFrame()
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kPeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
    constexpr auto kSpin = std::chrono::milliseconds(2);
    static Clock::time_point next{};
    auto now = Clock::now();
    if (now < next) {
        if (next - now > kSpin) std::this_thread::sleep_for(next - now - kSpin);
        while (Clock::now() < next) std::this_thread::yield();
        next += kPeriod;
    } else if (now - next > kPeriod) {
        next = now + kPeriod;
    } else {
        next += kPeriod;
    }
}

}  // namespace

TViewport LetterboxViewport(int32_t windowW, int32_t windowH, int32_t fieldW, int32_t fieldH)
{
    if (windowW <= 0 || windowH <= 0 || fieldW <= 0 || fieldH <= 0) return {0, 0, std::max(windowW, 0), std::max(windowH, 0)};
    TViewport vp;
    // Compare aspects without rounding: windowW/windowH against fieldW/fieldH.
    if (static_cast<int64_t>(windowW) * fieldH > static_cast<int64_t>(windowH) * fieldW) {
        vp.h = windowH;
        vp.w = static_cast<int32_t>(static_cast<int64_t>(windowH) * fieldW / fieldH);
    } else {
        vp.w = windowW;
        vp.h = static_cast<int32_t>(static_cast<int64_t>(windowW) * fieldH / fieldW);
    }
    vp.x = (windowW - vp.w) / 2;
    vp.y = (windowH - vp.h) / 2;
    return vp;
}

void WindowToField(const TViewport& vp, int32_t fieldW, int32_t fieldH, float wx, float wy, int32_t& fx, int32_t& fy)
{
    if (vp.w <= 0 || vp.h <= 0) {
        fx = fy = 0;
        return;
    }
    double x = std::floor((wx - vp.x) * static_cast<double>(fieldW) / vp.w);
    double y = std::floor((wy - vp.y) * static_cast<double>(fieldH) / vp.h);
    fx = static_cast<int32_t>(std::clamp(x, 0.0, static_cast<double>(std::max(fieldW - 1, 0))));
    fy = static_cast<int32_t>(std::clamp(y, 0.0, static_cast<double>(std::max(fieldH - 1, 0))));
}

void FieldToWindow(const TViewport& vp, int32_t fieldW, int32_t fieldH, int32_t fx, int32_t fy, int32_t& wx, int32_t& wy)
{
    if (fieldW <= 0 || fieldH <= 0) {
        wx = vp.x;
        wy = vp.y;
        return;
    }
    // The first whole window point inside the field pixel's scaled cell.
    wx = vp.x + static_cast<int32_t>(std::ceil(static_cast<double>(fx) * vp.w / fieldW));
    wy = vp.y + static_cast<int32_t>(std::ceil(static_cast<double>(fy) * vp.h / fieldH));
}

void SetAppTitle(const std::string& title) { g_title = title; }

TGraphicsContext* OpenDisplay(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags)
{
    CloseDisplay();
    KeepHeapForDriver();
    std::string why;
    if (!InitVideo(why)) RuntimeError("Unable to open the display: " + why);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    const bool windowed = depth == 0;
    Uint32 windowFlags = SDL_WINDOW_OPENGL | (windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    const SDL_Rect rect = WindowRect(width, height, windowed);
    SDL_Window* window = SDL_CreateWindow(g_title.c_str(), rect.x, rect.y, rect.w, rect.h, windowFlags);
    if (!window) RuntimeError(std::string("Unable to open the display: ") + SDL_GetError());
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        RuntimeError("Unable to create the OpenGL context: " + error);
    }
    SDL_GL_MakeCurrent(window, gl);
    // Vsync is asked for but never relied on: the flip paces itself.
    SDL_GL_SetSwapInterval(1);

    g_display.window = window;
    g_display.gl = gl;
    g_display.gc = TGraphicsContext{width, height, depth, hertz, flags, windowed};
    g_display.open = true;
    ++g_seq;

    SetupProjection();
    ApplyDrawColor();
    InstallSdlInput();
    SDL_StartTextInput();
    Cls();
    return &g_display.gc;
}

void CloseDisplay()
{
    if (!g_display.open) return;
    FlushDrawing();
    SDL_GL_MakeCurrent(g_display.window, nullptr);
    SDL_GL_DeleteContext(g_display.gl);
    SDL_DestroyWindow(g_display.window);
    g_display = Display{};
}

TGraphicsContext* CurrentDisplay() { return g_display.open ? &g_display.gc : nullptr; }

uint32_t DisplaySeq() { return g_seq; }

TViewport PointerViewport()
{
    if (!g_display.open) return {};
    const WindowSize size = CurrentWindowSize();
    return FieldViewport(size.pointW, size.pointH);
}

SDL_Window* DisplayWindow() { return g_display.window; }

void SetClsColor(int32_t red, int32_t green, int32_t blue)
{
    g_cls[0] = std::clamp(red, 0, 255) / 255.0f;
    g_cls[1] = std::clamp(green, 0, 255) / 255.0f;
    g_cls[2] = std::clamp(blue, 0, 255) / 255.0f;
}

void Cls()
{
    if (!g_display.open) return;
    FlushDrawing();
    if (!g_presenting) return;
    const WindowSize size = CurrentWindowSize();
    glViewport(0, 0, size.pixelW, size.pixelH);
    glClearColor(g_cls[0], g_cls[1], g_cls[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const TViewport vp = FieldViewport(size.pixelW, size.pixelH);
    glViewport(vp.x, vp.y, vp.w, vp.h);
}

void Flip(int32_t sync)
{
    FlipHook().Run(0, nullptr);
    if (g_display.open) {
        FlushDrawing();
        if (g_presenting) SDL_GL_SwapWindow(g_display.window);
    }
    if (sync != 0 && g_pacing) PaceFrame();
}

void SetFramePacing(bool on) { g_pacing = on; }

void SetPresenting(bool on) { g_presenting = on; }
bool Presenting() { return g_presenting; }

PixmapRef GrabPixels(int32_t x, int32_t y, int32_t w, int32_t h)
{
    PixmapRef pixmap = TPixmap::Create(w, h, PixelFormat::RGBA8888, 4);
    if (!g_display.open || w <= 0 || h <= 0) return pixmap;
    const WindowSize size = CurrentWindowSize();
    const TViewport vp = FieldViewport(size.pixelW, size.pixelH);
    // GL rows run bottom-up: read the block, then turn it over row by row.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    FlushDrawing();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(vp.x + x, size.pixelH - (vp.y + y) - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int32_t row = 0; row < h; ++row)
        std::copy_n(rows.data() + static_cast<size_t>(h - 1 - row) * w * 4, static_cast<size_t>(w) * 4, pixmap->Row(row));
    return pixmap;
}

}  // namespace platform
