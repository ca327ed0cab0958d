// pdt_scramble <input image> <output file>
// Writes the scrambled form (".pdt" for PNG, ".jdt" for JPEG) of an image file;
// run on a scrambled file it restores the original.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "draw/scramble.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input> <output>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "error: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!pdt::SwapScrambleBlocks(data)) {
        std::fprintf(stderr, "error: %s is shorter than %zu bytes\n", argv[1], 2 * pdt::kScrambleBlockLength);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
        std::fprintf(stderr, "error: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
