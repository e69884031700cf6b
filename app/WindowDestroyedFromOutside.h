// The main window destroyed by another client on the X server (a window
// manager's kill, `xdotool windowclose`): Qt sees no close and no last window
// closed, and the process would go on with no window to end it. The event
// loop ends with status 0 instead, as after a close.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class WindowDestroyedFromOutside final : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyedFromOutside(QWidget& window);
    ~WindowDestroyedFromOutside() override;
    WindowDestroyedFromOutside(const WindowDestroyedFromOutside&) = delete;
    WindowDestroyedFromOutside& operator=(const WindowDestroyedFromOutside&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
};
