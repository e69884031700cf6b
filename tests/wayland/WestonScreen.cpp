/*
 * Takes a picture of the weston output by running an external tool, and searches it for smaller
 * pictures by comparing raw pixel rows. Screenshots leave here already normalised by DevicePixels;
 * the search functions convert nothing, so the other picture must have been through it too.
 */
#include "WestonScreen.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

double WestonScale() {
    return qEnvironmentVariable("TINTWELL_WESTON_SCALE", QStringLiteral("1")).toDouble();
}

QImage WestonScreenshot(QString& problem) {
    // It writes its picture into its working folder under a name of its own.
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
    // Also false when the tool could not be started, and then the error text after the colon is
    // empty.
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        problem = QStringLiteral("weston-screenshooter failed: ") +
                  QString::fromLocal8Bit(shooter.readAllStandardError());
        return {};
    }
    const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (pictures.size() != 1) {
        problem = QStringLiteral("weston-screenshooter wrote no picture");
        return {};
    }
    // The pixels are loaded here, before the folder and its file are deleted on return.
    return DevicePixels(QImage(QDir(folder.path()).filePath(pictures.first())));
}

QImage DevicePixels(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

namespace {

// Checks no bounds: callers must keep the part inside the whole.
bool RowAt(const QImage& whole, const QImage& part, int partRow, QPoint at) {
    const auto* wholeRow = reinterpret_cast<const quint32*>(whole.constScanLine(at.y() + partRow));
    return std::memcmp(wholeRow + at.x(), part.constScanLine(partRow),
                       static_cast<std::size_t>(part.width()) * sizeof(quint32)) == 0;
}

} // namespace

bool ImageAt(const QImage& whole, const QImage& part, QPoint at) {
    if (at.x() < 0 || at.y() < 0 || at.x() + part.width() > whole.width() ||
        at.y() + part.height() > whole.height()) {
        return false;
    }
    for (int row = 0; row < part.height(); ++row) {
        if (!RowAt(whole, part, row, at)) {
            return false;
        }
    }
    return true;
}

std::optional<QPoint> FindImage(const QImage& whole, const QImage& part) {
    // A whole 100 wide and a part 30 wide try x from 0 to 70; a larger part is never tried.
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            // The first row rules out most places cheaply.
            if (RowAt(whole, part, 0, {x, y}) && ImageAt(whole, part, {x, y})) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}
