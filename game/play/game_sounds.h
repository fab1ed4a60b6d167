// The game sounds and the enemy sheet that every pass of the main cycle loads after the player's
// set-up, hands to the content prototypes and releases at the pass's end. Only the gameplay plays
// them; the menus' click sound is a program-wide value (game/base/globals).
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"
#include "engine/graphics/image_sheet.h"

// The enemies', the bonus items' and the effects' sheet "ENEMYBONUSSHEET".
inline SheetRef EnemyBonusSheet;
// The shots' hit sound on enemies and walls; the cycle keeps it for the pass.
inline AudioRef BubbleHitSound;
// A bubble and a toxic bubble bursting.
inline AudioRef BubbleExplode;
inline AudioRef ToxicExplode;
// Eating a gun or a bonus item; shots, impacts and effects of the weapon kinds.
inline AudioRef EatSound;
inline AudioRef TwoWayShoot;
inline AudioRef FourWayShoot;
inline AudioRef DarkShieldEat;
inline AudioRef BlueShoot;
inline AudioRef BounceSound;
inline AudioRef EggEat;
inline AudioRef EggCreate;
inline AudioRef EggExplode;
inline AudioRef GhostAppears;
inline AudioRef GhostDestroy;
inline AudioRef GlimoShoot;
inline AudioRef RapidShoot;
inline AudioRef YellowShieldEat;
inline AudioRef BubbleRepulsion;
inline AudioRef ShockExplode;
inline AudioRef SimpleShoot;
inline AudioRef SparkShoot;
inline AudioRef SparkExplode;

// The pass's load, in its fixed order, with the hand-over to the prototypes.
int32_t LoadGameSounds();
// The pass's release; the prototypes keep their references until the next load.
int32_t ReleaseGameSounds();
