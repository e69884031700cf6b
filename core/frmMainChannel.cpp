/*
 * Stores the new channel first, since the bar, the map and the slider position are all then
 * derived from it.
 */
#include "frmMain.h"

void frmMain::optColor_Click(Integer Index) {
    state_.ChannelIndex = Index;
    const auto& value = state_.ColorValue;
    rgb_->DrawChannelBar(state_.ChannelIndex, value[0], value[1], value[2]);
    rgb_->DrawColorMap(state_.ChannelIndex, value[0], value[1], value[2], 0, 0, 255, 255);
    ApplyChannelPosition(value[static_cast<std::size_t>(state_.ChannelIndex)]);
}
