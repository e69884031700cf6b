// The swatch's and the map's context menu as a user meets it: opened by the
// right button, the Menu key or Shift+F10, read item by item.
#pragma once

#include "DesktopFixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

class ColourMenuTest : public DesktopTest {
protected:
    enum class Opening { RightButton, MenuKey, ShiftF10 };

    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    forms::PictureBox* swatch() const { return picture(QStringLiteral("picSelectColor")); }

    // Orange: red 255 from the bar, green 136 and blue 0 from the map.
    void pickOrange() {
        click(picture(QStringLiteral("picOneColor")), {0.5, 255});
        click(map(), {136, 0});
    }
    // Six digits typed over the hex field's text, as a user types them.
    void typeHex(const QString& digits) {
        auto* hex = control<forms::TextBox>(QStringLiteral("txtHex"));
        QTest::mouseClick(hex, Qt::LeftButton);
        hex->selectAll();
        QTest::keyClicks(hex, digits);
    }

    // The open context menu, if any.
    static QMenu* openMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "no context menu";
        return menu;
    }
    // The box's menu opened the given way, the box focused first.
    static QMenu* openMenu(forms::PictureBox* box, Opening how = Opening::RightButton) {
        box->setFocus(Qt::TabFocusReason);
        switch (how) {
        case Opening::RightButton: {
            QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                      box->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(box, &request);
            break;
        }
        case Opening::MenuKey:
            QTest::keyClick(box, Qt::Key_Menu);
            break;
        case Opening::ShiftF10:
            QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
            break;
        }
        return openMenu();
    }

    static QStringList captions(const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            texts << action->text();
        }
        return texts;
    }
    static QAction* item(const QMenu& menu, const QString& caption) {
        for (QAction* action : menu.actions()) {
            if (action->text() == caption) {
                return action;
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    static QAction* pasteItem(const QMenu& menu) {
        return menu.findChild<QAction*>(QStringLiteral("actPasteColour"));
    }
    static QMenu* historyMenu(const QMenu& menu) {
        return menu.findChild<QMenu*>(QStringLiteral("colourHistoryMenu"));
    }
    // The history's items as the swatch's menu shows them now.
    QStringList historyCaptions() const {
        QMenu* menu = openMenu(swatch());
        QStringList texts;
        if (menu != nullptr) {
            texts = captions(*historyMenu(*menu));
            menu->close();
        }
        return texts;
    }
    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};
