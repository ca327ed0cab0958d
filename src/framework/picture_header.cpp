#include "framework/picture_header.h"

#include <array>
#include <cstddef>

namespace fw {

namespace {

// Larger than any picture the game draws, small enough that width × height × 4 cannot overflow.
constexpr uint32_t kMaxSide = 1u << 14;

uint32_t bigEndian(std::span<const uint8_t> b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

bool accept(uint32_t w, uint32_t h, PictureSize& size) {
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    size.width = static_cast<int>(w);
    size.height = static_cast<int>(h);
    return true;
}

bool readPng(std::span<const uint8_t> b, PictureSize& size) {
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length (13), type, width, height.
    if (b.size() < 24) return false;
    for (size_t i = 0; i < kSignature.size(); ++i)
        if (b[i] != kSignature[i]) return false;
    if (bigEndian(b, 8, 4) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return false;
    return accept(bigEndian(b, 16, 4), bigEndian(b, 20, 4), size);
}

// Start-of-frame markers: every coding but the huffman table (C4), arithmetic conditioning (CC) and
// the JPG extension (C8), which share the range.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(std::span<const uint8_t> b, PictureSize& size) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The scan (or the end) before any frame header: no size to be had.
        if (marker == 0xDA || marker == 0xD9) return false;
        const size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > b.size()) return false;
            return accept(bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2), size);
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadPictureSize(std::span<const uint8_t> bytes, PictureSize& size) {
    return readPng(bytes, size) || readJpeg(bytes, size);
}

}  // namespace fw
