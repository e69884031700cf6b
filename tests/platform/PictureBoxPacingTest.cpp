// The moves of a held button on a form's picture box, paced to the frames of
// a clock the test steps: what the handlers receive, and in which order with
// everything else that reaches the window.
#include "platform/Form.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "tests/platform/FormFixture.h"
#include "tests/platform/ManualFrameClock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace forms {
namespace {

using Log = std::vector<std::string>;

// Logs each event of interest as the widget it reaches sees it: after the
// form's own filter, which applies a pending move first.
class EventRecorder : public QObject {
public:
    explicit EventRecorder(Log& log) : log_(log) {}

protected:
    // Returning false lets the event go on to the widget, so recording does not change what the
    // event does. Event types that are not in the table pass without an entry.
    bool eventFilter(QObject*, QEvent* event) override {
        static const std::map<QEvent::Type, const char*> names{
            {QEvent::KeyPress, "key"},
            {QEvent::Wheel, "wheel"},
            {QEvent::ContextMenu, "context menu"},
            {QEvent::FocusOut, "focus out"},
            {QEvent::Close, "close"}};
        if (const auto named = names.find(event->type()); named != names.end()) {
            log_.emplace_back(named->second);
        }
        return false;
    }

private:
    Log& log_;
};

class PacingForm : public Form {
public:
    explicit PacingForm(Log& log) : log_(log) {}

protected:
    void Form_DisplayRatioChange() override { log_.push_back("display ratio"); }

private:
    // A reference to the fixture's log, which must outlive the form because events can still be
    // logged while the form is being destroyed.
    Log& log_;
};

class PictureBoxPacingTest : public testing::Test {
protected:
    // The form and the recorder both keep a reference to log_, so it has to stay declared before
    // them: members are built in that order and destroyed in reverse.
    PictureBoxPacingTest() : form_(std::make_unique<PacingForm>(log_)), recorder_(log_) {
        box_ = new PictureBox(form_.get()); // NOLINT(cppcoreguidelines-owning-memory)
        field_ = new TextBox(form_.get());  // NOLINT(cppcoreguidelines-owning-memory)
        box_->setGeometry(10, 10, 209, 209);
        box_->Scale(0, 0, 209, 209); // user units are logical pixels here
        field_->setGeometry(10, 230, 100, 24);
        form_->resize(260, 270);
        box_->onMouseDown = record("down");
        box_->onMouseMove = record("move");
        box_->onMouseUp = record("up");
        // The wheel and context menu events are sent to the box while a close goes to the form, so
        // the recorder watches both.
        box_->installEventFilter(&recorder_);
        form_->installEventFilter(&recorder_);
        // Installed before the window is shown; after that, the pacer's frames pass when a test
        // calls frames().
        clock_ = &test::ManualFrameClock::InstallOn(*form_);
        showActive();
    }

    // Builds entries such as "move 1 0 80,90": kind, button, shift state, then the point cut to
    // whole units. Comparing whole strings checks the arguments and the order of the calls
    // together.
    PictureBox::MouseHandler record(const std::string& kind) {
        return [this, kind](Integer button, Integer shift, Single x, Single y) {
            log_.push_back(kind + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                           std::to_string(static_cast<int>(x)) + "," +
                           std::to_string(static_cast<int>(y)));
        };
    }
    void showActive() {
        form_->Show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    QWindow* window() const { return form_->windowHandle(); }
    QPoint at(int x, int y) const { return box_->mapTo(form_.get(), QPoint(x, y)); }
    void frames(int count) { clock_->advance(form_->pointerPacer().frameInterval() * count); }
    // A mouse event straight to the box (QTest's presses through the window
    // move the pointer first), with the buttons held after it.
    void sendToBox(QEvent::Type type, QPoint inBox, Qt::MouseButton cause, Qt::MouseButtons held,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // For a press, held includes the button that caused the event; for a release it does not.
        // A move has no causing button at all.
        QMouseEvent event(type, inBox, box_->mapTo(form_.get(), inBox), box_->mapToGlobal(inBox),
                          cause, held, modifiers);
        QApplication::sendEvent(box_, &event);
    }
    void moveOnBox(QPoint inBox, Qt::MouseButtons held = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendToBox(QEvent::MouseMove, inBox, Qt::NoButton, held, modifiers);
    }
    // Presses the left button and moves three times within a frame: the first
    // move is applied, the last pending; the log starts after the press.
    void dragWithAPendingMove() {
        // Lets any earlier frame run out, so that the first move below is applied at once instead
        // of being held back.
        frames(2);
        // Key events go to the widget with the focus, and the focus case needs the box to have
        // something to lose.
        box_->setFocus(Qt::MouseFocusReason);
        QTest::mousePress(window(), Qt::LeftButton, {}, at(20, 30));
        log_.clear(); // the press, and QTest's move to it
        // 40,50 is raised immediately, 60,70 waits for the frame, and 80,90 takes its place, so
        // 60,70 never reaches a handler.
        moveOnBox({40, 50});
        moveOnBox({60, 70});
        moveOnBox({80, 90});
    }

    Log log_;
    std::unique_ptr<PacingForm> form_;
    EventRecorder recorder_;
    PictureBox* box_;
    TextBox* field_;
    test::ManualFrameClock* clock_;
};

TEST_F(PictureBoxPacingTest, TheMovesOfAFrameAreOneMoveWithTheLastPositionAndShiftState) {
    sendToBox(QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton);
    moveOnBox({21, 31});
    EXPECT_EQ(log_, (Log{"down 1 0 20,30", "move 1 0 21,31"}))
        << "the first move after a quiet frame is applied at once";
    // Eleven more moves with no frame in between; each replaces the pending one, and the log must
    // stay at two entries.
    for (int step = 2; step <= 12; ++step) {
        moveOnBox({20 + 10 * step, 30 + 5 * step});
    }
    moveOnBox({300, 7}, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(log_.size(), 2u);
    frames(1);
    // The button value 3 is left (1) plus right (2). Buttons, shift state and position all come
    // from the last move, not from the press or from the first move of the frame.
    EXPECT_EQ(log_, (Log{"down 1 0 20,30", "move 1 0 21,31", "move 3 1 300,7"}));
    frames(5);
    EXPECT_EQ(log_.size(), 3u) << "one apply for the frame's moves";
    sendToBox(QEvent::MouseButtonRelease, {300, 7}, Qt::LeftButton, Qt::NoButton);
}

TEST_F(PictureBoxPacingTest, PressAndReleaseApplyAtOnceWithTheirOwnPositionsAPendingMoveFirst) {
    dragWithAPendingMove();
    sendToBox(QEvent::MouseButtonPress, {100, 110}, Qt::MiddleButton,
              Qt::LeftButton | Qt::MiddleButton);
    moveOnBox({120, 130}, Qt::LeftButton | Qt::MiddleButton);
    moveOnBox({130, 140}, Qt::LeftButton | Qt::MiddleButton);
    sendToBox(QEvent::MouseButtonRelease, {140, 150}, Qt::MiddleButton, Qt::LeftButton);
    moveOnBox({150, 160});
    moveOnBox({160, 170});
    sendToBox(QEvent::MouseButtonRelease, {180, 190}, Qt::LeftButton, Qt::NoButton);
    // The press and both releases first flush the waiting move, then report their own point.
    // 60,70, 120,130 and 150,160 are missing because a later move replaced them. The moves between
    // carry 5, left (1) plus middle (4), and the middle button's own events carry 4. No frame
    // passes here, and a press does not make the next move immediate.
    EXPECT_EQ(log_, (Log{"move 1 0 40,50", "move 1 0 80,90", "down 4 0 100,110", "move 5 0 130,140",
                         "up 4 0 140,150", "move 1 0 160,170", "up 1 0 180,190"}));
    frames(2);
    EXPECT_EQ(log_.size(), 7u) << "nothing left to apply";
    // Through the window, as the platform delivers them.
    frames(2);
    QTest::mousePress(window(), Qt::LeftButton, {}, at(20, 30));
    ASSERT_FALSE(log_.empty());
    // QTest moves the pointer before it presses, so the log may hold more than the press, and just
    // its last entry is checked.
    EXPECT_EQ(log_.back(), "down 1 0 20,30");
    log_.clear();
    QTest::mouseMove(window(), at(40, 50));
    QTest::mouseMove(window(), at(60, 70));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(70, 80));
    // QTest's release moves the pointer first, which replaces the pending move.
    EXPECT_EQ(log_, (Log{"move 1 0 40,50", "move 1 0 70,80", "up 1 0 70,80"}));
}

TEST_F(PictureBoxPacingTest, AnythingElseThatReachesTheWindowAppliesThePendingMoveFirst) {
    QWidget other; // another window that takes the activation
    other.resize(50, 50);
    // Remembered so that the ratio case can put the window back where it started.
    QScreen* const home = form_->screen();
    QScreen* otherRatio = nullptr;
    // Looks for a screen whose ratio differs from the window's. If there is none the pointer stays
    // null, and the ratio case fails with a message instead of moving the window.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != home->devicePixelRatio()) {
            otherRatio = screen;
        }
    }
    // The deactivation first: on the offscreen platform a window shown again
    // after a hide is not deactivated by another's activation.
    const struct {
        const char* what;
        const char* seen; // what the event leaves in the log, after the move
        std::function<void()> send;
        std::function<void()> restore;
    } cases[] = {
        {"a deactivation", "up 1 0 80,90", [&other] { ASSERT_TRUE(formtest::showActive(other)); },
         [this, &other] {
             other.hide();
             showActive();
         }},
        {"a key", "key", [this] { QTest::keyClick(window(), Qt::Key_A); }, [] {}},
        {"a wheel", "wheel",
         [this] {
             QWheelEvent wheel(QPointF(50, 50), box_->mapToGlobal(QPointF(50, 50)), {}, {0, 120},
                               Qt::LeftButton, {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(box_, &wheel);
         },
         [] {}},
        {"a context menu", "context menu",
         [this] {
             QContextMenuEvent menu(QContextMenuEvent::Mouse, {50, 50},
                                    box_->mapToGlobal(QPoint(50, 50)));
             QApplication::sendEvent(box_, &menu);
         },
         [] {}},
        {"a field taking the focus", "focus out", [this] { field_->setFocus(Qt::TabFocusReason); },
         [] {}},
        {"a close", "close", [this] { form_->close(); }, [this] { showActive(); }},
        {"a hide", "up 1 0 80,90", [this] { form_->hide(); }, [this] { showActive(); }},
        {"another client taking the pointer", "up 1 0 80,90",
         [this] {
             QEvent ungrab(QEvent::UngrabMouse);
             QApplication::sendEvent(box_, &ungrab);
         },
         [] {}},
        {"a move without the button", "up 1 0 80,90",
         [this] {
             moveOnBox({5, 5}, Qt::NoButton);
         },
         [] {}},
        {"a display ratio change", "display ratio",
         [this, otherRatio] {
             ASSERT_NE(otherRatio, nullptr) << "the offscreen configuration has several ratios";
             window()->setScreen(otherRatio);
         },
         [this, home] { window()->setScreen(home); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        dragWithAPendingMove();
        // Drops the first move, 40,50, which was already applied, so the entry at index 0 has to
        // be the pending one.
        log_.clear();
        test.send();
        // The next two lines index the log, so a shorter one must stop the test here. Entries
        // after the second are not checked, since an event may leave more than one.
        ASSERT_GE(log_.size(), 2u) << testing::PrintToString(log_);
        EXPECT_EQ(log_[0], "move 1 0 80,90");
        EXPECT_EQ(log_[1], test.seen);
        EXPECT_FALSE(form_->pointerPacer().hasPendingMove());
        const std::size_t logged = log_.size();
        // Had the flush left the move pending, these frames would raise it a second time.
        frames(2);
        EXPECT_EQ(log_.size(), logged) << "the move is applied once";
        test.restore();
        // After a key or a wheel the drag is still held and must end before the next case presses
        // again.
        sendToBox(QEvent::MouseButtonRelease, {80, 90}, Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(PictureBoxPacingTest, HoveringMovesAndMovesOffTheClockAreRaisedAsTheyArrive) {
    for (int step = 0; step < 5; ++step) {
        // The clock does not advance in this loop, yet all five moves are logged: pacing applies
        // to moves with a button held.
        moveOnBox({10 + step, 20}, Qt::NoButton);
    }
    EXPECT_EQ(log_.size(), 5u) << "a hover raises its move at once";
    // With the pacer disabled, held moves are no longer merged: the five below are all raised
    // without a frame passing.
    form_->pointerPacer().setEnabled(false);
    log_.clear();
    sendToBox(QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton);
    for (int step = 0; step < 5; ++step) {
        moveOnBox({40 + step, 50});
    }
    EXPECT_EQ(log_, (Log{"down 1 0 20,30", "move 1 0 40,50", "move 1 0 41,50", "move 1 0 42,50",
                         "move 1 0 43,50", "move 1 0 44,50"}));
    sendToBox(QEvent::MouseButtonRelease, {44, 50}, Qt::LeftButton, Qt::NoButton);
}

// The handlers' owner is going: a move still pending is never applied.
TEST_F(PictureBoxPacingTest, AFormDestroyedWithAPendingMoveRaisesNothing) {
    QTest::mousePress(window(), Qt::LeftButton, {}, at(20, 30));
    QTest::mouseMove(window(), at(40, 50));
    QTest::mouseMove(window(), at(60, 70));
    // Without a pending move at this point the test would pass without proving anything.
    ASSERT_TRUE(form_->pointerPacer().hasPendingMove());
    log_.clear();
    // Deletes the box and the field as well, so box_ and field_ dangle from here on and must not
    // be used.
    form_.reset();
    // Closing down may still log other events, such as a loss of focus; what must not appear is a
    // "move" or an "up".
    for (const std::string& logged : log_) {
        EXPECT_EQ(logged.find("move"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("up"), std::string::npos) << logged;
    }
    QWidget elsewhere; // the release goes somewhere, and QTest forgets the button
    elsewhere.show();
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
}

} // namespace
} // namespace forms
