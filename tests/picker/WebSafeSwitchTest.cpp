// Ticking and clearing the web-safe check box.
#include "PickerFixture.h"
#include "platform/Controls.h"

using forms::RGB;

// The tests share one starting colour. SetUp puts the selected channel at 100 and clicks the map
// at (30, 215), which fills the other two channels, so the state is {100, 30, 215}. Two of these
// three numbers snap differently by band than they would to the nearest level.
class WebSafeSwitchTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        setSelectedChannel(100);
        click(picture(QStringLiteral("picColorMap")), {30, 215});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs from
        // another starting colour.
        ASSERT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{100, 30, 215}));
    }
    void toggle() {
        QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                          QPoint(8, 8));
    }
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    forms::PictureBox* back() const { return picture(QStringLiteral("picColorMapBack")); }
};

TEST_F(WebSafeSwitchTest, SwitchingOnSnapsByBandsAndShowsBands) {
    toggle();
    EXPECT_EQ(state().StepSize, 43);
    // A level is found by band, not by distance: 100 / 43 is 2, giving 2 * 51 = 102; 30 / 43 is 0,
    // giving 0; 215 / 43 is 5, giving 255. Rounding to the nearest level would give 51 and 204 for
    // the last two.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{102, 0, 255}));
    EXPECT_EQ(channelText(0), QStringLiteral("102"));
    EXPECT_EQ(channelText(1), QStringLiteral("0"));
    EXPECT_EQ(channelText(2), QStringLiteral("255"));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("6600FF"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")),
              forms::DecimalText(frmMain::ComputeLuminance(102, 0, 255)));
    // The marker sits mid-band: 21.5 for band 0 and 5 * 43 + 21.5 = 236.5 for band 5, with the
    // halves going to the even neighbours 22 and 236.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{22, 236}));
    EXPECT_TRUE(MarkerRingAt(*map(), *back(), {22, 236}, RGB(255, 255, 255)));
    EXPECT_EQ(map()->Point(100, 100), RGB(102, 102, 102)) << "blocks of 43";
    EXPECT_EQ(picture(QStringLiteral("picOneColor"))->Point(0.5F, 100), RGB(102, 0, 255));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), RGB(102, 0, 255));
    EXPECT_EQ(picture(QStringLiteral("picSlidePointer"))->Point(16, 100), RGB(0, 0, 0))
        << "the pointer keeps its height";
    EXPECT_EQ(state().ChannelIndex, 0);
}

TEST_F(WebSafeSwitchTest, SwitchingOffKeepsTheLevelsAndReturnsToFineViews) {
    toggle();
    toggle();
    EXPECT_EQ(state().StepSize, 5);
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{102, 0, 255}));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("6600FF"));
    // With fine cells the marker stands at the levels themselves, 0 and 255, no longer in the
    // middle of a band.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{0, 255}));
    // Column 12.5 falls in the cell from 10 to 15 and row 2.5 in the cell from 0 to 5, and a cell
    // shows its lower edges: 10 and 0.
    EXPECT_EQ(map()->Point(12.5F, 2.5F), RGB(102, 10, 0)) << "blocks of 5";
    // The pointer, which stayed at 100 when the mode went on, now stands at the snapped level 102.
    EXPECT_EQ(picture(QStringLiteral("picSlidePointer"))->Point(16, 102), RGB(0, 0, 0));
    EXPECT_EQ(state().ChannelIndex, 0);
}

TEST_F(WebSafeSwitchTest, LevelsStayAndTheSelectedGreenIsALevelAtOnce) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(1)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    setSelectedChannel(100);
    toggle();
    EXPECT_EQ(channelText(1), QStringLiteral("102"));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), RGB(102, 102, 255));
    EXPECT_EQ(map()->Point(10, 10), RGB(0, 102, 0)) << "the map shows the level too";
    const auto levels = state().ColorValue;
    // Off and on again must not drift: 102 lies in band 2 and 255 in band 5, so each level snaps
    // to itself.
    toggle();
    toggle();
    EXPECT_EQ(state().ColorValue, levels) << "levels are left as they are";
}

// The keyboard still reaches the check box while the slider is held: the
// mode changes under the drag, and the cells stay those of the drag.
TEST_F(WebSafeSwitchTest, SwitchingDuringASliderDragKeepsTheDragsCells) {
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    auto* box = control<QWidget>(QStringLiteral("chkWebSafe"));
    toggle();
    press(bar, {0.5, 60});
    ASSERT_EQ(state().StepSize, 43);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_EQ(box->property("checked").toBool(), false);
    EXPECT_EQ(state().StepSize, 20) << "normal mode during a slider drag";
    // Both points lie in the first cell of 20. With cells of 5 they would be in cells 0 and 3 and
    // differ.
    EXPECT_EQ(map()->Point(2.5F, 2.5F), map()->Point(17.5F, 17.5F)) << "cells of 20";
    move(bar, {0.5, 70});
    EXPECT_EQ(state().StepSize, 20);
    release(bar, {0.5, 70});
    EXPECT_EQ(state().StepSize, 5);
    EXPECT_NE(map()->Point(2.5F, 2.5F), map()->Point(7.5F, 7.5F)) << "cells of 5 after the release";
}
