// The web-safe mode switch: bands of 43 and levels while the box is ticked.
#include "MapAxes.h"
#include "frmMain.h"

void frmMain::chkWebSafe_Click() {
    auto& value = state_.ColorValue;
    if (chkWebSafe->Value() == 1) {
        state_.StepSize = WebSafeStepSize;
        rgb_->DrawChannelBar(state_.ChannelIndex, value[0], value[1], value[2]);
        rgb_->DrawColorMap(state_.ChannelIndex, value[0], value[1], value[2], 0, 0, 255, 255);
        for (std::size_t channel = 0; channel < value.size(); ++channel) {
            value[channel] = rgb_->BandToWebSafe(value[channel]);
            txtColor[channel]->setText(forms::DecimalText(value[channel]));
        }
        rgb_->LocateMapPoint();
        DrawMapMarker(state_.MapPoint[0], state_.MapPoint[1]);
        UpdateHexText();
        UpdateLuminanceText();
        // The pointer keeps its height: it already lies in the band of the new level.
    } else {
        // The keyboard can clear the box while the slider is held: the drag
        // keeps its coarse cells until its release repaints them fine.
        state_.StepSize = state_.DragState[0] == DragUnderway ? DragStepSize : FineStepSize;
        rgb_->DrawChannelBar(state_.ChannelIndex, value[0], value[1], value[2]);
        rgb_->DrawColorMap(state_.ChannelIndex, value[0], value[1], value[2], 0, 0, 255, 255);
        const MapAxes axes = MapAxesOf(state_.ChannelIndex);
        ApplyMapPoint(value[static_cast<std::size_t>(axes.x)],
                      value[static_cast<std::size_t>(axes.y)]);
        ApplyChannelPosition(value[static_cast<std::size_t>(state_.ChannelIndex)]);
    }
}
