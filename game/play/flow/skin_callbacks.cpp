// The skin hooks: the normal hero's reset and death, the berserk hero's entrance and farewell.
#include "game/play/flow/skin_callbacks.h"

#include <string>

#include "engine/graphics/sprite.h"
#include "game/base/archive_sounds.h"
#include "game/content/hero_table.h"
#include "game/play/flow/sequence_text.h"
#include "game/play/player.h"
#include "game/play/player_skin.h"

namespace {

constexpr int32_t DEATH_LENGTH = 500;
constexpr int32_t FAREWELL_LENGTH = 1500;
// Each piece starts 10 px from the hero's centre along its diagonal: DIE1 at (x - 10, y - 10).
constexpr int32_t PIECE_OFFSET = 10;
// The speed applies to each axis, so a piece moves diagonally at about 84.9 (60·√2).
constexpr float PIECE_SPEED = 60.0f;

// A frame of GlimoSheet with the signs of its diagonal, each -1 or 1.
struct TDiePiece {
    const char* frame;
    int32_t dx, dy;
};
// The four quarters of the hero, flying apart diagonally.
constexpr TDiePiece DIE_PIECES[] = {{"DIE1", -1, -1}, {"DIE2", 1, -1}, {"DIE3", -1, 1}, {"DIE4", 1, 1}};

// The next skin's walking hero fades in on the spot while the berserk one vanishes.
void ShowNextSkin(const PlayerRef& player)
{
    // Without a next skin no ghost is made; the berserk sprite still fades away as scheduled.
    if (!player->NextSkin) return;
    const SpriteRef ghost = TSprite::New();
    ghost->AttachToLayer(LayerOf(*player->Sprite));
    ghost->SetImageSheet(player->NextSkin->Sheet);
    ghost->SetFrames(player->NextSkin->AnimWalk);
    // The ghost is snapped to the hero's sprite at zero offset, so it stays on the hero while he
    // moves.
    ghost->Fx_SnapObject(player->Sprite, 0.0f, 0.0f, 1, -1, 0);
    ghost->Alpha(0.0f);
    // The 50 ms fade starts at 1450 and ends at 1500, the same moment the berserk sprite's fade to
    // 0 ends, so the two swap without a blank frame.
    ghost->Fx_AlphaFade(1.0f, 50, FAREWELL_LENGTH - 50);
    ghost->Fx_AutoRemove(FAREWELL_LENGTH);
}

}  // namespace

int32_t GlimoDiePiece(const std::string& frame, int32_t ms, const SpriteRef& sprite, int32_t dx, int32_t dy)
{
    const SpriteRef piece = TSprite::New();
    piece->AttachToLayer(LayerOf(*sprite));
    piece->SetImageSheet(GlimoSheet);
    piece->SetFrames(std::vector<std::string>{frame});
    piece->Position(sprite->_X + static_cast<float>(PIECE_OFFSET * dx), sprite->_Y + static_cast<float>(PIECE_OFFSET * dy));
    // The piece shrinks to a fifth over ms and is removed at ms, so it never reaches zero size.
    piece->Fx_ScaleTo(0.2f, 0.2f, 2, 2, ms, 0);
    piece->Fx_Move(PIECE_SPEED * static_cast<float>(dx), PIECE_SPEED * static_cast<float>(dy), 0, -1, 0);
    piece->Fx_AutoRemove(ms);
    return 0;
}

int32_t UseSkinGlimo(const PlayerRef& player)
{
    const SpriteRef& sprite = player->Sprite;
    // Restores the full scale and alpha left behind by the berserk farewell (0.5 by 0.6, alpha 0);
    // Fx_Clear drops any of the farewell's pending effects.
    sprite->Scale(1.0f, 1.0f);
    sprite->Alpha(1.0f);
    sprite->Fx_Clear("ALL");
    return 0;
}

int32_t GlimoDie(const PlayerRef& player)
{
    // The hero's sprite is only hidden; the four pieces are separate sprites on its layer, and
    // each is removed after DEATH_LENGTH, the length returned.
    player->Sprite->Hide();
    for (const TDiePiece& piece : DIE_PIECES)
        GlimoDiePiece(piece.frame, DEATH_LENGTH, player->Sprite, piece.dx, piece.dy);
    PlaySound(GlimoDieSound, 0);
    return DEATH_LENGTH;
}

int32_t UseSkinBerserk(const PlayerRef& player)
{
    const SpriteRef& sprite = player->Sprite;
    sprite->Alpha(1.0f);
    // Effects are cleared before the swell is scheduled; clearing after it would drop the swell
    // and leave the hero squashed.
    sprite->Scale(0.5f, 0.7f);
    sprite->Fx_Clear("ALL");
    sprite->Fx_ScaleTo(1.0f, 1.0f, 11, 11, 500, 0);
    PlaySound(BerserkUseSound, 0);
    return 0;
}

int32_t RemoveSkinBerserk(const PlayerRef& player)
{
    const SpriteRef& sprite = player->Sprite;
    sprite->Fx_Scale(1.0f, 1.0f, 0.8f, 0.8f, 100.0f, 1200, 0);
    // From 1200 ms the hero shrinks to 0.5 by 0.6 over 300 ms, ending with the alpha fade at 1500,
    // the returned wait.
    sprite->Fx_ScaleTo(0.5f, 0.6f, 0, 0, 300, 1200);
    sprite->Fx_AlphaFade(0.0f, 50, FAREWELL_LENGTH - 50);
    ShowNextSkin(player);
    // The sound is held back until the farewell ends, as the next skin appears.
    PlaySound(BerserkRemoveSound, FAREWELL_LENGTH);
    return FAREWELL_LENGTH;
}
