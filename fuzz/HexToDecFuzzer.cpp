// clsHexToDec over any text: it never fails, its value lies in
// 0..2147483647 and equals a plain reading of the last eight characters.
#include "FuzzText.h"
#include "input/clsHexToDec.h"

#include <cstdint>

namespace {

// Each of the last eight characters is a hexadecimal digit or counts 0;
// the top one is capped at 7.
std::int64_t ReferenceValue(const QString& text) {
    std::int64_t value = 0;
    const qsizetype first = text.size() > 8 ? text.size() - 8 : 0;
    for (qsizetype index = first; index < text.size(); ++index) {
        const char16_t unit = text.at(index).unicode();
        int digit = 0;
        if (unit >= u'0' && unit <= u'9') {
            digit = unit - u'0';
        } else if (unit >= u'a' && unit <= u'f') {
            digit = unit - u'a' + 10;
        } else if (unit >= u'A' && unit <= u'F') {
            digit = unit - u'A' + 10;
        }
        const bool top = text.size() - index == 8;
        value = value * 16 + (top && digit > 7 ? 7 : digit);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const QString& text : tintwell::fuzz::TextsOf(data, size)) {
        clsHexToDec converter;
        converter.setHexToDec(text);
        bool isNumber = false;
        const qlonglong value = converter.HexToDec().toLongLong(&isNumber);
        if (!isNumber || value < 0 || value > 2147483647) {
            tintwell::fuzz::Fail("value out of range", text);
        }
        if (value != ReferenceValue(text) || converter.HexToDec() != QString::number(value)) {
            tintwell::fuzz::Fail("value differs from the reference", text);
        }
        if (converter.HexToDec() != converter.HexToDec()) {
            tintwell::fuzz::Fail("reading twice differs", text);
        }
    }
    return 0;
}
