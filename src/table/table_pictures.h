#pragma once
// Every picture the game table may draw during a round: its background and bars, the card sheet,
// the marks and effects, the in-round popups' and the result's backs and the toast. The table asks
// the texture cache to keep them across its scene swaps (the advertisement screen, the next round)
// and the menu has them decoded ahead when the person starts a game, so that no frame of the table
// decodes a big picture.

#include <string>
#include <vector>

std::vector<std::string> TablePictures();
