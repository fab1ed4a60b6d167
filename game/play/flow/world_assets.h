// The worlds' asset hooks (stored in each world's Initialize and Clear) and the world-bound
// sounds they load and free; none of these sounds exists while no world holds it.
#pragma once

#include <cstdint>

#include "engine/assets/audio.h"

inline AudioRef BonusMusic;
inline AudioRef GameOverVoice;
inline AudioRef GameFinishedVoice;
inline AudioRef KrallShootSound;
inline AudioRef KrallHitSound;
inline AudioRef KrallDieSound;
inline AudioRef TXOpenSound;
inline AudioRef TXCloseSound;
inline AudioRef TXBubbleSound;

int32_t InitializeWorld1();
int32_t InitializeWorld2();
int32_t InitializeWorld3();
int32_t InitializeWorld4();
int32_t InitializeWorld5();
int32_t InitializeWorld6();
// Clear hook of worlds 1 to 5.
int32_t ClearWorld();
int32_t ClearWorld6();
