// Typing and pasting into the window's text fields as a user does.
#pragma once

#include "PickerFixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

class TextInputTest : public PickerTest {
protected:
    forms::TextBox* field(const QString& name) const { return control<forms::TextBox>(name); }
    forms::TextBox* channelField(int index) const {
        return field(QStringLiteral("txtColor(%1)").arg(index));
    }
    forms::TextBox* hexField() const { return field(QStringLiteral("txtHex")); }
    QWindow* window() const { return form->windowHandle(); }
    QPoint centreOf(const QWidget& widget) const {
        return widget.mapTo(form.get(), widget.rect().center());
    }

    // A click into the field: the field takes the focus and raises GotFocus.
    void focus(QWidget* widget) const {
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(*widget));
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    // Leaves the field for the swatch, which has no handlers.
    void leave() const {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          centreOf(*picture(QStringLiteral("picSelectColor"))));
    }
    // Focuses the field, selects its text with the context menu and types over it.
    void typeOver(forms::TextBox* box, const QString& keys) const {
        focus(box);
        chooseFromContextMenu(box, QStringLiteral("select-all"));
        QTest::keyClicks(box, keys);
    }
    // Focuses the field and pastes over its whole text through the context menu.
    void pasteOver(forms::TextBox* box, const QString& pasted) const {
        focus(box);
        QApplication::clipboard()->setText(pasted);
        chooseFromContextMenu(box, QStringLiteral("select-all"));
        chooseFromContextMenu(box, QStringLiteral("edit-paste"));
    }
    // A right click on the box and a click on one of its menu's actions;
    // false when the action is not there or not enabled.
    bool chooseFromContextMenu(QWidget* box, const QString& actionName) const {
        QTest::mouseClick(window(), Qt::RightButton, {}, centreOf(*box));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            ADD_FAILURE() << "no context menu";
            return false;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == actionName) {
                chosen = action;
            }
        }
        const bool available = chosen != nullptr && chosen->isEnabled();
        if (available) {
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(chosen).center());
        } else {
            menu->close();
        }
        QCoreApplication::processEvents();
        return available;
    }
    // Shift and a digit key of the main keyboard as an X server sends them:
    // the shifted symbol, with the digit key's scan code.
    static void shiftedDigit(QWidget* box, int digit) {
        static constexpr Qt::Key symbols[] = {
            Qt::Key_ParenRight, Qt::Key_Exclam,   Qt::Key_At,          Qt::Key_NumberSign,
            Qt::Key_Dollar,     Qt::Key_Percent,  Qt::Key_AsciiCircum, Qt::Key_Ampersand,
            Qt::Key_Asterisk,   Qt::Key_ParenLeft};
        static constexpr char texts[] = ")!@#$%^&*(";
        const quint32 scanCode = digit == 0 ? 19 : 9 + digit;
        QTest::keyPress(box, Qt::Key_Shift, Qt::ShiftModifier);
        QKeyEvent press(QEvent::KeyPress, symbols[digit], Qt::ShiftModifier, scanCode, 0, 1,
                        QString(QLatin1Char(texts[digit])));
        QApplication::sendEvent(box, &press);
        QTest::keyRelease(box, Qt::Key_Shift);
    }

    std::array<forms::Integer, 3> colour() const { return state().ColorValue; }
    void tickWebSafe() const {
        QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                          QPoint(8, 8));
    }
};

using Colour = std::array<forms::Integer, 3>;
