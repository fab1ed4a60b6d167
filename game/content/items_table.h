// The items that are not weapons, built once at start-up right after the hero's skins and
// weapons: the berserk item, the nine bonus items (three stars, diamond, heart, extra time,
// freeze, random item, bonus-round cash) and the star sound their start hooks play.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "game/play/play_types.h"

extern ItemRef BerserkMode;
extern ItemRef BONUS1;  // yellow star
extern ItemRef BONUS2;  // purple star
extern ItemRef BONUS3;  // green star
extern ItemRef BONUS4;  // diamond
extern ItemRef BONUS5;  // heart
extern ItemRef BONUS6;  // extra time
extern ItemRef BONUS7;  // freeze
extern ItemRef BONUS8;  // random item
extern ItemRef BONUS9;  // the bonus rounds' cash
extern AudioRef StarSound;

// Builds the ten items and files all but the cash on the hero's skins (GlimoSkin, BerserkSkin
// and WeaponSheet must exist). BONUS1 to BONUS8 take the pass's EatSound as it stands; the
// pass's sound step hands the next one over.
int32_t BuildItemsTable();
