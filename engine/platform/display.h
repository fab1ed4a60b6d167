// The game screen: an SDL window with an OpenGL 2.1 compatibility context, windowed or desktop full
// screen with the field scaled and letterboxed; clearing, the paced flip and reading pixels back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/pixmap.h"

namespace platform {

// A rectangle of the window (in points or pixels) that shows the whole field.
struct TViewport {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the field's aspect that fits the window, centred (bars left/right or top/bottom).
TViewport LetterboxViewport(int32_t windowW, int32_t windowH, int32_t fieldW, int32_t fieldH);
// A window point to field coordinates, clamped to the field.
void WindowToField(const TViewport& vp, int32_t fieldW, int32_t fieldH, float wx, float wy, int32_t& fx, int32_t& fy);
// A field point to a window point that maps back to it (when the field is not shrunk).
void FieldToWindow(const TViewport& vp, int32_t fieldW, int32_t fieldH, int32_t fx, int32_t fy, int32_t& wx, int32_t& wy);

// The open display: the field size and how it was asked for.
struct TGraphicsContext {
    int32_t width = 0, height = 0, depth = 0, hertz = 0, flags = 0;
    bool windowed = true;
};

// The window title used by every display opening.
void SetAppTitle(const std::string& title);

// Opens the display with a field of width x height: depth 0 gives a window, any other depth the
// desktop full screen. Closes a display already open. A failure is a runtime error.
TGraphicsContext* OpenDisplay(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);
void CloseDisplay();
// The open display, or null.
TGraphicsContext* CurrentDisplay();
// The field's rectangle in window points, for mapping the pointer (empty with no display).
TViewport PointerViewport();
// Counts display openings (0 before the first): a texture made for another number is gone.
uint32_t DisplaySeq();

void SetClsColor(int32_t red, int32_t green, int32_t blue);
// Clears the whole window, bars included.
void Cls();
// Shows the frame: runs the flip hooks, swaps, and with sync waits for the next 1/60 s tick.
void Flip(int32_t sync = 1);
// Turns the 60 Hz wait of a synchronised flip off (on by default): a run on a virtual clock
// goes as fast as it can draw.
void SetFramePacing(bool on);
// Off: frames are built but neither drawn nor shown (on by default), so a headless run that
// reads no pixels goes faster; the game's state steps on exactly as it would.
void SetPresenting(bool on);
bool Presenting();
// Reads back the frame being drawn: a rectangle of drawable pixels measured from the field's
// top-left corner (field pixels when the field is not scaled), as RGBA.
PixmapRef GrabPixels(int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace platform
