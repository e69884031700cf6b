// Colour texts read in: every form the menu writes and CSS Color 4's other
// forms, clamped and gamut-mapped as CSS does; and texts that name no colour.
#include "colour/ColourFormats.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using colour::Rgb8;

struct ReadCase {
    std::string text;
    Rgb8 colour;
};

void ExpectEachReadsAs(std::span<const ReadCase> cases) {
    for (const ReadCase& read : cases) {
        EXPECT_EQ(colour::ReadColourText(read.text), read.colour) << "\"" << read.text << "\"";
    }
}

constexpr Rgb8 orange{255, 136, 0};

TEST(ReadingTest, HexFormsInEitherCaseWithSpaceAround) {
    const ReadCase cases[] = {
        {"#FF8800", orange},
        {"#ff8800", orange},
        {"FF8800", orange},
        {"ff8800", orange},
        {"#Ff8800", orange},
        {"  #FF8800  ", orange},
        {"\t\n#ff8800\r\n\f", orange},
        {"#F80", orange},
        {"#f80", orange},
        // #RGBA and #RRGGBBAA: the alpha is read and ignored.
        {"#F808", orange},
        {"#FF880080", orange},
        {"#ff880000", orange},
        {"#000", {0, 0, 0}},
        {"#FFF", {255, 255, 255}},
        {"010203", {1, 2, 3}},
    };
    ExpectEachReadsAs(cases);
}

TEST(ReadingTest, RgbWithCommasOrSpacesNumbersOrPercentagesAndAnAlpha) {
    const ReadCase cases[] = {
        {"rgb(255, 136, 0)", orange},
        {"rgb(255,136,0)", orange},
        {"RGB( 255 , 136 , 0 )", orange},
        {"rgba(255, 136, 0, 0.5)", orange},
        {"RGBA(255, 136, 0, 50%)", orange},
        {"rgb(255, 136, 0, 1)", orange},
        {"rgb(255 136 0)", orange},
        {"rgb(255   136\t0)", orange},
        {"rgb(255 136 0 / 0.25)", orange},
        {"rgb(255 136 0/25%)", orange},
        {"rgba(255 136 0 / none)", orange},
        {"rgb(100%, 53.3333%, 0%)", orange},
        {"rgb(100% 53.3333% 0%)", orange},
        {"rgb(100% 136 0)", orange}, // the modern syntax may mix them
        {"rgb(none 136 0)", {0, 136, 0}},
        {"rgb(2.55e2 1.36E2 0e0)", orange},
        {"rgb(+255 136 -0)", orange},
        {"rgb(.5 0 0)", {1, 0, 0}},
        // CSS Color 4's own example: both name the same colour.
        {"rgb(146.064 107.457 131.223)", {146, 107, 131}},
        {"rgb(57.28% 42.14% 51.46%)", {146, 107, 131}},
    };
    ExpectEachReadsAs(cases);
}

TEST(ReadingTest, OutOfRangeChannelsAreClampedAndFractionsRoundHalfUp) {
    const ReadCase cases[] = {
        {"rgb(300, -20, 136)", {255, 0, 136}},
        {"rgb(1000% -5% 50%)", {255, 0, 128}}, // 50% is 127.5
        {"rgb(127.5 127.49 0.5)", {128, 127, 1}},
        {"rgb(254.5, 0.4999, 1e300)", {255, 0, 255}},
        {"rgb(-1e300 0 0)", {0, 0, 0}},
        {"rgb(1e-400 0 0)", {0, 0, 0}}, // too small for a double: 0
        {"rgb(255 136 0 / 5)", orange}, // the alpha is clamped and ignored
        {"hsl(120 150% 25%)", {0, 128, 0}},
        {"hsl(120 100% -5%)", {0, 0, 0}},
        {"hsl(0 0% 120%)", {255, 255, 255}},
        {"hsl(120 -50% 50%)", {128, 128, 128}},
        {"hwb(0 150% 0%)", {255, 255, 255}},
        {"hwb(0 -10% 0%)", {255, 0, 0}},
        {"oklch(1.5 0.2 100)", {255, 255, 255}},
        {"oklch(-0.5 0.2 100)", {0, 0, 0}},
        {"oklch(0.5 -0.1 0)", {99, 99, 99}},
        {"oklab(150% 0.1 0.1)", {255, 255, 255}},
    };
    ExpectEachReadsAs(cases);
}

TEST(ReadingTest, HslHwbWithHueUnitsNumbersAndNone) {
    constexpr Rgb8 cyan{0, 255, 255};
    const ReadCase cases[] = {
        {"hsl(32 100% 50%)", orange},
        {"hsl(32, 100%, 50%)", orange},
        {"HSL(32deg 100% 50%)", orange},
        {"hsla(32, 100%, 50%, 0.3)", orange},
        {"hsla(32 100% 50% / 30%)", orange},
        {"hsl(32 100 50)", orange}, // the modern syntax takes numbers too
        {"hsl(180 100% 50%)", cyan},
        {"hsl(0.5turn 100% 50%)", cyan},
        {"hsl(200grad 100% 50%)", cyan},
        {"hsl(3.14159265rad 100% 50%)", cyan},
        {"hsl(180DEG 100% 50%)", cyan},
        {"hsl(-180 100% 50%)", cyan},
        {"hsl(540 100% 50%)", cyan},
        {"hsl(none 0% 50%)", {128, 128, 128}},
        {"hsl(120 100% 25.1%)", {0, 128, 0}},
        {"hwb(32 0% 0%)", orange},
        {"HWB(32deg 0 0 / 0.5)", orange},
        {"hwb(120 0% 49.8%)", {0, 128, 0}},
        {"hwb(0 60% 60%)", {128, 128, 128}}, // whiteness and blackness past 100% together
        {"hwb(none none none)", {255, 0, 0}},
        // CSS Color 4's example: rgb(178.5 93.5 51) rounds up.
        {"hwb(740deg 20% 30% / 50%)", {179, 94, 51}},
    };
    ExpectEachReadsAs(cases);
}

TEST(ReadingTest, OklchAndOklabInsideTheGamut) {
    const ReadCase cases[] = {
        {"oklch(0.744 0.1812 56.5)", orange},
        {"OKLCH(74.4% 0.1812 56.5deg)", orange},
        {"oklch(0.744 45.3% 56.5 / 0.5)", orange}, // 100% chroma is 0.4
        {"oklch(1 0 0)", {255, 255, 255}},
        {"oklch(0 0 0)", {0, 0, 0}},
        {"oklch(0.6 0 none)", {128, 128, 128}},
        {"oklch(0.63 0.3 29)", {255, 0, 0}},
        {"oklab(0.5 0.1 -0.1)", {129, 69, 154}},
        {"oklab(50% 25% -25%)", {129, 69, 154}}, // 100% of a or b is 0.4
        {"OKLAB(0.5 0.1 -0.1 / 10%)", {129, 69, 154}},
        {"oklab(1 0 0)", {255, 255, 255}},
        {"oklab(0.6 none none)", {128, 128, 128}},
    };
    ExpectEachReadsAs(cases);
}

// Colours beyond sRGB, mapped as CSS Color 4's binary search with local MINDE
// maps them: the expected colours were worked out apart from this library.
TEST(ReadingTest, OklchBeyondTheGamutIsMappedAsCssDoes) {
    const ReadCase cases[] = {
        // Display P3's green in OKLCH, from CSS's own tests.
        {"oklch(84.883% 0.36853 145.645)", {0, 251, 41}},
        {"oklch(0.7 0.4 40)", {255, 92, 0}},
        {"oklch(0.5 0.205 230)", {0, 110, 155}},
        // sRGB blue's hue (264.05) with more chroma than sRGB's 0.313.
        {"oklch(0.452 0.5 264.05)", {5, 0, 255}},
        {"oklch(0.9 0.4 100)", {255, 223, 0}},
        {"oklch(0.3 0.3 300)", {64, 0, 120}},
        {"oklch(0.628 0.4 29.23)", {255, 0, 0}},
        {"oklch(0.99 0.5 180)", {220, 255, 253}},
        {"oklch(0.05 0.3 60)", {2, 0, 0}},
        // Lightness 1 and up is white, 0 and below black, whatever the chroma.
        {"oklch(1 0.4 30)", {255, 255, 255}},
        {"oklch(100% 5 30)", {255, 255, 255}},
        {"oklch(0 0.4 30)", {0, 0, 0}},
        {"oklab(0.7 0.4 0.4)", {255, 97, 0}},
    };
    ExpectEachReadsAs(cases);
}

// A hue wrapped or a channel of garbage would land far from what was asked:
// a mapped colour lies within about one just-noticeable difference (0.02,
// with some more for 8 bits) of the line of the asked lightness and hue.
TEST(ReadingTest, MappedColoursStayNearTheirLightnessAndHue) {
    constexpr double pi = 3.14159265358979323846;
    for (int lightness = 30; lightness <= 90; lightness += 10) {
        for (int hue = 0; hue < 360; hue += 15) {
            // A chroma so large that OKLab's cubes overflow maps like any other.
            const char* const chroma = hue % 2 == 0 ? " 0.5 " : " 1e300 ";
            const std::string text =
                "oklch(" + std::to_string(lightness) + "%" + chroma + std::to_string(hue) + ")";
            const auto mapped = colour::ReadColourText(text);
            ASSERT_TRUE(mapped.has_value()) << text;
            // The mapped colour's own OKLCH, read from its exact text.
            const std::string own = colour::OklchText(*mapped);
            double ownLightness = 0;
            double ownChroma = 0;
            double ownHue = 0;
            ASSERT_EQ(
                std::sscanf(own.c_str(), "oklch(%lf %lf %lf)", &ownLightness, &ownChroma, &ownHue),
                3)
                << own;
            const double a = ownChroma * std::cos(ownHue * pi / 180);
            const double b = ownChroma * std::sin(ownHue * pi / 180);
            const double along = a * std::cos(hue * pi / 180) + b * std::sin(hue * pi / 180);
            const double across = -a * std::sin(hue * pi / 180) + b * std::cos(hue * pi / 180);
            EXPECT_LT(std::hypot(ownLightness - lightness / 100.0, across), 0.025)
                << text << " as " << own;
            EXPECT_GT(along, 0.03) << text << " as " << own;
        }
    }
}

TEST(ReadingTest, TextsThatNameNoColour) {
    const std::string tenKilobytes = "#" + std::string(std::size_t{10} * 1024, 'A');
    const std::string paddedRed = std::string(126, ' ') + "red" + std::string(127, ' ');
    const std::string texts[] = {
        "",
        "   ",
        "#",
        "#12",
        "#12345",
        "#1234567",
        "#123456789",
        "#GG8800",
        "# FF8800",
        "FFF", // only the six-digit form goes without "#"
        "FF88001",
        "rgb(1,2)",
        "rgb(1,2,3,4,5)",
        "rgb(1 2)",
        "rgb(1 2 3 4)",
        "rgb(1, 2 3)",
        "rgb(1 2, 3)",
        "rgb(1, 2, 3 / 0.5)",
        "rgb(1 2 3 / 0.5 / 1)",
        "rgb(1 2 3 /)",
        "rgb(1 2 3, 0.5)",
        "rgb(none, 2, 3)",  // no "none" with commas
        "rgb(10%, 20, 30)", // commas take all numbers or all percentages
        "rgb(1, 2, 3, none)",
        "rgb (1 2 3)",
        "rgb(1 2 3",
        "rgb(1 2 3))",
        "rgb((1 2 3)",
        "rgb(1 2 3)x",
        "rgb(1 2 3) red",
        "rgb(1deg 2 3)",
        "rgb(1px 2 3)",
        "rgb(calc(1) 2 3)",
        "rgb(1.2.3)",
        "rgb(1 2 3 / 1deg)",
        "rgb(,1,2,3)",
        "rgb(1,,2,3)",
        "rgb()",
        "rgb",
        "hsl(a,b,c)",
        "hsl(120, 50, 50)", // commas take percentages
        "hsl(120% 50% 50%)",
        "hsl(120 50% 50%) extra",
        "hsl(120, 50%, 50%, 0.5, 1)",
        "hwb(120, 0%, 0%)", // hwb() has no commas
        "hwb(10px 0% 0%)",
        "oklch(0.5, 0.1, 100)",
        "oklch(0.5 0.1 100 200)",
        "oklch(0.5 0.1 100% )",
        "oklab(0.5 0.1)",
        "oklab(0.5 0.1 0.1deg)",
        "transparent",
        "currentcolor",
        "\xE3\x80\x81",             // an ideographic comma alone
        "rgb(255\u3001136\u30010)", // ideographic commas
        "\xEF\xBD\x9F\xEF\xBD\x9F", // U+FF5F, past the full-width ASCII
        "\uFF00FF8800",             // U+FF00, before it
        "reddish",
        "red blue",
        "re d",
        "r",
        std::string("red\0", 4),
        "\xFF\xFE",
        "red\xC3",                 // cut short
        "\xC3\x28",                // a lead byte without its follower
        "re\xC0\xA4",              // an overlong form
        "#FF8800\xED\xA0\x80",     // a surrogate
        "#FF8800\xF4\x90\x80\x80", // past U+10FFFF
        tenKilobytes,
        " " + paddedRed, // 257 characters
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(colour::ReadColourText(text), std::nullopt) << "\"" << text << "\"";
    }
    // 256 characters are still read, multi-byte characters counted once.
    EXPECT_EQ(colour::ReadColourText(paddedRed), (Rgb8{255, 0, 0}));
}

// The table the browser check also reads in Color.js: each color() space,
// lab() and lch() with CSS Color 4's own examples, colours outside sRGB,
// declarations, quotes, "0x", full-width forms, numbers beyond a double, and
// texts that still name no colour.
TEST(ReadingTest, TableOfTextsReadsAsColorJsReadsThem) {
    std::ifstream table(TINTWELL_READING_CASES);
    ASSERT_TRUE(table) << TINTWELL_READING_CASES;
    std::size_t cases = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string expected = line.substr(0, tab);
        const std::string text = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        const auto colour = colour::ReadColourText(text);
        if (expected == "none") {
            EXPECT_EQ(colour, std::nullopt) << "\"" << text << "\"";
        } else {
            ASSERT_EQ(expected.size(), 6U) << line;
            const auto packed = static_cast<std::uint32_t>(std::stoul(expected, nullptr, 16));
            EXPECT_EQ(colour, (Rgb8{static_cast<std::uint8_t>(packed >> 16),
                                    static_cast<std::uint8_t>(packed >> 8),
                                    static_cast<std::uint8_t>(packed)}))
                << "\"" << text << "\"";
        }
        ++cases;
    }
    EXPECT_GT(cases, 100U);
}

// What is pasted around a colour: white space and control characters of the
// clipboard, a declaration's own spacing, and a colour in full-width forms
// that does not fit 256 characters once folded (it is counted as pasted).
TEST(ReadingTest, PastedTextAroundAColour) {
    const std::string fullWidthHex = "\xEF\xBC\x83\xEF\xBC\xA6\xEF\xBC\xA6\xEF\xBC\x98"
                                     "\xEF\xBC\x98\xEF\xBC\x90\xEF\xBC\x90"; // ＃ＦＦ８８００
    const ReadCase cases[] = {
        {"\tcolor:\t#ff8800;\r\n", orange},
        {"--x:#ff8800", orange},
        {"COLOR: RGB(255 136 0);", orange},
        {fullWidthHex, orange},
        {std::string(120, ' ') + fullWidthHex + std::string(120, ' '), orange},
        {"\xE3\x80\x80" + fullWidthHex + "\xE3\x80\x80", orange},
    };
    ExpectEachReadsAs(cases);
    EXPECT_EQ(colour::ReadColourText(std::string(125, ' ') + fullWidthHex + std::string(125, ' ')),
              std::nullopt); // 257 characters
}

// The exact levels before rounding: what the texts' margins are measured on.
TEST(ReadingTest, ExactLevelsAreTheUnroundedChannels) {
    const struct {
        const char* text;
        std::array<double, 3> levels;
    } cases[] = {
        {"#FF8800", {255, 136, 0}},
        {"rgb(127.5 300 -20)", {127.5, 300, -20}},
        {"hwb(42 1% 29%)", {181.05, 127.5, 2.55}},
        {"color(srgb 0.5 1.2 -0.1)", {127.5, 306, -25.5}},
        {"color(display-p3 0.93 0.93 0.33)", {237.15, 237.15, 31.916954562}},
        {"color(srgb-linear 0.5 0 1)", {187.516030678, 0, 255}},
        {"oklch(1 0 0)", {255, 255, 255}},
    };
    for (const auto& exact : cases) {
        const auto levels = colour::ExactLevels(exact.text);
        ASSERT_TRUE(levels.has_value()) << exact.text;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR((*levels)[channel], exact.levels.at(channel), 1e-6) << exact.text;
        }
    }
    EXPECT_EQ(colour::ExactLevels("transparent"), std::nullopt);
}

// Numbers beyond a double, or huge and tiny ones, in every form and space:
// each text is clamped and mapped to some colour, in bounded time, and none
// is refused.
TEST(ReadingTest, HugeAndTinyNumbersInEveryFormNameAColour) {
    const char* const numbers[] = {"1e400", "-1e400", "1e300", "-1e300", "0", "1e-400"};
    const char* const forms[] = {
        "rgb(",
        "hsl(",
        "hwb(",
        "lab(",
        "lch(",
        "oklab(",
        "oklch(",
        "color(srgb ",
        "color(srgb-linear ",
        "color(display-p3 ",
        "color(a98-rgb ",
        "color(prophoto-rgb ",
        "color(rec2020 ",
        "color(xyz ",
        "color(xyz-d50 ",
        "color(xyz-d65 ",
    };
    for (const char* form : forms) {
        for (const char* first : numbers) {
            for (const char* second : numbers) {
                for (const char* third : numbers) {
                    const std::string text =
                        std::string(form) + first + " " + second + " " + third + ")";
                    EXPECT_TRUE(colour::ReadColourText(text).has_value()) << text;
                }
            }
        }
    }
}

} // namespace
