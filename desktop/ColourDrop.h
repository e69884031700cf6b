// A colour dropped on the window: applied as if its six hex digits were typed
// into the hex field. Anything that names no colour is refused.
#pragma once

#include "WindowRoutines.h"

#include <QObject>
#include <QString>

class ColourDrop : public QObject {
public:
    explicit ColourDrop(frmMain& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const QString& digits);
    void focusArrived(QWidget* now);

    WindowRoutines routines_;
    // Digits waiting for the hex field's focus, which an inactive window gets
    // only once it is activated.
    QString pending_;
};
