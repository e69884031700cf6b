#include "TextBox.h"

#include "KeyCodes.h"
#include "PictureBox.h"
#include "TextBoxAccessible.h"
#include "TextBoxPanelStyle.h"

#include <QAccessible>

namespace forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    InstallTextBoxAccessibility();
    // The box paints its whole rectangle, corners in the window's colour (its
    // style fills it before the panel), so a new text repaints the box alone,
    // not the window and the labels beneath, and needs no fill of its own.
    setBackgroundRole(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The same look, with the panel drawn once and copied on each repaint.
    setStyle(new TextBoxPanelStyle(this)); // NOLINT(cppcoreguidelines-owning-memory)
    // textChanged covers typing and every write, also those made through
    // QLineEdit itself (the accessibility bridge writes that way).
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!silent_) {
            raiseChange();
        }
    });
}

void TextBox::setText(const QString& value) {
    // A write from code ends a composition (Qt resets the input method): what
    // is written is the text now.
    composition_.reset();
    const unsigned before = changesRaised_;
    // The same text again, with the caret at its end and nothing to undo,
    // leaves the box as it was: Qt would only lay the text out afresh.
    if (!writeChangesNothing(value)) {
        QLineEdit::setText(value);
    }
    // QLineEdit is silent when the text ends up as it was (the same text, or a
    // longer one cut back to MaxLength), yet every write is a Change.
    if (changesRaised_ == before) {
        raiseChange();
    }
}

bool TextBox::writeChangesNothing(const QString& value) const {
    return !composition_ && text() == value.left(maxLength()) && !hasSelectedText() &&
           cursorPosition() == text().size() && !isUndoAvailable() && !isRedoAvailable() &&
           !isModified() && inputMask().isEmpty();
}

// Before the form's tracker raises GotFocus: a drag still held on a picture
// box (the keyboard moved the focus while the button is down) ends first, as
// its release would, and cannot write over the text typed here afterwards.
void TextBox::focusInEvent(QFocusEvent* event) {
    PictureBox::EndHeldDrags(*window());
    QLineEdit::focusInEvent(event);
}

void TextBox::setLocked(bool locked) {
    if (locked == locked_) {
        return;
    }
    locked_ = locked;
    // Assistive tools read Locked as the read-only state.
    QAccessible::State changed;
    changed.readOnly = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TextBox::raiseChange() {
    ++changesRaised_;
    // A copy, so a handler may replace the handler while it runs.
    if (const auto handler = onChange) {
        handler();
    }
}

void TextBox::raiseKeyDown(Integer keyCode, Integer shift) const {
    if (const auto handler = onKeyDown) {
        handler(keyCode, shift);
    }
}

void TextBox::raiseGotFocus() {
    if (const auto handler = onGotFocus) {
        handler();
    }
}

void TextBox::raiseLostFocus() {
    if (const auto handler = onLostFocus) {
        handler();
    }
}

} // namespace forms
