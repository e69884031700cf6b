// CSS Color 4's colour functions: rgb(), rgba(), hsl(), hsla(), hwb(),
// lab(), lch(), oklab(), oklch() and color() with its predefined spaces.
#pragma once

#include "colour/ColourSpaces.h"

namespace colour {

// What a colour text specifies, before gamut mapping and rounding to 8 bits.
struct SpecifiedColour {
    // rgb(), hsl(), hwb(), hex and names: encoded sRGB, clamped into 0..1.
    // color(srgb): encoded too, but gamut-mapped when outside.
    // The rest: linear light, gamut-mapped when outside, from `origin` for
    // oklab() and oklch().
    enum class Kind { Clamped, EncodedMapped, LinearMapped };
    Kind kind = Kind::Clamped;
    Srgb encoded;
    LinearRgb linear;
    std::optional<Oklab> origin;
};

// The colour of a function's text (its name in any case, then its arguments
// in parentheses, nothing after them); none when it is no such function or
// its arguments do not fit it. Values out of range are clamped as CSS does
// and an alpha is read and ignored.
std::optional<SpecifiedColour> ReadColourFunction(std::string_view text);

// The colour in 8 bits: clamped, or gamut-mapped as CSS Color 4 maps, and
// rounded (a half up).
Rgb8 Rgb8Of(const SpecifiedColour& colour);
// Its exact channels, encoded, unclipped.
Srgb ExactSrgbOf(const SpecifiedColour& colour);

} // namespace colour
