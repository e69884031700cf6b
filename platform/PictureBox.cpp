#include "PictureBox.h"

#include "Form.h"
#include "KeyCodes.h"
#include "PointerPacer.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace forms {

Long PackedColour(const QColor& colour) {
    return RGB(static_cast<Integer>(colour.red()), static_cast<Integer>(colour.green()),
               static_cast<Integer>(colour.blue()));
}

namespace {

Integer buttonBits(Qt::MouseButtons buttons) {
    Integer bits = 0;
    if (buttons.testFlag(Qt::LeftButton)) {
        bits |= vbLeftButton;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        bits |= vbRightButton;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        bits |= vbMiddleButton;
    }
    return bits;
}

// Assistive tools see a picture box as a graphic rather than as an empty filler.
QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object) {
    if (auto* box = dynamic_cast<PictureBox*>(object)) {
        return new QAccessibleWidget(box, QAccessible::Graphic); // Qt's cache owns it
    }
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&accessibleFor);
        return true;
    }();
    (void)accessibleFactoryInstalled;
    // paintEvent covers every exposed pixel from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button are raised too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    backColor_ = PackedColour(palette().color(QPalette::Window));
    foreColor_ = PackedColour(palette().color(QPalette::WindowText));
    fitPicture();
}

void PictureBox::Scale(Single x1, Single y1, Single x2, Single y2) {
    scale_ = {x1, y1, double{x2} - x1, double{y2} - y1};
    scaleMode_ = vbUser;
}

Single PictureBox::ScaleLeft() const {
    return static_cast<Single>(scale_.left);
}
Single PictureBox::ScaleTop() const {
    return static_cast<Single>(scale_.top);
}

Single PictureBox::ScaleWidth() const {
    return static_cast<Single>(scaleMode_ == vbPixels ? width() : scale_.width);
}

Single PictureBox::ScaleHeight() const {
    return static_cast<Single>(scaleMode_ == vbPixels ? height() : scale_.height);
}

void PictureBox::setScaleLeft(Single value) {
    scale_.left = value;
    scaleMode_ = vbUser;
}

void PictureBox::setScaleTop(Single value) {
    scale_.top = value;
    scaleMode_ = vbUser;
}

void PictureBox::setScaleWidth(Single value) {
    scale_.width = value;
    scaleMode_ = vbUser;
}

void PictureBox::setScaleHeight(Single value) {
    scale_.height = value;
    scaleMode_ = vbUser;
}

Integer PictureBox::ScaleMode() const {
    return scaleMode_;
}

void PictureBox::setScaleMode(Integer mode) {
    scaleMode_ = mode;
    if (mode == vbPixels) {
        scale_ = {0, 0, static_cast<double>(width()), static_cast<double>(height())};
    }
}

void PictureBox::setBackColor(Long colour) {
    // As in the run time, a new BackColor erases the picture.
    backColor_ = colour;
    Cls();
}

// The screen already shows the picture except where it was drawn on since
// the last paint: only those pixels are pushed, now.
void PictureBox::Refresh() {
    if (!dirtyArea_.isEmpty()) {
        flushUpdate();
    }
}

DeviceContext PictureBox::hDC() {
    fitPictureKeepingOwed();
    // Whoever holds the context may write anywhere in the picture.
    drawnSinceCls_ = picture_.rect();
    DeviceContext context{&picture_, picture_.devicePixelRatio(),
                          [this](const QRect& deviceArea) { updateDevice(deviceArea); }, &copies_};
    context.settle = [this] { settle(); };
    context.owed = [this] { return owed_ ? &*owed_ : nullptr; };
    return context;
}

void PictureBox::fitPicture() {
    fittedSize_ = size();
    if (scaleMode_ == vbPixels) {
        scale_.width = width();
        scale_.height = height();
    }
    const double ratio = devicePixelRatioF();
    const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
    if (picture_.size() == deviceSize && picture_.devicePixelRatio() == ratio) {
        return;
    }
    settle();
    QImage resized(deviceSize, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    clearedPixel_ = pixelOf(backColor_);
    resized.fill(clearedPixel_);
    drawnSinceCls_ = QRect();
    heldGrid_.reset();
    if (!picture_.isNull() && !resized.isNull()) {
        drawnSinceCls_ = resized.rect();
        // At another ratio the old pixels stand in, stretched to the nearest
        // pixel, until the owner draws again; the painter then copies 1:1.
        QImage kept = picture_;
        if (picture_.devicePixelRatio() != ratio) {
            const QSizeF logical = QSizeF(picture_.size()) / picture_.devicePixelRatio();
            kept = picture_.scaled((logical * ratio).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
            kept.setDevicePixelRatio(ratio);
        }
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), kept);
    }
    picture_ = std::move(resized);
}

int PictureBox::penWidth() const {
    return std::max(1, static_cast<int>(std::lround(picture_.devicePixelRatio())));
}

bool PictureBox::event(QEvent* event) {
    // A screen with another ratio: the picture follows at once, not at the
    // next resize.
    if (event->type() == QEvent::ScreenChangeInternal) {
        fitPicture();
    }
    endDragOnDesktopEvent(*event);
    return QWidget::event(event);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    fitPicture();
    settle();
    const double ratio = picture_.devicePixelRatio();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Area by area: the old and the new place of a mark, not all between them.
    // Each under a clip of its own rectangle: under the clip of a region of
    // several, Qt's raster engine blends the picture span by span (and hands
    // tall areas to its thread pool) instead of copying its rows.
    for (const QRect& exposed : event->region()) {
        const QRectF source(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio);
        painter.setClipRect(exposed);
        painter.drawImage(QRectF(exposed), picture_, source);
    }
    painter.setClipping(false);
    if (keyboardFocus_) {
        // On screen only, over the picture's edge: black dashes on white show
        // on every colour and tint none of the picture.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect edge = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(edge);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawRect(edge);
    }
}

// A box reached by the keyboard shows it has the focus; a press does not
// mark it, so nothing covers the point being picked. The focus coming back
// from a popup or another window finds the mark as it left it.
void PictureBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason;
    }
    if (keyboardFocus_) {
        update();
    }
    QWidget::focusInEvent(event);
}

void PictureBox::ShowFocusFrame() {
    if (hasFocus() && !keyboardFocus_) {
        keyboardFocus_ = true;
        update();
    }
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    // A popup or another window taking the focus for a while keeps the mark.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
        keyboardFocus_) {
        keyboardFocus_ = false;
        update();
    }
    QWidget::focusOutEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    fitPicture();
}

// The handlers accept their events (QWidget's would ignore them): the press
// must stay with this box so that Qt grabs the mouse for it.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    applyPendingMove();
    if (dragPressed(*event)) {
        raiseMouse(onMouseDown, *event);
    }
}
// The moves of a held button go through the form's pacer, which applies the
// latest of a frame's moves with that move's own buttons and shift state.
void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    dragMoved(*event);
    PointerPacer* pacer = dragButtons_ != Qt::NoButton ? pointerPacer() : nullptr;
    if (pacer == nullptr) {
        applyPendingMove();
        raiseMouse(onMouseMove, *event);
        return;
    }
    pacer->submit(this, [box = QPointer<PictureBox>(this), buttons = event->buttons(),
                         modifiers = event->modifiers(), position = event->position()] {
        if (box != nullptr) {
            box->raiseMouseAt(box->onMouseMove, buttons, modifiers, position);
        }
    });
}
void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    applyPendingMove();
    if (dragReleased(*event)) {
        raiseMouse(onMouseUp, *event);
    }
}

PointerPacer* PictureBox::pointerPacer() const {
    auto* form = dynamic_cast<Form*>(window());
    return form != nullptr ? &form->pointerPacer() : nullptr;
}

void PictureBox::applyPendingMove() const {
    if (PointerPacer* pacer = pointerPacer()) {
        pacer->flush();
    }
}

void PictureBox::raiseMouse(const MouseHandler& handler, const QMouseEvent& event) const {
    // Down and Up name the button that changed, Move the buttons held.
    const Qt::MouseButtons buttons =
        event.type() == QEvent::MouseMove ? event.buttons() : Qt::MouseButtons(event.button());
    raiseMouseAt(handler, buttons, event.modifiers(), event.position());
}

void PictureBox::raiseMouseAt(const MouseHandler& handler, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers, QPointF position) const {
    if (!handler) {
        return;
    }
    const QPointF user = scale_.toUser(position, QSizeF(size()));
    handler(buttonBits(buttons), ShiftStateOf(modifiers), static_cast<Single>(user.x()),
            static_cast<Single>(user.y()));
}

} // namespace forms
