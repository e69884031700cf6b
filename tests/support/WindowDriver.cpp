/*
 * Carries out decoded actions on the live window by sending mouse and key events to its native
 * window, and pastes through the focused field's context menu. Box points go from user units to
 * window pixels first. The held button and the last pointer position are shared by all mouse
 * actions: while a button is held, presses and clicks become moves, until a release or a desktop
 * fault lets it go. The form must outlive the driver and have its native window before the first
 * action.
 */
#include "WindowDriver.h"

#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

namespace tintwell::test {

// Widgets are found by object name, so renaming one on the form breaks the lookup here. The box
// names follow the order of Target, which box() uses as an index, and slot 3 of the fields is the
// hex field.
WindowDriver::WindowDriver(frmMain& form)
    : form_(form), desktop_(std::make_unique<DesktopIntegration>(form)) {
    const char* const boxNames[] = {"picColorMap", "picOneColor", "picSlidePointer"};
    for (int index = 0; index < 3; ++index) {
        boxes_[index] = form.findChild<forms::PictureBox*>(QLatin1String(boxNames[index]));
        channelButtons_[index] =
            form.findChild<QWidget*>(QStringLiteral("optColor(%1)").arg(index));
        fields_[index] = form.findChild<QWidget*>(QStringLiteral("txtColor(%1)").arg(index));
    }
    fields_[3] = form.findChild<QWidget*>(QStringLiteral("txtHex"));
    webSafe_ = form.findChild<QWidget*>(QStringLiteral("chkWebSafe"));
}

// Defined here because the header only declares DesktopIntegration, and unique_ptr needs the full
// type to delete it.
WindowDriver::~WindowDriver() = default;

forms::PictureBox* WindowDriver::box(Target target) const {
    return boxes_[static_cast<int>(target)];
}

// Does not clamp: a point beyond the box's edge stays beyond it, so a drag can leave the box.
// Rounding to whole pixels comes last, after scaling.
QPoint WindowDriver::windowPoint(Target target, QPointF user) const {
    forms::PictureBox* picture = box(target);
    const QPointF local = picture->userScale().toSurface(user, QSizeF(picture->size()));
    return picture->mapTo(&form_, local.toPoint());
}

QPoint WindowDriver::windowCentre(QWidget* widget) const {
    return widget->mapTo(&form_, widget->rect().center());
}

// Expects the indexes the decoder gives: 0 to 2 for channel buttons, 0 to 3 for fields.
void WindowDriver::perform(const UserAction& action) {
    QWindow* window = form_.windowHandle();
    const auto modifiers = Qt::KeyboardModifiers::fromInt(action.modifiers);
    switch (action.kind) {
    case UserAction::Kind::Key:
        QTest::keyClick(window, static_cast<Qt::Key>(action.key), modifiers);
        break;
    case UserAction::Kind::Paste:
        paste(action.text);
        break;
    case UserAction::Kind::Press:
        press(action);
        break;
    case UserAction::Kind::Move:
        moveTo(windowPoint(action.target, action.point));
        break;
    case UserAction::Kind::Release:
        // With nothing held the action is dropped whole, and the pointer does not move either.
        if (held_ != Qt::NoButton) {
            moveTo(windowPoint(action.target, action.point));
            releaseHeldButton();
        }
        break;
    case UserAction::Kind::Tab:
        // Qt reports Shift+Tab as Key_Backtab with Shift, so both the key and the modifier change.
        QTest::keyClick(window, action.index == 1 ? Qt::Key_Backtab : Qt::Key_Tab,
                        action.index == 1 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    case UserAction::Kind::ChannelButton:
        click(channelButtons_[action.index]);
        break;
    case UserAction::Kind::WebSafeBox:
        click(webSafe_);
        break;
    case UserAction::Kind::FieldClick:
        click(fields_[action.index]);
        break;
    case UserAction::Kind::DesktopFault:
        desktopFault(action.index);
        break;
    }
    // Delivers what the action left in the queue, so a check made after perform() sees its
    // results.
    QCoreApplication::processEvents();
}

// A press lands inside its box; while a button is held the grab takes every
// other press as a move of the held one.
void WindowDriver::press(const UserAction& action) {
    forms::PictureBox* picture = box(action.target);
    QPoint point = windowPoint(action.target, action.point);
    const QRect inside(picture->mapTo(&form_, QPoint(0, 0)), picture->size());
    // QRect::right() is the last column inside, left + width - 1: a box at 10 that is 100 wide
    // clamps x to 10 to 109. A point beyond the edge would press whatever lies beside the box.
    point.setX(std::clamp(point.x(), inside.left(), inside.right()));
    point.setY(std::clamp(point.y(), inside.top(), inside.bottom()));
    if (held_ != Qt::NoButton) {
        moveTo(point);
        return;
    }
    // Recorded before the event goes out, so the state already says held while the handlers run.
    held_ = static_cast<Qt::MouseButton>(action.button);
    pointer_ = point;
    QTest::mousePress(form_.windowHandle(), held_, {}, point);
}

void WindowDriver::moveTo(QPoint point) {
    // Remembered because releaseHeldButton() takes no point and releases here.
    pointer_ = point;
    QTest::mouseMove(form_.windowHandle(), point);
}

void WindowDriver::releaseHeldButton() {
    if (held_ == Qt::NoButton) {
        return;
    }
    // The button is copied and the state cleared before the event, so a second call finds nothing
    // to release.
    const Qt::MouseButton button = held_;
    held_ = Qt::NoButton;
    QTest::mouseRelease(form_.windowHandle(), button, {}, pointer_);
}

void WindowDriver::click(QWidget* widget) {
    const QPoint point = windowCentre(widget);
    if (held_ != Qt::NoButton) {
        moveTo(point);
        return;
    }
    // A click presses and releases in one go, so held_ stays as it is and only the pointer is
    // noted.
    pointer_ = point;
    QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, {}, point);
}

// Another window shows while the fault lasts and receives the release of a
// held button, as another client does when it takes the pointer.
void WindowDriver::desktopFault(int fault) {
    // Made on the first fault and then reused, hidden in between.
    if (!other_) {
        other_ = std::make_unique<QWidget>();
        other_->resize(60, 40);
    }
    // Shown first, since the release below needs its native window. Fault 0 does no more than this
    // to the form.
    other_->show();
    other_->activateWindow();
    if (fault == 1) {
        form_.hide();
    } else if (fault == 2) {
        form_.showMinimized();
    }
    // Lets the loss of activation and the hiding or minimising take effect while the button is
    // still down, before the release goes elsewhere.
    QCoreApplication::processEvents();
    if (held_ != Qt::NoButton) {
        QTest::mouseRelease(other_->windowHandle(), held_, {}, QPoint(5, 5));
        held_ = Qt::NoButton;
    }
    other_->hide();
    // Brings the form back from both the hidden and the minimised state, so the next action finds
    // it visible.
    form_.showNormal();
    form_.activateWindow();
    QCoreApplication::processEvents();
}

// Through the focused field's own context menu: its Paste when the menu
// offers it, else the menu is closed again.
void WindowDriver::paste(const QString& text) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Without a focused line edit in this window nothing happens, and the clipboard keeps its
    // content.
    if (field == nullptr || field->window() != &form_) {
        return;
    }
    // Set before the menu is requested, because the field decides whether Paste is enabled when it
    // builds the menu.
    QGuiApplication::clipboard()->setText(text);
    const QPoint inside = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return;
    }
    QAction* pasteItem = nullptr;
    for (QAction* item : menu->actions()) {
        // Qt names the standard item edit-paste, so this does not depend on the translated label.
        // A disabled item counts as not offered.
        if (item->objectName() == QLatin1String("edit-paste") && item->isEnabled()) {
            pasteItem = item;
        }
    }
    // Closed before the item is triggered, so the paste runs without the popup. The item belongs
    // to the menu, so the trigger has to come before events are processed.
    menu->close();
    if (pasteItem != nullptr) {
        pasteItem->trigger();
    }
    QCoreApplication::processEvents(); // the menu, closed, is deleted
    // A window manager gives the window back its activation when the menu
    // goes; the offscreen platform and a bare X server leave it inactive.
    if (!form_.isActiveWindow()) {
        form_.activateWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace tintwell::test
