/*
 * Sets controls from code and by simulated mouse and keys, then checks the state they report and
 * the Clicks they raise. The option button tests share a fixture whose window holds three buttons
 * and whose log grows through a test, so each expected log also contains the earlier Clicks. The
 * check box, label and accessibility tests build their own controls on the stack and never show
 * them.
 */
#include "platform/Controls.h"

#include "FormFixture.h"

#include <QAccessible>
#include <QtTest>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::OptionButton;

// Three option buttons stacked in one window, each logging its Clicks.
class ControlsOptionGroupTest : public testing::Test {
protected:
    // The buttons are children of the window, which deletes them, so the array holds plain
    // pointers. The shared parent is also what makes them one exclusive group.
    void SetUp() override {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = new OptionButton(QString("Option %1").arg(i + 1), &window);
            buttons[i]->setGeometry(10, 10 + 30 * static_cast<int>(i), 120, 24);
            // Logs the number in the caption, not the array index: buttons[0] appends 1.
            buttons[i]->onClick = [this, i] { clicks.push_back(i + 1); };
        }
        window.resize(160, 110);
    }

    std::vector<bool> values() const {
        std::vector<bool> result;
        for (const OptionButton* button : buttons) {
            result.push_back(button->Value());
        }
        return result;
    }

    QWidget window;
    std::array<OptionButton*, 3> buttons{};
    std::vector<std::size_t> clicks;
};

TEST_F(ControlsOptionGroupTest, SetValueSelectsWithClickAndClearsWithout) {
    buttons[0]->setValue(true);
    EXPECT_EQ(values(), (std::vector<bool>{true, false, false}));
    // Selecting a button that is already on changes no value but still raises a Click, hence the
    // log {1, 1}.
    buttons[0]->setValue(true);
    EXPECT_EQ(values(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{1, 1}));

    buttons[1]->setValue(true);
    EXPECT_EQ(values(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{1, 1, 2}));

    // Qt's exclusive groups normally refuse to uncheck their selected button, yet this must leave
    // none selected. Neither the clearing nor its repeat raises a Click.
    buttons[1]->setValue(false);
    buttons[1]->setValue(false);
    EXPECT_EQ(values(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{1, 1, 2}));

    // The cleared button is still one of the group.
    buttons[1]->setValue(true);
    // Turns the second button off through the group. Only the newly selected button logs, so the
    // log gains 2 and then 1.
    buttons[0]->setValue(true);
    EXPECT_EQ(values(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{1, 1, 2, 2, 1}));
}

TEST_F(ControlsOptionGroupTest, UserSelectionClicksOnce) {
    ASSERT_TRUE(formtest::showActive(window));
    QWindow* const handle = window.windowHandle();
    const QPoint second = buttons[1]->geometry().center();

    // Input goes to the window's handle, so Qt finds the target itself as it does for a user. The
    // second click lands on a button that is already on and must log nothing, unlike a repeated
    // setValue(true).
    QTest::mouseClick(handle, Qt::LeftButton, {}, second);
    QTest::mouseClick(handle, Qt::LeftButton, {}, second);
    EXPECT_EQ(clicks, (std::vector<std::size_t>{2}));

    QTest::keyClick(handle, Qt::Key_Up);
    EXPECT_EQ(values(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{2, 1}));

    // Focus alone must not select: the log gains a single 3, from the Space key.
    buttons[2]->setFocus();
    QTest::keyClick(handle, Qt::Key_Space);
    EXPECT_EQ(values(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(clicks, (std::vector<std::size_t>{2, 1, 3}));
}

TEST(ControlsCheckBoxTest, ClickOnEveryChangeOfValue) {
    forms::CheckBox box("Web colours");
    // A mouseClick without a position aims at the widget's centre; at the size hint that point
    // falls on the box and its caption rather than on blank space.
    box.resize(box.sizeHint());
    int clicks = 0;
    box.onClick = [&] { ++clicks; };

    box.setValue(1);
    EXPECT_EQ(box.Value(), 1);
    // Unlike an option button, a check box stays silent when it is set to the value it has.
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    box.setValue(0);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 2);

    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 4);
}

TEST(ControlsLabelTest, CaptionIsShownAsPlainText) {
    forms::Label label("<b>x</b>");
    // Text taken as markup would be laid out without its tags, and so narrower than the literal
    // caption. The second caption adds an ampersand, which must come back from Caption()
    // unchanged.
    const auto shownAsIs = [&label] {
        return label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(label.Caption());
    };
    EXPECT_TRUE(shownAsIs());
    label.setCaption("<i>&y</i>");
    EXPECT_EQ(label.Caption(), "<i>&y</i>");
    EXPECT_TRUE(shownAsIs());
}

TEST(ControlsAccessibilityTest, CaptionIsTheAccessibleName) {
    forms::OptionButton option("Red");
    forms::CheckBox check("Web colours");
    forms::Label label("Hue");
    forms::Frame frame("Colour");
    forms::CommandButton button("Copy");
    const std::pair<QWidget*, QString> controls[] = {
        {&option, "Red"},   {&check, "Web colours"}, {&label, "Hue"},
        {&frame, "Colour"}, {&button, "Copy"},
    };
    for (const auto& [control, caption] : controls) {
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        // Stops here on a control without an accessible interface, since the next line
        // dereferences it.
        ASSERT_NE(accessible, nullptr) << caption.toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), caption);
    }
}

} // namespace
