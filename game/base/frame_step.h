// The frame every screen-owning loop runs (the intro, each menu, the game driver, the pause
// screen): the scene's effects and the sounds brought up to date, the screen's own update, the
// layers drawn and flipped, then the suspension and terminate checks. A screen supplies only
// what differs, as plain hooks on its own object.
#pragma once

#include <cstdint>

struct TScreenFrame {
    void* screen = nullptr;
    // First in the frame, before the scene moves on (keys the screen reads at the frame's start,
    // a step due before the effects); a non-zero result leaves the loop at once.
    int32_t (*Begin)(void* screen) = nullptr;
    // After the scene and the sounds are updated; a non-zero result leaves the loop at once.
    int32_t (*Update)(void* screen) = nullptr;
    // After the flip, while the application is suspended; none: the screen ignores suspension.
    // A non-zero result leaves the loop.
    int32_t (*Suspended)(void* screen) = nullptr;
};

// 1 while the application is suspended (its window lost the focus or is minimised), else 0.
int32_t AppSuspended();

// One frame; the first non-zero result of the screen's hooks, or 0.
int32_t RunFrame(const TScreenFrame& frame);
// Frames until a hook gives a non-zero result, which it returns.
int32_t RunScreen(const TScreenFrame& frame);
