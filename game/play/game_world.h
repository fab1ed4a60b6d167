// TGameWorld: the state of the game being played (world registry, mode bits, current world and
// level, pending state step, pause with its time shift, freeze, toxic mode, tear-down), its
// per-frame state machine and score saving; and TOSD, the fader of the top display layer.
// Type-wide state, never instantiated. The step's name GAMEMODEX is a program-wide value
// (game/base/globals).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio.h"
#include "engine/graphics/entity.h"
#include "engine/graphics/tile.h"
#include "game/play/play_types.h"
#include "game/base/globals.h"  // GAMEMODEX

// A game-wide sequence (game over, game finished); returns its length in ms.
using TSequenceHook = int32_t (*)();

// Fades one on-screen-display layer as a whole.
class TOSD : public TPlayObject {
public:
    int32_t Layer = 0;
    int32_t Fade = 0;  // 0: shown; 1: faded

    TOSD() : TPlayObject("TOSD") {}

    int32_t FadeIn(float duration, int32_t delay);
    int32_t FadeOut(float alpha, int32_t duration, int32_t delay);
};

class TGameWorld {
public:
    // Bits of GameModes.
    static constexpr int32_t TOXICMODE = 1;
    static constexpr int32_t FREEZEMODE = 2;
    static constexpr int32_t NOWEAPONMODE = 4;
    static constexpr int32_t INTERLUDEMODE = 8;
    static constexpr int32_t RUNNINGMODE = 16;
    static constexpr int32_t ENDEDMODE = 32;
    static constexpr int32_t IDLEMODE = 64;

    static constexpr int32_t WORLDPAUSE = 2000;
    static constexpr int32_t LEVELPAUSE = 1000;

    static inline int32_t ToSave = 0;
    // 1 once the server confirmed the ended game's score; the name entry reports the save on it.
    static inline int32_t ScoreRecorded = 0;
    static inline int32_t LevelCount = 0;
    static inline int32_t WorldCount = 0;
    static inline int32_t ChangeTimer = 0;  // 0: no step pending; 1: due at once
    static inline std::vector<WorldRef> WorldIndex{nullptr};  // slot 0 stays empty
    static inline WorldRef CurrentWorld;
    static inline LevelRef CurrentLevel;
    static inline StageTileRef CurrentBackground;
    static int32_t NoSequence();
    static inline TSequenceHook GameOver = &TGameWorld::NoSequence;
    static inline TSequenceHook GameFinished = &TGameWorld::NoSequence;
    static inline AudioRef GameOverMusic;
    static inline int32_t PauseTimer = 0;
    static inline int32_t GameFreezeTimer = 0;
    static inline int32_t FreezeRGB = UNSPECIFIED;  // packed 0xRRGGBB; UNSPECIFIED: white
    static inline AudioRef ToxicAudio;
    static inline AudioRef ToxicMusic;
    static inline AudioRef FreezeAudio;
    static inline AudioRef WallHitSound;
    static inline int32_t GameModes = NOWEAPONMODE | INTERLUDEMODE | IDLEMODE;
    static inline std::shared_ptr<TOSD> TopOSD;
    static inline TList<tENTITY> TemporalSprites;

    // The one creation of the type: makes TopOSD for the top display layer, faded out.
    static int32_t New();

    static WorldRef World(int32_t i);
    static int32_t AddWorld(const WorldRef& world);
    static int32_t SetFreezeColor1(int32_t r, int32_t g = UNSPECIFIED, int32_t b = UNSPECIFIED);
    static int32_t SetToxicAudio(const TSoundSource& url, float volume, platform::ChannelRef channel);
    static int32_t SetFreezeAudio(const TSoundSource& url, float volume, platform::ChannelRef channel);
    static int32_t SetToxicMusic(const TSoundSource& url, float volume, platform::ChannelRef channel);
    static int32_t SetGameOverMusic(const TSoundSource& url, float volume, platform::ChannelRef channel);
    static int32_t StartGame();
    // escaped: 0 game over or finished, 1 the player left the game.
    static int32_t EndGame(int32_t escaped);
    static int32_t GameMode(int32_t mask);
    static int32_t ActiveMode(int32_t mask);
    static int32_t DisableMode(int32_t mask);
    static int32_t Toxic();
    static int32_t UnToxic();
    static int32_t PauseAll();
    static int32_t ResumeAll();
    static int32_t Freeze(int32_t duration);
    static int32_t Freezing();
    static int32_t UnFreeze(int32_t sound);
    static int32_t LevelEnded();
    // 0: go on; 1: the game ended normally; 2: the player left it.
    static int32_t Update();
    static int32_t RemoveAll();
    static LevelRef UseNextLevel(const WorldRef& world);
    static WorldRef UseNextWorld();
    static int32_t SavePlayerScore();

    // The last world of a finished game: "END WORLD" lets it go without its clear, so its music,
    // background and sounds are freed at the tear-down, after the game-finished sequence.
    static inline WorldRef FinishedWorld;
    // Removes the background, clears the current (or finished) world, frees the game-over music.
    static int32_t DropWorld();
};
