// Every one of the 16,777,216 colours: each text the menu copies reads back to
// that colour, its exact value a margin inside the colour's levels and inside
// sRGB, so that tools that compute it otherwise than our reader round it
// alike.
#include "colour/CopyFormats.h"
#include "tests/colour/EveryColour.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using colour::Rgb8;

constexpr int sliceCount = 16;
constexpr std::uint32_t coloursPerSlice = colour_tests::colourCount / sliceCount;

// How far inside its level each format's exact value lies, in levels: the
// hex, rgb() and name texts are the levels themselves.
double MarginOf(colour::CopyFormat format) {
    switch (format) {
    case colour::CopyFormat::HashHex:
    case colour::CopyFormat::PlainHex:
    case colour::CopyFormat::Rgb:
    case colour::CopyFormat::Name:
        return 0.5 - 1e-9;
    case colour::CopyFormat::Hsl:
    case colour::CopyFormat::Hwb:
        return 0.001;
    default:
        return 0.35;
    }
}

// Inside sRGB and `margin` inside each channel's level, within 1e-9 of the
// full scale (the error of our own doubles: 0.93 of 255 is exactly 237.15).
bool LandsInside(const std::array<double, 3>& levels, Rgb8 colour, double margin) {
    constexpr double edge = 255e-9;
    const std::array<int, 3> targets{colour.red, colour.green, colour.blue};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const double level = levels[channel];
        const int target = targets[channel];
        if (level < -edge || level > 255 + edge ||
            (target > 0 && level < target - 0.5 + margin - edge) ||
            (target < 255 && level > target + 0.5 - margin + edge)) {
            return false;
        }
    }
    return true;
}

class EveryColourTest : public testing::TestWithParam<int> {};

// One slice of red values per test, so that ctest spreads them over its jobs.
TEST_P(EveryColourTest, EachCopiedTextReadsBackToItsColour) {
    const std::uint32_t first = static_cast<std::uint32_t>(GetParam()) * coloursPerSlice;
    std::size_t failures = 0;
    for (std::uint32_t packed = first; packed < first + coloursPerSlice;
         packed += colour_tests::colourStride) {
        const Rgb8 colour = colour_tests::Unpacked(packed);
        for (const colour::CopyFormatEntry& format : colour::CopyFormats()) {
            const auto text = colour::CopyText(format.format, colour);
            if (!text) {
                EXPECT_EQ(format.format, colour::CopyFormat::Name) << format.shape;
                continue;
            }
            const auto levels = colour::ExactLevels(*text);
            const bool lands = colour::ReadColourText(*text) == colour && levels &&
                               LandsInside(*levels, colour, MarginOf(format.format));
            if (!lands && failures++ < 10) {
                ADD_FAILURE() << format.shape << " " << *text << " of "
                              << *colour::CopyText(colour::CopyFormat::HashHex, colour)
                              << " reads back otherwise or too near a half-level";
            }
        }
    }
    EXPECT_EQ(failures, 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryColour, EveryColourTest, testing::Range(0, sliceCount));

} // namespace
