/*
 * Lists the copy formats in menu order and turns a colour into the text of one of them. A caller
 * takes an entry from CopyFormats and hands its format to CopyText, which writes hex and rgb()
 * here and passes the other formats on. The table and the switch are separate, so a new format
 * needs an entry in one and a case in the other.
 */
#include "colour/CopyFormats.h"

#include <array>

namespace colour {
namespace {

// The order is what callers see, with the submenu's entries last. Keep the size equal to the
// number of rows: a size too large would add blank entries that read as HashHex.
constexpr std::array<CopyFormatEntry, 11> formats{{
    {CopyFormat::HashHex, "#RRGGBB", false},
    {CopyFormat::PlainHex, "RRGGBB", false},
    {CopyFormat::Rgb, "rgb()", false},
    {CopyFormat::Hsl, "hsl()", false},
    {CopyFormat::Hwb, "hwb()", false},
    {CopyFormat::Oklch, "oklch()", false},
    {CopyFormat::Name, "name", false},
    {CopyFormat::Lab, "lab()", true},
    {CopyFormat::Lch, "lch()", true},
    {CopyFormat::Oklab, "oklab()", true},
    {CopyFormat::DisplayP3, "color(display-p3)", true},
}};

// After `prefix`, as the hex field shows them.
std::string HexDigits(Rgb8 colour, std::string_view prefix = {}) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text(prefix);
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        // The high four bits give the first digit and the low four the second: 200 is 12 and 8, so
        // "C8". A channel below 16 keeps its leading 0.
        text += digits[channel >> 4U];
        text += digits[channel & 15U];
    }
    return text;
}

std::string RgbText(Rgb8 colour) {
    std::string text("rgb(");
    text += std::to_string(colour.red);
    text += ", ";
    text += std::to_string(colour.green);
    text += ", ";
    text += std::to_string(colour.blue);
    return text += ')';
}

} // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const CopyFormatEntry> CopyFormats() {
    return formats;
}

std::optional<std::string> CopyText(CopyFormat format, Rgb8 colour) {
    switch (format) {
    case CopyFormat::HashHex:
        return HexDigits(colour, "#");
    case CopyFormat::PlainHex:
        return HexDigits(colour);
    case CopyFormat::Rgb:
        return RgbText(colour);
    case CopyFormat::Hsl:
        return HslText(colour);
    case CopyFormat::Hwb:
        return HwbText(colour);
    case CopyFormat::Oklch:
        return OklchText(colour);
    case CopyFormat::Name:
        // Name is the one format that can give none; the others always return a text.
        return CssName(colour);
    case CopyFormat::Lab:
        return LabText(colour);
    case CopyFormat::Lch:
        return LchText(colour);
    case CopyFormat::Oklab:
        return OklabText(colour);
    case CopyFormat::DisplayP3:
        // DisplayP3 leaves the switch for the return below, and so would a format added without
        // its own case.
        break;
    }
    return DisplayP3Text(colour);
}

} // namespace colour
