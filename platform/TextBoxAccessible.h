// How assistive tools see a text box: Qt's own line-edit interface writes
// past every check, so a text box answers for itself and honours Locked.
#pragma once

namespace forms {

// Registers the interface with Qt's accessibility once per process.
void InstallTextBoxAccessibility();

} // namespace forms
