// The end of a drag when the desktop never delivers its release.
#include "PictureBox.h"

#include <QEvent>
#include <QMouseEvent>

namespace forms {

bool PictureBox::dragPressed(const QMouseEvent& event) {
    dragButtons_ |= event.button();
    dragPoint_ = event.position();
    dragModifiers_ = event.modifiers();
    return true;
}

void PictureBox::dragMoved(const QMouseEvent& event) {
    if (dragButtons_ == Qt::NoButton) {
        return;
    }
    // A move without the held button: its release went to someone else.
    if ((event.buttons() & dragButtons_) != dragButtons_) {
        endDragWithoutRelease();
        return;
    }
    dragPoint_ = event.position();
    dragModifiers_ = event.modifiers();
}

bool PictureBox::dragReleased(const QMouseEvent& event) {
    if (!dragButtons_.testFlag(event.button())) {
        return false; // the drag has already ended, or never began here
    }
    dragButtons_ &= ~Qt::MouseButtons(event.button());
    dragPoint_ = event.position();
    return true;
}

// Each held button is released at the last point the drag reached.
void PictureBox::endDragWithoutRelease() {
    applyPendingMove();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (dragButtons_.testFlag(button)) {
            dragButtons_ &= ~Qt::MouseButtons(button);
            raiseMouseAt(onMouseUp, button, dragModifiers_, dragPoint_);
        }
    }
    dragButtons_ = Qt::NoButton; // buttons the run time does not name end silently
}

void PictureBox::EndHeldDrags(const QWidget& window) {
    // PictureBox has no meta-object of its own, so findChildren cannot pick it out.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* box = dynamic_cast<PictureBox*>(child);
            box != nullptr && box->dragButtons_ != Qt::NoButton) {
            box->endDragWithoutRelease();
        }
    }
}

void PictureBox::endDragOnDesktopEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        endDragWithoutRelease();
        break;
    default:
        break;
    }
}

} // namespace forms
