#pragma once
// The menu's big pictures decoded on a worker thread while the start screen
// waits, so that the frame that builds the menu does not decode them itself
// (about 100 ms on this kind of machine: several frames lost at once).
//
// The menu's first texts (its income line, the attendance toast) are set once
// here too: opening the font at their sizes and rasterizing their glyphs for
// the first time costs 2-4 ms a label, which would land in the menu's busiest
// frames. Done before the first frame, the font cache keeps the glyphs.

void PrefetchMenuPictures();
