/*
 * Watches the application's native xcb events and ends the event loop when the window is destroyed
 * while Qt still holds its handle. The application must outlive this object, whose destructor
 * removes the filter.
 */
#include "WindowDestroyedFromOutside.h"

#include <QCoreApplication>
#include <QWindow>
#include <xcb/xcb.h>

WindowDestroyedFromOutside::WindowDestroyedFromOutside(QWidget& window) : window_(&window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedFromOutside::~WindowDestroyedFromOutside() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowDestroyedFromOutside::nativeEventFilter(const QByteArray& eventType, void* message,
                                                   qintptr*) {
    if (eventType != "xcb_generic_event_t" || window_ == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client: 145 & 0x7F is 17, DestroyNotify.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    // A window Qt destroys itself has lost its handle by then; one destroyed
    // from outside still has it.
    const QWindow* handle = window_->windowHandle();
    const auto& destroyed = *static_cast<const xcb_destroy_notify_event_t*>(message);
    // handle() is tested first because winId() would create a missing native window.
    if (handle != nullptr && handle->handle() != nullptr && handle->winId() == destroyed.window) {
        QCoreApplication::exit(0);
    }
    return false;
}
