// Which way the running platform lets a colour be picked from the screen.
#pragma once

#include "ScreenPicker.h"

// Wayland (or WAYLAND_DISPLAY set, as under XWayland, where reads of the
// screen from the X side come back black): the desktop portal, owned by
// `portalOwner`. X11: the X server itself. Anything else: no way.
ScreenPickBackends PlatformScreenPickBackends(QObject* portalOwner);
