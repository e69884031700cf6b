// A text box whose Change runs nested inside every write of its text, with
// KeyDown raised before a key edits it and Locked refusing edits.
#pragma once

#include "FocusEvents.h"
#include "Numbers.h"

#include <QLineEdit>

#include <functional>

namespace forms {

class TextBox : public QLineEdit, public FocusEvents {
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Every write raises Change before it returns, also when the text stays the same.
    void setText(const QString& value);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(Integer keyCode, Integer shift)> onKeyDown;

    void raiseGotFocus() override;
    void raiseLostFocus() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void raiseChange();

    // Counts raised Changes so setText can tell whether its write raised one.
    unsigned changesRaised_ = 0;
};

} // namespace forms
