// Hexadecimal texts to decimal texts.
#include "input/clsHexToDec.h"
#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>

// Writes hexadecimal text into a clsHexToDec and reads it back as decimal text, including from a
// converter that has had no write.
TEST(HexConverterTest, ReadsZeroBeforeAnyWrite) {
    const clsHexToDec converter;
    EXPECT_EQ(converter.HexToDec(), QStringLiteral("0"));
}

// A character that is no ASCII hex digit counts 0 but keeps its place, so 1x gives 16. Of nine
// characters the first is dropped: 123456789 is read as 23456789. In the eighth place from the
// right a digit above 7 counts as 7, so 80000000 gives 7 * 268435456 = 1879048192, and no result
// exceeds 2147483647.
TEST(HexConverterTest, ConvertsTheLastEightCharacters) {
    const struct {
        const char* hex;
        const char* decimal;
    } cases[] = {{"", "0"},
                 {"0", "0"},
                 {"00", "0"},
                 {"FF", "255"},
                 {"ff", "255"},
                 {"Ff", "255"},
                 {"F", "15"},
                 {"0F", "15"},
                 {"C0", "192"},
                 {"cc", "204"},
                 {"33", "51"},
                 {"1x", "16"},
                 {"G1", "1"},
                 {"#FF", "255"},
                 {" 1", "1"},
                 {"-1", "1"},
                 {"7fffffff", "2147483647"},
                 {"FFFFFFFF", "2147483647"},
                 {"80000000", "1879048192"},
                 {"123456789", "591751049"},
                 {"1FFFFFFFF", "2147483647"},
                 {"１２", "0"}};
    // One converter serves all cases, so each write also has to replace the value left by the one
    // before.
    clsHexToDec converter;
    for (const auto& c : cases) {
        converter.setHexToDec(QString::fromUtf8(c.hex));
        EXPECT_EQ(converter.HexToDec(), QString::fromLatin1(c.decimal)) << c.hex;
        EXPECT_EQ(converter.HexToDec(), QString::fromLatin1(c.decimal))
            << "reading changes nothing";
    }
}
