// The icon read from its files on each request answers as QIcon's own engine
// does from the same files, at every size asked and in every mode.
#include "platform/FileIcon.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A ring-like picture: a gradient, so a scaled copy differs from a cropped one.
QImage Picture(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size, size);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    painter.setBrush(gradient);
    painter.drawEllipse(1, 1, size - 2, size - 2);
    return image;
}

TEST(FileIconTest, AnswersAsQIconFromTheSameFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::pair<QSize, QString>> files;
    QIcon standard;
    for (const int size : {16, 32, 64}) {
        const QString path = folder.filePath(QStringLiteral("icon-%1.png").arg(size));
        ASSERT_TRUE(Picture(size).save(path));
        files.emplace_back(QSize(size, size), path);
        standard.addFile(path, QSize(size, size));
    }
    const QIcon icon = forms::FileIcon(files);
    EXPECT_EQ(icon.availableSizes(), standard.availableSizes());
    for (const int size : {8, 16, 20, 32, 48, 64, 100}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QSize wanted(size, size);
            EXPECT_EQ(icon.actualSize(wanted, mode), standard.actualSize(wanted, mode)) << size;
            EXPECT_EQ(icon.pixmap(wanted, mode).toImage(), standard.pixmap(wanted, mode).toImage())
                << size << " in mode " << mode;
        }
    }
}

TEST(FileIconTest, NoFilesIsAnEmptyPicture) {
    const QIcon icon = forms::FileIcon({});
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}

} // namespace
