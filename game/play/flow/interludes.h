// The world and level interludes the state machine waits on: world intro and outro, level intro
// and closing, bonus round and boss intros. Each schedules what it shows at once and returns how
// long the state machine waits, in ms.
#pragma once

#include <cstdint>

// Brings the hero in from below the field; returns 0.
int32_t WorldIntro();
// The motivation lines while the hero walks off the top; returns 3750.
int32_t WorldOutro();
// The world and level numbers fly in after delay; returns 2000.
int32_t LevelIntro(int32_t delay);
// Returns 2000.
int32_t LevelFinished();
// Clears the field, silences the guns and the world music, rains cash; returns 2000.
int32_t BonusIntro(int32_t delay);
// The spinning "DANGER!" and the villain's laugh; returns 2000.
int32_t BossIntro(int32_t delay);
