#include "FrameSettle.h"
#include "ProcessStart.h"
#include "TerminationSignals.h"
#include "core/AppInfo.h"
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>

namespace {

int RunWindow() {
    frmMain window;
    // Owned by the window: on Wayland its close waits for the frame it is owed.
    new SettledClose(window);
    // Made after the window and so gone before the controls it watches.
    const DesktopIntegration desktop(window, PlatformScreenPickBackends(&window));
    window.Show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto missing = MissingDisplay(std::span(argv, static_cast<std::size_t>(argc)))) {
        std::fprintf(stderr, "tintwell: %s\n", missing->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    UseUtf8CharacterType();
    QApplication::setApplicationName(QString::fromUtf8(appinfo::Title));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(appinfo::Major).arg(appinfo::Minor).arg(appinfo::Revision));
    QApplication::setDesktopFileName(QString::fromUtf8(appinfo::AppId));
    // The interface is Japanese whatever the system's language, Qt's own
    // texts (context menus, the message box's button) included.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    const TerminationSignals termination;
    int status = EXIT_FAILURE;
    // Caught here, so that the window and a pick under way (its grab of the
    // desktop's pointer and keyboard) are taken down before the program ends.
    try {
        status = RunWindow();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what()); // NOLINT: a plain C string
    } catch (...) {
        std::fprintf(stderr, "%s: an unknown exception\n", argv[0]); // NOLINT: a plain C string
    }
    termination.endAsSignalled();
    return status;
}
