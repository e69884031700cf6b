/*
 * Translates Qt key events, modifier flags and committed characters into the run time's numeric
 * codes. A key event passes through a chain of partial translators, each returning nothing when
 * the key is not its own: keypad, digit row, letters and function keys, then the named keys; what
 * none of them claims becomes 0. The order matters because Qt gives a keypad key and its
 * main-keyboard twin the same key value. No state is kept between calls.
 */
#include "KeyCodes.h"

#include <QKeyEvent>
#include <optional>

namespace forms {
namespace {

struct KeyMapping {
    int qtKey;
    Integer code;
};

// Consulted only for events that carry KeypadModifier. Minus, period, comma and slash also stand
// in namedKeys with other codes: a keypad minus is 109, the main one 189.
constexpr KeyMapping keypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// Qt reports Shift+Tab as Key_Backtab, so both entries lead to the one Tab code.
constexpr KeyMapping namedKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_NumLock, vbKeyNumlock},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// The US layout's shifted digit row, "1" to "9" then "0".
constexpr int shiftedDigitRow[] = {
    Qt::Key_Exclam,    Qt::Key_At,          Qt::Key_NumberSign, Qt::Key_Dollar,
    Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,  Qt::Key_Asterisk,
    Qt::Key_ParenLeft, Qt::Key_ParenRight,
};

// X keycodes (xcb and Wayland alike) of the digit row, "1" to "9" then "0".
constexpr quint32 firstDigitRowScanCode = 10;
constexpr quint32 lastDigitRowScanCode = 19;

std::optional<Integer> lookUp(const auto& table, int qtKey) {
    for (const KeyMapping& mapping : table) {
        if (mapping.qtKey == qtKey) {
            return mapping.code;
        }
    }
    return std::nullopt;
}

bool isDigit(int qtKey) {
    return qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9;
}

// Positions count from 0 at the "1" key: 0 gives 48 + 1 = 49, and 9 gives 48 + 10 % 10 = 48.
Integer digitRowCode(int position) {
    // Position 9 of the row is the "0" key.
    return static_cast<Integer>(vbKey0 + (position + 1) % 10);
}

std::optional<Integer> keypadCode(const QKeyEvent& event) {
    if (!event.modifiers().testFlag(Qt::KeypadModifier)) {
        return std::nullopt;
    }
    if (isDigit(event.key())) {
        return static_cast<Integer>(vbKeyNumpad0 + (event.key() - Qt::Key_0));
    }
    // With Num Lock off, keypad 7 arrives as Key_Home, which this table lacks; the empty result
    // lets KeyCodeOf go on to namedKeys and return 36.
    return lookUp(keypadKeys, event.key());
}

// The digit row keeps its digit's code under Shift and on layouts that put
// other characters there.
std::optional<Integer> digitRowCode(const QKeyEvent& event) {
    // The key's position is tried before its character, so scan code 10 gives 49 even where that
    // key types "&".
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode >= firstDigitRowScanCode && scanCode <= lastDigitRowScanCode) {
        return digitRowCode(static_cast<int>(scanCode - firstDigitRowScanCode));
    }
    // Key_0 to Key_9 have the values 48 to 57, so the key value already is the code.
    if (isDigit(event.key())) {
        return static_cast<Integer>(event.key());
    }
    // A non-zero scan code outside the row means another key typed the character, so its asterisk
    // must not turn into "8". Only an event without a scan code is matched against the US row,
    // where Key_Asterisk at position 7 gives 56.
    if (scanCode != 0) {
        return std::nullopt;
    }
    for (int position = 0; position < 10; ++position) {
        if (shiftedDigitRow[position] == event.key()) {
            return digitRowCode(position);
        }
    }
    return std::nullopt;
}

std::optional<Integer> letterOrFunctionCode(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<Integer>(vbKeyA + (qtKey - Qt::Key_A));
    }
    // F1 to F12 become 112 to 123; higher function keys end up as 0 in KeyCodeOf.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return static_cast<Integer>(112 + (qtKey - Qt::Key_F1));
    }
    return std::nullopt;
}

} // namespace

Integer KeyCodeOf(const QKeyEvent& event) {
    if (const auto code = keypadCode(event)) {
        return *code;
    }
    if (const auto code = digitRowCode(event)) {
        return *code;
    }
    if (const auto code = letterOrFunctionCode(event.key())) {
        return *code;
    }
    return lookUp(namedKeys, event.key()).value_or(Integer{0});
}

Integer ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    Integer shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= vbShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= vbCtrlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= vbAltMask;
    }
    // X reports AltGr (ISO_Level3_Shift or Mode_switch) as a modifier of its
    // own; the run time reported it as Ctrl+Alt, and the handlers count on that.
    if (modifiers.testFlag(Qt::GroupSwitchModifier)) {
        // Setting bits rather than adding keeps the result right when Ctrl is held as well; AltGr
        // alone gives 2 | 4 = 6.
        shift |= vbCtrlMask | vbAltMask;
    }
    return shift;
}

// Folds to ASCII first and classifies afterwards, so U+FF11 becomes "1" with code 49. Case
// survives only in the text: "a" and "A" both have code 65.
TypedKey TypedKeyOf(char32_t character) {
    // The full-width forms U+FF01..U+FF5E stand for the ASCII characters 0x21..0x7E.
    constexpr char32_t fullWidthOffset = 0xFF01 - 0x21;
    if (character >= 0xFF01 && character <= 0xFF5E) {
        character -= fullWidthOffset;
    }
    const QString text = QString::fromUcs4(&character, 1);
    if (character >= U'0' && character <= U'9') {
        return {static_cast<Integer>(vbKey0 + (character - U'0')), text};
    }
    if (character >= U'a' && character <= U'z') {
        return {static_cast<Integer>(vbKeyA + (character - U'a')), text};
    }
    if (character >= U'A' && character <= U'Z') {
        return {static_cast<Integer>(vbKeyA + (character - U'A')), text};
    }
    // Folded punctuation still returns its ASCII text: U+FF01 gives "!" with code 0.
    return {0, text};
}

} // namespace forms
