// TScreenFader: full-screen black covers on the top layer that fade in or lift, as one rectangle
// ("SIMPLE") or as a checkerboard of squares closing or opening in two waves ("BLOCKY"). Each call
// schedules its pieces' whole life as effects and returns at once.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/entity.h"
#include "engine/platform/list.h"

class TScreenFader {
public:
    // A simple fade's length: from its start to full cover.
    static constexpr int32_t DURATION = 1000;
    // How long a piece stays after its fade before it removes itself.
    static constexpr int32_t ENDDELAY = 100;

    // The cover pieces made and not yet seen removed.
    static inline TList<tENTITY> Entities;

    // 1 while any cover piece is still on the screen.
    static int32_t InUse();

    // Covers the screen to fit a moment p ms from now; returns the ms after p at which the screen
    // is fully black. With fixed set the fade starts at delay + p; otherwise it is pushed back so
    // that its pieces vanish at p when there is time, or starts at delay when there is not.
    static int32_t CreateFadeIn(std::string_view mode, int32_t p, int32_t delay, int32_t fixed);
    static int32_t SimpleFadeIn(int32_t a, int32_t b);
    static int32_t BlockyFadeIn(int32_t a, int32_t b);

    // Covers the screen at once and lifts the cover from delay + p; returns delay + 1100.
    static int32_t CreateFadeOut(std::string_view mode, int32_t p, int32_t delay);
    static int32_t SimpleFadeOut(int32_t a, int32_t b);
    static int32_t BlockyFadeOut(int32_t a, int32_t b);
};
