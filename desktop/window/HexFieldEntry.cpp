#include "HexFieldEntry.h"

HexFieldEntry::HexFieldEntry(frmMain& window) : routines_(window) {}

void HexFieldEntry::apply(const QString& digits) const {
    frmMain& window = routines_.window();
    // The hex field's GotFocus marks it as the field being typed in; its
    // Change then applies the digits as typed ones. The focus stays with the
    // control the user has: only the colour changes, and a screen reader does
    // not read the hex field as if the user had typed there. Nothing waits
    // for the focus either, which after the portal's chooser a compositor may
    // never give back.
    window.typeAside(*routines_.txtHex(), digits);
    // Only a request, which a compositor may refuse; the activation it brings
    // finds the hex field focused already and raises nothing.
    if (!window.isActiveWindow()) {
        window.activateWindow();
    }
}
