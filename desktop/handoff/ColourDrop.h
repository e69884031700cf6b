// A colour dropped on the window, or a text naming one in any of CSS's forms:
// taken in as if its six hex digits were typed into the hex field. Anything
// that names no colour is refused.
#pragma once

#include "desktop/window/ColourIntake.h"
#include "desktop/window/WindowRoutines.h"

#include <QObject>

class ColourDrop : public QObject {
public:
    ColourDrop(frmMain& window, const ColourIntake& intake);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowRoutines routines_;
    const ColourIntake& intake_;
};
