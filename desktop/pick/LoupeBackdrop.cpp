#include "LoupeBackdrop.h"

#include "ScreenPixels.h"

#include <QPainter>

namespace {

// Where the loupe's window may lie beyond the rectangle it was placed at:
// Qt rounds a logical position and size to device pixels.
constexpr int Slack = 2;

// The part of `from` (placed at `fromRect`) inside `into` (placed at `intoRect`).
void CopyOverlap(QImage& into, const QRect& intoRect, const QImage& from, const QRect& fromRect) {
    const QRect overlap = intoRect & fromRect;
    if (overlap.isEmpty()) {
        return;
    }
    QPainter painter(&into);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(overlap.topLeft() - intoRect.topLeft(), from,
                      QRect(overlap.topLeft() - fromRect.topLeft(), overlap.size()));
}

} // namespace

void LoupeBackdrop::cover(const QRect& device, ScreenPixels& pixels) {
    const QRect wanted = device.adjusted(-Slack, -Slack, Slack, Slack);
    QImage behind = pixels.area(wanted);
    CopyOverlap(behind, wanted, behind_, covered_);
    covered_ = wanted;
    behind_ = std::move(behind);
}

void LoupeBackdrop::clear() {
    covered_ = QRect();
    behind_ = QImage();
}

void LoupeBackdrop::showIn(QImage& block, QPoint topLeft) const {
    CopyOverlap(block, QRect(topLeft, block.size()), behind_, covered_);
}
