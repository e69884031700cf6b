/*
 * Builds the window and ties its controls to their handlers: the constructor creates the controls,
 * then the drawing object over them and state_, then sets callbacks that forward each event to a
 * member function. The start values of state_ come later, in Form_Load.
 */
#include "frmMain.h"

frmMain::frmMain(QWidget* parent) : forms::Form(parent) {
    CreateControls();
    // The control pointers are null until CreateControls has run, so this cannot move above it.
    rgb_ = std::make_unique<ModuleRGBcolor>(
        state_,
        RenderTargets{picColorMap, picColorMapBack, picOneColor, picSelectColor, chkWebSafe});
    // Wired last, so the start texts set by CreateControls reach no handler while HexConverter is
    // still empty.
    WireEvents();
}

frmMain::~frmMain() = default;

void frmMain::WireEvents() {
    for (Integer index = 0; index < 3; ++index) {
        // index is captured by value because the loop variable is gone when the event arrives.
        optColor[index]->onClick = [this, index] { optColor_Click(index); };
        txtColor[index]->onGotFocus = [this, index] { txtColor_GotFocus(index); };
        txtColor[index]->onLostFocus = [this, index] { txtColor_LostFocus(index); };
        txtColor[index]->onKeyDown = [this, index](Integer keyCode, Integer shift) {
            txtColor_KeyDown(index, keyCode, shift);
        };
        txtColor[index]->onChange = [this, index] { txtColor_Change(index); };
    }
    chkWebSafe->onClick = [this] { chkWebSafe_Click(); };
    txtHex->onGotFocus = [this] { txtHex_GotFocus(); };
    txtHex->onLostFocus = [this] { txtHex_LostFocus(); };
    txtHex->onKeyDown = [this](Integer keyCode, Integer shift) { txtHex_KeyDown(keyCode, shift); };
    txtHex->onChange = [this] { txtHex_Change(); };
    txtHex->setPasteFilter(&frmMain::HexFieldPaste);

    for (forms::PictureBox* slider : {picOneColor, picSlidePointer}) {
        WireMouse(slider, &frmMain::ChannelSlider_MouseDown, &frmMain::ChannelSlider_MouseMove,
                  &frmMain::ChannelSlider_MouseUp);
    }
    WireMouse(picColorMap, &frmMain::picColorMap_MouseDown, &frmMain::picColorMap_MouseMove,
              &frmMain::picColorMap_MouseUp);
}

void frmMain::WireMouse(forms::PictureBox* box, MouseHandler down, MouseHandler move,
                        MouseHandler up) {
    const auto bind = [this](MouseHandler handler) {
        // The inner lambda copies handler, so it stays valid after WireMouse returns.
        return [this, handler](Integer button, Integer shift, Single x, Single y) {
            (this->*handler)(button, shift, x, y);
        };
    };
    box->onMouseDown = bind(down);
    box->onMouseMove = bind(move);
    box->onMouseUp = bind(up);
}
