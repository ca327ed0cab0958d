#pragma once
// The ".pdt" / ".jdt" image files are ordinary PNG / JPEG files whose first and
// last kScrambleBlockLength bytes have been swapped, so the files do not open as
// images in a file browser. The swap is its own inverse: the asset tool and the
// loader both call SwapScrambleBlocks.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pdt {

// Shared by the loader and tools/scramble; changing it invalidates every
// scrambled asset.
inline constexpr std::size_t kScrambleBlockLength = 128;

// Swaps the head and tail blocks in place. Data shorter than two blocks cannot
// be swapped without the blocks overlapping: it is left untouched and false is
// returned.
bool SwapScrambleBlocks(std::span<std::uint8_t> data);

}  // namespace pdt
