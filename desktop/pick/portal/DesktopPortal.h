// The desktop portal's colour picking (Screenshot.PickColor over the session
// bus), as the rest of the program sees it: the interface alone, so that
// nothing above this folder includes or links Qt D-Bus.
#pragma once

#include "desktop/pick/ColourPortal.h"

#include <QRgb>
#include <QVariant>
#include <optional>

// The portal client, owned by `owner`: the portal's answer to a pick is
// awaited up to `answerLimitMs`, its version up to `versionLimitMs`.
ColourPortal* NewDesktopPortal(QObject* owner, int answerLimitMs = 120000,
                               int versionLimitMs = 5000);

// A channel of 0..1 as a level of 0..255: v * 255 rounded half up (0.5 is
// 128), clamped, since backends may step a little past either end.
int PortalLevel(double channel);
// The colour of a PickColor reply's `color` result, (ddd) with each channel
// sRGB from 0 to 1; nothing when it is not three finite numbers.
std::optional<QRgb> PortalReplyColour(const QVariant& color);
