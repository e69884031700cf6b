/*
 * Splits the text between a colour function's parentheses into tokens, checks their number and
 * order, and turns them into typed values. The second token settles the form: a comma there makes
 * the whole text legacy, and the other separators are held to that. Which kinds suit which channel
 * is left to the caller, so an angle passes here in any of the three places.
 */
#include "colour/CssArguments.h"

#include "colour/CssTokens.h"

#include <numbers>

namespace colour {
namespace {

std::optional<double> DegreesPerUnit(std::string_view unit) {
    if (EqualIgnoringCase(unit, "deg")) {
        return 1.0;
    }
    if (EqualIgnoringCase(unit, "grad")) {
        // A full circle has 400 grad, so 100grad is 90 degrees.
        return 0.9;
    }
    if (EqualIgnoringCase(unit, "rad")) {
        return 180 / std::numbers::pi;
    }
    if (EqualIgnoringCase(unit, "turn")) {
        return 360.0;
    }
    return std::nullopt;
}

std::optional<CssValue> ValueOf(const CssToken& token) {
    switch (token.kind) {
    case CssTokenKind::Number:
        return CssValue{ValueKind::Number, token.value};
    case CssTokenKind::Percentage:
        return CssValue{ValueKind::Percentage, token.value};
    case CssTokenKind::Dimension:
        if (const auto degrees = DegreesPerUnit(token.unit)) {
            return CssValue{ValueKind::Angle, token.value * *degrees};
        }
        return std::nullopt;
    case CssTokenKind::Name:
        if (EqualIgnoringCase(token.unit, "none")) {
            return CssValue{ValueKind::None, 0};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool IsAlpha(const CssValue& value, bool legacy) {
    return value.kind == ValueKind::Number || value.kind == ValueKind::Percentage ||
           (!legacy && value.kind == ValueKind::None);
}

} // namespace

std::optional<ColourArguments> ReadArguments(std::string_view inside) {
    // Seven tokens at most: three values, an alpha and their separators.
    std::array<CssToken, 8> tokens{};
    std::size_t count = 0;
    CssTokenReader reader(inside);
    for (CssToken token = reader.Next(); token.kind != CssTokenKind::End; token = reader.Next()) {
        // The test comes before the store, so an eighth token fails here and the last slot stays
        // unused.
        if (token.kind == CssTokenKind::Bad || count == tokens.size() - 1) {
            return std::nullopt;
        }
        tokens[count++] = token;
    }
    const bool legacy = count >= 2 && tokens[1].kind == CssTokenKind::Comma;
    const std::size_t step = legacy ? 2 : 1;
    // "A, B, C" has five tokens with values at 0, 2 and 4; "A B C" has three, side by side.
    const std::size_t channelTokens = legacy ? 5 : 3;
    ColourArguments arguments{{}, legacy};
    if (count < channelTokens) {
        return std::nullopt;
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const std::size_t at = channel * step;
        const auto value = ValueOf(tokens[at]);
        // Only the first two values need a comma after them; what follows the third is checked
        // below. In the space form a stray separator fails in ValueOf instead.
        if (!value || (legacy && value->kind == ValueKind::None) ||
            (legacy && channel < 2 && tokens[at + 1].kind != CssTokenKind::Comma)) {
            return std::nullopt;
        }
        arguments.channels[channel] = *value;
    }
    if (count == channelTokens) {
        return arguments;
    }
    const CssTokenKind alphaSeparator = legacy ? CssTokenKind::Comma : CssTokenKind::Slash;
    // Exactly a separator and one value may remain, so a trailing comma or a second alpha fails.
    if (count != channelTokens + 2 || tokens[channelTokens].kind != alphaSeparator) {
        return std::nullopt;
    }
    const auto alpha = ValueOf(tokens[channelTokens + 1]);
    if (!alpha || !IsAlpha(*alpha, legacy)) {
        return std::nullopt;
    }
    return arguments;
}

} // namespace colour
