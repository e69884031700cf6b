// Reading a colour text: hex forms, names and CSS's colour functions.
#include "colour/CssFunctions.h"
#include "colour/CssTokens.h"
#include "colour/NamedColours.h"
#include "colour/PastedText.h"

#include <algorithm>

namespace colour {
namespace {

// Turns a text into a colour in one shared path, SpecifiedColourOf, which both public functions
// call. It checks encoding and length first, then narrows the text to its colour part and picks a
// reader by its first character, size or last character. Only the final step differs: one function
// gives 8-bit channels, the other unrounded levels. A failure at any stage travels up as an empty
// optional.
constexpr std::size_t mostCharacters = 256;

// The number of characters of a well-formed UTF-8 text (no overlong forms,
// no surrogates, nothing past U+10FFFF), none for any other bytes.
std::optional<std::size_t> Utf8Length(std::string_view text) {
    if (std::ranges::all_of(text, [](char letter) { return (letter & 0x80) == 0; })) {
        return text.size();
    }
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t followers = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            followers = 1;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            followers = 2;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            followers = 3;
            code = lead & 0x07U;
        } else {
            // Continuation bytes cannot lead, and C0 or C1 could only start overlong two-byte
            // forms, which is why the overlong test below covers just the longer ones.
            return std::nullopt;
        }
        // The lead byte counts too: E3 needs two followers, so with 2 bytes left 2 <= 2 refuses it
        // before the loop reads past the end.
        if (text.size() - at <= followers) {
            return std::nullopt;
        }
        for (std::size_t follower = 1; follower <= followers; ++follower) {
            const auto next = static_cast<unsigned char>(text[at + follower]);
            if ((next & 0xC0U) != 0x80) {
                return std::nullopt;
            }
            // Each follower adds six bits: E3 81 82 goes 3, C1, 3042 in hex.
            code = code << 6U | (next & 0x3FU);
        }
        const bool overlong =
            (followers == 2 && code < 0x800) || (followers == 3 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return std::nullopt;
        }
        at += followers + 1;
        ++characters;
    }
    return characters;
}

int HexDigit(char letter) {
    if (letter >= '0' && letter <= '9') {
        return letter - '0';
    }
    if (letter >= 'a' && letter <= 'f') {
        return letter - 'a' + 10;
    }
    if (letter >= 'A' && letter <= 'F') {
        return letter - 'A' + 10;
    }
    return -1;
}

// RGB, RGBA, RRGGBB or RRGGBBAA; the alpha is ignored.
std::optional<Rgb8> HexColour(std::string_view digits) {
    // An empty text passes this test and is refused by the size check below. The test must come
    // first, since channel does not handle the -1 of a non-digit.
    if (!std::ranges::all_of(digits, [](char letter) { return HexDigit(letter) >= 0; })) {
        return std::nullopt;
    }
    const auto channel = [digits](std::size_t index, bool shortForm) {
        const int high = HexDigit(digits[shortForm ? index : 2 * index]);
        const int low = HexDigit(digits[shortForm ? index : 2 * index + 1]);
        // The short form uses one digit twice, so the 8 of F80 gives 8 * 16 + 8 = 136, the same as
        // 88 in FF8800.
        return static_cast<std::uint8_t>(high * 16 + low);
    };
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    return Rgb8{channel(0, shortForm), channel(1, shortForm), channel(2, shortForm)};
}

// The colour a text specifies, before gamut mapping and rounding.
std::optional<SpecifiedColour> SpecifiedColourOf(std::string_view text) {
    // Counted in characters, not bytes: 256 full-width letters take 768 bytes and still pass.
    const auto length = Utf8Length(text);
    if (!length || *length > mostCharacters) {
        return std::nullopt;
    }
    const std::string halfWidth = HalfWidth(text);
    const std::string_view colour = ColourPart(halfWidth);
    if (colour.empty()) {
        return std::nullopt;
    }
    const auto asHex = [](std::optional<Rgb8> hex) -> std::optional<SpecifiedColour> {
        if (!hex) {
            return std::nullopt;
        }
        return SpecifiedColour{SpecifiedColour::Kind::Clamped, SrgbFrom(*hex), {}, std::nullopt};
    };
    if (colour.front() == '#') {
        return asHex(HexColour(colour.substr(1)));
    }
    // Bare hex digits only in the six-digit form the picker's field shows,
    // and in the "0x" form of program code.
    if (colour.size() == 6) {
        // No return on failure here, because a six-letter name such as "orange" must still reach
        // the name lookup.
        if (const auto hex = HexColour(colour)) {
            return asHex(hex);
        }
    }
    if (colour.size() == 8 && colour[0] == '0' && (colour[1] == 'x' || colour[1] == 'X')) {
        return asHex(HexColour(colour.substr(2)));
    }
    if (colour.back() == ')') {
        return ReadColourFunction(colour);
    }
    return asHex(NamedColour(colour));
}

} // namespace

std::optional<Rgb8> ReadColourText(std::string_view text) {
    const auto colour = SpecifiedColourOf(text);
    return colour ? std::optional<Rgb8>(Rgb8Of(*colour)) : std::nullopt;
}

std::optional<std::array<double, 3>> ExactLevels(std::string_view text) {
    const auto colour = SpecifiedColourOf(text);
    if (!colour) {
        return std::nullopt;
    }
    // Nothing is rounded, so a channel of 0.5 comes out as 127.5.
    const Srgb exact = ExactSrgbOf(*colour);
    return std::array<double, 3>{exact.red * 255, exact.green * 255, exact.blue * 255};
}

} // namespace colour
