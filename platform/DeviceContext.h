// The drawing surface behind a persistent picture, and the block copy
// between two of them.
#pragma once

#include "Numbers.h"

class QImage;

namespace forms {

// Names a persistent picture. Coordinates given to BitBlt are logical
// pixels; the context knows how many device pixels make one.
struct DeviceContext {
    QImage* image = nullptr;
    double devicePixelRatio = 1.0;
};

inline constexpr Long SRCCOPY = 0x00CC0020;

// Copies a block of pixels unchanged; returns nonzero on success.
Long BitBlt(DeviceContext destination, Long x, Long y, Long width, Long height,
            DeviceContext source, Long xSource, Long ySource, Long rasterOperation);

} // namespace forms
