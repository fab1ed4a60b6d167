// Cost of one game frame in the worst field the levels make: the heaviest level with every
// bubble split down to the smallest size, shots in flight over the world's rippling background,
// and the hero walking after its ring round the field with the button held, its default gun
// firing. A frame is the engine's share (effects and the draw walk) and the gameplay's (every
// enemy's frame, the hero's frame with its firing and every shot's frame with its collision walk).
//
// First the frame is drawn through a driver that records instead of drawing: the processor time
// of a frame (mean, immune to other programs' load), the median wall time and the allocations per
// frame (a shot fired allocates its record and sprite: about one frame in eleven). Then, unless
// run with --recorded-only, the same scene is drawn for real on the OpenGL the machine offers
// (Mesa's software renderer when headless), each frame waited for: median and 99th percentile
// wall time, the processor time of the whole process (the renderer's threads too) and our own
// share of it (the recorded frame's processor time over the drawn frame's).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "bench_engine.h"
#include "frame_stats.h"
#include "engine/graphics/graphics_driver.h"
#include "engine/graphics/image_sheet.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/recording_driver.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/stage2d.h"
#include "engine/graphics/tile.h"
#include "engine/platform/display.h"
#include "engine/platform/image.h"
#include "engine/platform/log.h"
#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"
#include "game/content/enemy_types_table.h"
#include "game/content/worlds_table.h"
#include "game/play/angles.h"
#include "game/play/bullet.h"
#include "game/play/channel.h"
#include "game/play/enemy.h"
#include "game/play/game_driver.h"
#include "game/play/game_world.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/player_score.h"
#include "game/play/player_skin.h"
#include "game/play/weapons/guns.h"
#include "game/play/weapons/weapon_kinds.h"
#include "game/play/world_data.h"

namespace {

constexpr int SHOTS = 32;
constexpr int FRAMES = 600;
constexpr int GL_FRAMES = 600;

// The enemy sheet's frames the field shows (bubbles, bursts and the toxic pictures).
SheetRef MakeEnemySheet()
{
    PixmapRef p = TPixmap::Create(256, 64, PixelFormat::RGBA8888);
    SheetRef sheet = LoadImageSheet("ENEMYBONUSSHEET", p, platform::FILTEREDIMAGE, 0);
    const char* frames[] = {"TINYBUBBLE", "SMALLBUBBLE", "MEDIUMBUBBLE", "BIGBUBBLE", "TOXICBUBBLE", "KRALLBUBBLE",
                            "KRALLBULLETBUBBLE", "KRALLTOXICBUBBLE", "SPOTLIGHT", "TOXICBUB", "TOXICRAY"};
    int x = 0;
    for (const char* name : frames) {
        sheet->SetImage(name, x % 256, (x / 256) * 32, 32, 32);
        x += 32;
    }
    return sheet;
}

// The world's background as a level shows it: a tiled picture turned a quarter, rippling.
void ShowBackground()
{
    PixmapRef p = TPixmap::Create(256, 256, PixelFormat::RGBA8888);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) p->WritePixel(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 0x60);
    StageTileRef tile = StageTile::New();
    tile->SetImageSheet(LoadImageSheet("BACKGROUNDSHEET", p, 2, 0));
    tile->ToTile(768.0f, 1228.8f, 0);
    tile->Position(512.0f, 384.0f);
    tile->ImageRotation(-90.0f);
    tile->AttachToLayer(LAYER_BACKGROUND);
    tile->Fx_Ripple(10.0f, 1.5f, 0.3f, -1, 0);
}

// Every level of the worlds table, world by world.
std::vector<LevelRef> Levels()
{
    std::vector<LevelRef> levels;
    for (size_t w = 1; w < TGameWorld::WorldIndex.size(); ++w) {
        const WorldRef& world = TGameWorld::WorldIndex[w];
        levels.insert(levels.end(), world->LevelIndex.begin() + 1, world->LevelIndex.end());
    }
    return levels;
}

// The bubbles a type leaves once every split has happened.
int Leaves(const EnemyRef& type)
{
    if (type->Splits->empty()) return 1;
    int n = 0;
    for (const EnemyRef& split : *type->Splits) n += Leaves(split);
    return n;
}

LevelRef HeaviestLevel()
{
    LevelRef heaviest;
    int most = -1;
    for (const LevelRef& level : Levels()) {
        int n = 0;
        for (const TSpawnRow& row : level->GetEnemiesData()) n += Leaves(TEnemy::EnemyType[row[0]]);
        if (n > most) most = n, heaviest = level;
    }
    return heaviest;
}

// Processor time so far of this thread (CLOCK_THREAD_CPUTIME_ID) or of the whole process.
double CpuMillis(clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        BenchFrameUpdate();
        TEnemy::UpdateAll();
    }
}

// Spawns the level, lets it drift in and splits every bubble down to the smallest size.
void SplitEveryBubble(const LevelRef& level)
{
    TEnemy::SpawnBubbles(level, 0);
    Frames(180);
    for (bool split = true; split;) {
        split = false;
        for (const EnemyRef& enemy : TEnemy::Enemies.ToVector()) {
            if (enemy->Splits->empty()) continue;
            enemy->Kill(nullptr, TBullet::FASTSPLIT);
            split = true;
        }
        Frames(10);
    }
    Frames(120);  // the children grow in and spread, the burst pictures go
}

// Shots that fly for ever across the field in every direction. They pierce and do no harm, so
// the field stays whole while every frame runs the full scan (and scores their hits).
void FireShots(const PlayerRef& player)
{
    ItemRef item = TItemData::New();
    item->WeaponData = TWeaponData::New();
    const TBulletList& bullets = player->Channel(1)->Bullets;
    for (int i = 0; i < SHOTS; ++i) {
        BulletRef shot = TBullet::New();
        shot->Item.Hold(item);
        shot->HitMode = TBullet::PIERCE | TBullet::HARMLESS;
        shot->Life = 1;
        shot->Damage = 1;
        shot->Points = 5;
        shot->Duration = FOREVER;
        shot->CollisionRadius = 8;
        shot->Sprite = TSprite::New();
        shot->Sprite->AttachToLayer(LAYER_PLAYFIELD);
        shot->Sprite->Position(static_cast<float>(Rand(0, FIELD_WIDTH)), static_cast<float>(Rand(0, FIELD_HEIGHT)));
        const int angle = Rand(0, 359);
        shot->Sprite->Rotation(static_cast<float>(angle + 90));
        shot->Sprite->Fx_Move(static_cast<float>(600 * CosDeg(angle)), static_cast<float>(600 * SinDeg(angle)), 0, -1, 0);
        shot->Sprite->Fx_WrapZone(0, 0, FIELD_WIDTH, FIELD_HEIGHT, -1, 0);
        shot->Link = bullets->AddLast(shot);
    }
}

// The hero with the default gun and the button held. Its shots pierce and do no harm, like the
// others; its skin touches nothing, so the hero neither eats, nor is hit, nor stops the field.
void ArmHero(const PlayerRef& player, const SheetRef& sheet)
{
    WeaponSheet = sheet;
    CreateWeaponTemplates();
    TSimpleWeapon::DefineFrames();
    TSimpleWeapon::New();
    TSimpleWeapon::MasterBullet->HitMode = TBullet::PIERCE | TBullet::HARMLESS;
    auto skin = std::make_shared<TPlayerSkin>();
    skin->Sheet = sheet;
    skin->SetAnimWalk({"TINYBUBBLE", "SMALLBUBBLE"});
    skin->SetAnimShoot({"SPOTLIGHT", "TOXICBUB"});
    skin->AddItem(TSimpleWeapon::MasterItem);
    player->Initialize();
    player->Skin = skin;
    player->Sprite->AttachToLayer(LAYER_HERO);
    player->Sprite->SetImageSheet(sheet);
    player->Sprite->Show();
    player->SetPosition(FIELD_WIDTH / 2.0f, FIELD_HEIGHT / 2.0f);
    player->Ring->AttachToLayer(LAYER_PLAYFIELD);
    player->Ring->Show();
    player->SetDefaultWeapon(TSimpleWeapon::MasterItem);
    TGameWorld::GameModes = TGameWorld::RUNNINGMODE;  // a level in play: weapons on
    Click1 = 1;
}

// One frame of the game loop's work before drawing; the ring circles the field's middle, so the
// hero keeps turning and walking.
void UpdateFrame(const PlayerRef& player)
{
    static int frame = 0;
    const double a = ++frame * 2.0;
    player->RingPosition(static_cast<float>(FIELD_WIDTH / 2.0 + 300 * CosDeg(a)),
                         static_cast<float>(FIELD_HEIGHT / 2.0 + 250 * SinDeg(a)));
    BenchFrameUpdate();
    TEnemy::UpdateAll();
    TPlayer::UpdateAll();
}

// A frame drawn through the recording driver.
void GameFrame(const PlayerRef& player)
{
    UpdateFrame(player);
    RECORDING_DRIVER::Reset();
    tLAYER::DrawAll();
}

// A frame drawn for real, shown, and waited for (the read-back returns once it is drawn).
void GlFrame(const PlayerRef& player)
{
    UpdateFrame(player);
    platform::Cls();
    tLAYER::DrawAll();
    platform::Flip(0);
    platform::GrabPixels(0, 0, 1, 1);
}

// The same scene drawn for real, on a display of the game's size.
void TimeDrawnFrames(const PlayerRef& player, double ownCpuPerFrame)
{
    WindowedMode = 1;
    Quietly([] { Stage2D::Graphics(1024, 768, 32, 60, 0); });
    const double cpuBefore = CpuMillis(CLOCK_PROCESS_CPUTIME_ID);
    const auto begin = std::chrono::steady_clock::now();
    const TFrameStats stats = TimeFrames(GL_FRAMES, [&] { GlFrame(player); });
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    const double cpu = (CpuMillis(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / (GL_FRAMES + 10);
    std::printf("game_gl_frame_median %.4f ms\n", stats.median);
    std::printf("game_gl_frame_p99 %.4f ms\n", stats.p99);
    std::printf("game_gl_frame_budget 16.7 ms\n");
    std::printf("game_gl_process_cpu_per_frame %.4f ms\n", cpu);
    std::printf("game_gl_process_cpu_over_wall %.3f ratio\n", cpu * (GL_FRAMES + 10) / wall);
    std::printf("game_gl_own_cpu_share %.3f ratio\n", ownCpuPerFrame / cpu);
    tLAYER::RemoveAllEntity();
    platform::CloseDisplay();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool drawn = !(argc > 1 && std::string(argv[1]) == "--recorded-only");
    StartBenchEngine();
    platform::SetPrintQuiet(true);
    platform::SetAutoMidHandle(true);
    RECORDING_DRIVER::Install();
    SeedRnd(20);
    const SheetRef sheet = MakeEnemySheet();
    ShowBackground();
    BuildEnemyTypes();
    BuildWorldsTable();
    for (const EnemyRef& type : TEnemy::EnemyType) type->ImageSheet = sheet;

    PlayerRef player = TPlayer::New();
    ArmHero(player, sheet);
    SplitEveryBubble(HeaviestLevel());
    FireShots(player);
    for (int i = 0; i < 30; ++i) GameFrame(player);

    std::vector<double> wall(FRAMES);
    const size_t allocationsBefore = g_allocations;
    const double cpuBefore = CpuMillis();
    for (double& ms : wall) {
        const auto begin = std::chrono::steady_clock::now();
        GameFrame(player);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    const double cpu = CpuMillis() - cpuBefore;
    const size_t allocations = g_allocations - allocationsBefore;
    std::nth_element(wall.begin(), wall.begin() + FRAMES / 2, wall.end());

    std::printf("game_enemies %zu count\n", TEnemy::Enemies.Count());
    std::printf("game_shots %zu count\n", player->Channel(1)->Bullets->Count());
    std::printf("game_frame_cpu %.4f ms\n", cpu / FRAMES);
    std::printf("game_frame_median %.4f ms\n", wall[FRAMES / 2]);
    std::printf("game_allocations_per_frame %.2f count\n", static_cast<double>(allocations) / FRAMES);
    if (drawn) TimeDrawnFrames(player, cpu / FRAMES);
    return 0;
}
