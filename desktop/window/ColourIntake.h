// The one way in for a colour the user brings into the window from outside (a
// drop, a paste from the menu, an entry of the history, a colour taken from
// the screen): applied as six typed hex digits through the hex field's entry,
// web-safe snapping included, and kept in the session's history as it was
// brought.
#pragma once

#include "ColourHistory.h"
#include "HexFieldEntry.h"

class ColourIntake {
public:
    ColourIntake(const HexFieldEntry& entry, ColourHistory& history)
        : entry_(entry), history_(history) {}

    void take(colour::Rgb8 colour) const;

private:
    const HexFieldEntry& entry_;
    ColourHistory& history_;
};
