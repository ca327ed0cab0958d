#pragma once
// Puts the screens' builders into the scene registry under their names.
void RegisterScreenBuilders();
