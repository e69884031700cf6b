// The X server's side of picking from the screen, as the rest of the program
// sees it: the interfaces alone, so that nothing above this folder includes
// or links xcb.
#pragma once

#include "desktop/pick/PickPointer.h"
#include "desktop/pick/ScreenPixels.h"

#include <memory>

// The root window's pixels and the grabbed pointer over Qt's xcb connection;
// null where the application does not run on the xcb platform.
std::unique_ptr<ScreenPixels> ConnectXcbScreenPixels();
std::unique_ptr<PickPointer> ConnectXcbPickPointer();
