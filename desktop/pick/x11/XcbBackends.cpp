/*
 * Passes each Connect result on as its interface, so callers never meet xcb types.
 */
#include "XcbBackends.h"

#include "XcbPickPointer_p.h"
#include "XcbScreenPixels_p.h"

std::unique_ptr<ScreenPixels> ConnectXcbScreenPixels() {
    return XcbScreenPixels::Connect();
}

std::unique_ptr<PickPointer> ConnectXcbPickPointer() {
    return XcbPickPointer::Connect();
}
