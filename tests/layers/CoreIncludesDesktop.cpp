// Must not compile: the window's design cannot see the desktop above it.
#include "desktop/window/ColourHistory.h"
