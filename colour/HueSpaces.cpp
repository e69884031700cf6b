// HSL and HWB, as CSS Color 4 converts them to and from sRGB.
#include "colour/ColourSpaces.h"

#include <algorithm>
#include <cmath>

namespace colour {
namespace {

// The hue of HSL and HWB: the same for both, 0 where the colour is achromatic.
double HueFrom(const Srgb& colour, double largest, double smallest) {
    // Both ends come from the caller, which has already worked them out. A zero spread must leave
    // here, or the divisions below would be 0 / 0.
    const double spread = largest - smallest;
    if (spread == 0) {
        return 0;
    }
    double sextant = 0;
    // The largest channel picks a base of 0, 2 or 4 sextants and the other two move the hue up to
    // one sextant either side. Red's range straddles 0, so 6 is added when blue exceeds green: (1,
    // 0, 0.5) gives -0.5 + 6 = 5.5, which is 330 degrees. Ties go to the earlier branch.
    if (largest == colour.red) {
        sextant = (colour.green - colour.blue) / spread + (colour.green < colour.blue ? 6 : 0);
    } else if (largest == colour.green) {
        sextant = (colour.blue - colour.red) / spread + 2;
    } else {
        sextant = (colour.red - colour.green) / spread + 4;
    }
    return NormalHue(sextant * 60);
}

} // namespace

// Folds an angle into 0 up to but not including 360: -30 becomes 330 and 750 becomes 30. An
// infinity or NaN becomes 0. SrgbFrom(Hsl) relies on the upper bound.
double NormalHue(double degrees) {
    if (degrees >= 0 && degrees < 360) {
        return degrees + 0.0; // -0 becomes 0
    }
    if (!std::isfinite(degrees)) {
        return 0;
    }
    const double turned = std::fmod(degrees, 360.0);
    const double hue = turned < 0 ? turned + 360 : turned;
    // Adding 360 to a tiny negative hue can round to 360 itself.
    return hue >= 360 ? 0 : hue + 0.0;
}

Hsl HslFrom(const Srgb& colour) {
    const double largest = std::max({colour.red, colour.green, colour.blue});
    const double smallest = std::min({colour.red, colour.green, colour.blue});
    const double lightness = (largest + smallest) / 2;
    double saturation = 0;
    // A lightness strictly between 0 and 1 keeps the divisor above zero; otherwise saturation
    // stays 0. For (1, 0.5, 0.5) lightness is 0.75, so 0.25 / 0.25 gives 100%.
    if (largest != smallest && lightness > 0 && lightness < 1) {
        saturation = (largest - lightness) / std::min(lightness, 1 - lightness);
    }
    return {HueFrom(colour, largest, smallest), saturation * 100, lightness * 100};
}

Srgb SrgbFrom(const Hsl& colour) {
    const double hue = NormalHue(colour.hue);
    const double saturation = colour.saturation / 100;
    const double lightness = colour.lightness / 100;
    const double amplitude = saturation * std::min(lightness, 1 - lightness);
    // Each channel reads one trapezoid wave at its own offset. At hue 120, full saturation and
    // half lightness, amplitude is 0.5 and the positions are 4, 0 and 8, giving 0, 1 and 0: green.
    const auto channel = [&](double offset) {
        // The hue is below 360, so at most one turn of 12 comes off (exactly).
        const double turned = offset + hue / 30;
        const double position = turned >= 12 ? turned - 12 : turned;
        return lightness - amplitude * std::max(-1.0, std::min({position - 3, 9 - position, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

Hwb HwbFrom(const Srgb& colour) {
    const double largest = std::max({colour.red, colour.green, colour.blue});
    const double smallest = std::min({colour.red, colour.green, colour.blue});
    return {HueFrom(colour, largest, smallest), smallest * 100, (1 - largest) * 100};
}

Srgb SrgbFrom(const Hwb& colour) {
    const double whiteness = colour.whiteness / 100;
    const double blackness = colour.blackness / 100;
    // Too much white and black leaves no room for hue, and the span below would turn negative.
    // Their ratio decides the grey: 60% and 60% give 0.5.
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // The full-strength hue is squeezed from 0..1 into whiteness..1 - blackness. Red with 20%
    // white and 30% black has a span of 0.5 and becomes (0.7, 0.2, 0.2).
    const Srgb pure = SrgbFrom(Hsl{colour.hue, 100, 50});
    const double span = 1 - whiteness - blackness;
    return {pure.red * span + whiteness, pure.green * span + whiteness,
            pure.blue * span + whiteness};
}

} // namespace colour
