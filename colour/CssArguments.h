// The arguments of a CSS colour function, as CSS Color 4's grammar has them:
// three values and perhaps an alpha, separated by commas (legacy) or spaces
// (with "/" before the alpha).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace colour {

enum class ValueKind { Number, Percentage, Angle, None };

struct CssValue {
    ValueKind kind = ValueKind::None;
    double value = 0; // an angle in degrees; none is 0
};

// A function's three channel values; its alpha is checked and dropped.
struct ColourArguments {
    std::array<CssValue, 3> channels;
    bool legacy = false; // separated by commas, with neither "none" nor "/"
};

// "A, B, C" or "A, B, C, ALPHA" (legacy), or "A B C" or "A B C / ALPHA": the
// text between the parentheses. Values are numbers, percentages, angles (in
// degrees) or "none" (not in legacy texts); none when the text is none of these.
std::optional<ColourArguments> ReadArguments(std::string_view inside);

} // namespace colour
