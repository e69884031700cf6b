#include "HexFieldEntry.h"

#include <QApplication>
#include <utility>

HexFieldEntry::HexFieldEntry(frmMain& window) : routines_(window) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusArrived(now); });
}

void HexFieldEntry::apply(const QString& digits) {
    forms::TextBox* hex = routines_.txtHex();
    frmMain& window = routines_.window();
    // The hex field's GotFocus marks it as the field being typed in; its
    // Change then applies the digits as typed ones.
    if (!window.isActiveWindow()) {
        window.activateWindow();
    }
    hex->setFocus(Qt::OtherFocusReason);
    if (window.focusedControl() == hex) {
        pending_.clear();
        hex->setText(digits);
    } else {
        pending_ = digits;
    }
}

void HexFieldEntry::focusArrived(QWidget* now) {
    if (pending_.isEmpty() || now == nullptr) {
        return;
    }
    const QString digits = std::exchange(pending_, QString());
    if (now == routines_.txtHex() && routines_.window().focusedControl() == now) {
        routines_.txtHex()->setText(digits);
    }
}
