// Six hex digits applied as if typed into the hex field: the way a dropped
// colour and a colour picked from the screen come in, so that each is taken
// exactly as typed digits are (web-safe snapping included).
#pragma once

#include "WindowRoutines.h"

#include <QObject>
#include <QString>

class HexFieldEntry : public QObject {
public:
    explicit HexFieldEntry(frmMain& window);

    void apply(const QString& digits);

private:
    void focusArrived(QWidget* now);

    WindowRoutines routines_;
    // Digits waiting for the hex field's focus, which an inactive window gets
    // only once it is activated.
    QString pending_;
};
