// Every kind of bad input, pasted or typed into the decimal and hex fields:
// each is answered with its message where it has one, and nothing is lost.
#include "TextInputFixture.h"

namespace {

enum class Answer { None, Range, NotANumber, Report };

struct BadInput {
    QString pasted;
    // The green decimal field, which holds 100 before the paste.
    QString decimalShown;
    forms::Integer green;
    Answer answer;
    // The hex field, pasted over "000000".
    QString hexShown;
    Colour colour;
};

QString Megabyte(char16_t character) {
    return {1 << 20, QChar(character)};
}

const QString LoneSurrogate = QString(QChar(0xD800)) + QStringLiteral("12");

std::vector<BadInput> BadInputs() {
    return {
        // An empty clipboard: the menu offers no Paste, and nothing changes.
        {QString(), "100", 100, Answer::None, "000000", {0, 0, 0}},
        {"255", "255", 255, Answer::None, "255", {37, 5, 0}},
        {"2555", "255", 255, Answer::None, "2555", {37, 85, 0}},
        {"256", "255", 255, Answer::Range, "256", {37, 6, 0}},
        {"1e308", "255", 255, Answer::Range, "1e308", {30, 48, 8}},
        {"1e-308", "0", 0, Answer::NotANumber, "1e-308", {30, 3, 8}},
        {"&H", "0", 0, Answer::NotANumber, "&H", {0, 0, 0}},
        {"&HFFFF", "&HF", 15, Answer::None, "&HFFFF", {0, 255, 255}},
        {"&O", "0", 0, Answer::NotANumber, "&O", {0, 0, 0}},
        {"-0", "-0", 0, Answer::None, "-0", {0, 0, 0}},
        {"+5", "+5", 5, Answer::None, "+5", {5, 0, 0}},
        {" 5 ", " 5 ", 5, Answer::None, " 5 ", {5, 0, 0}},
        {"5-", "0", 0, Answer::NotANumber, "5-", {80, 0, 0}},
        {"0x10", "0", 0, Answer::NotANumber, "0x10", {0, 16, 0}},
        {"Infinity", "0", 0, Answer::NotANumber, "Infini", {0, 240, 0}},
        {"NaN", "0", 0, Answer::NotANumber, "NaN", {10, 0, 0}},
        {"1e9", "255", 255, Answer::Range, "1e9", {30, 9, 0}},
        // A pasted "#RGB" is the web's short colour.
        {"#FFF", "0", 0, Answer::NotANumber, "FFFFFF", {255, 255, 255}},
        {"\uFF11\uFF12\uFF13", "0", 0, Answer::NotANumber, "\uFF11\uFF12\uFF13", {0, 0, 0}},
        {"\uFF26\uFF26", "0", 0, Answer::NotANumber, "\uFF26\uFF26", {0, 0, 0}},
        {"\U0001F3A8", "0", 0, Answer::NotANumber, "\U0001F3A8", {0, 0, 0}},
        {"1\u03012", "0", 0, Answer::NotANumber, "1\u03012", {16, 2, 0}},
        {"\u202E12\u05D0", "0", 0, Answer::NotANumber, "\u202E12\u05D0", {1, 32, 0}},
        {LoneSurrogate, "0", 0, Answer::NotANumber, LoneSurrogate, {1, 2, 0}},
        {"\t7\t", "\t7\t", 7, Answer::None, "\t7\t", {7, 0, 0}},
        {Megabyte(u'9'), "255", 255, Answer::Range, "999999", {153, 153, 153}},
        {Megabyte(u'F'), "0", 0, Answer::NotANumber, "FFFFFF", {255, 255, 255}},
    };
}

const QString RangePrompt = QStringLiteral("整数0-255のみ入力可能です。一番近い値を入力します。");
const QString NotANumberPrompt =
    QStringLiteral("異常な文字が検出されました。かわりに0を代入します。");
const QString ReportOpening =
    QStringLiteral("予想外のエラーが発生しました。エラーメッセージ[6 on txtColor]です。");

Answer AnswerOf(const std::vector<forms::MsgBoxRequest>& messages) {
    if (messages.empty()) {
        return Answer::None;
    }
    const forms::MsgBoxRequest& message = messages.front();
    if (message.prompt == RangePrompt && message.title == QStringLiteral("入力範囲外")) {
        return Answer::Range;
    }
    if (message.prompt == NotANumberPrompt && message.title.isEmpty()) {
        return Answer::NotANumber;
    }
    if (message.prompt.startsWith(ReportOpening) &&
        message.title == QStringLiteral("予想外のエラー発生")) {
        return Answer::Report;
    }
    return static_cast<Answer>(-1);
}

std::string Shown(const QString& text) {
    return text.size() > 40 ? "a megabyte" : text.toStdString();
}

} // namespace

class BadInputTest : public TextInputTest {
protected:
    void pasteIntoGreen(const QString& pasted) {
        pasteOver(channelField(1), QStringLiteral("100"));
        ASSERT_EQ(colour()[1], 100);
        messages.clear();
        pasteOver(channelField(1), pasted);
    }
};

TEST_F(BadInputTest, EachPasteIsAnsweredAndNothingIsLost) {
    for (const BadInput& input : BadInputs()) {
        SCOPED_TRACE(Shown(input.pasted));
        pasteIntoGreen(input.pasted);
        EXPECT_EQ(channelText(1), input.decimalShown);
        EXPECT_EQ(colour()[1], input.green);
        EXPECT_EQ(AnswerOf(messages), input.answer);
        EXPECT_LE(messages.size(), 1u);
        leave();

        messages.clear();
        pasteOver(hexField(), QStringLiteral("000000"));
        pasteOver(hexField(), input.pasted);
        EXPECT_EQ(text(QStringLiteral("txtHex")), input.hexShown);
        EXPECT_EQ(colour(), input.colour);
        EXPECT_TRUE(messages.empty()) << "the hex field shows no messages";
        leave();
    }
}

// A key that types the character: printable ones as they are, control
// characters as Ctrl with a letter (or Escape, or Delete for 127).
void TypeCharacter(QWidget* box, char16_t character) {
    if (character >= 0x20 && character < 0x7F) {
        QTest::keyClick(box, static_cast<char>(character));
        return;
    }
    int key = Qt::Key_Delete;
    Qt::KeyboardModifiers modifiers;
    if (character >= 1 && character <= 26) {
        key = Qt::Key_A + character - 1;
        modifiers = Qt::ControlModifier;
    } else if (character != 0x7F) {
        key = character == 0x1B ? Qt::Key_Escape : Qt::Key_At + (character == 0 ? 0 : character);
        modifiers = Qt::ControlModifier;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar{character}));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(QChar{character}));
    QApplication::sendEvent(box, &release);
}

// One character at a time, typed and pasted: a digit is a value, every
// other printable or control character is refused by the key filter when
// typed and is no number when pasted.
TEST_F(BadInputTest, EveryAsciiCharacterTypedOrPasted) {
    for (char16_t character = 0; character < 0x80; ++character) {
        const QString single(QChar{character});
        SCOPED_TRACE(static_cast<int>(character));
        const bool digit = character >= u'0' && character <= u'9';

        pasteOver(channelField(1), QStringLiteral("100"));
        QTest::keyClick(channelField(1), Qt::Key_End);
        TypeCharacter(channelField(1), character);
        if (!digit) {
            EXPECT_EQ(channelText(1), QStringLiteral("100")) << "refused when typed";
        }
        // The refused key left the field locked; Delete at the end opens it again.
        QTest::keyClick(channelField(1), Qt::Key_End);
        QTest::keyClick(channelField(1), Qt::Key_Delete);
        messages.clear();
        pasteIntoGreen(single);
        EXPECT_EQ(colour()[1], digit ? character - u'0' : 0);
        EXPECT_EQ(AnswerOf(messages), digit ? Answer::None : Answer::NotANumber);
        leave();
    }
}

TEST_F(BadInputTest, LockedFieldsRefuseAPaste) {
    pasteOver(channelField(1), QStringLiteral("100"));
    QTest::keyClick(channelField(1), Qt::Key_X); // a key the filter refuses locks the field
    ASSERT_TRUE(channelField(1)->Locked());
    QApplication::clipboard()->setText(QStringLiteral("7"));
    EXPECT_FALSE(chooseFromContextMenu(channelField(1), QStringLiteral("edit-paste")));
    EXPECT_EQ(channelText(1), QStringLiteral("100"));

    focus(hexField());
    QTest::keyClick(hexField(), Qt::Key_G);
    ASSERT_TRUE(hexField()->Locked());
    EXPECT_FALSE(chooseFromContextMenu(hexField(), QStringLiteral("edit-paste")));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("006400"));

    forms::TextBox* luminance = field(QStringLiteral("txtLuminence"));
    focus(luminance);
    EXPECT_FALSE(chooseFromContextMenu(luminance, QStringLiteral("edit-paste")));
    EXPECT_EQ(luminance->Text(), forms::DecimalText(frmMain::ComputeLuminance(0, 100, 0)));
    EXPECT_EQ(colour(), (Colour{0, 100, 0}));
    EXPECT_TRUE(messages.empty());
}
