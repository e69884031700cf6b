#include "frmMain.h"

frmMain::frmMain(QWidget* parent) : forms::Form(parent) {
    CreateControls();
    rgb_ = std::make_unique<ModuleRGBcolor>(
        state_,
        RenderTargets{picColorMap, picColorMapBack, picOneColor, picSelectColor, chkWebSafe});
    WireEvents();
}

void frmMain::WireEvents() {
    for (Integer index = 0; index < 3; ++index) {
        optColor[index]->onClick = [this, index] { optColor_Click(index); };
        txtColor[index]->onGotFocus = [this, index] { txtColor_GotFocus(index); };
        txtColor[index]->onLostFocus = [this, index] { txtColor_LostFocus(index); };
    }
    chkWebSafe->onClick = [this] { chkWebSafe_Click(); };
    txtHex->onGotFocus = [this] { txtHex_GotFocus(); };
    txtHex->onLostFocus = [this] { txtHex_LostFocus(); };

    for (forms::PictureBox* slider : {picOneColor, picSlidePointer}) {
        slider->onMouseDown = [this](Integer b, Integer s, Single x, Single y) {
            ChannelSlider_MouseDown(b, s, x, y);
        };
        slider->onMouseMove = [this](Integer b, Integer s, Single x, Single y) {
            ChannelSlider_MouseMove(b, s, x, y);
        };
        slider->onMouseUp = [this](Integer b, Integer s, Single x, Single y) {
            ChannelSlider_MouseUp(b, s, x, y);
        };
    }
    picColorMap->onMouseDown = [this](Integer b, Integer s, Single x, Single y) {
        picColorMap_MouseDown(b, s, x, y);
    };
    picColorMap->onMouseMove = [this](Integer b, Integer s, Single x, Single y) {
        picColorMap_MouseMove(b, s, x, y);
    };
    picColorMap->onMouseUp = [this](Integer b, Integer s, Single x, Single y) {
        picColorMap_MouseUp(b, s, x, y);
    };
}
