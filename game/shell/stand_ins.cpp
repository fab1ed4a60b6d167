// The stand-in screens.
#include "game/shell/stand_ins.h"

#include "engine/assets/loader.h"
#include "engine/platform/input.h"
#include "game/play/game_world.h"
#include "game/shell/archive_sounds.h"
#include "game/shell/frame_step.h"
#include "game/shell/globals.h"
#include "game/shell/settings.h"

int32_t InGameEscape::Initialize()
{
    SwitchSound = LoadArchiveSound("switch_sound.ogg", 0.6f);
    PauseVoice = LoadArchiveSound("pause.ogg", 0.8f);
    PauseSound = LoadArchiveSound("switch_pause.ogg", 0.3f);
    SoundON = LoadArchiveSound("sound_on.ogg", 0.3f);
    SoundOFF = LoadArchiveSound("sound_off.ogg", 0.3f);
    LogoSheet->SetImage("MUTEOFF", 384, 256, 64, 64);
    LogoSheet->SetImage("MUTEON", 448, 256, 64, 64);
    return 0;
}

int32_t InGameEscape::Remove()
{
    for (AudioRef* audio : {&SwitchSound, &PauseVoice, &PauseSound, &SoundON, &SoundOFF}) ReleaseSound(*audio);
    return 0;
}

int32_t InGameEscape::Run(int32_t)
{
    TScreenFrame frame;
    frame.Begin = [](void*) {
        if (platform::KeyHit('Y') != 0) {
            GAMEMODEX = "ESCAPE GAME";
            TGameWorld::ChangeTimer = 1;
            return 1;
        }
        return platform::KeyHit(platform::KEY_ESCAPE) != 0 || platform::KeyHit('N') != 0 ? 1 : 0;
    };
    frame.Terminating = [](void*) { SaveINI(); };
    return RunScreen(frame);
}

int32_t InGameScoreEntry::Initialize() { return 0; }
int32_t InGameScoreEntry::Remove() { return 0; }

int32_t InGameScoreEntry::Run(int32_t) { return 1; }
