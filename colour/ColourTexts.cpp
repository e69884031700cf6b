// The texts the colour is copied as, each with its fewest decimals.
#include "colour/ColourSpaces.h"
#include "colour/DecimalText.h"

namespace colour {

std::string HslText(Rgb8 colour) {
    const Hsl hsl = HslFrom(SrgbFrom(colour));
    return FewestDecimalsText({"hsl(", {" ", "% ", "%)"}, {true, false, false}},
                              {hsl.hue, hsl.saturation, hsl.lightness}, colour);
}

std::string HwbText(Rgb8 colour) {
    const Hwb hwb = HwbFrom(SrgbFrom(colour));
    return FewestDecimalsText({"hwb(", {" ", "% ", "%)"}, {true, false, false}},
                              {hwb.hue, hwb.whiteness, hwb.blackness}, colour);
}

std::string OklchText(Rgb8 colour) {
    const Oklch oklch = OklchFrom(OklabFrom(SrgbFrom(colour)));
    // A grey's chroma is a rounding error, and its hue none at all.
    const bool achromatic = colour.red == colour.green && colour.green == colour.blue;
    return FewestDecimalsText(
        {"oklch(", {" ", " ", ")"}, {false, false, true}},
        {oklch.lightness, achromatic ? 0 : oklch.chroma, achromatic ? 0 : oklch.hue}, colour);
}

} // namespace colour
