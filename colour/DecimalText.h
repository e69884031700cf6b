// Numbers written with as few decimals as a colour text needs.
#pragma once

#include "colour/ColourFormats.h"

#include <array>
#include <cstdint>

namespace colour {

// A decimal number: `scaled` / 10^`decimals`.
struct Decimal {
    std::int64_t scaled = 0;
    int decimals = 0;
};

// Beyond this many decimals the numbers of a colour text have no more to say.
constexpr int mostDecimals = 12;

// The decimal nearest to the value with this many decimals (0..mostDecimals).
Decimal NearestDecimal(double value, int decimals);
// The same for a hue in degrees, 0 where it would be 360.
Decimal NearestHueDecimal(double degrees, int decimals);
// The number the reader takes the decimal's text for: both are the double
// nearest to scaled / 10^decimals.
double ValueOf(Decimal decimal);
// The decimal's text with no trailing zero ("12.5", "0", never "-0"), added
// to the end of the text.
void AppendDecimalText(std::string& text, Decimal decimal);

// A text of three numbers: the opening, then each number followed by its
// closing ("hsl(", then "32" " ", "100" "% ", "50" "%)").
struct ThreeNumberText {
    std::string_view opening;
    std::array<std::string_view, 3> closings;
    std::array<bool, 3> isHue; // written in 0..360, never as 360
};

// The text of the values with the fewest decimals with which it lands safely
// in the colour (SafeLanding.h): first the fewest decimals all numbers share, then each
// number in turn, from the last, with the fewest it needs while the others
// keep theirs, until no number can lose a decimal without the text reading
// land otherwise. Each value is written as the nearest decimal at its
// decimals. `landsOf` tells whether three numbers, as the reader takes them,
// land safely in the colour: a try costs no parsing.
template <typename LandsOf>
std::string FewestDecimalsText(const ThreeNumberText& shape, const std::array<double, 3>& values,
                               LandsOf landsOf) {
    const auto rounded = [&](std::size_t index, int places) {
        return shape.isHue[index] ? NearestHueDecimal(values[index], places)
                                  : NearestDecimal(values[index], places);
    };
    // What each value reads as at each number of decimals tried so far.
    std::array<std::array<double, 3>, mostDecimals + 1> read{};
    const auto lands = [&](const std::array<int, 3>& decimals) {
        return landsOf(read[decimals[0]][0], read[decimals[1]][1], read[decimals[2]][2]);
    };
    std::array<int, 3> decimals{};
    for (int shared = 0; shared <= mostDecimals; ++shared) {
        for (std::size_t index = 0; index < values.size(); ++index) {
            read[shared][index] = ValueOf(rounded(index, shared));
        }
        decimals.fill(shared);
        if (lands(decimals)) {
            break;
        }
    }
    // Until no number can lose a decimal: one that loses some can let the
    // others lose more.
    std::array<bool, 3> settled{};
    for (std::size_t index = 2; !(settled[0] && settled[1] && settled[2]);
         index = (index + 2) % 3) {
        if (settled[index]) {
            continue;
        }
        settled[index] = true;
        for (int fewer = 0; fewer < decimals[index]; ++fewer) {
            std::array<int, 3> trial = decimals;
            trial[index] = fewer;
            if (lands(trial)) {
                decimals = trial;
                settled.fill(false);
                settled[index] = true;
                break;
            }
        }
    }
    std::string text;
    text.reserve(32);
    text += shape.opening;
    for (std::size_t index = 0; index < values.size(); ++index) {
        AppendDecimalText(text, rounded(index, decimals[index]));
        text += shape.closings[index];
    }
    return text;
}

} // namespace colour
