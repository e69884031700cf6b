// The texts the colour is copied as, each with its fewest decimals.
#include "colour/ColourSpaces.h"
#include "colour/CssFunctions.h"
#include "colour/DecimalText.h"

namespace colour {

namespace {

// hsl() and hwb(): a hue, then two percentages.
template <typename ColourOf>
std::string HueAndPercentagesText(std::string_view opening, const std::array<double, 3>& values,
                                  Rgb8 colour, ColourOf colourOf) {
    return FewestDecimalsText({opening, {" ", "% ", "%)"}, {true, false, false}}, values, colour,
                              colourOf);
}

} // namespace

std::string HslText(Rgb8 colour) {
    const Hsl hsl = HslFrom(SrgbFrom(colour));
    return HueAndPercentagesText("hsl(", {hsl.hue, hsl.saturation, hsl.lightness}, colour,
                                 &HslColour);
}

std::string HwbText(Rgb8 colour) {
    const Hwb hwb = HwbFrom(SrgbFrom(colour));
    return HueAndPercentagesText("hwb(", {hwb.hue, hwb.whiteness, hwb.blackness}, colour,
                                 &HwbColour);
}

std::string OklchText(Rgb8 colour) {
    const Oklch oklch = OklchFrom(OklabFrom(LinearRgbFrom(SrgbFrom(colour))));
    // A grey's chroma is a rounding error, and its hue none at all.
    const bool achromatic = colour.red == colour.green && colour.green == colour.blue;
    // Most tries keep the hue of the last: its cosine and sine are kept too.
    double angleDegrees = 0;
    HueAngle angle; // the angle of the hue 0
    return FewestDecimalsText(
        {"oklch(", {" ", " ", ")"}, {false, false, true}},
        {oklch.lightness, achromatic ? 0 : oklch.chroma, achromatic ? 0 : oklch.hue}, colour,
        [&angleDegrees, &angle](double lightness, double chroma, double hue) {
            if (hue != angleDegrees) {
                angleDegrees = hue;
                angle = HueAngleOf(hue);
            }
            return OklchColour(lightness, chroma, angle);
        });
}

} // namespace colour
