/*
 * Reads the text of a CSS colour function into a SpecifiedColour, then turns that into 8-bit or
 * exact channels. ReadColourFunction splits the name from the arguments and picks a reader, which
 * checks the kinds of the values before it scales and converts them. The reader also sets the
 * result's kind, which says whether the encoded or the linear channels are filled. Rgb8Of and
 * ExactSrgbOf go by that kind, so both must agree with the helpers that build it.
 */
#include "colour/CssFunctions.h"

#include "colour/ColourSpaces.h"
#include "colour/CssArguments.h"
#include "colour/CssTokens.h"
#include "colour/GamutMapping.h"
#include "colour/PredefinedSpaces.h"

#include <algorithm>
#include <array>

namespace colour {
namespace {

using Kind = SpecifiedColour::Kind;

bool IsOneOf(const CssValue& value, std::initializer_list<ValueKind> kinds) {
    return std::ranges::find(kinds, value.kind) != kinds.end();
}

// A percentage is no hue. "none" passes here and in the check below, and needs no case of its own
// later because its value is 0.
bool IsHue(const CssValue& value) {
    return IsOneOf(value, {ValueKind::Number, ValueKind::Angle, ValueKind::None});
}

bool IsNumberOrPercentage(const CssValue& value) {
    return IsOneOf(value, {ValueKind::Number, ValueKind::Percentage, ValueKind::None});
}

bool AllNumbersOrPercentages(const ColourArguments& arguments) {
    return std::ranges::all_of(arguments.channels, &IsNumberOrPercentage);
}

// A number, or a percentage of `whole`.
double Scaled(const CssValue& value, double whole) {
    // With a whole of 255, 50% gives 127.5 and a plain 50 stays 50.
    return value.kind == ValueKind::Percentage ? value.value * whole / 100 : value.value;
}

// Nothing is clamped yet: rgb(300 0 0) keeps a red of 300 / 255, about 1.18, which ExactSrgbOf
// returns as it is.
SpecifiedColour Clamped(const Srgb& encoded) {
    return {Kind::Clamped, encoded, {}, std::nullopt};
}

SpecifiedColour LinearMapped(const LinearRgb& linear) {
    return {Kind::LinearMapped, {}, linear, std::nullopt};
}

// The OKLab colour is kept beside its linear form so that Rgb8Of can map from the values the text
// gave, not from ones converted there and back.
SpecifiedColour OkMapped(const Oklab& origin) {
    return {Kind::LinearMapped, {}, LinearRgbFrom(origin), origin};
}

// Legacy texts take all numbers or all percentages; a channel is on 0..255.
std::optional<SpecifiedColour> ReadRgb(const ColourArguments& arguments) {
    const auto& [red, green, blue] = arguments.channels;
    if (!AllNumbersOrPercentages(arguments)) {
        return std::nullopt;
    }
    // rgb(255, 50%, 0) is refused for mixing kinds, while rgb(255 50% 0) is accepted.
    if (arguments.legacy && !(red.kind == green.kind && green.kind == blue.kind)) {
        return std::nullopt;
    }
    // Both kinds end on 0..1: 50% becomes 127.5 / 255 = 0.5, and 51 becomes 0.2.
    return Clamped({Scaled(red, 255) / 255, Scaled(green, 255) / 255, Scaled(blue, 255) / 255});
}

double Percent(double value) {
    return std::clamp(value, 0.0, 100.0);
}

std::optional<SpecifiedColour> ReadHsl(const ColourArguments& arguments) {
    const auto& [hue, saturation, lightness] = arguments.channels;
    // With commas both values need their percent sign. With spaces a plain number counts as a
    // percentage, so hsl(32 100 50) equals hsl(32 100% 50%).
    const bool percentages =
        arguments.legacy
            ? saturation.kind == ValueKind::Percentage && lightness.kind == ValueKind::Percentage
            : IsNumberOrPercentage(saturation) && IsNumberOrPercentage(lightness);
    if (!IsHue(hue) || !percentages) {
        return std::nullopt;
    }
    // Numbers and percentages share the 0..100 scale here, so the raw values serve without Scaled.
    // The hue is passed on unreduced, even beyond 360.
    return Clamped(SrgbFrom(Hsl{hue.value, Percent(saturation.value), Percent(lightness.value)}));
}

std::optional<SpecifiedColour> ReadHwb(const ColourArguments& arguments) {
    const auto& [hue, whiteness, blackness] = arguments.channels;
    // hwb() has no form with commas, so a legacy list is refused whatever its values.
    if (arguments.legacy || !IsHue(hue) || !IsNumberOrPercentage(whiteness) ||
        !IsNumberOrPercentage(blackness)) {
        return std::nullopt;
    }
    return Clamped(SrgbFrom(Hwb{hue.value, Percent(whiteness.value), Percent(blackness.value)}));
}

// 100% of OKLab's a, b and OKLCH's chroma is 0.4; Lab's a and b 125, LCH's
// chroma 150.
constexpr double fullOkChroma = 0.4;
constexpr double fullLabAxis = 125;
constexpr double fullLchChroma = 150;

// The lightness, chroma and hue forms: lightness, then two numbers or
// percentages (oklab, lab) or a chroma and a hue (oklch, lch).
bool IsLightnessAndAxes(const ColourArguments& arguments) {
    return !arguments.legacy && AllNumbersOrPercentages(arguments);
}

bool IsLightnessChromaHue(const ColourArguments& arguments) {
    const auto& [lightness, chroma, hue] = arguments.channels;
    return !arguments.legacy && IsNumberOrPercentage(lightness) && IsNumberOrPercentage(chroma) &&
           IsHue(hue);
}

std::optional<SpecifiedColour> ReadOklab(const ColourArguments& arguments) {
    if (!IsLightnessAndAxes(arguments)) {
        return std::nullopt;
    }
    const auto& [lightness, a, b] = arguments.channels;
    // Only the lightness is limited. The axes keep their sign and size, so -100% is -0.4, and a
    // colour that ends outside sRGB is left to the gamut mapping.
    return OkMapped(Oklab{std::clamp(Scaled(lightness, 1), 0.0, 1.0), Scaled(a, fullOkChroma),
                          Scaled(b, fullOkChroma)});
}

std::optional<SpecifiedColour> ReadOklch(const ColourArguments& arguments) {
    if (!IsLightnessChromaHue(arguments)) {
        return std::nullopt;
    }
    const auto& [lightness, chroma, hue] = arguments.channels;
    // A negative chroma becomes 0, since it would otherwise point to the opposite hue.
    return OkMapped(OklabFrom(std::clamp(Scaled(lightness, 1), 0.0, 1.0),
                              std::max(Scaled(chroma, fullOkChroma), 0.0), HueAngleOf(hue.value)));
}

std::optional<SpecifiedColour> ReadLab(const ColourArguments& arguments) {
    if (!IsLightnessAndAxes(arguments)) {
        return std::nullopt;
    }
    const auto& [lightness, a, b] = arguments.channels;
    // A lightness of 50 and one of 50% are the same here, unlike in oklab(), where 50% is 0.5 and
    // a plain 50 is clamped to 1. No origin is kept, so Rgb8Of derives the OKLab colour from the
    // linear one if it has to map.
    return LinearMapped(LinearRgbFrom(Lab{std::clamp(Scaled(lightness, 100), 0.0, 100.0),
                                          Scaled(a, fullLabAxis), Scaled(b, fullLabAxis)}));
}

std::optional<SpecifiedColour> ReadLch(const ColourArguments& arguments) {
    if (!IsLightnessChromaHue(arguments)) {
        return std::nullopt;
    }
    const auto& [lightness, chroma, hue] = arguments.channels;
    return LinearMapped(LinearRgbFrom(LabFrom(std::clamp(Scaled(lightness, 100), 0.0, 100.0),
                                              std::max(Scaled(chroma, fullLchChroma), 0.0),
                                              HueAngleOf(hue.value))));
}

using FunctionReader = std::optional<SpecifiedColour> (*)(const ColourArguments&);

std::optional<FunctionReader> ReaderNamed(std::string_view name) {
    struct NamedReader {
        std::string_view name;
        FunctionReader reader;
    };
    constexpr std::array<NamedReader, 9> readers{{
        {"rgb", &ReadRgb},
        {"rgba", &ReadRgb},
        {"hsl", &ReadHsl},
        {"hsla", &ReadHsl},
        {"hwb", &ReadHwb},
        {"lab", &ReadLab},
        {"lch", &ReadLch},
        {"oklab", &ReadOklab},
        {"oklch", &ReadOklch},
    }};
    for (const NamedReader& named : readers) {
        // The names in the table must be lower-case, because EqualIgnoringCase folds only its
        // first argument.
        if (EqualIgnoringCase(name, named.name)) {
            return named.reader;
        }
    }
    return std::nullopt;
}

// color(SPACE A B C [/ ALPHA]): numbers or percentages (100% is 1).
std::optional<SpecifiedColour> PredefinedColour(std::string_view inside) {
    CssTokenReader reader(inside);
    // The space's name is read as one token, since digits and hyphens belong to a name:
    // "display-p3" comes out whole. What follows it is then an ordinary argument list.
    const CssToken name = reader.Next();
    const auto space =
        name.kind == CssTokenKind::Name ? PredefinedSpaceNamed(name.unit) : std::nullopt;
    if (!space) {
        return std::nullopt;
    }
    const auto arguments = ReadArguments(reader.Rest());
    // Borrowed for its check alone: no commas, and no angle among the three channels.
    if (!arguments || !IsLightnessAndAxes(*arguments)) {
        return std::nullopt;
    }
    const auto& [one, two, three] = arguments->channels;
    const Vector channels{Scaled(one, 1), Scaled(two, 1), Scaled(three, 1)};
    // These channels are already encoded sRGB, so they are stored as they are, and values inside
    // 0..1 can be rounded without a trip through linear light.
    if (*space == PredefinedSpace::Srgb) {
        return SpecifiedColour{
            Kind::EncodedMapped, {channels[0], channels[1], channels[2]}, {}, std::nullopt};
    }
    return LinearMapped(LinearRgbFrom(*space, channels));
}

bool InsideUnit(const Srgb& colour) {
    const auto inside = [](double level) { return level >= 0 && level <= 1; };
    return inside(colour.red) && inside(colour.green) && inside(colour.blue);
}

} // namespace

std::optional<SpecifiedColour> ReadColourFunction(std::string_view text) {
    const std::size_t opening = text.find('(');
    // An empty text has no "(", so back() is never called on it. As the last character is ")", it
    // comes after the "(", and the subtraction below cannot wrap: "rgb()" gives 5 - 3 - 2 = 0
    // characters.
    if (opening == std::string_view::npos || text.back() != ')') {
        return std::nullopt;
    }
    // The name is not trimmed, so "rgb (" with a space before the parenthesis matches no function.
    const std::string_view name = text.substr(0, opening);
    const std::string_view inside = text.substr(opening + 1, text.size() - opening - 2);
    if (EqualIgnoringCase(name, "color")) {
        return PredefinedColour(inside);
    }
    const auto reader = ReaderNamed(name);
    if (!reader) {
        return std::nullopt;
    }
    const auto arguments = ReadArguments(inside);
    return arguments ? (*reader)(*arguments) : std::nullopt;
}

Rgb8 Rgb8Of(const SpecifiedColour& colour) {
    switch (colour.kind) {
    case Kind::Clamped:
        return Rgb8From(colour.encoded);
    case Kind::EncodedMapped:
        // Mapping is only for colours outside the range; one inside, its limits 0 and 1 included,
        // is just rounded.
        if (InsideUnit(colour.encoded)) {
            return Rgb8From(colour.encoded);
        }
        return Rgb8From(GamutMapped(OklabFrom(LinearRgbFrom(colour.encoded))));
    case Kind::LinearMapped:
        break;
    }
    if (InSrgbGamut(colour.linear)) {
        return Rgb8From(colour.linear);
    }
    // The stored OKLab colour goes first, and the conversion from linear light runs only where
    // there is none, as for lab(), lch() and color().
    return Rgb8From(GamutMapped(colour.origin ? *colour.origin : OklabFrom(colour.linear)));
}

Srgb ExactSrgbOf(const SpecifiedColour& colour) {
    // Only one of the two sets of channels is filled, so the kind must choose. No mapping happens
    // here, and levels outside 0..1 come through.
    return colour.kind == Kind::LinearMapped ? SrgbFrom(colour.linear) : colour.encoded;
}

} // namespace colour
