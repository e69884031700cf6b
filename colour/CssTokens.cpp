#include "colour/CssTokens.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace colour {
namespace {

CssToken Token(CssTokenKind kind, double value = 0, std::string_view unit = {}) {
    return {kind, value, unit};
}

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool IsLetter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || letter == '_';
}

bool IsNameLetter(char letter) {
    return IsLetter(letter) || IsDigit(letter) || letter == '-';
}

// CSS's number at the start of a text (sign, digits, a fraction, an
// exponent): its length, 0 where none starts there, and, for one of at most
// 15 digits and no exponent (the common case), its value. That value needs
// no from_chars: its digits as an integer and the power of ten are both exact
// doubles, so their quotient is the correctly rounded value, as from_chars
// would give.
struct ScannedNumber {
    std::size_t length = 0;
    std::optional<double> shortValue;
};

ScannedNumber ScanNumber(std::string_view text) {
    constexpr std::array<double, 16> powersOfTen{1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        ++at;
    }
    std::int64_t digits = 0;
    std::size_t digitCount = 0;
    std::size_t fractionDigits = 0;
    const auto readDigits = [&](bool fraction) {
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            if (++digitCount < powersOfTen.size()) {
                digits = digits * 10 + (text[at] - '0');
                fractionDigits += fraction ? 1 : 0;
            }
        }
    };
    readDigits(false);
    if (at + 1 < text.size() && text[at] == '.' && IsDigit(text[at + 1])) {
        ++at;
        readDigits(true);
    }
    if (digitCount == 0) {
        return {};
    }
    std::size_t exponent = at;
    if (exponent < text.size() && (text[exponent] == 'e' || text[exponent] == 'E')) {
        ++exponent;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        // Without a digit the "e" begins a unit, as in "1em".
        if (exponent < text.size() && IsDigit(text[exponent])) {
            for (at = exponent; at < text.size() && IsDigit(text[at]); ++at) {
            }
            return {at, std::nullopt};
        }
    }
    if (digitCount >= powersOfTen.size()) {
        return {at, std::nullopt};
    }
    const double value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return {at, negative ? -value : value};
}

} // namespace

bool IsCssSpace(char letter) {
    return letter == ' ' || letter == '\t' || letter == '\n' || letter == '\r' || letter == '\f';
}

bool EqualIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char letter = text[index];
        const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 32) : letter;
        if (lower != lowerCase[index]) {
            return false;
        }
    }
    return true;
}

CssToken CssTokenReader::Next() {
    while (!rest_.empty() && IsCssSpace(rest_.front())) {
        rest_.remove_prefix(1);
    }
    if (rest_.empty()) {
        return Token(CssTokenKind::End);
    }
    const char first = rest_.front();
    if (first == ',' || first == '/') {
        rest_.remove_prefix(1);
        return Token(first == ',' ? CssTokenKind::Comma : CssTokenKind::Slash);
    }
    if (IsLetter(first)) {
        return Token(CssTokenKind::Name, 0, ReadName());
    }
    return ReadNumeric();
}

std::string_view CssTokenReader::ReadName() {
    std::size_t length = 0;
    while (length < rest_.size() && IsNameLetter(rest_[length])) {
        ++length;
    }
    const std::string_view name = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return name;
}

CssToken CssTokenReader::ReadNumeric() {
    const auto [length, shortValue] = ScanNumber(rest_);
    if (length == 0) {
        return Token(CssTokenKind::Bad);
    }
    const std::string_view number = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (shortValue) {
        return Unit(*shortValue);
    }
    double value = 0;
    // from_chars takes no leading "+".
    const std::size_t from = number.front() == '+' ? 1 : 0;
    const auto [end, error] = std::from_chars(number.data() + from, number.data() + length, value);
    if (error == std::errc::result_out_of_range) {
        // In a text this short only a negative exponent can make a number too
        // small for a double, which is then 0; one too large is clamped.
        const bool tiny = number.find("e-") != std::string_view::npos ||
                          number.find("E-") != std::string_view::npos;
        constexpr double largest = std::numeric_limits<float>::max();
        value = tiny ? 0.0 : (number.front() == '-' ? -largest : largest);
    } else if (error != std::errc{}) {
        return Token(CssTokenKind::Bad);
    }
    return Unit(value);
}

CssToken CssTokenReader::Unit(double value) {
    if (!rest_.empty() && rest_.front() == '%') {
        rest_.remove_prefix(1);
        return Token(CssTokenKind::Percentage, value);
    }
    if (!rest_.empty() && IsLetter(rest_.front())) {
        return Token(CssTokenKind::Dimension, value, ReadName());
    }
    return Token(CssTokenKind::Number, value);
}

} // namespace colour
