// The two hero trails: their templates, the dropping rule and the after-images.
#include "game/play/weapons/trails.h"

#include <string>
#include <vector>

#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "game/content/hero_table.h"
#include "game/play/item_data.h"
#include "game/play/player.h"
#include "game/play/sprite_data.h"
#include "game/play/weapons/kind_support.h"

namespace {

constexpr float WALK_SPACING = 10.0f;
constexpr float THROWN_SPACING = 30.0f;
// Walking images dropped nearer the ring than this grow to only 0.6 of their size.
constexpr float NEAR_RING = 200.0f;  // closer to the ring, walking images shrink away

}  // namespace

template <class Kind>
int32_t TTrailFamily<Kind>::AutoFireDistance(const PlayerRef& player, const WeaponDataRef& weapon)
{
    // With no player or sprite the trigger does nothing.
    if (!player || !player->Sprite) return 0;
    // The record is keyed by the shot item's UID; the first call makes it, with a bare entity at
    // the hero, so the first image waits until the hero leaves that spot.
    const TTrailData::Ref record = TTrailData::Get(ShotItem(weapon), player->Sprite);
    if (!record) return 0;
    const float d = player->Sprite->GetDistance(*record->LastTrail);
    // A non-zero AnimPaused counts as thrown: images then need 30 px of travel and use TRAIL2;
    // otherwise 10 px and TRAIL1. A move of 20 px drops a walking image but no thrown one.
    const bool thrown = player->AnimPaused != 0;
    // The negated test also returns on a NaN distance.
    if (!(d > (thrown ? THROWN_SPACING : WALK_SPACING))) return 0;
    record->Create(thrown ? TTrailData::THROWN : TTrailData::WALKING, player, Kind::SIZE);
    if (Kind::BLACK) record->LastTrail->Color(0, 0, 0);
    // Always 0, so this trigger never fires a shot.
    return 0;
}

template <class Kind>
void TTrailFamily<Kind>::FillTemplates(const char* label)
{
    // FOREVER with no eat sound and default template values.
    FillKindTemplates<Kind>(label, FOREVER, nullptr, {});
    Kind::MasterItem->ImageSheet = nullptr;  // never shown as a pick-up
    Kind::WeaponData->ShootTrigger = &Kind::AutoFireDistance;
}

// The family's members are defined in this file, so both kinds are instantiated here explicitly.
template class TTrailFamily<TGlimoTrail>;
template class TTrailFamily<TBerserkTrail>;

int32_t TGlimoTrail::DefineFrames()
{
    return DefineSheetFrames(GlimoSheet, {
        {"TRAIL1", 256, 448, 64, 64},
        {"TRAIL2", 320, 448, 64, 64},
    });
}

int32_t TGlimoTrail::New()
{
    FillTemplates("GLIMOTRAIL");
    return 0;
}

int32_t TBerserkTrail::DefineFrames()
{
    // Both kinds draw from the same GlimoSheet frames.
    return TGlimoTrail::DefineFrames();  // the same two frames, defined again
}

int32_t TBerserkTrail::New()
{
    FillTemplates("BERSERKTRAIL");
    return 0;
}

TTrailData::Ref TTrailData::Get(const ItemRef& item, const EntityRef& emitter)
{
    if (!item) return nullptr;
    // An existing record is returned whatever the emitter; only a new record needs one.
    if (Ref record = Find(item->UID)) return record;
    if (!emitter) return nullptr;
    Ref record = Append(item->UID);
    record->LastTrail = tENTITY::New();  // never attached, never drawn
    record->LastTrail->Position(emitter->_X, emitter->_Y);
    return record;
}

int32_t TTrailData::Create(int32_t kind, const PlayerRef& player, int32_t size)
{
    const TSprite& hero = *player->Sprite;
    // For a hidden hero no image is made and LastTrail stays put, so the next call measures from
    // the old spot.
    if (hero._Visible == 0) return 0;
    SpriteRef image = NewFrameSprite(LayerNumber(hero), GlimoSheet, kind == WALKING ? "TRAIL1" : "TRAIL2");
    image->Position(hero._X, hero._Y);
    image->Alpha(0.7f);
    // The width follows size, so the berserk trail's images start twice as wide.
    image->Scale(0.8f * static_cast<float>(size), 0.96f);
    image->ImageRotation(hero.Rot);
    image->Fx_AlphaFade(0, 350, 0);
    image->Fx_AutoRemove(350);
    if (kind == WALKING) {
        // Near the ring, size 2 drops to 1 and size 1 to 0, so a normal trail's walking image
        // there shrinks to nothing.
        if (player->Ring && hero.GetDistance(*player->Ring) < NEAR_RING) size = static_cast<int32_t>(0.6 * size);
        image->Fx_ScaleTo(static_cast<float>(size), 1.2f * static_cast<float>(size), 1, 1, 350, 0);
    }
    // Later distances are measured from this image.
    LastTrail = image;
    return 0;
}
