#include "QtXcbConnection_p.h"
#include "XcbPickPointer_p.h"

#include <QCoreApplication>
#include <QWindow>
#include <algorithm>

using xcb_side::OnQtScreen;
using xcb_side::ReplyPtr;

namespace {

// Keysyms of the keys a pick answers (X11/keysymdef.h).
constexpr std::uint32_t KeyLeft = 0xFF51;
constexpr std::uint32_t KeyUp = 0xFF52;
constexpr std::uint32_t KeyRight = 0xFF53;
constexpr std::uint32_t KeyDown = 0xFF54;
constexpr std::uint32_t KeyPadLeft = 0xFF96;
constexpr std::uint32_t KeyPadUp = 0xFF97;
constexpr std::uint32_t KeyPadRight = 0xFF98;
constexpr std::uint32_t KeyPadDown = 0xFF99;
constexpr std::uint32_t KeyReturn = 0xFF0D;
constexpr std::uint32_t KeyPadEnter = 0xFF8D;
constexpr std::uint32_t KeySpace = 0x0020;
constexpr std::uint32_t KeyEscape = 0xFF1B;
constexpr std::uint32_t KeyPlus = 0x002B;
constexpr std::uint32_t KeyMinus = 0x002D;
constexpr std::uint32_t KeyPadAdd = 0xFFAB;
constexpr std::uint32_t KeyPadSubtract = 0xFFAD;
constexpr std::uint32_t KeyS = 0x0073;
constexpr std::uint32_t KeyCapitalS = 0x0053;

// The wheel's buttons: away from the user and towards.
constexpr std::uint8_t WheelAway = 4;
constexpr std::uint8_t WheelTowards = 5;

// Buttons 4 to 7 are the wheel's, up, down, left and right.
bool IsWheel(std::uint8_t button) {
    return button >= 4 && button <= 7;
}

// The cursor font's crosshair glyph (X11/cursorfont.h: XC_crosshair).
constexpr std::uint16_t CrosshairGlyph = 34;

} // namespace

std::unique_ptr<XcbPickPointer> XcbPickPointer::Connect() {
    return OnQtScreen<XcbPickPointer>();
}

XcbPickPointer::XcbPickPointer(xcb_connection_t* connection, const xcb_screen_t& screen)
    : connection_(connection), root_(screen.root) {
    const xcb_font_t font = xcb_generate_id(connection_);
    const char name[] = "cursor";
    xcb_open_font(connection_, font, sizeof(name) - 1, name);
    crosshair_ = xcb_generate_id(connection_);
    xcb_create_glyph_cursor(connection_, crosshair_, font, font, CrosshairGlyph, CrosshairGlyph + 1,
                            0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(connection_, font);
    // Always installed: it lets everything pass unless a grab of ours holds.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbPickPointer::~XcbPickPointer() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    ungrab();
    xcb_free_cursor(connection_, crosshair_);
    xcb_flush(connection_);
}

PickPointer::Grab XcbPickPointer::grab() {
    if (grabbed_) {
        return Grab::Taken;
    }
    loadKeyboardMapping();
    // Set before the requests: the FocusOut the keyboard grab sends must be seen as ours.
    grabbed_ = true;
    pressedButton_ = 0;
    constexpr std::uint16_t events =
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const ReplyPtr<xcb_grab_pointer_reply_t> pointer(xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 0, root_, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, crosshair_, XCB_CURRENT_TIME),
        nullptr));
    const std::uint8_t pointerStatus =
        pointer ? pointer->status : std::uint8_t{XCB_GRAB_STATUS_FROZEN};
    if (pointerStatus != XCB_GRAB_STATUS_SUCCESS) {
        grabbed_ = false;
        return pointerStatus == XCB_GRAB_STATUS_ALREADY_GRABBED ? Grab::AlreadyGrabbed
                                                                : Grab::Failed;
    }
    const ReplyPtr<xcb_grab_keyboard_reply_t> keyboard(
        xcb_grab_keyboard_reply(connection_,
                                xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
    const std::uint8_t keyboardStatus =
        keyboard ? keyboard->status : std::uint8_t{XCB_GRAB_STATUS_FROZEN};
    if (keyboardStatus != XCB_GRAB_STATUS_SUCCESS) {
        ungrab();
        return keyboardStatus == XCB_GRAB_STATUS_ALREADY_GRABBED ? Grab::AlreadyGrabbed
                                                                 : Grab::Failed;
    }
    return Grab::Taken;
}

void XcbPickPointer::ungrab() {
    if (!grabbed_) {
        return;
    }
    grabbed_ = false;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

QPoint XcbPickPointer::position() {
    const ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    return reply ? QPoint(reply->root_x, reply->root_y) : QPoint();
}

void XcbPickPointer::warp(QPoint device) {
    // The server keeps the pointer on the screen and reports the move as motion.
    xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0,
                     static_cast<std::int16_t>(device.x()), static_cast<std::int16_t>(device.y()));
    xcb_flush(connection_);
}

void XcbPickPointer::loadKeyboardMapping() {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    firstKeycode_ = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, firstKeycode_, count), nullptr));
    keysyms_.clear();
    keysymsPerKeycode_ = 0;
    if (reply) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
        keysymsPerKeycode_ = reply->keysyms_per_keycode;
    }
}

std::uint32_t XcbPickPointer::keysymOf(std::uint8_t keycode, int level) const {
    if (keycode < firstKeycode_ || level >= keysymsPerKeycode_) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(keycode - firstKeycode_) *
                           static_cast<std::size_t>(keysymsPerKeycode_) +
                       static_cast<std::size_t>(level);
    return index < keysyms_.size() ? keysyms_[index] : 0;
}

bool XcbPickPointer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!grabbed_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_MOTION_NOTIFY: {
        const auto& motion = *reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        emit moved(QPoint(motion.root_x, motion.root_y));
        return true;
    }
    case XCB_BUTTON_PRESS:
        handleButtonPress(*reinterpret_cast<const xcb_button_press_event_t*>(event));
        return true;
    case XCB_BUTTON_RELEASE:
        handleButtonRelease(*reinterpret_cast<const xcb_button_release_event_t*>(event));
        return true;
    case XCB_KEY_PRESS:
        handleKey(*reinterpret_cast<const xcb_key_press_event_t*>(event));
        return true;
    case XCB_KEY_RELEASE:
        return true;
    case XCB_DESTROY_NOTIFY: {
        // Only a window of ours that Qt still holds: one Qt destroys itself has no handle.
        const auto& destroyed = *reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (isOwnWindow(destroyed.window)) {
            emit lost();
        }
        return false;
    }
    case XCB_FOCUS_OUT: {
        // Our own keyboard grab takes the focus from the window; Qt would
        // deactivate it and the fields would lose their focus mid-pick.
        const auto& focus = *reinterpret_cast<const xcb_focus_out_event_t*>(event);
        return focus.mode == XCB_NOTIFY_MODE_GRAB;
    }
    default:
        return false;
    }
}

// A notch of the wheel is a press and release of its button at once; it
// acts on the press and leaves a click under way alone.
void XcbPickPointer::handleButtonPress(const xcb_button_press_event_t& event) {
    if (event.detail == WheelAway || event.detail == WheelTowards) {
        emit wheelTurned(event.detail == WheelAway ? 1 : -1);
    } else if (!IsWheel(event.detail)) {
        pressedButton_ = event.detail;
        pressOnOwnWindow_ = isOwnTopLevel(event.child);
    }
}

void XcbPickPointer::handleButtonRelease(const xcb_button_release_event_t& event) {
    if (IsWheel(event.detail)) {
        return;
    }
    // A click is a press and its release; the release lets go of the button
    // before the grab ends, so no other window sees half of it.
    const bool click = event.detail == pressedButton_;
    pressedButton_ = 0;
    if (!click) {
        return;
    }
    // A press on one of the program's own windows (the eyedropper's button,
    // the loupe) cancels, whatever its button.
    if (pressOnOwnWindow_ || event.detail == XCB_BUTTON_INDEX_3) {
        emit cancelClicked();
    } else if (event.detail == XCB_BUTTON_INDEX_1) {
        emit clicked(QPoint(event.root_x, event.root_y));
    }
}

bool XcbPickPointer::isOwnWindow(xcb_window_t window) {
    const QWindowList windows = QGuiApplication::allWindows();
    return window != XCB_NONE &&
           std::any_of(windows.begin(), windows.end(), [window](QWindow* own) {
               return own->handle() != nullptr && own->winId() == window;
           });
}

// The top-level window under the pointer, as the root's events name it: ours,
// or a window manager's frame around one of ours.
bool XcbPickPointer::isOwnTopLevel(xcb_window_t child) const {
    if (child == XCB_NONE) {
        return false;
    }
    for (QWindow* own : QGuiApplication::topLevelWindows()) {
        if (own->handle() == nullptr || !own->isVisible()) {
            continue;
        }
        for (auto window = static_cast<xcb_window_t>(own->winId());
             window != XCB_NONE && window != root_;) {
            if (window == child) {
                return true;
            }
            const ReplyPtr<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            window = tree ? tree->parent : XCB_NONE;
        }
    }
    return false;
}

void XcbPickPointer::handleKey(const xcb_key_press_event_t& event) {
    const bool shift = (event.state & XCB_MOD_MASK_SHIFT) != 0;
    switch (keysymOf(event.detail)) {
    case KeyLeft:
    case KeyPadLeft:
        emit keyPressed(Key::Left, shift);
        break;
    case KeyRight:
    case KeyPadRight:
        emit keyPressed(Key::Right, shift);
        break;
    case KeyUp:
    case KeyPadUp:
        emit keyPressed(Key::Up, shift);
        break;
    case KeyDown:
    case KeyPadDown:
        emit keyPressed(Key::Down, shift);
        break;
    case KeyReturn:
    case KeyPadEnter:
    case KeySpace:
        emit keyPressed(Key::Take, shift);
        break;
    case KeyEscape:
        emit keyPressed(Key::Cancel, shift);
        break;
    case KeyS:
    case KeyCapitalS:
        emit keyPressed(Key::NextSample, shift);
        break;
    default:
        handleSignKey(event.detail, shift);
        break;
    }
}

// The keys marked + and −, on the main keyboard (where either sign may be a
// shifted level, as on "=" or ";") and on the keypad.
void XcbPickPointer::handleSignKey(std::uint8_t keycode, bool shift) {
    const std::uint32_t levels[] = {keysymOf(keycode), keysymOf(keycode, 1)};
    for (const std::uint32_t keysym : levels) {
        if (keysym == KeyPlus || keysym == KeyPadAdd) {
            emit keyPressed(Key::ZoomIn, shift);
            return;
        }
        if (keysym == KeyMinus || keysym == KeyPadSubtract) {
            emit keyPressed(Key::ZoomOut, shift);
            return;
        }
    }
}
