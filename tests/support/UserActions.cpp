/*
 * Turns a run of bytes into actions on the picker window and puts an action into words for a
 * report. One opcode byte picks the kind of action, and the bytes after it, where that kind needs
 * them, fill in the details. Every read moves one shared position forward, so equal bytes give
 * equal actions and the order of the reads is part of the format. Past the end the reads give 0,
 * so a cut-off action still comes out whole and the caller has to stop on atEnd(). Resizing or
 * reordering the key and paste tables changes what a given input means.
 */
#include "UserActions.h"

#include <QStringList>
#include <Qt>
#include <array>
#include <sstream>

namespace tintwell::test {

namespace {

// The modifiers go out with the key as they stand, so an entry such as Key_Exclam has to bring its
// own Shift.
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
};

// Digits of both keyboards, hex and other letters, editing keys, signs and
// the keys that only change the lock or the selection.
const std::array<KeyStroke, 40> Keys = {{
    {Qt::Key_0, {}},
    {Qt::Key_1, {}},
    {Qt::Key_2, {}},
    {Qt::Key_3, {}},
    {Qt::Key_5, {}},
    {Qt::Key_7, {}},
    {Qt::Key_9, {}},
    {Qt::Key_4, Qt::KeypadModifier},
    {Qt::Key_8, Qt::KeypadModifier},
    {Qt::Key_A, {}},
    {Qt::Key_C, {}},
    {Qt::Key_F, {}},
    {Qt::Key_D, Qt::ShiftModifier},
    {Qt::Key_E, {}},
    {Qt::Key_G, {}},
    {Qt::Key_X, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_Space, {}},
    {Qt::Key_Minus, {}},
    {Qt::Key_Plus, {}},
    {Qt::Key_Period, {}},
    {Qt::Key_Ampersand, Qt::ShiftModifier},
    {Qt::Key_NumLock, {}},
    {Qt::Key_Shift, Qt::ShiftModifier},
    {Qt::Key_Exclam, Qt::ShiftModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Return, {}},
    {Qt::Key_Escape, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_6, {}},
    {Qt::Key_B, {}},
}};

// Texts worth pasting: numbers the conversion reads in odd ways, limits,
// and characters beyond ASCII.
const QStringList& PasteTexts() {
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const QStringList texts = {
        QString(),
        QStringLiteral("255"),
        QStringLiteral("256"),
        QStringLiteral("-5"),
        QStringLiteral("1e308"),
        QStringLiteral("1e-308"),
        QStringLiteral("&H"),
        QStringLiteral("&HFFFF"),
        QStringLiteral("&O"),
        QStringLiteral("-0"),
        QStringLiteral("+5"),
        QStringLiteral(" 5 "),
        QStringLiteral("5-"),
        QStringLiteral("0x10"),
        QStringLiteral("Infinity"),
        QStringLiteral("NaN"),
        QStringLiteral("1e9"),
        QStringLiteral("FF0033"),
        QStringLiteral("ff00339"),
        QStringLiteral("#FFF"),
        QStringLiteral("\uFF11\uFF12\uFF13"),          // full-width digits
        QStringLiteral("\uFF26\uFF26"),                // full-width letters
        QStringLiteral("\U0001F3A8"),                  // an emoji
        QStringLiteral("1\u03012"),                    // a combining mark
        QStringLiteral("\u202E12\u05D0"),              // right-to-left
        QString(QChar(0xD800)) + QStringLiteral("12"), // a lone surrogate
        QStringLiteral("\t1\n"),
        QStringLiteral("99999"),
    };
    return texts;
}

} // namespace

// The position stops at the end, so atEnd() stays true once reached. With no bytes at all, next()
// reads opcode 0 and then table entry 0, which is a press of the 0 key.
std::uint8_t ActionDecoder::byte() {
    return atEnd() ? 0 : bytes_[position_++];
}

// Mostly inside the box, sometimes beyond each edge, in the box's user units.
double ActionDecoder::coordinate(Target target, bool vertical) {
    // Byte 0 gives a share of -0.1 and byte 255 gives 1.1, so about a twelfth of the values fall
    // beyond each edge. Across the map that is -25.5 to 280.5.
    const double share = -0.1 + byte() * 1.2 / 255.0;
    if (!vertical) {
        const double width = target == Target::Map ? 255 : target == Target::Bar ? 1 : 100;
        return share * width;
    }
    // The strip's vertical units start at -10 and span 275, so the box itself covers -10 to 265
    // and the points reach from -37.5 to 292.5.
    return target == Target::Strip ? -10 + share * 275 : share * 255;
}

QString ActionDecoder::pasteText() {
    const std::uint8_t choice = byte();
    // Three quarters of the values take a listed text, wrapping round the list: 30 modulo 28
    // entries is 2, the text 256.
    if (choice < 0xC0) {
        return PasteTexts().at(choice % PasteTexts().size());
    }
    // Raw UTF-16 code units from the bytes that follow, lone surrogates and all.
    const int length = byte() % 16;
    QString text;
    for (int unit = 0; unit < length; ++unit) {
        // The high byte has a statement of its own because the two operands of | may be evaluated
        // in either order. Bytes 0xD8 and 0x00 make the unit 0xD800.
        const auto high = static_cast<char16_t>(byte());
        text.append(QChar(static_cast<char16_t>((high << 8) | byte())));
    }
    return text;
}

// Starts from a default action, so the members a kind does not use keep their defaults.
UserAction ActionDecoder::next() {
    UserAction action;
    const std::uint8_t opcode = byte();
    // The desktop's faults are rare: the top eight opcodes.
    if (opcode >= 0xF8) {
        action.kind = UserAction::Kind::DesktopFault;
        // 248 modulo 3 is 2, 249 gives 0 and 250 gives 1, so these eight opcodes reach all three
        // faults.
        action.index = opcode % 3;
        return action;
    }
    // The remaining 248 opcodes spread almost evenly over nine kinds: 13 leaves 4, a release.
    switch (opcode % 9) {
    case 0: {
        action.kind = UserAction::Kind::Key;
        const KeyStroke& stroke = Keys.at(byte() % Keys.size());
        action.key = stroke.key;
        action.modifiers = stroke.modifiers.toInt();
        break;
    }
    case 1:
        action.kind = UserAction::Kind::Paste;
        action.text = pasteText();
        break;
    case 2:
    case 3:
    case 4: {
        const UserAction::Kind kinds[] = {UserAction::Kind::Press, UserAction::Kind::Move,
                                          UserAction::Kind::Release};
        // The array follows the order of the three case labels: opcode 12 leaves 3, and 3 - 2
        // picks Move.
        action.kind = kinds[opcode % 9 - 2];
        const std::uint8_t where = byte();
        // One byte gives both target and button. For 22 the remainder 1 is the bar, and 22 / 3 = 7
        // makes it the right button, which about one value in eight does.
        action.target = static_cast<Target>(where % 3);
        action.button = (where / 3) % 8 == 7 ? Qt::RightButton : Qt::LeftButton;
        // x is read before the point is built, since the order in which constructor arguments are
        // evaluated is not fixed.
        const double x = coordinate(action.target, false);
        action.point = QPointF(x, coordinate(action.target, true));
        break;
    }
    case 5:
        action.kind = UserAction::Kind::Tab;
        // A quarter of the values go backwards, and so does a missing byte, which reads as 0.
        action.index = byte() % 4 == 0 ? 1 : 0;
        break;
    case 6:
        action.kind = UserAction::Kind::ChannelButton;
        action.index = byte() % 3;
        break;
    case 7:
        action.kind = UserAction::Kind::WebSafeBox;
        break;
    default:
        action.kind = UserAction::Kind::FieldClick;
        action.index = byte() % 4;
        break;
    }
    return action;
}

std::string Describe(const UserAction& action) {
    // Indexed by the value of Target, so the names have to keep the order of that enum.
    static const char* const targets[] = {"map", "bar", "strip"};
    std::ostringstream out;
    switch (action.kind) {
    case UserAction::Kind::Key:
        // std::hex stays set on the stream, so the modifiers are in hex too.
        out << "key 0x" << std::hex << action.key << " modifiers 0x" << action.modifiers;
        break;
    case UserAction::Kind::Paste: {
        out << "paste";
        for (const QChar unit : action.text) {
            // Code units are printed as numbers, so lone surrogates and invisible characters can
            // be told apart in the report.
            out << " U+" << std::hex << static_cast<unsigned>(unit.unicode());
        }
        break;
    }
    case UserAction::Kind::Press:
    case UserAction::Kind::Move:
    case UserAction::Kind::Release: {
        static const char* const verbs[] = {"press", "move", "release"};
        // Works only while Press, Move and Release stand next to each other, in this order, in the
        // enum.
        const int verb = static_cast<int>(action.kind) - static_cast<int>(UserAction::Kind::Press);
        out << verbs[verb] << " button " << action.button << " on "
            << targets[static_cast<int>(action.target)] << " at " << action.point.x() << ","
            << action.point.y();
        break;
    }
    case UserAction::Kind::Tab:
        out << (action.index == 1 ? "Shift+Tab" : "Tab");
        break;
    case UserAction::Kind::ChannelButton:
        out << "channel button " << action.index;
        break;
    case UserAction::Kind::WebSafeBox:
        out << "web-safe box";
        break;
    case UserAction::Kind::FieldClick:
        out << "click into field " << action.index;
        break;
    case UserAction::Kind::DesktopFault: {
        static const char* const faults[] = {"another window takes the activation",
                                             "the window is hidden and shown again",
                                             "the window is minimised and restored"};
        // The order has to match what WindowDriver::desktopFault() does for 0, 1 and 2.
        out << faults[action.index];
        break;
    }
    }
    return out.str();
}

} // namespace tintwell::test
