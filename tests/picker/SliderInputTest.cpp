// Presses and drags on the channel bar and the pointer strip.
#include "PickerFixture.h"
#include "platform/Controls.h"

using forms::RGB;

class SliderInputTest : public PickerTest {
protected:
    forms::PictureBox* bar() const { return picture(QStringLiteral("picOneColor")); }
    forms::PictureBox* strip() const { return picture(QStringLiteral("picSlidePointer")); }
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    // Samples column 16 of the strip, where the pointer is black and the strip around it is not.
    // The position is in the same 0 to 255 units as the bar.
    bool pointerAt(float p) const { return strip()->Point(16, p) == RGB(0, 0, 0); }
    void tickWebSafe() {
        QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                          QPoint(8, 8));
    }
};

// Ties go to the even integer, so 127.5 gives 128 but 126.5 gives 126. A press at 255.5 must stay
// at 255 and one at -0.5 at 0.
TEST_F(SliderInputTest, PressRoundsHalfToEven) {
    const struct {
        float y;
        const char* expected;
    } cases[] = {{127.5F, "128"}, {126.5F, "126"}, {-0.5F, "0"}, {0.4F, "0"}, {255.5F, "255"}};
    for (const auto& c : cases) {
        click(bar(), {0.5, c.y});
        EXPECT_EQ(channelText(0), QString::fromLatin1(c.expected)) << c.y;
    }
    // The last row left the channel at 255, so the stored colour, both derived fields and the
    // swatch must agree on pure red.
    EXPECT_EQ(state().ColorValue[0], 255);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF0000"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")), QStringLiteral("76"));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), RGB(255, 0, 0));
}

// The strip extends past both ends of the scale. Clicks at -6 and 262 are held to 0 and 255, and
// the horizontal position has no effect: 50 and 5 both work.
TEST_F(SliderInputTest, StripMarginsMoveTheSliderAsTheBarDoes) {
    click(strip(), {50, -6});
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    EXPECT_TRUE(pointerAt(0));
    click(strip(), {50, 262});
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    EXPECT_TRUE(pointerAt(255));
    click(strip(), {5, 100});
    EXPECT_EQ(channelText(0), QStringLiteral("100"));
}

TEST_F(SliderInputTest, DragOutsideTheBoxKeepsApplyingTheEdge) {
    press(bar(), {0.5, 100});
    // The first move after the press is applied at once, so no frame has to pass before the
    // checks.
    move(bar(), {0.5, 400});
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    EXPECT_TRUE(pointerAt(255));
    nextFrame(); // each move in a frame of its own
    move(bar(), {0.5, -50});
    nextFrame();
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    move(bar(), {0.5, 1e9});
    nextFrame();
    EXPECT_EQ(channelText(0), QStringLiteral("255")) << "far beyond the 16-bit range";
    // A release is applied without waiting for a frame, and its own position counts: the channel
    // goes from 255 to 0 here.
    release(bar(), {0.5, -1e9});
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    EXPECT_EQ(state().DragState[0], 0);
    // An overflow reported to the user would have been collected here by the fixture's message box
    // handler.
    EXPECT_TRUE(messages.empty());
}

TEST_F(SliderInputTest, AnyButtonDragsAndAMoveWithoutAPressDoesNothing) {
    // The event says the left button is held, but the box saw no press, so the held button alone
    // must not start a drag. The move at 90 below checks the same after a release.
    move(bar(), {0.5, 50}, Qt::LeftButton);
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    press(bar(), {0.5, 40}, Qt::RightButton);
    move(bar(), {0.5, 60}, Qt::RightButton);
    EXPECT_EQ(channelText(0), QStringLiteral("60"));
    release(bar(), {0.5, 70}, Qt::RightButton);
    EXPECT_EQ(channelText(0), QStringLiteral("70"));
    move(bar(), {0.5, 90});
    EXPECT_EQ(channelText(0), QStringLiteral("70"));
    EXPECT_EQ(state().ColorValue[0], 70);
}

// Step 20 applies while the button is down and step 5 returns on release. The sample at (12.5,
// 2.5) lies in the coarse cell starting at 0, giving green 0, but in the fine cell starting at 10,
// giving green 10.
TEST_F(SliderInputTest, MapIsCoarseDuringTheDragAndFineAfterIt) {
    press(bar(), {0.5, 50});
    EXPECT_EQ(state().StepSize, 20);
    EXPECT_EQ(map()->Point(12.5F, 2.5F), RGB(50, 0, 0)) << "one cell spans 0..20";
    move(bar(), {0.5, 60});
    EXPECT_EQ(map()->Point(12.5F, 2.5F), RGB(60, 0, 0));
    release(bar(), {0.5, 60});
    EXPECT_EQ(state().StepSize, 5);
    EXPECT_EQ(map()->Point(12.5F, 2.5F), RGB(60, 10, 0));
}

TEST_F(SliderInputTest, WebSafePressStoresLevelsWhileThePointerFollows) {
    tickWebSafe();
    ASSERT_EQ(control<forms::CheckBox>(QStringLiteral("chkWebSafe"))->Value(), 1);
    const struct {
        float y;
        // The stored value is the level of the band, while the pointer stays where the press was:
        // 100 lies in 86 to 128, so the field shows 102 and the pointer stands at 100.
        const char* expected;
    } cases[] = {{100, "102"}, {42, "0"}, {43, "51"}, {215, "255"}, {250, "255"}};
    for (const auto& c : cases) {
        click(bar(), {0.5, c.y});
        EXPECT_EQ(channelText(0), QString::fromLatin1(c.expected)) << c.y;
        EXPECT_TRUE(pointerAt(c.y)) << c.y;
        EXPECT_EQ(state().StepSize, 43);
    }
    click(bar(), {0.5, 100});
    EXPECT_EQ(state().ColorValue[0], 102);
    // The map is quantised too: (10, 10) lies in the first 43-wide cell on both axes, so green and
    // blue are 0.
    EXPECT_EQ(map()->Point(10, 10), RGB(102, 0, 0));
}

TEST_F(SliderInputTest, WithATextFieldFocusedOnlyTheViewsAreRedrawn) {
    for (const char* field : {"txtColor(1)", "txtHex"}) {
        control<QWidget>(QString::fromLatin1(field))->setFocus();
        ASSERT_FALSE(state().FocusedField.isEmpty()) << field;
        // Calls the form directly, since a mouse press on the bar would take the focus away from
        // the field. The position 300 is past the scale, so the pointer is drawn at 255.
        form->ApplyChannelPosition(300);
        EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 0, 0})) << field;
        EXPECT_EQ(channelText(0), QStringLiteral("0")) << field;
        // With the hex field focused, the hex text written last is applied
        // by that field's own Change, which puts the pointer at the colour.
        const bool hexFocused = QString::fromLatin1(field) == QStringLiteral("txtHex");
        EXPECT_TRUE(pointerAt(hexFocused ? 0 : 255)) << field;
        // The marker is centred on the map's corner, so only the part of the ring inside the map
        // can be compared.
        EXPECT_TRUE(MarkerRingAt(*map(), *picture(QStringLiteral("picColorMapBack")), {0, 0},
                                 RGB(255, 255, 255)));
        EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("000000"));
        EXPECT_EQ(text(QStringLiteral("txtLuminence")), QStringLiteral("0"));
    }
}

TEST_F(SliderInputTest, SelectingAnotherChannelKeepsTheColourAndMovesThePointer) {
    // The bar sets red to 100, then the map sets green from the horizontal position and blue from
    // the vertical one.
    setSelectedChannel(100);
    click(map(), {30, 200});
    ASSERT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{100, 30, 200}));
    QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(1)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    EXPECT_EQ(state().ChannelIndex, 1);
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{100, 30, 200}));
    EXPECT_TRUE(pointerAt(30));
    // With green selected, the map runs blue across and red down, so the marker's point becomes
    // (200, 100) though the colour is the same.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{200, 100}));
    // The bar is drawn in steps of 3 units, and 30.5 falls in the step starting at 30, so the
    // sample is exactly the current colour.
    EXPECT_EQ(bar()->Point(0.5F, 30.5F), RGB(100, 30, 200));
    QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(2)")), Qt::LeftButton, {},
                      QPoint(5, 8));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{100, 30, 200}));
    EXPECT_TRUE(pointerAt(200));
    // With blue selected, the map runs red across and green down. The sample lies in the 5-unit
    // cell starting at (100, 30), which reproduces the colour.
    EXPECT_EQ(map()->Point(102.5F, 32.5F), RGB(100, 30, 200));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("641EC8"));
}
