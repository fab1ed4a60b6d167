// TAudioBar: a volume level shown as a row of ten gradient blocks (on up to the level, off
// beyond), optionally with shadows, and the pointer's position along the bar as a fraction from
// which the menus take the level the player points at.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/shape.h"

class TAudioBar;
using AudioBarRef = std::shared_ptr<TAudioBar>;

class TAudioBar {
public:
    static constexpr int32_t BARCOUNT = 10;

    int32_t Level = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BlockWidth = 0;
    // Every block and shadow in creation order (block 0, its shadow, block 1 ...).
    std::vector<EntityRef> Entities;
    std::vector<std::shared_ptr<StageShape>> Bars;
    // Empty for a bar made without shadows.
    std::vector<std::shared_ptr<Shape>> Shadows;
    // Slot 0 the off look, slot 1 the on look.
    std::array<std::array<int32_t, 3>, 2> RGB{};
    std::array<float, 2> Alpha{0.0f, 0.0f};

    // (x, y) is the centre of the row and of the full block height; the first block is scale
    // times as tall as the last one's full height and the heights rise linearly to it.
    static AudioBarRef CreateBar(int32_t x, int32_t y, int32_t width, int32_t height, float scale, int32_t shadows);
    // Builds the shapes, hidden, on the current layer.
    int32_t Create(int32_t x, int32_t y, int32_t width, int32_t height, float scale, int32_t shadows);
    int32_t SetShadowDistance(int32_t d);
    // The pointer's fraction along the bar: 0.0 off the bar, else 0.09999 up to below 1.
    float CheckCollision(float px, float py) const;
    // Colours as (alpha, red, green, blue), each 0 to 255.
    int32_t SetGradient(const std::array<int32_t, 4>& on, const std::array<int32_t, 4>& off);
    // Lights the blocks up to level; dim 1 darkens them (equal alphas) or makes them fainter.
    int32_t Update(int32_t level, int32_t dim);
    int32_t Show(int32_t delay);
    int32_t Hide();
    int32_t Remove();

    // The level a fraction of CheckCollision points at, 0 to 9.
    static int32_t LevelOf(float fraction);
};
