#include "DeviceContext.h"

#include "OwedGrid.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace forms {

namespace {

// Far beyond any picture, and safe to add two of in an int.
constexpr double deviceLimit = 1 << 28;

// Device pixels per logical pixel along one side of a picture: its device
// extent over the logical extent it was made for, as filled boxes count them
// (at ratio 1.5 a side of 209 logical pixels has 314 device pixels).
double deviceFactor(int deviceExtent, double ratio) {
    const double logical = std::round(deviceExtent / ratio);
    return logical > 0 ? deviceExtent / logical : ratio;
}

// The first device pixel whose centre lies at or after a logical edge: a
// block covers the pixels a filled box of the same place covers, and blocks
// side by side neither overlap nor leave a gap at a ratio such as 1.5.
int deviceEdge(double logical, double factor) {
    return static_cast<int>(
        std::clamp(std::ceil(logical * factor - 0.5), -deviceLimit, deviceLimit));
}

struct Block {
    QRect destination;
    QPoint source;
};

// Cuts the block to the parts inside both pictures, keeping the two in step.
Block clipped(Block block, const QImage& destination, const QImage& source) {
    const QRect sourceArea(block.source, block.destination.size());
    const QRect sourceInside = sourceArea & source.rect();
    const QPoint sourceShift = sourceInside.topLeft() - sourceArea.topLeft();
    const QRect destinationArea(block.destination.topLeft() + sourceShift, sourceInside.size());
    const QRect destinationInside = destinationArea & destination.rect();
    const QPoint destinationShift = destinationInside.topLeft() - destinationArea.topLeft();
    return {destinationInside, sourceInside.topLeft() + destinationShift};
}

// The changed rows of a copy, gathered into bands of consecutive rows.
class ChangedBands {
public:
    ChangedBands(const DeviceContext& destination, QPoint origin)
        : report_(destination.changed), origin_(origin) {}
    ~ChangedBands() { close(); }
    ChangedBands(const ChangedBands&) = delete;
    ChangedBands& operator=(const ChangedBands&) = delete;

    void add(int row, int first, int last) {
        if (band_.isEmpty()) {
            band_.setCoords(first, row, last, row);
            return;
        }
        band_.setCoords(std::min(band_.left(), first), std::min(band_.top(), row),
                        std::max(band_.right(), last), std::max(band_.bottom(), row));
    }
    // A row that did not change ends the band.
    void close() {
        if (!band_.isEmpty() && report_) {
            report_(band_.translated(origin_));
        }
        band_ = QRect();
    }

private:
    const std::function<void(const QRect&)>& report_;
    QPoint origin_;
    QRect band_;
};

// The part of the block, in its own coordinates, that may differ from the
// source: all of it unless the destination's record shows the same copy from
// the same unchanged source, with only its owner's drawing since.
QRect partThatMayDiffer(const DeviceContext& destination, const QImage& source,
                        const Block& block) {
    const QRect& area = block.destination;
    const CopyRecord* const record = destination.copies;
    if (&source == destination.image || record == nullptr || record->sourceKey == 0 ||
        record->sourceKey != source.cacheKey() || record->block != area ||
        record->from != block.source || record->pictureKey != destination.image->cacheKey()) {
        return {QPoint(0, 0), area.size()};
    }
    return (record->drawnSince & area).translated(-area.topLeft());
}

// Row by row, unchanged; rows run bottom up when a block moves down within
// one picture, so no row is overwritten before it is read. Only the pixels
// from the first to the last that differ are written. `sourceRow(y)` gives
// the source's device row y, indexed by device x.
template <class SourceRow>
void copyRows(const DeviceContext& destinationContext, const QImage& source, const Block& block,
              SourceRow sourceRow) {
    const QRect part = partThatMayDiffer(destinationContext, source, block);
    if (part.isEmpty()) {
        return;
    }
    QImage& destination = *destinationContext.image;
    const QRect& area = block.destination;
    const qsizetype destinationStride = destination.bytesPerLine();
    uchar* const destinationBits = destination.bits() + (area.left() + part.left()) * sizeof(QRgb);
    const int sourceLeft = block.source.x() + part.left();
    const int width = part.width();
    const std::size_t rowBytes = width * sizeof(QRgb);
    const bool bottomUp = &destination == &source && area.top() > block.source.y();
    ChangedBands changed(destinationContext, area.topLeft() + QPoint(part.left(), 0));
    for (int index = part.top(); index <= part.bottom(); ++index) {
        const int row = bottomUp ? part.bottom() - (index - part.top()) : index;
        auto* const to =
            reinterpret_cast<QRgb*>(destinationBits + (area.top() + row) * destinationStride);
        const QRgb* const from = sourceRow(block.source.y() + row) + sourceLeft;
        if (std::memcmp(to, from, rowBytes) == 0) {
            changed.close();
            continue;
        }
        int first = 0;
        while (to[first] == from[first]) {
            ++first;
        }
        int last = width - 1;
        while (to[last] == from[last]) {
            --last;
        }
        std::memmove(to + first, from + first, (last - first + 1) * sizeof(QRgb));
        changed.add(row, first, last);
    }
}

// From the source's own pixels, or from the grid it owes when the block lies
// inside it: the owed pixels are then written once, into the destination.
void copyBlock(const DeviceContext& destination, const DeviceContext& source, const Block& block) {
    const QImage& picture = *source.image;
    OwedGrid* const owed = source.owed ? source.owed() : nullptr;
    if (owed != nullptr && owed->area().contains(QRect(block.source, block.destination.size()))) {
        copyRows(destination, picture, block, [owed](int y) { return owed->row(y); });
        return;
    }
    if (source.settle) {
        source.settle();
    }
    const uchar* const bits = picture.constBits();
    const qsizetype stride = picture.bytesPerLine();
    copyRows(destination, picture, block,
             [bits, stride](int y) { return reinterpret_cast<const QRgb*>(bits + y * stride); });
}

// After a copy the block holds the source's pixels.
void noteCopy(const DeviceContext& destination, const QImage& source, const Block& block) {
    if (destination.copies == nullptr) {
        return;
    }
    const bool samePicture = destination.image == &source;
    *destination.copies = {samePicture ? 0 : source.cacheKey(), block.destination, block.source,
                           destination.image->cacheKey(), QRect()};
}

bool samePixelLayout(const QImage& destination, const QImage& source, double destinationRatio,
                     double sourceRatio) {
    return destinationRatio == sourceRatio && destination.format() == source.format() &&
           destination.depth() == 32;
}

// Pictures of different resolutions: scaled, nearest pixel, in logical units.
void paintBlock(const DeviceContext& destination, Long x, Long y, Long width, Long height,
                const DeviceContext& source, Long xSource, Long ySource) {
    // A shallow copy: painting detaches the destination, so a block copied
    // within one picture still reads the old pixels.
    const QImage sourcePicture = *source.image;
    const double ratio = source.devicePixelRatio;
    QPainter painter(destination.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF area(x, y, width, height);
    painter.drawImage(area, sourcePicture,
                      QRectF(xSource * ratio, ySource * ratio, width * ratio, height * ratio));
    if (destination.changed) {
        const double destinationRatio = destination.devicePixelRatio;
        const QRect device =
            QRectF(area.topLeft() * destinationRatio, area.size() * destinationRatio)
                .toAlignedRect() &
            destination.image->rect();
        if (!device.isEmpty()) {
            destination.changed(device);
        }
    }
}

} // namespace

Long BitBlt(const DeviceContext& destination, Long x, Long y, Long width, Long height,
            const DeviceContext& source, Long xSource, Long ySource, Long rasterOperation) {
    if (destination.image == nullptr || source.image == nullptr || rasterOperation != SRCCOPY) {
        return 0;
    }
    if (destination.image->isNull() || source.image->isNull()) {
        return 1;
    }
    // Whatever the destination owes would be written over the copy later.
    if (destination.settle) {
        destination.settle();
    }
    if (!samePixelLayout(*destination.image, *source.image, destination.devicePixelRatio,
                         source.devicePixelRatio)) {
        if (source.settle) {
            source.settle();
        }
        paintBlock(destination, x, y, width, height, source, xSource, ySource);
        if (destination.copies != nullptr) {
            *destination.copies = {};
        }
        return 1;
    }
    const double ratio = destination.devicePixelRatio;
    const double across = deviceFactor(destination.image->width(), ratio);
    const double down = deviceFactor(destination.image->height(), ratio);
    const int left = deviceEdge(x, across);
    const int top = deviceEdge(y, down);
    const QRect area(left, top, deviceEdge(static_cast<double>(x) + width, across) - left,
                     deviceEdge(static_cast<double>(y) + height, down) - top);
    const QPoint from(deviceEdge(xSource, deviceFactor(source.image->width(), ratio)),
                      deviceEdge(ySource, deviceFactor(source.image->height(), ratio)));
    const Block block = clipped({area, from}, *destination.image, *source.image);
    if (!block.destination.isEmpty()) {
        copyBlock(destination, source, block);
        noteCopy(destination, *source.image, block);
    }
    return 1;
}

} // namespace forms
