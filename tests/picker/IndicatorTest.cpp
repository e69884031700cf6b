// The map marker and the slider pointer as the window draws them.
#include "PickerFixture.h"

// The shared fixture under this file's name, so that its tests are named for it.
using IndicatorTest = PickerTest;

using forms::RGB;

namespace {
const forms::Long White = RGB(255, 255, 255);
const forms::Long Black = RGB(0, 0, 0);
} // namespace

// Equal values in all three channels make a grey whose luminance is that same value, so 100 and
// 101 test both sides of the limit.
TEST_F(IndicatorTest, MarkerTurnsBlackAboveLuminanceHundred) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    forms::PictureBox* back = picture(QStringLiteral("picColorMapBack"));
    setSelectedChannel(100);
    click(map, {100, 100});
    EXPECT_TRUE(MarkerRingAt(*map, *back, {100, 100}, White)) << "luminance 100";
    setSelectedChannel(101);
    click(map, {101, 101});
    EXPECT_TRUE(MarkerRingAt(*map, *back, {101, 101}, Black)) << "luminance 101";
}

TEST_F(IndicatorTest, NextPresentErasesTheMarker) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    forms::PictureBox* back = picture(QStringLiteral("picColorMapBack"));
    click(map, {30, 30});
    ASSERT_TRUE(MarkerRingAt(*map, *back, {30, 30}, White));
    // MarkerRingAt is given the hidden picture as well, which has no marker, so a remnant of the
    // ring at (30, 30) would show as a difference.
    click(map, {200, 220});
    EXPECT_TRUE(MarkerRingAt(*map, *back, {200, 220}, Black)) << "only the new marker is left";
}

TEST_F(IndicatorTest, MarkerAtTheCornerShowsItsQuarter) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    // A click outside the map is taken to the nearest edge, here (0, 0), where only a quarter of
    // the ring lies inside.
    click(map, {-20, -20});
    EXPECT_TRUE(MarkerRingAt(*map, *picture(QStringLiteral("picColorMapBack")), {0, 0}, White));
}

namespace {
// The pointer is two triangles facing inwards, with tips at x 16 and 81. The last two points are
// the middles of their outer sides.
void ExpectPointerAt(const forms::PictureBox& strip, float p) {
    const QPointF vertices[] = {{2, p - 7},  {2, p + 7}, {16, p}, {95, p - 7},
                                {95, p + 7}, {81, p},    {2, p},  {95, p}};
    for (const QPointF& vertex : vertices) {
        EXPECT_EQ(strip.Point(static_cast<float>(vertex.x()), static_cast<float>(vertex.y())),
                  Black)
            << vertex.x() << "," << vertex.y();
    }
    EXPECT_NE(strip.Point(50, p), Black) << "outlines, not filled";
    EXPECT_NE(strip.Point(8, p), Black) << "outlines, not filled";
}
} // namespace

TEST_F(IndicatorTest, PointerShowsWholeAtBothEndsAndOnlyTheLastOne) {
    forms::PictureBox* strip = picture(QStringLiteral("picSlidePointer"));
    // Positions beyond the ends are held to 0 and 255, yet the strip's scale runs further, so that
    // the 7 units on either side still show.
    click(strip, {50, -6});
    ExpectPointerAt(*strip, 0);
    click(strip, {50, 262});
    ExpectPointerAt(*strip, 255);
    // The pointer at 255 begins at 248, so a black pixel above 240 in the columns of the outer
    // sides would be left from the one at 0.
    for (float y = -10; y < 240; y += 0.5F) {
        ASSERT_NE(strip->Point(2, y), Black) << y;
        ASSERT_NE(strip->Point(95, y), Black) << y;
    }
}
