// The window's routines and controls as the desktop integration reaches them:
// a key, an assistive tool or a drop acts through the same mouse handlers and
// text field as the user's hand would.
#pragma once

#include "core/frmMain.h"

class WindowRoutines {
public:
    using Integer = forms::Integer;
    using Single = forms::Single;

    explicit WindowRoutines(frmMain& window) : window_(window) {}

    frmMain& window() const { return window_; }
    const PickerState& state() const { return window_.state_; }
    // The state to write back, for putting the window exactly as it was
    // before a pick that was cancelled.
    PickerState& restorableState() const { return window_.state_; }
    // Every picture drawn again from the state, writing no field.
    void RedrawPictures() const { window_.RedrawPictures(); }
    bool WebSafeMode() const { return window_.WebSafeMode(); }
    // The position within its band that stands for a web-safe level.
    Integer WebSafeToBandCenter(Integer level) const;

    // A press and release of the mouse at a height of the bar: the drag of
    // one point, ending with the fine repaint.
    void ClickChannelSlider(Integer shift, Single y) const;
    // A press and release of the mouse at a point of the map.
    void ClickColorMap(Integer shift, Single x, Single y) const;
    // The map's release, for a press whose release a popup took away.
    void ReleaseColorMap() const;

    forms::PictureBox* picColorMap() const { return window_.picColorMap; }
    forms::PictureBox* picColorMapBack() const { return window_.picColorMapBack; }
    forms::PictureBox* picOneColor() const { return window_.picOneColor; }
    forms::PictureBox* picSlidePointer() const { return window_.picSlidePointer; }
    forms::PictureBox* picSelectColor() const { return window_.picSelectColor; }
    forms::TextBox* txtHex() const { return window_.txtHex; }
    forms::TextBox* txtColor(Integer index) const;
    forms::TextBox* txtLuminence() const { return window_.txtLuminence; }
    forms::OptionButton* optColor(Integer index) const;
    forms::CheckBox* chkWebSafe() const { return window_.chkWebSafe; }
    forms::Label* lbl16() const { return window_.lbl16; }
    forms::Label* lblLuminence() const { return window_.lblLuminence; }
    forms::Label* lblAppTitle() const { return window_.lblAppTitle; }
    forms::Label* lblCopyRight() const { return window_.lblCopyRight; }
    forms::Frame* fraPreference() const { return window_.fraPreference; }
    forms::CommandButton* cmdAbout() const { return window_.cmdAbout; }

private:
    frmMain& window_;
};
