// The magnifier beside the pointer while a colour is picked from the screen:
// a square of device pixels, each drawn as a block of whole device pixels
// (nearest neighbour, no smoothing), the centre pixel framed, its hex value
// beneath. A frameless tool window that never takes the focus or the mouse.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QWidget>

class QScreen;

class Loupe : public QWidget {
public:
    // Device pixels of the screen across the square (odd: one centre pixel).
    static constexpr int Side = 15;
    // Logical pixels from the pointer to the loupe's near corner: well clear
    // of the square it reads, so the loupe never magnifies itself.
    static constexpr int Offset = 24;

    explicit Loupe(QWidget* parent = nullptr);

    // Shows `block` (Side × Side device pixels around the pointer at `device`)
    // and the colour of its centre, beside the pointer.
    void showAt(QPoint device, const QImage& block, QRgb centre);

    // What is drawn, one pixel per device pixel of the loupe.
    const QImage& picture() const { return picture_; }
    // Screen device pixels per magnified pixel at a display ratio.
    static int Zoom(double ratio);
    // Where the centre pixel's block lies in picture().
    static QRect CentreCell(double ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(const QImage& block, QRgb centre, double ratio);
    void place(QPoint device, const QScreen& screen);

    QImage picture_;
};
