#include "ColourClipboard.h"

#include "ColourText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

namespace {

void CopyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// A small square of the colour under the pointer while it is dragged.
QPixmap DragImage(const QColor& colour, qreal ratio) {
    constexpr int side = 24;
    QPixmap image(QSize(side, side) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(0, 0, side - 1, side - 1);
    return image;
}

} // namespace

ColourClipboard::ColourClipboard(frmMain& window) : routines_(window) {
    routines_.picSelectColor()->installEventFilter(this);
    routines_.picColorMap()->installEventFilter(this);
}

QMenu* ColourClipboard::MakeMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("colourCopyMenu"));
    const ChannelValues colour = routines_.state().ColorValue;
    for (const QString& text : {HashHexText(colour), PlainHexText(colour), CssRgbText(colour)}) {
        menu->addAction(QStringLiteral("コピー: ") + text, menu, [text] { CopyText(text); });
    }
    if (!menuActions_.empty()) {
        menu->addSeparator();
        for (QAction* action : menuActions_) {
            menu->addAction(action);
        }
    }
    return menu;
}

void ColourClipboard::showMenu(QWidget* box, QPoint globalPosition) const {
    // The menu takes the mouse: the right button's press on the map has begun a
    // drag whose release the map will never see, so release it here.
    if (box == routines_.picColorMap() && routines_.state().DragState[1] == DragUnderway) {
        routines_.ReleaseColorMap();
    }
    QMenu* menu = MakeMenu(box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

bool ColourClipboard::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ContextMenu:
        showMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            CopyText(HashHexText(routines_.state().ColorValue));
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (box == routines_.picSelectColor()) {
            const auto* press = static_cast<QMouseEvent*>(event);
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

void ColourClipboard::startDragIfFar(const QMouseEvent& move) {
    if ((move.position().toPoint() - pressPosition_).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    pressed_ = false;
    const ChannelValues value = routines_.state().ColorValue;
    const QColor colour(value[0], value[1], value[2]);
    auto* drag = new QDrag(routines_.picSelectColor()); // deleted by Qt after the drop
    drag->setMimeData(ColourMimeData(value).release()); // the drag owns it
    drag->setPixmap(DragImage(colour, routines_.picSelectColor()->devicePixelRatioF()));
    drag->exec(Qt::CopyAction);
}
