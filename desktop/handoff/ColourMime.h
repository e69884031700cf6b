// A colour as drag-and-drop data, both ways.
#pragma once

#include "desktop/window/ChannelValues.h"

#include <memory>
#include <optional>

class QMimeData;

// What a drag of the colour carries: the colour itself (application/x-color)
// and its "#RRGGBB" text.
std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour);
// A dragged colour (application/x-color) first, else the dragged text.
std::optional<colour::Rgb8> ColourOfMime(const QMimeData& mime);
