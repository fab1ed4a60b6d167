// Frame rectangles that the media generator draws and the game cuts from the same pictures: the
// enemy sheet's and the egg, ghost and spark kinds' on the weapon sheet. Plain data, included by
// both (tools/media/inventory.cpp), so that a rectangle is written once.
#pragma once

#include <cstdint>

// One frame of a sheet: its name and its rectangle on the sheet's picture, in pixels.
struct TFrameRect {
    const char* Name;
    int32_t X, Y, Width, Height;
};

// enemy_bonus.png, in definition order. "SPOTLIGHT" is redefined twice in place: the last
// rectangle holds.
inline constexpr TFrameRect ENEMY_BONUS_FRAMES[] = {
    {"TINYBUBBLE", 320, 0, 64, 64},
    {"SPOTLIGHT", 384, 128, 64, 64},
    {"SMALLBUBBLE", 192, 128, 96, 96},
    {"MEDIUMBUBBLE", 192, 0, 128, 128},
    {"BIGBUBBLE", 0, 0, 192, 192},
    {"TOXICBUBBLE", 320, 64, 64, 64},
    {"TOXICBUB", 320, 128, 64, 64},
    {"SPOTLIGHT", 320, 192, 64, 64},
    {"TOXICRAY", 384, 64, 32, 64},
    {"KRALLBUBBLE", 0, 224, 224, 224},
    {"SPOTLIGHT", 352, 352, 64, 64},
    {"KRALLSMOKE1", 224, 320, 64, 64},
    {"KRALLSMOKE2", 288, 320, 64, 64},
    {"KRALLSMOKE3", 224, 384, 64, 64},
    {"KRALLSMOKE4", 288, 384, 64, 64},
    {"KRALLBULLETBUBBLE", 352, 224, 64, 64},
    {"KRALLTOXICBUBBLE", 352, 288, 64, 64},
    {"KRALLTOXICHOLE", 224, 224, 96, 96},
    {"KRALLTOXICWARP", 352, 416, 64, 32},
    {"YELLOWSTARICON", 0, 448, 64, 64},
    {"PURPLESTARICON", 64, 448, 64, 64},
    {"GREENSTARICON", 128, 448, 64, 64},
    {"DIAMONDICON", 192, 448, 64, 64},
    {"HEARTICON", 256, 448, 64, 64},
    {"STAR", 448, 384, 64, 64},
    {"TIMEICON", 320, 448, 64, 64},
    {"FREEZEICON", 384, 448, 64, 64},
    {"RANDOMICON", 448, 448, 64, 64},
    {"BONUSICON", 384, 0, 64, 64},
};

// The egg kind's frames on power_ups.png.
inline constexpr TFrameRect EGG_FRAMES[] = {
    {"EGGICON", 320, 0, 64, 64},
    {"EGGDOTCLOUD", 320, 64, 64, 64},
    {"EGGMINICLOUD", 320, 128, 64, 64},
    {"EGG1", 320, 192, 64, 64},
    {"EGG2", 320, 256, 64, 64},
    {"EGG3", 320, 320, 64, 64},
    {"EGGSPOTLIGHT", 320, 384, 64, 64},
};

// The ghost kind's frames on power_ups.png.
inline constexpr TFrameRect GHOST_FRAMES[] = {
    {"GHOSTICON", 128, 448, 64, 64},
    {"GHOSTWALK", 128, 384, 64, 64},
    {"GHOSTSHOOT1", 128, 320, 64, 64},
    {"GHOSTSHOOT2", 128, 256, 64, 64},
    {"GHOSTSPOTLIGHT", 128, 192, 64, 64},
};

// The spark kind's frames on power_ups.png, with the simple gun's icon, which it defines.
inline constexpr TFrameRect SPARK_FRAMES[] = {
    {"SIMPLEICON", 0, 0, 64, 64},
    {"SPARKICON", 384, 0, 64, 64},
    {"SPARKBULLET", 384, 64, 64, 64},
    {"SPARKIMPACT", 384, 128, 64, 64},
    {"SPARKEXPLOSION", 384, 384, 128, 128},
    {"SPARKTHUNDER", 448, 0, 64, 384},
};
