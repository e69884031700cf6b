#include "MapAxes.h"
#include "ModuleRGBcolor.h"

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
            std::vector<Long> cellColours;
            if (!columnEdges.empty() && !rowEdges.empty()) {
                cellColours.reserve((columnEdges.size() - 1) * (rowEdges.size() - 1));
            }
            for (std::size_t column = 0; column + 1 < columnEdges.size(); ++column) {
                for (std::size_t row = 0; row + 1 < rowEdges.size(); ++row) {
                    cellColours.push_back(MapCellColour(channel, webSafe, fixedValue,
                                                        static_cast<Integer>(columnEdges[column]),
                                                        static_cast<Integer>(rowEdges[row])));
                }
            }
            views_.picColorMapBack->FilledBoxGrid(columnEdges, rowEdges, cellColours);
        }
        PresentColorMap();
        DrawPreview();
    } catch (const forms::RuntimeError&) {
    }
}

Long ModuleRGBcolor::MapCellColour(Integer channel, bool webSafe, Integer fixedValue, Integer x,
                                   Integer y) const {
    if (webSafe) {
        // Every channel of a web-safe cell is a level, the fixed one included,
        // so the map agrees with the bar and the swatch right after the switch.
        fixedValue = BandToWebSafe(fixedValue);
        x = BandToWebSafe(x);
        y = BandToWebSafe(y);
    }
    std::array<Integer, 3> rgb{};
    const MapAxes axes = MapAxesOf(channel);
    rgb[static_cast<std::size_t>(channel)] = fixedValue;
    rgb[static_cast<std::size_t>(axes.x)] = x;
    rgb[static_cast<std::size_t>(axes.y)] = y;
    return RGB(rgb[0], rgb[1], rgb[2]);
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
