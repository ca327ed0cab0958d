#include "framework/window_fit.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// The largest w × h of the shape `shapeW` : `shapeH` inside `boxW` × `boxH`, each side at least 1.
void largestInside(double shapeW, double shapeH, int boxW, int boxH, int& w, int& h) {
    if (shapeW <= 0 || shapeH <= 0 || boxW <= 0 || boxH <= 0) {
        w = std::max(1, boxW);
        h = std::max(1, boxH);
        return;
    }
    // Limited by the width when the box is narrower than the shape, else by the height.
    if (static_cast<double>(boxW) * shapeH <= static_cast<double>(boxH) * shapeW) {
        w = boxW;
        h = static_cast<int>(std::lround(static_cast<double>(boxW) * shapeH / shapeW));
    } else {
        h = boxH;
        w = static_cast<int>(std::lround(static_cast<double>(boxH) * shapeW / shapeH));
    }
    w = std::clamp(w, 1, boxW);
    h = std::clamp(h, 1, boxH);
}

PixelRect centred(int w, int h, const PixelRect& box) {
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

}  // namespace

PixelRect FitWindow(int width, int height, const PixelRect& area) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (area.width <= 0 || area.height <= 0) return {area.x, area.y, width, height};
    int w = width, h = height;
    if (w > area.width || h > area.height)
        largestInside(static_cast<double>(width), static_cast<double>(height), area.width, area.height, w, h);
    return centred(w, h, area);
}

PixelRect LetterboxRect(int width, int height, float designWidth, float designHeight) {
    int w = 0, h = 0;
    largestInside(static_cast<double>(designWidth), static_cast<double>(designHeight), width, height, w, h);
    return centred(w, h, {0, 0, std::max(1, width), std::max(1, height)});
}

}  // namespace fw
