#pragma once
// The desktop game's names, one spelling wherever the player or the system sees them.

namespace Product {

// The window's title and the name on the host's own pages.
inline constexpr const char* kName = "Petalfold 맞고";
// SDL's per-user data folder: ~/.local/share/<kDataOrg>/<kDataApp>/.
inline constexpr const char* kDataOrg = "Petalfold";
inline constexpr const char* kDataApp = "Matgo";
// Before every line the game writes on stderr.
inline constexpr const char* kMessagePrefix = "petalfold: ";

}  // namespace Product
