// Everything the window shows and holds of the colour, taken before a pick
// from the screen and put back exactly when the pick is cancelled: the live
// preview goes through the window's own routines and so leaves its traces in
// the fields, the state and every picture.
#pragma once

#include "WindowRoutines.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <vector>

class ViewSnapshot {
public:
    explicit ViewSnapshot(const WindowRoutines& routines);

    void restore(const WindowRoutines& routines) const;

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
