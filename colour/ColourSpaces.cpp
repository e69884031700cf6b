/*
 * Converts colours between 8-bit sRGB, HSL, HWB, OKLab and OKLCH. Gamma-encoded sRGB is the hub
 * for HSL and HWB, while OKLab is reached only through linear light, so the way to OKLCH runs from
 * Rgb8 through Srgb, LinearRgb and Oklab. Channels are clamped only on the way to Rgb8; the
 * floating-point steps let values outside the gamut through, so callers can still test them. The
 * functions share no state except constant matrices, and one of them keeps a table that it builds
 * on its first call.
 */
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

// The right matrix is the one applied first: multiplying a vector by the product equals
// multiplying by right, then by left. Being constexpr, it lets the combined matrices below be
// constants.
constexpr Matrix Product(const Matrix& left, const Matrix& right) {
    Matrix product{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            product[row][column] = left[row][0] * right[0][column] +
                                   left[row][1] * right[1][column] +
                                   left[row][2] * right[2][column];
        }
    }
    return product;
}
// Through XYZ in one step each way.
constexpr Matrix linearSrgbToLms = Product(xyzToLms, linearSrgbToXyz);
constexpr Matrix lmsToLinearSrgb = Product(xyzToLinearSrgb, lmsToXyz);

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
    // The spread is exactly 0 for equal channels, which must leave here before it becomes a
    // divisor.
    const double spread = largest - smallest;
    if (spread == 0) {
        return 0;
    }
    double sextant = 0;
    // The largest value is a copy of one of the channels, so exact comparison finds it. On a tie
    // the order of the branches does not matter: with red and green both largest, the first gives
    // sextant 1 and the second -1 + 2, also 1.
    if (largest == colour.red) {
        // Red sits at the seam of the circle, so hues on its blue side would be negative. Red 1,
        // green 0, blue 0.5 gives -0.5 + 6 = 5.5, or 330 degrees.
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
    // Within a billionth of a half is a half: arithmetic error must not make
    // 93.49999999999999 of an exact 93.5 (CSS's own example) and round it down.
    constexpr double halfAndError = 0.5 + 1e-9;
    // With the level held to 255, the sum below stays under 256 and its floor fits the byte.
    const double clamped = std::clamp(level, 0.0, 255.0);
    // NaN fails every comparison and is taken as 0.
    return clamped >= 0 ? static_cast<std::uint8_t>(std::floor(clamped + halfAndError)) : 0;
}

// Rounding to the nearest undoes the division by 255 in SrgbFrom, so an 8-bit colour comes back
// unchanged.
Rgb8 Rgb8From(const Srgb& colour) {
    return {RoundedChannel(colour.red * 255), RoundedChannel(colour.green * 255),
            RoundedChannel(colour.blue * 255)};
}

Rgb8 Rgb8From(const LinearRgb& colour) {
    // The linear level of each halfway point (k + 0.5) / 255, k = 0..254, and
    // for each of 4096 equal steps of linear light the number of halfway
    // points below the step's start: at most one halfway point lies in a step.
    struct HalfwayLevels {
        std::array<double, 255> halfways{};
        // One entry more than there are steps, because a linear level of exactly 1 indexes entry
        // 4096. The largest count is 255, so a byte holds it.
        std::array<std::uint8_t, 4097> below{};
    };
    // A local static is built once, on the first call, even when several threads arrive together.
    static const HalfwayLevels levels = [] {
        HalfwayLevels table;
        for (std::size_t level = 0; level < table.halfways.size(); ++level) {
            // LinearFrom rises with its argument, so the levels are in ascending order, as
            // lower_bound needs.
            table.halfways[level] = LinearFrom((static_cast<double>(level) + 0.5) / 255);
        }
        for (std::size_t step = 0; step < table.below.size(); ++step) {
            table.below[step] = static_cast<std::uint8_t>(
                std::ranges::lower_bound(table.halfways, static_cast<double>(step) / 4096) -
                table.halfways.begin());
        }
        return table;
    }();
    const auto channel = [](double linear) {
        const double clamped = std::clamp(linear, 0.0, 1.0);
        // A half rounds up: the count of halfway points at or below the level.
        std::size_t level = levels.below[static_cast<std::size_t>(clamped * 4096)];
        // Halfway points are closest near black, about 0.000304 apart against a step of 0.000244,
        // so this advances once at most. Linear 0.0002 starts in step 0 with count 0, passes the
        // first halfway point (about 0.000152), stops before the second (about 0.000455) and gives
        // 1.
        while (level < levels.halfways.size() && levels.halfways[level] <= clamped) {
            ++level;
        }
        return static_cast<std::uint8_t>(level);
    };
    return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

bool InSrgbGamut(const LinearRgb& colour) {
    // The bounds are inclusive and without tolerance: a channel a rounding error below 0 counts as
    // outside, and so does NaN.
    const auto inside = [](double level) { return level >= 0 && level <= 1; };
    return inside(colour.red) && inside(colour.green) && inside(colour.blue);
}

double LinearFrom(double encoded) {
    // The curve is mirrored for negative levels, which colours outside the gamut have; pow of a
    // negative base with the exponent 2.4 would be NaN.
    const double magnitude = std::abs(encoded);
    const double linear =
        magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

double EncodedFrom(double linear) {
    const double magnitude = std::abs(linear);
    // The inverse of LinearFrom: its threshold is the other one carried over, 0.04045 / 12.92 =
    // 0.0031308, so both switch formula at the same colour.
    const double encoded =
        magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

double NormalHue(double degrees) {
    if (degrees >= 0 && degrees < 360) {
        return degrees + 0.0; // -0 becomes 0
    }
    // fmod keeps the sign of the angle: 750 leaves 30, while -30 stays -30 and needs a turn added
    // to become 330. An infinite angle or NaN yields NaN.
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
    // At lightness 0 or 1 the divisor below is 0. Unequal channels reach that only outside 0..1,
    // for example with -0.1 and 0.1.
    if (largest != smallest && lightness > 0 && lightness < 1) {
        saturation = (largest - lightness) / std::min(lightness, 1 - lightness);
    }
    return {HueFrom(colour, largest, smallest), saturation * 100, lightness * 100};
}

Srgb SrgbFrom(const Hsl& colour) {
    const double hue = NormalHue(colour.hue);
    const double saturation = colour.saturation / 100;
    const double lightness = colour.lightness / 100;
    // Half the distance between the largest and the smallest channel, which lie evenly about the
    // lightness.
    const double amplitude = saturation * std::min(lightness, 1 - lightness);
    // Each channel follows one trapezoid wave round a circle of 12 positions, shifted by its
    // offset. At hue 0 red's position 0 gives -3, held to -1, hence lightness plus amplitude;
    // green at 8 and blue at 4 both give 1, hence lightness minus amplitude.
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
    // White and black that fill the whole colour leave no room for the hue, and only their
    // proportion counts: 60% and 60% give the grey 0.5.
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // Full saturation at half lightness makes the channels span exactly 0..1, which is then
    // squeezed between whiteness and 1 - blackness. With 20% and 30% the span is 0.5, so a channel
    // of 1 becomes 0.7 and one of 0 becomes 0.2.
    const Srgb pure = SrgbFrom(Hsl{colour.hue, 100, 50});
    const double span = 1 - whiteness - blackness;
    return {pure.red * span + whiteness, pure.green * span + whiteness,
            pure.blue * span + whiteness};
}

LinearRgb LinearRgbFrom(const Srgb& colour) {
    return {LinearFrom(colour.red), LinearFrom(colour.green), LinearFrom(colour.blue)};
}

Oklab OklabFrom(const LinearRgb& colour) {
    const Vector linear{colour.red, colour.green, colour.blue};
    const Vector lms = Multiply(linearSrgbToLms, linear);
    const Vector lab =
        Multiply(lmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

LinearRgb LinearRgbFrom(const Oklab& colour) {
    const Vector roots = Multiply(oklabToLms, {colour.lightness, colour.a, colour.b});
    // Cubing undoes the cube roots and keeps their sign. The result is not clamped, so InSrgbGamut
    // can tell whether the colour fits sRGB.
    const Vector lms{roots[0] * roots[0] * roots[0], roots[1] * roots[1] * roots[1],
                     roots[2] * roots[2] * roots[2]};
    const Vector linear = Multiply(lmsToLinearSrgb, lms);
    return {linear[0], linear[1], linear[2]};
}

Oklch OklchFrom(const Oklab& colour) {
    // atan2 answers in -180..180 degrees, so the lower half of the circle needs NormalHue.
    const double hue = std::atan2(colour.b, colour.a) * 180 / std::numbers::pi;
    return {colour.lightness, std::hypot(colour.a, colour.b), NormalHue(hue)};
}

HueAngle HueAngleOf(double degrees) {
    // Full turns come off in degrees, where fmod is exact, so 360 gives the same pair as 0.
    const double radians = NormalHue(degrees) * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

Oklab OklabFrom(double lightness, double chroma, const HueAngle& hue) {
    return {lightness, chroma * hue.cosine, chroma * hue.sine};
}

Oklab OklabFrom(const Oklch& colour) {
    return OklabFrom(colour.lightness, colour.chroma, HueAngleOf(colour.hue));
}

} // namespace colour
