// An image drawn for one display ratio, among a few drawn for others, and
// the one to show at a ratio: cursors come at a handful of sizes, and the
// nearest keeps its pixels whole rather than scaled.
#pragma once

#include <span>

namespace forms {

struct ScaledImage {
    double scale;
    const char* file;
};

// The image drawn for the scale nearest `ratio`, the first of two as near.
const ScaledImage& NearestScaledImage(std::span<const ScaledImage> images, double ratio);

} // namespace forms
