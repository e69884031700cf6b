// The pointer and the keyboard of a pick on the X server, straight over Qt's
// xcb connection: grabbed on the root with a crosshair. Every position is the
// X server's own, in device pixels, so every device pixel can be reached at
// any display scale, on every monitor of the root window.
// The grabbed pointer's and keys' events reach Qt's connection for the root,
// which is no window of Qt's and whose events it would drop: the pointer takes
// them first as a native event filter. Each motion carries its exact position,
// so nothing polls; the FocusOut the grab itself sends is kept from Qt, which
// would otherwise deactivate the window mid-pick. A window of the program
// destroyed from outside ends the pick, which would otherwise hold the
// desktop's pointer and keyboard with no window left to end it.
#pragma once

#include "desktop/pick/PickPointer.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

class XcbPickPointer final : public PickPointer, public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<XcbPickPointer> Connect();

    XcbPickPointer(xcb_connection_t* connection, const xcb_screen_t& screen);
    ~XcbPickPointer() override;
    XcbPickPointer(const XcbPickPointer&) = delete;
    XcbPickPointer& operator=(const XcbPickPointer&) = delete;

    Grab grab() override;
    void ungrab() override;
    QPoint position() override;
    void warp(QPoint device) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void loadKeyboardMapping();
    // The keysym at a level of the key (0 plain, 1 shifted); 0 for none.
    std::uint32_t keysymOf(std::uint8_t keycode, int level = 0) const;
    void handleKey(const xcb_key_press_event_t& event);
    void handleSignKey(std::uint8_t keycode, bool shift);
    void handleButtonPress(const xcb_button_press_event_t& event);
    void handleButtonRelease(const xcb_button_release_event_t& event);
    static bool isOwnWindow(xcb_window_t window);
    bool isOwnTopLevel(xcb_window_t child) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_cursor_t crosshair_ = XCB_NONE;
    bool grabbed_ = false;
    std::uint8_t pressedButton_ = 0;
    bool pressOnOwnWindow_ = false;
    std::uint8_t firstKeycode_ = 0;
    int keysymsPerKeycode_ = 0;
    std::vector<std::uint32_t> keysyms_;
};
