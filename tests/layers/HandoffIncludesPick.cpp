// Must not compile: handing colours on does not reach the eyedropper.
#include "desktop/pick/Eyedropper.h"
