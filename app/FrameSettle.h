// Hiding or destroying a window on Wayland while the compositor still owes
// it a frame callback lets Qt 6.4's wayland plugin destroy that callback on
// the main thread while its frame thread destroys it too, which aborts in
// libwayland (wl_proxy_unref). These wait for the owed frame first.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Stops the window's painting (it is about to go) and calls `settled` once
// the compositor has answered the window's last frame: Qt delivers an update
// request only after that answer. Elsewhere than on Wayland, or once
// `limitMs` have passed (a compositor owes no answer to a hidden window),
// `settled` is called all the same, with false.
class FrameSettle : public QObject {
public:
    FrameSettle(QWidget& window, std::function<void(bool answered)> settled, int limitMs = 500);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void finish(bool answered);

    std::function<void(bool)> settled_;
    QTimer limit_;
    bool done_ = false;
};

// The window's close on Wayland waits for its owed frame, then goes ahead.
class SettledClose : public QObject {
public:
    explicit SettledClose(QWidget& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& window_;
    FrameSettle* settle_ = nullptr; // a child, while the close waits
    bool settled_ = false;
};
