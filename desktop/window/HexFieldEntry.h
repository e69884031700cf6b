// Six hex digits applied as if typed into the hex field: the way a dropped
// colour and a colour picked from the screen come in, so that each is taken
// exactly as typed digits are (web-safe snapping included).
#pragma once

#include "WindowRoutines.h"

#include <QString>

class HexFieldEntry {
public:
    explicit HexFieldEntry(frmMain& window);

    // Applies the digits at once, whether the window is active or not; the
    // focus stays where it is.
    void apply(const QString& digits) const;

private:
    WindowRoutines routines_;
};
