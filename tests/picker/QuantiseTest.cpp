// Web-safe quantisation and the luminance.
#include "RenderFixture.h"
#include "core/frmMain.h"

// The shared fixture under this file's name, so that its tests are named for it.
using QuantiseTest = RenderTest;

using forms::Integer;

namespace {
// One row of a table: the value passed in and the level or centre it must give. Both are 16-bit
// Integers, so rows can also hold negative input.
struct Quantised {
    Integer input;
    Integer expected;
};
} // namespace

// With a step of 43 the bands start at 0, 43, 86, 129, 172 and 215, and each takes the next
// multiple of 51. Negative input matches no band and ends at 255, like input from 215 up.
TEST_F(QuantiseTest, BandToWebSafeTakesEachBandToItsLevel) {
    state.StepSize = 43;
    const Quantised cases[] = {{0, 0},     {1, 0},     {42, 0},    {43, 51},
                               {85, 51},   {86, 102},  {128, 102}, {129, 153},
                               {171, 153}, {172, 204}, {214, 204}, {215, 255},
                               {255, 255}, {300, 255}, {-1, 255},  {-32768, 255}};
    for (const Quantised& c : cases) {
        EXPECT_EQ(rgb->BandToWebSafe(c.input), c.expected) << c.input;
    }
    for (Integer level : {0, 51, 102, 153, 204, 255}) {
        EXPECT_EQ(rgb->BandToWebSafe(level), level) << "levels are fixed points";
    }
}

// The fixture built rgb while StepSize was 5 and other tests change it later, so the bounds must
// come from the shared state at call time. Here 25 = 5 * 5 already reaches 255.
TEST_F(QuantiseTest, BandToWebSafeReadsTheStepAtEachCall) {
    state.StepSize = 5;
    const Quantised cases[] = {{4, 0},    {5, 51},   {9, 51},   {10, 102}, {14, 102},
                               {15, 153}, {19, 153}, {20, 204}, {24, 204}, {25, 255}};
    for (const Quantised& c : cases) {
        EXPECT_EQ(rgb->BandToWebSafe(c.input), c.expected) << c.input;
    }
}

TEST_F(QuantiseTest, BandBoundsBeyondSixteenBitsRaiseOverflow) {
    state.StepSize = 20000; // 2 * 20000 leaves the 16-bit range
    try {
        // -1 misses the first band, so the second bound, 40000, has to be computed and overflows.
        // The call with 100 below stops at the first band, before that product is needed.
        rgb->BandToWebSafe(-1);
        FAIL() << "no overflow raised";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.Number(), forms::ErrOverflow);
    }
    EXPECT_EQ(rgb->BandToWebSafe(100), 0) << "the first band's bound still fits";
}

TEST_F(QuantiseTest, BandCentresTieToEven) {
    state.StepSize = 43;
    // A centre is the band's start plus 21.5, rounded half to even: 51 gives 43 + 21.5 = 64.5, so
    // 64, while 102 gives 107.5, so 108. Input that is not a level gives 0.
    const Quantised cases[] = {{0, 22},    {51, 64}, {102, 108}, {153, 150}, {204, 194},
                               {255, 236}, {50, 0},  {256, 0},   {-51, 0}};
    for (const Quantised& c : cases) {
        EXPECT_EQ(rgb->WebSafeToBandCenter(c.input), c.expected) << c.input;
    }
    for (Integer level : {0, 51, 102, 153, 204, 255}) {
        EXPECT_EQ(rgb->BandToWebSafe(rgb->WebSafeToBandCenter(level)), level);
    }
}

TEST(QuantiseNearestWebSafeTest, TakesEachValueToTheNearestLevel) {
    // Levels lie 51 apart, so the midpoints fall at 25.5, 76.5 and so on, and no integer ties.
    // Unlike BandToWebSafe, input outside 0 to 255 gives 0, and 220 gives 204 where the 43-wide
    // bands give 255.
    const Quantised cases[] = {{0, 0},     {25, 0},    {26, 51},   {76, 51},
                               {77, 102},  {127, 102}, {128, 153}, {178, 153},
                               {179, 204}, {229, 204}, {230, 255}, {255, 255},
                               {-1, 0},    {256, 0},   {30, 51},   {220, 204}};
    for (const Quantised& c : cases) {
        EXPECT_EQ(ModuleRGBcolor::NearestWebSafe(c.input), c.expected) << c.input;
    }
    for (Integer value = 0; value <= 255; ++value) {
        const Integer level = ModuleRGBcolor::NearestWebSafe(value);
        for (Integer other : {0, 51, 102, 153, 204, 255}) {
            ASSERT_LE(std::abs(value - level), std::abs(value - other)) << value;
        }
    }
}

TEST(QuantiseLuminanceTest, WeighsTheChannelsAndRoundsHalfToEven) {
    struct Case {
        Integer red, green, blue;
        forms::Long expected;
    };
    // Exact halves go to the even neighbour: 97.5 to 98, 94.5 to 94, 85.5 to 86. Equal channels
    // must come back unchanged.
    const Case cases[] = {
        {0, 0, 0, 0},         {255, 255, 255, 255}, {255, 0, 0, 76},
        {0, 255, 0, 150},     {0, 0, 255, 29},      {100, 100, 100, 100},
        {101, 101, 101, 101}, {14, 146, 67, 98}, // exactly 97.5
        {50, 88, 244, 94},                       // exactly 94.5
        {67, 96, 80, 86},                        // exactly 85.5
        {12, 238, 221, 168},                     // 168.49999999999997
        {29, 246, 57, 160},                      // 159.50000000000003
        {0, 102, 255, 89},    {0, 125, 250, 102},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frmMain::ComputeLuminance(c.red, c.green, c.blue), c.expected)
            << c.red << "," << c.green << "," << c.blue;
    }
}
