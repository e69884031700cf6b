// Must not compile: the X server's side shows its users only the pick's
// interfaces, never its xcb classes.
#include "desktop/pick/x11/XcbPickPointer_p.h"
