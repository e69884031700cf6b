// Must not compile: the platform cannot see the picker above it.
#include "core/PickerState.h"
