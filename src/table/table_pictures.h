#pragma once
// Every picture the game table may draw during a round: its background and bars, the card sheet,
// the marks and effects, the in-round popups' and the result's backs and the toast. The table asks
// the texture cache to keep them across its scene swaps (the advertisement screen, the next round)
// and the menu has them decoded ahead when the person starts a game, so that no frame of the table
// decodes a big picture.

#include <string>
#include <vector>

// What the table draws from its first frames: background, bars, card sheet, the hand's marks and
// the level banner's back.
std::vector<std::string> TableFirstPictures();
// What it draws only once the round is under way: the effects of captures and events, the
// in-round popups' back. These are decoded once the screen before the table has gone, so that the
// two screens' pictures are not held at once.
std::vector<std::string> TableLaterPictures();
// Both lists.
std::vector<std::string> TablePictures();
