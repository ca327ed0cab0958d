#pragma once
// Puts the game table's builder into the scene registry under its name.
void RegisterTableBuilders();
