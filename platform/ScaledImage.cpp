/*
 * Scans the list once for the image whose scale differs least from the ratio; the list must not be
 * empty.
 */
#include "ScaledImage.h"

#include <cmath>

namespace forms {

const ScaledImage& NearestScaledImage(std::span<const ScaledImage> images, double ratio) {
    const ScaledImage* nearest = images.data();
    for (const ScaledImage& image : images) {
        if (std::abs(image.scale - ratio) < std::abs(nearest->scale - ratio)) {
            nearest = &image;
        }
    }
    return *nearest;
}

} // namespace forms
