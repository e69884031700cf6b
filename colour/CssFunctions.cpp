#include "colour/CssFunctions.h"

#include "colour/ColourSpaces.h"
#include "colour/CssTokens.h"
#include "colour/GamutMapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colour {
namespace {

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

std::optional<double> DegreesPerUnit(std::string_view unit) {
    if (EqualIgnoringCase(unit, "deg")) {
        return 1.0;
    }
    if (EqualIgnoringCase(unit, "grad")) {
        return 0.9;
    }
    if (EqualIgnoringCase(unit, "rad")) {
        return 180 / std::numbers::pi;
    }
    if (EqualIgnoringCase(unit, "turn")) {
        return 360.0;
    }
    return std::nullopt;
}

std::optional<CssValue> ValueOf(const CssToken& token) {
    switch (token.kind) {
    case CssTokenKind::Number:
        return CssValue{ValueKind::Number, token.value};
    case CssTokenKind::Percentage:
        return CssValue{ValueKind::Percentage, token.value};
    case CssTokenKind::Dimension:
        if (const auto degrees = DegreesPerUnit(token.unit)) {
            return CssValue{ValueKind::Angle, token.value * *degrees};
        }
        return std::nullopt;
    case CssTokenKind::Name:
        if (EqualIgnoringCase(token.unit, "none")) {
            return CssValue{ValueKind::None, 0};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool IsAlpha(const CssValue& value, bool legacy) {
    return value.kind == ValueKind::Number || value.kind == ValueKind::Percentage ||
           (!legacy && value.kind == ValueKind::None);
}

// "A, B, C" or "A, B, C, ALPHA" (legacy), or "A B C" or "A B C / ALPHA".
std::optional<ColourArguments> ReadArguments(std::string_view inside) {
    // Seven tokens at most: three values, an alpha and their separators.
    std::array<CssToken, 8> tokens{};
    std::size_t count = 0;
    CssTokenReader reader(inside);
    for (CssToken token = reader.Next(); token.kind != CssTokenKind::End; token = reader.Next()) {
        if (token.kind == CssTokenKind::Bad || count == tokens.size() - 1) {
            return std::nullopt;
        }
        tokens[count++] = token;
    }
    const bool legacy = count >= 2 && tokens[1].kind == CssTokenKind::Comma;
    const std::size_t step = legacy ? 2 : 1;
    const std::size_t channelTokens = legacy ? 5 : 3;
    ColourArguments arguments{{}, legacy};
    if (count < channelTokens) {
        return std::nullopt;
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const std::size_t at = channel * step;
        const auto value = ValueOf(tokens[at]);
        if (!value || (legacy && value->kind == ValueKind::None) ||
            (legacy && channel < 2 && tokens[at + 1].kind != CssTokenKind::Comma)) {
            return std::nullopt;
        }
        arguments.channels[channel] = *value;
    }
    if (count == channelTokens) {
        return arguments;
    }
    const CssTokenKind alphaSeparator = legacy ? CssTokenKind::Comma : CssTokenKind::Slash;
    if (count != channelTokens + 2 || tokens[channelTokens].kind != alphaSeparator) {
        return std::nullopt;
    }
    const auto alpha = ValueOf(tokens[channelTokens + 1]);
    if (!alpha || !IsAlpha(*alpha, legacy)) {
        return std::nullopt;
    }
    return arguments;
}

bool IsOneOf(const CssValue& value, std::initializer_list<ValueKind> kinds) {
    return std::ranges::find(kinds, value.kind) != kinds.end();
}

bool IsHue(const CssValue& value) {
    return IsOneOf(value, {ValueKind::Number, ValueKind::Angle, ValueKind::None});
}

bool IsNumberOrPercentage(const CssValue& value) {
    return IsOneOf(value, {ValueKind::Number, ValueKind::Percentage, ValueKind::None});
}

// A number, or a percentage of `whole`.
double Scaled(const CssValue& value, double whole) {
    return value.kind == ValueKind::Percentage ? value.value * whole / 100 : value.value;
}

// A channel on 0..255: legacy texts are all numbers or all percentages.
std::optional<Rgb8> RgbFrom(const ColourArguments& arguments) {
    const auto& [red, green, blue] = arguments.channels;
    if (!IsNumberOrPercentage(red) || !IsNumberOrPercentage(green) || !IsNumberOrPercentage(blue)) {
        return std::nullopt;
    }
    if (arguments.legacy && !(red.kind == green.kind && green.kind == blue.kind)) {
        return std::nullopt;
    }
    return Rgb8{RoundedChannel(Scaled(red, 255)), RoundedChannel(Scaled(green, 255)),
                RoundedChannel(Scaled(blue, 255))};
}

double Percent(double value) {
    return std::clamp(value, 0.0, 100.0);
}

std::optional<Rgb8> HslFrom(const ColourArguments& arguments) {
    const auto& [hue, saturation, lightness] = arguments.channels;
    const bool percentages =
        arguments.legacy
            ? saturation.kind == ValueKind::Percentage && lightness.kind == ValueKind::Percentage
            : IsNumberOrPercentage(saturation) && IsNumberOrPercentage(lightness);
    if (!IsHue(hue) || !percentages) {
        return std::nullopt;
    }
    return HslColour(hue.value, saturation.value, lightness.value);
}

std::optional<Rgb8> HwbFrom(const ColourArguments& arguments) {
    const auto& [hue, whiteness, blackness] = arguments.channels;
    if (arguments.legacy || !IsHue(hue) || !IsNumberOrPercentage(whiteness) ||
        !IsNumberOrPercentage(blackness)) {
        return std::nullopt;
    }
    return HwbColour(hue.value, whiteness.value, blackness.value);
}

// OKLab's and OKLCH's lightness: 1 is 100%.
double Lightness(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// 100% of OKLab's a, b and OKLCH's chroma is 0.4.
constexpr double fullOkChroma = 0.4;

std::optional<Rgb8> OklabFrom(const ColourArguments& arguments) {
    const auto& [lightness, a, b] = arguments.channels;
    if (arguments.legacy || !IsNumberOrPercentage(lightness) || !IsNumberOrPercentage(a) ||
        !IsNumberOrPercentage(b)) {
        return std::nullopt;
    }
    return Rgb8From(GamutMapped(
        Oklab{Lightness(Scaled(lightness, 1)), Scaled(a, fullOkChroma), Scaled(b, fullOkChroma)}));
}

std::optional<Rgb8> OklchFrom(const ColourArguments& arguments) {
    const auto& [lightness, chroma, hue] = arguments.channels;
    if (arguments.legacy || !IsNumberOrPercentage(lightness) || !IsNumberOrPercentage(chroma) ||
        !IsHue(hue)) {
        return std::nullopt;
    }
    return OklchColour(Scaled(lightness, 1), Scaled(chroma, fullOkChroma), hue.value);
}

using FunctionReader = std::optional<Rgb8> (*)(const ColourArguments&);

std::optional<FunctionReader> ReaderNamed(std::string_view name) {
    if (EqualIgnoringCase(name, "rgb") || EqualIgnoringCase(name, "rgba")) {
        return &RgbFrom;
    }
    if (EqualIgnoringCase(name, "hsl") || EqualIgnoringCase(name, "hsla")) {
        return &HslFrom;
    }
    if (EqualIgnoringCase(name, "hwb")) {
        return &HwbFrom;
    }
    if (EqualIgnoringCase(name, "oklab")) {
        return &OklabFrom;
    }
    if (EqualIgnoringCase(name, "oklch")) {
        return &OklchFrom;
    }
    return std::nullopt;
}

} // namespace

Rgb8 HslColour(double hue, double saturation, double lightness) {
    return Rgb8From(SrgbFrom(Hsl{hue, Percent(saturation), Percent(lightness)}));
}

Rgb8 HwbColour(double hue, double whiteness, double blackness) {
    return Rgb8From(SrgbFrom(Hwb{hue, Percent(whiteness), Percent(blackness)}));
}

Rgb8 OklchColour(double lightness, double chroma, double hue) {
    return OklchColour(lightness, chroma, HueAngleOf(hue));
}

Rgb8 OklchColour(double lightness, double chroma, const HueAngle& hue) {
    return Rgb8From(GamutMapped(OklabFrom(Lightness(lightness), std::max(chroma, 0.0), hue)));
}

std::optional<Rgb8> ReadColourFunction(std::string_view text) {
    const std::size_t opening = text.find('(');
    if (opening == std::string_view::npos || text.back() != ')') {
        return std::nullopt;
    }
    const auto reader = ReaderNamed(text.substr(0, opening));
    if (!reader) {
        return std::nullopt;
    }
    const auto arguments = ReadArguments(text.substr(opening + 1, text.size() - opening - 2));
    return arguments ? (*reader)(*arguments) : std::nullopt;
}

} // namespace colour
