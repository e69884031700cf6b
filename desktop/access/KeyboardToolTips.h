// Tooltips for the keyboard: a control's tooltip shows when Tab or a shortcut
// gives it the focus (once the key is let go), as it would under a resting
// pointer, so that what only
// a tooltip tells (the swatch's contrast, the eyedropper's keys) reaches a
// sighted user without a mouse too.
#pragma once

#include <QObject>

class QWidget;

class KeyboardToolTips : public QObject {
public:
    // Shows the control's tooltip whenever the keyboard gives it the focus.
    void watch(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
