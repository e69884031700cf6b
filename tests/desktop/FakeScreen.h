// A screen, a pointer and a portal of the tests' own, for picking a colour
// from the screen without a display server: the test paints the screen and
// plays the user's pointer and keys.
#pragma once

#include "desktop/pick/ColourPortal.h"
#include "desktop/pick/Eyedropper.h"
#include "desktop/pick/PickPointer.h"
#include "desktop/pick/ScreenPixels.h"

#include <QRect>
#include <functional>

// Every device pixel a different colour: red follows x, green y, blue both.
inline QRgb RampColour(QPoint device) {
    return qRgb(device.x() & 0xFF, device.y() & 0xFF, (device.x() * 7 + device.y() * 3) & 0xFF);
}

class FakeScreen final : public ScreenPixels {
public:
    QRect bounds{0, 0, 1600, 1200};
    std::function<QRgb(QPoint)> colourAt = RampColour;
    int reads = 0;

    QImage block(QPoint device, int side) override {
        ++reads;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QPoint at = device + QPoint(x - side / 2, y - side / 2);
                if (bounds.contains(at)) {
                    image.setPixel(x, y, colourAt(at));
                }
            }
        }
        return image;
    }
};

class FakePointer final : public PickPointer {
public:
    Grab answer = Grab::Taken;
    QPoint at{100, 60};
    bool grabbed = false;
    int grabs = 0;
    int ungrabs = 0;

    Grab grab() override {
        ++grabs;
        grabbed = answer == Grab::Taken;
        return answer;
    }
    void ungrab() override {
        ++ungrabs;
        grabbed = false;
    }
    QPoint position() override { return at; }
    // As the X server does, a warp is reported as a move.
    void warp(QPoint device) override { moveTo(device); }

    // What the user does while the grab holds.
    void moveTo(QPoint device) {
        at = device;
        emit moved(device);
    }
    void click() { emit clicked(at); }
    void rightClick() { emit cancelClicked(); }
    void press(Key key, bool shift = false) { emit keyPressed(key, shift); }
    void turnWheel(int notches) { emit wheelTurned(notches); }
};

class FakePortal final : public ColourPortal {
public:
    Availability answer = Availability::Ready;
    int picks = 0;
    int cancels = 0;

    Availability availability() const override { return answer; }
    void pick(const QString&) override { ++picks; }
    void cancel() override {
        ++cancels;
        emit cancelled();
    }
    void answerColour(QRgb colour) { emit picked(colour); }
    // The answer to the version check arriving.
    void becomes(Availability now) {
        answer = now;
        emit availabilityChanged();
    }
    void answerFailure(const QString& message) { emit failed(message); }
};

// The picker's backends: this screen and pointer, which the test keeps at hand.
inline ScreenPickBackends FakeScreenBackends(FakeScreen*& screen, FakePointer*& pointer) {
    auto ownScreen = std::make_unique<FakeScreen>();
    auto ownPointer = std::make_unique<FakePointer>();
    screen = ownScreen.get();
    pointer = ownPointer.get();
    ScreenPickBackends result;
    result.pixels = std::move(ownScreen);
    result.pointer = std::move(ownPointer);
    return result;
}
