// One pick through the desktop portal, for tests and scripts that watch the
// portal client from outside its process:
//
//   portal_probe [--pick] [--parent-window TEXT] [--limit MILLISECONDS]
//
// Prints "availability: NAME" once the portal has been asked, and with --pick the pick's outcome as
// one line: "picked #RRGGBB", "cancelled" or "failed: MESSAGE".
#include "desktop/pick/portal/DesktopPortal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <memory>

namespace {

const char* AvailabilityName(ColourPortal::Availability availability) {
    switch (availability) {
    case ColourPortal::Availability::Ready:
        return "Ready";
    case ColourPortal::Availability::Checking:
        return "Checking";
    case ColourPortal::Availability::NoSessionBus:
        return "NoSessionBus";
    case ColourPortal::Availability::NoPortal:
        return "NoPortal";
    case ColourPortal::Availability::VersionTooOld:
        return "VersionTooOld";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption pickOption(QStringLiteral("pick"));
    const QCommandLineOption parentOption(QStringLiteral("parent-window"), {},
                                          QStringLiteral("text"));
    const QCommandLineOption limitOption(QStringLiteral("limit"), {}, QStringLiteral("ms"),
                                         QStringLiteral("120000"));
    parser.addOptions({pickOption, parentOption, limitOption});
    parser.process(application);

    QTextStream out(stdout);
    const std::unique_ptr<ColourPortal> owned(
        NewDesktopPortal(nullptr, parser.value(limitOption).toInt()));
    ColourPortal& portal = *owned;
    // The portal's version comes as an answer, within the client's own limit.
    if (portal.availability() == ColourPortal::Availability::Checking) {
        QEventLoop checked;
        QObject::connect(&portal, &ColourPortal::availabilityChanged, &checked, &QEventLoop::quit);
        checked.exec();
    }
    out << "availability: " << AvailabilityName(portal.availability()) << Qt::endl;
    if (!parser.isSet(pickOption)) {
        return 0;
    }
    QObject::connect(&portal, &ColourPortal::picked, [&out](QRgb colour) {
        out << "picked #"
            << QString::number(colour & 0xFFFFFFU, 16).rightJustified(6, u'0').toUpper()
            << Qt::endl;
        QCoreApplication::quit();
    });
    QObject::connect(&portal, &ColourPortal::cancelled, [&out] {
        out << "cancelled" << Qt::endl;
        QCoreApplication::quit();
    });
    QObject::connect(&portal, &ColourPortal::failed, [&out](const QString& message) {
        out << "failed: " << message << Qt::endl;
        QCoreApplication::quit();
    });
    portal.pick(parser.value(parentOption));
    return QCoreApplication::exec();
}
