// The swatch's tooltip: whatever it said before, then the colour's contrast
// against white and black (ContrastLines), written again at every change of
// the colour so that it is right whenever it is read.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QObject>

class SwatchToolTip : public QObject {
public:
    explicit SwatchToolTip(frmMain& window);

private:
    void update() const;

    WindowRoutines routines_;
    QString before_;
};
