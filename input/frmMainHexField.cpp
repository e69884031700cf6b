// The hex field txtHex: its key filter and its Change, which applies a typed
// colour to all three channels.
#include "core/frmMain.h"
#include "input/WebShortHex.h"
#include "platform/KeyCodes.h"

// A pasted "#RGB" means what it means on the web, as a dropped one does; a
// pasted "#RRGGBB" loses its "#" before MaxLength cuts the digits.
QString frmMain::HexFieldPaste(const QString& pasted) {
    if (const auto digits = WebShortHexDigits(pasted)) {
        return *digits;
    }
    return pasted.startsWith(QLatin1Char('#')) ? pasted.mid(1) : pasted;
}

void frmMain::txtHex_KeyDown(Integer KeyCode, Integer Shift) {
    using namespace forms;
    if (KeyCode >= vbKey0 && KeyCode <= vbKey9) {
        // A digit with Shift, Ctrl, Alt or AltGr would type a symbol, or
        // nothing hex: it locks the field itself, since the modifier's own
        // KeyDown may never have reached it (held before the field got the
        // focus, or AltGr, which X reports as no shift at all).
        txtHex->setLocked(Shift != 0);
        return;
    }
    const bool opens = KeyCode == vbKeyBack || KeyCode == vbKeyDelete ||
                       (KeyCode >= vbKeyA && KeyCode <= vbKeyF) ||
                       (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad9) ||
                       KeyCode == vbKeyNumlock;
    txtHex->setLocked(!opens);
}

void frmMain::txtHex_Change() {
    const QString text = txtHex->Text();
    // The converters follow the field whoever writes it.
    for (std::size_t channel = 0; channel < 3; ++channel) {
        state_.HexConverter[channel]->setHexToDec(text.mid(2 * static_cast<qsizetype>(channel), 2));
    }
    if (text.isEmpty()) {
        txtHex->setText(QStringLiteral("000000"));
        return;
    }
    if (state_.FocusedField != QStringLiteral("txtHex")) {
        return;
    }
    auto& colour = state_.ColorValue;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        Integer value = forms::CInt(state_.HexConverter[channel]->HexToDec());
        if (WebSafeMode()) {
            value = ModuleRGBcolor::NearestWebSafe(value);
        }
        txtColor[channel]->setText(forms::DecimalText(value));
        colour[channel] = value;
    }
    rgb_->DrawChannelBar(state_.ChannelIndex, colour[0], colour[1], colour[2]);
    rgb_->DrawColorMap(state_.ChannelIndex, colour[0], colour[1], colour[2], 0, 0, 255, 255);
    rgb_->LocateMapPoint();
    DrawMapMarker(state_.MapPoint[0], state_.MapPoint[1]);
    DrawSlidePointer(colour[static_cast<std::size_t>(state_.ChannelIndex)]);
    UpdateLuminanceText();
}
