// CSS's named colours: names read in any case, a colour given the name CSS
// lists first, and no name for any other colour.
#include "colour/ColourFormats.h"
#include "tests/colour/EveryColour.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using colour::Rgb8;

// Reading accepts both spellings, but naming has to choose one, so only the first name survives a
// round trip: cyan reads as {0, 255, 255}, which is then named aqua.
TEST(NamedColourTest, ColoursSharedByTwoNamesTakeTheOneCssListsFirst) {
    const struct {
        const char* first;
        const char* second;
        Rgb8 colour;
    } shared[] = {
        {"aqua", "cyan", {0, 255, 255}},
        {"darkgray", "darkgrey", {169, 169, 169}},
        {"darkslategray", "darkslategrey", {47, 79, 79}},
        {"dimgray", "dimgrey", {105, 105, 105}},
        {"fuchsia", "magenta", {255, 0, 255}},
        {"gray", "grey", {128, 128, 128}},
        {"lightgray", "lightgrey", {211, 211, 211}},
        {"lightslategray", "lightslategrey", {119, 136, 153}},
        {"slategray", "slategrey", {112, 128, 144}},
    };
    for (const auto& pair : shared) {
        EXPECT_EQ(colour::CssName(pair.colour), pair.first);
        EXPECT_EQ(colour::ReadColourText(pair.first), pair.colour) << pair.first;
        EXPECT_EQ(colour::ReadColourText(pair.second), pair.colour) << pair.second;
    }
}

TEST(NamedColourTest, NamesReadInAnyCaseAndColoursNameThemselvesInLowerCase) {
    const struct {
        const char* name;
        Rgb8 colour;
    } names[] = {
        {"aliceblue", {240, 248, 255}},
        {"black", {0, 0, 0}},
        {"white", {255, 255, 255}},
        {"red", {255, 0, 0}},
        {"lime", {0, 255, 0}},
        {"green", {0, 128, 0}},
        {"blue", {0, 0, 255}},
        {"orange", {255, 165, 0}},
        {"darkorange", {255, 140, 0}},
        {"rebeccapurple", {102, 51, 153}},
        {"navy", {0, 0, 128}},
        {"lightgoldenrodyellow", {250, 250, 210}},
        {"mediumspringgreen", {0, 250, 154}},
        {"yellowgreen", {154, 205, 50}},
    };
    for (const auto& named : names) {
        EXPECT_EQ(colour::CssName(named.colour), named.name);
        std::string upper = named.name;
        for (char& letter : upper) {
            // Shifts the letter by the distance between the two alphabets, which is right only for
            // a to z; a name added to the table must hold nothing but lower-case letters.
            letter = static_cast<char>(letter - 'a' + 'A');
        }
        std::string mixed = upper;
        // Lower case first and capitals after, as in aLICEBLUE, so a reader that handled only
        // wholly upper or wholly lower names would fail.
        mixed.front() = named.name[0];
        for (const std::string& text : {std::string(named.name), upper, mixed}) {
            EXPECT_EQ(colour::ReadColourText(text), named.colour) << text;
        }
    }
}

// Names need an exact match, not a near one: {127, 127, 127} is one step from gray, {254, 255,
// 255} one from white, and {255, 136, 0} four from darkorange.
TEST(NamedColourTest, ColoursWithoutACssNameHaveNone) {
    for (const Rgb8 colour : {Rgb8{255, 136, 0}, Rgb8{1, 0, 0}, Rgb8{254, 255, 255},
                              Rgb8{127, 127, 127}, Rgb8{0, 0, 1}}) {
        EXPECT_EQ(colour::CssName(colour), std::nullopt);
    }
    // CSS's transparent and currentcolor are keywords, not colours.
    EXPECT_EQ(colour::ReadColourText("transparent"), std::nullopt);
    EXPECT_EQ(colour::ReadColourText("currentcolor"), std::nullopt);
}

// All 148 names in CSS's list, 9 of them second names of a colour.
TEST(EveryColourNamesTest, ExactlyOneHundredAndThirtyNineColoursHaveACssName) {
    // Counts colours rather than names, so the two names of a shared colour add one: 148 - 9 =
    // 139.
    std::size_t named = 0;
    for (std::uint32_t packed = 0; packed < colour_tests::colourCount;
         packed += colour_tests::colourStride) {
        const Rgb8 colour = colour_tests::Unpacked(packed);
        if (const auto name = colour::CssName(colour)) {
            ++named;
            // Whatever name is given must read back as the same colour; this holds at any stride,
            // so it is checked on the subset too.
            EXPECT_EQ(colour::ReadColourText(*name), colour) << *name;
        }
    }
    // A stride of 61 visits 275,037 of the 16,777,216 colours and steps over named ones, so the
    // total means something only when every colour is walked.
    if (colour_tests::colourStride == 1) {
        EXPECT_EQ(named, 139U);
    }
}

} // namespace
