// The run time's text-to-integer conversion over any bytes: a value, error 13
// or error 6 and nothing else; it agrees with a second, independent reading;
// and every 16-bit integer's own text reads back as itself.
#include "FuzzText.h"
#include "SecondTextReading.h"
#include "platform/Numbers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns a RuntimeError into its number, so both readings have one type to compare. An exception of
// another type is not caught here and ends the run.
std::variant<std::int16_t, tintwell::fuzz::ReadError> RunTimeReading(const QString& text) {
    try {
        return forms::CInt(text);
    } catch (const forms::RuntimeError& error) {
        if (error.Number() != forms::ErrTypeMismatch && error.Number() != forms::ErrOverflow) {
            tintwell::fuzz::Fail("an error other than 13 and 6", text);
        }
        return tintwell::fuzz::ReadError{static_cast<int>(error.Number())};
    }
}

bool Same(const std::variant<std::int16_t, tintwell::fuzz::ReadError>& a,
          const std::variant<std::int16_t, tintwell::fuzz::ReadError>& b) {
    // One side is a value and the other an error. Testing this first also keeps std::get below
    // from throwing on the alternative not held.
    if (a.index() != b.index()) {
        return false;
    }
    if (a.index() == 0) {
        return std::get<0>(a) == std::get<0>(b);
    }
    return std::get<1>(a).number == std::get<1>(b).number;
}

void ExpectOwnTextReadsBack(std::int16_t value) {
    const QString text = forms::DecimalText(value);
    const auto reading = RunTimeReading(text);
    if (reading.index() != 0 || std::get<0>(reading) != value) {
        tintwell::fuzz::Fail("a 16-bit integer's text does not read back", text);
    }
}

} // namespace

// libFuzzer calls this once before the first input, so all 65536 values are tried up front. The
// counter is an int because a 16-bit one could never pass 32767 to end the loop.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int value = -32768; value <= 32767; ++value) {
        ExpectOwnTextReadsBack(static_cast<std::int16_t>(value));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const QString& text : tintwell::fuzz::TextsOf(data, size)) {
        const auto reading = RunTimeReading(text);
        // Two errors agree only when their numbers do: 13 against 6 is a failure.
        if (!Same(reading, tintwell::fuzz::SecondTextReading(text))) {
            tintwell::fuzz::Fail("the two readings differ", text);
        }
    }
    // The first byte is the high one: FF FE gives 0xFFFE, which is -2.
    if (size >= 2) {
        ExpectOwnTextReadsBack(static_cast<std::int16_t>((data[0] << 8) | data[1]));
    }
    return 0;
}
