/*
 * Reduces pasted text to the part that spells a colour, in two independent steps. HalfWidth builds
 * a new string with full-width characters folded to ASCII, while ColourPart peels wrappers off a
 * view without copying. The quote, colon and semicolon tests look for ASCII characters, so
 * full-width punctuation is recognised only if HalfWidth has run first. ColourPart's result points
 * into its argument's buffer, which must outlive it.
 */
#include "colour/PastedText.h"

#include "colour/CssTokens.h"

#include <algorithm>

namespace colour {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsCssSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsCssSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsPropertyLetter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9') || letter == '-' || letter == '_';
}

// "name" of "name: value": letters, digits, "-" and "_", not starting with a
// digit ("--brand" and "background-color" alike).
bool IsPropertyName(std::string_view name) {
    return !name.empty() && !(name.front() >= '0' && name.front() <= '9') &&
           std::ranges::all_of(name, &IsPropertyLetter);
}

// Like the two helpers below, expects trimmed text, changes it only when returning true, and
// leaves it trimmed for the next helper.
bool TakeSemicolon(std::string_view& text) {
    if (text.empty() || text.back() != ';') {
        return false;
    }
    text = Trimmed(text.substr(0, text.size() - 1));
    return true;
}

bool TakeQuotes(std::string_view& text) {
    constexpr std::string_view quotes = "\"'`";
    // The minimum of two characters stops a lone quote from serving as both its opening and
    // closing mark.
    if (text.size() < 2 || quotes.find(text.front()) == std::string_view::npos ||
        text.back() != text.front()) {
        return false;
    }
    text = Trimmed(text.substr(1, text.size() - 2));
    return true;
}

// Splits at the first colon, and only if a property name stands before it; otherwise the text
// stays whole.
bool TakeProperty(std::string_view& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || !IsPropertyName(Trimmed(text.substr(0, colon)))) {
        return false;
    }
    text = Trimmed(text.substr(colon + 1));
    return true;
}

} // namespace

std::string HalfWidth(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The length test keeps the two reads below inside the text; a sequence cut short at the
        // end is copied byte by byte.
        if ((lead == 0xEF || lead == 0xE3) && text.size() - at >= 3) {
            const auto second = static_cast<unsigned char>(text[at + 1]);
            const auto third = static_cast<unsigned char>(text[at + 2]);
            // U+FF01..U+FF3F are EF BC 81..BF, U+FF40..U+FF5E EF BD 80..9E.
            const bool firstBlock = lead == 0xEF && second == 0xBC && third >= 0x81;
            const bool secondBlock = lead == 0xEF && second == 0xBD && third <= 0x9E;
            if (firstBlock || secondBlock) {
                // Maps the third byte onto ASCII: EF BC 83 gives 0x21 - 0x81 + 0x83 = 0x23, "#",
                // and EF BD 81 gives 0x61, "a".
                folded += static_cast<char>((firstBlock ? 0x21 - 0x81 : 0x60 - 0x80) + third);
                // Two bytes skipped here and one by the loop make up the three-byte character.
                at += 2;
                continue;
            }
            if (lead == 0xE3 && second == 0x80 && third == 0x80) {
                folded += ' ';
                at += 2;
                continue;
            }
        }
        folded += text[at];
    }
    return folded;
}

std::string_view ColourPart(std::string_view text) {
    text = Trimmed(text);
    // Each wrapping at most once, outermost first: quotes around a
    // declaration, or a declaration of a quoted value.
    bool quoted = false;
    bool declared = false;
    bool ended = false;
    // Taking one wrapper can expose another, so passes repeat until one takes nothing. For color:
    // "red;" the first pass takes the property, the second the quotes, the third the semicolon,
    // and the fourth ends the loop. The flags limit it to those four.
    for (bool more = true; more;) {
        more = false;
        if (!ended && TakeSemicolon(text)) {
            ended = more = true;
        }
        if (!quoted && TakeQuotes(text)) {
            quoted = more = true;
        }
        if (!declared && TakeProperty(text)) {
            declared = more = true;
        }
    }
    return text;
}

} // namespace colour
