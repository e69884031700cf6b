// Key codes and shift state in the run time's numbering.
#pragma once

#include "Numbers.h"

#include <Qt>

class QKeyEvent;

namespace forms {

inline constexpr Integer vbKeyBack = 8;
inline constexpr Integer vbKeyTab = 9;
inline constexpr Integer vbKeyReturn = 13;
inline constexpr Integer vbKeyShift = 16;
inline constexpr Integer vbKeyControl = 17;
inline constexpr Integer vbKeyMenu = 18;
inline constexpr Integer vbKeyDelete = 46;
inline constexpr Integer vbKey0 = 48;
inline constexpr Integer vbKeyA = 65;
inline constexpr Integer vbKeyNumpad0 = 96;
inline constexpr Integer vbKeyNumlock = 144;

inline constexpr Integer vbShiftMask = 1;
inline constexpr Integer vbCtrlMask = 2;
inline constexpr Integer vbAltMask = 4;

// The physical key's code: a shifted main-keyboard digit is still its digit.
Integer KeyCodeOf(const QKeyEvent& event);
Integer ShiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace forms
