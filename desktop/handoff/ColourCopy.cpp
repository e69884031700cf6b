/*
 * Lets the colour leave the window by clipboard or by drag. An event filter on the swatch and the
 * map handles the copy key on both, but tracks presses and moves for a drag on the swatch alone.
 * Mouse events are never consumed, so the boxes still get their clicks. Both ways end by adding
 * the colour to the history, a drag only if it was accepted.
 */
#include "ColourCopy.h"

#include "ColourMime.h"
#include "desktop/window/ChannelValues.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>

ColourCopy::ColourCopy(frmMain& window, ColourHistory& history)
    : routines_(window), history_(history) {
    routines_.picSelectColor()->installEventFilter(this);
    routines_.picColorMap()->installEventFilter(this);
}

void ColourCopy::handOut(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
    history_.add(Rgb8Of(routines_.state().ColorValue));
    if (told_) {
        told_(text);
    }
}

bool ColourCopy::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            handOut(HashHexText(routines_.state().ColorValue));
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (box == routines_.picSelectColor()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            // The start point is kept because the distance is measured from the press, not from
            // the previous move.
            pressed_ = press->button() == Qt::LeftButton;
            pressPosition_ = press->position().toPoint();
        }
        return false;
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        return false;
    case QEvent::MouseMove:
        if (box == routines_.picSelectColor() && pressed_) {
            startDragIfFar(*static_cast<QMouseEvent*>(event));
        }
        return false;
    default:
        return false;
    }
}

void ColourCopy::startDragIfFar(const QMouseEvent& move) {
    // Horizontal and vertical travel are added: with a start distance of 10, 6 across and 4 down
    // begins a drag.
    if ((move.position().toPoint() - pressPosition_).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    // Cleared before the drag runs, so further moves cannot start a second one.
    pressed_ = false;
    // A copy, so the history gets the colour the drag carried even if the window's colour changes
    // before the drop.
    const ChannelValues value = routines_.state().ColorValue;
    const QColor colour(value[0], value[1], value[2]);
    // Deleted by Qt after the drop.
    auto* drag = new QDrag(routines_.picSelectColor()); // NOLINT(cppcoreguidelines-owning-memory)
    drag->setMimeData(ColourMimeData(value).release()); // the drag owns it
    constexpr int side = 24;
    drag->setPixmap(ColourSquare(colour, side, routines_.picSelectColor()->devicePixelRatioF()));
    // Handed out only where something took it.
    if (drag->exec(Qt::CopyAction) != Qt::IgnoreAction) {
        history_.add(Rgb8Of(value));
    }
}
