// The floor of a step: a stand-in window of the picker's layout that does only
// what any window showing the same change must do, with nothing of the
// picker's own work. Its parts are plain Qt widgets at the picker's places
// and in the picker's font, and each step writes what the picker's step
// changes on screen, in the cheapest way Qt offers:
//
// The fields are frameless: a frame is the style's cost, not the text's.
//
// - a move on the bar: every pixel of the map's picture (one QImage::fill of a
//   new colour), the swatch, the pointer strip's two small areas, and three
//   fields' texts (the channel, the hex, the luminance);
// - a move on the map: the marker's old and new areas (13 x 13 pixels each),
//   the swatch and three fields' texts (one channel, the hex, the luminance);
// - a keystroke in the red field: QLineEdit's own editing, then every pixel of
//   the map, the swatch and two fields' texts (the hex, the luminance).
//
// Measured through the same harness as the picker and QColorDialog, its cost
// per step is what Qt and the X server take for the visible change alone.
#pragma once

#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResource>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>

namespace bench {

// A picture at device resolution, shown as the picker's boxes show theirs:
// each exposed rectangle copied under a clip of its own.
class FloorPicture : public QWidget {
public:
    FloorPicture(QWidget* parent, QRect place) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
    }
    QImage& picture() {
        const double ratio = devicePixelRatioF();
        const QSize device = (QSizeF(size()) * ratio).toSize();
        if (picture_.size() != device) {
            picture_ = QImage(device, QImage::Format_RGB32);
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::white);
        }
        return picture_;
    }
    // A square of the picture in logical pixels, filled and marked for repaint.
    void fillSquare(QPoint centre, int half, QRgb colour) {
        const QRect logical(centre - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1));
        const double ratio = devicePixelRatioF();
        const QRect device =
            QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
                .toAlignedRect() &
            picture().rect();
        for (int y = device.top(); y <= device.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            std::fill(row + device.left(), row + device.right() + 1, colour);
        }
        update(logical);
    }
    std::function<void(QPoint)> onDrag;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const double ratio = picture().devicePixelRatio();
        for (const QRect& exposed : event->region()) {
            painter.setClipRect(exposed);
            painter.drawImage(
                QRectF(exposed), picture_,
                QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if ((event->buttons() & Qt::LeftButton) && onDrag) {
            onDrag(event->position().toPoint());
        }
    }
    void mousePressEvent(QMouseEvent* event) override { mouseMoveEvent(event); }

private:
    QImage picture_;
};

class FloorWindow : public QWidget {
public:
    FloorWindow() {
        setFont(captionFont());
        resize(378, 273);
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            fields_[index] = new QLineEdit(QStringLiteral("0"), this);
            fields_[index]->setGeometry(320, 8 + 24 * static_cast<int>(index), 33, 18);
            fields_[index]->setAlignment(Qt::AlignRight);
            fields_[index]->setFrame(false);
        }
        hex_ = new QLineEdit(QStringLiteral("000000"), this);
        hex_->setGeometry(288, 120, 65, 18);
        hex_->setFrame(false);
        luminance_ = new QLineEdit(QStringLiteral("0"), this);
        luminance_->setGeometry(320, 84, 33, 18);
        luminance_->setReadOnly(true);
        luminance_->setFrame(false);
        map_ = new FloorPicture(this, QRect(8, 8, 209, 209));
        pointer_ = new FloorPicture(this, QRect(224, 0, 43, 225));
        bar_ = new FloorPicture(this, QRect(232, 8, 25, 210));
        swatch_ = new FloorPicture(this, QRect(288, 144, 65, 33));
        bar_->onDrag = [this](QPoint at) { barStep(at.y()); };
        map_->onDrag = [this](QPoint at) { mapStep(at); };
        QObject::connect(fields_[0], &QLineEdit::textEdited, this,
                         [this](const QString& text) { redTyped(text.toInt()); });
    }
    QWidget* map() const { return map_; }
    QWidget* bar() const { return bar_; }
    QWidget* red() const { return fields_[0]; }
    QWidget* hex() const { return hex_; }

private:
    static QFont captionFont() {
        // The picker's own font, compiled into it, registered as the picker does.
        const QResource cut(QStringLiteral(":/tintwell/fonts/TintwellCaptions.otf"));
        const bool registered = cut.isValid() &&
                                cut.compressionAlgorithm() == QResource::NoCompression &&
                                QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                    reinterpret_cast<const char*>(cut.data()), cut.size())) >= 0;
        QFont font(registered ? QStringLiteral("Tintwell Captions")
                              : QStringLiteral("Noto Sans CJK JP"));
        font.setPointSizeF(8.5);
        return font;
    }
    void barStep(int y) {
        const int value = std::clamp(y * 255 / std::max(1, bar_->height() - 1), 0, 255);
        map_->picture().fill(qRgb(value, 128, 64));
        map_->update();
        moveMark(*pointer_, pointerAt_, y, 3);
        showColour(value, 128, 64);
        fields_[0]->setText(QString::number(value));
    }
    void mapStep(QPoint at) {
        map_->fillSquare(markAt_, 6, qRgb(255, 255, 255));
        markAt_ = at;
        map_->fillSquare(markAt_, 6, qRgb(0, 0, 0));
        const int green = std::clamp(at.x() * 255 / 208, 0, 255);
        showColour(128, green, std::clamp(at.y() * 255 / 208, 0, 255));
        fields_[1]->setText(QString::number(green));
    }
    void redTyped(int red) {
        map_->picture().fill(qRgb(std::clamp(red, 0, 255), 128, 64));
        map_->update();
        showColour(red, 128, 64);
    }
    void showColour(int red, int green, int blue) {
        swatch_->picture().fill(qRgb(red, green, blue));
        swatch_->update();
        hex_->setText(QStringLiteral("%1%2%3")
                          .arg(red, 2, 16, QLatin1Char('0'))
                          .arg(green, 2, 16, QLatin1Char('0'))
                          .arg(blue, 2, 16, QLatin1Char('0'))
                          .toUpper());
        luminance_->setText(QString::number((red * 299 + green * 587 + blue * 114) / 1000));
    }
    static void moveMark(FloorPicture& strip, int& at, int y, int half) {
        strip.fillSquare(QPoint(3, at), half, qRgb(240, 240, 240));
        strip.fillSquare(QPoint(39, at), half, qRgb(240, 240, 240));
        at = y + 8;
        strip.fillSquare(QPoint(3, at), half, qRgb(0, 0, 0));
        strip.fillSquare(QPoint(39, at), half, qRgb(0, 0, 0));
    }

    std::array<QLineEdit*, 3> fields_{};
    QLineEdit* hex_ = nullptr;
    QLineEdit* luminance_ = nullptr;
    FloorPicture* map_ = nullptr;
    FloorPicture* pointer_ = nullptr;
    FloorPicture* bar_ = nullptr;
    FloorPicture* swatch_ = nullptr;
    QPoint markAt_{104, 104};
    int pointerAt_ = 8;
};

} // namespace bench
