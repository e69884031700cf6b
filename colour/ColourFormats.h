// Colours as designers write them: sRGB to and from HSL, HWB, OKLab/OKLCH and
// CSS's named colours, the shortest texts that read back exactly, the reading
// of CSS colour texts (gamut-mapped where they lie outside sRGB) and WCAG 2
// contrast. Pure functions over plain values: no Qt, no state.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colour {

struct Rgb8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend auto operator<=>(const Rgb8&, const Rgb8&) = default;
};

// CSS Color 4 texts, each number with the fewest decimals that read back to
// exactly this colour (no trailing zero); the hue of an achromatic colour is 0.
// "Fewest": no number can be rounded to fewer decimals (to the nearest) and
// the text still read back; hues are written below 360, never "-0".
std::string HslText(Rgb8 colour);   // "hsl(32 100% 50%)"
std::string HwbText(Rgb8 colour);   // "hwb(32 0% 0%)"
std::string OklchText(Rgb8 colour); // "oklch(0.744 0.181 56.5)"
// The lower-case CSS name of exactly this colour, the first CSS lists where
// two share it ("gray" before "grey"); none for any other colour.
std::optional<std::string> CssName(Rgb8 colour);

// The colour a text names: every form above, "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA", "RRGGBB" (only six digits go without "#"), rgb()/rgba() and
// hsl()/hsla() with commas (numbers or percentages, all alike for rgb(),
// percentages for hsl()) or spaces ("none", numbers and percentages mixed,
// "/ alpha"), hwb(), oklch() and oklab() with spaces only, hues in deg,
// grad, rad or turn, and the named colours in any case; function names and
// units in any case. An alpha is read and ignored; out-of-range values are
// clamped as CSS does; an rgb() channel rounds to the nearest 8-bit level, a
// half up. A colour outside sRGB is gamut-mapped as CSS Color 4 does. Space
// around the text is ignored; a text that names no colour, holds a number
// too large for a double, is longer than 256 characters (code points) or is
// not UTF-8 gives none.
std::optional<Rgb8> ReadColourText(std::string_view text);

// WCAG 2 contrast ratio of two colours, 1..21.
double ContrastRatio(Rgb8 first, Rgb8 second);
// "4.47:1": two decimals, cut rather than rounded, as WCAG advises.
std::string ContrastText(double ratio);
enum class ContrastLevel { None, AA, AAA };
// The level a ratio passes for normal text (AA 4.5, AAA 7) or large text
// (AA 3, AAA 4.5), judged on the ratio itself.
ContrastLevel NormalTextLevel(double ratio);
ContrastLevel LargeTextLevel(double ratio);
std::string_view LevelText(ContrastLevel level); // "AAA", "AA", "" for none

} // namespace colour
