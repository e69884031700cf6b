// The simple controls: option button, check box, label, frame, command button.
#pragma once

#include "Numbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace forms {

// One of a group of option buttons (its siblings); setting Value to True
// selects it, clears the others and raises Click.
class OptionButton : public QRadioButton {
public:
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
    std::function<void()> onClick;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// Value 0 clear, 1 ticked; Click on every change of value.
class CheckBox : public QCheckBox {
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    Integer Value() const { return isChecked() ? 1 : 0; }
    void setValue(Integer value) { setChecked(value == 1); }
    std::function<void()> onClick;
};

class Label : public QLabel {
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
};

// A frame whose caption sits in its top border line, leaving the inside to
// the controls placed there.
class Frame : public QGroupBox {
public:
    explicit Frame(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CommandButton : public QPushButton {
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
};

} // namespace forms
