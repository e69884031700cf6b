// CSS Color 4's colour functions: rgb(), rgba(), hsl(), hsla(), hwb(),
// oklab() and oklch().
#pragma once

#include "colour/ColourSpaces.h"

namespace colour {

// The colour of a function's text (its name in any case, then its arguments
// in parentheses, nothing after them); none when it is no such function or
// its arguments do not fit it. Values out of range are clamped as CSS does,
// an alpha is read and ignored, a colour outside sRGB is gamut-mapped.
std::optional<Rgb8> ReadColourFunction(std::string_view text);

// The colours of the functions' numbers as the reader takes them, clamped
// and gamut-mapped: hsl() and hwb() with hue in degrees and the others in
// percent, oklch() with lightness 0..1.
Rgb8 HslColour(double hue, double saturation, double lightness);
Rgb8 HwbColour(double hue, double whiteness, double blackness);
Rgb8 OklchColour(double lightness, double chroma, double hue);
Rgb8 OklchColour(double lightness, double chroma, const HueAngle& hue);

} // namespace colour
