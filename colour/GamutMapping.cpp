#include "colour/GamutMapping.h"

#include <algorithm>
#include <cmath>

namespace colour {
namespace {

constexpr double justNoticeable = 0.02;
constexpr double epsilon = 0.0001;

LinearRgb Clipped(const LinearRgb& colour) {
    return {std::clamp(colour.red, 0.0, 1.0), std::clamp(colour.green, 0.0, 1.0),
            std::clamp(colour.blue, 0.0, 1.0)};
}

// deltaEOK: the Euclidean distance in OKLab.
double DeltaEOK(const Oklab& one, const Oklab& two) {
    return std::hypot(one.lightness - two.lightness, one.a - two.a, one.b - two.b);
}

// The colour at the origin's lightness and hue with another chroma: the
// opposite axes scaled alike keep the hue.
Oklab WithChroma(const Oklab& origin, double originChroma, double chroma) {
    // A grey origin has no chroma to divide by, so its axes become 0.
    const double scale = originChroma > 0 ? chroma / originChroma : 0;
    return {origin.lightness, origin.a * scale, origin.b * scale};
}

} // namespace

LinearRgb GamutMapped(const Oklab& origin) {
    if (origin.lightness >= 1) {
        return {1, 1, 1};
    }
    if (origin.lightness <= 0) {
        return {0, 0, 0};
    }
    const LinearRgb direct = LinearRgbFrom(origin);
    if (InSrgbGamut(direct)) {
        return direct;
    }
    LinearRgb clipped = Clipped(direct);
    if (DeltaEOK(OklabFrom(clipped), origin) < justNoticeable) {
        return clipped;
    }
    const double originChroma = std::hypot(origin.a, origin.b);
    // Numbers beyond any colour (an infinity met a zero or another infinity
    // on the way): there is no chroma to search.
    if (!std::isfinite(originChroma)) {
        return clipped;
    }
    double low = 0;
    double high = originChroma;
    bool lowInGamut = true;
    while (high - low > epsilon) {
        const double chroma = (low + high) / 2;
        const Oklab current = WithChroma(origin, originChroma, chroma);
        const LinearRgb candidate = LinearRgbFrom(current);
        if (lowInGamut && InSrgbGamut(candidate)) {
            low = chroma;
            continue;
        }
        clipped = Clipped(candidate);
        const double difference = DeltaEOK(OklabFrom(clipped), current);
        if (difference < justNoticeable) {
            if (justNoticeable - difference < epsilon) {
                return clipped;
            }
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return clipped;
}

} // namespace colour
