// The bonus round's cash rain: 60 pick-ups of 100, 500 or 1000 points scattered over the field,
// drifting upwards and wrapping at its edges until the round is over.
#pragma once

#include <cstdint>

// Creates the rain at once: the items show after delay ms and are removed after delay +
// duration ms. Every item on the field is then picked up with the radius of the last one made,
// until the field is cleared after the round.
int32_t SpawnCashBonus(int32_t duration, int32_t delay);
