#include "OwedGrid.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace forms {

namespace {

// Pixels [from, to) of one row in one colour, as 16-byte copies of four
// pixels that may overlap: a map cell is a few pixels wide (4 to 8 at display
// scales 1 to 1.5, 10 at 2, 15 at 3), so up to 16 pixels take four copies and
// no loop.
void fillRun(QRgb* row, int from, int to, QRgb pixel) {
    constexpr int patternPixels = 4;
    const int width = to - from;
    if (width < patternPixels) {
        std::fill(row + from, row + to, pixel);
        return;
    }
    const std::array<QRgb, patternPixels> pattern{pixel, pixel, pixel, pixel};
    if (width <= 4 * patternPixels) {
        std::memcpy(row + from, pattern.data(), sizeof(pattern));
        std::memcpy(row + to - patternPixels, pattern.data(), sizeof(pattern));
        if (width > 2 * patternPixels) {
            std::memcpy(row + from + patternPixels, pattern.data(), sizeof(pattern));
            std::memcpy(row + to - (patternPixels + patternPixels), pattern.data(),
                        sizeof(pattern));
        }
        return;
    }
    for (int x = from; x < to - patternPixels; x += patternPixels) {
        std::memcpy(row + x, pattern.data(), sizeof(pattern));
    }
    std::memcpy(row + to - patternPixels, pattern.data(), sizeof(pattern));
}

} // namespace

OwedGrid::OwedGrid(std::vector<Span> columns, std::vector<Span> rows, std::vector<QRgb> pixels,
                   QRect area)
    : columns_(std::move(columns)), rows_(std::move(rows)), pixels_(std::move(pixels)), area_(area),
      cellRowOfLine_(static_cast<std::size_t>(std::max(0, area.height())), -1),
      built_(static_cast<std::size_t>(std::max(0, area.right() + 1))) {
    for (std::size_t cellRow = 0; cellRow < rows_.size(); ++cellRow) {
        for (int line = rows_[cellRow].first; line < rows_[cellRow].second; ++line) {
            cellRowOfLine_[static_cast<std::size_t>(line - area_.top())] =
                static_cast<int>(cellRow);
        }
    }
}

void OwedGrid::buildRow(std::size_t cellRow, QRgb* built) const {
    const std::size_t rows = rows_.size();
    const QRgb* const rowPixels = pixels_.data() + cellRow;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const auto [from, to] = columns_[column];
        const QRgb pixel = rowPixels[column * rows];
        if (from < to) {
            fillRun(built, from, to, pixel);
        }
    }
}

const QRgb* OwedGrid::row(int y) {
    const int cellRow = cellRowOfLine_[static_cast<std::size_t>(y - area_.top())];
    if (cellRow != builtCellRow_) {
        buildRow(static_cast<std::size_t>(cellRow), built_.data());
        builtCellRow_ = cellRow;
    }
    return built_.data();
}

// Every pixel row of a row of cells is the same: build its first pixel row
// cell by cell, then copy it down the others.
void OwedGrid::writeInto(QImage& picture) const {
    const qsizetype stride = picture.bytesPerLine();
    uchar* const bits = picture.bits();
    const int left = area_.left();
    const std::size_t rowBytes = static_cast<std::size_t>(area_.width()) * sizeof(QRgb);
    for (std::size_t cellRow = 0; cellRow < rows_.size(); ++cellRow) {
        const auto [first, end] = rows_[cellRow];
        if (first >= end) {
            continue;
        }
        auto* const built = reinterpret_cast<QRgb*>(bits + first * stride);
        buildRow(cellRow, built);
        for (int line = first + 1; line < end; ++line) {
            std::memcpy(bits + line * stride + left * sizeof(QRgb), built + left, rowBytes);
        }
    }
}

} // namespace forms
