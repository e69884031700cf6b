// The formats a colour is copied in, once for the menu, the tests and the
// documents: their order, which of them go in the submenu of other formats,
// and each one's text.
#pragma once

#include "colour/ColourFormats.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace colour {

enum class CopyFormat { HashHex, PlainHex, Rgb, Hsl, Hwb, Oklch, Name, Lab, Lch, Oklab, DisplayP3 };

struct CopyFormatEntry {
    CopyFormat format;
    std::string_view shape; // "#RRGGBB", "rgb()", "color(display-p3)": what the text looks like
    bool otherFormats;      // in the submenu of other formats rather than the menu itself
};

// Every format in menu order: the menu's own items, then the submenu's.
std::span<const CopyFormatEntry> CopyFormats();

// The colour's text in the format: "#FF8800", "FF8800" (upper-case hex),
// "rgb(255, 136, 0)", the texts of ColourFormats.h, "lab(…)", "lch(…)",
// "oklab(…)", "color(display-p3 …)"; none for Name when the colour has no
// CSS name.
std::optional<std::string> CopyText(CopyFormat format, Rgb8 colour);

} // namespace colour
