// Where the exact value of a copied text must lie: inside sRGB (each channel
// 0..1, no gamut mapping needed) and a margin inside the 8-bit level it names,
// so that every correct implementation's arithmetic rounds it to that level
// rather than only our own reader's.
#pragma once

#include "colour/ColourSpaces.h"

namespace colour {

// Margins in levels (of 255). Texts computed in gamma-encoded sRGB (hsl(),
// hwb()): single-precision arithmetic errs by about 1e-5 of a level there,
// and none of Firefox, Chromium and Color.js missed a full-precision text
// that stayed 1e-3 from a half-level. Texts computed through linear light
// (oklch(), oklab(), lab(), lch(), color()): Chromium computes them in lower
// precision, a dark channel up to a level off even at the level's centre.
// Measured on 50,000 colours, its oklch() misses were 2.2 times those of
// full-precision texts at a margin of 0.15, 1.34 times at 0.3 and 1.18 times
// at 0.35.
constexpr double encodedMargin = 0.001;
constexpr double linearLightMargin = 0.35;

// Exact channels (encoded, 0..1) that land safely in the colour's levels.
bool LandsSafely(const Srgb& exact, Rgb8 colour);
// Exact channels in linear light, with the linear-light margin.
bool LandsSafely(const LinearRgb& exact, Rgb8 colour);

} // namespace colour
