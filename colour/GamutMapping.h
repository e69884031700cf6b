// CSS Color 4's gamut mapping into sRGB: chroma reduced at constant OKLCH
// lightness and hue until clipping changes the colour by less than a
// just-noticeable difference, then clipped. Clipping linear light is
// clipping the encoded channels, since the transfer function keeps 0 and 1.
#pragma once

#include "colour/ColourSpaces.h"

namespace colour {

// An OKLab colour brought into the sRGB gamut (white from lightness 1 up,
// black from 0 down).
LinearRgb GamutMapped(const Oklab& origin);

} // namespace colour
