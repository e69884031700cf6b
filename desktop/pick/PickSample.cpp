/*
 * Turns a block of screen pixels into the one colour a pick takes, averaging a centred square
 * whose side comes from the sample kind. The functions share no state; sampling halves that side
 * to find its reach from the centre, so sides must stay odd.
 */
#include "PickSample.h"

#include <algorithm>
#include <array>

int SampleSide(PickSample sample) {
    switch (sample) {
    case PickSample::OnePixel:
        return 1;
    case PickSample::Mean3:
        return 3;
    case PickSample::Mean5:
        return 5;
    }
    return 1;
}

PickSample NextSample(PickSample sample) {
    switch (sample) {
    case PickSample::OnePixel:
        return PickSample::Mean3;
    case PickSample::Mean3:
        return PickSample::Mean5;
    case PickSample::Mean5:
        return PickSample::OnePixel;
    }
    return PickSample::OnePixel;
}

QString SampleLabel(PickSample sample) {
    switch (sample) {
    case PickSample::OnePixel:
        return QStringLiteral("1画素");
    case PickSample::Mean3:
        return QStringLiteral("3×3平均");
    case PickSample::Mean5:
        return QStringLiteral("5×5平均");
    }
    return {};
}

std::optional<QRgb> SampleColour(const QImage& block, PickSample sample) {
    // Mean5 reaches 2 each way: in a block 7 wide the centre is 3, so columns 1 to 5 are read.
    const int half = SampleSide(sample) / 2;
    const int centreX = block.width() / 2;
    const int centreY = block.height() / 2;
    std::array<int, 3> sums{};
    int count = 0;
    // Clamped to the block, so a block smaller than the sample averages just what it holds.
    for (int y = std::max(0, centreY - half); y <= std::min(block.height() - 1, centreY + half);
         ++y) {
        for (int x = std::max(0, centreX - half); x <= std::min(block.width() - 1, centreX + half);
             ++x) {
            const QRgb pixel = block.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue; // beyond the screen
            }
            sums[0] += qRed(pixel);
            sums[1] += qGreen(pixel);
            sums[2] += qBlue(pixel);
            ++count;
        }
    }
    // An empty block also ends here, before the mean would divide by zero.
    if (count == 0) {
        return std::nullopt;
    }
    // To the nearest, halves up.
    const auto mean = [count](int sum) { return (2 * sum + count) / (2 * count); };
    // A sum of 5 over 2 pixels gives (10 + 2) / 4 = 3. The result is opaque.
    return qRgb(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}
