// What the hero wears and carries, built once at start-up right after the enemy types: the
// weapon sheet, the hero's frames on the game font's picture, the hero's sounds, the two skins
// "GLIMO" and "BERSERK", and every weapon kind with the action each skin files it under.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/tile.h"

// The hero's frames: the game font's sheet, whose picture carries them below the glyphs.
extern SheetRef GlimoSheet;
extern AudioRef GlimoHitSound;
extern AudioRef GlimoDieSound;
extern AudioRef BerserkUseSound;
extern AudioRef BerserkRemoveSound;
// The spark gun's lightning ray, never shown itself: each ray is a copy.
extern StageTileRef SparkThunder;

// Builds all of it in its fixed order (GameFont must be loaded and the weapon kinds' templates
// made). WeaponSheet, GlimoSkin and BerserkSkin are program-wide values (game/base/globals).
int32_t BuildHeroTable();
