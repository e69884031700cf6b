#include "ColourMenu.h"

#include "ColourMime.h"
#include "desktop/window/ChannelValues.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace {

// The keys that open a context menu from the keyboard. Qt's xcb platform
// turns the Menu key into a context-menu event before the key itself, which
// then goes to the open menu; Shift+F10 arrives as a key alone.
bool OpensMenu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Every text the menu copies of a colour, in the menu's order.
QStringList CopyTexts(colour::Rgb8 colour) {
    const ChannelValues channels{colour.red, colour.green, colour.blue};
    QStringList texts{HashHexText(colour),
                      PlainHexText(colour),
                      CssRgbText(channels),
                      QString::fromStdString(colour::HslText(colour)),
                      QString::fromStdString(colour::HwbText(colour)),
                      QString::fromStdString(colour::OklchText(colour))};
    if (const auto name = colour::CssName(colour)) {
        texts << QString::fromStdString(*name);
    }
    return texts;
}

void AddCopyItems(QMenu& menu, colour::Rgb8 colour,
                  const std::function<void(const QString&)>& copy) {
    for (const QString& text : CopyTexts(colour)) {
        menu.addAction(QStringLiteral("コピー: ") + text, &menu, [copy, text] { copy(text); });
    }
}

// The clipboard's text as the paste item shows it: without the white space
// around it, cut with "…" past 32 characters.
QString PastedTextCaption(const QString& text) {
    constexpr qsizetype longest = 32;
    QString trimmed = text.trimmed();
    if (trimmed.size() <= longest) {
        return trimmed;
    }
    return trimmed.left(longest) + QStringLiteral("…");
}

void AddPasteItem(QMenu& menu, const QString& clipboardText, const ColourIntake& intake) {
    const auto colour = ColourOfText(clipboardText);
    QAction* paste = nullptr;
    if (colour) {
        paste = menu.addAction(QStringLiteral("貼り付け: ") + PastedTextCaption(clipboardText),
                               &menu, [&intake, taken = *colour] { intake.take(taken); });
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
                     const ColourIntake& intake, qreal ratio) {
    recent.clear();
    recent.menuAction()->setEnabled(!history.entries().empty());
    if (history.entries().empty()) {
        return;
    }
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const colour::Rgb8 entry : history.entries()) {
        const QIcon icon(ColourSquare(QColor(entry.red, entry.green, entry.blue), side, ratio));
        recent.addAction(icon, HistoryEntryText(entry, current), &recent,
                         [&intake, entry] { intake.take(entry); });
    }
    recent.addSeparator();
    QAction* clear =
        recent.addAction(QStringLiteral("履歴を消去"), &recent, [&history] { history.clear(); });
    clear->setObjectName(QStringLiteral("actClearColourHistory"));
}

} // namespace

ColourMenu::ColourMenu(frmMain& window, ColourHistory& history, const ColourIntake& intake,
                       const ColourCopy& copy)
    : routines_(window), history_(history), intake_(intake), copy_(copy),
      menu_(std::make_unique<QMenu>(&window)), recent_(new QMenu(menu_.get())) {
    menu_->setStyle(&style_);
    recent_->setStyle(&style_);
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
    AddCopyItems(menu, colour, [this](const QString& text) { copy_.handOut(text); });
    menu.addSeparator();
    AddPasteItem(menu, QGuiApplication::clipboard()->text(), intake_);
    menu.addMenu(recent_);
    FillHistoryMenu(*recent_, history_, colour, intake_, routines_.window().devicePixelRatioF());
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

bool ColourMenu::eventFilter(QObject* watched, QEvent* event) {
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
