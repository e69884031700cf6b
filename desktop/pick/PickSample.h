// How much of the screen one pick takes: the device pixel under the pointer,
// or the mean of the 3 × 3 or 5 × 5 device pixels centred on it.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <optional>

enum class PickSample { OnePixel, Mean3, Mean5 };

// Device pixels across the sampled square.
int SampleSide(PickSample sample);
// The one after `sample`, round again after the largest.
PickSample NextSample(PickSample sample);
// What the loupe says beside the colour.
QString SampleLabel(PickSample sample);

// The sample of `block` (an odd square, pixels off the screen fully
// transparent) around its centre: each channel's mean over the pixels that
// are on the screen, rounded to the nearest; none when no pixel is.
std::optional<QRgb> SampleColour(const QImage& block, PickSample sample);
