// TWorldData, a world (its asset, opening and closing hooks, voices, music, background, toxic and
// freeze tints, levels), and TLevelData, a level (spawn rows, clock time, voices, opening and
// closing hooks, end rule, warning beeps). A new world registers itself as the next world.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/thing.h"
#include "engine/graphics/tile.h"
#include "game/play/play_types.h"

// World hooks: initialise, clear, opening (result unused), closing (result: its length in ms).
using TWorldHook = int32_t (*)();
// A level's opening, given the delay before it starts; returns its length in ms.
using TLevelStartHook = int32_t (*)(int32_t delay);
// A level's closing; returns its length in ms.
using TLevelEndHook = int32_t (*)();

// [enemy type's registry index, start x, start y, heading in degrees]
using TSpawnRow = std::array<int32_t, 4>;

class TWorldData : public TPlayObject {
public:
    TWorldHook Initialize = &TWorldData::DummyCall;
    TWorldHook Clear = &TWorldData::DummyCall;
    TWorldHook WorldStart = &TWorldData::DummyCall;
    TWorldHook WorldEnd = &TWorldData::DummyCall;
    AudioRef WorldVoice;
    std::string WorldMotivationWords;
    AudioRef WorldMotivationVoice;
    AudioRef WorldMusic;
    StageTileRef WorldBackground;
    RGBArray ToxicRGB = MakeRGB(0, 255, 0);
    RGBArray FreezeRGB = MakeRGB(0, 0, 255);
    std::vector<LevelRef> LevelIndex{nullptr};  // slot 0 stays empty; level n at slot n

    TWorldData() : TPlayObject("TWorldData") {}
    // A new world, registered with TGameWorld::AddWorld as the next world number.
    static WorldRef New();

    static int32_t DummyCall();
    int32_t InitializeWorld();
    int32_t ClearWorld();
    int32_t SetVoice(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t SetMotivationWords(std::string_view key);
    int32_t SetMotivationVoice(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t SetMusic(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t SetBackground(const std::string& source);
    int32_t SetToxicColor(int32_t r, int32_t g, int32_t b);
    int32_t SetFreezeColor(int32_t r, int32_t g, int32_t b);
    int32_t AddLevel(const LevelRef& level);
    LevelRef Level(int32_t n) const;
};

class TLevelData : public TPlayObject {
public:
    std::vector<TSpawnRow> EnemyData;
    int32_t LevelTime = 0;  // seconds; 0: no clock
    AudioRef LevelVoice;
    AudioRef LevelFinishSound;
    TLevelStartHook LevelStart = &TLevelData::DummyFunction1;
    TLevelEndHook LevelEnd = &TLevelData::DummyFunction2;
    int32_t EndWhen = 0;  // 0: won when no enemy is left; 1: ends when the clock runs out
    int32_t Last5Warning = 1;

    TLevelData() : TPlayObject("TLevelData") {}
    static LevelRef New();

    static int32_t DummyFunction1(int32_t delay);
    static int32_t DummyFunction2();
    int32_t Clear();
    int32_t SetLevelTime(std::string_view text);
    int32_t SetLevelVoice(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t SetLevelFinishSound(const TSoundSource& source, float volume, platform::ChannelRef channel);
    int32_t AddEnemy(const EnemyRef& type, int32_t flags);
    const std::vector<TSpawnRow>& GetEnemiesData() const;
};
