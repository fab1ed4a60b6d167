// TWorldData and TLevelData: setters, spawn rows, level time, starting and freeing a world.
#include "game/play/world_data.h"

#include <cmath>
#include <string>

#include "engine/assets/loader.h"
#include "engine/graphics/image_sheet.h"
#include "engine/platform/log.h"
#include "game/frontend/highscore/score_reply.h"
#include "game/play/enemy.h"
#include "game/play/game_world.h"

namespace {

// Spawn flags: 16 starts at the centre; 1 above / 2 below the field; 4 left / 8 right of it.
constexpr int32_t FLAG_TOP = 1;
constexpr int32_t FLAG_BOTTOM = 2;
constexpr int32_t FLAG_LEFT = 4;
constexpr int32_t FLAG_RIGHT = 8;
constexpr int32_t FLAG_CENTRE = 16;

// 180 divided by pi.
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

AudioRef LoadSound(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    // Every voice of a world or level loads through here, so TLoader::ClearAll follows each load,
    // as SetMusic does itself.
    AudioRef audio = LoadAudio(source, volume, std::move(channel));
    TLoader::ClearAll();
    return audio;
}

// Removes a sound the record holds; true when there was one.
bool RemoveSound(AudioRef& audio)
{
    if (!audio) return false;
    audio->Remove();
    // The pointer is reset, so a second call finds nothing and returns false.
    audio = nullptr;
    return true;
}

void RemoveAndSay(AudioRef& audio, const char* line)
{
    // The line is printed only when a sound was there to remove.
    if (RemoveSound(audio)) platform::Print(line);
}

// The start point's coordinate along one axis: the low edge's bit wins over the high edge's.
float EdgeCoordinate(int32_t flags, int32_t low, int32_t high, float start, float size, float r)
{
    // The low edge is tested first, so flags 4 and 8 together start on the left; the start is r
    // outside the edge, so an enemy of radius 20 begins at -20, or at size + 20 on the high side.
    if ((flags & low) != 0) return 0.0f - r;
    if ((flags & high) != 0) return size + r;
    return start;
}

}  // namespace

WorldRef TWorldData::New()
{
    auto world = std::make_shared<TWorldData>();
    // Each New adds the world to TGameWorld.
    TGameWorld::AddWorld(world);
    return world;
}

int32_t TWorldData::DummyCall()
{
    return 0;
}

int32_t TWorldData::InitializeWorld()
{
    platform::Print("INITIALIZING WORLD.....");
    Initialize();
    platform::Print("WORLD INITIALIZED");
    return 0;
}

int32_t TWorldData::ClearWorld()
{
    platform::Print("CLEARING WORLD........");
    RemoveAndSay(WorldVoice, "removed world voice");
    RemoveAndSay(WorldMotivationVoice, "removed world moti voice");
    RemoveAndSay(WorldMusic, "removed world music");
    if (WorldBackground) {
        // The background's sheet is removed with it, not only the tile.
        if (WorldBackground->ImageSheet) WorldBackground->ImageSheet->Remove();
        WorldBackground = nullptr;
        platform::Print("removed worldbackground");
    }
    // The world's Clear hook runs after its own sounds and background are gone.
    Clear();
    // Slot 0 holds no level, so the walk starts at 1 and each level's sounds are removed.
    for (size_t n = 1; n < LevelIndex.size(); ++n) LevelIndex[n]->Clear();
    platform::Print("WORLD ClEARED");
    return 0;
}

int32_t TWorldData::SetVoice(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    WorldVoice = LoadSound(source, volume, std::move(channel));
    return 0;
}

int32_t TWorldData::SetMotivationWords(std::string_view key)
{
    WorldMotivationWords = key;
    return 0;
}

int32_t TWorldData::SetMotivationVoice(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    WorldMotivationVoice = LoadSound(source, volume, std::move(channel));
    return 0;
}

int32_t TWorldData::SetMusic(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    WorldMusic = LoadMusic(source, volume, std::move(channel));
    TLoader::ClearAll();
    return 0;
}

int32_t TWorldData::SetBackground(const std::string& source)
{
    WorldBackground = StageTile::New();
    // The tile shows the loaded sheet, kept under the name BACKGROUNDSHEET.
    WorldBackground->SetImageSheet(LoadImageSheet("BACKGROUNDSHEET", source, 2, 0));
    // Tiled upright and turned a quarter: it spans 1228.8 x 768 around the field's centre.
    WorldBackground->ToTile(768.0f, 1228.8f, 0);
    // The field's centre, the same point AddEnemy aims new enemies at.
    WorldBackground->Position(512.0f, 384.0f);
    WorldBackground->ImageRotation(-90.0f);
    return 0;
}

int32_t TWorldData::SetToxicColor(int32_t r, int32_t g, int32_t b)
{
    ToxicRGB = MakeRGB(r, g, b);
    return 0;
}

int32_t TWorldData::SetFreezeColor(int32_t r, int32_t g, int32_t b)
{
    FreezeRGB = MakeRGB(r, g, b);
    return 0;
}

int32_t TWorldData::AddLevel(const LevelRef& level)
{
    // Slot 0 is taken by the empty entry, so the first level added becomes level 1.
    LevelIndex.push_back(level);
    return 0;
}

LevelRef TWorldData::Level(int32_t n) const
{
    // Numbers outside 1 to size - 1 give null: after three levels the vector holds four slots and
    // Level(4) is null.
    if (n < 1 || static_cast<size_t>(n) >= LevelIndex.size()) return nullptr;
    return LevelIndex[static_cast<size_t>(n)];
}

LevelRef TLevelData::New()
{
    return std::make_shared<TLevelData>();
}

int32_t TLevelData::DummyFunction1(int32_t)
{
    return 0;
}

int32_t TLevelData::DummyFunction2()
{
    return 0;
}

int32_t TLevelData::Clear()
{
    // Both are removed whether or not they were set.
    RemoveSound(LevelVoice);
    RemoveSound(LevelFinishSound);
    return 0;
}

int32_t TLevelData::SetLevelTime(std::string_view text)
{
    std::string time(text);
    // Dots count as colons, so "1.30" reads as "1:30".
    for (char& c : time)
        if (c == '.') c = ':';
    const size_t colon = time.find(':');
    // Text without a colon is plain seconds: "45" gives 45.
    if (colon == std::string::npos) {
        LevelTime = TextToInt(time);
        return 0;
    }
    // Minutes before the colon, seconds after: "1:30" gives 1 * 60 + 30 = 90.
    LevelTime = TextToInt(time.substr(0, colon)) * 60 + TextToInt(time.substr(colon + 1));
    return 0;
}

int32_t TLevelData::SetLevelVoice(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    LevelVoice = LoadSound(source, volume, std::move(channel));
    return 0;
}

int32_t TLevelData::SetLevelFinishSound(const TSoundSource& source, float volume, platform::ChannelRef channel)
{
    LevelFinishSound = LoadSound(source, volume, std::move(channel));
    return 0;
}

int32_t TLevelData::AddEnemy(const EnemyRef& type, int32_t flags)
{
    // The radius puts an edge spawn just outside the field.
    const float r = type->CollisionRadius;
    const bool centre = (flags & FLAG_CENTRE) != 0;
    // Per axis an edge bit beats the centre flag: flags 16 | 4 give x = -r and y = 384; with no
    // flags at all the start is (1, 1).
    const float x = EdgeCoordinate(flags, FLAG_LEFT, FLAG_RIGHT, centre ? 512.0f : 1.0f, FIELD_WIDTH, r);
    const float y = EdgeCoordinate(flags, FLAG_TOP, FLAG_BOTTOM, centre ? 384.0f : 1.0f, FIELD_HEIGHT, r);
    // Towards the field's centre.
    const double heading = std::atan2(384.0 - y, 512.0 - x) * DEGREES_PER_RADIAN;
    // The row stores the type's registry index and the position and heading cut to whole numbers.
    EnemyData.push_back({TEnemy::Find(type), static_cast<int32_t>(x), static_cast<int32_t>(y),
                         static_cast<int32_t>(heading)});
    return 0;
}

const std::vector<TSpawnRow>& TLevelData::GetEnemiesData() const
{
    return EnemyData;
}
