// The colour's texts for the clipboard, and the colours texts name.
#include "desktop/window/ChannelValues.h"

#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(ChannelValuesTest, ThreeSpellingsOfOneColour) {
    const struct {
        ChannelValues colour;
        const char* hash;
        const char* css;
    } cases[] = {{{255, 136, 0}, "#FF8800", "rgb(255, 136, 0)"},
                 {{0, 0, 0}, "#000000", "rgb(0, 0, 0)"},
                 {{10, 171, 255}, "#0AABFF", "rgb(10, 171, 255)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HashHexText(c.colour), QString::fromLatin1(c.hash));
        EXPECT_EQ(PlainHexText(c.colour), QString::fromLatin1(c.hash + 1));
        EXPECT_EQ(CssRgbText(c.colour), QString::fromLatin1(c.css));
    }
}

// What a dropped or pasted text reads as: the library's reading of its UTF-8,
// so every form CSS writes, and nothing else.
TEST(ChannelValuesTest, TextsThatNameAColour) {
    const struct {
        const char* text;
        const char* digits; // nullptr: no colour
    } cases[] = {
        {"#FF8800", "FF8800"},
        {"ff8800", "FF8800"},
        {"  #0aBc9F\n", "0ABC9F"},
        {"#F80", "FF8800"},
        {"#fff", "FFFFFF"},
        {"#FF880080", "FF8800"}, // the alpha ignored
        {"rgb(255, 136, 0)", "FF8800"},
        {"RGB( 0 ,10,  255 )", "000AFF"},
        {"rgb(256, 0, 0)", "FF0000"}, // clamped, as CSS does
        {"rgba(1, 2, 3, 0.5)", "010203"},
        {"hsl(32 100% 50%)", "FF8800"},
        {"hwb(0 0% 0%)", "FF0000"},
        {"DarkOrange", "FF8C00"},
        {"oklch(0.628 0.2577 29.23)", "FF0000"},
        {"F80", nullptr}, // the short form needs its "#"
        {"#FF880", nullptr},
        {"#GG8800", nullptr},
        {"##FF8800", nullptr},
        {"rgb(1, 2)", nullptr},
        {"rgb(１, 2, 3)", nullptr}, // full-width digit
        {"#FF8800 #000000", nullptr},
        {"", nullptr},
        {"赤", nullptr},
    };
    for (const auto& c : cases) {
        const auto colour = ColourOfText(QString::fromUtf8(c.text));
        if (c.digits == nullptr) {
            EXPECT_FALSE(colour.has_value()) << c.text;
        } else {
            ASSERT_TRUE(colour.has_value()) << c.text;
            EXPECT_EQ(PlainHexText(*colour), QString::fromLatin1(c.digits)) << c.text;
        }
    }
}

// Up to 256 characters, white space around a colour included, and no more.
TEST(ChannelValuesTest, LongTextsNameNoColour) {
    const QString colour = QStringLiteral("#fff");
    EXPECT_EQ(ColourOfText(QString(252, QLatin1Char(' ')) + colour), (colour::Rgb8{255, 255, 255}));
    EXPECT_FALSE(ColourOfText(QString(253, QLatin1Char(' ')) + colour).has_value());
    EXPECT_FALSE(ColourOfText(QString(10000, QLatin1Char(' ')) + colour).has_value());
}
