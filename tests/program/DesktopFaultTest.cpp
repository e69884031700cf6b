// Faults of the desktop in the middle of a drag on the real window: the
// release never arrives because the window is deactivated, hidden or
// minimised, or a message box opens; every view stays consistent.
#include "tests/picker/PickerFixture.h"
#include "tests/support/PickerInvariants.h"

#include <QMessageBox>
#include <QWindow>
#include <functional>

class DesktopFaultTest : public PickerTest {
protected:
    forms::PictureBox* bar() const { return picture(QStringLiteral("picOneColor")); }
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    QWindow* window() const { return form->windowHandle(); }
    // A point of a box in the window, from the box's user units.
    QPoint at(forms::PictureBox* box, QPointF user) const {
        return box->mapTo(form.get(),
                          box->userScale().toSurface(user, QSizeF(box->size())).toPoint());
    }
    void activateAgain() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Another window of the desktop takes the activation, and gives it back.
    void deactivateAndReturn() {
        QWidget other;
        other.resize(80, 40);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        activateAgain();
    }
    void hideAndShow() {
        form->hide();
        form->show();
        activateAgain();
    }
    void minimiseAndRestore() {
        form->showMinimized();
        QCoreApplication::processEvents();
        form->showNormal();
        activateAgain();
    }
};

TEST_F(DesktopFaultTest, ASliderDragCutShortEndsWithTheFineRepaintAtTheLastPoint) {
    const struct {
        const char* how;
        std::function<void()> interrupt;
    } cases[] = {
        {"deactivated", [this] { deactivateAndReturn(); }},
        {"hidden and shown", [this] { hideAndShow(); }},
        {"minimised and restored", [this] { minimiseAndRestore(); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        QTest::mousePress(window(), Qt::LeftButton, {}, at(bar(), {0.5, 40}));
        QTest::mouseMove(window(), at(bar(), {0.5, 90}));
        ASSERT_EQ(state().StepSize, DragStepSize);
        test.interrupt();
        EXPECT_EQ(state().DragState[0], DragIdle);
        EXPECT_EQ(state().StepSize, FineStepSize);
        const int reached = state().ColorValue[0];
        EXPECT_NEAR(reached, 90, 1);
        // The map is drawn in cells of 5 again: 5 and 6 along x differ.
        EXPECT_NE(map()->Point(2.5F, 100), map()->Point(7.5F, 100));
        EXPECT_EQ(tintwell::test::PickerInvariants(*form).check(false), "");
        // Hovering after the fault moves nothing; the late release changes nothing.
        QTest::mouseMove(window(), at(bar(), {0.5, 200}));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at(bar(), {0.5, 220}));
        EXPECT_EQ(state().ColorValue[0], reached);
        EXPECT_EQ(channelText(0), QString::number(reached));
    }
}

TEST_F(DesktopFaultTest, AMapDragCutShortKeepsTheLastPoint) {
    QTest::mousePress(window(), Qt::LeftButton, {}, at(map(), {30, 40}));
    QTest::mouseMove(window(), at(map(), {120, 200}));
    const auto picked = state().ColorValue;
    deactivateAndReturn();
    EXPECT_EQ(state().DragState[1], DragIdle);
    QTest::mouseMove(window(), at(map(), {10, 10}));
    EXPECT_EQ(state().ColorValue, picked) << "the marker no longer follows a hovering pointer";
    EXPECT_EQ(tintwell::test::PickerInvariants(*form).check(false), "");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(map(), {10, 10}));
}

// A range message raised while the slider is held: the box takes the
// activation as a real one does, which ends the drag; the typed value wins.
TEST_F(DesktopFaultTest, AMessageBoxDuringADragEndsItAndEveryViewAgrees) {
    form->setMsgBoxHandler([this](const forms::MsgBoxRequest& request) {
        messages.push_back(request);
        QMessageBox box(QMessageBox::Critical, request.title, request.prompt);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
        activateAgain();
        return forms::vbOK;
    });
    QTest::mousePress(window(), Qt::LeftButton, {}, at(bar(), {0.5, 40}));
    QTest::mouseMove(window(), at(bar(), {0.5, 70}));
    // The keyboard still works while the button is held: Tab to red's field.
    while (QApplication::focusWidget() != control<QWidget>(QStringLiteral("txtColor(0)"))) {
        QTest::keyClick(window(), Qt::Key_Tab);
    }
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    for (const char digit : {'3', '0', '0'}) {
        QTest::keyClick(window(), digit);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(state().DragState[0], DragIdle);
    EXPECT_EQ(state().StepSize, FineStepSize);
    EXPECT_EQ(state().ColorValue[0], 255);
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    QTest::keyClick(window(), Qt::Key_Tab);
    EXPECT_EQ(tintwell::test::PickerInvariants(*form).check(false), "");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(bar(), {0.5, 10}));
    EXPECT_EQ(state().ColorValue[0], 255) << "the late release is not a new pick";
}
