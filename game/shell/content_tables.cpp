// The order of the content tables. Still to join, in this order around the hooks below: the
// enemy types, the weapon sheet with the hero's frames, skins and weapons on the skins, and
// right after them the bonus items (BuildItemsTable, which files them on those skins) before the
// hooks; the six worlds with their levels after them.
#include "game/shell/content_tables.h"

#include "game/play/flow/end_sequences.h"
#include "game/play/game_world.h"

void BuildContentTables()
{
    TGameWorld::GameOver = &GameOver;
    TGameWorld::GameFinished = &GameFinished;
}
