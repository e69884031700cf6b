// The texts the colour is copied as, each with its fewest decimals.
#include "colour/ColourSpaces.h"
#include "colour/DecimalText.h"
#include "colour/PredefinedSpaces.h"
#include "colour/SafeLanding.h"

namespace colour {

namespace {

// The 8-bit channels are compared exactly. LinearLightText and DisplayP3Text use the answer to put
// exact numbers in place of computed ones that may carry a rounding error.
bool IsGrey(Rgb8 colour) {
    return colour.red == colour.green && colour.green == colour.blue;
}

// The angle of the last hue tried, kept: most tries keep the hue.
class CachedHueAngle {
public:
    // An exact comparison is enough, because a repeated try passes the very same double.
    // FewestDecimalsText trims the hue first and then chroma and lightness with the hue unchanged,
    // and those tries skip HueAngleOf. The reference points into this object and its angle changes
    // with the next different hue, so use it before calling again.
    const HueAngle& Of(double degrees) {
        if (degrees != degrees_) {
            degrees_ = degrees;
            angle_ = HueAngleOf(degrees);
        }
        return angle_;
    }

private:
    // The two fields must start as a matching pair: a first call with 0 finds degrees_ equal and
    // returns angle_ without computing it.
    double degrees_ = 0;
    HueAngle angle_; // the angle of the hue 0
};

// hsl() and hwb(): a hue, then two percentages.
template <typename SrgbOf>
std::string HueAndPercentagesText(std::string_view opening, const std::array<double, 3>& values,
                                  Rgb8 colour, SrgbOf srgbOf) {
    // Only the first number is marked as a hue, so 359.96 at one decimal is written 0 and not 360.
    // The percent signs are part of the closings, so the values themselves are on 0..100.
    return FewestDecimalsText({opening, {" ", "% ", "%)"}, {true, false, false}}, values,
                              [colour, srgbOf](double hue, double first, double second) {
                                  return LandsSafely(srgbOf(hue, first, second), colour);
                              });
}

// A lightness and two opposite axes, or a lightness, a chroma and a hue, of a
// space reached through linear light. A grey's axes (or chroma) are 0, its
// hue 0: anything else is a rounding error that would tint it.
template <typename LinearOf>
std::string LinearLightText(const ThreeNumberText& shape, std::array<double, 3> values, Rgb8 colour,
                            LinearOf linearOf) {
    // With exact zeros these two numbers read as 0 at every number of decimals, so the lightness
    // alone decides how many decimals a grey needs.
    if (IsGrey(colour)) {
        values[1] = 0;
        values[2] = 0;
    }
    // Holding linearOf by reference is enough: FewestDecimalsText makes all its tries before it
    // returns and keeps nothing.
    return FewestDecimalsText(shape, values,
                              [colour, &linearOf](double one, double two, double three) {
                                  return LandsSafely(linearOf(one, two, three), colour);
                              });
}

LinearRgb LinearOf(Rgb8 colour) {
    return LinearRgbFrom(SrgbFrom(colour));
}

} // namespace

std::string HslText(Rgb8 colour) {
    const Hsl hsl = HslFrom(SrgbFrom(colour));
    return HueAndPercentagesText("hsl(", {hsl.hue, hsl.saturation, hsl.lightness}, colour,
                                 [](double hue, double saturation, double lightness) {
                                     // ReadHsl converts with this same SrgbFrom, so a try follows
                                     // the path that reading the finished text takes. HwbText
                                     // mirrors ReadHwb in the same way.
                                     return SrgbFrom(Hsl{hue, saturation, lightness});
                                 });
}

std::string HwbText(Rgb8 colour) {
    const Hwb hwb = HwbFrom(SrgbFrom(colour));
    return HueAndPercentagesText("hwb(", {hwb.hue, hwb.whiteness, hwb.blackness}, colour,
                                 [](double hue, double whiteness, double blackness) {
                                     return SrgbFrom(Hwb{hue, whiteness, blackness});
                                 });
}

std::string OklchText(Rgb8 colour) {
    const Oklch oklch = OklchFrom(OklabFrom(LinearOf(colour)));
    // The cache lives here, outside the lambda, which is copied as it is passed down. Captured by
    // reference, one cache serves all tries of this text.
    CachedHueAngle angle;
    return LinearLightText({"oklch(", {" ", " ", ")"}, {false, false, true}},
                           {oklch.lightness, oklch.chroma, oklch.hue}, colour,
                           [&angle](double lightness, double chroma, double hue) {
                               return LinearRgbFrom(OklabFrom(lightness, chroma, angle.Of(hue)));
                           });
}

std::string OklabText(Rgb8 colour) {
    const Oklab oklab = OklabFrom(LinearOf(colour));
    // No number here is an angle, so none wraps at 360 and no cache is needed. The two axes can be
    // negative and keep their sign in the text.
    return LinearLightText({"oklab(", {" ", " ", ")"}, {false, false, false}},
                           {oklab.lightness, oklab.a, oklab.b}, colour,
                           [](double lightness, double a, double b) {
                               return LinearRgbFrom(Oklab{lightness, a, b});
                           });
}

std::string LabText(Rgb8 colour) {
    const Lab lab = LabFrom(LinearOf(colour));
    return LinearLightText({"lab(", {" ", " ", ")"}, {false, false, false}},
                           {lab.lightness, lab.a, lab.b}, colour,
                           [](double lightness, double a, double b) {
                               return LinearRgbFrom(Lab{lightness, a, b});
                           });
}

std::string LchText(Rgb8 colour) {
    // The chroma and hue are taken from Lab, and each try goes back through Lab to linear light,
    // as ReadLch does.
    const Lch lch = LchFrom(LabFrom(LinearOf(colour)));
    CachedHueAngle angle;
    return LinearLightText({"lch(", {" ", " ", ")"}, {false, false, true}},
                           {lch.lightness, lch.chroma, lch.hue}, colour,
                           [&angle](double lightness, double chroma, double hue) {
                               return LinearRgbFrom(LabFrom(lightness, chroma, angle.Of(hue)));
                           });
}

std::string DisplayP3Text(Rgb8 colour) {
    const Vector p3 = DisplayP3From(LinearOf(colour));
    // A grey is the same in both spaces: its channels are its levels.
    const Srgb encoded = SrgbFrom(colour);
    // For a grey the encoded levels go in directly, which gives three equal numbers free of the
    // conversion's rounding error. Other colours need the converted channels.
    const std::array<double, 3> values =
        IsGrey(colour) ? std::array<double, 3>{encoded.red, encoded.green, encoded.blue} : p3;
    return FewestDecimalsText({"color(display-p3 ", {" ", " ", ")"}, {false, false, false}}, values,
                              [colour](double red, double green, double blue) {
                                  // PredefinedColour reads color(display-p3) through this same
                                  // conversion, so the tries match the reader.
                                  return LandsSafely(
                                      LinearRgbFrom(PredefinedSpace::DisplayP3, {red, green, blue}),
                                      colour);
                              });
}

} // namespace colour
