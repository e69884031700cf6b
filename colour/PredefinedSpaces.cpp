/*
 * Converts colours between the color() spaces and linear sRGB. A name is looked up to give a
 * space; channels in that space are then decoded to linear light where it has a transfer function,
 * and multiplied by one matrix to reach linear sRGB. The matrices are composed at compile time
 * from those in Matrices.h. DisplayP3From goes the other way, so it applies its matrix first and
 * encodes last. Channels outside 0..1 pass through unclamped in both directions.
 */
#include "colour/PredefinedSpaces.h"

#include "colour/CssTokens.h"

#include <array>
#include <cmath>

namespace colour {
namespace {

constexpr Matrix p3ToLinearSrgb = Product(xyzToLinearSrgb, linearP3ToXyz);
constexpr Matrix linearSrgbToP3 = Product(xyzToLinearP3, linearSrgbToXyz);
constexpr Matrix a98ToLinearSrgb = Product(xyzToLinearSrgb, linearA98ToXyz);
constexpr Matrix rec2020ToLinearSrgb = Product(xyzToLinearSrgb, linearRec2020ToXyz);
// Read from the right: ProPhoto to D50 XYZ, adaptation to D65, then linear sRGB. The adaptation
// must come before xyzToLinearSrgb, which assumes D65.
constexpr Matrix proPhotoToLinearSrgb =
    Product(xyzToLinearSrgb, Product(xyzD50ToD65, linearProPhotoToXyzD50));
constexpr Matrix xyzD50ToLinearSrgb = Product(xyzToLinearSrgb, xyzD50ToD65);

// Each transfer function keeps the sign of a channel outside 0..1.
double SignedPower(double value, double exponent) {
    // std::pow of a negative base with a fractional exponent is NaN, so the power is taken of the
    // magnitude and the sign put back.
    return std::copysign(std::pow(std::abs(value), exponent), value);
}

double ProPhotoLinear(double encoded) {
    constexpr double linearBelow = 16.0 / 512;
    // The straight and curved parts meet at the threshold: 0.03125 / 16 and 0.03125 to the power
    // 1.8 are both 1/512, so there is no jump. Testing the magnitude treats negative channels
    // alike.
    return std::abs(encoded) < linearBelow ? encoded / 16 : SignedPower(encoded, 1.8);
}

template <typename Transfer> Vector Each(const Vector& channels, Transfer transfer) {
    return {transfer(channels[0]), transfer(channels[1]), transfer(channels[2])};
}

Vector LinearSrgbOf(PredefinedSpace space, const Vector& channels) {
    switch (space) {
    case PredefinedSpace::Srgb:
        return Each(channels, &LinearFrom);
    case PredefinedSpace::SrgbLinear:
        return channels;
    case PredefinedSpace::DisplayP3:
        // Display P3 shares sRGB's transfer function and differs in its primaries. Decoding has to
        // precede the matrix, which holds for linear light alone.
        return Multiply(p3ToLinearSrgb, Each(channels, &LinearFrom));
    case PredefinedSpace::A98Rgb:
        return Multiply(a98ToLinearSrgb, Each(channels, [](double value) {
                            return SignedPower(value, 563.0 / 256);
                        }));
    case PredefinedSpace::ProPhotoRgb:
        return Multiply(proPhotoToLinearSrgb, Each(channels, &ProPhotoLinear));
    case PredefinedSpace::Rec2020:
        return Multiply(rec2020ToLinearSrgb,
                        Each(channels, [](double value) { return SignedPower(value, 2.4); }));
    case PredefinedSpace::XyzD50:
        return Multiply(xyzD50ToLinearSrgb, channels);
    case PredefinedSpace::XyzD65:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enumerators.
        break;
    }
    return Multiply(xyzToLinearSrgb, channels);
}

} // namespace

std::optional<PredefinedSpace> PredefinedSpaceNamed(std::string_view name) {
    struct NamedSpace {
        std::string_view name;
        PredefinedSpace space;
    };
    constexpr std::array<NamedSpace, 9> spaces{{
        {"srgb", PredefinedSpace::Srgb},
        {"srgb-linear", PredefinedSpace::SrgbLinear},
        {"display-p3", PredefinedSpace::DisplayP3},
        {"a98-rgb", PredefinedSpace::A98Rgb},
        {"prophoto-rgb", PredefinedSpace::ProPhotoRgb},
        {"rec2020", PredefinedSpace::Rec2020},
        {"xyz", PredefinedSpace::XyzD65},
        {"xyz-d50", PredefinedSpace::XyzD50},
        {"xyz-d65", PredefinedSpace::XyzD65},
    }};
    // The table has two names for XyzD65, so a space does not map back to a single name. A name
    // not in the table yields nullopt, which the caller must check.
    for (const NamedSpace& named : spaces) {
        if (EqualIgnoringCase(name, named.name)) {
            return named.space;
        }
    }
    return std::nullopt;
}

LinearRgb LinearRgbFrom(PredefinedSpace space, const Vector& channels) {
    const Vector linear = LinearSrgbOf(space, channels);
    return {linear[0], linear[1], linear[2]};
}

Vector DisplayP3From(const LinearRgb& colour) {
    // The matrix needs linear light, so encoding comes after it. A colour outside P3 yields
    // channels below 0 or above 1, left for the caller to handle.
    return Each(Multiply(linearSrgbToP3, {colour.red, colour.green, colour.blue}), &EncodedFrom);
}

} // namespace colour
