// The order of the content tables: enemy types, the hero's table, then the bonus items (filed on
// the hero's skins) and the hooks; the six worlds with their levels still to join after them.
#include "game/shell/content_tables.h"

#include "game/play/flow/end_sequences.h"
#include "game/play/game_world.h"
#include "game/shell/enemy_types_table.h"
#include "game/shell/hero_table.h"
#include "game/shell/items_table.h"

void BuildContentTables()
{
    BuildEnemyTypes();
    BuildHeroTable();
    BuildItemsTable();
    TGameWorld::GameOver = &GameOver;
    TGameWorld::GameFinished = &GameFinished;
}
