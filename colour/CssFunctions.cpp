/*
 * Turns the text of a CSS colour function into an 8-bit colour. ReadColourFunction cuts the name
 * from the arguments, finds a reader for the name and hands it the values that ReadArguments has
 * split. The reader checks that each value's kind suits its channel, then scales and converts. The
 * hsl, hwb and oklch readers end in the same public functions that other callers use with plain
 * numbers, so both ways give the same colour.
 */
#include "colour/CssFunctions.h"

#include "colour/ColourSpaces.h"
#include "colour/CssArguments.h"
#include "colour/CssTokens.h"
#include "colour/GamutMapping.h"

#include <algorithm>
#include <array>

namespace colour {
namespace {

bool IsOneOf(const CssValue& value, std::initializer_list<ValueKind> kinds) {
    return std::ranges::find(kinds, value.kind) != kinds.end();
}

bool IsHue(const CssValue& value) {
    // "none" needs no case of its own later, because its value is already 0.
    return IsOneOf(value, {ValueKind::Number, ValueKind::Angle, ValueKind::None});
}

bool IsNumberOrPercentage(const CssValue& value) {
    return IsOneOf(value, {ValueKind::Number, ValueKind::Percentage, ValueKind::None});
}

// A number, or a percentage of `whole`.
double Scaled(const CssValue& value, double whole) {
    // 50% of 255 is 127.5, and 50% of 0.4 is 0.2; a plain number is taken as it stands.
    return value.kind == ValueKind::Percentage ? value.value * whole / 100 : value.value;
}

// A channel on 0..255: legacy texts are all numbers or all percentages.
std::optional<Rgb8> RgbFrom(const ColourArguments& arguments) {
    const auto& [red, green, blue] = arguments.channels;
    if (!IsNumberOrPercentage(red) || !IsNumberOrPercentage(green) || !IsNumberOrPercentage(blue)) {
        return std::nullopt;
    }
    // Only the comma form forbids mixing: "rgb(10%, 20, 30)" fails, "rgb(10% 20 30)" is read.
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
    // The comma form insists on percent signs, the space form takes bare numbers too. Both 50 and
    // 50% carry the value 50, so no scaling is needed.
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
    // Only the lightness is clamped here; a and b may have any size and sign and are left to the
    // gamut mapping.
    return Rgb8From(GamutMapped(
        Oklab{Lightness(Scaled(lightness, 1)), Scaled(a, fullOkChroma), Scaled(b, fullOkChroma)}));
}

std::optional<Rgb8> OklchFrom(const ColourArguments& arguments) {
    const auto& [lightness, chroma, hue] = arguments.channels;
    if (arguments.legacy || !IsNumberOrPercentage(lightness) || !IsNumberOrPercentage(chroma) ||
        !IsHue(hue)) {
        return std::nullopt;
    }
    // Nothing is clamped at this point, because OklchColour does it for every caller.
    return OklchColour(Scaled(lightness, 1), Scaled(chroma, fullOkChroma), hue.value);
}

using FunctionReader = std::optional<Rgb8> (*)(const ColourArguments&);

std::optional<FunctionReader> ReaderNamed(std::string_view name) {
    struct NamedReader {
        std::string_view name;
        FunctionReader reader;
    };
    constexpr std::array<NamedReader, 7> readers{{
        {"rgb", &RgbFrom},
        {"rgba", &RgbFrom},
        {"hsl", &HslFrom},
        {"hsla", &HslFrom},
        {"hwb", &HwbFrom},
        {"oklab", &OklabFrom},
        {"oklch", &OklchFrom},
    }};
    for (const NamedReader& named : readers) {
        // The whole name has to match, so a space before the parenthesis, as in "rgb (", finds no
        // reader.
        if (EqualIgnoringCase(name, named.name)) {
            return named.reader;
        }
    }
    return std::nullopt;
}

} // namespace

Rgb8 HslColour(double hue, double saturation, double lightness) {
    // The hue is not clamped, since it is an angle: the conversion brings it into one turn.
    return Rgb8From(SrgbFrom(Hsl{hue, Percent(saturation), Percent(lightness)}));
}

Rgb8 HwbColour(double hue, double whiteness, double blackness) {
    return Rgb8From(SrgbFrom(Hwb{hue, Percent(whiteness), Percent(blackness)}));
}

Rgb8 OklchColour(double lightness, double chroma, double hue) {
    return OklchColour(lightness, chroma, HueAngleOf(hue));
}

Rgb8 OklchColour(double lightness, double chroma, const HueAngle& hue) {
    // A negative chroma becomes 0, a grey; left as it is, it would point to the opposite hue.
    return Rgb8From(GamutMapped(OklabFrom(Lightness(lightness), std::max(chroma, 0.0), hue)));
}

std::optional<Rgb8> ReadColourFunction(std::string_view text) {
    const std::size_t opening = text.find('(');
    // An empty text has no parenthesis and returns before back() is called, which needs at least
    // one character.
    if (opening == std::string_view::npos || text.back() != ')') {
        return std::nullopt;
    }
    const auto reader = ReaderNamed(text.substr(0, opening));
    if (!reader) {
        return std::nullopt;
    }
    // The opening and closing parentheses are different characters of the text, so the length
    // cannot wrap below 0. "rgb(1 2 3)" has 10 characters and opens at 3, leaving 10 - 3 - 2 = 5
    // for "1 2 3".
    const auto arguments = ReadArguments(text.substr(opening + 1, text.size() - opening - 2));
    return arguments ? (*reader)(*arguments) : std::nullopt;
}

} // namespace colour
