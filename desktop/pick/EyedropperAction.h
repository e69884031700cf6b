// The eyedropper: a button beside the swatch, a shortcut and an item in the
// swatch's and the map's context menus, all one action that starts a pick
// from the screen, shows while one is under way and cancels it.
#pragma once

#include "Eyedropper.h"

#include <QIcon>
#include <QObject>

class QAction;
class QPushButton;
class QShortcut;

class EyedropperAction : public QObject {
public:
    EyedropperAction(frmMain& window, Eyedropper& picker);
    // The button, the shortcut and the menu item go with the integration.
    ~EyedropperAction() override;
    EyedropperAction(const EyedropperAction&) = delete;
    EyedropperAction& operator=(const EyedropperAction&) = delete;

    QAction* action() const { return action_; }
    QPushButton* button() const { return button_; }

    static QKeySequence Shortcut();
    // The eyedropper, one image per display scale.
    static QIcon Icon();

private:
    void triggered();
    void showState();

    Eyedropper& picker_;
    QAction* action_;     // owned by the window
    QPushButton* button_; // owned by the window
    QShortcut* escape_;   // owned by the window: Esc while the portal picks
};
