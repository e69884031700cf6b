// CSS Color 4's colour functions: rgb(), rgba(), hsl(), hsla(), hwb(),
// oklab() and oklch().
#pragma once

#include "colour/ColourFormats.h"

namespace colour {

// The colour of a function's text (its name in any case, then its arguments
// in parentheses, nothing after them); none when it is no such function or
// its arguments do not fit it. Values out of range are clamped as CSS does,
// an alpha is read and ignored, a colour outside sRGB is gamut-mapped.
std::optional<Rgb8> ReadColourFunction(std::string_view text);

} // namespace colour
