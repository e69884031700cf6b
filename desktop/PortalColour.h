// The colour a portal's PickColor answers with: `color` as (ddd), each
// channel sRGB from 0 to 1.
#pragma once

#include <QRgb>
#include <QVariant>
#include <optional>

// A channel of 0..1 as a level of 0..255: v * 255 rounded half up (0.5 is
// 128), clamped, since backends may step a little past either end.
int PortalLevel(double channel);

// The colour of a `color` result, or nothing when it is not three finite
// numbers.
std::optional<QRgb> PortalColour(const QVariant& color);
