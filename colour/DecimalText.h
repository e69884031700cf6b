// Numbers written with as few decimals as a colour text needs.
#pragma once

#include "colour/ColourFormats.h"

#include <array>

namespace colour {

// The value rounded to at most `decimals` decimals, with no trailing zero and
// never "-0".
std::string DecimalText(double value, int decimals);

// A text of three numbers: the opening, then each number followed by its
// closing ("hsl(", then "32" " ", "100" "% ", "50" "%)").
struct ThreeNumberText {
    std::string_view opening;
    std::array<std::string_view, 3> closings;
    std::array<bool, 3> isHue; // written in 0..360, never as 360
};

// The text of the values with the fewest decimals with which it reads back
// to the colour: first the fewest decimals all numbers share, then each
// number in turn with the fewest it needs while the others keep theirs. Each
// value is written rounded to the nearest at its decimals.
std::string FewestDecimalsText(const ThreeNumberText& shape, const std::array<double, 3>& values,
                               Rgb8 colour);

} // namespace colour
