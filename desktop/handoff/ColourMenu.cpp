#include "ColourMenu.h"

#include "ColourMime.h"
#include "colour/CopyFormats.h"
#include "desktop/window/ChannelValues.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

namespace {

// The keys that open a context menu from the keyboard. Qt's xcb platform
// turns the Menu key into a context-menu event before the key itself, which
// then goes to the open menu; Shift+F10 arrives as a key alone.
bool OpensMenu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// "コピー: TEXT" for each copy format, in the list's order, handing the text
// to `copy`: the menu's own formats into `menu`, the others into `others`,
// which then follows them.
void AddCopyItems(QMenu& menu, QMenu& others, colour::Rgb8 colour,
                  const std::function<void(const QString&)>& copy) {
    for (const colour::CopyFormatEntry& entry : colour::CopyFormats()) {
        const std::optional<std::string> text = colour::CopyText(entry.format, colour);
        if (!text) {
            continue;
        }
        QMenu& into = entry.otherFormats ? others : menu;
        const QString copied = QString::fromStdString(*text);
        into.addAction(QStringLiteral("コピー: ") + copied, &into,
                       [copy, copied] { copy(copied); });
    }
    menu.addMenu(&others);
}

// The clipboard's text as the paste item shows it: without the white space
// around it, every control character a space, cut with "…" past 32
// characters.
QString PastedTextCaption(const QString& text) {
    constexpr qsizetype longest = 32;
    QString trimmed = text.trimmed();
    // A tab would send the rest of the caption to the shortcut column, a
    // line break would break the item.
    for (QChar& character : trimmed) {
        if (character.category() == QChar::Other_Control) {
            character = QLatin1Char(' ');
        }
    }
    if (trimmed.size() <= longest) {
        return trimmed;
    }
    return trimmed.left(longest) + QStringLiteral("…");
}

void AddPasteItem(QMenu& menu, const QString& clipboardText, const ColourIntake& intake,
                  const std::function<void()>& close) {
    const auto colour = ColourOfText(clipboardText);
    QAction* paste = nullptr;
    if (colour) {
        paste = menu.addAction(QStringLiteral("貼り付け: ") + PastedTextCaption(clipboardText),
                               &menu, [&intake, close, taken = *colour] {
                                   close();
                                   intake.take(taken);
                               });
    } else {
        paste = menu.addAction(QStringLiteral("貼り付け"));
        paste->setEnabled(false);
    }
    paste->setObjectName(QStringLiteral("actPasteColour"));
}

// "#RRGGBB  N.NN:1": an entry and its contrast against the current colour.
QString HistoryEntryText(colour::Rgb8 entry, colour::Rgb8 current) {
    return HashHexText(entry) + QStringLiteral("  ") +
           QString::fromStdString(colour::ContrastText(colour::ContrastRatio(entry, current)));
}

// The submenu "最近の色" filled anew: one item per entry, newest first, each
// taking its colour in again, then "履歴を消去"; greyed while the history is
// empty.
void FillHistoryMenu(QMenu& recent, ColourHistory& history, colour::Rgb8 current,
                     const ColourIntake& intake, qreal ratio, const std::function<void()>& close) {
    recent.clear();
    recent.menuAction()->setEnabled(!history.entries().empty());
    if (history.entries().empty()) {
        return;
    }
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const colour::Rgb8 entry : history.entries()) {
        const QIcon icon(ColourSquare(QColor(entry.red, entry.green, entry.blue), side, ratio));
        recent.addAction(icon, HistoryEntryText(entry, current), &recent, [&intake, close, entry] {
            close();
            intake.take(entry);
        });
    }
    recent.addSeparator();
    QAction* clear = recent.addAction(QStringLiteral("履歴を消去"), &recent, [&history, close] {
        close();
        history.clear();
    });
    clear->setObjectName(QStringLiteral("actClearColourHistory"));
}

} // namespace

ColourMenu::ColourMenu(frmMain& window, ColourHistory& history, const ColourIntake& intake,
                       const ColourCopy& copy)
    : routines_(window), history_(history), intake_(intake), copy_(copy),
      menu_(std::make_unique<QMenu>(&window)), others_(new QMenu(menu_.get())),
      recent_(new QMenu(menu_.get())) {
    menu_->setStyle(&style_);
    others_->setStyle(&style_);
    recent_->setStyle(&style_);
    menu_->setObjectName(QStringLiteral("colourCopyMenu"));
    others_->setObjectName(QStringLiteral("colourOtherFormatsMenu"));
    others_->setTitle(QStringLiteral("その他の形式"));
    others_->setAccessibleName(others_->title());
    others_->setAccessibleDescription(
        QStringLiteral("色のコピー、ほかの書き方で: lab()、lch()、oklab()、color(display-p3)"));
    recent_->setObjectName(QStringLiteral("colourHistoryMenu"));
    recent_->setTitle(QStringLiteral("最近の色"));
    menu_->setAccessibleName(QStringLiteral("色のメニュー"));
    menu_->setAccessibleDescription(QStringLiteral("色のコピー、貼り付け、最近の色、スポイト"));
    recent_->setAccessibleName(recent_->title());
    recent_->setAccessibleDescription(
        QStringLiteral("この実行中に取り込んだ色と渡した色、新しい順。選ぶとその色になる"));
    routines_.picSelectColor()->installEventFilter(this);
    routines_.picColorMap()->installEventFilter(this);
    menu_->installEventFilter(this);
    // Back from the history (Left or Esc) the menu's item is active again, but
    // Qt tells assistive tools nothing: a screen reader would stay in the
    // closed submenu. And the submenu starts on its first item each time.
    connect(recent_, &QMenu::aboutToHide, this, [this] {
        recent_->setActiveAction(nullptr);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (menu_->isVisible() && menu_->activeAction() == recent_->menuAction()) {
                    QAccessibleEvent focus(menu_.get(), QAccessible::Focus);
                    focus.setChild(
                        static_cast<int>(menu_->actions().indexOf(recent_->menuAction())));
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    });
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] {
        if (closing_ && openedFrom_ != nullptr) {
            closing_(*openedFrom_);
        }
    });
}

ColourMenu::~ColourMenu() = default;

void ColourMenu::fill() {
    QMenu& menu = *menu_;
    menu.clear(); // deletes the items made for the last opening
    const colour::Rgb8 colour = Rgb8Of(routines_.state().ColorValue);
    // Every item closes the menus before it acts, however it was chosen: an
    // assistive tool's Press triggers the action and leaves them open,
    // holding the pointer, with their texts as they were.
    const std::function<void()> close = [this] { closeAll(); };
    others_->clear();
    AddCopyItems(menu, *others_, colour, [this](const QString& text) {
        closeAll();
        copy_.handOut(text);
    });
    menu.addSeparator();
    AddPasteItem(menu, QGuiApplication::clipboard()->text(), intake_, close);
    menu.addMenu(recent_);
    FillHistoryMenu(*recent_, history_, colour, intake_, routines_.window().devicePixelRatioF(),
                    close);
    if (!addedActions_.empty()) {
        menu.addSeparator();
        for (QAction* action : addedActions_) {
            menu.addAction(action);
        }
    }
}

void ColourMenu::show(QWidget* box, QPoint globalPosition, bool byKey) {
    // The menu takes the mouse: the right button's press on the map has begun a
    // drag whose release the map will never see, so release it here.
    if (box == routines_.picColorMap() && routines_.state().DragState[1] == DragUnderway) {
        routines_.ReleaseColorMap();
    }
    fill();
    openedFrom_ = box;
    if (opening_) {
        opening_(*box,
                 menu_->accessibleName() + QStringLiteral("：") + menu_->accessibleDescription());
    }
    menu_->popup(globalPosition);
    // As a keyboard user expects, and so that a screen reader hears the menu
    // and where it stands at once.
    if (byKey) {
        menu_->setActiveAction(menu_->actions().first());
    }
}

void ColourMenu::closeAll() const {
    others_->hide();
    recent_->hide();
    menu_->hide();
}

// An open menu holds the keyboard, and Qt keeps the window's shortcuts from
// it: the shortcut an added item shows closes the menu and triggers it.
bool ColourMenu::triggerShortcut(const QKeyEvent& key) {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : addedActions_) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
            closeAll();
            QTimer::singleShot(0, action, &QAction::trigger);
            return true;
        }
    }
    return false;
}

bool ColourMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_.get()) {
        return event->type() == QEvent::KeyPress &&
               triggerShortcut(*static_cast<QKeyEvent*>(event));
    }
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        show(box, request->globalPos(), request->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    if (event->type() == QEvent::KeyPress && OpensMenu(*static_cast<QKeyEvent*>(event))) {
        show(box, box->mapToGlobal(box->rect().center()), true);
        return true;
    }
    return false;
}
