/*
 * Writes the reason, then the text as hexadecimal UTF-16 units, so lone surrogates and control
 * characters stay readable, and aborts.
 */
#include "FuzzText.h"

#include <cstdio>
#include <cstdlib>

namespace tintwell::fuzz {

void Fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s, text of %lld units:", what, static_cast<long long>(text.size()));
    for (const QChar unit : text) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(unit.unicode()));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace tintwell::fuzz
