// The enemy types table: one row a type, in registration order.
#include "game/content/enemy_types_table.h"

#include <vector>

#include "game/play/bubble.h"
#include "game/play/enemy.h"
#include "game/play/villain.h"

// Each of the nine prototypes is empty until BuildEnemyTypes runs. Build then assigns it through
// the global pointer in its row.
EnemyRef TINY;
EnemyRef SMALL;
EnemyRef MEDIUM;
EnemyRef BIG;
EnemyRef TOXIC;
EnemyRef KRALL;
EnemyRef KRALLBULLET;
EnemyRef TOXICHOLE;
EnemyRef TOXICHOLE2;

namespace {

// One row per type. global is where Build stores the new prototype, and the other fields are
// copied onto the prototype as they stand.
struct TEnemyTypeRow {
    EnemyRef* global;
    const char* label;
    int32_t speed, life, damage, points, duration, hitMode;
    std::vector<float> reduction;
    std::vector<EnemyRef*> splits;  // types built by earlier rows
    float radius;
    TSetUpHook setUp;
    THitFXHook hitFX;
    TEnemyUpdateHook update;
    TDieHook die;
};

// Rows with no setup or no per-frame update point at these TEnemyData dummy members, so every hook
// field always holds a callable member.
constexpr TSetUpHook NO_SETUP = &TEnemyData::DummyCall0;
constexpr TEnemyUpdateHook NO_UPDATE = &TEnemyData::DummyCall1;

// The three toxic rows share this list. It has four steps, where each bubble size has ten.
const std::vector<float> TOXIC_REDUCTION{0.9f, 0.8f, 0.7f, 0.6f};

EnemyRef Build(const TEnemyTypeRow& row)
{
    // The global is set right away, so the splits of any later row can read this type.
    EnemyRef type = TEnemyData::New();
    *row.global = type;
    type->Label = row.label;
    type->Speed = row.speed;
    type->Life = row.life;
    type->Damage = row.damage;
    type->Points = row.points;
    type->Duration = row.duration;
    type->HitMode = row.hitMode;
    // Each prototype gets its own shared vector copied from the row. The empty lists of KRALL and
    // KRALLBULLET give an empty Reduction.
    type->Reduction = std::make_shared<std::vector<float>>(row.reduction);
    type->Splits = std::make_shared<TEnemyList>();
    // A split is dereferenced now, so it copies whatever its global holds at this moment. For
    // example, BIG copies MEDIUM twice. A global not yet built would be copied as it stands.
    for (EnemyRef* split : row.splits) type->Splits->push_back(*split);
    type->SetCollisionRadius(row.radius);
    type->SetUp = row.setUp;
    type->HitFX = row.hitFX;
    type->Update = row.update;
    type->Die = row.die;
    // Registers the prototype with TEnemy. This is called once per row, in the row order of
    // BuildEnemyTypes.
    TEnemy::AddEnemyType(type);
    return type;
}

}  // namespace

// Always returns 0. Most radii are a base size times 1.15. TINY's 17 * 1.15 = 19.55 is the same
// radius the three toxic rows give directly.
int32_t BuildEnemyTypes()
{
    // Rows are built in order, so a row's splits name types of earlier rows.
    const TEnemyTypeRow rows[] = {
        // global, label, speed, life, damage, points, duration, hit mode, reduction, splits, radius, SetUp, HitFX, Update, Die
        {&TINY, "TINY", 80, 10, 1, 25, FOREVER, 0, {0.972f, 0.945f, 0.918f, 0.89f, 0.863f, 0.836f, 0.809f, 0.781f, 0.754f, 0.727f}, {}, 17 * 1.15f, &SetBubble, &BubbleHitFX, NO_UPDATE, &BubbleDie},
        {&SMALL, "SMALL", 70, 10, 1, 25, FOREVER, 0, {0.96f, 0.92f, 0.881f, 0.841f, 0.802f, 0.762f, 0.723f, 0.683f, 0.644f, 0.604f}, {&TINY, &TINY}, 30 * 1.15f, &SetBubble, &BubbleHitFX, NO_UPDATE, &BubbleDie},
        {&MEDIUM, "MEDIUM", 60, 10, 1, 25, FOREVER, 0, {0.971f, 0.942f, 0.914f, 0.885f, 0.856f, 0.828f, 0.799f, 0.77f, 0.742f, 0.713f}, {&SMALL, &SMALL}, 45 * 1.15f, &SetBubble, &BubbleHitFX, NO_UPDATE, &BubbleDie},
        {&BIG, "BIG", 50, 10, 1, 25, FOREVER, 0, {0.966f, 0.933f, 0.9f, 0.867f, 0.833f, 0.8f, 0.767f, 0.734f, 0.7f, 0.667f}, {&MEDIUM, &MEDIUM}, 70 * 1.15f, &SetBubble, &BubbleHitFX, NO_UPDATE, &BubbleDie},
        {&TOXIC, "TOXIC", 120, 4, 999, 25, FOREVER, 0, TOXIC_REDUCTION, {}, 19.55f, &SetBubble, &BubbleHitFX, &ToxicUpdate, &ToxicDie},
        {&KRALL, "KRALL", 0, 100, 1, 10000, FOREVER, TEnemyData::NOCONTACTHIT, {}, {}, 74 * 1.15f, NO_SETUP, &KRALLHit, &KRALLUpdate, &KRALLDie},
        {&KRALLBULLET, "KRALLBULLET", 300, 10, 1, 25, 4000, 0, {}, {}, 17.0f, &SetKRALLBullet, &BubbleHitFX, NO_UPDATE, &KRALLBulletDie},
        {&TOXICHOLE, "KRALLTOXIC", 120, 4, 999, 25, FOREVER, 0, TOXIC_REDUCTION, {}, 19.55f, &SetToxicHole, &BubbleHitFX, NO_UPDATE, &ToxicDie},
        {&TOXICHOLE2, "TOXIC", 120, 4, 999, 25, FOREVER, 0, TOXIC_REDUCTION, {}, 19.55f, &SetToxicHole2, &BubbleHitFX, &ToxicUpdate, &ToxicDie},
    };
    // Build's return value is dropped here; the globals carry the result.
    for (const TEnemyTypeRow& row : rows) Build(row);
    return 0;
}
