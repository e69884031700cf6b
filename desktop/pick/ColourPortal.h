// The desktop portal's colour picking, behind an interface so that tests can replace the bus.
#pragma once

#include <QObject>
#include <QRgb>
#include <QString>
#include <QWindow>

class ColourPortal : public QObject {
    Q_OBJECT
public:
    // Why picking through the portal cannot start; Ready when it can, and
    // Checking until the portal has been asked.
    enum class Availability { Ready, Checking, NoSessionBus, NoPortal, VersionTooOld };

    using QObject::QObject;

    // The parent_window argument of a portal call, by which the portal places
    // its dialog over ours: "x11:" and the window's XID in hex on X11. On
    // Wayland it would be "wayland:" and a handle exported through
    // xdg-foreign, which Qt 6.4 does not offer, so it stays empty there as on
    // any other platform.
    static QString ParentWindow(const QString& platformName, WId window);
    static QString ParentWindow(const QWindow& window);

    virtual Availability availability() const = 0;
    // Starts one pick; exactly one of picked, cancelled or failed follows.
    virtual void pick(const QString& parentWindow) = 0;
    // Cancels the pick under way (Request.Close); cancelled follows.
    virtual void cancel() = 0;

signals:
    void picked(QRgb colour);
    void cancelled();
    void failed(const QString& message);
    // availability() has a new answer.
    void availabilityChanged();
};
