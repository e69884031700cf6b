/*
 * Unpacks a portal's D-Bus answer into a colour, checking type, signature and finiteness before
 * any channel is converted.
 */
#include "PortalColour.h"

#include <QDBusArgument>
#include <algorithm>
#include <array>
#include <cmath>

int PortalLevel(double channel) {
    // 0.2 gives 51.5 and so 51; 1.01 gives 258, held to 255.
    return static_cast<int>(std::clamp(std::floor(channel * 255 + 0.5), 0.0, 255.0));
}

std::optional<QRgb> PortalColour(const QVariant& color) {
    // Inside a{sv} a structure arrives still marshalled.
    if (color.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return std::nullopt;
    }
    std::array<double, 3> channels{};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    // Clamping would let a NaN through, and converting that to int is undefined.
    if (!std::all_of(channels.begin(), channels.end(), [](double c) { return std::isfinite(c); })) {
        return std::nullopt;
    }
    return qRgb(PortalLevel(channels[0]), PortalLevel(channels[1]), PortalLevel(channels[2]));
}
