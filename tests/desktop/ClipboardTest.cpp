// Copying the colour from the swatch and the map, and what a drag from the swatch carries.
#include "DesktopFixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

// Drives the window with synthetic presses, keys and context-menu events and compares what lands
// on the clipboard with fixed texts for orange. Each test first sets the colour through the bar
// and the map, then reads the menu as the application's active popup. A menu left open would
// therefore be taken for the next one, so the tests close it before they go on. The tests also
// check that copying leaves the colour and the map point as they were.
class ClipboardTest : public DesktopTest {
protected:
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    forms::PictureBox* swatch() const { return picture(QStringLiteral("picSelectColor")); }

    // Orange: red 255 from the bar, green 136 and blue 0 from the map.
    void pickOrange() {
        click(picture(QStringLiteral("picOneColor")), {0.5, 255});
        click(map(), {136, 0});
    }

    static QMenu* openMenu() {
        // Gives null, with a failure recorded, when no popup is open or the popup is not a QMenu.
        // The check does not stop the test, so callers assert on the result before they use it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "no context menu";
        return menu;
    }

    static QStringList captions(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            texts << action->text();
        }
        return texts;
    }
};

TEST_F(ClipboardTest, ContextMenuCopiesTheColourInThreeSpellings) {
    pickOrange();
    // Runs parallel to the list below: caption and copied text share an index. The whole list is
    // compared, so an extra or reordered entry fails too.
    const QStringList expected{QStringLiteral("コピー: #FF8800"), QStringLiteral("コピー: FF8800"),
                               QStringLiteral("コピー: rgb(255, 136, 0)")};
    const QStringList copied{QStringLiteral("#FF8800"), QStringLiteral("FF8800"),
                             QStringLiteral("rgb(255, 136, 0)")};
    for (forms::PictureBox* box : {swatch(), map()}) {
        for (int entry = 0; entry < 3; ++entry) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      box->mapToGlobal(QPoint(5, 5)));
            // The event is delivered synchronously, and the popup is looked up right after it, so
            // the handler has to return with the menu still open.
            QApplication::sendEvent(box, &request);
            QMenu* menu = openMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(captions(*menu), expected) << box->objectName().toStdString();
            // Emptied before the trigger, so the text compared below can only come from this
            // entry.
            QGuiApplication::clipboard()->clear();
            menu->actions().at(entry)->trigger();
            menu->close();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), copied.at(entry));
        }
    }
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{255, 136, 0}))
        << "copying changes nothing";
}

// A right press on the map picks the point as any button does; the menu then
// takes the release, and the drag it began must not go on under the pointer.
TEST_F(ClipboardTest, RightPressOnTheMapPicksThePointAndEndsItsDrag) {
    pickOrange();
    QWindow* window = form->windowHandle();
    // Turns a point in the map's own units into window pixels, since the mouse events below go to
    // the QWindow and not to the map.
    const auto at = [this](QPointF user) {
        return map()->mapTo(form.get(),
                            map()->userScale().toSurface(user, QSizeF(map()->size())).toPoint());
    };
    QTest::mousePress(window, Qt::RightButton, {}, at({60, 70}));
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Green 60 is 3C and blue 70 is 46; red keeps the 255 picked from the bar.
    EXPECT_EQ(captions(*menu).first(), QStringLiteral("コピー: #FF3C46"));
    EXPECT_EQ(state().DragState[1], 0);
    menu->close();
    // A drag still alive would follow this move and make the colour 255, 200, 200.
    QTest::mouseMove(window, at({200, 200}));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{255, 60, 70}));
}

TEST_F(ClipboardTest, CtrlCCopiesHashHexFromTheSwatchAndTheMap) {
    pickOrange();
    for (forms::PictureBox* box : {swatch(), map()}) {
        // Both boxes copy the same text, so without this the swatch's copy could pass for the
        // map's.
        QGuiApplication::clipboard()->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF8800"))
            << box->objectName().toStdString();
    }
    // The key press on the map must not move its point either.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{136, 0}));
}
