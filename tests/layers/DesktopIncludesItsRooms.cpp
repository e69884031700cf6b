// Must compile: what the integration shows its users, the window included.
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/access/ValueAnnouncer.h"
#include "desktop/handoff/ColourMenu.h"
#include "desktop/pick/Eyedropper.h"
#include "desktop/window/WindowRoutines.h"
