/*
 * Drives real key, mouse and menu input through a shown form and compares the focus events raised
 * with the place where the focus ends up. The event handlers append to one shared log, so the
 * order of events across controls is part of what is compared. Set-up leaves the focus in box a
 * and then empties the log, so a test sees just the events it causes. A test that assigns its own
 * handler replaces the logging one and has to push the event's name itself.
 */
#include "FormFixture.h"
#include "platform/Controls.h"

#include <QClipboard>
#include <QMenu>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

using formtest::EventLog;

// Writes the mouse presses a control receives into the log.
class PressRecorder : public QObject {
public:
    // Keeps a reference to the log, which must outlive the recorder.
    PressRecorder(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            log_.push_back(name_ + ".MouseDown");
        }
        // False lets the press travel on to the control, so recording it does not change what the
        // control does.
        return false;
    }

private:
    std::string name_;
    EventLog& log_;
};

// A shown, active form: text boxes a and b, and an option button that takes
// the focus but has no focus events. Box a has the focus.
class FocusTest : public testing::Test {
protected:
    void SetUp() override {
        form.resize(240, 160);
        a->setGeometry(10, 10, 100, 24);
        b->setGeometry(10, 50, 100, 24);
        option->setGeometry(10, 90, 100, 24);
        formtest::logEvents(*a, "a", log);
        formtest::logEvents(*b, "b", log);
        // A fatal failure during set-up keeps the test body from running, so no test starts on a
        // form that is not active.
        ASSERT_TRUE(formtest::showActive(form));
        a->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), a);
        // Showing the form and focusing a may already have logged events, which would stand in
        // front of those the test expects.
        log.clear();
    }

    // The handle exists once the form has been shown, which set-up has done by the time a test
    // asks for it.
    QWindow* window() const { return form.windowHandle(); }
    // Sends the click to the window and not to the control, so Qt itself finds the control under
    // the pointer and moves the focus as for a user. The controls are direct children of the form,
    // so their geometry is already in window coordinates: b's centre is (59, 61).
    void click(const QWidget& control, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window(), button, {}, control.geometry().center());
    }

    // The form comes before the controls because they are created as its children. As their parent
    // it also deletes them.
    formtest::TestForm form;
    forms::TextBox* const a = new forms::TextBox(&form);
    forms::TextBox* const b = new forms::TextBox(&form);
    forms::OptionButton* const option = new forms::OptionButton("Option", &form);
    EventLog log;
};

TEST_F(FocusTest, TabAndBacktabRaiseLostFocusThenGotFocus) {
    QTest::keyClick(window(), Qt::Key_Tab);
    EXPECT_EQ(log, (EventLog{"a.LostFocus", "b.GotFocus"}));
    log.clear();
    QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(log, (EventLog{"b.LostFocus", "a.GotFocus"}));
    EXPECT_EQ(form.focusedControl(), a);
}

TEST_F(FocusTest, ClickMovesTheFocusBeforeThePressArrives) {
    // A filter sees the press before the control handles it, so its place at the end of the log
    // proves that both focus events came earlier.
    PressRecorder recorder("b", log);
    b->installEventFilter(&recorder);
    click(*b);
    EXPECT_EQ(log, (EventLog{"a.LostFocus", "b.GotFocus", "b.MouseDown"}));
    EXPECT_EQ(QApplication::focusWidget(), b);
}

TEST_F(FocusTest, ControlWithoutFocusEventsStillHoldsTheFocus) {
    click(*option);
    // The option button logs nothing when it gains or loses the focus, so each step adds one
    // entry. The log is not cleared in between, and the second comparison therefore contains the
    // first.
    EXPECT_EQ(log, (EventLog{"a.LostFocus"}));
    EXPECT_EQ(form.focusedControl(), option);
    b->setFocus();
    EXPECT_EQ(log, (EventLog{"a.LostFocus", "b.GotFocus"}));
    EXPECT_EQ(form.focusedControl(), b);
}

// The Tab is on its way from a to b when a's handler moves the focus elsewhere. b.GotFocus must
// then be missing in both cases, and the handler's target keeps the focus. Sent back to itself, a
// logs its loss and then its return through the GotFocus handler from set-up.
TEST_F(FocusTest, LostFocusHandlerThatMovesTheFocusWins) {
    const struct {
        const char* name;
        QWidget* target;
        EventLog expected;
    } cases[] = {
        {"back to itself", a, {"a.LostFocus", "a.GotFocus"}},
        {"to a third control", option, {"a.LostFocus"}},
    };
    for (const auto& redirect : cases) {
        a->setFocus();
        log.clear();
        a->onLostFocus = [&] {
            log.push_back("a.LostFocus");
            redirect.target->setFocus();
        };
        QTest::keyClick(window(), Qt::Key_Tab);
        EXPECT_EQ(log, redirect.expected) << redirect.name;
        EXPECT_EQ(QApplication::focusWidget(), redirect.target) << redirect.name;
        EXPECT_EQ(form.focusedControl(), redirect.target) << redirect.name;
        // The handler refers to this round's case, and the setFocus that opens the next round must
        // not run it.
        a->onLostFocus = nullptr;
    }
}

TEST_F(FocusTest, MessageBoxFromChangeRaisesNoFocusEvents) {
    formtest::SeenBox seen;
    a->onChange = [&] {
        log.push_back("a.Change");
        // Has to be queued before MsgBox, which returns only when the box is closed. The queued
        // call runs inside the box's own event loop.
        formtest::closeBoxWhenActive(seen);
        EXPECT_EQ(form.MsgBox("Out of range", forms::vbCritical, "Check"), forms::vbOK);
        log.push_back("a.MsgBox returned");
    };
    QTest::keyClick(window(), Qt::Key_X);
    // Delivers what is still pending after the box has closed, so that a late focus event would
    // show up in the log.
    QCoreApplication::processEvents();

    EXPECT_TRUE(seen.seen);
    EXPECT_TRUE(seen.hadFocus);
    EXPECT_EQ(log, (EventLog{"a.Change", "a.MsgBox returned"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(form.focusedControl(), a);
    EXPECT_EQ(a->Text(), "x");
}

TEST_F(FocusTest, MsgBoxHandlerMayMoveTheFocus) {
    // The handler answers in place of a box. Its log entry comes first and the focus pair follows
    // at once from setFocus, before MsgBox returns the 7.
    form.setMsgBoxHandler([&](const forms::MsgBoxRequest&) {
        log.push_back("MsgBox");
        b->setFocus();
        return forms::Integer{7};
    });
    EXPECT_EQ(form.MsgBox("Moved"), 7);
    EXPECT_EQ(log, (EventLog{"MsgBox", "a.LostFocus", "b.GotFocus"}));
}

TEST_F(FocusTest, PasteFromTheContextMenuIsAnEditWithoutFocusEvents) {
    QApplication::clipboard()->setText("pasted");
    click(*a, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The open menu takes the keyboard, yet a must not report that as a lost focus.
    EXPECT_TRUE(log.empty());

    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Compares only the start, because the menu text may go on with a tab and the shortcut.
        if (action->text().startsWith("&Paste")) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr);
    // The menu is a window of its own, so the click goes to its handle, in the menu's coordinates.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(paste).center());
    QCoreApplication::processEvents();

    EXPECT_EQ(a->Text(), "pasted");
    EXPECT_EQ(log, (EventLog{"a.Change"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST_F(FocusTest, AnotherWindowTakingAndReturningTheFocusRaisesNothing) {
    QWidget other;
    other.resize(100, 100);
    ASSERT_TRUE(formtest::showActive(other));
    form.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.isActiveWindow());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// A colour from the desktop may arrive while another window is active and
// the desktop never activates the form: the pair comes at once, and the
// activation that may follow raises nothing more.
TEST_F(FocusTest, MovingTheFocusRaisesThePairAtOnceAlsoOnAnInactiveForm) {
    const struct {
        const char* name;
        bool active;
        QWidget* redirect; // where a's LostFocus moves the focus, if anywhere
        EventLog expected;
        QWidget* focused;
    } cases[] = {
        {"active", true, nullptr, {"a.LostFocus", "b.GotFocus"}, b},
        {"inactive", false, nullptr, {"a.LostFocus", "b.GotFocus"}, b},
        {"inactive, LostFocus moves it on", false, option, {"a.LostFocus"}, option},
    };
    QWidget other;
    other.resize(100, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a->setFocus();
        // In the inactive rows the other window takes the activation, while a stays the control
        // that the form remembers as focused.
        ASSERT_TRUE(formtest::showActive(c.active ? static_cast<QWidget&>(form) : other));
        ASSERT_EQ(form.isActiveWindow(), c.active);
        ASSERT_EQ(form.focusedControl(), a);
        a->onLostFocus = [&] {
            log.push_back("a.LostFocus");
            if (c.redirect != nullptr) {
                c.redirect->setFocus();
            }
        };
        log.clear();
        form.moveFocusTo(*b);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(form.focusedControl(), c.focused);
        // Asks the form and not the application, whose focus widget does not lie in an inactive
        // form. The application is asked further down, after the activation.
        EXPECT_EQ(form.focusWidget(), c.focused);
        // Drops the redirection but keeps the logging, so an extra LostFocus during the activation
        // would be seen without moving the focus again.
        a->onLostFocus = [&] { log.push_back("a.LostFocus"); };
        log.clear();
        ASSERT_TRUE(formtest::showActive(form));
        EXPECT_TRUE(log.empty()) << "the activation raised " << log.size();
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
        EXPECT_EQ(form.focusedControl(), c.focused);
    }
}

} // namespace
