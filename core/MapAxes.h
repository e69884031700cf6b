// Which channels the colour map's axes carry: x the channel after the
// selected one in the order red, green, blue, red, and y the one after that.
#pragma once

#include "platform/Numbers.h"

struct MapAxes {
    forms::Integer x; // index of the channel along x
    forms::Integer y; // index of the channel along y
};

constexpr MapAxes MapAxesOf(forms::Integer selectedChannel) {
    return {static_cast<forms::Integer>((selectedChannel + 1) % 3),
            static_cast<forms::Integer>((selectedChannel + 2) % 3)};
}
