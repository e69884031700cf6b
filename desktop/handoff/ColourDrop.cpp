#include "ColourDrop.h"

#include "ColourMime.h"

#include <QDropEvent>
#include <QMimeData>

ColourDrop::ColourDrop(frmMain& window, const ColourIntake& intake)
    : routines_(window), intake_(intake) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The fields take drops of their own; a colour dropped on one is still the window's.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (dynamic_cast<forms::TextBox*>(control) != nullptr) {
            control->installEventFilter(this);
        }
    }
}

bool ColourDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const auto colour = ColourOfMime(*drop->mimeData());
    if (!colour) {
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
        intake_.take(*colour);
    }
    return true;
}
