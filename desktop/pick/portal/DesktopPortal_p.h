// The desktop portal's Screenshot.PickColor over the session bus. The bus is
// checked at once; the portal's version is asked without blocking, within a
// limit long enough for a portal started on demand, and asked again whenever
// the portal's name appears on the bus. Each pick is one request object,
// subscribed to before the call, answered within a limit.
#pragma once

#include "desktop/pick/ColourPortal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <memory>

class QDBusPendingCallWatcher;

class DesktopPortal final : public ColourPortal, protected QDBusContext {
    Q_OBJECT
public:
    explicit DesktopPortal(QObject* parent = nullptr, int answerLimitMs = 120000,
                           int versionLimitMs = 5000);
    ~DesktopPortal() override;

    Availability availability() const override { return availability_; }
    void pick(const QString& parentWindow) override;
    void cancel() override;

private:
    // org.freedesktop.portal.Request.Response on a request object followed;
    // a slot, since QtDBus connects signals by signature.
    Q_SLOT void requestAnswered(uint response, const QVariantMap& results);
    void checkVersion();
    void versionAnswered(QDBusPendingCallWatcher* call);
    void endVersionCheck(Availability answer);
    void callReturned(QDBusPendingCallWatcher* call);
    void answerLimitReached();
    void follow(const QString& requestPath);
    void closeRequest();
    // Forgets the request: its subscriptions, its call and its limit.
    void endRequest();
    void failLater(const QString& message);

    QDBusConnection bus_;
    Availability availability_ = Availability::Checking;
    int answerLimitMs_;
    int versionLimitMs_;
    QTimer versionLimit_;
    std::unique_ptr<QDBusPendingCallWatcher> versionCall_;
    // The portal's name taken on the bus: a portal that has just started.
    QDBusServiceWatcher portalAppears_;
    QTimer answerLimit_;
    // The request object's paths subscribed to: the one we expect and, from
    // a portal that names another, the one it returns.
    QStringList followed_;
    // The request to close: the path returned once known, else the one expected.
    QString requestPath_;
    std::unique_ptr<QDBusPendingCallWatcher> call_;
    bool underWay_ = false;
};
