/*
 * Answers icon requests from a list of sizes and file paths, decoding a file only when pixels are
 * needed. Painting goes through the pixmap request, which picks a file, loads it and shrinks it if
 * necessary. Size queries use the same choice but read just the recorded sizes, so these must
 * match the files' real dimensions.
 */
#include "FileIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace forms {
namespace {

int area(QSize size) {
    return size.width() * size.height();
}

class FileIconEngine : public QIconEngine {
public:
    explicit FileIconEngine(std::vector<std::pair<QSize, QString>> files)
        : files_(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const auto* file = bestFile(size);
        if (file == nullptr) {
            return {};
        }
        // An unreadable file gives a null pixmap, which skips the scaling below.
        QPixmap image(file->second);
        // Images are shrunk but never enlarged here: a 64x32 image asked for at 32x32 becomes
        // 32x16.
        if (image.width() > size.width() || image.height() > size.height()) {
            image = image.scaled(image.size().scaled(size, Qt::KeepAspectRatio),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (mode == QIcon::Normal) {
            return image;
        }
        // The other modes are generated from the normal image, as QIcon does.
        return QIcon(image).pixmap(image.size(), mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The request is in device pixels: a 16x16 rectangle at ratio 2 asks for 32x32. Drawing
        // into the rectangle stretches a smaller image to fill it.
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const auto* file = bestFile(size);
        if (file == nullptr) {
            return {};
        }
        const QSize image = file->first;
        return image.width() > size.width() || image.height() > size.height()
                   ? image.scaled(size, Qt::KeepAspectRatio)
                   : image;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& file : files_) {
            sizes.append(file.first);
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new FileIconEngine(files_); }
    QString key() const override { return QStringLiteral("FileIconEngine"); }

private:
    // The smallest file at least as large as `size`, else the largest.
    const std::pair<QSize, QString>* bestFile(QSize size) const {
        const std::pair<QSize, QString>* best = nullptr;
        for (const auto& file : files_) {
            if (best == nullptr) {
                best = &file;
                continue;
            }
            // Sizes compare by area, and a tie keeps the earlier file. For 24x24 (576) among 16,
            // 32 and 48 pixel squares, 32 replaces 16 as larger, then 48 loses because both
            // suffice. An empty list yields null.
            const int wanted = area(size);
            const int current = area(best->first);
            const int candidate = area(file.first);
            const bool bothLarge = std::min(current, candidate) >= wanted;
            if (bothLarge ? candidate < current : candidate > current) {
                best = &file;
            }
        }
        return best;
    }

    std::vector<std::pair<QSize, QString>> files_;
};

} // namespace

QIcon FileIcon(std::vector<std::pair<QSize, QString>> files) {
    // The QIcon takes ownership of the engine.
    return QIcon(new FileIconEngine(std::move(files))); // NOLINT(cppcoreguidelines-owning-memory)
}

} // namespace forms
