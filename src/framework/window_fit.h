#pragma once

namespace fw {

// A rectangle of whole pixels (or screen coordinates), top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Where a window asked for as `width` × `height` goes in `area` (the display's usable part): as asked
// when it fits, else the largest size of the same shape that does; centred in the area either way.
// Each side is at least 1.
PixelRect FitWindow(int width, int height, const PixelRect& area);

// Where a picture of `designWidth` × `designHeight` is drawn in an output of `width` × `height` pixels:
// the largest rectangle of the picture's shape, centred; what is left on two sides are bars.
PixelRect LetterboxRect(int width, int height, float designWidth, float designHeight);

}  // namespace fw
