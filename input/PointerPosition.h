// A pointer coordinate in a box's user units as a 16-bit position.
#pragma once

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

// Rounds half to even. A coordinate beyond the 16-bit range (a drag far
// outside the window) is held at the range's edge instead of overflowing;
// the callers clamp to their own range anyway.
inline forms::Integer PointerPosition(forms::Single coordinate) {
    if (std::isnan(coordinate)) {
        return 0;
    }
    const double held = std::clamp(static_cast<double>(coordinate), -32768.0, 32767.0);
    return forms::CInt(held);
}

// Holds a position to the 0..255 range of a channel.
constexpr forms::Integer ClampToChannel(forms::Integer position) {
    if (position < 0) {
        return 0;
    }
    if (position > 255) {
        return 255;
    }
    return position;
}
