/*
 * Implements checked 16-bit arithmetic, half-to-even rounding, and conversion between numbers and
 * text. Text is read by small functions that share one TextReader cursor: they return an empty
 * optional for malformed input and infinity for a magnitude too large, and CDbl alone turns these
 * into errors once it has seen the whole text. The text form of CInt builds on CDbl and then on
 * the rounding CInt, so every integer read from text passes the same range check.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace forms {

namespace {

const char* errorDescription(Long number) {
    switch (number) {
    case ErrOverflow:
        return "Overflow";
    case ErrTypeMismatch:
        return "Type mismatch";
    default:
        return "Application-defined or object-defined error";
    }
}

// Callers compute in 32 bits and narrow here, so an overflow is seen before it can wrap: 200 * 200
// = 40000 raises error 6.
Integer checkedInteger(Long value) {
    if (value < std::numeric_limits<Integer>::min() ||
        value > std::numeric_limits<Integer>::max()) {
        throw RuntimeError(ErrOverflow);
    }
    return static_cast<Integer>(value);
}

// Because floor rounds downward, the fraction is never negative and one rule serves both signs:
// 2.5 has the even floor 2 and gives 2, while -2.5 has the odd floor -3 and gives -2.
double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// Rounds half to even and checks the result against [low, high].
double roundedInRange(double value, double low, double high) {
    // NaN compares false with both limits and would slip through the range check below.
    if (std::isnan(value)) {
        throw RuntimeError(ErrOverflow);
    }
    const double rounded = roundHalfEven(value);
    // The limits apply to the rounded value: for an Integer 32767.4 passes as 32767, but 32767.5
    // rounds to 32768 and raises, while -32768.5 rounds to -32768 and passes.
    if (rounded < low || rounded > high) {
        throw RuntimeError(ErrOverflow);
    }
    return rounded;
}

// A cursor over the text being read; every reader returns false (or
// nothing) without moving when the text does not continue as it expects.
class TextReader {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit TextReader(const QString& text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_.at(position_); }

    void skipBlanks() {
        while (peek() == u' ' || peek() == u'\t') {
            ++position_;
        }
    }
    bool take(char16_t wanted) {
        // The input is upper-cased but `wanted` is not, so letters must be passed in upper case.
        // At the end peek gives a null character, which matches none of the characters asked for
        // here.
        if (peek().toUpper() != QChar(wanted)) {
            return false;
        }
        ++position_;
        return true;
    }
    // The run of characters for which `accept` holds, as Latin-1.
    std::string takeWhile(bool (*accept)(char16_t)) {
        std::string run;
        while (!atEnd() && accept(peek().unicode())) {
            // The cast loses nothing as long as `accept` admits only Latin-1; the predicates below
            // admit only ASCII digits and letters.
            run += static_cast<char>(peek().unicode());
            ++position_;
        }
        return run;
    }

private:
    const QString& text_;
    qsizetype position_ = 0;
};

bool isDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isOctalDigit(char16_t c) {
    return c >= u'0' && c <= u'7';
}
bool isHexDigit(char16_t c) {
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects a digit already accepted by a predicate. The tests run from the highest ASCII range
// down, since lower-case letters also compare above 'A'.
unsigned digitValue(char digit) {
    if (digit >= 'a') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A') {
        return digit - 'A' + 10;
    }
    return digit - '0';
}

// "&H" and "&O" digits: short ones are a 16-bit pattern, longer ones a
// 32-bit pattern, so "&HFFFF" is -1 and "&HFFFFFFFF" is -1 too. Digits beyond
// 32 bits read as infinity, so that the overflow is raised only once the
// rest of the text has proved to be a number.
double radixPattern(const std::string& digits, int radix, std::size_t digits16) {
    std::uint64_t value = 0;
    for (const char digit : digits) {
        value = value * radix + digitValue(digit);
        // Checking after each digit also keeps the 64-bit accumulator from wrapping on long input.
        if (value > 0xFFFFFFFFu) {
            return std::numeric_limits<double>::infinity();
        }
    }
    // Length counts as well as value: "&H8000" is -32768, but "&H08000" has five digits and is
    // 32768. The value test matters for octal, where six digits can exceed 16 bits: "&O200000" is
    // 65536.
    if (digits.size() <= digits16 && value <= 0xFFFFu) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Called after the "&" has been taken. A missing radix letter or an empty digit run makes the text
// no number.
std::optional<double> readRadixNumber(TextReader& reader) {
    if (reader.take(u'H')) {
        const std::string digits = reader.takeWhile(isHexDigit);
        return digits.empty() ? std::nullopt : std::optional(radixPattern(digits, 16, 4));
    }
    if (reader.take(u'O')) {
        const std::string digits = reader.takeWhile(isOctalDigit);
        return digits.empty() ? std::nullopt : std::optional(radixPattern(digits, 8, 6));
    }
    return std::nullopt;
}

// Gives the power of ten of the first non-zero digit, or nothing when all digits are zero. "00123"
// gives 5 - 2 - 1 = 2, and ".0045" gives -2 - 1 = -3.
std::optional<long long> leadingDigitPower(const std::string& whole, const std::string& fraction,
                                           long long exponent) {
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string::npos) {
        return exponent + static_cast<long long>(whole.size() - firstWhole) - 1;
    }
    const auto firstFraction = fraction.find_first_not_of('0');
    if (firstFraction != std::string::npos) {
        return exponent - static_cast<long long>(firstFraction) - 1;
    }
    return std::nullopt;
}

// Exponent digits, saturated far beyond any power that could matter.
long long exponentValue(const std::string& digits) {
    long long value = 0;
    for (const char digit : digits) {
        value = std::min(value * 10 + (digit - '0'), 1'000'000LL);
    }
    return value;
}

// Digits with an optional decimal point and exponent, without the sign.
std::optional<double> readDecimalMagnitude(TextReader& reader) {
    const std::string whole = reader.takeWhile(isDecimalDigit);
    std::string fraction;
    if (reader.take(u'.')) {
        fraction = reader.takeWhile(isDecimalDigit);
    }
    // Either side of the point may be missing, as in "5." or ".5", but a lone "." is no number.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    long long exponent = 0;
    // "D" marks an exponent just as "E" does: "1D3" is 1000. Once the letter is taken digits must
    // follow, so "1E" is rejected.
    if (reader.take(u'E') || reader.take(u'D')) {
        const bool negative = reader.take(u'-');
        if (!negative) {
            reader.take(u'+');
        }
        const std::string digits = reader.takeWhile(isDecimalDigit);
        if (digits.empty()) {
            return std::nullopt;
        }
        exponent = negative ? -exponentValue(digits) : exponentValue(digits);
    }
    // Far beyond a Double's range the digits need no reading.
    constexpr long long beyondDouble = 400;
    const auto power = leadingDigitPower(whole, fraction, exponent);
    // All-zero digits are 0 whatever the exponent, so "0E999" does not overflow.
    if (!power || *power < -beyondDouble) {
        return 0.0;
    }
    if (*power > beyondDouble) {
        return std::numeric_limits<double>::infinity();
    }
    // Rebuilt in the form from_chars reads: a digit before the point and "e" for either exponent
    // letter. from_chars ignores the locale, so the point is always the decimal separator.
    const std::string normal =
        (whole.empty() ? "0" : whole) + "." + fraction + "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // from_chars reports too large and too small alike and leaves the value unset; the leading
    // power tells them apart, so "1E309" is infinite and "1E-330" is 0.
    if (error == std::errc::result_out_of_range) {
        return *power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

std::optional<double> readDecimalNumber(TextReader& reader) {
    const bool negative = reader.take(u'-');
    if (!negative) {
        reader.take(u'+');
    }
    // No blanks are skipped after the sign, so "- 5" is no number; neither is "-&H10", since "&"
    // is looked for only before a sign.
    const auto magnitude = readDecimalMagnitude(reader);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

std::optional<double> readNumber(TextReader& reader) {
    if (reader.take(u'&')) {
        return readRadixNumber(reader);
    }
    return readDecimalNumber(reader);
}

} // namespace

// The longest description with the longest number takes 71 characters, so the text fits the
// 80-byte buffer with its terminator.
RuntimeError::RuntimeError(Long number) noexcept : number_(number) {
    std::snprintf(text_.data(), text_.size(), "Run-time error %d: %s", static_cast<int>(number),
                  errorDescription(number));
}

const char* RuntimeError::what() const noexcept {
    return text_.data();
}

Integer Add(Integer a, Integer b) {
    return checkedInteger(Long{a} + Long{b});
}
Integer Sub(Integer a, Integer b) {
    return checkedInteger(Long{a} - Long{b});
}
// Even -32768 * -32768 = 1073741824 fits a Long, so the product is exact before it is checked.
Integer Mul(Integer a, Integer b) {
    return checkedInteger(Long{a} * Long{b});
}

Integer CInt(double value) {
    return static_cast<Integer>(roundedInRange(value, std::numeric_limits<Integer>::min(),
                                               std::numeric_limits<Integer>::max()));
}

Long CLng(double value) {
    return static_cast<Long>(
        roundedInRange(value, std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max()));
}

// Fractions are rounded, not rejected: "2.5" gives 2. Error 6 can come from either step, "1E400"
// in CDbl and "40000" in the range check.
Integer CInt(const QString& text) {
    return CInt(CDbl(text));
}

double CDbl(const QString& text) {
    TextReader reader(text);
    reader.skipBlanks();
    const auto number = readNumber(reader);
    reader.skipBlanks();
    // Malformed text is reported ahead of overflow: "1E999x" raises 13, "1E999" raises 6. Empty or
    // blank text also raises 13.
    if (!number || !reader.atEnd()) {
        throw RuntimeError(ErrTypeMismatch);
    }
    if (std::isinf(*number)) {
        throw RuntimeError(ErrOverflow);
    }
    return *number;
}

QString DecimalText(Long value) {
    return QString::number(value);
}

QString Hex(Long value) {
    // Only negative values need the choice of width: -1 gives "FFFF" and -32769 gives "FFFF7FFF",
    // while 40000 gives "9C40" either way. The unsigned pattern keeps QString::number from writing
    // a minus sign.
    const bool fits16 = value >= std::numeric_limits<Integer>::min() && value < 0;
    const std::uint32_t pattern =
        fits16 ? static_cast<std::uint16_t>(value) : static_cast<std::uint32_t>(value);
    return QString::number(pattern, 16).toUpper();
}

} // namespace forms
