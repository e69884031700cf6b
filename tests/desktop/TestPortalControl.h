// The control interface of test_portal.py: how its PickColor answers, and
// what the client asked of it.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace testportal {

constexpr int ControlPatienceMs = 10000;

struct PortalCall {
    QString method;
    QString parentWindow;
    QString token;
    QString path;
};

// A call of the control interface. Plain messages: an interface object would
// introspect, and QtDBus keeps what it learns to the end of the process.
template <class... Arguments>
QDBusMessage Control(const QString& method, const Arguments&... arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.example.TintwellTestPortal"),
                                       QStringLiteral("/org/example/TintwellTestPortal"),
                                       QStringLiteral("org.example.TintwellTestPortal"), method);
    call.setArguments({QVariant::fromValue(arguments)...});
    return QDBusConnection::sessionBus().call(call, QDBus::Block, ControlPatienceMs);
}

// How PickColor answers from now on (test_portal.py lists the behaviours);
// the calls made so far are forgotten.
inline ::testing::AssertionResult Script(const QString& behaviour, const QList<double>& colour = {},
                                         uint version = 2) {
    const QDBusMessage reply = Control(QStringLiteral("Script"), behaviour, colour, version);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return ::testing::AssertionFailure() << reply.errorMessage().toStdString();
    }
    return ::testing::AssertionSuccess();
}

inline std::vector<PortalCall> Calls() {
    const QDBusMessage reply = Control(QStringLiteral("Calls"));
    std::vector<PortalCall> calls;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        ADD_FAILURE() << reply.errorMessage().toStdString();
        return calls;
    }
    const auto array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        PortalCall call;
        array.beginStructure();
        array >> call.method >> call.parentWindow >> call.token >> call.path;
        array.endStructure();
        calls.push_back(call);
    }
    array.endArray();
    return calls;
}

// The calls once there are `count` of them, or those there are when the
// patience runs out: the callers check how many came.
inline std::vector<PortalCall> CallsOnceThere(std::size_t count) {
    std::vector<PortalCall> calls;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            calls = Calls();
            return calls.size() >= count;
        },
        ControlPatienceMs));
    return calls;
}

} // namespace testportal
