// Which text field has the focus: the guard that keeps the views from
// feeding each other through the fields' Change events.
#include "core/frmMain.h"

void frmMain::txtColor_GotFocus(Integer) {
    state_.FocusedField = QStringLiteral("txtColor");
}

void frmMain::txtColor_LostFocus(Integer Index) {
    state_.FocusedField.clear();
    // The field shows what was typed until it is left ("3.5", "&HF", "05", the
    // number before its web-safe level); then it shows the channel's value.
    // The write's Change stops at the focus test.
    const auto channel = static_cast<std::size_t>(Index);
    const QString value = forms::DecimalText(state_.ColorValue[channel]);
    if (WebSafeMode() || txtColor[channel]->Text() != value) {
        txtColor[channel]->setText(value);
    }
}

void frmMain::txtHex_GotFocus() {
    state_.FocusedField = QStringLiteral("txtHex");
}

void frmMain::txtHex_LostFocus() {
    state_.FocusedField.clear();
    if (WebSafeMode()) {
        UpdateHexText();
    }
}
