/*
 * Cuts the text to its last eight characters and sums their digits from the right, each weighted
 * by a power of 16. The decimal result replaces the input in ValueText, so "FF" is stored as "255"
 * and reading it converts nothing.
 */
#include "clsHexToDec.h"

namespace {
constexpr qsizetype MaxDigits = 8;
} // namespace

void clsHexToDec::setHexToDec(const QString& hexNumber) {
    ValueText = hexNumber;
    if (ValueText.size() > MaxDigits) {
        ValueText = ValueText.right(MaxDigits);
    }
    ConvertHex(ValueText);
}

void clsHexToDec::ConvertHex(QString& text) {
    forms::Long sum = 0;
    forms::Long weight = 1;
    for (forms::Integer position = 1; position <= MaxDigits; ++position) {
        // Positions past the start of a short text give an empty string, which counts as 0.
        forms::Long digit = HexDigitValue(DigitFromRight(text, position));
        // Capping the top digit keeps the sum within a signed 32-bit value.
        if (position == MaxDigits && digit > 7) {
            digit = 7;
        }
        sum += digit * weight;
        // The weight stops at 16^7; one more multiplication would give 4294967296, beyond 32 bits.
        if (position < MaxDigits) {
            weight *= 16;
        }
    }
    text = forms::DecimalText(sum);
}

forms::Long clsHexToDec::HexDigitValue(const QString& character) {
    if (character.size() != 1) {
        return 0;
    }
    const char16_t c = character.at(0).unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return 0;
}

QString clsHexToDec::DigitFromRight(const QString& text, forms::Integer position) {
    if (position <= 0 || position > text.size()) {
        return {};
    }
    return text.mid(text.size() - position, 1);
}
