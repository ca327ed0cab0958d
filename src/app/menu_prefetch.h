#pragma once
// The menu's big pictures decoded on a worker thread while the start screen
// waits, so that the frame that builds the menu does not decode them itself
// (about 100 ms on this kind of machine: several frames lost at once).

void PrefetchMenuPictures();
