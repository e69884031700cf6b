/*
 * Checks conversions from text and floating point to the 16-bit Integer and 32-bit Long, the
 * checked arithmetic on Integer, and the writing of numbers as text and colours. Failures are
 * raised as RuntimeError, which a small helper turns into a plain number so that tables can list
 * values and errors side by side. One test joins reading and writing by sending each Integer
 * through both notations and back. The tables concentrate on the edges of the ranges, where
 * rounding and sign decide between a value and an overflow.
 */
#include "platform/Numbers.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace forms {
namespace {

// Stands for a call that raised nothing; the errors expected in these tests have other numbers.
constexpr Long noError = 0;

// Runs the call, drops its result and returns the number of the RuntimeError it raised, or
// noError. An exception of another type passes through and fails the test.
template <typename Call> Long errorNumberOf(Call call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return noError;
}

// One text and its outcome. Where an error is expected, the value is a filler that is not
// compared.
struct TextCase {
    const char* text;
    Integer value; // when no error is raised
    Long error;
};

TEST(NumbersCIntTextTest, ReadsNumbersAsTheRunTimeDoes) {
    // Hex and octal digits are read as a bit pattern. Up to 16 bits, the top bit is the sign:
    // &HFFFF is -1 and &O177777 is -1. Longer patterns are taken as 32 bits and must then fit:
    // &HFFFF8000 is -32768, but &HFFFF7FFF is -32769 and overflows. Leading zeros count as digits,
    // so &H0FFFF is 65535 and overflows too. In decimals, D works as E does, and a value too small
    // to represent, such as 1e-400, becomes 0.
    const TextCase cases[] = {
        {"12", 12, noError},
        {" 7 ", 7, noError},
        {"\t-12\t", -12, noError},
        {"+5", 5, noError},
        {"00012", 12, noError},
        {"2.5", 2, noError},
        {"3.5", 4, noError},
        {"-0.5", 0, noError},
        {"1.5", 2, noError},
        {".5", 0, noError},
        {"5.", 5, noError},
        {"-32768", -32768, noError},
        {"32767", 32767, noError},
        {"-32768.5", -32768, noError},
        {"1E+2", 100, noError},
        {"2.5e-1", 0, noError},
        {"1.e1", 10, noError},
        {"1d2", 100, noError},
        {"1D2", 100, noError},
        {"0.000001e6", 1, noError},
        {"1e-400", 0, noError},
        {"&HFF", 255, noError},
        {"&hff", 255, noError},
        {"&HFFFF", -1, noError},
        {"&H8000", -32768, noError},
        {"&H7FFF", 32767, noError},
        {"&HFFFFFFFF", -1, noError},
        {"&HFFFF8000", -32768, noError},
        {" &H1F ", 31, noError},
        {"&O17", 15, noError},
        {"&o17", 15, noError},
        {"&O177777", -1, noError},
        {"&O77777", 32767, noError},
        {"1e5", 0, ErrOverflow},
        {"32768", 0, ErrOverflow},
        {"-32769", 0, ErrOverflow},
        {"32767.5", 0, ErrOverflow},
        {"1e400", 0, ErrOverflow},
        {"&H10000", 0, ErrOverflow},
        {"&H0FFFF", 0, ErrOverflow},
        {"&HFFFF7FFF", 0, ErrOverflow},
        {"&H123456789", 0, ErrOverflow},
        {"&O200000", 0, ErrOverflow},
        {"", 0, ErrTypeMismatch},
        {"   ", 0, ErrTypeMismatch},
        {"abc", 0, ErrTypeMismatch},
        {"12abc", 0, ErrTypeMismatch},
        {"1 2", 0, ErrTypeMismatch},
        {"-", 0, ErrTypeMismatch},
        {"+-1", 0, ErrTypeMismatch},
        {".", 0, ErrTypeMismatch},
        {"e5", 0, ErrTypeMismatch},
        {"1e", 0, ErrTypeMismatch},
        {"1e+", 0, ErrTypeMismatch},
        {"&H", 0, ErrTypeMismatch},
        {"&HG", 0, ErrTypeMismatch},
        {"&HFF.5", 0, ErrTypeMismatch},
        // Not a number at all, however large its digits: the text decides first.
        {"&H123456789.", 0, ErrTypeMismatch},
        {"&O77777777777 x", 0, ErrTypeMismatch},
        {"&O8", 0, ErrTypeMismatch},
        {"&X1", 0, ErrTypeMismatch},
        {"&", 0, ErrTypeMismatch},
    };
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.text);
        const QString text = QString::fromLatin1(test.text);
        if (test.error == noError) {
            EXPECT_EQ(CInt(text), test.value);
        } else {
            EXPECT_EQ(errorNumberOf([&] { CInt(text); }), test.error);
        }
    }
}

// Every 16-bit value survives being written and read back, in both notations.
TEST(NumbersCIntTextTest, ReadsBackEveryIntegerFromDecimalAndHex) {
    // The counter is a Long because an Integer could never pass the upper limit, and the loop
    // would have no end.
    for (Long value = std::numeric_limits<Integer>::min();
         value <= std::numeric_limits<Integer>::max(); ++value) {
        ASSERT_EQ(CInt(DecimalText(value)), value);
        // Hex writes a negative value as four digits, which CInt reads back with its sign: -1
        // becomes FFFF and then -1 again. ASSERT stops at the first mismatch instead of reporting
        // up to 65536 of them.
        ASSERT_EQ(CInt(QStringLiteral("&H") + Hex(value)), value) << Hex(value).toStdString();
    }
}

// Ties go to the even neighbour: 126.5 gives 126 and 127.5 gives 128. Other values go to the
// nearest, so 0.5000001 gives 1. Rounding comes before the range check, which is why -32768.5 is
// accepted as -32768.
TEST(NumbersRoundingTest, RoundsHalfToEven) {
    const struct {
        double value;
        Long rounded;
    } cases[] = {{2.5, 2},       {3.5, 4},         {-0.5, 0},        {-1.5, -2},
                 {-2.5, -2},     {127.5, 128},     {126.5, 126},     {0.4999999, 0},
                 {0.5000001, 1}, {-0.5000001, -1}, {32767.4, 32767}, {-32768.5, -32768},
                 {1e-300, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        // The sample values fit both types after rounding, so one expected result serves both
        // functions.
        EXPECT_EQ(CInt(test.value), test.rounded);
        EXPECT_EQ(CLng(test.value), test.rounded);
    }
}

TEST(NumbersRoundingTest, RaisesOverflowBeyondTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 32767.5 is a tie whose even neighbour, 32768, is out of range, and -32768.51 rounds to
    // -32769. NaN compares false with every number, so a range check has to be written to reject
    // it as well.
    for (const double value : {32767.5, -32768.51, 40000.0, nan, infinity, -infinity}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(errorNumberOf([&] { CInt(value); }), ErrOverflow);
    }
    // The same edges for Long: 2147483647.4 rounds down into range, and the tie -2147483648.5 goes
    // to the even lower limit. In the loop below, 2147483647.5 goes to 2147483648 and overflows.
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<Long>::min());
    // Overflows as an Integer but fits a Long, so the limit must belong to the target type.
    EXPECT_EQ(CLng(32767.5), 32768);
    for (const double value : {2147483647.5, -2147483648.6, nan, infinity}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(errorNumberOf([&] { CLng(value); }), ErrOverflow);
    }
}

TEST(NumbersCheckedArithmeticTest, RaisesOverflowInsteadOfWrapping) {
    using Operation = Integer (*)(Integer, Integer);
    // The cases sit on both sides of each limit. 181 * 181 = 32761 fits, while 182 * 181 = 32942
    // does not. The range has one more negative value than positive ones, so -256 * 128 = -32768
    // fits but 256 * 128 does not, and 0 - -32768 overflows.
    const struct {
        const char* name;
        Operation operation;
        Integer a;
        Integer b;
        Long result; // or the error when it overflows
        bool overflows;
    } cases[] = {
        {"Add", Add, 32767, 0, 32767, false},   {"Add", Add, 32766, 1, 32767, false},
        {"Add", Add, 32767, 1, 0, true},        {"Add", Add, -32768, -1, 0, true},
        {"Add", Add, -32768, 32767, -1, false}, {"Add", Add, 20000, 20000, 0, true},
        {"Sub", Sub, -32767, 1, -32768, false}, {"Sub", Sub, -32768, 1, 0, true},
        {"Sub", Sub, 0, -32768, 0, true},       {"Sub", Sub, -1, -32768, 32767, false},
        {"Mul", Mul, 181, 181, 32761, false},   {"Mul", Mul, 182, 181, 0, true},
        {"Mul", Mul, 256, 128, 0, true},        {"Mul", Mul, -256, 128, -32768, false},
        {"Mul", Mul, -32768, 1, -32768, false}, {"Mul", Mul, -32768, -1, 0, true},
        {"Mul", Mul, -1, -32767, 32767, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.name << "(" << test.a << ", " << test.b << ")");
        if (test.overflows) {
            // The result is discarded here; only the raised error counts.
            EXPECT_EQ(errorNumberOf([&] { test.operation(test.a, test.b); }), ErrOverflow);
        } else {
            EXPECT_EQ(test.operation(test.a, test.b), test.result);
        }
    }
}

// Hex gives negative values within the Integer range four digits and lower ones eight: -32768 is
// 8000, but -32769 is FFFF7FFF. Positive values get no padding, so 10 is A. As a result 65535 and
// -1 share the text FFFF, and hex text alone cannot tell them apart.
TEST(NumbersTextTest, WritesHexAndDecimal) {
    const struct {
        Long value;
        const char* hex;
        const char* decimal;
    } cases[] = {
        {0, "0", "0"},
        {10, "A", "10"},
        {255, "FF", "255"},
        {32767, "7FFF", "32767"},
        {65535, "FFFF", "65535"},
        {65536, "10000", "65536"},
        {-1, "FFFF", "-1"},
        {-32768, "8000", "-32768"},
        {-32769, "FFFF7FFF", "-32769"},
        {std::numeric_limits<Long>::max(), "7FFFFFFF", "2147483647"},
        {std::numeric_limits<Long>::min(), "80000000", "-2147483648"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(Hex(test.value).toStdString(), test.hex);
        EXPECT_EQ(DecimalText(test.value).toStdString(), test.decimal);
    }
}

// Red takes the lowest byte, green the next and blue the third: RGB(1, 2, 3) is 1 + 2 * 256 + 3 *
// 65536 = 0x030201. This is the reverse of the usual web order of red, green, blue.
TEST(NumbersTextTest, PacksColours) {
    EXPECT_EQ(RGB(0, 0, 0), 0);
    EXPECT_EQ(RGB(255, 0, 0), 0xFF);
    EXPECT_EQ(RGB(0, 255, 0), 0xFF00);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    EXPECT_EQ(RGB(255, 255, 255), 0xFFFFFF);
}

// Looks for the number and the words separately, so the rest of the message may change freely.
TEST(NumbersRuntimeErrorTest, DescribesItselfWithItsNumber) {
    EXPECT_NE(std::strstr(RuntimeError(ErrOverflow).what(), "6"), nullptr);
    EXPECT_NE(std::strstr(RuntimeError(ErrOverflow).what(), "Overflow"), nullptr);
    EXPECT_NE(std::strstr(RuntimeError(ErrTypeMismatch).what(), "13"), nullptr);
    EXPECT_NE(std::strstr(RuntimeError(ErrTypeMismatch).what(), "Type mismatch"), nullptr);
    // A number with no description expected here must still appear in the message, sign included.
    EXPECT_NE(std::strstr(RuntimeError(-2147483647).what(), "-2147483647"), nullptr);
    EXPECT_EQ(RuntimeError(ErrTypeMismatch).Number(), ErrTypeMismatch);
}

} // namespace
} // namespace forms
