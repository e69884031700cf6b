// The channel slider: presses and drags on the bar and on the pointer strip.
#include "PointerPosition.h"
#include "core/frmMain.h"

void frmMain::ChannelSlider_MouseDown(Integer, Integer, Single, Single Y) {
    state_.DragState[0] = DragUnderway;
    state_.StepSize = WebSafeMode() ? WebSafeStepSize : DragStepSize;
    ApplyChannelPosition(PointerPosition(Y));
}

void frmMain::ChannelSlider_MouseMove(Integer, Integer, Single, Single Y) {
    if (state_.DragState[0] == DragUnderway) {
        ApplyChannelPosition(PointerPosition(Y));
    }
}

void frmMain::ChannelSlider_MouseUp(Integer, Integer, Single, Single Y) {
    state_.DragState[0] = DragIdle;
    state_.StepSize = WebSafeMode() ? WebSafeStepSize : FineStepSize;
    ApplyChannelPosition(PointerPosition(Y));
}

void frmMain::ApplyChannelPosition(Integer position) {
    const Integer v = ClampToChannel(position);
    auto& value = state_.ColorValue;
    const auto channel = static_cast<std::size_t>(state_.ChannelIndex);
    // While a text field has the focus its own text is the truth: only redraw.
    if (state_.FocusedField != QStringLiteral("txtHex") &&
        state_.FocusedField != QStringLiteral("txtColor")) {
        value[channel] = WebSafeMode() ? rgb_->BandToWebSafe(v) : v;
        txtColor[channel]->setText(forms::DecimalText(value[channel]));
    }
    rgb_->DrawColorMap(state_.ChannelIndex, value[0], value[1], value[2], 0, 0, 255, 255);
    rgb_->LocateMapPoint();
    DrawMapMarker(state_.MapPoint[0], state_.MapPoint[1]);
    DrawSlidePointer(v);
    UpdateHexText();
    UpdateLuminanceText();
    rgb_->DrawPreview();
}
