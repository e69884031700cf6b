// The floor of a step: a stand-in window of the picker's layout that does only
// what any window showing the same change must do, with nothing of the
// picker's own work. Its parts are plain Qt widgets at the picker's places
// and in the picker's font, and each step writes what the picker's step
// changes on screen, in the cheapest way Qt offers:
//
// - a move on the bar: every pixel of the map's picture (one QImage::fill of a
//   new colour), the swatch, the pointer strip's two small areas, and three
//   fields' texts (the channel, the hex, the luminance);
// - a move on the map: the marker's old and new areas (13 x 13 pixels each),
//   the swatch and three fields' texts (one channel, the hex, the luminance);
// - a keystroke in the red field: QLineEdit's own editing, then every pixel of
//   the map, the swatch and two fields' texts (the hex, the luminance);
// - a keystroke in the hex field: QLineEdit's own editing, then every pixel of
//   the map, the swatch and four fields' texts (the three channels, the
//   luminance).
//
// The fields are frameless: a frame is the style's cost, not the text's.
//
// The window's other controls (option buttons, labels, the swatch's frame,
// the two buttons, the group with its check box, the title and copyright lines)
// stand at the picker's places with its captions, so that its start-up is
// that of plain Qt widgets showing the same window; no step repaints them.
//
// With Steps::Ignored the same window draws nothing for any step and no
// control takes the focus: what Qt and the X server take for the events alone.
//
// Measured through the same harness as the picker and QColorDialog, its cost
// per step is what Qt and the X server take for the visible change alone.
#pragma once

#include "core/AppInfo.h"
#include "core/frmMain.h"
#include "desktop/pick/EyedropperAction.h"
#include "platform/Form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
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
    enum class Steps { Shown, Ignored };

    explicit FloorWindow(Steps steps = Steps::Shown) {
        using forms::TwipsRect;
        setWindowTitle(QStringLiteral("カラー"));
        setFont(frmMain::WindowFont());
        resize(TwipsRect(0, 0, 5670, 4095).size());
        // Made first, beneath the fields and pictures, as in the picker.
        addStillControls();
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            const int top = 120 + 360 * static_cast<int>(index);
            fields_[index] =
                field(QStringLiteral("0"), Qt::AlignRight, TwipsRect(4800, top, 495, 270));
        }
        hex_ = field(QStringLiteral("000000"), Qt::AlignHCenter, TwipsRect(4320, 1800, 975, 270));
        luminance_ = field(QStringLiteral("0"), Qt::AlignRight, TwipsRect(4800, 1200, 495, 270));
        luminance_->setReadOnly(true);
        map_ = new FloorPicture(this, QRect(8, 8, 209, 209));
        pointer_ = new FloorPicture(this, QRect(224, 0, 43, 225));
        bar_ = new FloorPicture(this, QRect(232, 8, 25, 210));
        swatch_ = new FloorPicture(this, QRect(288, 144, 65, 33));
        if (steps == Steps::Ignored) {
            // No child takes the focus, so keys reach the window, which
            // ignores them: a focused read-only field would still repaint
            // its cursor's place on every key.
            for (QWidget* child : findChildren<QWidget*>()) {
                child->setFocusPolicy(Qt::NoFocus);
            }
            return;
        }
        bar_->onDrag = [this](QPoint at) { barStep(at.y()); };
        map_->onDrag = [this](QPoint at) { mapStep(at); };
        QObject::connect(fields_[0], &QLineEdit::textEdited, this,
                         [this](const QString& text) { redTyped(text.toInt()); });
        QObject::connect(hex_, &QLineEdit::textEdited, this,
                         [this](const QString& text) { hexTyped(text.toUInt(nullptr, 16)); });
    }
    QWidget* map() const { return map_; }
    QWidget* bar() const { return bar_; }
    QWidget* red() const { return fields_[0]; }
    QWidget* hex() const { return hex_; }

private:
    QLineEdit* field(const QString& text, Qt::Alignment alignment, QRect place) {
        auto* edit = new QLineEdit(text, this);
        edit->setAlignment(alignment | Qt::AlignVCenter);
        edit->setGeometry(place);
        edit->setFrame(false);
        return edit;
    }
    // The controls no step changes, with the picker's captions. The swatch's
    // sunken frame lies under the swatch, which covers it as before.
    void addStillControls() {
        using forms::TwipsRect;
        static constexpr std::array<const char*, 3> channels{"R", "G", "B"};
        for (std::size_t index = 0; index < channels.size(); ++index) {
            auto* option = new QRadioButton(QString::fromLatin1(channels[index]), this);
            option->setGeometry(TwipsRect(4275, 120 + 360 * static_cast<int>(index), 495, 255));
            option->setChecked(index == 0);
        }
        // These two reach one pixel into the luminance and hex fields. The
        // picker's framed fields repaint only inside their frames, these
        // frameless ones up to their edges, which would repaint the labels
        // beneath on every step: the labels stop a pixel short.
        (new QLabel(QStringLiteral("輝度"), this))
            ->setGeometry(TwipsRect(4320, 1250, 495, 255).adjusted(0, 0, -1, 0));
        (new QLabel(QStringLiteral("16進数表記(#)"), this))
            ->setGeometry(TwipsRect(4245, 1560, 1215, 255).adjusted(0, 0, 0, -1));
        auto* swatchFrame = new QFrame(this);
        swatchFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        swatchFrame->setLineWidth(2);
        swatchFrame->setGeometry(TwipsRect(4320, 2160, 975, 495));
        // The eyedropper button beside the swatch, with its icon.
        auto* pick = new QPushButton(this);
        pick->setGeometry(TwipsRect(5325, 2160, 330, 495));
        pick->setIcon(EyedropperAction::Icon());
        pick->setIconSize(QSize(16, 16));
        auto* about = new QPushButton(QStringLiteral("カラー詳細"), this);
        about->setGeometry(TwipsRect(4080, 2880, 1455, 375));
        about->setEnabled(false);
        auto* preference = new QGroupBox(QStringLiteral("設定"), this);
        preference->setGeometry(TwipsRect(120, 3360, 2775, 615));
        (new QCheckBox(QStringLiteral("ウェブセーフカラーの利用"), preference))
            ->setGeometry(TwipsRect(240, 240, 2415, 255));
        const QString title = QStringLiteral("%1 Version%2.%3.%4")
                                  .arg(QString::fromUtf8(appinfo::Title))
                                  .arg(appinfo::Major)
                                  .arg(appinfo::Minor)
                                  .arg(appinfo::Revision);
        (new QLabel(title, this))->setGeometry(TwipsRect(3480, 3600, 2055, 255));
        (new QLabel(QString::fromUtf8(appinfo::CopyrightNotice), this))
            ->setGeometry(TwipsRect(3480, 3840, 2055, 255));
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
    void hexTyped(unsigned rgb) {
        const int red = qRed(rgb);
        const int green = qGreen(rgb);
        const int blue = qBlue(rgb);
        map_->picture().fill(qRgb(red, 128, 64));
        map_->update();
        showSwatch(red, green, blue);
        fields_[0]->setText(QString::number(red));
        fields_[1]->setText(QString::number(green));
        fields_[2]->setText(QString::number(blue));
    }
    void showColour(int red, int green, int blue) {
        showSwatch(red, green, blue);
        hex_->setText(QStringLiteral("%1%2%3")
                          .arg(red, 2, 16, QLatin1Char('0'))
                          .arg(green, 2, 16, QLatin1Char('0'))
                          .arg(blue, 2, 16, QLatin1Char('0'))
                          .toUpper());
    }
    // The swatch and the luminance.
    void showSwatch(int red, int green, int blue) {
        swatch_->picture().fill(qRgb(red, green, blue));
        swatch_->update();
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
