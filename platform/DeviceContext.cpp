#include "DeviceContext.h"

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

// Row by row, unchanged; rows run bottom up when a block moves down within
// one picture, so no row is overwritten before it is read.
void copyRows(QImage& destination, const QImage& source, const Block& block) {
    const QRect& area = block.destination;
    const qsizetype destinationStride = destination.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    uchar* const destinationBits = destination.bits() + area.left() * sizeof(QRgb);
    const uchar* const sourceBits = source.constBits() + block.source.x() * sizeof(QRgb);
    const std::size_t rowBytes = area.width() * sizeof(QRgb);
    const bool bottomUp = &destination == &source && area.top() > block.source.y();
    for (int index = 0; index < area.height(); ++index) {
        const int row = bottomUp ? area.height() - 1 - index : index;
        std::memmove(destinationBits + (area.top() + row) * destinationStride,
                     sourceBits + (block.source.y() + row) * sourceStride, rowBytes);
    }
}

bool samePixelLayout(const QImage& destination, const QImage& source, double destinationRatio,
                     double sourceRatio) {
    return destinationRatio == sourceRatio && destination.format() == source.format() &&
           destination.depth() == 32;
}

// Pictures of different resolutions: scaled, nearest pixel, in logical units.
void paintBlock(DeviceContext destination, Long x, Long y, Long width, Long height,
                DeviceContext source, Long xSource, Long ySource) {
    // A shallow copy: painting detaches the destination, so a block copied
    // within one picture still reads the old pixels.
    const QImage sourcePicture = *source.image;
    const double ratio = source.devicePixelRatio;
    QPainter painter(destination.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(x, y, width, height), sourcePicture,
                      QRectF(xSource * ratio, ySource * ratio, width * ratio, height * ratio));
}

} // namespace

Long BitBlt(DeviceContext destination, Long x, Long y, Long width, Long height,
            DeviceContext source, Long xSource, Long ySource, Long rasterOperation) {
    if (destination.image == nullptr || source.image == nullptr || rasterOperation != SRCCOPY) {
        return 0;
    }
    if (destination.image->isNull() || source.image->isNull()) {
        return 1;
    }
    if (!samePixelLayout(*destination.image, *source.image, destination.devicePixelRatio,
                         source.devicePixelRatio)) {
        paintBlock(destination, x, y, width, height, source, xSource, ySource);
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
        copyRows(*destination.image, *source.image, block);
    }
    return 1;
}

} // namespace forms
