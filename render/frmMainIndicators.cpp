// The luminance and the two position marks: the map marker and the slider pointer.
#include "core/MapAxes.h"
#include "core/frmMain.h"

using forms::Integer;
using forms::Long;

namespace {
constexpr double RedWeight = 0.298912;
constexpr double GreenWeight = 0.586611;
constexpr double BlueWeight = 0.114478;
constexpr Integer LightestDarkMarker = 100; // up to here the marker is white
constexpr forms::Single MarkerRadius = 6;
const Long White = forms::RGB(255, 255, 255);
const Long Black = forms::RGB(0, 0, 0);
} // namespace

// Rounds only the finished sum, not each product. The weights add up to 1.000001, so white gives
// 255.000255, which still rounds to 255, and channels of 0 to 255 stay in that range.
Long frmMain::ComputeLuminance(Integer red, Integer green, Integer blue) {
    // The order of the additions is part of the result: ties round to even.
    double sum = static_cast<double>(red) * RedWeight + static_cast<double>(green) * GreenWeight;
    sum = sum + static_cast<double>(blue) * BlueWeight;
    return forms::CLng(sum);
}

void frmMain::UpdateLuminanceText() {
    const auto& value = state_.ColorValue;
    txtLuminence->setText(forms::DecimalText(ComputeLuminance(value[0], value[1], value[2])));
}

void frmMain::DrawMapMarker(Integer x, Integer y) {
    const MapAxes axes = MapAxesOf(state_.ChannelIndex);
    // x and y are both the marker's place and the values of two channels; the third keeps its
    // current value. ChannelIndex must be 0 to 2, as it indexes this array.
    std::array<Integer, 3> underMarker{};
    underMarker[static_cast<std::size_t>(state_.ChannelIndex)] =
        state_.ColorValue[static_cast<std::size_t>(state_.ChannelIndex)];
    underMarker[static_cast<std::size_t>(axes.x)] = x;
    underMarker[static_cast<std::size_t>(axes.y)] = y;
    const auto luminance =
        static_cast<Integer>(ComputeLuminance(underMarker[0], underMarker[1], underMarker[2]));
    // Pure red, at 76, gets a white marker; pure green, at 150, a black one.
    const Long colour = luminance <= LightestDarkMarker ? White : Black;
    picColorMap->Circle(x, y, MarkerRadius, colour);
}

void frmMain::DrawSlidePointer(Integer position) {
    picSlidePointer->Cls();
    const Integer above = forms::Sub(position, 7);
    const Integer below = forms::Add(position, 7);
    // Each LineTo goes on from the last end point, so the order matters: upright edge, tip, back
    // to the start. Position 100 gives the corners (2, 93), (2, 107) and (16, 100).
    picSlidePointer->Line(2, above, 2, below, Black);
    picSlidePointer->LineTo(16, position, Black);
    picSlidePointer->LineTo(2, above, Black);
    picSlidePointer->Line(95, above, 95, below, Black);
    picSlidePointer->LineTo(81, position, Black);
    picSlidePointer->LineTo(95, above, Black);
}
