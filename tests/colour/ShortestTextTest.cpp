// The texts a designer copies: CSS Color 4's modern syntax, each number with
// the fewest decimals that still land the text's exact value a margin inside
// the colour's levels and inside sRGB.
#include "colour/ColourFormats.h"
#include "tests/colour/EveryColour.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using colour::Rgb8;

// A number of a text: where it stands, its digits without the point and
// how many of them follow the point.
struct NumberInText {
    std::size_t at;
    std::size_t length;
    std::int64_t digits;
    int decimals;
};

std::vector<NumberInText> NumbersIn(const std::string& text) {
    std::vector<NumberInText> numbers;
    // color()'s numbers follow its space's name ("display-p3").
    const std::size_t start = text.find(text.starts_with("color(") ? ' ' : '(');
    for (std::size_t at = text.find_first_of("0123456789", start); at != std::string::npos;
         at = text.find_first_of("0123456789", at)) {
        const std::size_t end = text.find_first_not_of("0123456789.", at);
        std::string number = text.substr(at, end - at);
        const std::size_t point = number.find('.');
        const int decimals =
            point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
        if (point != std::string::npos) {
            number.erase(point, 1);
        }
        numbers.push_back({at, end - at, std::stoll(number), decimals});
        at = end;
    }
    return numbers;
}

std::string WithDecimals(std::int64_t digits, int decimals) {
    std::string text = std::to_string(digits);
    if (decimals > 0) {
        text.insert(
            0, static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(text.size()))),
            '0');
        text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return text;
}

// The number rounded to fewer decimals: the nearest, or both neighbours when
// it lies halfway (the writer rounded the exact value, which lay on one side).
std::vector<std::string> RoundedTo(const NumberInText& number, int fewer) {
    std::int64_t unit = 1;
    for (int dropped = fewer; dropped < number.decimals; ++dropped) {
        unit *= 10;
    }
    const std::int64_t down = number.digits / unit;
    const std::int64_t rest = number.digits % unit;
    if (2 * rest == unit) {
        return {WithDecimals(down, fewer), WithDecimals(down + 1, fewer)};
    }
    return {WithDecimals(2 * rest < unit ? down : down + 1, fewer)};
}

// hsl() and hwb() keep 0.001 of a level from a half-level, the forms through
// linear light 0.35.
double MarginOf(const std::string& text) {
    return text.starts_with("hsl(") || text.starts_with("hwb(") ? 0.001 : 0.35;
}

// The text's exact channels lie inside sRGB and the margin inside the
// colour's levels, within 1e-9 of the full scale (our own doubles' error).
bool LandsSafely(const std::string& text, Rgb8 colour) {
    const auto levels = colour::ExactLevels(text);
    if (!levels) {
        return false;
    }
    const double margin = MarginOf(text);
    constexpr double edge = 255e-9;
    const std::array<int, 3> targets{colour.red, colour.green, colour.blue};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const double level = (*levels)[channel];
        const int target = targets[channel];
        if (level < -edge || level > 255 + edge ||
            (target > 0 && level < target - 0.5 + margin - edge) ||
            (target < 255 && level > target + 0.5 - margin + edge)) {
            return false;
        }
    }
    return true;
}

// The text reads back to the colour and lands safely in it, and no number
// can lose a decimal (rounded to fewer, the others as they are) and still
// land so; no trailing zero and no "-0" are written.
void ExpectFewestDecimals(const std::string& text, Rgb8 colour) {
    ASSERT_EQ(colour::ReadColourText(text), colour) << text;
    ASSERT_TRUE(LandsSafely(text, colour)) << text;
    EXPECT_EQ(text.find("-0 "), std::string::npos) << text;
    EXPECT_EQ(text.find("-0)"), std::string::npos) << text;
    const auto numbers = NumbersIn(text);
    ASSERT_EQ(numbers.size(), 3U) << text;
    for (const NumberInText& number : numbers) {
        EXPECT_FALSE(number.decimals > 0 && number.digits % 10 == 0) << text;
        for (int fewer = 0; fewer < number.decimals; ++fewer) {
            bool anyMisses = false;
            std::string shorter;
            for (const std::string& rounded : RoundedTo(number, fewer)) {
                shorter = text;
                shorter.replace(number.at, number.length, rounded);
                anyMisses = anyMisses || !LandsSafely(shorter, colour);
            }
            EXPECT_TRUE(anyMisses) << text << " could be " << shorter;
        }
    }
}

std::vector<std::string> TextsOf(Rgb8 colour) {
    return {colour::HslText(colour),      colour::HwbText(colour), colour::OklchText(colour),
            colour::LabText(colour),      colour::LchText(colour), colour::OklabText(colour),
            colour::DisplayP3Text(colour)};
}

TEST(ShortestTextTest, ColoursADesignerChecksHaveTheirTexts) {
    const struct {
        Rgb8 colour;
        std::vector<std::string> texts; // hsl, hwb, oklch, lab, lch, oklab, display-p3
    } expected[] = {
        {{255, 136, 0},
         {"hsl(32 100% 50%)", "hwb(32 0% 0%)", "oklch(0.7442 0.18117 56.458)",
          "lab(69.397655 41.703177 75.65787)", "lch(69.3977 86.39 61.13612)",
          "oklab(0.7442 0.1 0.151)", "color(display-p3 0.9386975 0.55755 0.2057)"}},
        // The primaries lie on sRGB's edge: only many decimals keep a text
        // inside it and still near enough to 0 and 255.
        {{255, 0, 0},
         {"hsl(0 100% 50%)", "hwb(0 0% 0%)", "oklch(0.627955 0.25768 29.234)",
          "lab(54.29054 80.8049 69.89)", "lch(54.2905 106.837 40.85766)",
          "oklab(0.627955 0.22486 0.125846)", "color(display-p3 0.9174876 0.2003 0.1386)"}},
        {{0, 255, 0},
         {"hsl(120 100% 50%)", "hwb(120 0% 0%)", "oklch(0.8664 0.2948 142.495)",
          "lab(87.8185 -79.27 80.99)", "lch(87.8185 113.33 134.384)",
          "oklab(0.866439618 -0.23388758 0.179498445)", "color(display-p3 0.4584 0.98526 0.2983)"}},
        {{0, 0, 255},
         {"hsl(240 100% 50%)", "hwb(240 0% 0%)", "oklch(0.452013718 0.3132143886 264.0520226)",
          "lab(29.568302 68.2873646 -112.0297095)", "lch(29.568 131.2 301.3643)",
          "oklab(0.4520137182 -0.032456975 -0.3115281657)", "color(display-p3 0 0 0.959588)"}},
        // hsl(120 100% 25%) and hwb(120 0% 50%) put green at 127.5 exactly.
        {{0, 128, 0},
         {"hsl(120 100% 25.1%)", "hwb(120 0% 49.8%)", "oklch(0.5198 0.17686 142.495)",
          "lab(46.28 -47.55 48.586)", "lch(46.28 67.98 134.38)", "oklab(0.5198 -0.1403 0.10768)",
          "color(display-p3 0.216 0.494 0.1315)"}},
        // hwb(42 1% 29%) put green at 127.5 exactly.
        {{181, 128, 3},
         {"hsl(42.1 97% 36%)", "hwb(42.1 1% 29%)", "oklch(0.6365 0.13146 79.3)",
          "lab(57.81 14.82 62.5)", "lch(57.8 64.2 76.7)", "oklab(0.6365 0.0245 0.12916)",
          "color(display-p3 0.679 0.511 0.1694)"}},
        // Greys: hue 0, chroma and axes 0. Whiteness and blackness past 100%
        // together make a grey, which lets #777777 write 47%.
        {{0, 0, 0},
         {"hsl(0 0% 0%)", "hwb(0 0% 100%)", "oklch(0 0 0)", "lab(0 0 0)", "lch(0 0 0)",
          "oklab(0 0 0)", "color(display-p3 0 0 0)"}},
        {{255, 255, 255},
         {"hsl(0 0% 100%)", "hwb(0 100% 0%)", "oklch(1 0 0)", "lab(100 0 0)", "lch(100 0 0)",
          "oklab(1 0 0)", "color(display-p3 1 1 1)"}},
        {{128, 128, 128},
         {"hsl(0 0% 50.2%)", "hwb(0 50.2% 50%)", "oklch(0.6 0 0)", "lab(53.6 0 0)", "lch(53.6 0 0)",
          "oklab(0.6 0 0)", "color(display-p3 0.502 0.502 0.502)"}},
        {{119, 119, 119},
         {"hsl(0 0% 46.7%)", "hwb(0 47% 53.3%)", "oklch(0.569 0 0)", "lab(50 0 0)", "lch(50 0 0)",
          "oklab(0.569 0 0)", "color(display-p3 0.467 0.467 0.467)"}},
        // A hue just below 360 is written near 360, never as 360.
        {{255, 0, 1},
         {"hsl(359.8 100% 50%)", "hwb(359.8 0% 0%)", "oklch(0.62798 0.257646 29.18)",
          "lab(54.29 80.8 69.6)", "lch(54.2925 106.6696 40.75)", "oklab(0.62798 0.22495 0.1256)",
          "color(display-p3 0.9174876 0.2003 0.14)"}},
        {{102, 51, 153},
         {"hsl(270 50% 40%)", "hwb(270 20% 40%)", "oklch(0.4403 0.16 303.4)",
          "lab(32.4 38.4 -47.7)", "lch(32.4 61.2 308.9)", "oklab(0.4403 0.088 -0.134)",
          "color(display-p3 0.374 0.21 0.579)"}},
        {{1, 2, 3},
         {"hsl(210 50% 0.8%)", "hwb(210 0.4% 99%)", "oklch(0.082 0.008 241)", "lab(0.5 -0.2 -0.5)",
          "lch(0.5 0.5 251)", "oklab(0.082 -0.004 -0.007)", "color(display-p3 0.005 0.008 0.011)"}},
    };
    for (const auto& colour : expected) {
        EXPECT_EQ(TextsOf(colour.colour), colour.texts);
        for (const std::string& text : colour.texts) {
            ExpectFewestDecimals(text, colour.colour);
        }
    }
}

// Texts that lay on a half-level or outside sRGB, and read back only in our
// own reader: the exact values that tools rounded otherwise.
TEST(ShortestTextTest, TextsOnAHalfLevelOrOutsideSrgbDoNotLand) {
    const struct {
        const char* text;
        Rgb8 colour;
    } cases[] = {
        {"hwb(42 1% 29%)", {181, 128, 3}},    // green 127.5
        {"hsl(120 100% 25%)", {0, 128, 0}},   // green 127.5
        {"oklch(0.54 0 0)", {111, 111, 111}}, // 110.5 and a bit
        {"oklch(0.63 0.3 29)", {255, 0, 0}},  // outside sRGB, mapped in
        {"oklch(0.452 0.313 264.05)", {0, 0, 255}},
    };
    for (const auto& old : cases) {
        EXPECT_EQ(colour::ReadColourText(old.text), old.colour) << old.text;
        EXPECT_FALSE(LandsSafely(old.text, old.colour)) << old.text;
    }
    for (const std::string& text : TextsOf({181, 128, 3})) {
        EXPECT_TRUE(LandsSafely(text, {181, 128, 3})) << text;
    }
}

TEST(ShortestTextTest, NoNumberOfASampleOfColoursCanDropADecimal) {
    for (std::uint32_t packed = 0; packed < colour_tests::colourCount; packed += 997) {
        const Rgb8 colour = colour_tests::Unpacked(packed);
        for (const std::string& text : TextsOf(colour)) {
            ExpectFewestDecimals(text, colour);
        }
    }
}

TEST(ShortestTextTest, GreysHaveHueChromaAndAxesZero) {
    for (int level = 0; level <= 255; ++level) {
        const auto channel = static_cast<std::uint8_t>(level);
        const Rgb8 grey{channel, channel, channel};
        EXPECT_EQ(colour::HslText(grey).rfind("hsl(0 0% ", 0), 0U) << colour::HslText(grey);
        EXPECT_EQ(colour::HwbText(grey).rfind("hwb(0 ", 0), 0U) << colour::HwbText(grey);
        for (const std::string& text : {colour::OklchText(grey), colour::LabText(grey),
                                        colour::LchText(grey), colour::OklabText(grey)}) {
            EXPECT_EQ(text.substr(text.size() - 5), " 0 0)") << text;
        }
    }
}

} // namespace
