// Loading and freeing each world's voices, music, background and sounds.
#include "game/play/flow/world_assets.h"

#include "game/play/game_world.h"
#include "game/play/world_data.h"
#include "game/shell/archive_sounds.h"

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
    KrallShootSound = LoadArchiveSound("evilkrall_shoot.ogg", 0.4f);
    KrallHitSound = LoadArchiveSound("evilkrall_hit.ogg", 0.7f);
    KrallDieSound = LoadArchiveSound("evilkrall_die.ogg", 0.4f);
    TXOpenSound = LoadArchiveSound("holeopen.ogg", 0.4f);
    TXCloseSound = LoadArchiveSound("holeclose.ogg", 0.4f);
    TXBubbleSound = LoadArchiveSound("eviltoxic.ogg", 0.8f);
    return 0;
}

int32_t ClearWorld()
{
    return 0;
}

int32_t ClearWorld6()
{
    for (AudioRef* sound : {&KrallShootSound, &KrallHitSound, &KrallDieSound, &TXOpenSound, &TXCloseSound, &TXBubbleSound})
        ReleaseSound(*sound);
    return 0;
}
