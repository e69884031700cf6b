// sRGB's levels: 8-bit channels, the transfer function and the gamut.
#include "colour/ColourSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {

Srgb SrgbFrom(Rgb8 colour) {
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
}

std::uint8_t RoundedChannel(double level) {
    // Within a billionth of a half is a half: arithmetic error must not make
    // 93.49999999999999 of an exact 93.5 (CSS's own example) and round it down.
    constexpr double halfAndError = 0.5 + 1e-9;
    const double clamped = std::clamp(level, 0.0, 255.0);
    // NaN fails every comparison and is taken as 0.
    // Truncation is the floor of a level that is not negative.
    return clamped >= 0 ? static_cast<std::uint8_t>(clamped + halfAndError) : 0;
}

Rgb8 Rgb8From(const Srgb& colour) {
    return {RoundedChannel(colour.red * 255), RoundedChannel(colour.green * 255),
            RoundedChannel(colour.blue * 255)};
}

Rgb8 Rgb8From(const LinearRgb& colour) {
    // The linear level of each halfway point (k + 0.5) / 255, k = 0..254, and
    // for each of 4096 equal steps of linear light the number of halfway
    // points below the step's start: at most one halfway point lies in a step.
    struct HalfwayLevels {
        std::array<double, 255> halfways{};
        std::array<std::uint8_t, 4097> below{};
    };
    static const HalfwayLevels levels = [] {
        HalfwayLevels table;
        for (std::size_t level = 0; level < table.halfways.size(); ++level) {
            table.halfways[level] = LinearFrom((static_cast<double>(level) + 0.5) / 255);
        }
        for (std::size_t step = 0; step < table.below.size(); ++step) {
            table.below[step] = static_cast<std::uint8_t>(
                std::ranges::lower_bound(table.halfways, static_cast<double>(step) / 4096) -
                table.halfways.begin());
        }
        return table;
    }();
    const auto channel = [](double linear) {
        // NaN, from a chroma too large to compute, is taken as 0.
        const double clamped = linear >= 0 ? std::min(linear, 1.0) : 0.0;
        // A half rounds up: the count of halfway points at or below the level.
        std::size_t level = levels.below[static_cast<std::size_t>(clamped * 4096)];
        while (level < levels.halfways.size() && levels.halfways[level] <= clamped) {
            ++level;
        }
        return static_cast<std::uint8_t>(level);
    };
    return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

bool InSrgbGamut(const LinearRgb& colour) {
    const auto inside = [](double level) { return level >= 0 && level <= 1; };
    return inside(colour.red) && inside(colour.green) && inside(colour.blue);
}

double LinearFrom(double encoded) {
    const double magnitude = std::abs(encoded);
    const double linear =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

double EncodedFrom(double linear) {
    const double magnitude = std::abs(linear);
    const double encoded =
        magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

Srgb SrgbFrom(const LinearRgb& colour) {
    return {EncodedFrom(colour.red), EncodedFrom(colour.green), EncodedFrom(colour.blue)};
}

LinearRgb LinearRgbFrom(const Srgb& colour) {
    return {LinearFrom(colour.red), LinearFrom(colour.green), LinearFrom(colour.blue)};
}

} // namespace colour
