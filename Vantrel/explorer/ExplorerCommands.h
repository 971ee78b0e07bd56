#pragma once
// The command words that open the drawing explorer, each on its own table.

namespace Actions {

void editDrawingSettings();
void exploreLayers();
void exploreBlocks();
void exploreDimStyles();
void exploreTextStyles();
void exploreViews();

}  // namespace Actions

void installExplorerCommands();
