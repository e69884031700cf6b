#include "TextBox.h"

#include "KeyCodes.h"

#include <QKeyEvent>

namespace forms {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // The box fills its whole rectangle, corners in the window's colour, so a
    // new text repaints the box alone, not the window and the labels beneath.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // textChanged covers typing and every write, also those made through
    // QLineEdit itself (the accessibility bridge writes that way).
    connect(this, &QLineEdit::textChanged, this, [this] { raiseChange(); });
}

void TextBox::setText(const QString& value) {
    const unsigned before = changesRaised_;
    QLineEdit::setText(value);
    // QLineEdit is silent when the text ends up as it was (the same text, or a
    // longer one cut back to MaxLength), yet every write is a Change.
    if (changesRaised_ == before) {
        raiseChange();
    }
}

void TextBox::raiseChange() {
    ++changesRaised_;
    // A copy, so a handler may replace the handler while it runs.
    if (const auto handler = onChange) {
        handler();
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

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Before QLineEdit sees the key, so a handler that sets Locked decides
    // whether this very key edits the box.
    if (const auto handler = onKeyDown) {
        handler(KeyCodeOf(*event), ShiftStateOf(event->modifiers()));
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace forms
