// Loading and freeing each world's voices, music, background and sounds.
#include "game/play/flow/world_assets.h"

#include "game/play/game_world.h"
#include "game/play/world_data.h"

#include "engine/assets/loader.h"
#include "game/shell/globals.h"

namespace {

// A sound of the world's own, loaded from the archive; the decoded data goes again at once.
AudioRef LoadWorldSound(const char* file, float volume)
{
    AudioRef sound = LoadAudio(PATH + "media\\game\\audio\\" + file, volume);
    TLoader::ClearAll();
    return sound;
}

void RemoveSound(AudioRef& sound)
{
    if (sound) sound->Remove();
    sound = nullptr;
}

}  // namespace

int32_t InitializeWorld1()
{
    return 0;
}

int32_t InitializeWorld2()
{
    return 0;
}

int32_t InitializeWorld3()
{
    return 0;
}

int32_t InitializeWorld4()
{
    return 0;
}

int32_t InitializeWorld5()
{
    return 0;
}

int32_t InitializeWorld6()
{
    // The villain's fight; the world's music, background and voices come with the world screens.
    KrallShootSound = LoadWorldSound("evilkrall_shoot.ogg", 0.4f);
    KrallHitSound = LoadWorldSound("evilkrall_hit.ogg", 0.7f);
    KrallDieSound = LoadWorldSound("evilkrall_die.ogg", 0.4f);
    TXOpenSound = LoadWorldSound("holeopen.ogg", 0.4f);
    TXCloseSound = LoadWorldSound("holeclose.ogg", 0.4f);
    TXBubbleSound = LoadWorldSound("eviltoxic.ogg", 0.8f);
    return 0;
}

int32_t ClearWorld()
{
    return 0;
}

int32_t ClearWorld6()
{
    for (AudioRef* sound : {&KrallShootSound, &KrallHitSound, &KrallDieSound, &TXOpenSound, &TXCloseSound, &TXBubbleSound})
        RemoveSound(*sound);
    return 0;
}
