// The decimal fields txtColor(0..2): their key filter and their Change,
// which applies a typed value to its channel.
#include "core/errHandler.h"
#include "core/frmMain.h"
#include "platform/KeyCodes.h"

namespace {

const QString RangeMessage = QStringLiteral("整数0-255のみ入力可能です。一番近い値を入力します。");
const QString RangeTitle = QStringLiteral("入力範囲外");
const QString NotANumberMessage =
    QStringLiteral("異常な文字が検出されました。かわりに0を代入します。");

// The text as an Integer. A number beyond the Integer range is still a
// number, out of the channel's range like any other: it is held at the
// range's edge instead of failing.
forms::Integer ReadChannelNumber(const QString& text) {
    const double number = forms::CDbl(text);
    if (number > 32767) {
        return 32767;
    }
    if (number < -32768) {
        return -32768;
    }
    return forms::CInt(number);
}

bool IsDigitKey(forms::Integer keyCode) {
    return (keyCode >= forms::vbKey0 && keyCode <= forms::vbKey9) ||
           (keyCode >= forms::vbKeyNumpad0 && keyCode <= forms::vbKeyNumpad9);
}

} // namespace

// Only digits and the keys that delete edit the field. NumLock leaves it
// open as well, as it does the hex field: it types nothing itself.
void frmMain::txtColor_KeyDown(Integer Index, Integer KeyCode, Integer) {
    const bool opens = KeyCode == forms::vbKeyBack || KeyCode == forms::vbKeyDelete ||
                       KeyCode == forms::vbKeyNumlock || IsDigitKey(KeyCode);
    txtColor[static_cast<std::size_t>(Index)]->setLocked(!opens);
}

void frmMain::txtColor_Change(Integer Index) {
    const auto channel = static_cast<std::size_t>(Index);
    forms::TextBox& field = *txtColor[channel];
    if (field.Text().isEmpty()) {
        field.setText(QStringLiteral("0"));
        return;
    }
    // Texts written by the other views arrive while no decimal field has the focus.
    if (state_.FocusedField != QStringLiteral("txtColor")) {
        return;
    }
    try {
        Integer value = ReadChannelNumber(field.Text());
        if (value > 255) {
            MsgBox(RangeMessage, forms::vbCritical, RangeTitle);
            value = 255;
            field.setText(QStringLiteral("255"));
        } else if (value < 0) {
            MsgBox(RangeMessage, forms::vbCritical, RangeTitle);
            value = 0;
            field.setText(QStringLiteral("0"));
        }
        if (WebSafeMode()) {
            value = rgb_->BandToWebSafe(value);
        }
        auto& colour = state_.ColorValue;
        colour[channel] = value;
        // The map is drawn at the selected channel's value, the bar at the other
        // two. ApplyChannelPosition draws the map from these same values before
        // anything reaches the screen (this field has the focus, so it writes no
        // value), so for the selected channel its draw is the only one needed.
        if (Index != state_.ChannelIndex) {
            rgb_->DrawChannelBar(state_.ChannelIndex, colour[0], colour[1], colour[2]);
        }
        ApplyChannelPosition(colour[static_cast<std::size_t>(state_.ChannelIndex)]);
    } catch (const forms::RuntimeError& error) {
        if (error.Number() == forms::ErrTypeMismatch) {
            MsgBox(NotANumberMessage, forms::vbCritical);
            field.setText(QStringLiteral("0"));
        } else {
            ReportUnexpectedError(*this, forms::ErrObject{error.Number()},
                                  QStringLiteral("txtColor"));
        }
    }
}
