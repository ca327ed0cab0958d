#pragma once

#include <string>

namespace fw {

// Why the asset folder cannot serve a game, or empty when it can: it must exist, be a directory
// that can be listed, and hold something. Without it every picture, sound and font would be missing
// and the player would face a black, silent window.
std::string AssetRootProblem(const std::string& dir);

}  // namespace fw
