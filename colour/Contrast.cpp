// WCAG 2 contrast: relative luminance, the ratio, its text and its levels.
#include "colour/ColourSpaces.h"

#include <algorithm>
#include <cmath>

namespace colour {
namespace {

double RelativeLuminance(Rgb8 colour) {
    const Srgb encoded = SrgbFrom(colour);
    return 0.2126 * LinearFrom(encoded.red) + 0.7152 * LinearFrom(encoded.green) +
           0.0722 * LinearFrom(encoded.blue);
}

// Hundredths of the ratio, cut; a ratio a rounding error below a hundredth
// (white on black computes as 20.999...) counts as that hundredth.
long long HundredthsCut(double ratio) {
    const double hundredths = std::clamp(std::isnan(ratio) ? 0 : ratio, 0.0, 1e9) * 100;
    const double nearest = std::round(hundredths);
    return static_cast<long long>(std::abs(hundredths - nearest) < 1e-9 ? nearest
                                                                        : std::floor(hundredths));
}

} // namespace

double ContrastRatio(Rgb8 first, Rgb8 second) {
    const double one = RelativeLuminance(first);
    const double two = RelativeLuminance(second);
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

std::string ContrastText(double ratio) {
    const long long hundredths = HundredthsCut(ratio);
    const long long fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (fraction < 10 ? "0" : "") +
           std::to_string(fraction) + ":1";
}

ContrastLevel NormalTextLevel(double ratio) {
    if (ratio >= 7) {
        return ContrastLevel::AAA;
    }
    return ratio >= 4.5 ? ContrastLevel::AA : ContrastLevel::None;
}

ContrastLevel LargeTextLevel(double ratio) {
    if (ratio >= 4.5) {
        return ContrastLevel::AAA;
    }
    return ratio >= 3 ? ContrastLevel::AA : ContrastLevel::None;
}

std::string_view LevelText(ContrastLevel level) {
    switch (level) {
    case ContrastLevel::AAA:
        return "AAA";
    case ContrastLevel::AA:
        return "AA";
    case ContrastLevel::None:
        break;
    }
    return "";
}

} // namespace colour
