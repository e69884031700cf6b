#include "KeyboardToolTips.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

// A tooltip goes at the next key, the release of the Tab that brought the
// focus included: it shows once the key is let go.
constexpr int AfterTheKeyMs = 400;

} // namespace

void KeyboardToolTips::watch(QWidget& control) {
    control.installEventFilter(this);
}

bool KeyboardToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        return false;
    }
    QTimer::singleShot(
        AfterTheKeyMs, this, [control = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
            // Just below the control, where it covers nothing of it.
            if (control != nullptr && control->hasFocus() && !control->toolTip().isEmpty()) {
                QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())),
                                   control->toolTip(), control);
            }
        });
    return false;
}
