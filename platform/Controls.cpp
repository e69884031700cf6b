#include "Controls.h"

namespace forms {
namespace {

void raiseClick(const std::function<void()>& handler) {
    // A copy, so a handler may replace the handler while it runs.
    if (const auto copy = handler) {
        copy();
    }
}

// The selected button of an exclusive group refuses to clear itself.
void clearButton(QAbstractButton& button) {
    const bool exclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(exclusive);
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // Selection by the user or by setValue alike; a clear raises nothing.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            raiseClick(onClick);
        }
    });
}

void OptionButton::setValue(bool value) {
    if (!value) {
        clearButton(*this);
    } else if (isChecked()) {
        // Qt emits nothing for a button that stays selected, yet the write is a Click.
        raiseClick(onClick);
    } else {
        setChecked(true);
    }
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, [this] { raiseClick(onClick); });
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

} // namespace forms
