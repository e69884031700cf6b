// A second reading of a text as a 16-bit integer, written apart from the
// platform's: a grammar in one regular expression, the C library's strtod
// and rint. The text-to-integer fuzzer holds the two readings to agreement.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>

namespace tintwell::fuzz {

struct ReadError {
    int number; // 13 no number, 6 out of range
};

std::variant<std::int16_t, ReadError> SecondTextReading(const QString& text);

} // namespace tintwell::fuzz
