#include "ModuleRGBcolor.h"
#include "core/MapAxes.h"

#include <vector>

using forms::Add;
using forms::Integer;
using forms::Long;
using forms::RGB;

namespace {
// The corners first, first + step, ... up to last, then the far edge of the
// last cell: the edges of a row of cells. Empty when no cell starts in range.
std::vector<forms::Single> CellEdges(Integer first, Integer last, Integer step) {
    std::vector<forms::Single> edges;
    Integer corner = first;
    // A step of zero would never reach the far edge.
    for (; step > 0 && corner <= last; corner = Add(corner, step)) {
        edges.push_back(corner);
    }
    if (!edges.empty()) {
        edges.push_back(corner);
    }
    return edges;
}
} // namespace

void ModuleRGBcolor::DrawColorMap(Integer channel, Integer red, Integer green, Integer blue,
                                  Integer top, Integer left, Integer bottom, Integer right) {
    // Any run-time error ends the repaint silently; what was shown stays shown.
    try {
        const bool webSafe = WebSafeMode();
        if (channel >= 0 && channel <= 2) {
            const std::array<Integer, 3> colour{red, green, blue};
            const Integer fixedValue = colour[static_cast<std::size_t>(channel)];
            const Integer step = state_.StepSize;
            // Cells of `step` units from (left, top), columns from left to
            // right, each from top to bottom; a cell shows the colour of its
            // top-left corner.
            const std::vector<forms::Single> columnEdges = CellEdges(left, right, step);
            const std::vector<forms::Single> rowEdges = CellEdges(top, bottom, step);
            const std::size_t columns = columnEdges.empty() ? 0 : columnEdges.size() - 1;
            const std::size_t rows = rowEdges.empty() ? 0 : rowEdges.size() - 1;
            if (columns > 0 && rows > 0) {
                // Every channel of a web-safe cell is a level, the fixed one
                // included, so the map agrees with the bar and the swatch right
                // after the switch. Each corner's level is worked out once.
                const std::vector<Integer> columnLevels = CornerLevels(columnEdges, webSafe);
                const std::vector<Integer> rowLevels = CornerLevels(rowEdges, webSafe);
                const MapAxes axes = MapAxesOf(channel);
                std::array<Integer, 3> rgb{};
                rgb[static_cast<std::size_t>(channel)] =
                    webSafe ? BandToWebSafe(fixedValue) : fixedValue;
                // RGB is one term per channel added up: a cell's colour is its
                // column's colour (y at 0) plus the term of its row's y.
                std::vector<Long> rowTerms(rows);
                for (std::size_t row = 0; row < rows; ++row) {
                    std::array<Integer, 3> yOnly{};
                    yOnly[static_cast<std::size_t>(axes.y)] = rowLevels[row];
                    rowTerms[row] = RGB(yOnly[0], yOnly[1], yOnly[2]);
                }
                std::vector<Long> cellColours(columns * rows);
                for (std::size_t column = 0; column < columns; ++column) {
                    rgb[static_cast<std::size_t>(axes.x)] = columnLevels[column];
                    const Long columnColour = RGB(rgb[0], rgb[1], rgb[2]);
                    for (std::size_t row = 0; row < rows; ++row) {
                        cellColours[column * rows + row] = columnColour + rowTerms[row];
                    }
                }
                views_.picColorMapBack->FilledBoxGrid(columnEdges, rowEdges, cellColours);
            }
        }
        PresentColorMap();
        DrawPreview();
    } catch (const forms::RuntimeError&) {
    }
}

std::vector<Integer> ModuleRGBcolor::CornerLevels(const std::vector<forms::Single>& edges,
                                                  bool webSafe) const {
    // The last edge is the far side of the last cell, no corner.
    std::vector<Integer> levels;
    levels.reserve(edges.size() - 1);
    for (std::size_t index = 0; index + 1 < edges.size(); ++index) {
        const auto corner = static_cast<Integer>(edges[index]);
        levels.push_back(webSafe ? BandToWebSafe(corner) : corner);
    }
    return levels;
}

void ModuleRGBcolor::PresentColorMap() {
    forms::PictureBox& visible = *views_.picColorMap;
    forms::PictureBox& hidden = *views_.picColorMapBack;
    visible.setScaleMode(forms::vbPixels);
    hidden.setScaleMode(forms::vbPixels);
    const forms::DeviceContext destination = visible.hDC();
    const Long width = forms::CLng(hidden.ScaleWidth());
    const Long height = forms::CLng(hidden.ScaleHeight());
    const forms::DeviceContext source = hidden.hDC();
    forms::BitBlt(destination, 0, 0, width, height, source, 0, 0, forms::SRCCOPY);
    visible.Scale(0, 0, 255, 255);
    hidden.Scale(0, 0, 255, 255);
    visible.Refresh();
}

void ModuleRGBcolor::LocateMapPoint() {
    const MapAxes axes = MapAxesOf(state_.ChannelIndex);
    const Integer xValue = state_.ColorValue[static_cast<std::size_t>(axes.x)];
    const Integer yValue = state_.ColorValue[static_cast<std::size_t>(axes.y)];
    if (WebSafeMode()) {
        state_.MapPoint[0] = WebSafeToBandCenter(xValue);
        state_.MapPoint[1] = WebSafeToBandCenter(yValue);
    } else {
        state_.MapPoint[0] = xValue;
        state_.MapPoint[1] = yValue;
    }
}
