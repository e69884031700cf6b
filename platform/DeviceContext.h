// The drawing surface behind a persistent picture, and the block copy
// between two of them.
#pragma once

#include "Numbers.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <utility>

class QImage;

namespace forms {

class OwedGrid;

// What the owner of a picture knows of the last block copy into it. A copy
// of the same block from the same source, unchanged since, need only compare
// the rows the owner drew on since: every other row still holds the source's
// pixels. A picture's cache key changes with every write to it, so a key that
// differs from the one noted means writes nobody told of.
struct CopyRecord {
    qint64 sourceKey = 0;  // the source's key when copied; 0: no copy to build on
    QRect block;           // the device pixels copied, as clipped
    QPoint from;           // where in the source they came from
    qint64 pictureKey = 0; // the picture's key after its owner's last drawing
    QRect drawnSince;      // device pixels the owner drew on since the copy
};

// Names a persistent picture. Coordinates given to BitBlt are logical
// pixels; the context knows how many device pixels make one.
struct DeviceContext {
    DeviceContext(QImage* picture = nullptr, double ratio = 1.0,
                  std::function<void(const QRect&)> onChanged = {}, CopyRecord* record = nullptr)
        : image(picture), devicePixelRatio(ratio), changed(std::move(onChanged)), copies(record) {}

    QImage* image = nullptr;
    double devicePixelRatio = 1.0;
    // Told which device pixels a copy into the picture changed, so that only
    // those need to reach the screen.
    std::function<void(const QRect& deviceArea)> changed;
    // Kept by the picture's owner, who notes its own drawing in it; none for
    // a picture whose writes nobody follows.
    CopyRecord* copies = nullptr;
    // A picture may owe its image a grid it was drawn with (OwedGrid.h):
    // `settle` writes it in, and must run before anything else touches the
    // image's pixels; a block copy from it may take the owed rows instead.
    std::function<void()> settle;
    std::function<OwedGrid*()> owed;
};

inline constexpr Long SRCCOPY = 0x00CC0020;

// Copies a block of pixels unchanged; returns nonzero on success. Rows that
// already hold the source's pixels are left alone and not reported.
Long BitBlt(const DeviceContext& destination, Long x, Long y, Long width, Long height,
            const DeviceContext& source, Long xSource, Long ySource, Long rasterOperation);

} // namespace forms
