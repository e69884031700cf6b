// The pointer and the keyboard while a colour is picked from the screen:
// grabbed on the whole screen with a crosshair, positions in device pixels of
// the root window. Behind an interface so that tests can play the user.
#pragma once

#include <QObject>
#include <QPoint>

class PickPointer : public QObject {
    Q_OBJECT
public:
    enum class Grab { Taken, AlreadyGrabbed, Failed };
    // What the user does while the grab holds.
    enum class Key { Left, Right, Up, Down, Take, Cancel, ZoomIn, ZoomOut, NextSample };

    using QObject::QObject;

    // Takes the pointer and the keyboard; on anything but Taken nothing is held.
    virtual Grab grab() = 0;
    virtual void ungrab() = 0;
    // Where the pointer is, as the display server reports it.
    virtual QPoint position() = 0;
    virtual void warp(QPoint device) = 0;

signals:
    void moved(QPoint device);
    // A click of the left button takes the colour at `device`.
    void clicked(QPoint device);
    // The right button, or any button on one of the program's own windows,
    // cancels.
    void cancelClicked();
    // The grab no longer holds for the pick: a window of the program was
    // destroyed from outside.
    void lost();
    void keyPressed(PickPointer::Key key, bool shift);
    // Notches of the wheel: positive turned away from the user.
    void wheelTurned(int notches);
};
