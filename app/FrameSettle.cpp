/*
 * Holds back a window's close on Wayland until an update request arrives or a time limit passes.
 * SettledClose ignores the first close event and starts a FrameSettle, whose callback closes the
 * window again with settled_ set, so that this second close passes the filter. On other platforms
 * closes pass untouched.
 */
#include "FrameSettle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

FrameSettle::FrameSettle(QWidget& window, std::function<void(bool)> settled, int limitMs)
    : settled_(std::move(settled)) {
    QWindow* const handle = window.windowHandle();
    if (!OnWayland() || handle == nullptr || !window.isVisible()) {
        // Queued, so that the callback never runs inside the constructor: SettledClose's uses
        // settle_, which is assigned only after the constructor returns.
        QMetaObject::invokeMethod(
            this, [this] { finish(false); }, Qt::QueuedConnection);
        return;
    }
    // Nothing new is committed, so no new frame is owed after the one waited for.
    window.setUpdatesEnabled(false);
    handle->installEventFilter(this);
    handle->requestUpdate();
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { finish(false); });
    limit_.start(limitMs);
}

bool FrameSettle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        watched->removeEventFilter(this);
        finish(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FrameSettle::finish(bool answered) {
    // The update request and the timer can both arrive; only the first reaches the callback.
    if (done_) {
        return;
    }
    done_ = true;
    limit_.stop();
    settled_(answered);
}

SettledClose::SettledClose(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

bool SettledClose::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close || settled_ || !OnWayland()) {
        return QObject::eventFilter(watched, event);
    }
    event->ignore();
    // A further close during the wait is ignored too, but starts no second wait.
    if (settle_ == nullptr) {
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): owned by this, its parent
        settle_ = new FrameSettle(window_, [this](bool) {
            settled_ = true;
            window_.close();
            // Ready for the window to be shown and closed again.
            window_.setUpdatesEnabled(true);
            settle_->deleteLater();
            settle_ = nullptr;
            settled_ = false;
        });
        settle_->setParent(this);
    }
    return true;
}
