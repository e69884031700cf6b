// Typing and pasting into the decimal fields txtColor(0..2).
#include "TextInputFixture.h"

#include <QAccessible>

using forms::RGB;

namespace {

// The table below stores the addresses of these two strings, and expectMessage compares a row's
// address with RangePrompt's to choose the title. A row with its own copy of the text would be
// expected to have the wrong title.
const QString RangePrompt = QStringLiteral("整数0-255のみ入力可能です。一番近い値を入力します。");
const QString NotANumberPrompt =
    QStringLiteral("異常な文字が検出されました。かわりに0を代入します。");

// Typing passes the key filter, which refuses letters and the minus sign, so entries such as "-5"
// or "2.5" can reach the field only by pasting.
enum class Route { Type, Paste };

// One row serves both modes: the shown text and the message are the same in each, and only the
// channel value differs.
struct EntryCase {
    const char* name;
    Route route;
    const char* entered;
    const char* shown;      // the field's text afterwards
    forms::Integer value;   // the red channel afterwards
    // These are multiples of 51: 120 gives 102, 200 gives 204, and 255 stays 255.
    forms::Integer webSafe; // the red channel afterwards in web-safe mode
    const QString* prompt;  // the one message shown, or none
};

// The two halves tell rounding to even from rounding up: 2.5 gives 2 while 3.5 gives 4. Of "12345"
// only "123" arrives, so the row expects no range message. "9e" looks like the start of a number
// but has no exponent digits, so it is answered as not a number rather than as 9.
const EntryCase entryCases[] = {
    {"a number", Route::Type, "120", "120", 120, 102, nullptr},
    {"three digits over 255", Route::Type, "300", "255", 255, 255, &RangePrompt},
    {"a negative number", Route::Paste, "-5", "0", 0, 0, &RangePrompt},
    {"letters", Route::Paste, "abc", "0", 0, 0, &NotANumberPrompt},
    {"a half rounds to the even 2", Route::Paste, "2.5", "2.5", 2, 0, nullptr},
    {"a half rounds to the even 4", Route::Paste, "3.5", "3.5", 4, 0, nullptr},
    {"beyond the Integer range", Route::Paste, "1e5", "255", 255, 255, &RangePrompt},
    {"far beyond it", Route::Paste, "9e9", "255", 255, 255, &RangePrompt},
    {"an exponent without digits", Route::Paste, "9e", "0", 0, 0, &NotANumberPrompt},
    {"an exponent within range", Route::Paste, "2e2", "2e2", 200, 204, nullptr},
    {"cut to three characters", Route::Paste, "12345", "123", 123, 102, nullptr},
};

} // namespace

class DecimalFieldTest : public TextInputTest {
protected:
    // The field is not left afterwards, so callers still see the entry's own text, before leaving
    // rewrites it as a plain value.
    void enter(const EntryCase& entry) {
        forms::TextBox* red = channelField(0);
        if (entry.route == Route::Type) {
            typeOver(red, QString::fromLatin1(entry.entered));
        } else {
            pasteOver(red, QString::fromLatin1(entry.entered));
        }
    }
    // Counts every message collected so far, so a test must clear the list before the entry it
    // checks.
    void expectMessage(const EntryCase& entry) const {
        if (entry.prompt == nullptr) {
            EXPECT_TRUE(messages.empty()) << entry.name;
            return;
        }
        // The assertion returns from this helper when the count is wrong, which keeps messages[0]
        // from being read in an empty list. The calling test goes on with its next check.
        ASSERT_EQ(messages.size(), 1U) << entry.name;
        EXPECT_EQ(messages[0].prompt, *entry.prompt) << entry.name;
        EXPECT_EQ(messages[0].style, forms::vbCritical) << entry.name;
        // The not-a-number box has no title of its own: it shows the application's.
        const QString title =
            entry.prompt == &RangePrompt ? QStringLiteral("入力範囲外") : QString();
        EXPECT_EQ(messages[0].title, title) << entry.name;
    }
};

// Green and blue stay 0 through the whole loop, so each row's colour and hex text depend on red
// alone.
TEST_F(DecimalFieldTest, EachEntryIsAnsweredAndAppliedInNormalMode) {
    for (const EntryCase& entry : entryCases) {
        messages.clear();
        enter(entry);
        EXPECT_EQ(channelText(0), QString::fromLatin1(entry.shown)) << entry.name;
        EXPECT_EQ(colour(), (Colour{entry.value, 0, 0})) << entry.name;
        // Padding to two digits matters for small values: 4 must give "040000", and 200 gives
        // "C80000".
        EXPECT_EQ(text(QStringLiteral("txtHex")),
                  QStringLiteral("%1").arg(entry.value, 2, 16, QLatin1Char('0')).toUpper() +
                      QStringLiteral("0000"))
            << entry.name;
        expectMessage(entry);
        // The picker's own record of the focused field and Qt's focus widget are separate, so both
        // are checked.
        EXPECT_EQ(state().FocusedField, QStringLiteral("txtColor")) << "the field keeps the focus";
        EXPECT_EQ(QApplication::focusWidget(), channelField(0)) << entry.name;
    }
}

// Text and value part here: after "120" the field still reads "120" while red is already 102, and
// only leaving writes "102" into it.
TEST_F(DecimalFieldTest, InWebSafeModeTheValueSnapsByBandAndTheTextOnLeaving) {
    tickWebSafe();
    for (const EntryCase& entry : entryCases) {
        messages.clear();
        enter(entry);
        EXPECT_EQ(channelText(0), QString::fromLatin1(entry.shown)) << "typed text stays";
        EXPECT_EQ(colour()[0], entry.webSafe) << entry.name;
        // The swatch must show the snapped value, not the one typed.
        EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
                  RGB(entry.webSafe, 0, 0))
            << entry.name;
        expectMessage(entry);
        // Leaving has to follow the checks above, because it overwrites the entered text: "2.5"
        // becomes "0".
        leave();
        EXPECT_EQ(channelText(0), forms::DecimalText(entry.webSafe)) << entry.name;
    }
}

// Leaving a field shows the channel's plain value; nothing else changes and
// no message is shown, since the write's Change stops at the focus test.
TEST_F(DecimalFieldTest, LeavingInNormalModeShowsThePlainValue) {
    // Most rows enter a text that differs from the plain value, such as "&HF" for 15. The typed
    // "200" and "0" are already plain and must not be written again.
    const struct {
        Route route;
        const char* entered;
        forms::Integer value;
        const char* shownAfterLeaving;
    } cases[] = {
        {Route::Paste, "3.5", 4, "4"},    {Route::Paste, "&HF", 15, "15"},
        {Route::Type, "05", 5, "5"},      {Route::Paste, " 5 ", 5, "5"},
        {Route::Paste, "+5", 5, "5"},     {Route::Paste, "2e2", 200, "200"},
        {Route::Type, "200", 200, "200"}, {Route::Type, "0", 0, "0"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.entered);
        typeOver(channelField(1), QStringLiteral("77")); // green, not the selected channel
        forms::TextBox* red = channelField(0);
        if (entry.route == Route::Type) {
            typeOver(red, QString::fromLatin1(entry.entered));
        } else {
            pasteOver(red, QString::fromLatin1(entry.entered));
        }
        // The value is applied during entry, so from here on leaving may change only the field's
        // text.
        ASSERT_EQ(colour(), (Colour{entry.value, 77, 0}));
        const QString hex = text(QStringLiteral("txtHex"));
        // The image copies keep these pixels even if the box draws again, since QImage detaches on
        // writing.
        const QImage map = picture(QStringLiteral("picColorMap"))->picture();
        const QImage bar = picture(QStringLiteral("picOneColor"))->picture();
        int changes = 0;
        // Connected only after the entry, so that the changes made by typing or pasting are not
        // counted.
        const auto countChanges =
            QObject::connect(red, &QLineEdit::textChanged, [&changes] { ++changes; });
        messages.clear();
        leave();
        // The lambda refers to this iteration's counter, while the field lives on. Left connected,
        // it would write to a dead variable in the next round.
        QObject::disconnect(countChanges);
        EXPECT_EQ(channelText(0), QString::fromLatin1(entry.shownAfterLeaving));
        // "3.5" turning into "4" counts one change, "200" staying "200" none.
        EXPECT_EQ(changes, QString::fromLatin1(entry.entered) == entry.shownAfterLeaving ? 0 : 1)
            << "written only when the text differs";
        EXPECT_EQ(colour(), (Colour{entry.value, 77, 0}));
        EXPECT_EQ(channelText(1), QStringLiteral("77"));
        EXPECT_EQ(text(QStringLiteral("txtHex")), hex);
        EXPECT_EQ(picture(QStringLiteral("picColorMap"))->picture(), map);
        EXPECT_EQ(picture(QStringLiteral("picOneColor"))->picture(), bar);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(state().FocusedField, QString());
    }
}

// An emptied field is not taken for a bad entry: the second Backspace removes the 4, and "0"
// appears without a message.
TEST_F(DecimalFieldTest, DeletingTheLastDigitShowsZero) {
    typeOver(channelField(1), QStringLiteral("47"));
    ASSERT_EQ(colour(), (Colour{0, 47, 0}));
    QTest::keyClick(channelField(1), Qt::Key_Backspace);
    EXPECT_EQ(channelText(1), QStringLiteral("4"));
    QTest::keyClick(channelField(1), Qt::Key_Backspace);
    EXPECT_EQ(channelText(1), QStringLiteral("0"));
    EXPECT_EQ(colour(), (Colour{0, 0, 0}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DecimalFieldTest, KeysThatAreNoDigitsAreRefused) {
    forms::TextBox* blue = channelField(2);
    typeOver(blue, QStringLiteral("1"));
    // The keypad's digits carry a modifier of their own and must pass the filter like those of the
    // main row.
    QTest::keyClick(blue, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(blue, Qt::Key_X);
    QTest::keyClick(blue, Qt::Key_Minus);
    QTest::keyClick(blue, Qt::Key_Space);
    EXPECT_EQ(channelText(2), QStringLiteral("12"));
    EXPECT_TRUE(blue->Locked());
    EXPECT_FALSE(chooseFromContextMenu(blue, QStringLiteral("edit-paste")))
        << "a locked field has no paste";
    // The caret goes between 1 and 2, so the next digit makes "152"; had the arrow key been
    // refused, it would make "125". That 5 also shows that a digit is accepted again after refused
    // keys have locked the field.
    QTest::keyClick(blue, Qt::Key_Left);
    QTest::keyClick(blue, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(channelText(2), QStringLiteral("152")) << "the caret moved while locked";
    EXPECT_EQ(colour(), (Colour{0, 0, 152}));
    EXPECT_TRUE(messages.empty());
}

// The shift state is not looked at: Shift+1 lets its "!" in, and Change judges it.
TEST_F(DecimalFieldTest, AShiftedDigitTypesItsSymbolAndIsNoNumber) {
    forms::TextBox* green = channelField(1);
    typeOver(green, QStringLiteral("9"));
    // The symbol spoils the whole entry: the 9 before it is lost too, and the channel falls to 0.
    shiftedDigit(green, 1);
    EXPECT_EQ(channelText(1), QStringLiteral("0"));
    EXPECT_EQ(colour(), (Colour{0, 0, 0}));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].prompt, NotANumberPrompt);
}

// Red is the selected channel: the bar runs through the reds at the current green and blue, and
// the map spreads green across and blue down at the current red.
TEST_F(DecimalFieldTest, TheSelectedChannelRedrawsTheMapAnotherOneTheBar) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    typeOver(channelField(1), QStringLiteral("200"));
    EXPECT_EQ(bar->Point(0.5F, 100.5F), RGB(99, 200, 0)) << "the bar at the new green";
    EXPECT_EQ(map->Point(2, 2), RGB(0, 0, 0)) << "the map does not depend on green";
    typeOver(channelField(0), QStringLiteral("150"));
    EXPECT_EQ(map->Point(2, 2), RGB(150, 0, 0)) << "the map at the new red";
    // The map's x is green, so 202.5 falls in the cell drawn with green 200.
    EXPECT_EQ(map->Point(202.5F, 2), RGB(150, 200, 0));
    // The bar already holds every red, so a new red leaves it as it was.
    EXPECT_EQ(bar->Point(0.5F, 100.5F), RGB(99, 200, 0));
    // The pointer beside the bar has moved to the new red, 150.
    EXPECT_EQ(picture(QStringLiteral("picSlidePointer"))->Point(16, 150), RGB(0, 0, 0));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("96C800"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")),
              forms::DecimalText(frmMain::ComputeLuminance(150, 200, 0)));
}

TEST_F(DecimalFieldTest, OtherViewsRewriteTheFieldsWithoutMessages) {
    typeOver(channelField(0), QStringLiteral("7"));
    // The bar's height sets red to 240, then the map's point sets green to 30 and blue to 60, so
    // all three fields are rewritten by the picker.
    click(picture(QStringLiteral("picOneColor")), {0.5, 240});
    click(picture(QStringLiteral("picColorMap")), {30, 60});
    EXPECT_EQ(channelText(0), QStringLiteral("240"));
    EXPECT_EQ(channelText(1), QStringLiteral("30"));
    EXPECT_EQ(channelText(2), QStringLiteral("60"));
    EXPECT_TRUE(messages.empty());
}

// The luminance is only ever written by the picker.
TEST_F(DecimalFieldTest, TheLuminanceFieldTakesTextByNoRoute) {
    forms::TextBox* luminance = field(QStringLiteral("txtLuminence"));
    typeOver(channelField(0), QStringLiteral("255"));
    ASSERT_EQ(luminance->Text(), QStringLiteral("76"));
    focus(luminance);
    // The clipboard holds something other than 76, so a paste that got through would show.
    QApplication::clipboard()->setText(QStringLiteral("1"));
    QTest::keyClicks(luminance, QStringLiteral("9"));
    QTest::keyClick(luminance, Qt::Key_Backspace);
    QTest::keyClick(luminance, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(chooseFromContextMenu(luminance, QStringLiteral("edit-paste")));
    // Accessibility clients set text without any key event or clipboard, so the key filter cannot
    // stop them. Both ways are tried: replacing the value and inserting into it.
    QAccessible::queryAccessibleInterface(luminance)->setText(QAccessible::Value,
                                                              QStringLiteral("0"));
    QAccessible::queryAccessibleInterface(luminance)->editableTextInterface()->insertText(0, "1");
    EXPECT_EQ(luminance->Text(), QStringLiteral("76"));
    EXPECT_TRUE(chooseFromContextMenu(luminance, QStringLiteral("select-all")));
    EXPECT_EQ(luminance->selectedText(), QStringLiteral("76")) << "it can still be copied";
}
