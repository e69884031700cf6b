// A colour dropped on the window: applied as if its six hex digits were typed
// into the hex field. Anything that names no colour is refused.
#pragma once

#include "HexFieldEntry.h"
#include "WindowRoutines.h"

#include <QObject>

class ColourDrop : public QObject {
public:
    ColourDrop(frmMain& window, const HexFieldEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowRoutines routines_;
    const HexFieldEntry& entry_;
};
