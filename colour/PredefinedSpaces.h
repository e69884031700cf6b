// The predefined colour spaces of CSS Color 4's color() function.
#pragma once

#include "colour/ColourSpaces.h"
#include "colour/Matrices.h"

#include <optional>
#include <string_view>

namespace colour {

enum class PredefinedSpace {
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProPhotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
};

// The space a color() text names ("xyz" is XYZ D65), in any case.
std::optional<PredefinedSpace> PredefinedSpaceNamed(std::string_view name);
// Linear sRGB of the space's three channels (encoded, for the spaces that
// have a transfer function), unclipped.
LinearRgb LinearRgbFrom(PredefinedSpace space, const Vector& channels);
// Display P3's encoded channels of a linear sRGB colour.
Vector DisplayP3From(const LinearRgb& colour);

} // namespace colour
