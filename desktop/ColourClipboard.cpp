#include "ColourClipboard.h"

#include "ColourMenu.h"
#include "ColourSquare.h"
#include "ColourText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// The keys that open a context menu from the keyboard. Qt's xcb platform
// turns the Menu key into a context-menu event before the key itself, which
// then goes to the open menu; Shift+F10 arrives as a key alone.
bool OpensMenu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

ColourClipboard::ColourClipboard(frmMain& window, ColourHistory& history,
                                 const ColourIntake& intake)
    : routines_(window), history_(history), intake_(intake),
      menu_(std::make_unique<QMenu>(&window)), recent_(new QMenu(menu_.get())) {
    menu_->setObjectName(QStringLiteral("colourCopyMenu"));
    recent_->setObjectName(QStringLiteral("colourHistoryMenu"));
    recent_->setTitle(QStringLiteral("最近の色"));
    menu_->setAccessibleName(QStringLiteral("色のメニュー"));
    menu_->setAccessibleDescription(QStringLiteral("色のコピー、貼り付け、最近の色、スポイト"));
    recent_->setAccessibleName(recent_->title());
    recent_->setAccessibleDescription(
        QStringLiteral("この実行中に取り込んだ色と渡した色、新しい順。選ぶとその色になる"));
    routines_.picSelectColor()->installEventFilter(this);
    routines_.picColorMap()->installEventFilter(this);
}

ColourClipboard::~ColourClipboard() = default;

void ColourClipboard::fillMenu() {
    QMenu& menu = *menu_;
    menu.clear(); // deletes the items made for the last opening
    const colour::Rgb8 colour = Rgb8Of(routines_.state().ColorValue);
    AddCopyItems(menu, colour, [this](const QString& text) { handOut(text); });
    menu.addSeparator();
    AddPasteItem(menu, QGuiApplication::clipboard()->text(), intake_);
    menu.addMenu(recent_);
    FillHistoryMenu(*recent_, history_, colour, intake_, routines_.window().devicePixelRatioF());
    if (!menuActions_.empty()) {
        menu.addSeparator();
        for (QAction* action : menuActions_) {
            menu.addAction(action);
        }
    }
}

void ColourClipboard::showMenu(QWidget* box, QPoint globalPosition) {
    // The menu takes the mouse: the right button's press on the map has begun a
    // drag whose release the map will never see, so release it here.
    if (box == routines_.picColorMap() && routines_.state().DragState[1] == DragUnderway) {
        routines_.ReleaseColorMap();
    }
    fillMenu();
    menu_->popup(globalPosition);
}

void ColourClipboard::handOut(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
    history_.add(Rgb8Of(routines_.state().ColorValue));
}

bool ColourClipboard::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ContextMenu:
        showMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            handOut(HashHexText(routines_.state().ColorValue));
            return true;
        }
        if (OpensMenu(*key)) {
            showMenu(box, box->mapToGlobal(box->rect().center()));
            return true;
        }
        return false;
    }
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
