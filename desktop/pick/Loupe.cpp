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

} // namespace

Loupe::Loupe(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("loupe"));
    setWindowTitle(QStringLiteral("ルーペ"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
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

int Loupe::cellsAt(QPoint device) const {
    const double ratio = ScreenOfDevicePoint(device)->devicePixelRatio();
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
    QScreen* screen = ScreenOfDevicePoint(device);
    ratio_ = screen->devicePixelRatio();
    draw(block, sample, ratio_);
    drawCaption(colour, sample, ratio_);
    picture_.setDevicePixelRatio(ratio_);
    setFixedSize(static_cast<int>(std::ceil(picture_.width() / ratio_)),
                 static_cast<int>(std::ceil(picture_.height() / ratio_)));
    place(device, *screen);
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
    drawFrame(sample);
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

// The frame lies outside the sampled square, so its cells keep their colour.
void Loupe::drawFrame(PickSample sample) {
    const int half = SampleSide(sample) / 2;
    const QRect taken = cellRect(QPoint(-half, -half)).united(cellRect(QPoint(half, half)));
    QPainter painter(&picture_);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(taken.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(taken.adjusted(-2, -2, 1, 1));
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

void Loupe::place(QPoint device, const QScreen& screen) {
    const QRect area = screen.geometry();
    const QPoint pointer =
        area.topLeft() + (QPointF(device - area.topLeft()) / screen.devicePixelRatio()).toPoint();
    QPoint corner = pointer + QPoint(Offset, Offset);
    // Over to the other side of the pointer where the screen ends.
    if (corner.x() + width() > area.right()) {
        corner.setX(pointer.x() - Offset - width());
    }
    if (corner.y() + height() > area.bottom()) {
        corner.setY(pointer.y() - Offset - height());
    }
    move(corner);
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(EdgeColour));
    painter.drawImage(QPointF(0, 0), picture_);
}
