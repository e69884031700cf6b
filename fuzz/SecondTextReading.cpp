/*
 * Screens the text for ASCII, matches it against one grammar, then sends "&H" and "&O" digits to
 * RadixReading and decimal text through strtod and rint. Text outside the grammar gives error 13,
 * a number outside the range error 6.
 */
#include "SecondTextReading.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

namespace tintwell::fuzz {

namespace {

constexpr ReadError NoNumber{13};
constexpr ReadError OutOfRange{6};

std::variant<std::int16_t, ReadError> InRange(double value) {
    if (!(value >= -32768.0 && value <= 32767.0)) {
        return OutOfRange;
    }
    return static_cast<std::int16_t>(value);
}

// "&H" (four digits or fewer: a 16-bit pattern) and "&O" (six or fewer).
std::variant<std::int16_t, ReadError> RadixReading(const std::string& digits, int base,
                                                   std::size_t shortDigits) {
    // For all zeros the search returns npos; the min turns that into an empty string, read as 0
    // below.
    const std::string significant =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (significant.size() > 40) {
        return OutOfRange;
    }
    // strtoull sets errno only on failure, so an old ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    const unsigned long long pattern =
        significant.empty() ? 0 : std::strtoull(significant.c_str(), nullptr, base);
    if (errno == ERANGE || pattern > 0xFFFFFFFFULL) {
        return OutOfRange;
    }
    // Leading zeros count towards the length: "&HFFFF" is the pattern of -1, but "&H0FFFF" has
    // five digits, stays 65535 and is out of range.
    if (digits.size() <= shortDigits && pattern <= 0xFFFF) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(pattern));
    }
    return InRange(
        static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern))));
}

} // namespace

std::variant<std::int16_t, ReadError> SecondTextReading(const QString& text) {
    std::string ascii;
    for (const QChar unit : text) {
        if (unit.unicode() > 0x7F) {
            return NoNumber;
        }
        ascii += static_cast<char>(unit.unicode());
    }
    static const std::regex grammar(
        "[ \\t]*(?:&[Hh]([0-9A-Fa-f]+)|&[Oo]([0-7]+)|"
        "([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[EeDd]([+-]?[0-9]+))?)[ \\t]*");
    std::smatch parts;
    if (!std::regex_match(ascii, parts, grammar)) {
        return NoNumber;
    }
    if (parts[1].matched) {
        return RadixReading(parts[1].str(), 16, 4);
    }
    if (parts[2].matched) {
        return RadixReading(parts[2].str(), 8, 6);
    }
    const std::string whole = parts[4].str();
    const std::string fraction = parts[5].str();
    // Every decimal part is optional in the grammar, so blanks, "." and "E5" match it without
    // holding a digit.
    if (whole.empty() && fraction.empty()) {
        return NoNumber;
    }
    std::string exponent = parts[6].matched ? parts[6].str() : "0";
    // strtod reads the exponent as it stands; keep its digits short enough
    // that none are lost: past a million the value is 0 or infinite anyway.
    const bool negativeExponent = exponent.front() == '-';
    exponent.erase(0, exponent.find_first_not_of("+-"));
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size()));
    if (exponent.size() > 7) {
        exponent = "9999999";
    }
    // Rebuilt in a form strtod knows, with "e" in place of "D": ".5D+01" becomes "0.5e1", which is
    // 5.
    const std::string normal = parts[3].str() + (whole.empty() ? "0" : whole) + "." + fraction +
                               "e" + (negativeExponent ? "-" : "") +
                               (exponent.empty() ? "0" : exponent);
    const double value = std::strtod(normal.c_str(), nullptr);
    std::fesetround(FE_TONEAREST);
    // Rounding half to even comes before the range test: 32767.5 becomes 32768 and fails, while
    // -32768.5 becomes -32768 and passes.
    return InRange(std::rint(value));
}

} // namespace tintwell::fuzz
