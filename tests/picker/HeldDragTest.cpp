// A drag still held on a picture box while the keyboard takes the focus to a
// text field: the drag ends first, as its release would, and typing is kept.
// The events go through the window, so Qt's mouse grab is the real one.
#include "TextInputFixture.h"

class HeldDragTest : public TextInputTest {
protected:
    QPoint inWindow(const forms::PictureBox& box, QPointF user) const {
        const QPointF local = box.userScale().toSurface(user, QSizeF(box.size()));
        return box.mapTo(form.get(), local.toPoint());
    }
    // Tabs on until the field has the focus.
    void tabTo(QWidget* field) const {
        for (int press = 0; press < 30 && QApplication::focusWidget() != field; ++press) {
            QTest::keyClick(window(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
};

TEST_F(HeldDragTest, TheKeyboardTakingTheFocusToAFieldEndsTheDragFirst) {
    const struct {
        const char* box;
        QPointF pressed;
        QPointF moved; // the last point of the drag before the focus moves
        QPointF movedAfterTyping;
        Colour colourAtRelease; // what the drag had picked when it ended
    } cases[] = {
        {"picColorMap", {100, 100}, {120, 140}, {200, 30}, {0, 120, 140}},
        {"picOneColor", {0.5, 100}, {0.5, 160}, {0.5, 20}, {160, 0, 0}},
        {"picSlidePointer", {50, 100}, {50, 60}, {50, 240}, {60, 0, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.box);
        typeOver(hexField(), QStringLiteral("000000"));
        forms::PictureBox* box = picture(QString::fromLatin1(test.box));
        QTest::mousePress(window(), Qt::LeftButton, {}, inWindow(*box, test.pressed));
        QTest::mouseMove(window(), inWindow(*box, test.moved));
        tabTo(hexField());
        EXPECT_EQ(state().DragState, (std::array<forms::Integer, 2>{0, 0}))
            << "the drag ended as the focus left";
        EXPECT_EQ(state().StepSize, FineStepSize) << "as a release repaints at full detail";
        EXPECT_EQ(colour(), test.colourAtRelease);
        EXPECT_EQ(hexField()->selectedText(), hexField()->Text()) << "Tab selected the field";

        for (const char key : {'1', '2', '3', '4', '5', '6'}) {
            QTest::keyClick(window(), key);
        }
        ASSERT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("123456"));
        const QImage pointer = picture(QStringLiteral("picSlidePointer"))->picture();
        const QImage map = picture(QStringLiteral("picColorMap"))->picture();
        QTest::mouseMove(window(), inWindow(*box, test.movedAfterTyping));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow(*box, test.movedAfterTyping));
        EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("123456"));
        EXPECT_EQ(colour(), (Colour{0x12, 0x34, 0x56}));
        EXPECT_EQ(channelText(0), QStringLiteral("18"));
        EXPECT_EQ(picture(QStringLiteral("picSlidePointer"))->picture(), pointer)
            << "the slider pointer stays where the typed colour put it";
        EXPECT_EQ(picture(QStringLiteral("picColorMap"))->picture(), map);
        EXPECT_EQ(QApplication::focusWidget(), hexField());
        EXPECT_TRUE(messages.empty());
    }
}
