#include "core/AppInfo.h"
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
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
    frmMain window;
    // Made after the window and so gone before the controls it watches.
    const DesktopIntegration desktop(window);
    window.Show();
    return QApplication::exec();
}
