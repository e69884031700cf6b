// Key codes and shift state in the run time's numbering.
#pragma once

#include "Numbers.h"

#include <QString>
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
inline constexpr Integer vbKey9 = 57;
inline constexpr Integer vbKeyA = 65;
inline constexpr Integer vbKeyF = 70;
inline constexpr Integer vbKeyNumpad0 = 96;
inline constexpr Integer vbKeyNumpad9 = 105;
inline constexpr Integer vbKeyNumlock = 144;

inline constexpr Integer vbShiftMask = 1;
inline constexpr Integer vbCtrlMask = 2;
inline constexpr Integer vbAltMask = 4;

// The physical key's code: a shifted main-keyboard digit is still its digit.
Integer KeyCodeOf(const QKeyEvent& event);
// Shift, Ctrl and Alt bits; AltGr counts as Ctrl+Alt.
Integer ShiftStateOf(Qt::KeyboardModifiers modifiers);

// A character an input method commits, as the key that types it would type
// it: full-width digits and letters become the ASCII ones of their keys;
// any other character has code 0.
struct TypedKey {
    Integer code;
    QString text;
};
TypedKey TypedKeyOf(char32_t character);

} // namespace forms
