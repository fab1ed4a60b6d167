// What the flow's sequences share: the game-font text, centred with a shadow, on a layer, and
// the layer an entity is on.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/graphics/entity.h"
#include "engine/graphics/text.h"

// Centred lines with the font's shadow pass.
inline constexpr int32_t CENTRED_WITH_SHADOW = 9;

// A new text in GameFont on the layer, centred with shadow, at (x, y) and the scale.
TextRef NewSequenceText(std::string_view text, int32_t lineSpace, int32_t layer, float x, float y, float scale);
// The same, transparent and hidden: it enters by its own effects.
TextRef NewHiddenSequenceText(std::string_view text, int32_t lineSpace, int32_t layer, float x, float y, float scale);
// The number of the layer the entity is on; 0 (the current layer) when it is on none.
int32_t LayerOf(const tENTITY& entity);
