// OKLab and OKLCH, through XYZ with CSS Color 4's matrices.
#include "colour/ColourSpaces.h"
#include "colour/Matrices.h"

#include <array>
#include <cmath>
#include <numbers>

namespace colour {
namespace {

// CSS Color 4's matrices: XYZ to the cone responses (LMS) and back, the cube
// roots of LMS to OKLab and back.
constexpr Matrix xyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
// The inverse of xyzToLms; it takes the cubed responses, not their roots.
constexpr Matrix lmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
// Takes the cube roots of LMS. The first row sums to 1 and the other two to 0, so equal roots give
// a and b of about 0, a grey.
constexpr Matrix lmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
// The inverse of lmsToOklab: its result is still cube roots, to be cubed before lmsToXyz applies.
constexpr Matrix oklabToLms{{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};

// Through XYZ in one step each way.
constexpr Matrix linearSrgbToLms = Product(xyzToLms, linearSrgbToXyz);
constexpr Matrix lmsToLinearSrgb = Product(xyzToLinearSrgb, lmsToXyz);

} // namespace

// The responses can be negative for colours outside the gamut. std::cbrt keeps their sign, where
// std::pow with a fractional exponent would give NaN.
Oklab OklabFrom(const LinearRgb& colour) {
    const Vector linear{colour.red, colour.green, colour.blue};
    const Vector lms = Multiply(linearSrgbToLms, linear);
    const Vector lab =
        Multiply(lmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

// Undoes OklabFrom in reverse order; cubing by multiplication keeps the sign. Nothing is clamped,
// because GamutMapped recognises a colour outside sRGB by channels beyond 0..1.
LinearRgb LinearRgbFrom(const Oklab& colour) {
    const Vector roots = Multiply(oklabToLms, {colour.lightness, colour.a, colour.b});
    const Vector lms{roots[0] * roots[0] * roots[0], roots[1] * roots[1] * roots[1],
                     roots[2] * roots[2] * roots[2]};
    const Vector linear = Multiply(lmsToLinearSrgb, lms);
    return {linear[0], linear[1], linear[2]};
}

// std::atan2 answers in -180..180 degrees, so a of 0 with b of -0.1 gives -90, which NormalHue
// turns into 270.
Oklch OklchFrom(const Oklab& colour) {
    const double hue = std::atan2(colour.b, colour.a) * 180 / std::numbers::pi;
    return {colour.lightness, std::hypot(colour.a, colour.b), NormalHue(hue)};
}

// NormalHue runs first, so an infinite angle counts as 0 rather than yielding NaN. A caller
// varying lightness or chroma at one hue can reuse the result.
HueAngle HueAngleOf(double degrees) {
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
