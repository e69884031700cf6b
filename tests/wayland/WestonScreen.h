// The screen of the headless weston that run-under-weston.sh starts, as
// weston-screenshooter takes it, and finding the window's pictures on it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

// The output's scale, as the script started weston with it.
double WestonScale();

// The whole output in device pixels, or a null image and why.
QImage WestonScreenshot(QString& problem);

// An image in Format_RGB32, so that rows compare byte for byte.
QImage DevicePixels(const QImage& image);

// Where `part` appears in `whole` exactly, the first from the top left.
std::optional<QPoint> FindImage(const QImage& whole, const QImage& part);

// Whether `whole` holds exactly `part` with its top left at `at`.
bool ImageAt(const QImage& whole, const QImage& part, QPoint at);
