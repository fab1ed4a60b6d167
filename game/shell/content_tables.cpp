// The order of the content tables. Still to join, between the enemy types and the worlds: the
// weapon sheet with the hero's frames, skins and weapons on the skins, and right after them the
// bonus items (BuildItemsTable, which files them on those skins).
#include "game/shell/content_tables.h"

#include "game/shell/enemy_types_table.h"
#include "game/shell/worlds_table.h"

void BuildContentTables()
{
    BuildEnemyTypes();
    BuildWorldsTable();
}
