// The swatch's tooltip: whatever it said before, then the colour's contrast
// against white and black (ContrastLines), written again at every change of
// the colour so that it is right whenever it is read, and once more when the
// change is over: a cancelled pick writes the fields back before the colour.
#pragma once

#include "colour/ColourFormats.h"
#include "desktop/window/WindowRoutines.h"

#include <QObject>
#include <optional>

class SwatchToolTip : public QObject {
public:
    explicit SwatchToolTip(frmMain& window);

private:
    void update();
    void changed();

    WindowRoutines routines_;
    QString before_;
    // The colour the tooltip tells of: a keystroke writes several fields, and
    // the same text need not be built again for each.
    std::optional<colour::Rgb8> described_;
    bool scheduled_ = false;
};
