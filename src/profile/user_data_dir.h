#pragma once
// The per-user data directory every edition of the game keeps its files in:
// $XDG_DATA_HOME/Petalfold/Matgo/, or $HOME/.local/share/Petalfold/Matgo/.
// As the XDG convention has it, an XDG_DATA_HOME that is empty or not an
// absolute path counts as unset; so does such a HOME, since a relative one
// would put the profile wherever the game happened to start.

#include <string>

// The directory with a trailing "/", not made; empty when neither variable
// holds an absolute path.
std::string PerUserDataDirectory();
