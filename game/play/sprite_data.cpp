// TSpriteData: copying fight numbers, unlinking, hits and kills.
#include "game/play/sprite_data.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/layer.h"
#include "game/base/layers.h"

SpriteRef NewFrameSprite(int32_t layer, const SheetRef& sheet, const std::string& frame)
{
    SpriteRef sprite = TSprite::New();
    sprite->AttachToLayer(layer);
    // With no sheet the sprite is only attached to the layer and gets no picture, so the caller
    // can still place and animate it.
    if (sheet) {
        sprite->SetImageSheet(sheet);
        sprite->SetFrames(std::vector<std::string>{frame});
    }
    return sprite;
}

int32_t LayerNumber(const tENTITY& entity)
{
    return entity._Layer ? entity._Layer->_ID : LAYER_PLAYFIELD;
}

// The default hooks, so Hit and Kill can call HitFX and Die without a null check: this one draws
// nothing.
int32_t TSpriteData::DummyHitFX(const SpriteDataRef&, float, float)
{
    return 0;
}

// The default death spawns no children, and Hit switches a leaving record to it.
TEnemyList TSpriteData::DummyDie(const SpriteDataRef&, const PlayerRef&, int32_t)
{
    return {};
}

int32_t TSpriteData::CopySpriteData(const TSpriteData& source)
{
    Damage = source.Damage;
    Points = source.Points;
    Life = source.Life;
    CollisionRadius = source.CollisionRadius;
    Radius = source.Radius;
    HitCount = source.HitCount;
    Reduction = source.Reduction;
    Splits = source.Splits;
    HitFX = source.HitFX;
    Die = source.Die;
    Duration = source.Duration;
    return 0;
}

int32_t TSpriteData::Remove()
{
    Link.Remove();
    return 0;
}

int32_t TSpriteData::Hit(float x, float y, int32_t flag)
{
    if (flag != 0) return 0;
    // The count rises before HitFX runs, so the hook already sees this hit counted.
    ++HitCount;
    HitFX(RefOf(*this), x, y);
    // Already on its way out: a later kill must not split it or play its death again.
    if (SpriteRemoved() || SpriteLeaving()) Die = &TSpriteData::DummyDie;
    return 0;
}

TEnemyList TSpriteData::Kill(const PlayerRef& player, int32_t flag)
{
    const SpriteDataRef self = RefOf(*this);  // the list may hold the last reference
    LogKill();
    // Unlinked before Die runs, so a Die hook that walks the enemies (as the villain's does with
    // KillAllUnsplit) does not meet the dying record.
    Link.Remove();
    TEnemyList children = Die(self, player, flag);
    // A sprite that Die has given an AUTOREMOVE effect is left to finish its fade and remove
    // itself.
    if (Sprite && !SpriteLeaving()) Sprite->Remove();
    return children;
}

bool TSpriteData::SpriteRemoved() const
{
    return !Sprite || Sprite->Removed() != 0;
}

bool TSpriteData::SpriteLeaving() const
{
    return Sprite && Sprite->Fx_Find(FxKeyword::AUTOREMOVE) != nullptr;
}

bool TSpriteData::SpriteScaling() const
{
    return Sprite && Sprite->Fx_Find(FxKeyword::SCALETO) != nullptr;
}

bool TSpriteData::Expired() const
{
    // Widened to 64 bits so the subtraction cannot overflow. With DurationTimer 1000 and Duration
    // 2000, the record is not expired at 3000 but is at 3001; with Duration 0 it expires on any
    // time after its creation.
    return static_cast<int64_t>(TGlobalTimer::_Time_) - DurationTimer > Duration;
}
