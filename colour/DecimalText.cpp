#include "colour/DecimalText.h"

#include <charconv>

namespace colour {
namespace {

// Beyond this many decimals a double has no more to say.
constexpr int mostDecimals = 17;

std::string HueText(double degrees, int decimals) {
    std::string text = DecimalText(degrees, decimals);
    double written = 0;
    std::from_chars(text.data(), text.data() + text.size(), written);
    // 359.96 at one decimal is "360", the same hue as 0.
    return written >= 360 ? DecimalText(degrees - 360, decimals) : text;
}

std::string Composed(const ThreeNumberText& shape, const std::array<double, 3>& values,
                     const std::array<int, 3>& decimals) {
    std::string text(shape.opening);
    for (std::size_t index = 0; index < values.size(); ++index) {
        text += shape.isHue[index] ? HueText(values[index], decimals[index])
                                   : DecimalText(values[index], decimals[index]);
        text += shape.closings[index];
    }
    return text;
}

} // namespace

std::string DecimalText(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

std::string FewestDecimalsText(const ThreeNumberText& shape, const std::array<double, 3>& values,
                               Rgb8 colour) {
    const auto readsBack = [&](const std::array<int, 3>& decimals) {
        return ReadColourText(Composed(shape, values, decimals)) == colour;
    };
    std::array<int, 3> decimals{};
    for (int shared = 0; shared < mostDecimals; ++shared) {
        decimals.fill(shared);
        if (readsBack(decimals)) {
            break;
        }
    }
    for (std::size_t index = 0; index < decimals.size(); ++index) {
        for (int fewer = 0; fewer < decimals[index]; ++fewer) {
            std::array<int, 3> trial = decimals;
            trial[index] = fewer;
            if (readsBack(trial)) {
                decimals = trial;
                break;
            }
        }
    }
    return Composed(shape, values, decimals);
}

} // namespace colour
