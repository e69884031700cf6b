/*
 * Forwards calls to the window's own handlers and controls, turning one click into the press and
 * release pair a real mouse would send.
 */
#include "WindowRoutines.h"

WindowRoutines::Integer WindowRoutines::WebSafeToBandCenter(Integer level) const {
    return window_.rgb_->WebSafeToBandCenter(level);
}

void WindowRoutines::ClickChannelSlider(Integer shift, Single y) const {
    // The x coordinate is fixed at 0, since only the height on the bar varies.
    window_.ChannelSlider_MouseDown(forms::vbLeftButton, shift, 0, y);
    window_.ChannelSlider_MouseUp(forms::vbLeftButton, shift, 0, y);
}

void WindowRoutines::ClickColorMap(Integer shift, Single x, Single y) const {
    window_.picColorMap_MouseDown(forms::vbLeftButton, shift, x, y);
    window_.picColorMap_MouseUp(forms::vbLeftButton, shift, x, y);
}

void WindowRoutines::ReleaseColorMap() const {
    window_.picColorMap_MouseUp(forms::vbRightButton, 0, 0, 0);
}

forms::TextBox* WindowRoutines::txtColor(Integer index) const {
    // A negative index wraps to a huge unsigned one, far beyond the last control.
    return window_.txtColor.at(static_cast<std::size_t>(index));
}

forms::OptionButton* WindowRoutines::optColor(Integer index) const {
    return window_.optColor.at(static_cast<std::size_t>(index));
}
