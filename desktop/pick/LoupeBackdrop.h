// What the screen shows behind the loupe: read just before the loupe covers
// it, so that a press or a move that lands where the loupe lies still reads
// what the user saw there a moment before, not the loupe's own picture.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class ScreenPixels;

class LoupeBackdrop {
public:
    // The loupe is about to cover `device` (device pixels of the root
    // window): what it covers already comes from what was behind it before.
    void cover(const QRect& device, ScreenPixels& pixels);
    // The loupe is gone: nothing of the screen is behind it.
    void clear();
    // Puts what lies behind the loupe into `block`, the screen's device
    // pixels from `topLeft` on.
    void showIn(QImage& block, QPoint topLeft) const;

private:
    QRect covered_;
    QImage behind_;
};
