// CIE Lab and LCH (D50), through XYZ with CSS Color 4's Bradford matrices.
#include "colour/ColourSpaces.h"
#include "colour/Matrices.h"

#include <cmath>
#include <numbers>

namespace colour {
namespace {

// Converts between linear-light sRGB, Lab and LCH in both directions. Each way runs through XYZ
// relative to the D50 white, where a cube root and a straight line near black share the work. The
// two constants place the join, and the matrices are multiplied at compile time so a conversion
// needs only one product.
constexpr double kappa = 24389.0 / 27;
constexpr double epsilon = 216.0 / 24389;

constexpr Matrix xyzD50ToLinearSrgb = Product(xyzToLinearSrgb, xyzD50ToD65);
constexpr Matrix linearSrgbToXyzD50 = Product(xyzD65ToD50, linearSrgbToXyz);

double Cubed(double value) {
    return value * value * value;
}

} // namespace

LinearRgb LinearRgbFrom(const Lab& colour) {
    const double f1 = (colour.lightness + 16) / 116;
    const double f0 = colour.a / 500 + f1;
    const double f2 = f1 - colour.b / 200;
    const double x = Cubed(f0) > epsilon ? Cubed(f0) : (116 * f0 - 16) / kappa;
    // The product is 8, the lightness where both branches meet: ((8 + 16) / 116) cubed is 216 /
    // 24389, which is epsilon.
    const double y = colour.lightness > kappa * epsilon ? Cubed(f1) : colour.lightness / kappa;
    const double z = Cubed(f2) > epsilon ? Cubed(f2) : (116 * f2 - 16) / kappa;
    const Vector linear =
        Multiply(xyzD50ToLinearSrgb, {x * whiteD50[0], y * whiteD50[1], z * whiteD50[2]});
    return {linear[0], linear[1], linear[2]};
}

Lab LabFrom(const LinearRgb& colour) {
    const Vector xyz = Multiply(linearSrgbToXyzD50, {colour.red, colour.green, colour.blue});
    const auto f = [](double relative) {
        return relative > epsilon ? std::cbrt(relative) : (kappa * relative + 16) / 116;
    };
    const double f0 = f(xyz[0] / whiteD50[0]);
    const double f1 = f(xyz[1] / whiteD50[1]);
    const double f2 = f(xyz[2] / whiteD50[2]);
    return {116 * f1 - 16, 500 * (f0 - f1), 200 * (f1 - f2)};
}

Lch LchFrom(const Lab& colour) {
    // atan2 gives -180 to 180, so -90 becomes 270 in NormalHue; a and b both 0 give hue 0.
    const double hue = std::atan2(colour.b, colour.a) * 180 / std::numbers::pi;
    return {colour.lightness, std::hypot(colour.a, colour.b), NormalHue(hue)};
}

Lab LabFrom(double lightness, double chroma, const HueAngle& hue) {
    return {lightness, chroma * hue.cosine, chroma * hue.sine};
}

} // namespace colour
