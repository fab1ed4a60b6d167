// The order of the content tables: enemy types, the hero's table, then the bonus items (filed on
// the hero's skins); last the game-over and game-finished hooks with the six worlds and their
// levels.
#include "game/content/content_tables.h"

#include "game/content/enemy_types_table.h"
#include "game/content/hero_table.h"
#include "game/content/items_table.h"
#include "game/content/worlds_table.h"

void BuildContentTables()
{
    BuildEnemyTypes();
    BuildHeroTable();
    BuildItemsTable();
    BuildWorldsTable();
}
