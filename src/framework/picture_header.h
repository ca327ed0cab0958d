#pragma once

#include <cstdint>
#include <span>

namespace fw {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG picture declares in its header, read without decoding anything; false when
// the bytes are neither, or the header is cut short or declares an empty or absurd size.
bool ReadPictureSize(std::span<const uint8_t> bytes, PictureSize& size);

}  // namespace fw
