#include "HexFieldEntry.h"

HexFieldEntry::HexFieldEntry(frmMain& window) : routines_(window) {}

void HexFieldEntry::apply(const QString& digits) const {
    forms::TextBox* hex = routines_.txtHex();
    frmMain& window = routines_.window();
    // The hex field's GotFocus marks it as the field being typed in; its
    // Change then applies the digits as typed ones. The form raises the focus
    // pair at once even while it is inactive: after the portal's chooser a
    // compositor may never give the focus back, and nothing may wait for it.
    window.moveFocusTo(*hex);
    if (window.focusedControl() == hex) {
        hex->setText(digits);
    }
    // Only a request, which a compositor may refuse; the activation it brings
    // finds the hex field focused already and raises nothing.
    if (!window.isActiveWindow()) {
        window.activateWindow();
    }
}
