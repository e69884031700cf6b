// Every way text reaches a text box from outside the program, each one
// refused while the box is locked.
#include "KeyCodes.h"
#include "TextBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <iterator>
#include <utility>

namespace forms {
namespace {

// Keys that move the caret, select or copy: a locked box still takes them.
constexpr QKeySequence::StandardKey readingKeys[] = {
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::Copy,
};

// Keys that carry no text and that a line edit does not edit with.
constexpr int inertKeys[] = {
    Qt::Key_Shift,    Qt::Key_Control, Qt::Key_Meta,       Qt::Key_Alt,    Qt::Key_AltGr,
    Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Escape, Qt::Key_Return,
    Qt::Key_Enter,    Qt::Key_Up,      Qt::Key_Down,       Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Menu,     Qt::Key_Help,    Qt::Key_Print,      Qt::Key_Pause,  Qt::Key_SysReq,
};

// A character typed with no modifier but Shift or the keypad's, or a bare
// BackSpace: keys that no standard shortcut of any platform's bindings uses.
bool typesPlainly(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Backspace) {
        return modifiers == Qt::NoModifier;
    }
    const QString text = event.text();
    return (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && !text.isEmpty() &&
           text.front().isPrint();
}

bool readsOnly(const QKeyEvent& event) {
    const auto matches = [&event](QKeySequence::StandardKey key) { return event.matches(key); };
    if (std::any_of(std::begin(readingKeys), std::end(readingKeys), matches)) {
        return true;
    }
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return true;
    }
    return std::find(std::begin(inertKeys), std::end(inertKeys), key) != std::end(inertKeys);
}

// Qt's own caption (translated as Qt's line edit translates it) and shortcut.
QString menuCaption(const char* text, QKeySequence::StandardKey shortcut) {
    QString caption = QCoreApplication::translate("QLineEdit", text);
    const bool showShortcut =
        !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus();
    if (showShortcut && shortcut != QKeySequence::UnknownKey) {
        caption += QLatin1Char('\t') + QKeySequence(shortcut).toString(QKeySequence::NativeText);
    }
    return caption;
}

QAction* addMenuAction(QMenu& menu, const char* name, const char* text,
                       QKeySequence::StandardKey shortcut, bool enabled) {
    QAction* action =
        menu.addAction(QIcon::fromTheme(QString::fromLatin1(name)), menuCaption(text, shortcut));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

} // namespace

// Qt's line edit claims every plain key ahead of the shortcuts: any key below
// Escape, and BackSpace, Delete, Home, End, Left and Right, with no modifier
// but Shift or the keypad's, once it has compared the key with twenty
// standard shortcuts, each a look-up of the platform's key bindings. A typed
// character or BackSpace is claimed here as Qt would claim it, without them.
bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ||
             modifiers == Qt::KeypadModifier) &&
            (key->key() < Qt::Key_Escape || key->key() == Qt::Key_Backspace)) {
            key->accept();
            // Past QLineEdit's own handling, which would only compare again.
            // NOLINTNEXTLINE(bugprone-parent-virtual-call)
            return QWidget::event(event);
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Before QLineEdit sees the key, so a handler that sets Locked decides
    // whether this very key edits the box.
    raiseKeyDown(KeyCodeOf(*event), ShiftStateOf(event->modifiers()));
    if (locked_ && !readsOnly(*event)) {
        event->ignore(); // a refused key travels on to the parent
        return;
    }
    if (typesPlainly(*event) && typePlainly(*event)) {
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (event->isAccepted()) {
        caretLitByKey_.start(); // Qt's line edit lights the caret and restarts its blinking
    }
}

// Qt's line edit compares every key with some thirty standard shortcuts, each
// a look-up of the platform's key bindings, before it types a character or
// deletes one; for these keys none can match, so the edit is made at once, as
// Qt would make it: the character in place of the selection, or BackSpace.
// False for a box whose keys Qt treats otherwise.
bool TextBox::typePlainly(QKeyEvent& event) {
    if (isReadOnly() || echoMode() != QLineEdit::Normal || completer() != nullptr) {
        return false;
    }
    if (event.key() == Qt::Key_Backspace) {
        backspace();
    } else {
        insert(event.text());
    }
    // Qt lights the caret and restarts its blinking after every key it takes,
    // as it does on every key's release.
    QLineEdit::keyReleaseEvent(&event);
    event.accept();
    caretLitByKey_.start();
    return true;
}

// Qt's line edit lights its caret again on every key's release and repaints
// it. So soon after a press that lit it that no blink can have come between
// (a quarter of the blink's period, for a timer that may fire early), those
// are the pixels on the screen already: the blinking restarts as before, and
// only the repaint of the same pixels, a frame of its own, is left out.
void TextBox::keyReleaseEvent(QKeyEvent* event) {
    const int flashTime = QApplication::cursorFlashTime();
    const bool caretLit = caretLitByKey_.isValid() && flashTime > 0 &&
                          caretLitByKey_.elapsed() < flashTime / 4 && hasFocus() && !isReadOnly();
    if (!caretLit || !updatesEnabled()) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLineEdit::keyReleaseEvent(event);
    setAttribute(Qt::WA_UpdatesDisabled, false);
}

// An input method commits text without key presses: each committed
// character is typed as its key would type it, KeyDown first. The pre-edit
// before it is no edit of its own (see compose).
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        compose(*event);
        return;
    }
    QInputMethodEvent endComposing;
    {
        const QScopedValueRollback silence(silent_, true);
        QLineEdit::inputMethodEvent(&endComposing);
    }
    endComposition();
    for (const char32_t character : event->commitString().toUcs4()) {
        const TypedKey typed = TypedKeyOf(character);
        raiseKeyDown(typed.code, 0);
        if (!locked_) {
            insert(typed.text);
        }
    }
    if (!event->preeditString().isEmpty()) {
        compose(QInputMethodEvent(event->preeditString(), event->attributes()));
    }
    event->accept();
}

void TextBox::setPlainKeyEntry(Qt::InputMethodHints hints) {
    plainKeyEntry_ = true;
    setInputMethodHints(hints | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Qt hands keys to the input method only for a focus that accepts it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// What input methods ask of the box; a line edit answers that it takes
// input methods whatever the widget's attribute says.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && plainKeyEntry_) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query);
}

// A pre-edit replaces the selection on screen at once, but the field's text is
// what it was until the composition ends: emptying the field for a moment
// would raise Change, whose answer ("0") written from code would reset the
// input method and lose the pre-edit.
void TextBox::compose(const QInputMethodEvent& event) {
    if (!composition_ && event.preeditString().isEmpty()) {
        QInputMethodEvent passed(event.preeditString(), event.attributes());
        QLineEdit::inputMethodEvent(&passed); // attributes only, nothing composed
        return;
    }
    if (!composition_) {
        composition_ = Composition{text(), selectionStart(),
                                   static_cast<int>(selectedText().size()), cursorPosition()};
    }
    {
        const QScopedValueRollback silence(silent_, true);
        QInputMethodEvent passed(event.preeditString(), event.attributes());
        QLineEdit::inputMethodEvent(&passed);
    }
    if (event.preeditString().isEmpty()) {
        endComposition(); // cancelled: the text stays as it was
    }
}

// Puts the text from before the composition back without a Change (Change
// last saw that text) and without a write from code (which would reset the
// input method).
void TextBox::endComposition() {
    if (!composition_) {
        return;
    }
    const Composition before = *std::exchange(composition_, std::nullopt);
    if (text() != before.text) {
        const QScopedValueRollback silence(silent_, true);
        selectAll();
        QLineEdit::insert(before.text);
    }
    if (before.selectionStart >= 0) {
        setSelection(before.selectionStart, before.selectionLength);
    } else {
        setCursorPosition(before.cursor);
    }
}

// The line edit's menu, with every editing action greyed while the box is
// locked and the paste going the way every paste goes here.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    // Owned by the box, and deleted when it closes.
    auto* menu = new QMenu(this); // NOLINT(cppcoreguidelines-owning-memory)
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !locked_;
    connect(addMenuAction(*menu, "edit-undo", "&Undo", QKeySequence::Undo,
                          editable && isUndoAvailable()),
            &QAction::triggered, this, &QLineEdit::undo);
    connect(addMenuAction(*menu, "edit-redo", "&Redo", QKeySequence::Redo,
                          editable && isRedoAvailable()),
            &QAction::triggered, this, &QLineEdit::redo);
    menu->addSeparator();
    connect(
        addMenuAction(*menu, "edit-cut", "Cu&t", QKeySequence::Cut, editable && hasSelectedText()),
        &QAction::triggered, this, &QLineEdit::cut);
    connect(addMenuAction(*menu, "edit-copy", "&Copy", QKeySequence::Copy, hasSelectedText()),
            &QAction::triggered, this, &QLineEdit::copy);
    connect(addMenuAction(*menu, "edit-paste", "&Paste", QKeySequence::Paste,
                          editable && !QGuiApplication::clipboard()->text().isEmpty()),
            &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    connect(addMenuAction(*menu, "edit-delete", "Delete", QKeySequence::UnknownKey,
                          editable && hasSelectedText()),
            &QAction::triggered, this, &QLineEdit::del);
    menu->addSeparator();
    connect(addMenuAction(*menu, "select-all", "Select All", QKeySequence::SelectAll,
                          !text().isEmpty() && selectedText() != text()),
            &QAction::triggered, this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

// The middle button pastes the X selection.
void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (locked_) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (locked_) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
    if (locked_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        QLineEdit::dropEvent(event); // text moved within the box
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    deselect();
    if (insertFromOutside(event->mimeData()->text())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TextBox::paste(QClipboard::Mode mode) {
    insertFromOutside(QGuiApplication::clipboard()->text(mode));
}

bool TextBox::insertFromOutside(const QString& text) {
    if (locked_) {
        return false;
    }
    takeFocus();
    QString fitted = pasteFilter_ ? pasteFilter_(text) : text;
    // MaxLength counts UTF-16 units; a cut must not split a character in two.
    const qsizetype room =
        std::max<qsizetype>(0, maxLength() - (this->text().size() - selectedText().size()));
    if (fitted.size() > room) {
        qsizetype cut = room;
        if (cut > 0 && fitted.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        fitted.truncate(cut);
    }
    insert(fitted);
    return true;
}

bool TextBox::replaceFromOutside(int start, int end, const QString& text) {
    if (locked_) {
        return false;
    }
    if (start == end) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, end - start);
    }
    return insertFromOutside(text);
}

// Text that arrives without a press or a key (a drop, an assistive tool)
// counts as typed only where the box has the focus, so it takes it first.
void TextBox::takeFocus() {
    if (!hasFocus()) {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
}

QRect TextBox::characterRect(int offset) const {
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect line = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(shown);
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    int left = line.left();
    if (horizontal.testFlag(Qt::AlignRight)) {
        left = line.right() - textWidth;
    } else if (horizontal.testFlag(Qt::AlignHCenter)) {
        left = line.left() + (line.width() - textWidth) / 2;
    }
    const int top = line.top() + (line.height() - metrics.height()) / 2;
    return {left + metrics.horizontalAdvance(shown.left(offset)), top,
            metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()};
}

} // namespace forms
