// The colour map, the channel bar and the swatch, read back from their pictures.
#include "RenderFixture.h"

// The shared fixture under this file's name, so that its tests are named for it.
using DrawingTest = RenderTest;

using forms::Long;
using forms::RGB;

namespace {
// Sentinel that no cell of the map can have, so uncovered pixels show.
const Long Sentinel = RGB(1, 2, 3);

// Returns false at the first pixel that still has the sentinel colour. qRgb gives full opacity, so
// the match is exact only on an opaque picture; an empty picture counts as covered.
bool Covered(const forms::PictureBox& box) {
    const QImage& image = box.picture();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(1, 2, 3)) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

TEST_F(DrawingTest, MapCellsShowTheirTopLeftCornerAndCoverThePlane) {
    // Clearing the hidden box to the sentinel first means a pixel that no cell paints keeps that
    // colour and is found by Covered.
    back->setBackColor(Sentinel);
    back->Cls();
    drawMap(0, 128);
    EXPECT_TRUE(Covered(*back));
    // With red fixed, x runs through green and y through blue in steps of 5: 2.5 falls in the cell
    // at 0, and (252.5, 7.5) in the cell that starts at (250, 5).
    EXPECT_EQ(back->Point(2.5F, 2.5F), RGB(128, 0, 0));
    EXPECT_EQ(back->Point(252.5F, 7.5F), RGB(128, 250, 5));
    // The cells at 255 lie beyond the edge; the corner shows the cell at 250.
    EXPECT_EQ(back->Point(254.9F, 254.9F), RGB(128, 250, 250));
    // Every pixel shows the cell that holds its centre.
    for (int y = 0; y < back->picture().height(); ++y) {
        for (int x = 0; x < back->picture().width(); ++x) {
            const QPointF centre = PixelCentre(*back, x, y);
            ASSERT_EQ(forms::test::packedAt(back->picture(), x, y),
                      RGB(128, CellStart(centre.x(), 5), CellStart(centre.y(), 5)))
                << x << "," << y;
        }
    }
}

TEST_F(DrawingTest, MapCopiesTheHiddenPictureOntoTheVisibleOne) {
    // The visible map starts in the sentinel colour, so the two pictures can only agree if drawing
    // the map replaces all of it.
    map->FilledBox(0, 0, 255, 255, Sentinel);
    drawMap(0, 128);
    EXPECT_EQ(map->picture(), back->picture());
    EXPECT_EQ(map->ScaleWidth(), 255);
    EXPECT_EQ(map->ScaleHeight(), 255);
    EXPECT_EQ(back->ScaleLeft(), 0);
    EXPECT_EQ(back->ScaleHeight(), 255);
}

TEST_F(DrawingTest, DragStepPaintsCellsOfTwenty) {
    state.StepSize = 20;
    drawMap(1, 7);
    // With green fixed at 7, x gives blue and y gives red. Cells start at multiples of 20, so x
    // 250 shows 240 and y 30 shows 20.
    EXPECT_EQ(back->Point(250, 30), RGB(20, 7, 240));
    EXPECT_EQ(back->Point(19.5F, 0.5F), RGB(0, 7, 0));
    EXPECT_EQ(back->Point(20.5F, 0.5F), RGB(0, 7, 20));
}

TEST_F(DrawingTest, WebSafeMapShowsPairsOfLevels) {
    setWebSafe(true);
    drawMap(2, 153);
    // Six bands of 43 units stand for the levels 0, 51 up to 255. x 100 is in band 2, hence 102; y
    // 230 is in band 5, hence 255. The step from band 0 to band 1 lies between 42.5 and 43.5.
    EXPECT_EQ(back->Point(100, 230), RGB(102, 255, 153));
    EXPECT_EQ(back->Point(42.5F, 0.5F), RGB(0, 0, 153));
    EXPECT_EQ(back->Point(43.5F, 0.5F), RGB(51, 0, 153));
}

TEST_F(DrawingTest, WebSafeMapTakesTheFixedChannelToItsLevelForEveryChannel) {
    setWebSafe(true);
    drawMap(0, 100);
    EXPECT_EQ(back->Point(10, 10), RGB(102, 0, 0));
    drawMap(1, 100);
    EXPECT_EQ(back->Point(10, 10), RGB(0, 102, 0));
    // The level comes from the band, not from the nearest multiple of 51: 30 / 43 is band 0, so it
    // shows 0 although 51 is nearer. In the same way 100 is in band 2 and shows 102.
    drawMap(2, 30);
    EXPECT_EQ(back->Point(10, 10), RGB(0, 0, 0));
}

TEST_F(DrawingTest, MapEndsWithThePreview) {
    state.ColorValue = {10, 20, 30};
    drawMap(0, 10);
    EXPECT_EQ(swatch->Point(0.5F, 0.5F), RGB(10, 20, 30));
}

TEST_F(DrawingTest, AnErrorInsideTheMapLeavesSilentlyAndShowsNothing) {
    map->FilledBox(0, 0, 255, 255, Sentinel);
    swatch->FilledBox(0, 0, 1, 1, Sentinel);
    state.ColorValue = {10, 20, 30};
    // Rows starting near the top of the 16-bit range overflow on the way.
    EXPECT_NO_THROW(rgb->DrawColorMap(0, 0, 0, 0, 32760, 0, 32767, 255));
    // Both boxes keep the sentinel, so the run ended before the copy to the visible map and before
    // the preview.
    EXPECT_EQ(map->Point(100, 100), Sentinel);
    EXPECT_EQ(swatch->Point(0.5F, 0.5F), Sentinel);
}

TEST_F(DrawingTest, RedBarShowsEightySixStepsOfThree) {
    rgb->DrawChannelBar(0, 0, 10, 20);
    EXPECT_EQ(bar->Point(0.5F, 1.5F), RGB(0, 10, 20));
    // Steps start at multiples of 3 from 0 to 255, which makes 86. 253.5 falls in the one at 252;
    // the last starts at 255, on the edge of the scale.
    EXPECT_EQ(bar->Point(0.5F, 253.5F), RGB(252, 10, 20));
    for (int y = 0; y < bar->picture().height(); ++y) {
        const int red = CellStart(PixelCentre(*bar, 0, y).y(), 3);
        ASSERT_EQ(forms::test::packedAt(bar->picture(), 0, y), RGB(red, 10, 20)) << y;
    }
}

TEST_F(DrawingTest, GreenAndBlueBarsShowEveryValueOverTheBoxBefore) {
    // The box is not cleared between the two channels, so the blue bar has to paint over every row
    // of the green one.
    for (forms::Integer channel : {1, 2}) {
        rgb->DrawChannelBar(channel, 0, 0, 0);
        // Each pixel shows the value whose unit holds its centre.
        for (int y = 0; y < bar->picture().height(); ++y) {
            const int value = CellStart(PixelCentre(*bar, 0, y).y(), 1);
            const Long expected = channel == 1 ? RGB(0, value, 0) : RGB(0, 0, value);
            ASSERT_EQ(forms::test::packedAt(bar->picture(), 0, y), expected) << channel << ":" << y;
        }
    }
}

TEST_F(DrawingTest, WebSafeBarShowsSixBandsOfTheOtherChannelsLevels) {
    setWebSafe(true);
    rgb->DrawChannelBar(2, 100, 200, 0);
    for (int y = 0; y < bar->picture().height(); ++y) {
        // CellStart gives the first unit of the band and the division its number: 130 gives 129,
        // then 3, so blue is 153 there.
        const int band = CellStart(PixelCentre(*bar, 0, y).y(), 43) / 43;
        ASSERT_EQ(forms::test::packedAt(bar->picture(), 0, y), RGB(102, 204, 51 * band)) << y;
    }
    // QImage shares its pixels until one side is written to, so this copy keeps the first bar
    // while the second is drawn.
    const QImage before = bar->picture();
    rgb->DrawChannelBar(2, 110, 200, 0);
    EXPECT_EQ(bar->picture(), before) << "red 100 and 110 share a band";
}

TEST_F(DrawingTest, SwatchShowsTheColourOrItsLevels) {
    state.ColorValue = {100, 200, 30};
    rgb->DrawPreview();
    EXPECT_EQ(swatch->Point(0.5F, 0.5F), RGB(100, 200, 30));
    EXPECT_EQ(swatch->Point(0.01F, 0.99F), RGB(100, 200, 30));
    setWebSafe(true);
    rgb->DrawPreview();
    EXPECT_EQ(swatch->Point(0.5F, 0.5F), RGB(102, 204, 0));
}

TEST_F(DrawingTest, MapPointFollowsTheColourOrItsBandCentres) {
    state.ChannelIndex = 1;
    state.ColorValue = {0, 255, 153};
    rgb->LocateMapPoint();
    // With green selected the point is blue across and red down, here 153 and 0.
    EXPECT_EQ(state.MapPoint, (std::array<forms::Integer, 2>{153, 0}));
    setWebSafe(true);
    rgb->LocateMapPoint();
    // Level 153 is band 3, whose centre is 3 * 43 + 21.5 = 150.5; level 0 has its centre at 21.5.
    // Halves go to the even number, which gives 150 and 22.
    EXPECT_EQ(state.MapPoint, (std::array<forms::Integer, 2>{150, 22}));
    state.ColorValue = {50, 255, 153};
    rgb->LocateMapPoint();
    EXPECT_EQ(state.MapPoint[1], 0) << "a value that is no level";
}
