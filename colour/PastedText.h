// What a designer copies around a colour, taken off so that the colour's
// own text is left.
#pragma once

#include <string>
#include <string_view>

namespace colour {

// Full-width ASCII (U+FF01..U+FF5E, what a Japanese input method types) as
// its half-width forms and the ideographic space (U+3000) as a space, as
// NFKC folds them; every other character as it is. The text is UTF-8.
std::string HalfWidth(std::string_view text);

// The colour's own text inside quotes ("…", '…', `…`), a CSS declaration or
// custom property ("color: …", "--brand: …") and a trailing ";", with CSS's
// white space around each taken off.
std::string_view ColourPart(std::string_view text);

} // namespace colour
