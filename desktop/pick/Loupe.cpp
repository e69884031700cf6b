#include "Loupe.h"

#include "DeviceScreens.h"
#include "desktop/window/ChannelValues.h"

#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Border = 1;      // device pixels of dark edge around the square
constexpr int TextHeight = 18; // logical pixels of the caption strip
constexpr int Width = 120;     // logical pixels the square aims at
constexpr int FewestCells = 7; // enough to show a 5 × 5 sample inside its neighbours
constexpr QRgb EdgeColour = 0xFF202020;
// The hatch beyond the screen: light stripes of HatchStripe device pixels
// every HatchPeriod, diagonal, so even a 4 × 4 cell holds both colours.
constexpr QRgb HatchLight = 0xFFC8C8C8;
constexpr QRgb HatchDark = 0xFF484848;
constexpr int HatchPeriod = 6;
constexpr int HatchStripe = 2;

// The top left corner, in device pixels, of a loupe of `size` beside the
// pointer at `device`: `offset` below and to the right of it, or above and to
// the left where `area` ends, and inside `area` where the pointer is beyond it.
QPoint BesidePointer(QPoint device, QSize size, int offset, const QRect& area) {
    QPoint corner = device + QPoint(offset, offset);
    if (corner.x() + size.width() - 1 > area.right()) {
        corner.setX(device.x() - offset - size.width());
    }
    if (corner.y() + size.height() - 1 > area.bottom()) {
        corner.setY(device.y() - offset - size.height());
    }
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height())));
    return corner;
}

struct AxisPlace {
    int logical; // from the screen's top left corner, as Qt places a window
    int device;  // where Qt then shows it
};

// Qt keeps a screen's top left corner in device pixels and rounds a window's
// logical offset from it times the ratio: the logical offset nearest
// `deviceOffset` whose device one stays within 0..room.
AxisPlace OnMonitor(int deviceOffset, int room, double ratio) {
    const auto shownAt = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    int logical = static_cast<int>(std::lround(deviceOffset / ratio));
    if (shownAt(logical) > room) {
        --logical;
    }
    if (shownAt(logical) < 0) {
        ++logical;
    }
    return {logical, shownAt(logical)};
}

} // namespace

Loupe::Loupe(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("loupe"));
    setWindowTitle(QStringLiteral("ルーペ"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An empty input shape on the X server: a quick press that lands where
    // the loupe was drawn a moment before goes to the window beneath.
    setWindowFlag(Qt::WindowTransparentForInput);
    setFocusPolicy(Qt::NoFocus);
}

int Loupe::DefaultZoom(double ratio) {
    // The nearest to eight logical pixels, the larger of two as near.
    const double wanted = 8 * ratio;
    int best = Zooms.front();
    for (const int zoom : Zooms) {
        if (std::abs(zoom - wanted) <= std::abs(best - wanted)) {
            best = zoom;
        }
    }
    return best;
}

int Loupe::Cells(int zoom, double ratio) {
    const int cells = static_cast<int>(std::ceil(Width * ratio / zoom));
    return std::max(FewestCells, cells | 1);
}

QRgb Loupe::OffScreenPixel(QPoint picturePixel) {
    return (picturePixel.x() + picturePixel.y()) % HatchPeriod < HatchStripe ? HatchLight
                                                                             : HatchDark;
}

int Loupe::zoomFor(double ratio) const {
    return chosenZoom_.value_or(DefaultZoom(ratio));
}

int Loupe::FrameRing(double ratio) {
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

int Loupe::cellsAt(QPoint device) const {
    const double ratio = NearestDeviceScreen(device, monitors_).screen->devicePixelRatio();
    return Cells(zoomFor(ratio), ratio);
}

int Loupe::zoomBy(int steps) {
    const auto* now = std::find(Zooms.begin(), Zooms.end(), zoomFor(ratio_));
    const auto index = std::clamp<std::ptrdiff_t>((now - Zooms.begin()) + steps, 0,
                                                  static_cast<std::ptrdiff_t>(Zooms.size()) - 1);
    chosenZoom_ = Zooms.at(static_cast<std::size_t>(index));
    return *chosenZoom_;
}

QRect Loupe::cellRect(QPoint offset) const {
    const QPoint cell = offset + QPoint(shownCells_ / 2, shownCells_ / 2);
    return {Border + cell.x() * shownZoom_, Border + cell.y() * shownZoom_, shownZoom_, shownZoom_};
}

void Loupe::showAt(QPoint device, const QImage& block, std::optional<QRgb> colour,
                   PickSample sample) {
    const DeviceScreen on = NearestDeviceScreen(device, monitors_);
    ratio_ = on.screen->devicePixelRatio();
    draw(block, sample, ratio_);
    drawCaption(colour, sample, ratio_);
    picture_.setDevicePixelRatio(ratio_);
    setFixedSize(static_cast<int>(std::ceil(picture_.width() / ratio_)),
                 static_cast<int>(std::ceil(picture_.height() / ratio_)));
    place(device, on);
    if (!isVisible()) {
        show();
    }
    update();
}

void Loupe::draw(const QImage& block, PickSample sample, double ratio) {
    shownZoom_ = zoomFor(ratio);
    shownCells_ = block.width();
    const int square = shownCells_ * shownZoom_ + 2 * Border;
    const int text = static_cast<int>(std::ceil(TextHeight * ratio));
    picture_ = QImage(square, square + text, QImage::Format_RGB32);
    picture_.fill(EdgeColour);
    drawCells(block);
    drawFrame(sample, ratio);
}

// Whole device pixels per screen pixel, written straight into the rows.
void Loupe::drawCells(const QImage& block) {
    for (int y = 0; y < shownCells_; ++y) {
        for (int x = 0; x < shownCells_; ++x) {
            const QRgb pixel = y < block.height() ? block.pixel(x, y) : 0;
            const bool onScreen = qAlpha(pixel) != 0;
            const int left = Border + x * shownZoom_;
            for (int row = Border + y * shownZoom_; row < Border + (y + 1) * shownZoom_; ++row) {
                auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(row));
                for (int column = left; column < left + shownZoom_; ++column) {
                    line[column] =
                        onScreen ? (pixel | 0xFF000000U) : OffScreenPixel(QPoint(column, row));
                }
            }
        }
    }
}

// The frame lies outside the sampled square, so its cells keep their colour:
// black, white and black rings, so that on any pattern one of them differs
// from the cells on either side of it.
void Loupe::drawFrame(PickSample sample, double ratio) {
    const int half = SampleSide(sample) / 2;
    const QRect taken = cellRect(QPoint(-half, -half)).united(cellRect(QPoint(half, half)));
    const int ring = FrameRing(ratio);
    QPainter painter(&picture_);
    for (int out = 1; out <= 3 * ring; ++out) {
        const bool white = (out - 1) / ring == 1;
        painter.setPen(QPen(white ? Qt::white : Qt::black, 0));
        painter.drawRect(taken.adjusted(-out, -out, out - 1, out - 1));
    }
}

void Loupe::drawCaption(std::optional<QRgb> colour, PickSample sample, double ratio) {
    const QString what = colour ? QLatin1Char('#') + PlainHexText(*colour) : OffScreenText();
    caption_ = what + QStringLiteral("  ") + SampleLabel(sample);
    setAccessibleDescription(caption_);
    const int square = shownCells_ * shownZoom_ + 2 * Border;
    QPainter painter(&picture_);
    QFont font = this->font();
    font.setPixelSize(static_cast<int>(std::lround(12 * ratio)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, square, picture_.width(), picture_.height() - square),
                     Qt::AlignCenter, caption_);
}

// In device pixels, as the monitors are counted: beside the pointer, over to
// its other side where the monitor ends, and onto the monitor where the
// pointer is beyond every one.
void Loupe::place(QPoint device, const DeviceScreen& on) {
    const double ratio = on.screen->devicePixelRatio();
    const QSize size(static_cast<int>(std::lround(width() * ratio)),
                     static_cast<int>(std::lround(height() * ratio)));
    const QPoint corner =
        BesidePointer(device, size, static_cast<int>(std::lround(Offset * ratio)), on.device);
    const QPoint origin = on.device.topLeft();
    const AxisPlace x = OnMonitor(corner.x() - origin.x(), on.device.width() - size.width(), ratio);
    const AxisPlace y =
        OnMonitor(corner.y() - origin.y(), on.device.height() - size.height(), ratio);
    const QPoint position = origin + QPoint(x.logical, y.logical);
    if (beforeCovering_ && (!isVisible() || pos() != position)) {
        beforeCovering_(QRect(origin + QPoint(x.device, y.device), size));
    }
    move(position);
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(EdgeColour));
    painter.drawImage(QPointF(0, 0), picture_);
}
