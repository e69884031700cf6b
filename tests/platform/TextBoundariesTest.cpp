// What a text box answers assistive tools that ask for the character, word,
// sentence, line or paragraph at, before or after an offset: every offset of
// several texts, through the box's own accessible interface.
#include "platform/TextBox.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using forms::TextBox;

// The consistency test below asks its questions for these six types in turn. NoBoundary is held to
// the same rules as the rest.
constexpr std::array<QAccessible::TextBoundaryType, 6> Boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// The numeric values appear in failure messages: 0 is At, 1 is Before, 2 is After.
enum class Question { At, Before, After };

// One reply: the item's text and the half-open range it covers, in UTF-16 units, so "cd" in "ab
// cd" is 3..5. An empty item at a valid offset, such as 3..3 at the end of "200", differs from a
// refusal, which is -1..-1.
struct Answer {
    QString text;
    int start;
    int end;
    // Compares the text and both offsets, so the right word reported at the wrong place still
    // fails.
    bool operator==(const Answer&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Answer. The quotes make trailing spaces visible, as in "ab  " 0..4.
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << '"' << answer.text.toStdString() << "\" " << answer.start << ".." << answer.end;
}

Answer ask(QAccessibleTextInterface& text, Question question, QAccessible::TextBoundaryType type,
           int offset) {
    // Neither a valid range nor the refusal value -1 can be -9, so a call that leaves an offset
    // unwritten shows up as a mismatch.
    int start = -9;
    int end = -9;
    QString found;
    switch (question) {
    case Question::At:
        found = text.textAtOffset(offset, type, &start, &end);
        break;
    case Question::Before:
        found = text.textBeforeOffset(offset, type, &start, &end);
        break;
    case Question::After:
        found = text.textAfterOffset(offset, type, &start, &end);
        break;
    }
    return {found, start, end};
}

class TextBoundariesTest : public testing::Test {
protected:
    // Puts the text in the fixture's one box and returns that box's text interface. The interface
    // belongs to Qt and speaks for the box, so a later call changes what an earlier reference
    // reports.
    QAccessibleTextInterface& holding(const QString& text) {
        box.setText(text);
        return *QAccessible::queryAccessibleInterface(&box)->textInterface();
    }

    TextBox box;
};

// Asked in a box holding each text, at every offset from -3 to past the end (-2, the caret, aside),
// every answer is the text's own characters between its start and end, and
// the items at the offsets from 0 to the end, walked from one to the next,
// are the whole text; the item before one ends where it starts and the item
// after starts where it ends.
TEST_F(TextBoundariesTest, EveryAnswerAtEveryOffsetIsConsistent) {
    // The empty text skips the walk and leaves the edge offsets to check. The last one has a
    // double space, two sentence ends and a character of four UTF-16 units, where an answer could
    // wrongly split a pair.
    for (const QString& text : {QString(), QStringLiteral("200"), QStringLiteral("C80000"),
                                QStringLiteral("ab  cd. Ef gh? 👍🏽x")}) {
        QAccessibleTextInterface& face = holding(text);
        const auto length = static_cast<int>(text.size());
        for (const auto type : Boundaries) {
            const QString where = QStringLiteral("\"%1\" boundary %2").arg(text).arg(type);
            QString walked;
            // Walks from item to item by jumping to the end of the last one: in "ab  cd. Ef gh?
            // ..." the word at 0 ends at 4, so the next question is asked at 4.
            for (int offset = 0; offset < length;) {
                const Answer at = ask(face, Question::At, type, offset);
                ASSERT_EQ(at.start, offset) << where.toStdString();
                // An empty item would leave the offset where it was and the loop would not end, so
                // this has to stop the test rather than just record a failure.
                ASSERT_GT(at.end, at.start) << where.toStdString();
                walked += at.text;
                offset = at.end;
            }
            EXPECT_EQ(walked, text) << where.toStdString();
            // Starts and ends outside the text on purpose: for "200" it runs from -3 to 5, where
            // -3, 4 and 5 must be refused.
            for (int offset = -3; offset <= length + 2; ++offset) {
                if (offset == -2) {
                    continue; // the caret: below
                }
                // -1 counts as inside because it stands for the end of the text, and the end
                // itself is a valid offset as well.
                const bool inside = offset >= -1 && offset <= length;
                for (const auto question : {Question::At, Question::Before, Question::After}) {
                    const Answer answer = ask(face, question, type, offset);
                    const QString asked = QStringLiteral("%1 offset %2 question %3")
                                              .arg(where)
                                              .arg(offset)
                                              .arg(static_cast<int>(question));
                    if (!inside) {
                        EXPECT_EQ(answer, (Answer{QString(), -1, -1})) << asked.toStdString();
                        continue;
                    }
                    // These three bounds are asserted before the range is used to cut the expected
                    // text out of the box's text.
                    ASSERT_LE(0, answer.start) << asked.toStdString();
                    ASSERT_LE(answer.start, answer.end) << asked.toStdString();
                    ASSERT_LE(answer.end, length) << asked.toStdString();
                    EXPECT_EQ(answer.text, text.mid(answer.start, answer.end - answer.start))
                        << asked.toStdString();
                    // The item to compare with is asked for at a plain offset: in "200", -1
                    // becomes 3.
                    const int at = offset == -1 ? length : offset;
                    const Answer here = ask(face, Question::At, type, at);
                    // An empty answer means there is no item before this one, so it has no edge to
                    // compare. The same goes for the item after.
                    if (question == Question::Before && !answer.text.isEmpty()) {
                        EXPECT_EQ(answer.end, here.start) << asked.toStdString();
                    }
                    if (question == Question::After && !answer.text.isEmpty()) {
                        EXPECT_EQ(answer.start, here.end) << asked.toStdString();
                    }
                }
            }
        }
    }
}

// The answers a screen reader gets on its way along the text, the end of the
// text (where Qt's own answers never return) among them.
TEST_F(TextBoundariesTest, ItemsAtBeforeAndAfterAreTheNeighbours) {
    using Case = std::tuple<QString, QAccessible::TextBoundaryType, Question, int, Answer>;
    // The spaces after a word belong to it, so the words are "ab  " 0..4, "cd. " 4..8 and "Ef"
    // 8..10, and the sentences "ab  cd. " 0..8 and "Ef" 8..10.
    const QString words = QStringLiteral("ab  cd. Ef");
    // At the end of "200" the word, sentence and paragraph are still the last ones, 0..3, while
    // the character is empty at 3..3. With no neighbour, the item before is empty at 0..0 and the
    // one after is empty at the text's length. Offset 4 is past the end and is refused.
    const std::vector<Case> cases{
        {"200", QAccessible::WordBoundary, Question::At, 3, {"200", 0, 3}},
        {"200", QAccessible::WordBoundary, Question::At, -1, {"200", 0, 3}},
        {"200", QAccessible::SentenceBoundary, Question::At, 3, {"200", 0, 3}},
        {"200", QAccessible::CharBoundary, Question::At, 3, {"", 3, 3}},
        {"200", QAccessible::CharBoundary, Question::Before, 3, {"0", 2, 3}},
        {"200", QAccessible::CharBoundary, Question::After, 2, {"", 3, 3}},
        {"200", QAccessible::CharBoundary, Question::Before, 0, {"", 0, 0}},
        {"200", QAccessible::WordBoundary, Question::Before, 3, {"", 0, 0}},
        {"200", QAccessible::WordBoundary, Question::After, 0, {"", 3, 3}},
        {"200", QAccessible::LineBoundary, Question::At, 1, {"200", 0, 3}},
        {"200", QAccessible::ParagraphBoundary, Question::At, 3, {"200", 0, 3}},
        {"200", QAccessible::WordBoundary, Question::At, 4, {"", -1, -1}},
        {"", QAccessible::WordBoundary, Question::At, 0, {"", 0, 0}},
        {words, QAccessible::WordBoundary, Question::At, 0, {"ab  ", 0, 4}},
        {words, QAccessible::WordBoundary, Question::At, 3, {"ab  ", 0, 4}},
        {words, QAccessible::WordBoundary, Question::At, 4, {"cd. ", 4, 8}},
        {words, QAccessible::WordBoundary, Question::At, 6, {"cd. ", 4, 8}},
        {words, QAccessible::WordBoundary, Question::At, 10, {"Ef", 8, 10}},
        {words, QAccessible::WordBoundary, Question::Before, 10, {"cd. ", 4, 8}},
        {words, QAccessible::WordBoundary, Question::After, 5, {"Ef", 8, 10}},
        {words, QAccessible::SentenceBoundary, Question::At, 10, {"Ef", 8, 10}},
        {words, QAccessible::SentenceBoundary, Question::At, 2, {"ab  cd. ", 0, 8}},
        {words, QAccessible::SentenceBoundary, Question::Before, 9, {"ab  cd. ", 0, 8}},
        {words, QAccessible::SentenceBoundary, Question::After, 0, {"Ef", 8, 10}},
        {QStringLiteral("x👍🏽"),
         QAccessible::CharBoundary,
         Question::At,
         2,
         {"👍🏽", 1, 5}},
    };
    // The cases share the fixture's box, and holding() replaces its text before the question is
    // asked.
    for (const auto& [text, type, question, offset, answer] : cases) {
        EXPECT_EQ(ask(holding(text), question, type, offset), answer)
            << '"' << text.toStdString() << "\" boundary " << type << " question "
            << static_cast<int>(question) << " offset " << offset;
    }
}

// -2 stands for the caret.
TEST_F(TextBoundariesTest, MinusTwoIsTheCaret) {
    QAccessibleTextInterface& face = holding(QStringLiteral("ab cd"));
    // Has to come after the text is set, since that moves the caret to the end. At 4 the caret
    // stands between "c" and "d", so the character is "d" and the word is the whole "cd", which
    // starts before it.
    box.setCursorPosition(4);
    EXPECT_EQ(ask(face, Question::At, QAccessible::CharBoundary, -2), (Answer{"d", 4, 5}));
    EXPECT_EQ(ask(face, Question::At, QAccessible::WordBoundary, -2), (Answer{"cd", 3, 5}));
}

} // namespace
