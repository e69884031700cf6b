// The texts a fuzzer's bytes stand for: the bytes read as UTF-8 (invalid
// sequences become replacement characters) and, pair by pair, as raw UTF-16
// code units, so lone surrogates and every other unit are reached too.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tintwell::fuzz {

inline std::array<QString, 2> TextsOf(const std::uint8_t* data, std::size_t size) {
    QString units;
    for (std::size_t index = 0; index + 1 < size; index += 2) {
        units.append(QChar(static_cast<char16_t>((data[index] << 8) | data[index + 1])));
    }
    return {QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
            units};
}

// Ends the run with a report that libFuzzer records as a crash.
[[noreturn]] void Fail(const char* what, const QString& text);

} // namespace tintwell::fuzz
