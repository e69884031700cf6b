// The pointer's crosshair while a pick from the screen holds the grab: the
// image drawn for the display scale nearest the program's (as the map's
// cursors are), made a core cursor of two colours, black and white, which
// every X server shows at any depth.
#pragma once

#include <xcb/xcb.h>

class XcbCrosshair {
public:
    XcbCrosshair(xcb_connection_t* connection, xcb_window_t root);
    ~XcbCrosshair();
    XcbCrosshair(const XcbCrosshair&) = delete;
    XcbCrosshair& operator=(const XcbCrosshair&) = delete;

    // The cursor for a display ratio, made again when the ratio changes.
    xcb_cursor_t forRatio(double ratio);

private:
    void release();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_cursor_t cursor_ = XCB_NONE;
    double scale_ = 0;
};
