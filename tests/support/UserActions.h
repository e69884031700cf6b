// User actions on the picker window, decoded from a stream of bytes: the
// window fuzzer feeds it the fuzzer's input, the soak a seeded random stream.
#pragma once

#include <QPointF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tintwell::test {

enum class Target { Map, Bar, Strip };

struct UserAction {
    enum class Kind {
        Key,           // one key (with modifiers) to whatever has the focus
        Paste,         // the focused field's Paste, as its context menu offers it
        Press,         // a button pressed on a box
        Move,          // the pointer moved, with or without a button held
        Release,       // the held button released
        Tab,           // Tab, or Shift+Tab
        ChannelButton, // a click on R, G or B
        WebSafeBox,    // a click on the web-safe check box
        FieldClick,    // a click into a decimal field or the hex field
        DesktopFault,  // another window takes the activation, or the window is hidden or
                       // minimised, and a held button is released elsewhere
    };
    Kind kind = Kind::Key;
    Target target = Target::Map;
    QPointF point;     // in the target box's user units
    int key = 0;       // Qt::Key
    int modifiers = 0; // Qt::KeyboardModifiers
    int index = 0;     // channel button, field (3 is the hex field), Tab direction
    int button = 1;    // Qt::MouseButton
    QString text;      // pasted text
};

// Reads actions one at a time from the bytes; every byte string decodes.
class ActionDecoder {
public:
    explicit ActionDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return position_ >= bytes_.size(); }
    UserAction next();

private:
    std::uint8_t byte(); // 0 past the end
    double coordinate(Target target, bool vertical);
    QString pasteText();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// One line that names the action, for failure reports.
std::string Describe(const UserAction& action);

} // namespace tintwell::test
