// The caret a key lights: its release paints nothing the screen does not
// already show, and the caret blinks on as Qt's line edit blinks it.
#include "platform/TextBox.h"
#include "tests/platform/FormFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

using forms::TextBox;

// Counts the paint events that reach one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

class TextBoxCaretTest : public testing::Test {
protected:
    void SetUp() override {
        form.resize(240, 80);
        box->setGeometry(10, 10, 120, 24);
        box->setText("abc");
        ASSERT_TRUE(formtest::showActive(form));
        box->setFocus();
        box->setCursorPosition(3);
        settle();
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime); }

    static void settle() {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
    }
    // Paints of the box while `step` runs and its updates reach the screen.
    int paintsDuring(const std::function<void()>& step) {
        const PaintCounter counter(*box);
        step();
        settle();
        return counter.paints;
    }

    const int flashTime = QApplication::cursorFlashTime();
    formtest::TestForm form;
    TextBox* const box = new TextBox(&form);
};

TEST_F(TextBoxCaretTest, AReleaseRightAfterItsPressPaintsNothingAndTheCaretBlinksOn) {
    QApplication::setCursorFlashTime(1000);
    EXPECT_GE(paintsDuring([&] { QTest::keyPress(box, Qt::Key_D); }), 1);
    EXPECT_EQ(box->text(), "abcd");
    const QImage lit = box->grab().toImage();
    EXPECT_EQ(paintsDuring([&] { QTest::keyRelease(box, Qt::Key_D); }), 0)
        << "the press has just lit the caret: the same pixels";
    EXPECT_EQ(box->grab().toImage(), lit) << "the caret is lit after the release";
    // The blinking goes on: the caret goes out within a blink, and is painted.
    QElapsedTimer waited;
    waited.start();
    const PaintCounter counter(*box);
    while (box->grab().toImage() == lit && waited.elapsed() < 3 * 1000) {
        QTest::qWait(20);
    }
    EXPECT_NE(box->grab().toImage(), lit) << "the caret blinks";
    EXPECT_GE(counter.paints, 1);
}

// Held past a quarter of the blink, the caret may have gone out: the
// release lights it again and paints it, as Qt's line edit does.
TEST_F(TextBoxCaretTest, AReleaseAfterALongHoldPaintsTheCaretAgain) {
    QApplication::setCursorFlashTime(40);
    QTest::keyPress(box, Qt::Key_D);
    settle();
    QTest::qWait(30);
    EXPECT_GE(paintsDuring([&] { QTest::keyRelease(box, Qt::Key_D); }), 1);
}

// A key the box refuses (locked) lit nothing: its release is Qt's own.
TEST_F(TextBoxCaretTest, AReleaseAfterARefusedKeyIsLeftToTheLineEdit) {
    QApplication::setCursorFlashTime(1000);
    box->setLocked(true);
    QTest::keyPress(box, Qt::Key_D);
    settle();
    EXPECT_EQ(box->text(), "abc");
    EXPECT_GE(paintsDuring([&] { QTest::keyRelease(box, Qt::Key_D); }), 1);
}

} // namespace
