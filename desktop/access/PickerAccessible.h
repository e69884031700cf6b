// What assistive tools see of the window and its boxes: the bar and the strip
// are two sliders over the selected channel, the map tells the two channels it
// sets, the swatch the colour; nothing off the screen is in the tree.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QString>

// The values assistive tools read, also when they announce a change.
forms::Integer SliderValue(const PickerState& state);
QString MapValueText(const PickerState& state);    // "緑 120、青 45"
QString SwatchValueText(const PickerState& state); // "#FF8800、赤 255、緑 136、青 0"

// The map or the swatch coming back from its own menu is a return, not an
// arrival: for half a second, while it keeps the focus, its description is
// empty, so a screen reader says its name and then what the menu did, not the
// whole description again. The
// return is told at once: Qt tells none when a chosen item closes the menu,
// and what the item says is heard only from the focus.
void TellReturnFromMenu(QWidget& box);

// Makes assistive tools see the window and its boxes as above, also
// where they had been asked about before.
void InstallPickerAccessibility(const WindowRoutines& routines);
