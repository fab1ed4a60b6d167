// Test fixture for the game's flow: the hero fixture with the enemy and bonus sheet's star and
// cash frames, the texts a layer shows, and a world with its levels as the current one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/layer.h"
#include "engine/graphics/text.h"
#include "game/play/game_sounds.h"
#include "game/play/game_world.h"
#include "game/play/world_data.h"
#include "hero_fixture.h"

namespace testing_support {

class FlowTest : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        sheet->SetImage("STAR", 0, 0, 16, 16);
        sheet->SetImage("BONUSICON", 0, 0, 16, 16);
        EnemyBonusSheet = sheet;
    }
    void TearDown() override
    {
        EnemyBonusSheet = nullptr;
        HeroTest::TearDown();
    }

    // The texts on the layer, oldest first (a new entity goes to the head of its layer).
    static std::vector<TextRef> TextsOn(int32_t layer)
    {
        std::vector<TextRef> texts;
        Layer(layer)->_EntityList.ForEach([&](const EntityRef& entity) {
            if (auto text = std::dynamic_pointer_cast<TText>(entity)) texts.insert(texts.begin(), text);
        });
        return texts;
    }

    // Frames of 10 ms from the moment t0 until at least ms after it.
    static void RunUntil(int32_t t0, int32_t ms)
    {
        while (Now() - t0 < ms) Frame(10);
    }

    // A world of the given levels (each with its time in seconds) made the current one.
    static WorldRef CurrentWorldOf(const std::vector<int32_t>& levelTimes)
    {
        WorldRef world = TWorldData::New();
        for (int32_t seconds : levelTimes) {
            LevelRef level = TLevelData::New();
            level->LevelTime = seconds;
            world->LevelIndex.push_back(level);
        }
        TGameWorld::CurrentWorld = world;
        return world;
    }
};

}  // namespace testing_support
