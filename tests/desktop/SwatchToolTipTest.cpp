// The swatch's tooltip and accessible description tell the colour's contrast
// against white and black, read again after every kind of change.
#include "ColourMenuFixture.h"
#include "FakeScreen.h"

#include <QAccessible>
#include <QToolTip>

namespace {

QString Line(const char* against, const char* ratio, const char* normal, const char* large) {
    return QStringLiteral("%1に対するコントラスト %2（通常の文字 %3、大きい文字 %4）")
        .arg(QString::fromUtf8(against), QString::fromUtf8(ratio), QString::fromUtf8(normal),
             QString::fromUtf8(large));
}

} // namespace

class SwatchToolTipTest : public ColourMenuTest {
protected:
    QString description() const {
        return QAccessible::queryAccessibleInterface(swatch())->text(QAccessible::Description);
    }
    void expectContrast(const QString& white, const QString& black, const char* hash) const {
        EXPECT_EQ(swatch()->toolTip(), white + QLatin1Char('\n') + black) << hash;
        const QString told = description();
        EXPECT_TRUE(told.startsWith(QString::fromLatin1(hash) + QStringLiteral("、")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("。") + white + QStringLiteral("、") + black +
                                  QStringLiteral("。")))
            << told.toStdString();
    }
};

TEST_F(SwatchToolTipTest, TooltipAndDescriptionFollowEveryChange) {
    // At start: black.
    expectContrast(Line("白", "21.00:1", "AAA", "AAA"), Line("黒", "1.00:1", "なし", "なし"),
                   "#000000");
    // Typed digits: #777777 just misses AA for normal text on white.
    typeHex(QStringLiteral("777777"));
    expectContrast(Line("白", "4.47:1", "なし", "AA"), Line("黒", "4.68:1", "AA", "AAA"),
                   "#777777");
    typeHex(QStringLiteral("767676"));
    expectContrast(Line("白", "4.54:1", "AA", "AAA"), Line("黒", "4.62:1", "AA", "AAA"), "#767676");
    // The bar and the map.
    pickOrange();
    expectContrast(Line("白", "2.39:1", "なし", "なし"), Line("黒", "8.77:1", "AAA", "AAA"),
                   "#FF8800");
    // A paste from the menu.
    setClipboard(QStringLiteral("white"));
    QMenu* menu = openMenu(map());
    ASSERT_NE(menu, nullptr);
    pasteItem(*menu)->trigger();
    menu->close();
    expectContrast(Line("白", "1.00:1", "なし", "なし"), Line("黒", "21.00:1", "AAA", "AAA"),
                   "#FFFFFF");
    // A decimal field typed into.
    auto* green = control<forms::TextBox>(QStringLiteral("txtColor(1)"));
    QTest::mouseClick(green, Qt::LeftButton);
    green->selectAll();
    QTest::keyClicks(green, QStringLiteral("0"));
    expectContrast(Line("白", "3.13:1", "なし", "AA"), Line("黒", "6.69:1", "AA", "AAA"),
                   "#FF00FF");
}

// A pick that rests on black and is cancelled leaves the tooltip as the
// restored colour has it, as every other view.
class SwatchToolTipPickTest : public SwatchToolTipTest {
protected:
    ScreenPickBackends backends() override { return FakeScreenBackends(screen, pointer); }

    FakeScreen* screen = nullptr;
    FakePointer* pointer = nullptr;
};

TEST_F(SwatchToolTipPickTest, ACancelledPickLeavesTheRestoredColoursContrast) {
    screen->colourAt = [](QPoint) { return qRgb(0, 0, 0); };
    typeHex(QStringLiteral("FF8800"));
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(pointer->grabbed);
    pointer->moveTo({10, 10});
    QCoreApplication::processEvents();
    ASSERT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("000000")) << "the preview";
    pointer->press(PickPointer::Key::Cancel);
    QCoreApplication::processEvents();
    ASSERT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF8800"));
    expectContrast(Line("白", "2.39:1", "なし", "なし"), Line("黒", "8.77:1", "AAA", "AAA"),
                   "#FF8800");
}

// A keyboard user sees what only tooltips tell: Tab onto the swatch or the
// eyedropper button shows its tooltip; a click does not.
TEST_F(SwatchToolTipPickTest, TabShowsTheSwatchsAndTheEyedroppersTooltips) {
    typeHex(QStringLiteral("FF8800"));
    auto* button = control<QWidget>(QStringLiteral("cmdScreenPick"));
    control<QWidget>(QStringLiteral("chkWebSafe"))->setFocus(Qt::TabFocusReason);
    for (QWidget* reached : {static_cast<QWidget*>(swatch()), button}) {
        SCOPED_TRACE(reached->objectName().toStdString());
        QToolTip::hideText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), reached);
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
        EXPECT_EQ(QToolTip::text(), reached->toolTip());
    }
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Ctrl+P"))) << "the eyedropper's keys";
    QToolTip::hideText();
    control<QWidget>(QStringLiteral("chkWebSafe"))->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(swatch(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), swatch());
    QTest::qWait(600);
    EXPECT_FALSE(QToolTip::isVisible()) << "a click shows none";
}
