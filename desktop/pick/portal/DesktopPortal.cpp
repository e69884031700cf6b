#include "DesktopPortal.h"

#include "DesktopPortal_p.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// PickColor came with version 2 of the Screenshot portal.
constexpr uint PickColorVersion = 2;

ColourPortal::Availability VersionAvailability(const QDBusPendingReply<QDBusVariant>& reply) {
    if (reply.isError()) {
        return ColourPortal::Availability::NoPortal;
    }
    return reply.value().variant().toUInt() >= PickColorVersion
               ? ColourPortal::Availability::Ready
               : ColourPortal::Availability::VersionTooOld;
}

// The request object's path the portal makes for our token: our unique name
// without ':' and with '_' for '.'.
QString RequestPath(QString uniqueName, const QString& token) {
    uniqueName.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return DesktopPath + QStringLiteral("/request/") + uniqueName + QLatin1Char('/') + token;
}

// Unique per pick, and not guessable by another client that would answer in
// the portal's place.
QString NewToken() {
    return QStringLiteral("tintwell_%1")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QString UnavailableMessage(ColourPortal::Availability availability) {
    switch (availability) {
    case ColourPortal::Availability::NoSessionBus:
        return QStringLiteral("セッションバスに接続できないため、画面から色を取得できません。");
    case ColourPortal::Availability::NoPortal:
        return QStringLiteral("デスクトップポータルのスクリーンショット機能が見つからないため、"
                              "画面から色を取得できません。");
    case ColourPortal::Availability::VersionTooOld:
        return QStringLiteral("デスクトップポータルが古く、画面からの色の取得に対応していません。");
    case ColourPortal::Availability::Checking:
        return QStringLiteral("デスクトップポータルを探しているところです。少し待ってから、もう一度"
                              "お試しください。");
    case ColourPortal::Availability::Ready:
        break;
    }
    return {};
}

QString PortalErrorMessage(const QString& detail) {
    return QStringLiteral(
               "画面から色を取得できませんでした。デスクトップポータルがエラーを返しました"
               "（%1）。")
        .arg(detail);
}

QString NoAnswerMessage(int limitMs) {
    return QStringLiteral(
               "画面から色を取得できませんでした。デスクトップポータルが%1秒以内に応答しませ"
               "んでした。")
        .arg(QString::number(limitMs / 1000.0));
}

QString NoColourMessage() {
    return QStringLiteral(
        "画面から色を取得できませんでした。デスクトップポータルの応答に色がありません"
        "でした。");
}

} // namespace

DesktopPortal::DesktopPortal(QObject* parent, int answerLimitMs, int versionLimitMs)
    : ColourPortal(parent), bus_(QDBusConnection::sessionBus()), answerLimitMs_(answerLimitMs),
      versionLimitMs_(versionLimitMs) {
    answerLimit_.setSingleShot(true);
    connect(&answerLimit_, &QTimer::timeout, this, &DesktopPortal::answerLimitReached);
    // Without a bus a call is never answered, however long the wait.
    if (!bus_.isConnected()) {
        availability_ = Availability::NoSessionBus;
        return;
    }
    versionLimit_.setSingleShot(true);
    connect(&versionLimit_, &QTimer::timeout, this,
            [this] { endVersionCheck(Availability::NoPortal); });
    // A portal that was missing or too slow is there once its name is taken.
    portalAppears_.setConnection(bus_);
    portalAppears_.setWatchMode(QDBusServiceWatcher::WatchForRegistration);
    portalAppears_.addWatchedService(Service);
    connect(&portalAppears_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (availability_ != Availability::Ready && availability_ != Availability::Checking) {
            checkVersion();
        }
    });
    checkVersion();
}

DesktopPortal::~DesktopPortal() {
    // The portal's dialog must not outlive the window that asked for it.
    if (underWay_) {
        closeRequest();
        call_.reset(); // not inside its own signal here
        endRequest();
    }
}

void DesktopPortal::checkVersion() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        Service, DesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << ScreenshotInterface << QStringLiteral("version");
    // Asked, not waited for: a portal started on demand takes a moment, and
    // the window must not wait for it.
    versionCall_ = std::make_unique<QDBusPendingCallWatcher>(bus_.asyncCall(get, versionLimitMs_));
    connect(versionCall_.get(), &QDBusPendingCallWatcher::finished, this,
            &DesktopPortal::versionAnswered);
    versionLimit_.start(versionLimitMs_);
    if (availability_ != Availability::Checking) {
        availability_ = Availability::Checking;
        emit availabilityChanged();
    }
}

void DesktopPortal::versionAnswered(QDBusPendingCallWatcher* call) {
    endVersionCheck(VersionAvailability(*call));
}

void DesktopPortal::endVersionCheck(Availability answer) {
    versionLimit_.stop();
    if (versionCall_) {
        // It may be the sender whose signal is being handled.
        versionCall_->disconnect(this);
        versionCall_.release()->deleteLater();
    }
    if (availability_ != answer) {
        availability_ = answer;
        emit availabilityChanged();
    }
}

void DesktopPortal::pick(const QString& parentWindow) {
    if (underWay_) {
        cancel();
    }
    if (availability_ != Availability::Ready) {
        failLater(UnavailableMessage(availability_));
        return;
    }
    const QString token = NewToken();
    underWay_ = true;
    requestPath_ = RequestPath(bus_.baseService(), token);
    // Before the call: the answer may come before the call's own reply.
    follow(requestPath_);

    QDBusMessage call = QDBusMessage::createMethodCall(Service, DesktopPath, ScreenshotInterface,
                                                       QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    call_ = std::make_unique<QDBusPendingCallWatcher>(bus_.asyncCall(call, answerLimitMs_));
    connect(call_.get(), &QDBusPendingCallWatcher::finished, this, &DesktopPortal::callReturned);
    answerLimit_.start(answerLimitMs_);
}

void DesktopPortal::cancel() {
    if (!underWay_) {
        return;
    }
    closeRequest();
    endRequest();
    emit cancelled();
}

void DesktopPortal::callReturned(QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        const QDBusError error = reply.error();
        const bool noAnswer =
            error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout;
        // A portal too slow to reply may still have made the request.
        if (noAnswer) {
            closeRequest();
        }
        endRequest();
        emit failed(
            noAnswer ? NoAnswerMessage(answerLimitMs_)
                     : PortalErrorMessage(error.name() + QStringLiteral(": ") + error.message()));
        return;
    }
    // A portal older than the handle_token convention names its own path.
    const QString handle = reply.value().path();
    if (handle != requestPath_) {
        follow(handle);
        requestPath_ = handle;
    }
}

void DesktopPortal::requestAnswered(uint response, const QVariantMap& results) {
    if (!underWay_ || !followed_.contains(message().path())) {
        return;
    }
    endRequest();
    switch (response) {
    case 0:
        if (const auto colour = PortalReplyColour(results.value(QStringLiteral("color")))) {
            emit picked(*colour);
        } else {
            emit failed(NoColourMessage());
        }
        return;
    case 1: // cancelled by the user
    case 2: // ended otherwise; some backends answer a user's cancel so
        emit cancelled();
        return;
    default:
        emit failed(PortalErrorMessage(QStringLiteral("response %1").arg(response)));
        return;
    }
}

void DesktopPortal::answerLimitReached() {
    if (!underWay_) {
        return;
    }
    closeRequest();
    endRequest();
    emit failed(NoAnswerMessage(answerLimitMs_));
}

void DesktopPortal::follow(const QString& requestPath) {
    bus_.connect(Service, requestPath, RequestInterface, QStringLiteral("Response"), this,
                 SLOT(requestAnswered(uint, QVariantMap)));
    followed_ << requestPath;
}

void DesktopPortal::closeRequest() {
    // Its reply tells nothing we act on: the request ends here either way.
    bus_.send(QDBusMessage::createMethodCall(Service, requestPath_, RequestInterface,
                                             QStringLiteral("Close")));
}

void DesktopPortal::endRequest() {
    for (const QString& path : std::as_const(followed_)) {
        bus_.disconnect(Service, path, RequestInterface, QStringLiteral("Response"), this,
                        SLOT(requestAnswered(uint, QVariantMap)));
    }
    followed_.clear();
    requestPath_.clear();
    answerLimit_.stop();
    if (call_) {
        // It may be the sender whose signal is being handled.
        call_->disconnect(this);
        call_.release()->deleteLater();
    }
    underWay_ = false;
}

void DesktopPortal::failLater(const QString& message) {
    // After pick returns, as every other answer comes.
    QMetaObject::invokeMethod(
        this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
}

ColourPortal* NewDesktopPortal(QObject* owner, int answerLimitMs, int versionLimitMs) {
    return new DesktopPortal(owner, answerLimitMs, versionLimitMs); // NOLINT: owned by owner
}

int PortalLevel(double channel) {
    return static_cast<int>(std::clamp(std::floor(channel * 255 + 0.5), 0.0, 255.0));
}

std::optional<QRgb> PortalReplyColour(const QVariant& color) {
    // Inside a{sv} a structure arrives still marshalled.
    if (color.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return std::nullopt;
    }
    std::array<double, 3> channels{};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    if (!std::all_of(channels.begin(), channels.end(), [](double c) { return std::isfinite(c); })) {
        return std::nullopt;
    }
    return qRgb(PortalLevel(channels[0]), PortalLevel(channels[1]), PortalLevel(channels[2]));
}
