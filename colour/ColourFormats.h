// Colours as designers write them: sRGB to and from HSL, HWB, OKLab/OKLCH and
// CSS's named colours, the shortest texts that read back exactly, the reading
// of CSS colour texts (gamut-mapped where they lie outside sRGB) and WCAG 2
// contrast. Pure functions over plain values: no Qt, no state.
#pragma once

#include <array>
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

// CSS Color 4 texts that read back exactly in any correct implementation,
// each number with the fewest decimals for that (no trailing zero).
// "Exactly": the colour the text names, computed exactly, lies inside sRGB
// (no gamut mapping) and each channel a margin inside its 8-bit level, away
// from the half-levels where tools round differently: 0.001 of a level for
// hsl() and hwb(), 0.35 for the forms computed through linear light, where
// Chromium's arithmetic is coarse (SafeLanding.h). "Fewest": no number can be
// rounded to fewer decimals (to the nearest) and the text still land so;
// hues are written below 360, never "-0". A grey has the hue 0, and in the
// forms with opposite axes or a chroma those are 0 too.
// For #FF8800:
std::string HslText(Rgb8 colour);       // "hsl(32 100% 50%)"
std::string HwbText(Rgb8 colour);       // "hwb(32 0% 0%)"
std::string OklchText(Rgb8 colour);     // "oklch(0.7442 0.18117 56.458)"
std::string OklabText(Rgb8 colour);     // "oklab(0.7442 0.1 0.151)"
std::string LabText(Rgb8 colour);       // "lab(69.397655 41.703177 75.65787)"
std::string LchText(Rgb8 colour);       // "lch(69.3977 86.39 61.13612)"
std::string DisplayP3Text(Rgb8 colour); // "color(display-p3 0.9386975 0.55755 0.2057)"
// The lower-case CSS name of exactly this colour, the first CSS lists where
// two share it ("gray" before "grey"); none for any other colour.
std::optional<std::string> CssName(Rgb8 colour);

// The colour a text names: every form above, "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA", "RRGGBB" and "0xRRGGBB" (only six digits go without "#"),
// rgb()/rgba() and hsl()/hsla() with commas (numbers or percentages, all
// alike for rgb(), percentages for hsl()) or spaces ("none", numbers and
// percentages mixed, "/ alpha"), hwb(), lab(), lch(), oklab(), oklch() and
// color() with srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020,
// xyz, xyz-d50 or xyz-d65 with spaces only, hues in deg, grad, rad or turn,
// and the named colours in any case; function names and units in any case.
// Around it may stand quotes, a CSS declaration or custom property
// ("color: #ff8800;", "--brand: red") and a trailing ";"; full-width ASCII
// reads as its half-width forms. An alpha is read and ignored; out-of-range
// values are clamped as CSS does, a number beyond a double too; an rgb()
// channel rounds to the nearest 8-bit level, a half up. A colour outside sRGB
// is gamut-mapped as CSS Color 4 does. Space around the text is ignored; a
// text that names no colour or two ("linear-gradient(red, blue)"), is longer
// than 256 characters (code points) or is not UTF-8 gives none.
// "transparent" gives none, since a colour without alpha that it could be
// taken as (black) is not what it shows; "currentcolor" too, since it is
// whatever colour the text it stands in has, which a picker cannot know.
std::optional<Rgb8> ReadColourText(std::string_view text);
// The exact channels, 0..255, that a text names, before clipping, gamut
// mapping and rounding; none where ReadColourText gives none.
std::optional<std::array<double, 3>> ExactLevels(std::string_view text);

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
