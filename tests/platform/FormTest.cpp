/*
 * Checks a form's life from Load to the first painted frame, its conversion of twips to pixels,
 * its message boxes and its tab order. Most tests act on a TestForm, which counts Loads and notes
 * whether the form was visible during them. Message boxes are tested along two paths: a handler
 * that answers in place of a box, and a real modal box that a callback queued beforehand reads and
 * closes. The tests that depend on painting or keyboard focus first wait for the window to be
 * exposed or active.
 */
#include "FormFixture.h"
#include "platform/Controls.h"

#include <QtTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using formtest::TestForm;

TEST(FormLoadTest, ShowLoadsOnceThenShows) {
    TestForm form;
    form.Show();
    form.Show();
    EXPECT_EQ(form.loads, 1);
    // The load handler runs before the window appears, so whatever it sets up is in place when the
    // form is first seen.
    EXPECT_FALSE(form.visibleAtLoad);
    EXPECT_TRUE(form.isVisible());
}

TEST(FormLoadTest, LoadLoadsOnceWithoutShowing) {
    TestForm form;
    form.Load();
    form.Load();
    EXPECT_EQ(form.loads, 1);
    EXPECT_FALSE(form.isVisible());
    // Showing a form loaded earlier must only make it visible; the count stays at 1.
    form.Show();
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST(FormLoadTest, ShowFromInsideLoadDoesNotLoadAgain) {
    TestForm form;
    // The inner Show runs while the load is still under way. The form must already count as loaded
    // by then, or each Show would start another Load without end.
    form.onLoad = [&form] { form.Show(); };
    form.Show();
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(form.isVisible());
}

// The icon comes from a callback that must wait for the first paint and then run just once,
// however many frames follow.
TEST(FormIconTest, IconIsMadeOnceTheFirstFrameIsPainted) {
    TestForm form;
    int made = 0;
    form.setWindowIconAfterFirstFrame([&made] {
        ++made;
        QPixmap ring(16, 16);
        ring.fill(Qt::red);
        return QIcon(ring);
    });
    form.Show();
    EXPECT_TRUE(form.windowIcon().isNull()); // no frame yet
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Forces a paint, then lets the event loop run whatever that paint queued, before the icon is
    // checked.
    form.repaint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.windowIcon().isNull());
    form.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 1);
}

// A pixel is 15 twips: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1, and 23 / 15 = 1.53 gives 2.
// Negative values mirror the positive ones, so -8 gives -1. Whole twips never fall on a tie, which
// would need 7.5.
TEST(FormTwipsRectTest, RoundsEachSideToTheNearestPixel) {
    const struct {
        int twips;
        int pixels;
    } cases[] = {
        {0, 0},    {7, 0},      {8, 1},      {15, 1},     {22, 1},  {23, 2},
        {650, 43}, {3350, 223}, {4800, 320}, {-650, -43}, {-8, -1},
    };
    for (const auto& twipsCase : cases) {
        // One side at a time carries the value while the others are 0, so a swapped argument shows
        // up as a wrong side.
        const int t = twipsCase.twips;
        const int p = twipsCase.pixels;
        EXPECT_EQ(forms::TwipsRect(t, 0, 0, 0), QRect(p, 0, 0, 0)) << t << " left";
        EXPECT_EQ(forms::TwipsRect(0, t, 0, 0), QRect(0, p, 0, 0)) << t << " top";
        EXPECT_EQ(forms::TwipsRect(0, 0, t, 0), QRect(0, 0, p, 0)) << t << " width";
        EXPECT_EQ(forms::TwipsRect(0, 0, 0, t), QRect(0, 0, 0, p)) << t << " height";
    }
    EXPECT_EQ(forms::TwipsRect(650, 3350, 1215, 285), QRect(43, 223, 81, 19));
}

TEST(FormMsgBoxTest, HandlerAnswersWithTheRequestAsGivenAndNothingShows) {
    TestForm form;
    std::vector<forms::MsgBoxRequest> requests;
    bool boxOpen = false;
    form.setMsgBoxHandler([&](const forms::MsgBoxRequest& request) {
        requests.push_back(request);
        // Sampled inside the handler, the moment a real box would be up, and kept once true.
        boxOpen = boxOpen || QApplication::activeModalWidget() != nullptr;
        return forms::Integer{2};
    });

    EXPECT_EQ(form.MsgBox("Out of range", forms::vbCritical, "Check"), 2);
    EXPECT_EQ(form.MsgBox("Plain"), 2);

    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].prompt, "Out of range");
    EXPECT_EQ(requests[0].style, forms::vbCritical);
    // The handler receives the style and title as the caller gave them: omitted ones arrive as
    // vbOKOnly and an empty title, with no default caption filled in.
    EXPECT_EQ(requests[0].title, "Check");
    EXPECT_EQ(requests[1].prompt, "Plain");
    EXPECT_EQ(requests[1].style, forms::vbOKOnly);
    EXPECT_TRUE(requests[1].title.isEmpty());
    EXPECT_FALSE(boxOpen);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormMsgBoxTest, HandlerMayReplaceItselfWhileRunning) {
    TestForm form;
    // Replaces the running handler and then still uses its captured form, so the form must keep
    // the old handler alive until it returns. The nested call reaches the new handler, and its 4
    // becomes the outer answer too.
    form.setMsgBoxHandler([&form](const forms::MsgBoxRequest&) {
        form.setMsgBoxHandler([](const forms::MsgBoxRequest&) { return forms::Integer{4}; });
        return form.MsgBox("nested");
    });
    EXPECT_EQ(form.MsgBox("outer"), 4);
    EXPECT_EQ(form.MsgBox("again"), 4);
}

TEST(FormMsgBoxTest, RealBoxIsModalOverTheFormWithIconOkAndCaption) {
    const struct {
        forms::Integer style;
        QString title;
        QMessageBox::Icon icon;
        QString caption;
    } cases[] = {
        {forms::vbOKOnly, "", QMessageBox::NoIcon, "Tintwell"},
        {forms::vbCritical, "", QMessageBox::Critical, "Tintwell"},
        {forms::vbCritical, "Check", QMessageBox::Critical, "Check"},
        {32, "Check", QMessageBox::Question, "Check"},
        {48, "Check", QMessageBox::Warning, "Check"},
        {64, "Check", QMessageBox::Information, "Check"},
    };
    for (const auto& boxCase : cases) {
        TestForm form;
        formtest::SeenBox seen;
        // Must be queued before MsgBox, which blocks in its own event loop until the box is
        // closed; the callback runs inside that loop.
        formtest::closeBoxWhenActive(seen);
        // The tags in the prompt must survive as literal text. Closing the box counts as OK, its
        // only button.
        EXPECT_EQ(form.MsgBox("<b>Out of range</b>", boxCase.style, boxCase.title), forms::vbOK);
        const std::string name = std::to_string(boxCase.style) + " " + boxCase.title.toStdString();
        ASSERT_TRUE(seen.seen) << name;
        EXPECT_EQ(seen.caption, boxCase.caption) << name;
        EXPECT_EQ(seen.icon, boxCase.icon) << name;
        EXPECT_EQ(seen.buttons, QMessageBox::Ok) << name;
        EXPECT_EQ(seen.text, "<b>Out of range</b>") << name;
        EXPECT_EQ(seen.textFormat, Qt::PlainText) << name;
        EXPECT_EQ(seen.parent, &form) << name;
    }
}

// Tab order by index over controls made in another order, with controls
// that a Tab must pass over.
TEST(FormTabOrderTest, FollowsTheIndicesAndSkipsWhatTakesNoFocus) {
    // Created in nearly the reverse of the tab order, so the order of creation cannot pass for the
    // right answer.
    TestForm form;
    auto* last = new forms::CommandButton("Last", &form);
    auto* disabled = new forms::TextBox(&form);
    auto* label = new forms::Label("Label", &form);
    auto* third = new forms::CheckBox("Third", &form);
    auto* hidden = new forms::TextBox(&form);
    auto* frame = new forms::Frame("Frame", &form);
    auto* second = new forms::TextBox(&form);
    auto* first = new forms::TextBox(&form);
    hidden->hide();
    disabled->setEnabled(false);
    form.setTabOrderByIndex({{7, last},
                             {1, label},
                             {2, second},
                             {3, frame},
                             {4, hidden},
                             {5, third},
                             {6, disabled},
                             {0, first}});
    ASSERT_TRUE(formtest::showActive(form));
    first->setFocus();

    std::vector<QWidget*> visited;
    // Starting from index 0, Tab passes over 1 (label), 3 (frame), 4 (hidden) and 6 (disabled),
    // and stops at 2, 5 and 7. The fourth press wraps round to 0.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{second, third, last, first}));
}

} // namespace
