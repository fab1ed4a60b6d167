// The menus' text effects: three selection effects (run when the cursor enters a field) and two
// click effects, each a squash then a stretch of both texts with the bright copy pulsing.
#pragma once

#include <cstdint>

#include "game/frontend/menus/field_group.h"

int32_t TextSelectedFX(TTextField& field);
// Tints the field: orange for the text of "YES", green for any other.
int32_t TextSelectedFX2(TTextField& field);
// Tints only the text of "OK" green.
int32_t TextSelectedFX3(TTextField& field);
int32_t TextClickedFX(TTextField& field);
int32_t TextClickedFX2(TTextField& field);
