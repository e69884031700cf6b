/*
 * Checks the length and the "#", then validates and doubles the digits in one pass, keeping their
 * case and giving up at the first that is not hexadecimal.
 */
#include "WebShortHex.h"

namespace {

bool IsHexDigit(QChar character) {
    return (character >= QLatin1Char('0') && character <= QLatin1Char('9')) ||
           (character >= QLatin1Char('A') && character <= QLatin1Char('F')) ||
           (character >= QLatin1Char('a') && character <= QLatin1Char('f'));
}

} // namespace

std::optional<QString> WebShortHexDigits(const QString& text) {
    // The length is tested first because front() needs a non-empty text.
    if (text.size() != 4 || text.front() != QLatin1Char('#')) {
        return std::nullopt;
    }
    QString digits;
    for (const QChar digit : QStringView(text).mid(1)) {
        if (!IsHexDigit(digit)) {
            return std::nullopt;
        }
        digits += digit;
        digits += digit;
    }
    return digits;
}
