// Which text field has the focus: the guard that keeps the views from
// feeding each other through the fields' Change events.
#include "core/frmMain.h"

void frmMain::txtColor_GotFocus(Integer) {
    state_.FocusedField = QStringLiteral("txtColor");
}

void frmMain::txtColor_LostFocus(Integer Index) {
    state_.FocusedField.clear();
    // In web-safe mode the field shows the typed number until it is left.
    if (WebSafeMode()) {
        const auto channel = static_cast<std::size_t>(Index);
        txtColor[channel]->setText(forms::DecimalText(state_.ColorValue[channel]));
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
