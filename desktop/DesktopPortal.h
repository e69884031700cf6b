// The desktop portal's Screenshot.PickColor over the session bus. The bus and
// the portal's version are checked once, with a bounded wait; each pick is one
// request object, subscribed to before the call, answered within a limit.
#pragma once

#include "ColourPortal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <memory>

class QDBusPendingCallWatcher;

class DesktopPortal final : public ColourPortal, protected QDBusContext {
    Q_OBJECT
public:
    explicit DesktopPortal(QObject* parent = nullptr, int answerLimitMs = 120000);
    ~DesktopPortal() override;

    Availability availability() const override { return availability_; }
    void pick(const QString& parentWindow) override;
    void cancel() override;

private:
    // org.freedesktop.portal.Request.Response on a request object followed;
    // a slot, since QtDBus connects signals by signature.
    Q_SLOT void requestAnswered(uint response, const QVariantMap& results);
    void callReturned(QDBusPendingCallWatcher* call);
    void answerLimitReached();
    void follow(const QString& requestPath);
    void closeRequest();
    // Forgets the request: its subscriptions, its call and its limit.
    void endRequest();
    void failLater(const QString& message);

    QDBusConnection bus_;
    Availability availability_;
    int answerLimitMs_;
    QTimer answerLimit_;
    // The request object's paths subscribed to: the one we expect and, from
    // a portal that names another, the one it returns.
    QStringList followed_;
    // The request to close: the path returned once known, else the one expected.
    QString requestPath_;
    std::unique_ptr<QDBusPendingCallWatcher> call_;
    bool underWay_ = false;
};
