// TPlayer: the hero: the ring that follows the pointer, the sprite that turns and walks after it,
// firing through the ten item channels, eating pick-ups, being hit, thrown back and dying; its
// life bar, score counter and skins. The program has one, reached through TPlayer::Players.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/shape.h"
#include "engine/graphics/sprite.h"
#include "game/play/channel.h"
#include "game/play/play_types.h"

class TPlayer : public TPlayObject {
public:
    static constexpr int32_t CHANNELS = 10;

    std::string UID = ObjectText();
    std::shared_ptr<Shape> Ring;
    SpriteRef Sprite;
    PlayerLifeRef Life;
    PlayerScoreRef Score;
    int32_t AnimPaused = 0;  // 0: under control; else the end of a throw-back
    ItemRef DefaultWeapon;
    ItemRef ItemRequestSkin;
    SkinRef Skin;
    SkinRef NextSkin;
    int32_t SkinRemoveTime = 0;
    int32_t SkinRemoveTimer = 0;
    // The skin worn when the game started: a berserk hero is back in it after the game.
    SkinRef GameSkin;
    std::array<ChannelRef, CHANNELS> ChannelIndex;

    // Every player; construction appends to it, the toxic dash moves its target to the end.
    static inline TList<TPlayer> Players;
    // This player's node in Players.
    TLinkHandle<TPlayer> PlayersLink;

    TPlayer() : TPlayObject("TPlayer") {}
    // A new player with ten empty channels, appended to Players.
    static PlayerRef New();

    int32_t Initialize();
    int32_t Remove();
    ChannelRef Channel(int32_t i) const;
    int32_t PauseChannel(int32_t i);
    int32_t ResumeChannel(int32_t i);
    TBulletList BulletsInChannel(int32_t i) const;
    int32_t RingShow(int32_t time, int32_t delay);
    int32_t RingHide(int32_t time);
    int32_t RingPosition(float x, float y);
    int32_t RingControlEnable(int32_t delay);
    int32_t RingControlDisable();
    int32_t SetPosition(float x, float y);
    // Asks for the skin of that label on behalf of the item (none from the main cycle).
    int32_t SetSkin(std::string_view label, const ItemRef& item);
    int32_t SetDefaultWeapon(const ItemRef& item);
    static int32_t UpdateAll();
    int32_t Update();
    int32_t ChangeSkin();
    // Ends the game's skin changes: a pending one is dropped and GameSkin is put on at once.
    int32_t RestoreGameSkin();
    int32_t UpdateMovement();
    int32_t RemoveAllBullets();
    int32_t EatItem(const ItemRef& item);
    int32_t Hit(const EnemyRef& enemy);
    // The last life is gone (or the game is over): no contact, no pick-up.
    bool Dead() const;
    int32_t FX_PlayerThrowAway(const SpriteRef& from, int32_t dist, int32_t time);
    static float GetDistance(int32_t dx, int32_t dy);
    static int32_t CheckWallBounce(const SpriteRef& sprite, int32_t margin);

private:
    // Turns and walks the hero after the ring; returns the walk animation's speed.
    float Steer();
    // Asks every running weapon to fire and plays the shoot frames when one did.
    void Fire();
};
