#include "ColourDrop.h"

#include "ColourText.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <utility>

ColourDrop::ColourDrop(frmMain& window) : routines_(window) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The fields take drops of their own; a colour dropped on one is still the window's.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (dynamic_cast<forms::TextBox*>(control) != nullptr) {
            control->installEventFilter(this);
        }
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusArrived(now); });
}

bool ColourDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const auto digits = HexDigitsOfMime(*drop->mimeData());
    if (!digits) {
        if (watched != &routines_.window()) {
            return false; // the field's own drop of a text
        }
        drop->ignore(); // the drop cursor refuses it
        return true;
    }
    // Always a copy: a source that offers to move its text must keep it.
    if (!drop->possibleActions().testFlag(Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        apply(*digits);
    }
    return true;
}

void ColourDrop::apply(const QString& digits) {
    forms::TextBox* hex = routines_.txtHex();
    frmMain& window = routines_.window();
    // The hex field's GotFocus marks it as the field being typed in; its
    // Change then applies the digits as typed ones.
    window.activateWindow();
    hex->setFocus(Qt::OtherFocusReason);
    if (window.focusedControl() == hex) {
        pending_.clear();
        hex->setText(digits);
    } else {
        pending_ = digits;
    }
}

void ColourDrop::focusArrived(QWidget* now) {
    if (pending_.isEmpty() || now == nullptr) {
        return;
    }
    const QString digits = std::exchange(pending_, QString());
    if (now == routines_.txtHex() && routines_.window().focusedControl() == now) {
        routines_.txtHex()->setText(digits);
    }
}
