/*
 * Answers assistive tools' questions about a TextBox and carries out their edits. Qt reaches the
 * adapter through the factory that InstallTextBoxAccessibility registers, and asks interface_cast
 * for its text and editable-text sides. Reads use the box's displayed text, and questions about
 * characters, words or lines pass through item() to TextItemNear. Writes of the text end in the
 * box's replaceFromOutside, which may refuse them, whereas caret and selection changes act on the
 * box directly, without asking about Locked.
 */
#include "TextBoxAccessible.h"

#include "TextBoundaries.h"
#include "TextBox.h"

#include <QAccessibleWidget>

namespace forms {
namespace {

class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // Each cast picks the matching base before the pointer becomes void*: the bases lie at
    // different addresses, and Qt casts the result straight back to the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            // The displayed text, not the stored one, so an echo mode that hides the input hides
            // it here too.
            return box()->displayText();
        }
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            replaceText(0, characterCount(), text);
            return;
        }
        QAccessibleWidget::setText(type, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->Locked();
        state.selectableText = true;
        return state;
    }

    // Reading.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            // QLineEdit wants a length, not an end: offsets 3 and 7 select 4 characters from 3.
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return box()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->displayText().size()); }
    QRect characterRect(int offset) const override {
        const QRect local = box()->characterRect(offset);
        // A null rectangle is passed on as it is; mapping its corner would give it a place on the
        // screen.
        return local.isNull() ? local : QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The end is visited first so that the start is the last place scrolled to; the caret
        // stays there, and any selection is dropped.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }
    // Every text question is answered here (see TextBoundaries.h); -2 is the caret.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return item(offset, boundary, TextItemPlace::At, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return item(offset, boundary, TextItemPlace::Before, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return item(offset, boundary, TextItemPlace::After, startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // Writing: text from an assistive tool goes in as a paste does.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        box()->replaceFromOutside(startOffset, endOffset, text);
    }

private:
    QString item(int offset, QAccessible::TextBoundaryType boundary, TextItemPlace place,
                 int* startOffset, int* endOffset) const {
        // Only -2 is resolved here; -1, the text's end, is left to TextItemNear. With the caret at
        // 4, offset -2 asks about 4.
        const TextItem found = TextItemNear(box()->displayText(), boundary,
                                            offset == -2 ? cursorPosition() : offset, place);
        *startOffset = found.start;
        *endOffset = found.end;
        return found.text;
    }
    // The cast needs no check because the factory builds this class for a TextBox alone.
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
};

QAccessibleInterface* textBoxAccessibleFactory(const QString& className, QObject* object) {
    Q_UNUSED(className);
    // The object's real type decides, not className: TextBox declares no meta-object of its own,
    // so Qt names it by a base class. Null leaves other objects to Qt's remaining factories.
    if (auto* box = dynamic_cast<TextBox*>(object); box != nullptr) {
        return new TextBoxAccessible(box);
    }
    return nullptr;
}

} // namespace

void InstallTextBoxAccessibility() {
    // The static's initialiser runs once, so the calls of later TextBox constructors register
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&textBoxAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace forms
