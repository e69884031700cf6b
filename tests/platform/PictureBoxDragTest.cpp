// A drag whose button release never arrives: another client takes the
// pointer, the window is deactivated or hidden, or the release goes astray
// and the pointer comes back hovering.
#include "platform/Form.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace forms {
namespace {

// One handler call as the tests compare it. The shift argument is dropped, because no check here
// reads it.
struct MouseCall {
    std::string kind;
    Integer button;
    Single x;
    Single y;
};

class PictureBoxDragTest : public testing::Test {
protected:
    PictureBoxDragTest() {
        // The window is the box's Qt parent and deletes it, so the fixture holds a plain pointer
        // and must not delete it.
        box_ = new PictureBox(&window_); // NOLINT(cppcoreguidelines-owning-memory)
        box_->setGeometry(10, 10, 209, 209);
        box_->Scale(0, 0, 209, 209); // user units are logical pixels here
        window_.resize(260, 260);
        // The captured kind points at a string literal, so it stays valid long after the loop
        // ends. All three handlers share one type, which lets the conditional below yield the
        // member itself and assign to it.
        for (const char* kind : {"down", "move", "up"}) {
            PictureBox::MouseHandler record = [this, kind](Integer button, Integer, Single x,
                                                           Single y) {
                calls_.push_back({kind, button, x, y});
            };
            (std::string(kind) == "down"   ? box_->onMouseDown
             : std::string(kind) == "move" ? box_->onMouseMove
                                           : box_->onMouseUp) = record;
        }
        window_.show();
        window_.activateWindow();
        // An ASSERT macro returns from its function, which a constructor does not allow, so this
        // is an EXPECT. The window must be active first, or the deactivation case would have
        // nothing to lose.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    QWindow* window() const { return window_.windowHandle(); }
    // QTest sends its mouse events to the window, so box points have to be shifted: {20, 30} in
    // the box is {30, 40} in the window.
    QPoint inWindow(QPoint inBox) const { return box_->mapTo(&window_, inBox); }
    std::vector<MouseCall> calls(const std::string& kind) const {
        std::vector<MouseCall> matching;
        for (const MouseCall& call : calls_) {
            if (call.kind == kind) {
                matching.push_back(call);
            }
        }
        return matching;
    }
    // A pointer move that arrives with no button held.
    void hover(QPoint inBox) {
        // QTest still counts the button as pressed until its own release call, so a move made
        // through it would not look like a hover. This event is built by hand with no button in
        // either argument and handled before sendEvent returns.
        QMouseEvent event(QEvent::MouseMove, inBox, box_->mapTo(&window_, inBox),
                          box_->mapToGlobal(inBox), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box_, &event);
    }

    QWidget window_;
    PictureBox* box_;
    std::vector<MouseCall> calls_;
};

TEST_F(PictureBoxDragTest, ALostReleaseEndsTheDragAtTheLastPoint) {
    QWidget other; // another window that takes the activation
    other.resize(50, 50);
    const struct {
        const char* how;
        bool endsWithAMove; // the event that ends the drag is raised after its release
        std::function<void()> loseTheRelease;
        std::function<void()> restore;
    } cases[] = {
        {"another client takes the grab", false,
         [this] {
             QEvent ungrab(QEvent::UngrabMouse);
             QApplication::sendEvent(box_, &ungrab);
         },
         [] {}},
        {"the window is deactivated", false,
         [&other] {
             other.show();
             other.activateWindow();
             // A failed ASSERT in one of these lambdas leaves just the lambda; the loop body that
             // called it carries on.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         },
         [this, &other] {
             other.hide();
             window_.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
         }},
        {"the window is hidden", false, [this] { window_.hide(); },
         [this] {
             window_.show();
             window_.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
         }},
        {"the pointer comes back without the button", true,
         [this] {
             hover({150, 150});
         },
         [] {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        // The sizes checked below count one case's calls, so those of the previous case have to
        // go.
        calls_.clear();
        // The right button is used so that the final "up" must carry the button that was pressed
        // rather than a left-button default.
        QTest::mousePress(window(), Qt::RightButton, {}, inWindow({20, 30}));
        QTest::mouseMove(window(), inWindow({60, 80}));
        test.loseTheRelease();
        const auto ups = calls("up");
        // This stops the test on a wrong count, because ups[0] is read next. The expected point
        // 60,80 is the last held move, neither the press at 20,30 nor the hover at 150,150.
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].button, vbRightButton);
        EXPECT_FLOAT_EQ(ups[0].x, 60);
        EXPECT_FLOAT_EQ(ups[0].y, 80);
        // In the hover case the box raises the "up" first and then the hover's own "move", so the
        // last call differs there.
        EXPECT_EQ(calls_.back().kind, test.endsWithAMove ? "move" : "up");

        test.restore();
        // This late release also clears QTest's own button state before the next case presses
        // again.
        QTest::mouseRelease(window(), Qt::RightButton, {}, inWindow({100, 100}));
        EXPECT_EQ(calls("up").size(), 1u) << "a release after the end is swallowed";
        hover({120, 40});
        EXPECT_EQ(calls_.back().kind, "move");
        EXPECT_EQ(calls_.back().button, 0);
    }
}

TEST_F(PictureBoxDragTest, AnOrdinaryDragIsLeftAlone) {
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({20, 30}));
    // 300 lies beyond the box's 209 and the window's 260, yet the box must go on receiving the
    // drag, with coordinates past its own scale.
    QTest::mouseMove(window(), inWindow({300, 40})); // outside, still held
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({300, 40}));
    const auto ups = calls("up");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_FLOAT_EQ(ups[0].x, 300);
    window_.hide();
    EXPECT_EQ(calls("up").size(), 1u) << "hiding after the release raises nothing";
    ASSERT_FALSE(calls("move").empty());
    EXPECT_EQ(calls("move").back().button, vbLeftButton);
}

// Destroying the form hides it, which would end a held drag; by then the
// handlers' owner is gone, so nothing may be raised.
TEST(PictureBoxDragOwnerTest, AFormDestroyedDuringADragRaisesNothing) {
    // Declared before the form, so the handler's reference outlives the box that holds the
    // handler.
    int raised = 0;
    auto form = std::make_unique<Form>();
    auto* box = new PictureBox(form.get()); // NOLINT(cppcoreguidelines-owning-memory)
    box->setGeometry(0, 0, 100, 100);
    form->resize(120, 120);
    box->onMouseUp = [&raised](Integer, Integer, Single, Single) { ++raised; };
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    // The left button is still held here, and the box is destroyed along with its parent form.
    form.reset();
    EXPECT_EQ(raised, 0);
    QWidget elsewhere; // the release goes somewhere, and QTest forgets the button
    elsewhere.show();
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
}

} // namespace
} // namespace forms
