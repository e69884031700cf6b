// WCAG 2 contrast: the ratios of known pairs, the text cut at two decimals
// and the levels judged on the ratio itself.
#include "colour/ColourFormats.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using colour::ContrastLevel;
using colour::Rgb8;

constexpr Rgb8 white{255, 255, 255};
constexpr Rgb8 black{0, 0, 0};

// The two levels are kept apart because the same ratio can pass for large text and fail for normal
// text.
struct KnownPair {
    Rgb8 first;
    Rgb8 second;
    double ratio;         // as WCAG's formula gives it
    const char* text;     // cut, never rounded up
    ContrastLevel normal; // AA 4.5, AAA 7
    ContrastLevel large;  // AA 3, AAA 4.5
};

// Several pairs sit just beside a limit: the greys 0x77 and 0x76 are neighbours, yet on white they
// give 4.478 and 4.542, either side of 4.5. In the same way 0x59 only just reaches 7 and 0x94 only
// just reaches 3.
TEST(ContrastTest, KnownPairsHaveTheirRatiosTextsAndLevels) {
    const KnownPair pairs[] = {
        {white, black, 21.0, "21.00:1", ContrastLevel::AAA, ContrastLevel::AAA},
        {{0x77, 0x77, 0x77}, white, 4.478089, "4.47:1", ContrastLevel::None, ContrastLevel::AA},
        {{0x76, 0x76, 0x76}, white, 4.542225, "4.54:1", ContrastLevel::AA, ContrastLevel::AAA},
        // 3.998 would round to 4.00: the cut keeps 3.99.
        {{255, 0, 0}, white, 3.998477, "3.99:1", ContrastLevel::None, ContrastLevel::AA},
        {{0, 0, 255}, white, 8.592471, "8.59:1", ContrastLevel::AAA, ContrastLevel::AAA},
        {{0x59, 0x59, 0x59}, white, 7.004729, "7.00:1", ContrastLevel::AAA, ContrastLevel::AAA},
        {{0x94, 0x94, 0x94}, white, 3.033470, "3.03:1", ContrastLevel::None, ContrastLevel::AA},
        {{255, 136, 0}, white, 2.393527, "2.39:1", ContrastLevel::None, ContrastLevel::None},
        {{255, 136, 0}, black, 8.773664, "8.77:1", ContrastLevel::AAA, ContrastLevel::AAA},
        {white, white, 1.0, "1.00:1", ContrastLevel::None, ContrastLevel::None},
    };
    for (const KnownPair& pair : pairs) {
        const double ratio = colour::ContrastRatio(pair.first, pair.second);
        EXPECT_NEAR(ratio, pair.ratio, 1e-6) << pair.text;
        // The lighter colour must go on top of the fraction whichever argument it is; otherwise
        // white and black swapped would give 1/21 instead of 21.
        EXPECT_DOUBLE_EQ(colour::ContrastRatio(pair.second, pair.first), ratio) << pair.text;
        // The text and levels are taken from the computed ratio, not the table's, so the whole
        // chain from colours to result is tested.
        EXPECT_EQ(colour::ContrastText(ratio), pair.text);
        EXPECT_EQ(colour::NormalTextLevel(ratio), pair.normal) << pair.text;
        EXPECT_EQ(colour::LargeTextLevel(ratio), pair.large) << pair.text;
    }
}

// The cases pin down how much rounding error the cut may forgive: 2.9999999999999996 must read as
// 3.00, but 4.4799999999, short by 1e-10, must still read as 4.47.
TEST(ContrastTest, TextIsCutAtTwoDecimalsAndNeverLosesAHundredthToRoundingError) {
    const struct {
        double ratio;
        const char* text;
    } cases[] = {
        {4.5, "4.50:1"},
        {4.499999, "4.49:1"},
        {4.479, "4.47:1"},
        {4.4799999999, "4.47:1"},
        {21.0, "21.00:1"},
        {20.999, "20.99:1"},
        {1.05 / 0.05, "21.00:1"}, // white on black as doubles compute it
        {0.3 * 10, "3.00:1"},     // 3.0000000000000004
        {2.9999999999999996, "3.00:1"},
        {7.0, "7.00:1"},
        {6.999, "6.99:1"},
        {1.0, "1.00:1"},
        {10.1, "10.10:1"},
        {1.07, "1.07:1"},
    };
    for (const auto& cut : cases) {
        EXPECT_EQ(colour::ContrastText(cut.ratio), cut.text) << cut.ratio;
    }
}

// Each limit belongs to the level it opens: 4.5 is AA for normal text and 4.4999 is not, although
// two rounded decimals would show both as 4.50.
TEST(ContrastTest, LevelsAreJudgedOnTheUnroundedRatio) {
    const struct {
        double ratio;
        ContrastLevel normal;
        ContrastLevel large;
    } cases[] = {
        {2.999, ContrastLevel::None, ContrastLevel::None},
        {3.0, ContrastLevel::None, ContrastLevel::AA},
        {4.4999, ContrastLevel::None, ContrastLevel::AA},
        {4.5, ContrastLevel::AA, ContrastLevel::AAA},
        {6.9999, ContrastLevel::AA, ContrastLevel::AAA},
        {7.0, ContrastLevel::AAA, ContrastLevel::AAA},
        {21.0, ContrastLevel::AAA, ContrastLevel::AAA},
    };
    for (const auto& level : cases) {
        EXPECT_EQ(colour::NormalTextLevel(level.ratio), level.normal) << level.ratio;
        EXPECT_EQ(colour::LargeTextLevel(level.ratio), level.large) << level.ratio;
    }
    EXPECT_EQ(colour::LevelText(ContrastLevel::AAA), "AAA");
    EXPECT_EQ(colour::LevelText(ContrastLevel::AA), "AA");
    EXPECT_EQ(colour::LevelText(ContrastLevel::None), "");
}

TEST(ContrastTest, RatioRunsFromOneToTwentyOneOverTheGreys) {
    // Starts below any possible ratio, so that black on black, exactly 1, passes the strict
    // comparison too.
    double previous = 0;
    // An int counter can reach 256 and end the loop; an 8-bit one would wrap to 0 and never stop.
    for (int level = 0; level <= 255; ++level) {
        const auto channel = static_cast<std::uint8_t>(level);
        const double ratio = colour::ContrastRatio({channel, channel, channel}, black);
        // Strictly greater means that even the darkest steps must differ: level 1 on black already
        // gives about 1.006.
        EXPECT_GT(ratio, previous) << level;
        EXPECT_GE(ratio, 1.0);
        // The small margin allows for floating-point error at white, where the ratio is 21.
        EXPECT_LE(ratio, 21.0 + 1e-12);
        previous = ratio;
    }
    EXPECT_EQ(colour::ContrastText(colour::ContrastRatio(black, black)), "1.00:1");
}

} // namespace
