// A grid of filled cells drawn into a picture but not yet written to its
// pixels. A picture that is only ever copied from (a hidden twin that is
// copied whole to the screen's picture) then costs one write into the copy's
// destination per repaint, instead of a write into itself and a read and a
// write for the copy: at display scale 2 the map's picture is 700 KB, and
// each pass over it is a large share of a step.
#pragma once

#include <QImage>
#include <QRect>
#include <utility>
#include <vector>

namespace forms {

class OwedGrid {
public:
    using Span = std::pair<int, int>; // device pixels [first, second)

    // Cells edge to edge in device order (empty spans allowed): column c and
    // row r has pixels[c * rows + r]. `area` is what the spans cover.
    OwedGrid(std::vector<Span> columns, std::vector<Span> rows, std::vector<QRgb> pixels,
             QRect area);

    const QRect& area() const { return area_; }

    // Device row y of the grid, indexed by device x; valid for x and y inside
    // the area, until the next call.
    const QRgb* row(int y);

    // Writes the whole grid into the picture, exactly as `row` gives it.
    void writeInto(QImage& picture) const;

private:
    void buildRow(std::size_t cellRow, QRgb* built) const;

    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<QRgb> pixels_;
    QRect area_;
    bool narrowCells_ = false;
    std::vector<int> cellRowOfLine_; // per device line of the area
    std::vector<QRgb> built_;        // the last row asked for, indexed by device x
    int builtCellRow_ = -1;
};

} // namespace forms
