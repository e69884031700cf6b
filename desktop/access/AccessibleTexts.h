// What assistive tools call each control and what they say it does.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QString>

// The name of a channel as a screen reader says it: "赤", "緑", "青".
QString ChannelName(forms::Integer channel);

// Names that contain each control's visible caption, a description for every
// control, and the labels tied to the fields they head.
void SetAccessibleTexts(const WindowRoutines& routines);
