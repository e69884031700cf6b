/*
 * Brings the picker to its start state, black with red selected, and draws it. Form_Load sets the
 * cell size and converters, InitializeControls then sets channel, colour and picture scales, and
 * the bar and map are painted last from that state.
 */
#include "core/AppInfo.h"
#include "frmMain.h"

void frmMain::Form_Load() {
    // StepSize comes first: everything after it may draw the map.
    state_.StepSize = FineStepSize;
    // The converters must exist before anything writes the hex field.
    for (auto& converter : state_.HexConverter) {
        converter = std::make_unique<clsHexToDec>();
    }
    InitializeControls();
    rgb_->DrawChannelBar(state_.ChannelIndex, state_.ColorValue[0], state_.ColorValue[1],
                         state_.ColorValue[2]);
    rgb_->DrawColorMap(state_.ChannelIndex, state_.ColorValue[0], state_.ColorValue[1],
                       state_.ColorValue[2], 0, 0, 255, 255);
}

void frmMain::InitializeControls() {
    optColor[0]->setValue(true);
    optColor[1]->setValue(false);
    optColor[2]->setValue(false);
    state_.ChannelIndex = 0;
    lblAppTitle->setCaption(QString::fromUtf8(appinfo::Title) + QStringLiteral(" ") +
                            QStringLiteral("Version") + forms::DecimalText(appinfo::Major) +
                            QStringLiteral(".") + forms::DecimalText(appinfo::Minor) +
                            QStringLiteral(".") + forms::DecimalText(appinfo::Revision));
    state_.DragState = {DragIdle, DragIdle};
    state_.ColorValue = {0, 0, 0};
    // In these units a map coordinate runs over the channel range, 0 to 255, as does a height on
    // the bar.
    picColorMap->Scale(0, 0, 255, 255);
    picColorMapBack->Scale(0, 0, 255, 255);
    picOneColor->Scale(0, 0, 1, 255);
    picSelectColor->Scale(0, 0, 1, 1);
    // The strip runs from -10 to 265 so that its 0 meets the top of the bar: 10/275 of its 3375
    // twips is about 123, and the bar starts at 120.
    picSlidePointer->setScaleTop(-10);
    picSlidePointer->setScaleLeft(0);
    picSlidePointer->setScaleHeight(275);
    picSlidePointer->setScaleWidth(100);
    txtLuminence->setLocked(true);
    ApplyChannelPosition(0);
}
