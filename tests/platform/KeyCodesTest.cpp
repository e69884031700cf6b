/*
 * Checks how Qt key events and modifier flags turn into the numeric key codes and shift bits that
 * forms use. One table describes key events, and a single loop builds each event and compares its
 * code with the expected one. A second, smaller table does the same for the modifiers. No window
 * or event loop is needed, because the events are built directly and passed to the functions.
 */
#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using forms::Integer;

// One key press as Qt would report it, and the code it must give. A new case needs only a new row.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The platform's number for the physical key; 0 stands for an event that carries none.
    quint32 scanCode;
    // What the key types. It does not decide the code: the non-ASCII letter row carries the text
    // \"a\" and still expects 0, and Ctrl+V has no text but gives 86.
    QString text;
    // 0 means that the key has no code here.
    Integer expected;
};

// The same Qt key can give different codes. Key_0 is 48 on the main row but 96 with the keypad
// modifier, and an asterisk is 106 on the keypad but 56 as a shifted 8. With a scan code, the
// position decides: 10 gives 49 for both an exclamation mark and an ampersand, while an
// exclamation mark on key 61 gives 0. Letters give one code in either case, so a and A are both
// 65.
const KeyCase keyCases[] = {
    {"digit 0", Qt::Key_0, {}, 0, "0", 48},
    {"digit 9", Qt::Key_9, {}, 0, "9", 57},
    {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 0, "0", 96},
    {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 0, "7", 103},
    {"keypad 9", Qt::Key_9, Qt::KeypadModifier, 0, "9", 105},
    {"keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, 0, "*", 106},
    {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, 0, "+", 107},
    {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, 0, "-", 109},
    {"keypad .", Qt::Key_Period, Qt::KeypadModifier, 0, ".", 110},
    {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, 0, "/", 111},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, "\r", 13},
    {"keypad Home without NumLock", Qt::Key_Home, Qt::KeypadModifier, 0, "", 36},
    {"lower-case a", Qt::Key_A, {}, 0, "a", 65},
    {"upper-case A", Qt::Key_A, Qt::ShiftModifier, 0, "A", 65},
    {"lower-case z", Qt::Key_Z, {}, 0, "z", 90},
    {"Ctrl+V without text", Qt::Key_V, Qt::ControlModifier, 0, "", 86},
    {"Backspace", Qt::Key_Backspace, {}, 0, "\b", 8},
    {"Delete", Qt::Key_Delete, {}, 0, "", 46},
    {"NumLock", Qt::Key_NumLock, {}, 0, "", 144},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 0, "", 16},
    {"Ctrl", Qt::Key_Control, Qt::ControlModifier, 0, "", 17},
    {"Alt", Qt::Key_Alt, Qt::AltModifier, 0, "", 18},
    {"Return", Qt::Key_Return, {}, 0, "\r", 13},
    {"Tab", Qt::Key_Tab, {}, 0, "\t", 9},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0, "", 9},
    {"Esc", Qt::Key_Escape, {}, 0, "", 27},
    {"Left", Qt::Key_Left, {}, 0, "", 37},
    {"Down", Qt::Key_Down, {}, 0, "", 40},
    {"F1", Qt::Key_F1, {}, 0, "", 112},
    {"F12", Qt::Key_F12, {}, 0, "", 123},
    {"main-row minus", Qt::Key_Minus, {}, 0, "-", 189},
    {"main-row period", Qt::Key_Period, {}, 0, ".", 190},
    {"semicolon", Qt::Key_Semicolon, {}, 0, ";", 186},
    {"apostrophe", Qt::Key_Apostrophe, {}, 0, "'", 222},
    // QTest's Shift+1: the digit itself, scan code 0.
    {"Shift+1 as QTest sends it", Qt::Key_1, Qt::ShiftModifier, 0, "!", 49},
    // No scan code: the US layout's shifted digits.
    {"! without scan code", Qt::Key_Exclam, Qt::ShiftModifier, 0, "!", 49},
    {") without scan code", Qt::Key_ParenRight, Qt::ShiftModifier, 0, ")", 48},
    {"* without keypad", Qt::Key_Asterisk, Qt::ShiftModifier, 0, "*", 56},
    // X keycodes of the digit row decide whatever the layout prints.
    {"Shift+1 under X", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", 49},
    {"Shift+0 under X", Qt::Key_ParenRight, Qt::ShiftModifier, 19, ")", 48},
    {"unshifted digit-row key of another layout", Qt::Key_Ampersand, {}, 10, "&", 49},
    {"another layout's shifted digit 2", Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, "\"", 50},
    {"! on a key outside the digit row", Qt::Key_Exclam, {}, 61, "!", 0},
    {"non-ASCII letter", Qt::Key_Adiaeresis, {}, 0, "a", 0},
    {"main-row plus (Shift+=)", Qt::Key_Plus, Qt::ShiftModifier, 0, "+", 0},
};

TEST(KeyCodesTest, MapsQtKeysToTheRunTimesCodes) {
    for (const KeyCase& keyCase : keyCases) {
        // The two zeros are the native virtual key and native modifiers, so the mapping has only
        // the key, modifiers, scan code and text to go by.
        const QKeyEvent event(QEvent::KeyPress, keyCase.key, keyCase.modifiers, keyCase.scanCode, 0,
                              0, keyCase.text);
        EXPECT_EQ(forms::KeyCodeOf(event), keyCase.expected) << keyCase.name;
    }
}

// Shift adds 1, Ctrl 2 and Alt 4, so the three together give 7. AltGr alone gives 2 + 4 = 6, and
// Shift makes it 7. Keypad and Meta add nothing, whether alone or beside Ctrl.
TEST(KeyCodesTest, ShiftStateIsShiftCtrlAltBitsWithAltGrAsCtrlAlt) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        Integer expected;
    } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
        {Qt::KeypadModifier | Qt::MetaModifier, 0},
        {Qt::ControlModifier | Qt::KeypadModifier, 2},
        // AltGr under X: as the old run time reported it, Ctrl+Alt.
        {Qt::GroupSwitchModifier, 6},
        {Qt::GroupSwitchModifier | Qt::ShiftModifier, 7},
    };
    for (const auto& shiftCase : cases) {
        // The raw flags are printed on failure, since these rows have no names.
        EXPECT_EQ(forms::ShiftStateOf(shiftCase.modifiers), shiftCase.expected)
            << shiftCase.modifiers.toInt();
    }
}

} // namespace
