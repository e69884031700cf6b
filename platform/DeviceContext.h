// The drawing surface behind a persistent picture, and the block copy
// between two of them.
#pragma once

#include "Numbers.h"

#include <functional>
#include <utility>

class QImage;
class QRect;

namespace forms {

// Names a persistent picture. Coordinates given to BitBlt are logical
// pixels; the context knows how many device pixels make one.
struct DeviceContext {
    DeviceContext(QImage* picture = nullptr, double ratio = 1.0,
                  std::function<void(const QRect&)> onChanged = {})
        : image(picture), devicePixelRatio(ratio), changed(std::move(onChanged)) {}

    QImage* image = nullptr;
    double devicePixelRatio = 1.0;
    // Told which device pixels a copy into the picture changed, so that only
    // those need to reach the screen.
    std::function<void(const QRect& deviceArea)> changed;
};

inline constexpr Long SRCCOPY = 0x00CC0020;

// Copies a block of pixels unchanged; returns nonzero on success. Rows that
// already hold the source's pixels are left alone and not reported.
Long BitBlt(const DeviceContext& destination, Long x, Long y, Long width, Long height,
            const DeviceContext& source, Long xSource, Long ySource, Long rasterOperation);

} // namespace forms
