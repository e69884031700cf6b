#include "colour/SafeLanding.h"

#include <algorithm>
#include <array>

namespace colour {
namespace {

// Our own doubles compute a text's value within about 1e-15; a channel
// within this of 0 or 1 lies on the gamut's edge (hsl(0 100% 50%)), not
// outside it.
constexpr double edgeError = 1e-9;

struct Window {
    double low = 0;
    double high = 0;
};

// The encoded window of a level: a margin inside its half-levels, inside 0..1.
Window EncodedWindow(int level, double margin) {
    const double low = level == 0 ? -edgeError : (level - 0.5 + margin) / 255;
    const double high = level == 255 ? 1 + edgeError : (level + 0.5 - margin) / 255;
    return {low, high};
}

bool Inside(double value, const Window& window) {
    return value >= window.low && value <= window.high;
}

} // namespace

bool LandsSafely(const Srgb& exact, Rgb8 colour) {
    return Inside(exact.red, EncodedWindow(colour.red, encodedMargin)) &&
           Inside(exact.green, EncodedWindow(colour.green, encodedMargin)) &&
           Inside(exact.blue, EncodedWindow(colour.blue, encodedMargin));
}

bool LandsSafely(const LinearRgb& exact, Rgb8 colour) {
    // The same windows carried into linear light, once.
    static const std::array<Window, 256> windows = [] {
        std::array<Window, 256> table{};
        for (int level = 0; level < 256; ++level) {
            const Window encoded = EncodedWindow(level, linearLightMargin);
            table.at(static_cast<std::size_t>(level)) = {LinearFrom(encoded.low),
                                                         LinearFrom(encoded.high)};
        }
        return table;
    }();
    return Inside(exact.red, windows.at(colour.red)) &&
           Inside(exact.green, windows.at(colour.green)) &&
           Inside(exact.blue, windows.at(colour.blue));
}

} // namespace colour
