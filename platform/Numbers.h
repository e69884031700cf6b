// The run time's numbers: 16-bit checked arithmetic, conversions that round
// half to even, text to integer with the run time's errors, and Hex.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <exception>

namespace forms {

using Integer = std::int16_t; // the run time's Integer
using Long = std::int32_t;    // the run time's Long
using Single = float;         // the run time's Single

inline constexpr Long ErrOverflow = 6;
inline constexpr Long ErrTypeMismatch = 13;

// A run-time error; handlers that trap errors catch it and read Number.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(Long number) noexcept;
    Long Number() const noexcept { return number_; }
    const char* what() const noexcept override;

private:
    Long number_;
    std::array<char, 80> text_{}; // what(), made once: it must not allocate
};

// The error object of the error being handled, as a trap sees it.
struct ErrObject {
    Long Number = 0;
};

// 16-bit signed arithmetic that raises overflow instead of wrapping.
Integer Add(Integer a, Integer b);
Integer Sub(Integer a, Integer b);
Integer Mul(Integer a, Integer b);

// Floating point to integer, rounding half to even; overflow beyond the range.
Integer CInt(double value);
Long CLng(double value);

// Text to a 16-bit integer as the run time reads it: blanks around, a sign,
// digits with a decimal point, an exponent, "&H" and "&O" prefixes.
// Raises 13 when the text is no number and 6 beyond -32768..32767.
Integer CInt(const QString& text);
// The same reading as a Double: 13 when the text is no number, 6 beyond a Double's range.
double CDbl(const QString& text);

// Plain decimal digits, "-" only when negative.
QString DecimalText(Long value);

// Upper-case hexadecimal digits without leading zeros; negative values in
// two's complement of their width (16 bits when they fit, else 32).
QString Hex(Long value);

// Packed colour: red + 256 * green + 65536 * blue. Inline: the map packs
// thousands per repaint.
inline Long RGB(Integer red, Integer green, Integer blue) {
    return Long{red} + 256 * Long{green} + 65536 * Long{blue};
}

} // namespace forms
