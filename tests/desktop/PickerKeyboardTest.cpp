// Keys on the bar, the pointer strip and the map: each is a click at the point
// it moves to, which a second window checks by clicking there with the mouse.
#include "DesktopFixture.h"

namespace {

// `clicked` is a position and `shown` is the red value it gives. They agree in plain mode, but
// with web-safe colours position 150 shows as 153.
struct SliderCase {
    double start; // where both windows are clicked first
    int key;
    double clicked; // where the twin is clicked after the key
    const char* shown;
};

// `clicked` serves twice: the twin is clicked there, and the first window's map point must equal
// it after the key.
struct MapCase {
    QPointF start;
    int key;
    Qt::KeyboardModifiers modifiers;
    QPointF clicked;
};

} // namespace

class PickerKeyboardTest : public TwinWindowTest {
protected:
    // Takes the window as an argument because both windows must be switched. With only one ticked,
    // the same click would give different colours and the comparison would fail.
    void tickWebSafe(QWidget* window) {
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("chkWebSafe")), Qt::LeftButton,
                          {}, QPoint(8, 8));
    }

    // Each case first clicks both windows to the same start, so no case depends on the one before.
    // The key then goes to one window and the click to the other, and their views must match. Red
    // must be selected, since the shown value is read from channel 0.
    void checkSliderCases(const std::vector<SliderCase>& cases, const QString& boxName) {
        forms::PictureBox* box = picture(boxName);
        for (const SliderCase& c : cases) {
            // The start is set on the bar even when the strip is under test, because both show the
            // same value.
            click(picture(QStringLiteral("picOneColor")), {0.5, c.start});
            click(twinPicture(QStringLiteral("picOneColor")), {0.5, c.start});
            // The start click went to the bar, so the strip would not have the focus without this.
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
            click(twinPicture(boxName), {50, c.clicked});
            EXPECT_EQ(channelText(0), QString::fromLatin1(c.shown)) << c.start << " " << c.key;
            EXPECT_TRUE(SameViews(*form, *twin)) << c.start << " " << c.key;
        }
    }

    void checkMapCases(const std::vector<MapCase>& cases) {
        forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
        for (const MapCase& c : cases) {
            click(map, c.start);
            click(twinPicture(QStringLiteral("picColorMap")), c.start);
            map->setFocus(Qt::TabFocusReason);
            QTest::keyClick(map, static_cast<Qt::Key>(c.key), c.modifiers);
            click(twinPicture(QStringLiteral("picColorMap")), c.clicked);
            // The casts drop any fraction, so the cases use whole coordinates. The point is
            // checked as well as the views, because with web-safe colours different points can
            // give the same colour.
            EXPECT_EQ(state().MapPoint,
                      (std::array<forms::Integer, 2>{static_cast<forms::Integer>(c.clicked.x()),
                                                     static_cast<forms::Integer>(c.clicked.y())}))
                << c.start.x() << "," << c.start.y() << " key " << c.key;
            EXPECT_TRUE(SameViews(*form, *twin))
                << c.start.x() << "," << c.start.y() << " key " << c.key;
        }
    }
};

TEST_F(PickerKeyboardTest, SliderKeysClickOneOrSixteenStepsAwayOrAtTheEnds) {
    // Down raises the value, as larger values lie lower on the bar. Page keys move 16, so 100 goes
    // to 116 or 84, and a move past an end stops there: 250 plus 16 gives 255, and 5 minus 16
    // gives 0.
    checkSliderCases({{100, Qt::Key_Down, 101, "101"},
                      {100, Qt::Key_Up, 99, "99"},
                      {100, Qt::Key_PageDown, 116, "116"},
                      {100, Qt::Key_PageUp, 84, "84"},
                      {100, Qt::Key_End, 255, "255"},
                      {100, Qt::Key_Home, 0, "0"},
                      {255, Qt::Key_Down, 255, "255"},
                      {0, Qt::Key_Up, 0, "0"},
                      {250, Qt::Key_PageDown, 255, "255"},
                      {5, Qt::Key_PageUp, 0, "0"}},
                     QStringLiteral("picOneColor"));
    EXPECT_EQ(state().StepSize, 5) << "the release's fine repaint";
    EXPECT_EQ(state().DragState[0], 0);
}

TEST_F(PickerKeyboardTest, StripKeysMoveTheSameSlider) {
    checkSliderCases({{40, Qt::Key_Down, 41, "41"}, {40, Qt::Key_PageUp, 24, "24"}},
                     QStringLiteral("picSlidePointer"));
}

TEST_F(PickerKeyboardTest, WebSafeSliderKeysStepOneLevelToTheMiddleOfItsBand) {
    tickWebSafe(form.get());
    tickWebSafe(twin.get());
    // Start 100 reads as 102. Down goes to position 150, which reads 153, and Up to 64, which
    // reads 51. Page keys go past those neighbours to the end levels, at positions 236 and 22,
    // while Home and End click the very ends.
    checkSliderCases({{100, Qt::Key_Down, 150, "153"},
                      {100, Qt::Key_Up, 64, "51"},
                      {100, Qt::Key_PageDown, 236, "255"},
                      {100, Qt::Key_PageUp, 22, "0"},
                      {255, Qt::Key_Down, 255, "255"},
                      {20, Qt::Key_Up, 0, "0"},
                      {100, Qt::Key_End, 255, "255"},
                      {100, Qt::Key_Home, 0, "0"}},
                     QStringLiteral("picOneColor"));
    EXPECT_EQ(state().StepSize, 43);
}

TEST_F(PickerKeyboardTest, MapArrowsClickOneOrWithShiftSixteenAway) {
    // Each arrow changes one coordinate and leaves the other. Past an edge the point stops: from
    // (5, 250), Shift with Left gives x 0, and Shift with Down gives y 255.
    checkMapCases({{{100, 50}, Qt::Key_Right, Qt::NoModifier, {101, 50}},
                   {{100, 50}, Qt::Key_Left, Qt::NoModifier, {99, 50}},
                   {{100, 50}, Qt::Key_Down, Qt::NoModifier, {100, 51}},
                   {{100, 50}, Qt::Key_Up, Qt::NoModifier, {100, 49}},
                   {{100, 50}, Qt::Key_Right, Qt::ShiftModifier, {116, 50}},
                   {{100, 50}, Qt::Key_Up, Qt::ShiftModifier, {100, 34}},
                   {{255, 0}, Qt::Key_Right, Qt::NoModifier, {255, 0}},
                   {{255, 0}, Qt::Key_Up, Qt::NoModifier, {255, 0}},
                   {{5, 250}, Qt::Key_Left, Qt::ShiftModifier, {0, 250}},
                   {{5, 250}, Qt::Key_Down, Qt::ShiftModifier, {5, 255}}});
    // Reflects the last case alone: red was never moved, x 5 is green and y 255 is blue.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 5, 255}));
    EXPECT_EQ(state().DragState[1], 0);
}

TEST_F(PickerKeyboardTest, WebSafeMapArrowsStepOneLevelOfTheirAxis) {
    tickWebSafe(form.get());
    tickWebSafe(twin.get());
    // (125, 250) is green 102, blue 255; the other coordinate stays where it was.
    checkMapCases({{{125, 250}, Qt::Key_Right, Qt::NoModifier, {150, 250}},
                   {{125, 250}, Qt::Key_Left, Qt::NoModifier, {64, 250}},
                   {{125, 250}, Qt::Key_Up, Qt::NoModifier, {125, 194}},
                   {{125, 250}, Qt::Key_Down, Qt::NoModifier, {125, 250}},
                   {{125, 250}, Qt::Key_Right, Qt::ShiftModifier, {236, 250}},
                   {{125, 250}, Qt::Key_Up, Qt::ShiftModifier, {125, 22}}});
    // The last case ends at (125, 22), where x still gives green 102 and y gives blue 0. Down from
    // 250 stays put because blue is already at its top level.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 102, 0}));
}

TEST_F(PickerKeyboardTest, MapArrowsFollowTheAxesOfTheSelectedChannel) {
    // The casts give both entries one type, which a braced list in a range loop needs. Both
    // windows must select blue, or the twin's map would set other channels.
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(twin.get())}) {
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("optColor(2)")),
                          Qt::LeftButton, {}, QPoint(5, 8));
    }
    checkMapCases({{{30, 60}, Qt::Key_Right, Qt::NoModifier, {31, 60}},
                   {{30, 60}, Qt::Key_Down, Qt::ShiftModifier, {30, 76}}});
    EXPECT_EQ(channelText(0), QStringLiteral("30")) << "x is red with blue selected";
    EXPECT_EQ(channelText(1), QStringLiteral("76")) << "y is green";
}

TEST_F(PickerKeyboardTest, OtherKeysPassOnAndChangeNothing) {
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    // Starts every channel away from 0 and 255, so a key wrongly taken as a move in either
    // direction would show.
    click(bar, {0.5, 100});
    click(map, {40, 50});
    // `auto` makes copies here, so the values stay as they were while the form's state moves on.
    const auto colourBefore = state().ColorValue;
    const auto pointBefore = state().MapPoint;
    map->setFocus(Qt::TabFocusReason);
    // Page Down and Home move the bar but not the map, just as Left and Right below move the map
    // but not the bar. Right with Ctrl must also do nothing, though plain Right is a step.
    for (const int key : {Qt::Key_A, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Space}) {
        QTest::keyClick(map, static_cast<Qt::Key>(key));
    }
    QTest::keyClick(map, Qt::Key_Right, Qt::ControlModifier);
    bar->setFocus(Qt::TabFocusReason);
    for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_1}) {
        QTest::keyClick(bar, static_cast<Qt::Key>(key));
    }
    EXPECT_EQ(state().ColorValue, colourBefore);
    EXPECT_EQ(state().MapPoint, pointBefore);
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picture(QStringLiteral("picSlidePointer")))
        << "Tab still goes on";
}

TEST_F(PickerKeyboardTest, AClickedBoxShowsItsFocusFrameOnceKeysMoveIt) {
    for (const char* name : {"picColorMap", "picOneColor"}) {
        forms::PictureBox* box = picture(QString::fromLatin1(name));
        click(box, {0.5, 100});
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        EXPECT_FALSE(ShowsFocusFrame(box)) << name << ": a press marks nothing";
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_TRUE(ShowsFocusFrame(box)) << name;
        // Also prepares the next round: with the focus moved off this box, the click on the next
        // one gives it the focus afresh.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(ShowsFocusFrame(box)) << name << ": the frame goes with the focus";
    }
}

TEST_F(PickerKeyboardTest, FocusFrameStaysWhileKeysAndClicksAreUsed) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    const auto framed = [map] { return ShowsFocusFrame(map); };
    // The luminance field is the Tab stop just before the map, so one Tab enters the map by
    // keyboard, which shows the frame at once.
    control<QWidget>(QStringLiteral("txtLuminence"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), map);
    EXPECT_TRUE(framed());
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(map, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_TRUE(framed()) << step;
    }
    // The map starts at (0, 0), and three steps of 16 to the right give x 48.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{48, 0}));
    click(map, {100, 100});
    EXPECT_TRUE(framed()) << "a click on the box that has the focus keeps the frame";
    // The key moves on from the clicked point, not from where the earlier keys ended, so (100,
    // 100) becomes (100, 101).
    QTest::keyClick(map, Qt::Key_Down);
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{100, 101}));
    EXPECT_TRUE(framed());
}
