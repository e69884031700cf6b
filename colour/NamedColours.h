// CSS's named colours, in the order CSS lists them.
#pragma once

#include "colour/ColourFormats.h"

namespace colour {

// The colour a CSS name names, the name in any case ASCII allows; none for
// any other text ("transparent" is no colour here).
std::optional<Rgb8> NamedColour(std::string_view name);

} // namespace colour
