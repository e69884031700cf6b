// Typing and pasting into the hex field txtHex.
#include "TextInputFixture.h"

// The shared fixture under this file's name, so that its tests are named for it.
using HexFieldTest = TextInputTest;

using forms::RGB;

// The text is read as three slices of two characters, and a slice not yet typed counts 0. So F
// gives red 15, FF gives 255, and the fifth key gives blue 3 before the sixth makes it 51.
TEST_F(HexFieldTest, HexDigitsApplyKeyByKeyAndTheTypedTextStays) {
    const struct {
        char key;
        Colour colour;
    } keys[] = {{'F', {15, 0, 0}},  {'F', {255, 0, 0}}, {'0', {255, 0, 0}},
                {'0', {255, 0, 0}}, {'3', {255, 0, 3}}, {'3', {255, 0, 51}}};
    // An empty text types nothing but leaves the focus in the field and its whole content
    // selected, so the first key replaces what stood there.
    typeOver(hexField(), QString());
    QString typed;
    for (const auto& key : keys) {
        QTest::keyClick(hexField(), key.key);
        typed += QLatin1Char(key.key);
        EXPECT_EQ(text(QStringLiteral("txtHex")), typed);
        EXPECT_EQ(colour(), key.colour) << typed.toStdString();
        EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
                  RGB(key.colour[0], key.colour[1], key.colour[2]));
    }
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    EXPECT_EQ(channelText(1), QStringLiteral("0"));
    EXPECT_EQ(channelText(2), QStringLiteral("51"));
    // The luminance field has to follow the colour that the last key applied, not one from a
    // half-typed text.
    EXPECT_EQ(text(QStringLiteral("txtLuminence")),
              forms::DecimalText(frmMain::ComputeLuminance(255, 0, 51)));
}

TEST_F(HexFieldTest, HexTextsOfEveryShapeApply) {
    // Each case gives the way in, the text entered, the text the field then shows and the colour
    // read from it. A character that is no hex digit keeps its place and counts 0: 12#456 splits
    // into 12, #4 and 56, which gives 18, 4 and 86.
    const struct {
        const char* name;
        bool paste;
        const char* entered;
        const char* shown;
        Colour colour;
    } cases[] = {
        {"a one-digit slice counts alone", false, "FF8", "FF8", {255, 8, 0}},
        {"lower case stays lower case", false, "ff0033", "ff0033", {255, 0, 51}},
        {"other characters count 0", true, "G1Z2x3", "G1Z2x3", {1, 2, 3}},
        {"full-width digits count 0", true, "１F2F", "１F2F", {15, 47, 0}},
        {"a pasted #RRGGBB loses its #", true, "#FF8800", "FF8800", {255, 136, 0}},
        {"a pasted #RGB doubles each digit, as on the web", true, "#F80", "FF8800", {255, 136, 0}},
        {"so does a lower-case #rgb", true, "#f80", "ff8800", {255, 136, 0}},
        {"a pasted #RG loses only its #", true, "#F8", "F8", {248, 0, 0}},
        {"a pasted #RGBA loses only its #", true, "#F80A", "F80A", {248, 10, 0}},
        {"three digits without # stay", true, "F80", "F80", {248, 0, 0}},
        {"#RGB with a letter beyond F", true, "#F8G", "F8G", {248, 0, 0}},
        {"#RGB after a space is not one", true, " #F80", " #F80", {0, 248, 0}},
        {"only six characters stay", true, "0102030405", "010203", {1, 2, 3}},
        {"a # within the text counts 0", true, "12#456", "12#456", {18, 4, 86}},
    };
    for (const auto& entry : cases) {
        const QString entered = QString::fromUtf8(entry.entered);
        // Cases with characters that the keyboard filter refuses, such as G or #, have to be
        // pasted; typed, they would never reach the text.
        if (entry.paste) {
            pasteOver(hexField(), entered);
        } else {
            typeOver(hexField(), entered);
        }
        EXPECT_EQ(text(QStringLiteral("txtHex")), QString::fromUtf8(entry.shown)) << entry.name;
        EXPECT_EQ(colour(), entry.colour) << entry.name;
        // The decimal fields have to agree with the colour too, so a hex text that is only partly
        // filled still writes all three.
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(channelText(channel), forms::DecimalText(entry.colour[channel]))
                << entry.name;
        }
        leave();
        EXPECT_EQ(text(QStringLiteral("txtHex")), QString::fromUtf8(entry.shown))
            << "leaving keeps the text outside web-safe mode";
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(HexFieldTest, DeletingTheWholeHexTextGivesBlack) {
    typeOver(hexField(), QStringLiteral("FF8"));
    chooseFromContextMenu(hexField(), QStringLiteral("select-all"));
    // One Backspace removes the selected text in a single edit. The emptied field is then filled
    // with six zeros instead of staying blank, and the colour goes to black with it.
    QTest::keyClick(hexField(), Qt::Key_Backspace);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("000000"));
    EXPECT_EQ(colour(), (Colour{0, 0, 0}));
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
}

TEST_F(HexFieldTest, ShiftedDigitsAreRefusedAndShiftedLettersGoIn) {
    typeOver(hexField(), QStringLiteral("1"));
    shiftedDigit(hexField(), 2);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("1"));
    QTest::keyClick(hexField(), 'C', Qt::ShiftModifier);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("1C"));
    // Neither G nor the full stop is a hex digit, so both are refused at the key and the text
    // stays 1C, which is red 28.
    QTest::keyClick(hexField(), Qt::Key_G);
    QTest::keyClick(hexField(), Qt::Key_Period);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("1C"));
    EXPECT_EQ(colour(), (Colour{28, 0, 0}));
    // The keypad modifier only says where the digit sits. It must not lock the field as Shift
    // does, so the 9 goes in.
    QTest::keyClick(hexField(), Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("1C9"));
}

TEST_F(HexFieldTest, WebSafeHexSnapsToTheNearestLevelAndShowsItOnLeaving) {
    tickWebSafe();
    typeOver(hexField(), QStringLiteral("FF0030"));
    EXPECT_EQ(colour(), (Colour{255, 0, 51})) << "48 is nearest to 51";
    EXPECT_EQ(channelText(2), QStringLiteral("51"));
    // The colour is already snapped, but the text stays as typed until the focus leaves; rewriting
    // it earlier would disturb the typing.
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF0030"));
    leave();
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF0033"));

    typeOver(hexField(), QStringLiteral("181818"));
    // 0x18 is 24, which is 24 away from 0 and 27 away from 51. Typed values go to the nearest
    // level, unlike the drawn map, which goes by bands of 43.
    EXPECT_EQ(colour(), (Colour{0, 0, 0})) << "24 is nearer 0 than 51";
    leave();
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("000000"));
}

// A digit of the main keyboard with a modifier locks the field by itself: the
// modifier's own KeyDown may never reach the field (Shift held while the focus
// arrives) or may not exist as Shift, Ctrl or Alt (AltGr under X).
TEST_F(HexFieldTest, ADigitWithAModifierTypesNothingHoweverTheFocusCame) {
    // One key press as the platform reports it. The scan code names the physical key and stays the
    // same when a modifier changes the symbol: both presses of the 7 key below carry 16, though
    // one arrives as a brace.
    struct KeyPress {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        const char* text;
    };
    const KeyPress shifted3{Qt::Key_NumberSign, Qt::ShiftModifier, 12, "#"};
    const KeyPress shifted4{Qt::Key_Dollar, Qt::ShiftModifier, 13, "$"};
    // AltGr as X reports it: a key of its own, then the digit with GroupSwitch.
    const KeyPress altGr{Qt::Key_AltGr, Qt::GroupSwitchModifier, 108, ""};
    const KeyPress altGr7German{Qt::Key_BraceLeft, Qt::GroupSwitchModifier, 16, "{"};
    const KeyPress ctrlAlt7{Qt::Key_7, Qt::ControlModifier | Qt::AltModifier, 16, ""};
    const struct {
        const char* name;
        std::function<void()> focusTheField;
        std::vector<KeyPress> keys;
    } cases[] = {
        {"Shift+Tab into the field, Shift+3 and Shift+4",
         [this] {
             // Starting in the field, Tab goes one stop on and Shift+Tab comes back, so the focus
             // arrives while Shift is in use.
             focus(hexField());
             QTest::keyClick(window(), Qt::Key_Tab);
             // A failed ASSERT here only leaves the lambda; the focus check after the call is what
             // stops the test.
             ASSERT_NE(QApplication::focusWidget(), hexField());
             QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
         },
         {shifted3, shifted4}},
        {"a click with Shift held, then Shift+3",
         [this] {
             // The focus has to be elsewhere first, or the click would not be what brings it to
             // the field.
             leave();
             QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, centreOf(*hexField()));
             // With everything selected, a digit that slipped through would replace the whole text
             // and could not be missed, even though the field is already full at six characters.
             hexField()->selectAll();
         },
         {shifted3}},
        {"AltGr+7 on a German layout under X",
         [this] {
             focus(hexField());
             hexField()->selectAll();
         },
         {altGr, altGr7German}},
        {"AltGr+7 reported as Ctrl+Alt",
         [this] {
             focus(hexField());
             hexField()->selectAll();
         },
         {ctrlAlt7}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        typeOver(hexField(), QStringLiteral("FF8800"));
        test.focusTheField();
        ASSERT_EQ(QApplication::focusWidget(), hexField());
        for (const KeyPress& key : test.keys) {
            // The event is built by hand because QTest::keyClick takes no native scan code.
            // Sending it straight to the field also leaves out any separate press of the modifier
            // beyond those listed in the case.
            QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.scanCode, 0, 0,
                            QString::fromLatin1(key.text));
            QApplication::sendEvent(hexField(), &press);
        }
        EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF8800"));
        EXPECT_EQ(colour(), (Colour{255, 136, 0}));
        // End drops the selection and Backspace makes room in the full field, leaving FF880; the
        // plain 1 then completes FF8801.
        QTest::keyClick(hexField(), Qt::Key_End);
        QTest::keyClick(hexField(), Qt::Key_Backspace);
        QTest::keyClick(hexField(), '1');
        EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF8801"))
            << "a digit without a modifier opens the field again";
    }
}

// A typed digit that leaves the selected channel as it is leaves the map's
// cells and the slider's pointer as they are: only the marker, the bar and
// the swatch are drawn. Anything else drawn on those pictures meanwhile is
// drawn over again by the next digit.
TEST_F(HexFieldTest, ADigitOutsideTheSelectedChannelRedrawsOnlyWhatItChanges) {
    forms::PictureBox* pointer = picture(QStringLiteral("picSlidePointer"));
    forms::PictureBox* hidden = picture(QStringLiteral("picColorMapBack"));
    // Five digits give red 0x12, green 0x34 and blue 0x05. The sixth changes blue alone, so with
    // red selected neither the cells nor the pointer has to change.
    typeOver(hexField(), QStringLiteral("12345"));
    QApplication::processEvents();
    // The copies are compared by content at the end, while the keys show whether the boxes were
    // drawn on at all, even with the same pixels.
    const QImage pointerShown = pointer->picture().copy();
    const QImage cellsShown = hidden->picture().copy();
    const auto pointerKey = pointer->pictureKey();
    const auto cellsKey = hidden->pictureKey();
    QTest::keyClick(hexField(), 'b');
    EXPECT_EQ(colour(), (Colour{0x12, 0x34, 0x5b}));
    EXPECT_EQ(pointer->pictureKey(), pointerKey) << "the pointer stands where it stood";
    EXPECT_EQ(hidden->pictureKey(), cellsKey) << "the cells are those of red 0x12 still";

    // Someone else draws on both: the next digit draws them whole again.
    pointer->Cls();
    hidden->FilledBox(0, 0, 255, 255, forms::RGB(1, 2, 3));
    // Backspace takes away the b, so the colour is again the one from when the copies were taken,
    // and those are the pictures to expect.
    QTest::keyClick(hexField(), Qt::Key_Backspace);
    EXPECT_EQ(colour(), (Colour{0x12, 0x34, 0x05}));
    EXPECT_EQ(pointer->picture(), pointerShown);
    EXPECT_EQ(hidden->picture(), cellsShown);
}
