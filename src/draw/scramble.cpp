/*
 * Swaps the first 128 bytes of a buffer with its last 128; at exactly 256 bytes the blocks meet
 * without overlapping.
 */
#include "draw/scramble.h"

#include <algorithm>

namespace pdt {

bool SwapScrambleBlocks(std::span<std::uint8_t> data) {
    if (data.size() < 2 * kScrambleBlockLength) return false;
    std::swap_ranges(data.begin(), data.begin() + kScrambleBlockLength, data.end() - kScrambleBlockLength);
    return true;
}

}  // namespace pdt
