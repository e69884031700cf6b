/*
 * Writes the three channels into txtHex as one text, padding single digits so each keeps two
 * places: 5, 16, 0 gives "051000".
 */
#include "core/frmMain.h"

namespace {
// Two upper-case hexadecimal digits.
QString TwoHexDigits(forms::Integer value) {
    QString digits = forms::Hex(value);
    if (digits.size() == 1) {
        digits.prepend(QLatin1Char('0'));
    }
    return digits;
}
} // namespace

void frmMain::UpdateHexText() {
    const auto& value = state_.ColorValue;
    txtHex->setText(TwoHexDigits(value[0]) + TwoHexDigits(value[1]) + TwoHexDigits(value[2]));
}
