// Reading a persistent picture's device pixels in tests.
#pragma once

#include "platform/Numbers.h"

#include <QImage>
#include <QPoint>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace forms::test {

inline Long packedAt(const QImage& picture, int x, int y) {
    const QRgb pixel = picture.pixel(x, y);
    return RGB(static_cast<Integer>(qRed(pixel)), static_cast<Integer>(qGreen(pixel)),
               static_cast<Integer>(qBlue(pixel)));
}

// The pen width of lines and circles in device pixels: one logical pixel,
// rounded to whole device pixels.
inline int penWidthOf(const QImage& picture) {
    return static_cast<int>(std::lround(picture.devicePixelRatio()));
}

// Device pixels per logical pixel across a picture made for a box of this
// logical width: its own width over the box's, which differs from the ratio
// where the device width was rounded (209 logical pixels at 1.5 are 314).
inline double deviceFactor(const QImage& picture, int logicalWidth) {
    return static_cast<double>(picture.width()) / logicalWidth;
}

// Filled boxes and block copies cover the device pixels whose centres lie
// inside them: an edge at a logical coordinate falls before this pixel. At a
// ratio such as 1.5 a logical pixel covers one or two device pixels.
inline int deviceEdge(double logical, double factor) {
    return static_cast<int>(std::ceil(logical * factor - 0.5));
}

// The device pixel under a logical point: where lines start and end and
// circles are centred.
inline QPoint devicePoint(QPointF logical, double factor) {
    return {static_cast<int>(std::floor(logical.x() * factor)),
            static_cast<int>(std::floor(logical.y() * factor))};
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
