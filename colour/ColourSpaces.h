// The colour spaces behind the texts, each as CSS Color 4 converts it: sRGB
// with channels 0..1, HSL and HWB in degrees and percent, OKLab and OKLCH.
#pragma once

#include "colour/ColourFormats.h"

namespace colour {

// sRGB's three channels, 0..1 inside the gamut, gamma-encoded or in linear
// light (the same gamut: the transfer function keeps 0 and 1); the encoding
// only tells the two types apart.
template <typename Encoding> struct RgbChannels {
    double red = 0;
    double green = 0;
    double blue = 0;
};
using Srgb = RgbChannels<struct GammaEncoded>;
using LinearRgb = RgbChannels<struct LinearLight>;
struct Hsl {
    double hue = 0;        // degrees
    double saturation = 0; // percent
    double lightness = 0;  // percent
};
struct Hwb {
    double hue = 0;
    double whiteness = 0;
    double blackness = 0;
};
struct Oklab {
    double lightness = 0; // 0..1
    double a = 0;
    double b = 0;
};
struct Oklch {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};
// CIE Lab and LCH on the D50 white, as CSS's lab() and lch() take them.
struct Lab {
    double lightness = 0; // 0..100
    double a = 0;
    double b = 0;
};
struct Lch {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};

Srgb SrgbFrom(Rgb8 colour);
// A channel on 0..255 clamped and rounded to the nearest integer, a half
// (or within 1e-9 of one) rounding up, toward +infinity, as CSS rounds a
// channel to 8 bits.
std::uint8_t RoundedChannel(double level);
// Each channel 0..1 scaled to 0..255 and rounded as above.
Rgb8 Rgb8From(const Srgb& colour);
// The same rounding reached from linear light without the transfer
// function: the linear level is compared with the linear levels of the
// halfway points between 8-bit levels.
Rgb8 Rgb8From(const LinearRgb& colour);
bool InSrgbGamut(const LinearRgb& colour);

// The sRGB transfer function: linear light of an encoded level, and back;
// both keep the sign of a level outside 0..1.
double LinearFrom(double encoded);
double EncodedFrom(double linear);
Srgb SrgbFrom(const LinearRgb& colour);

// An achromatic colour has the hue 0.
Hsl HslFrom(const Srgb& colour);
Srgb SrgbFrom(const Hsl& colour);
Hwb HwbFrom(const Srgb& colour);
Srgb SrgbFrom(const Hwb& colour);

LinearRgb LinearRgbFrom(const Srgb& colour);
Oklab OklabFrom(const LinearRgb& colour);
LinearRgb LinearRgbFrom(const Oklab& colour);
Oklch OklchFrom(const Oklab& colour);
Oklab OklabFrom(const Oklch& colour);
// The same in two steps, for many colours of one hue.
struct HueAngle {
    double cosine = 1;
    double sine = 0;
};
HueAngle HueAngleOf(double degrees);
Oklab OklabFrom(double lightness, double chroma, const HueAngle& hue);

LinearRgb LinearRgbFrom(const Lab& colour);
Lab LabFrom(const LinearRgb& colour);
Lch LchFrom(const Lab& colour);
Lab LabFrom(double lightness, double chroma, const HueAngle& hue);

// A hue in degrees brought into 0..360; one that is not finite is 0.
double NormalHue(double degrees);

} // namespace colour
