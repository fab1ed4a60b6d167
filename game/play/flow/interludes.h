// The world and level interludes the state machine waits on: world intro and outro, level intro
// and closing, bonus round and boss intros. Each returns its length in ms.
#pragma once

#include <cstdint>

int32_t WorldIntro();
int32_t WorldOutro();
int32_t LevelIntro(int32_t delay);
int32_t LevelFinished();
int32_t BonusIntro(int32_t delay);
int32_t BossIntro(int32_t delay);
