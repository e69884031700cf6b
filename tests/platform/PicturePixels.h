// Reading a persistent picture's device pixels in tests.
#pragma once

#include "platform/Numbers.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace forms::test {

inline Long packedAt(const QImage& picture, int x, int y) {
    const QRgb pixel = picture.pixel(x, y);
    return RGB(static_cast<Integer>(qRed(pixel)), static_cast<Integer>(qGreen(pixel)),
               static_cast<Integer>(qBlue(pixel)));
}

// Device pixels in one logical pixel: the pen width of lines and circles.
inline int penWidthOf(const QImage& picture) {
    return static_cast<int>(std::lround(picture.devicePixelRatio()));
}

using PixelPredicate = std::function<bool(int x, int y)>;

// Every device pixel holds `colour` where `covered` says so and
// `background` elsewhere; names the first pixel that does not.
inline testing::AssertionResult pixelsAre(const QImage& picture, const PixelPredicate& covered,
                                          Long colour, Long background) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Long expected = covered(x, y) ? colour : background;
            const Long actual = packedAt(picture, x, y);
            if (actual != expected) {
                return testing::AssertionFailure() << "device pixel (" << x << ", " << y << ") is "
                                                   << actual << ", not " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

} // namespace forms::test
