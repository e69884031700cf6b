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
std::string HslText(Rgb8 colour);   // "hsl(32 100% 50%)"
std::string HwbText(Rgb8 colour);   // "hwb(32 0% 0%)"
std::string OklchText(Rgb8 colour); // "oklch(0.7 0.18 52)"
// The lower-case CSS name of exactly this colour, the first CSS lists where
// two share it ("gray" before "grey"); none for any other colour.
std::optional<std::string> CssName(Rgb8 colour);

// The colour a text names: every form above, "#RGB", "#RRGGBB", "#RRGGBBAA",
// "RRGGBB", rgb()/rgba(), hsl()/hsla(), hwb(), oklch(), oklab() with commas or
// spaces, numbers or percentages (alpha ignored, out-of-range values clamped
// as CSS does) and the named colours in any case. A colour outside sRGB is
// gamut-mapped as CSS Color 4 does. Whitespace around the text is ignored; a
// text that names no colour, is longer than 256 characters or is not UTF-8
// gives none.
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
