#include "core/AppInfo.h"
#include "core/frmMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(appinfo::Title));
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(appinfo::Major).arg(appinfo::Minor).arg(appinfo::Revision));
    QApplication::setDesktopFileName(QStringLiteral("tintwell"));
    frmMain window;
    window.Show();
    return QApplication::exec();
}
