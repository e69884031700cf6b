// The colour map: presses and drags pick the two channels on its axes.
#include "PointerPosition.h"
#include "core/MapAxes.h"
#include "core/frmMain.h"

void frmMain::picColorMap_MouseDown(Integer, Integer, Single X, Single Y) {
    state_.DragState[1] = DragUnderway;
    ApplyMapPoint(PointerPosition(X), PointerPosition(Y));
}

void frmMain::picColorMap_MouseMove(Integer, Integer, Single X, Single Y) {
    if (state_.DragState[1] == DragUnderway) {
        ApplyMapPoint(PointerPosition(X), PointerPosition(Y));
    }
}

void frmMain::picColorMap_MouseUp(Integer, Integer, Single, Single) {
    // The last press or move stays the picked point, wherever the release is.
    state_.DragState[1] = DragIdle;
}

void frmMain::ApplyMapPoint(Integer x, Integer y) {
    x = ClampToChannel(x);
    y = ClampToChannel(y);
    // One copy removes the old marker; the cells themselves do not change.
    rgb_->PresentColorMap();
    state_.MapPoint = {x, y};
    const MapAxes axes = MapAxesOf(state_.ChannelIndex);
    const auto xChannel = static_cast<std::size_t>(axes.x);
    const auto yChannel = static_cast<std::size_t>(axes.y);
    auto& value = state_.ColorValue;
    if (WebSafeMode()) {
        DrawMapMarker(x, y);
        value[xChannel] = x;
        value[yChannel] = y;
        txtColor[xChannel]->setText(forms::DecimalText(rgb_->BandToWebSafe(x)));
        txtColor[yChannel]->setText(forms::DecimalText(rgb_->BandToWebSafe(y)));
        for (auto& channelValue : value) {
            channelValue = rgb_->BandToWebSafe(channelValue);
        }
    } else {
        value[xChannel] = x;
        value[yChannel] = y;
        txtColor[xChannel]->setText(forms::DecimalText(x));
        txtColor[yChannel]->setText(forms::DecimalText(y));
        DrawMapMarker(x, y);
    }
    UpdateHexText();
    UpdateLuminanceText();
    rgb_->DrawChannelBar(state_.ChannelIndex, value[0], value[1], value[2]);
}
