// Performs user actions on the real picker window through Qt's window-system
// entry points, so focus changes, the implicit mouse grab, shortcuts and the
// key filters all take part as they do for a user.
#pragma once

#include "UserActions.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>

class DesktopIntegration;
class frmMain;

namespace forms {
class PictureBox;
} // namespace forms

namespace tintwell::test {

class WindowDriver {
public:
    // The driver works the whole program, so it brings the desktop integration
    // (keys on the boxes, the context menus) over the window, as main() does.
    explicit WindowDriver(frmMain& form);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    void perform(const UserAction& action);
    // Lets go of a held button, where the pointer last was.
    void releaseHeldButton();
    // Whether a button pressed on the window is still held.
    bool buttonHeld() const { return held_ != Qt::NoButton; }

private:
    forms::PictureBox* box(Target target) const;
    QPoint windowPoint(Target target, QPointF user) const;
    QPoint windowCentre(QWidget* widget) const;
    void press(const UserAction& action);
    void moveTo(QPoint point);
    void click(QWidget* widget);
    void paste(const QString& text);
    void desktopFault(int fault);

    frmMain& form_;
    std::unique_ptr<DesktopIntegration> desktop_;
    QPointer<forms::PictureBox> boxes_[3];
    QPointer<QWidget> channelButtons_[3];
    QPointer<QWidget> fields_[4];
    QPointer<QWidget> webSafe_;
    Qt::MouseButton held_ = Qt::NoButton;
    QPoint pointer_;                 // window coordinates of the pointer
    std::unique_ptr<QWidget> other_; // another window of the desktop
};

} // namespace tintwell::test
