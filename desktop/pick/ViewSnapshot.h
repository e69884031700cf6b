// Everything the window shows and holds of the colour, taken before a pick
// from the screen and put back exactly when the pick is cancelled: the live
// preview goes through the window's own routines and so leaves its traces in
// the fields, the state and every picture. While the pick lasts, it is also
// what the window's own pictures show to the pick itself.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class ViewSnapshot {
public:
    explicit ViewSnapshot(const WindowRoutines& routines);

    void restore(const WindowRoutines& routines) const;

    // Puts the pictures as they were into `block`, the screen's device pixels
    // from `topLeft` on, wherever the screen shows a picture of the window
    // as it is drawn now (each channel within `channelError`). The preview
    // draws what the pick reads into those pictures: read back from the
    // screen, they would feed on themselves, and lose what a screen of fewer
    // bits a channel rounds off.
    void showPicturesIn(QImage& block, QPoint topLeft, int channelError) const;

private:
    struct Field {
        QPointer<forms::TextBox> box;
        QString text;
    };
    struct Picture {
        QPointer<forms::PictureBox> box;
        QImage image;
    };
    void restorePictures(const WindowRoutines& routines) const;

    std::array<forms::Integer, 3> colour_{};
    forms::Integer channel_ = 0;
    forms::Integer stepSize_ = 0;
    std::array<forms::Integer, 2> dragState_{};
    std::array<forms::Integer, 2> mapPoint_{};
    QString focusedField_;
    QPointer<QWidget> focus_;
    std::vector<Field> fields_;
    std::vector<Picture> pictures_;
};
