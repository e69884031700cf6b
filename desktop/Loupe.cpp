#include "Loupe.h"

#include "ColourText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Border = 1;      // device pixels of dark edge around the square
constexpr int TextHeight = 18; // logical pixels of the hex strip
constexpr QRgb EdgeColour = 0xFF202020;
constexpr QRgb OffScreenColour = 0xFF808080;

// The screen whose device pixels hold `device`: Qt keeps each screen's top
// left corner in device pixels and scales only its size.
QScreen* ScreenOfDevicePoint(QPoint device) {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const QRect native(logical.topLeft(), logical.size() * screen->devicePixelRatio());
        if (native.contains(device)) {
            return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

Loupe::Loupe(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint) {
    setObjectName(QStringLiteral("loupe"));
    setWindowTitle(QStringLiteral("ルーペ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

int Loupe::Zoom(double ratio) {
    // Eight logical pixels per magnified pixel at every display ratio.
    return std::max(1, static_cast<int>(std::lround(8 * ratio)));
}

QRect Loupe::CentreCell(double ratio) {
    const int zoom = Zoom(ratio);
    return {Border + (Side / 2) * zoom, Border + (Side / 2) * zoom, zoom, zoom};
}

void Loupe::showAt(QPoint device, const QImage& block, QRgb centre) {
    QScreen* screen = ScreenOfDevicePoint(device);
    draw(block, centre, screen->devicePixelRatio());
    place(device, *screen);
    if (!isVisible()) {
        show();
    }
    update();
}

void Loupe::draw(const QImage& block, QRgb centre, double ratio) {
    const int zoom = Zoom(ratio);
    const int square = Side * zoom + 2 * Border;
    const int text = static_cast<int>(std::ceil(TextHeight * ratio));
    picture_ = QImage(square, square + text, QImage::Format_RGB32);
    picture_.fill(EdgeColour);
    // Whole device pixels per screen pixel, written straight into the rows.
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool inside = x < block.width() && y < block.height();
            const QRgb pixel = inside ? block.pixel(x, y) : 0;
            const QRgb shown = qAlpha(pixel) == 0 ? OffScreenColour : (pixel | 0xFF000000U);
            for (int row = 0; row < zoom; ++row) {
                auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(Border + y * zoom + row));
                std::fill_n(line + Border + static_cast<std::ptrdiff_t>(x) * zoom, zoom, shown);
            }
        }
    }
    QPainter painter(&picture_);
    // The centre pixel's frame lies outside its block, so the block keeps its colour.
    const QRect cell = CentreCell(ratio);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(cell.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(cell.adjusted(-2, -2, 1, 1));
    QFont font = this->font();
    font.setPixelSize(static_cast<int>(std::lround(12 * ratio)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, square, square, text), Qt::AlignCenter,
                     QLatin1Char('#') + PlainHexText(centre));
    painter.end();
    picture_.setDevicePixelRatio(ratio);
    setFixedSize(static_cast<int>(std::ceil(picture_.width() / ratio)),
                 static_cast<int>(std::ceil(picture_.height() / ratio)));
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
