// The magnifier beside the pointer while a colour is picked from the screen:
// a square of device pixels, each drawn as a block of whole device pixels
// (nearest neighbour, no smoothing), the sampled square framed, its colour and
// the kind of sample beneath. What lies beyond every screen is hatched, so it
// is never taken for a colour. A frameless tool window that never takes the
// focus or the mouse: a press where it lies goes to what lies beneath;
// assistive tools read it as "ルーペ" with its caption. It is
// always on the monitor that holds the pointer, or the nearest one, beside
// the pointer, as the monitors are counted in device pixels.
#pragma once

#include "DeviceScreens.h"
#include "PickSample.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QScreen;

class Loupe : public QWidget {
public:
    // Device pixels of the loupe per device pixel of the screen.
    static constexpr std::array<int, 4> Zooms{4, 8, 16, 32};
    // Logical pixels from the pointer to the loupe's near corner: well clear
    // of the square it reads, so the loupe never magnifies itself.
    static constexpr int Offset = 24;

    explicit Loupe(QWidget* parent = nullptr);

    // The zoom before any is chosen: about eight logical pixels a cell.
    static int DefaultZoom(double ratio);
    // Screen device pixels across the square at a zoom and display ratio
    // (odd, one centre pixel): the square stays about as wide on the screen,
    // and never holds fewer than seven.
    static int Cells(int zoom, double ratio);
    // A cell beyond the screen, at a device pixel of the picture: a hatch of
    // two colours that no cell of a real pixel, one colour, can show.
    static QRgb OffScreenPixel(QPoint picturePixel);
    // Device pixels across each of the frame's three rings (black, white,
    // black, outward from the sampled square) at a display ratio: a frame
    // that grows with the display, and shows on any pattern.
    static int FrameRing(double ratio);

    // The monitors as the display server reports them (none: Qt's screens).
    void setMonitors(std::vector<QRect> reported) { monitors_ = std::move(reported); }
    // Told of the device pixels of the root window the loupe is about to
    // cover, before it is shown or moved there.
    void setBeforeCovering(std::function<void(const QRect&)> covering) {
        beforeCovering_ = std::move(covering);
    }

    // The square to read for the screen that holds `device`.
    int cellsAt(QPoint device) const;
    // Steps through Zooms (positive: larger), stopping at either end; the zoom now.
    int zoomBy(int steps);
    // The zoom the user chose, for the next pick's loupe; none before a choice.
    std::optional<int> chosenZoom() const { return chosenZoom_; }
    void setChosenZoom(std::optional<int> zoom) { chosenZoom_ = zoom; }

    // Shows `block` (cellsAt(device) square device pixels around the pointer at
    // `device`), framing the square that `sample` takes, and `colour` taken
    // from it, or that there is none: beyond the screen.
    void showAt(QPoint device, const QImage& block, std::optional<QRgb> colour, PickSample sample);

    // What is drawn, one pixel per device pixel of the loupe.
    const QImage& picture() const { return picture_; }
    // What the strip under the square says.
    const QString& caption() const { return caption_; }
    int zoom() const { return shownZoom_; }
    int cells() const { return shownCells_; }
    // Where the block of the screen pixel `offset` from the centre lies in picture().
    QRect cellRect(QPoint offset) const;

    static QString OffScreenText() { return QStringLiteral("画面の外"); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int zoomFor(double ratio) const;
    void draw(const QImage& block, PickSample sample, double ratio);
    void drawCells(const QImage& block);
    void drawFrame(PickSample sample, double ratio);
    void drawCaption(std::optional<QRgb> colour, PickSample sample, double ratio);
    void place(QPoint device, const DeviceScreen& on);

    std::optional<int> chosenZoom_;
    double ratio_ = 1;
    int shownZoom_ = 0;
    int shownCells_ = 0;
    QImage picture_;
    QString caption_;
    std::vector<QRect> monitors_;
    std::function<void(const QRect&)> beforeCovering_;
};
