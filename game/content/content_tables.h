// The game's content, built once at start-up in a fixed order: enemy types, the weapon sheet with
// the hero's frames, skins and weapons, the bonus items, the end-of-game sequences and the six
// worlds with their levels. Each table joins here, in its place, as it is built.
#pragma once

void BuildContentTables();
