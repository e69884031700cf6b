// Every one of the 16,777,216 colours: each text the menu copies, and the hex
// and rgb() forms the clipboard already carries, reads back to that colour.
#include "colour/ColourFormats.h"
#include "tests/colour/EveryColour.h"

#include <array>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using colour::Rgb8;

constexpr int sliceCount = 16;
constexpr std::uint32_t coloursPerSlice = colour_tests::colourCount / sliceCount;

// The clipboard's own texts, written here by hand: printf would take longer
// than the reading it is there to test.
std::string HexDigits(Rgb8 colour) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        text += digits[channel >> 4U];
        text += digits[channel & 15U];
    }
    return text;
}

std::string RgbText(Rgb8 colour) {
    std::string text("rgb(");
    text += std::to_string(colour.red);
    text += ", ";
    text += std::to_string(colour.green);
    text += ", ";
    text += std::to_string(colour.blue);
    return text += ')';
}

struct CopiedText {
    const char* name;
    std::string (*text)(Rgb8);
};

constexpr std::array<CopiedText, 6> copiedTexts{{
    {"#RRGGBB", [](Rgb8 colour) { return std::string("#") += HexDigits(colour); }},
    {"RRGGBB", HexDigits},
    {"rgb()", RgbText},
    {"hsl()", colour::HslText},
    {"hwb()", colour::HwbText},
    {"oklch()", colour::OklchText},
}};

class EveryColourTest : public testing::TestWithParam<int> {};

// One slice of red values per test, so that ctest spreads them over its jobs.
TEST_P(EveryColourTest, EachCopiedTextReadsBackToItsColour) {
    const std::uint32_t first = static_cast<std::uint32_t>(GetParam()) * coloursPerSlice;
    std::size_t failures = 0;
    for (std::uint32_t packed = first; packed < first + coloursPerSlice;
         packed += colour_tests::colourStride) {
        const Rgb8 colour = colour_tests::Unpacked(packed);
        for (const CopiedText& copied : copiedTexts) {
            const std::string text = copied.text(colour);
            if (colour::ReadColourText(text) != colour && failures++ < 10) {
                ADD_FAILURE() << copied.name << " " << text << " of " << HexDigits(colour)
                              << " reads back otherwise";
            }
        }
        if (const auto name = colour::CssName(colour)) {
            if (colour::ReadColourText(*name) != colour && failures++ < 10) {
                ADD_FAILURE() << "the name " << *name << " reads back otherwise";
            }
        }
    }
    EXPECT_EQ(failures, 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryColour, EveryColourTest, testing::Range(0, sliceCount));

} // namespace
