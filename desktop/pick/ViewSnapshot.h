// Everything the window shows and holds of the colour, taken before a pick
// from the screen and put back exactly when the pick is cancelled: the live
// preview goes through the window's own routines and so leaves its traces in
// the fields, the state and every picture. While the pick lasts, it is also
// what the window shows to the pick itself: the screen as it was when the
// pick began, fields, captions and frames included.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class ScreenPixels;

class ViewSnapshot {
public:
    explicit ViewSnapshot(const WindowRoutines& routines);

    void restore(const WindowRoutines& routines) const;

    // Reads the window from the screen as it shows it now, before the
    // preview changes anything.
    void keepWindowAsShown(ScreenPixels& pixels);

    // Puts the window as it was into `block`, the screen's device pixels from
    // `topLeft` on, wherever the window lies now: the preview writes what the
    // pick reads into its fields and pictures, which read back from the
    // screen would feed on themselves. Its pictures as they were go in
    // wherever the screen shows them as drawn now (each channel within
    // `channelError`), exact where a screen of fewer bits a channel rounds
    // them off; the rest as the screen showed it.
    void showWindowIn(QImage& block, QPoint topLeft, int channelError) const;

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
    void showPicturesIn(QImage& block, QPoint topLeft, int channelError) const;

    std::array<forms::Integer, 3> colour_{};
    forms::Integer channel_ = 0;
    forms::Integer stepSize_ = 0;
    std::array<forms::Integer, 2> dragState_{};
    std::array<forms::Integer, 2> mapPoint_{};
    QString focusedField_;
    QPointer<QWidget> focus_;
    std::vector<Field> fields_;
    std::vector<Picture> pictures_;
    QPointer<QWidget> window_;
    QImage shown_; // the window on the screen when the pick began
};
