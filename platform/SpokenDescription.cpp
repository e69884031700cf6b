/*
 * Sends a property-change signal carrying the words to be spoken on the accessibility bridge's own
 * D-Bus connection, and can follow it with Qt's own description event. SendDescriptionText builds
 * the signal by hand, while RefreshDescription goes through QAccessible. SpeakDescriptionChange
 * runs them in that order, so that the desktop, having taken the spoken words for the description,
 * is told last to read the real one.
 */
#include "SpokenDescription.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace forms {
namespace {

// Where the desktop's accessibility bridge keeps its objects, and the name
// of its connection to the accessibility bus.
constexpr auto ObjectPathPrefix = "/org/a11y/atspi/accessible/";
constexpr auto RootPath = "/org/a11y/atspi/accessible/root";
constexpr auto BridgeConnection = "a11y";

// The application's reference that every event of the bridge carries: its
// name on the bus and its root's path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace forms

// Stands outside the namespace because the macro specialises a global template, and before the
// first QVariant::fromValue of the type.
Q_DECLARE_METATYPE(forms::ObjectReference)

namespace forms {

void SendDescriptionText(QObject& object, const QString& spoken) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&object);
    // Looks up an existing connection by name and opens none; without one, isConnected() is false
    // and nothing is sent.
    const QDBusConnection bus(QString::fromLatin1(BridgeConnection));
    if (face != nullptr && bus.isConnected()) {
        // QtDBus can marshal the struct only once its operators are registered; the static does so
        // once, before the first send.
        static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
        Q_UNUSED(registered);
        QDBusMessage message = QDBusMessage::createSignal(
            QString::fromLatin1(ObjectPathPrefix) + QString::number(QAccessible::uniqueId(face)),
            QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
        const ObjectReference root{bus.baseService(),
                                   QDBusObjectPath(QString::fromLatin1(RootPath))};
        message << QStringLiteral("accessible-description") << 0 << 0
                << QVariant::fromValue(QDBusVariant(spoken)) << QVariant::fromValue(root);
        bus.send(message);
    }
}

void RefreshDescription(QObject& object) {
    QAccessibleEvent change(&object, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&change);
}

void SpeakDescriptionChange(QObject& object, const QString& spoken) {
    SendDescriptionText(object, spoken);
    RefreshDescription(object);
}

} // namespace forms
