// The order of the content tables. Still to join, in this order around the hooks below: the
// weapon sheet with the hero's frames, skins and weapons on the skins, and right after them the
// bonus items (BuildItemsTable, which files them on those skins) before the hooks; the six worlds
// with their levels after them.
#include "game/shell/content_tables.h"

#include "game/play/flow/end_sequences.h"
#include "game/play/game_world.h"
#include "game/shell/enemy_types_table.h"

void BuildContentTables()
{
    BuildEnemyTypes();
    TGameWorld::GameOver = &GameOver;
    TGameWorld::GameFinished = &GameFinished;
}
