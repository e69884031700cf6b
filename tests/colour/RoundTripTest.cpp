// Every one of the 16,777,216 colours: each text the menu copies, and the hex
// and rgb() forms the clipboard already carries, reads back to that colour.
#include "colour/ColourFormats.h"

#include <array>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using colour::Rgb8;

// Under the sanitizers every colour would take minutes: there a spread-out
// subset (every 61st, which walks every channel value) stands in for the whole.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t colourStride = 61;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr std::uint32_t colourStride = 61;
#else
constexpr std::uint32_t colourStride = 1;
#endif
#else
constexpr std::uint32_t colourStride = 1;
#endif

constexpr int sliceCount = 16;
constexpr std::uint32_t coloursPerSlice = (1U << 24) / sliceCount;

std::string HexText(Rgb8 colour, const char* format) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, colour.red, colour.green, colour.blue);
    return text.data();
}

struct CopiedText {
    const char* name;
    std::function<std::string(Rgb8)> text;
};

const std::vector<CopiedText>& CopiedTexts() {
    static const std::vector<CopiedText> texts{
        {"#RRGGBB", [](Rgb8 colour) { return HexText(colour, "#%02X%02X%02X"); }},
        {"RRGGBB", [](Rgb8 colour) { return HexText(colour, "%02X%02X%02X"); }},
        {"rgb()", [](Rgb8 colour) { return HexText(colour, "rgb(%d, %d, %d)"); }},
        {"hsl()", colour::HslText},
        {"hwb()", colour::HwbText},
        {"oklch()", colour::OklchText},
    };
    return texts;
}

class EveryColourTest : public testing::TestWithParam<int> {};

// One slice of red values per test, so that ctest spreads them over its jobs.
TEST_P(EveryColourTest, EachCopiedTextReadsBackToItsColour) {
    const std::uint32_t first = static_cast<std::uint32_t>(GetParam()) * coloursPerSlice;
    std::size_t failures = 0;
    std::size_t namedColours = 0;
    for (std::uint32_t packed = first; packed < first + coloursPerSlice; packed += colourStride) {
        const Rgb8 colour{static_cast<std::uint8_t>(packed >> 16),
                          static_cast<std::uint8_t>(packed >> 8),
                          static_cast<std::uint8_t>(packed)};
        for (const CopiedText& copied : CopiedTexts()) {
            const std::string text = copied.text(colour);
            if (colour::ReadColourText(text) != colour && failures++ < 10) {
                ADD_FAILURE() << copied.name << " " << text << " of "
                              << HexText(colour, "#%02X%02X%02X") << " reads back otherwise";
            }
        }
        if (const auto name = colour::CssName(colour)) {
            ++namedColours;
            if (colour::ReadColourText(*name) != colour && failures++ < 10) {
                ADD_FAILURE() << "the name " << *name << " reads back otherwise";
            }
        }
    }
    EXPECT_EQ(failures, 0U);
    // Every slice holds some of CSS's named colours (black, navy, ... white).
    EXPECT_GT(namedColours, 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryColour, EveryColourTest, testing::Range(0, sliceCount));

} // namespace
