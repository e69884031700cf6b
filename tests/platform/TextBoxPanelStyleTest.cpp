// A text box whose panel is drawn once and copied looks exactly as the
// application's style draws it, in every state the panel shows.
#include "platform/TextBoxPanelStyle.h"

#include "platform/TextBox.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace forms {
namespace {

// The same box as the application's style paints it, panel drawn each time
// over the box filled in the window's colour.
QImage plainLook(TextBox& box) {
    QStyle* const cached = box.style();
    box.setStyle(QApplication::style());
    box.setAttribute(Qt::WA_OpaquePaintEvent, false);
    box.setAutoFillBackground(true);
    QImage plain = box.grab().toImage();
    box.setAutoFillBackground(false);
    box.setAttribute(Qt::WA_OpaquePaintEvent, true);
    box.setStyle(cached);
    return plain;
}

// Two boxes in a window; the boxes go before the window that holds them.
struct TwoBoxes {
    QWidget window;
    TextBox first{&window};
    TextBox second{&window};
};

TEST(TextBoxPanelStyleTest, CopiesLookLikeThePanelTheStyleDraws) {
    TwoBoxes boxes;
    QWidget& window = boxes.window;
    TextBox* const box = &boxes.first;
    TextBox* const other = &boxes.second;
    window.resize(200, 100);
    box->setGeometry(10, 10, 60, 22);
    box->setText(QStringLiteral("123"));
    other->setGeometry(10, 50, 60, 22);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(dynamic_cast<TextBoxPanelStyle*>(box->style()), nullptr);
    const auto check = [&](const char* state) {
        SCOPED_TRACE(state);
        // Twice: the first paint fills the cache, the second copies from it.
        for (int paint = 0; paint < 2; ++paint) {
            const QImage cached = box->grab().toImage();
            EXPECT_EQ(cached, plainLook(*box));
        }
    };
    check("without focus");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    check("with focus");
    other->setFocus();
    box->setEnabled(false);
    check("disabled");
}

} // namespace
} // namespace forms
