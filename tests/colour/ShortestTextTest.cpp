// The texts a designer copies: CSS Color 4's modern syntax, each number with
// the fewest decimals that still read back to exactly the colour.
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
    for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos;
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

// The text reads back to the colour, and no number can lose a decimal
// (rounded to fewer, the others as they are) and still read back; no
// trailing zero and no "-0" are written.
void ExpectFewestDecimals(const std::string& text, Rgb8 colour) {
    ASSERT_EQ(colour::ReadColourText(text), colour) << text;
    EXPECT_EQ(text.find("-0"), std::string::npos) << text;
    const auto numbers = NumbersIn(text);
    ASSERT_EQ(numbers.size(), 3U) << text;
    for (const NumberInText& number : numbers) {
        EXPECT_FALSE(number.decimals > 0 && number.digits % 10 == 0) << text;
        for (int fewer = 0; fewer < number.decimals; ++fewer) {
            bool anyReadsOtherwise = false;
            std::string shorter;
            for (const std::string& rounded : RoundedTo(number, fewer)) {
                shorter = text;
                shorter.replace(number.at, number.length, rounded);
                anyReadsOtherwise = anyReadsOtherwise || colour::ReadColourText(shorter) != colour;
            }
            EXPECT_TRUE(anyReadsOtherwise) << text << " could be " << shorter;
        }
    }
}

TEST(ShortestTextTest, ColoursADesignerChecksHaveTheirTexts) {
    const struct {
        Rgb8 colour;
        const char* hsl;
        const char* hwb;
        const char* oklch;
    } texts[] = {
        {{255, 136, 0}, "hsl(32 100% 50%)", "hwb(32 0% 0%)", "oklch(0.744 0.181 56.5)"},
        {{255, 0, 0}, "hsl(0 100% 50%)", "hwb(0 0% 0%)", "oklch(0.63 0.3 29)"},
        {{0, 255, 0}, "hsl(120 100% 50%)", "hwb(120 0% 0%)", "oklch(0.87 0.3 142.5)"},
        {{0, 0, 255}, "hsl(240 100% 50%)", "hwb(240 0% 0%)", "oklch(0.452 0.313 264.05)"},
        {{0, 128, 0}, "hsl(120 100% 25%)", "hwb(120 0% 50%)", "oklch(0.52 0.18 142)"},
        // Greys: hue 0, chroma 0. Whiteness and blackness past 100% together
        // make a grey, which lets #777777 write 47%.
        {{0, 0, 0}, "hsl(0 0% 0%)", "hwb(0 0% 100%)", "oklch(0 0 0)"},
        {{255, 255, 255}, "hsl(0 0% 100%)", "hwb(0 100% 0%)", "oklch(1 0 0)"},
        {{128, 128, 128}, "hsl(0 0% 50%)", "hwb(0 50% 50%)", "oklch(0.6 0 0)"},
        {{119, 119, 119}, "hsl(0 0% 46.7%)", "hwb(0 47% 53.3%)", "oklch(0.57 0 0)"},
        // A hue just below 360 is written near 360, never as 360.
        {{255, 0, 1}, "hsl(359.8 100% 50%)", "hwb(359.8 0% 0%)", "oklch(0.628 0.2576 29.2)"},
        {{102, 51, 153}, "hsl(270 50% 40%)", "hwb(270 20% 40%)", "oklch(0.44 0.16 303.4)"},
        {{1, 2, 3}, "hsl(210 50% 0.8%)", "hwb(210 0.4% 99%)", "oklch(0.08 0.01 241)"},
    };
    for (const auto& expected : texts) {
        EXPECT_EQ(colour::HslText(expected.colour), expected.hsl);
        EXPECT_EQ(colour::HwbText(expected.colour), expected.hwb);
        EXPECT_EQ(colour::OklchText(expected.colour), expected.oklch);
        for (const char* text : {expected.hsl, expected.hwb, expected.oklch}) {
            ExpectFewestDecimals(text, expected.colour);
        }
    }
}

TEST(ShortestTextTest, NoNumberOfASampleOfColoursCanDropADecimal) {
    for (std::uint32_t packed = 0; packed < colour_tests::colourCount; packed += 997) {
        const Rgb8 colour = colour_tests::Unpacked(packed);
        for (const std::string& text :
             {colour::HslText(colour), colour::HwbText(colour), colour::OklchText(colour)}) {
            ExpectFewestDecimals(text, colour);
        }
    }
}

TEST(ShortestTextTest, HuesOfAchromaticColoursAreZero) {
    for (int level = 0; level <= 255; ++level) {
        const auto channel = static_cast<std::uint8_t>(level);
        const Rgb8 grey{channel, channel, channel};
        EXPECT_EQ(colour::HslText(grey).rfind("hsl(0 0% ", 0), 0U) << colour::HslText(grey);
        EXPECT_EQ(colour::HwbText(grey).rfind("hwb(0 ", 0), 0U) << colour::HwbText(grey);
        const std::string oklch = colour::OklchText(grey);
        EXPECT_EQ(oklch.substr(oklch.size() - 5), " 0 0)") << oklch;
    }
}

} // namespace
