#include "colour/ColourSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colour {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

// CSS Color 4's matrices: linear sRGB to XYZ (D65) and back, XYZ to the
// cone responses (LMS) and back, the cube roots of LMS to OKLab and back.
constexpr Matrix linearSrgbToXyz{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix xyzToLinearSrgb{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix xyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix lmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix lmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix oklabToLms{{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};

Vector Multiply(const Matrix& matrix, const Vector& vector) {
    Vector product{};
    for (std::size_t row = 0; row < 3; ++row) {
        product[row] =
            matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return product;
}

// The hue of HSL and HWB: the same for both, 0 where the colour is achromatic.
double HueFrom(const Srgb& colour, double largest, double smallest) {
    const double spread = largest - smallest;
    if (spread == 0) {
        return 0;
    }
    double sextant = 0;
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

Srgb SrgbFrom(Rgb8 colour) {
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0};
}

std::uint8_t RoundedChannel(double level) {
    const double clamped = std::clamp(level, 0.0, 255.0);
    // NaN fails every comparison and is taken as 0.
    return clamped >= 0 ? static_cast<std::uint8_t>(std::floor(clamped + 0.5)) : 0;
}

Rgb8 Rgb8From(const Srgb& colour) {
    return {RoundedChannel(colour.red * 255), RoundedChannel(colour.green * 255),
            RoundedChannel(colour.blue * 255)};
}

bool InSrgbGamut(const Srgb& colour) {
    const auto inside = [](double level) { return level >= 0 && level <= 1; };
    return inside(colour.red) && inside(colour.green) && inside(colour.blue);
}

double LinearFrom(double encoded) {
    const double magnitude = std::abs(encoded);
    const double linear =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

double EncodedFrom(double linear) {
    const double magnitude = std::abs(linear);
    const double encoded =
        magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

double NormalHue(double degrees) {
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
    const auto channel = [&](double offset) {
        const double position = std::fmod(offset + hue / 30, 12.0);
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
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    const Srgb pure = SrgbFrom(Hsl{colour.hue, 100, 50});
    const double span = 1 - whiteness - blackness;
    return {pure.red * span + whiteness, pure.green * span + whiteness,
            pure.blue * span + whiteness};
}

Oklab OklabFrom(const Srgb& colour) {
    const Vector linear{LinearFrom(colour.red), LinearFrom(colour.green), LinearFrom(colour.blue)};
    const Vector lms = Multiply(xyzToLms, Multiply(linearSrgbToXyz, linear));
    const Vector lab =
        Multiply(lmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

Srgb SrgbFrom(const Oklab& colour) {
    const Vector roots = Multiply(oklabToLms, {colour.lightness, colour.a, colour.b});
    const Vector lms{roots[0] * roots[0] * roots[0], roots[1] * roots[1] * roots[1],
                     roots[2] * roots[2] * roots[2]};
    const Vector linear = Multiply(xyzToLinearSrgb, Multiply(lmsToXyz, lms));
    return {EncodedFrom(linear[0]), EncodedFrom(linear[1]), EncodedFrom(linear[2])};
}

Oklch OklchFrom(const Oklab& colour) {
    const double hue = std::atan2(colour.b, colour.a) * 180 / std::numbers::pi;
    return {colour.lightness, std::hypot(colour.a, colour.b), NormalHue(hue)};
}

Oklab OklabFrom(const Oklch& colour) {
    const double radians = NormalHue(colour.hue) * std::numbers::pi / 180;
    return {colour.lightness, colour.chroma * std::cos(radians), colour.chroma * std::sin(radians)};
}

} // namespace colour
