// A text box whose Change runs nested inside every write of its text, with
// KeyDown raised before a key edits it and Locked refusing edits.
#pragma once

#include "FocusEvents.h"
#include "Numbers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace forms {

class TextBox : public QLineEdit, public FocusEvents {
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Every write raises Change before it returns, also when the text stays the same.
    void setText(const QString& value);

    // A locked box refuses every way text gets in from outside the program
    // (typing, pasting, dropping, input methods, assistive tools) and nothing
    // else: its caret, selection, copying and cursor movement stay.
    bool Locked() const { return locked_; }
    void setLocked(bool locked);

    // A box typed only with plain keys (digits, Latin letters): input methods
    // are told so through `hints` and compose nothing in it, so that a key
    // types the same with an input method on as with it off. Text that still
    // arrives another way (pasted, dropped, committed by an input method that
    // composes all the same) goes in as before.
    void setPlainKeyEntry(Qt::InputMethodHints hints);
    bool PlainKeyEntry() const { return plainKeyEntry_; }

    // Rewrites pasted and dropped text before it is inserted (and cut to MaxLength).
    void setPasteFilter(std::function<QString(const QString&)> filter) {
        pasteFilter_ = std::move(filter);
    }

    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(Integer keyCode, Integer shift)> onKeyDown;

    void raiseGotFocus() override;
    void raiseLostFocus() override;

    // Text from outside the program goes in as typed text does: refused
    // while locked, filtered, put in place of the selection (or of the range
    // given) after the box has taken the focus. False when refused.
    bool insertFromOutside(const QString& text);
    bool replaceFromOutside(int start, int end, const QString& text);

    // Where a character of the shown text stands, in the box's coordinates.
    QRect characterRect(int offset) const;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // An input method's composition is one edit: the text as it was when its
    // pre-edit opened, put back silently when it ends, before the committed
    // text is typed (or for good, when it is cancelled).
    struct Composition {
        QString text;
        int selectionStart;
        int selectionLength;
        int cursor;
    };
    void compose(const QInputMethodEvent& event);
    void endComposition();

    void raiseChange();
    // Whether writing `value` would leave the box exactly as it is.
    bool writeChangesNothing(const QString& value) const;
    void raiseKeyDown(Integer keyCode, Integer shift) const;
    bool typePlainly(QKeyEvent& event);
    void paste(QClipboard::Mode mode);
    void takeFocus();

    std::function<QString(const QString&)> pasteFilter_;
    bool locked_ = false;
    bool plainKeyEntry_ = false;
    // Counts raised Changes so setText can tell whether its write raised one.
    unsigned changesRaised_ = 0;
    std::optional<Composition> composition_; // while a pre-edit is open
    bool silent_ = false;                    // edits that raise no Change
    QElapsedTimer caretLitByKey_;            // since a key press lit the caret
};

} // namespace forms
