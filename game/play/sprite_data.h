// TSpriteData: the common record of everything in play that collides (the hero's shots and the
// enemies): its sprite, the numbers of a fight, its lifetime, its node in the list that holds it
// and the hit and death hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/sprite.h"
#include "game/play/play_types.h"

// A new sprite on layer n showing one frame of the sheet (none: no frame), for the short-lived
// pictures of hits, bursts and morphs; placed and animated by the caller.
SpriteRef NewFrameSprite(int32_t layer, const SheetRef& sheet, const std::string& frame);
// The number of the layer the entity sits on; the play field's for one on no layer.
int32_t LayerNumber(const tENTITY& entity);

// Hit effect, given the point where the record was hit.
using THitFXHook = int32_t (*)(const SpriteDataRef& record, float x, float y);
// Death effect; returns the enemies it spawned. The player is none when the record expired or
// lost its sprite; flag is the killer's fast-split bit (16) or 0.
using TDieHook = TEnemyList (*)(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);

// Shared between a template and its copies: copying passes the same arrays.
using TReductionArray = std::shared_ptr<std::vector<float>>;
using TSplitArray = std::shared_ptr<TEnemyList>;

class TSpriteData : public TPlayObject {
public:
    SpriteRef Sprite;
    int32_t Damage = 0;
    int32_t Points = 0;
    int32_t Life = 0;
    float CollisionRadius = 0.0f;  // 0: takes part in no collision
    float Radius = 0.0f;
    int32_t HitCount = 0;
    TReductionArray Reduction = std::make_shared<std::vector<float>>();
    TSplitArray Splits = std::make_shared<TEnemyList>();
    TRecordLink Link;  // node in TEnemy::Enemies or in a channel's Bullets
    int32_t Duration = 0;  // FOREVER: endless; 0 once expired
    int32_t DurationTimer = TGlobalTimer::_Time_;  // creation time; pauses move it on
    THitFXHook HitFX = &TSpriteData::DummyHitFX;
    TDieHook Die = &TSpriteData::DummyDie;

    explicit TSpriteData(const char* typeName = "TSpriteData") : TPlayObject(typeName) {}
    ~TSpriteData() override = default;

    static int32_t DummyHitFX(const SpriteDataRef& record, float x, float y);
    static TEnemyList DummyDie(const SpriteDataRef& record, const PlayerRef& player, int32_t flag);

    // Copies the fight numbers, arrays, hooks and Duration; keeps Sprite, Link and DurationTimer.
    int32_t CopySpriteData(const TSpriteData& source);
    // Takes the record off the list that holds it; the sprite is not touched.
    virtual int32_t Remove();
    // Counts a hit at (x, y) and runs HitFX; a non-zero flag makes it a no-op.
    int32_t Hit(float x, float y, int32_t flag);
    // Unlinks the record, runs Die and returns its children; removes the sprite unless Die
    // animates it out.
    TEnemyList Kill(const PlayerRef& player, int32_t flag);

    // True when the sprite is gone (none, or removed from the scene).
    bool SpriteRemoved() const;
    // True when the sprite is on its way out (an "AUTOREMOVE" effect runs or waits).
    bool SpriteLeaving() const;
    // True while the sprite grows in or shrinks out (a "SCALETO" effect): no hits, no contact.
    bool SpriteScaling() const;
    // The time base has passed the record's lifetime (strictly).
    bool Expired() const;

protected:
    // The debug line of a kill; enemies write theirs.
    virtual void LogKill() const {}
};
