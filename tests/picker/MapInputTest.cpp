// Presses and drags on the colour map.
#include "PickerFixture.h"
#include "platform/Controls.h"

using forms::RGB;

// Colours are in the order red, green, blue. The map's axes set the two channels that are not
// selected, in cyclic order: with red selected, as at the start, x is green and y is blue; with
// green, x is blue and y is red; with blue, x is red and y is green.
class MapInputTest : public PickerTest {
protected:
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    forms::PictureBox* back() const { return picture(QStringLiteral("picColorMapBack")); }
    std::array<forms::Integer, 3> colour() const { return state().ColorValue; }
};

// x = -5.2 becomes 0 and y = 300 becomes 255, in the stored point as well as in the colour. The
// luminance of pure blue is 0.114 * 255 = 29.07, shown as 29.
TEST_F(MapInputTest, PressIsClampedToTheMap) {
    click(map(), {-5.2, 300});
    EXPECT_EQ(channelText(1), QStringLiteral("0"));
    EXPECT_EQ(channelText(2), QStringLiteral("255"));
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{0, 0, 255}));
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{0, 255}));
    EXPECT_TRUE(MarkerRingAt(*map(), *back(), {0, 255}, RGB(255, 255, 255)));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0000FF"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")), QStringLiteral("29"));
}

// Both halves are needed: 10.5 giving 10 rules out rounding up, and 11.5 giving 12 rules out
// cutting off.
TEST_F(MapInputTest, CoordinatesRoundHalfToEven) {
    click(map(), {10.5, 11.5});
    EXPECT_EQ(channelText(1), QStringLiteral("10"));
    EXPECT_EQ(channelText(2), QStringLiteral("12"));
}

TEST_F(MapInputTest, PressRedrawsTheBarButNotTheMap) {
    const QImage cells = back()->picture();
    click(map(), {40, 80});
    EXPECT_EQ(back()->picture(), cells);
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    // The half steps sample inside a cell, not on its border. Red runs down the bar while green
    // and blue keep the pressed 40 and 80.
    EXPECT_EQ(bar->Point(0.5F, 0.5F), RGB(0, 40, 80));
    EXPECT_EQ(bar->Point(0.5F, 250.5F), RGB(249, 40, 80));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), RGB(0, 40, 80));
}

TEST_F(MapInputTest, WebSafePressStoresLevelsAndKeepsThePressedPoint) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                      QPoint(8, 8));
    click(map(), {125, 250});
    EXPECT_EQ(channelText(1), QStringLiteral("102"));
    EXPECT_EQ(channelText(2), QStringLiteral("255"));
    // The colour takes web-safe levels, multiples of 51, but MapPoint keeps the raw 125 and 250.
    // With weights 0.587 and 0.114 the point gives 101.9 and the colour 88.9, hence the 102 and 89
    // below.
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{0, 102, 255}));
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{125, 250}));
    EXPECT_TRUE(MarkerRingAt(*map(), *back(), {125, 250}, RGB(0, 0, 0)))
        << "the marker follows the point's luminance, 102, not the colour's, 89";
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0066FF"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")), QStringLiteral("89"));
}

TEST_F(MapInputTest, WebSafePressWithBlueSelected) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(2)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                      QPoint(8, 8));
    click(map(), {215, 214});
    // These neighbours straddle a level boundary: 215 gives 255 and 214 still 204. Rounding to the
    // nearest multiple of 51 would give 204 for both.
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{255, 204, 0}));
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    EXPECT_EQ(channelText(1), QStringLiteral("204"));
}

TEST_F(MapInputTest, ReleaseElsewhereAndLaterMovesChangeNothing) {
    press(map(), {50, 60});
    release(map(), {200, 210});
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{0, 50, 60}));
    move(map(), {120, 130});
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{0, 50, 60}));
    EXPECT_EQ(state().DragState[1], 0);
}

TEST_F(MapInputTest, DragLeavingOnTheRightKeepsTheEdge) {
    // Real window events, so the implicit grab carries the drag outside the map.
    QWindow* window = form->windowHandle();
    // Turns map units into the map's pixels, then into the form's, because the events go to the
    // window.
    const auto at = [this](QPointF user) {
        return map()->mapTo(form.get(),
                            map()->userScale().toSurface(user, QSizeF(map()->size())).toPoint());
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at({100, 100}));
    QTest::mouseMove(window, map()->mapTo(form.get(), QPoint(map()->width() + 60, 150)));
    EXPECT_EQ(colour()[1], 255);
    // Outside on the right, x is held at 255 while y still follows the pointer. On a map 209
    // pixels high, 150 * 255 / 209 = 183.01 gives 183.
    EXPECT_EQ(colour()[2], forms::CInt(150 * 255.0 / map()->height()));
    QTest::mouseRelease(window, Qt::LeftButton, {},
                        map()->mapTo(form.get(), QPoint(map()->width() + 60, 150)));
    EXPECT_EQ(state().DragState[1], 0);
    EXPECT_EQ(colour()[1], 255);
}

TEST_F(MapInputTest, GreenSelectedPressSetsBlueAndRed) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(1)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    click(map(), {0, 0});
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{0, 0, 0}));
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    // With blue and red at 0, each sample must be pure green of its own height. The loop ends at
    // 238, as 255.5 would lie past the end of the range.
    for (int green = 0; green < 255; green += 17) {
        EXPECT_EQ(bar->Point(0.5F, green + 0.5F), RGB(0, green, 0)) << green;
    }
    click(map(), {90, 40});
    EXPECT_EQ(colour(), (std::array<forms::Integer, 3>{40, 0, 90}));
    EXPECT_EQ(channelText(2), QStringLiteral("90"));
    EXPECT_EQ(channelText(0), QStringLiteral("40"));
}
