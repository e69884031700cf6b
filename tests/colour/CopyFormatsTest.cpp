// The list of copy formats the menu, the tests and the documents take: its
// order, the submenu's share of it, and each format's text.
#include "colour/CopyFormats.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using colour::CopyFormat;
using colour::Rgb8;

TEST(CopyFormatsTest, MenuOrderWithTheOtherFormatsLast) {
    std::vector<std::string> menu;
    std::vector<std::string> others;
    // Splitting the list keeps the order within each group but loses how the two groups were
    // interleaved, so the comparisons below can't show a submenu format standing between menu
    // items. The search further down checks that.
    for (const colour::CopyFormatEntry& entry : colour::CopyFormats()) {
        (entry.otherFormats ? others : menu).emplace_back(entry.shape);
    }
    EXPECT_EQ(menu, (std::vector<std::string>{"#RRGGBB", "RRGGBB", "rgb()", "hsl()", "hwb()",
                                              "oklch()", "name"}));
    EXPECT_EQ(others, (std::vector<std::string>{"lab()", "lch()", "oklab()", "color(display-p3)"}));
    // The submenu's formats come after every item of the menu itself.
    const auto formats = colour::CopyFormats();
    // Both iterators must come from the one local range. If no entry were marked, the search would
    // give the end and the check on an empty rest would pass, but the comparison of the others
    // would already have failed.
    const auto firstOther =
        std::ranges::find_if(formats, [](const auto& entry) { return entry.otherFormats; });
    EXPECT_TRUE(std::all_of(firstOther, formats.end(),
                            [](const auto& entry) { return entry.otherFormats; }));
}

TEST(CopyFormatsTest, EachFormatsTextOfOrange) {
    // Red is the largest channel and blue is 0, so the hue is 60 * 136 / 255 = 32 exactly, with
    // full saturation and neither whiteness nor blackness.
    constexpr Rgb8 orange{255, 136, 0};
    const struct {
        CopyFormat format;
        const char* text;
    } texts[] = {
        {CopyFormat::HashHex, "#FF8800"},
        {CopyFormat::PlainHex, "FF8800"},
        {CopyFormat::Rgb, "rgb(255, 136, 0)"},
        {CopyFormat::Hsl, "hsl(32 100% 50%)"},
        {CopyFormat::Hwb, "hwb(32 0% 0%)"},
        {CopyFormat::Oklch, "oklch(0.7442 0.18117 56.458)"},
        {CopyFormat::Lab, "lab(69.397655 41.703177 75.65787)"},
        {CopyFormat::Lch, "lch(69.3977 86.39 61.13612)"},
        {CopyFormat::Oklab, "oklab(0.7442 0.1 0.151)"},
        {CopyFormat::DisplayP3, "color(display-p3 0.9386975 0.55755 0.2057)"},
    };
    for (const auto& expected : texts) {
        // The result is an optional: an empty one equals no text, so a missing format fails here
        // without being dereferenced.
        EXPECT_EQ(colour::CopyText(expected.format, orange), expected.text);
    }
    // CSS has no name for this orange (its darkorange is 255, 140, 0), so there is no text to
    // copy, not an empty one.
    EXPECT_EQ(colour::CopyText(CopyFormat::Name, orange), std::nullopt);
}

// The hex field's and the desktop's own spellings: upper-case hex, two
// digits a channel, rgb() with a comma and a space.
TEST(CopyFormatsTest, HexRgbAndNameTextsAreThoseTheDesktopWrites) {
    const struct {
        Rgb8 colour;
        const char* hashHex;
        const char* plainHex;
        const char* rgb;
        std::optional<std::string> name;
    } texts[] = {
        {{0, 0, 0}, "#000000", "000000", "rgb(0, 0, 0)", "black"},
        {{10, 171, 205}, "#0AABCD", "0AABCD", "rgb(10, 171, 205)", std::nullopt},
        {{255, 255, 255}, "#FFFFFF", "FFFFFF", "rgb(255, 255, 255)", "white"},
        {{128, 128, 128}, "#808080", "808080", "rgb(128, 128, 128)", "gray"},
        {{102, 51, 153}, "#663399", "663399", "rgb(102, 51, 153)", "rebeccapurple"},
        {{1, 2, 3}, "#010203", "010203", "rgb(1, 2, 3)", std::nullopt},
    };
    for (const auto& expected : texts) {
        EXPECT_EQ(colour::CopyText(CopyFormat::HashHex, expected.colour), expected.hashHex);
        EXPECT_EQ(colour::CopyText(CopyFormat::PlainHex, expected.colour), expected.plainHex);
        EXPECT_EQ(colour::CopyText(CopyFormat::Rgb, expected.colour), expected.rgb);
        // Two empty optionals are equal, so the rows with nullopt check that no name is made up
        // for a nameless colour.
        EXPECT_EQ(colour::CopyText(CopyFormat::Name, expected.colour), expected.name);
    }
}

} // namespace
