// The texts the colour is copied as, each with its fewest decimals.
#include "colour/ColourSpaces.h"
#include "colour/CssFunctions.h"
#include "colour/DecimalText.h"

namespace colour {

std::string HslText(Rgb8 colour) {
    const Hsl hsl = HslFrom(SrgbFrom(colour));
    return FewestDecimalsText({"hsl(", {" ", "% ", "%)"}, {true, false, false}},
                              {hsl.hue, hsl.saturation, hsl.lightness}, colour,
                              [](double hue, double saturation, double lightness) {
                                  return HslColour(hue, saturation, lightness);
                              });
}

std::string HwbText(Rgb8 colour) {
    const Hwb hwb = HwbFrom(SrgbFrom(colour));
    return FewestDecimalsText({"hwb(", {" ", "% ", "%)"}, {true, false, false}},
                              {hwb.hue, hwb.whiteness, hwb.blackness}, colour,
                              [](double hue, double whiteness, double blackness) {
                                  return HwbColour(hue, whiteness, blackness);
                              });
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
