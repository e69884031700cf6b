/*
 * Drives a text box with program writes, keys, input method events and accessibility calls, and
 * checks the text, the events raised and what is left for undo. Where Qt's own behaviour is the
 * measure, a plain QLineEdit gets the same history and the two are compared. Handlers are mostly
 * installed after the starting text is written, because a write raises Change itself. The tests
 * for KeyDown depend on it running before the key edits the box, so that a handler can still lock
 * it.
 */
#include "platform/TextBox.h"

#include "platform/KeyCodes.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QtTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::TextBox;

// A key with no modifiers unless some are named, so {Qt::Key_D} is a plain D.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

// Sends a press and a release per key. A modifier is pressed as a key of its own first, which
// matters to tests that record KeyDown.
void press(QWidget& widget, const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        QTest::keyClick(&widget, key.key, key.modifiers);
    }
}

// A text box left as a plain line edit given the same edits: text, caret,
// selection, undo and redo, modified.
void ExpectSameEditState(const QLineEdit& box, const QLineEdit& plain) {
    EXPECT_EQ(box.text(), plain.text());
    EXPECT_EQ(box.cursorPosition(), plain.cursorPosition());
    EXPECT_EQ(box.selectedText(), plain.selectedText());
    // Two boxes can show the same text and still differ in what undo would do, so the history and
    // the modified flag are compared too.
    EXPECT_EQ(box.isUndoAvailable(), plain.isUndoAvailable());
    EXPECT_EQ(box.isRedoAvailable(), plain.isRedoAvailable());
    EXPECT_EQ(box.isModified(), plain.isModified());
}

// Records each Change with its depth of nesting and the text it saw.
struct ChangeLog {
    std::vector<std::string> entries;
    // Raised and lowered by the handler under test, not by the log itself.
    int depth = 0;

    void enter(const TextBox& box) { entries.push_back(line("enter", box)); }
    void leave(const TextBox& box) { entries.push_back(line("leave", box)); }
    // Reads the text at the time of the call, so a "leave" line shows what nested writes left:
    // "enter 1 2" is followed in the end by "leave 1 0".
    std::string line(const char* what, const TextBox& box) const {
        return std::string(what) + " " + std::to_string(depth) + " " + box.Text().toStdString();
    }
};

TEST(TextBoxChangeTest, EveryWriteRaisesChangeBeforeItReturnsAndNests) {
    TextBox box;
    ChangeLog log;
    // Writing "2" enters at depth 1, which writes "1" and enters at depth 2, which writes "0" and
    // enters at depth 3. There the value is 0 and the chain stops.
    box.onChange = [&] {
        ++log.depth;
        log.enter(box);
        const int value = box.Text().toInt();
        if (value > 0) {
            box.setText(QString::number(value - 1));
        }
        log.leave(box);
        --log.depth;
    };

    box.setText("2");
    // Marks the return of setText. A Change that was queued instead of raised during the write
    // would be missing before this entry.
    log.entries.push_back("returned");
    const std::vector<std::string> expected = {
        "enter 1 2", "enter 2 1", "enter 3 0", "leave 3 0", "leave 2 0", "leave 1 0", "returned",
    };
    EXPECT_EQ(log.entries, expected);

    log.entries.clear();
    box.setText("0");
    // Writing the same text again must raise Change again.
    box.setText("0");
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"enter 1 0", "leave 1 0", "enter 1 0", "leave 1 0"}));
}

// Covers the writes where comparing old and new text would go wrong: "abcdef" cut at 3 gives the
// "abc" already there, and still has to raise one Change.
TEST(TextBoxChangeTest, EachWriteRaisesChangeExactlyOnce) {
    const struct {
        const char* name;
        QString initial;
        int maxLength;
        QString written;
        QString expected;
    } cases[] = {
        {"new text", "abc", 32767, "xyz", "xyz"},
        {"same text", "abc", 32767, "abc", "abc"},
        {"empty over empty", "", 32767, "", ""},
        {"cut back to the text it had", "abc", 3, "abcdef", "abc"},
        {"cut back to new text", "abc", 2, "xyz", "xy"},
    };
    for (const auto& writeCase : cases) {
        TextBox box;
        // The limit is in place before the first write, so the starting text is subject to it as
        // well.
        box.setMaxLength(writeCase.maxLength);
        box.setText(writeCase.initial);
        int changes = 0;
        box.onChange = [&] { ++changes; };
        box.setText(writeCase.written);
        EXPECT_EQ(changes, 1) << writeCase.name;
        EXPECT_EQ(box.Text(), writeCase.expected) << writeCase.name;
    }
}

// A write of the text the box already shows leaves it as Qt's own write
// would, whatever came before: caret at the end, nothing selected, nothing to
// undo, not modified; the text box and a plain line edit are given the same
// history and compared.
TEST(TextBoxChangeTest, WritingTheSameTextLeavesTheBoxAsQtsWriteDoes) {
    const struct {
        const char* name;
        // Takes a QLineEdit so that the same steps can run on the text box and on the plain one.
        std::function<void(QLineEdit&)> before;
    } cases[] = {
        {"a fresh write", [](QLineEdit&) {}},
        {"caret moved to the start", [](QLineEdit& edit) { edit.setCursorPosition(0); }},
        {"part selected", [](QLineEdit& edit) { edit.setSelection(1, 1); }},
        {"typed over, so undo is open",
         [](QLineEdit& edit) {
             // Removes the "3" and types it again, so the text is "123" as before but there is
             // something to undo.
             edit.setCursorPosition(3);
             QTest::keyClick(&edit, Qt::Key_Backspace);
             QTest::keyClick(&edit, Qt::Key_3);
         }},
        {"undone, so redo is open",
         [](QLineEdit& edit) {
             QTest::keyClick(&edit, Qt::Key_Backspace);
             QTest::keyClick(&edit, Qt::Key_3);
             // Two undos take back the typed 3 and the Backspace, which gives "123" again with
             // redo open.
             edit.undo();
             edit.undo();
         }},
        {"modified", [](QLineEdit& edit) { edit.setModified(true); }},
    };
    for (const auto& writeCase : cases) {
        SCOPED_TRACE(writeCase.name);
        TextBox box;
        QLineEdit plain;
        int changes = 0;
        // Through the base pointer both boxes get QLineEdit's own setText, which is not virtual.
        // The write under test comes later, on the TextBox itself. The cast gives both list
        // elements the same type.
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&box), &plain}) {
            edit->setText(QStringLiteral("123"));
            writeCase.before(*edit);
        }
        // If the preparation left the two boxes with different texts, comparing them afterwards
        // would say nothing.
        ASSERT_EQ(box.text(), plain.text());
        box.onChange = [&] { ++changes; };
        box.setText(QStringLiteral("123"));
        plain.setText(QStringLiteral("123"));
        EXPECT_EQ(changes, 1);
        ExpectSameEditState(box, plain);
    }
}

// Typed characters and BackSpace take a shorter way than Qt's line edit, and
// must leave the box as Qt's own would: the same keys go to a text box and to
// a plain line edit, which are compared after each, undo and redo included.
TEST(TextBoxKeyTest, TypedKeysEditTheBoxAsQtsLineEditDoes) {
    // The boxes start with "ab1 c2". In the middle case Home and Right put the caret at 1, 0 gives
    // "a0b1 c2" and Backspace takes it out again. In the case at the start, Shift+Home selects
    // everything, the first Backspace empties the box and the second finds nothing to remove.
    const struct {
        const char* name;
        std::vector<Key> keys;
    } cases[] = {
        {"characters at the end", {{Qt::Key_D}, {Qt::Key_4}}},
        {"Shift and the keypad", {{Qt::Key_E, Qt::ShiftModifier}, {Qt::Key_7, Qt::KeypadModifier}}},
        {"in place of a selection", {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_F}}},
        {"in the middle", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_0}, {Qt::Key_Backspace}}},
        {"BackSpace over a selection and at the start",
         {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Backspace}, {Qt::Key_Backspace}}},
        {"typed, undone and redone",
         {{Qt::Key_D},
          {Qt::Key_Backspace},
          {Qt::Key_Backspace},
          {Qt::Key_Z, Qt::ControlModifier},
          {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}},
        {"Ctrl+BackSpace and a shortcut with a letter",
         {{Qt::Key_Backspace, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}}},
    };
    for (const auto& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        TextBox box;
        QLineEdit plain;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&box), &plain}) {
            edit->setText(QStringLiteral("ab1 c2"));
        }
        for (const Key& key : keyCase.keys) {
            QTest::keyClick(&box, key.key, key.modifiers);
            QTest::keyClick(&plain, key.key, key.modifiers);
            // Compared after each key, so a failure shows at the step that caused it and not just
            // at the end.
            ExpectSameEditState(box, plain);
        }
        // A further undo shows whether the edits were grouped into the same steps as Qt's, which
        // the availability flags alone cannot tell.
        box.undo();
        plain.undo();
        EXPECT_EQ(box.text(), plain.text()) << "after one more undo";
    }
}

// Assistive tools write through QLineEdit itself, past TextBox::setText.
TEST(TextBoxChangeTest, WritesFromTheAccessibilityBridgeRaiseChange) {
    TextBox box;
    box.setText("abc");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);

    // Replaces the whole "abc". The insert below then goes in at offset 2, the end of "1F", and
    // gives "1F0".
    accessible->setText(QAccessible::Value, "1F");
    EXPECT_EQ(box.Text(), "1F");
    EXPECT_EQ(changes, 1);
    accessible->editableTextInterface()->insertText(2, "0");
    EXPECT_EQ(box.Text(), "1F0");
    // The count runs on from the first write, so 2 means one Change for the insert.
    EXPECT_EQ(changes, 2);
}

TEST(TextBoxChangeTest, EachUserEditRaisesChangeOnce) {
    const struct {
        const char* name;
        std::vector<Key> keys;
        QString expected;
        // Changes for the whole key sequence. Selecting and moving the caret add none, a paste of
        // two characters counts once, and typing followed by undo counts twice because the undo
        // edits the text as well.
        int changes;
    } cases[] = {
        {"typing", {{Qt::Key_D}}, "abcd", 1},
        {"Backspace", {{Qt::Key_Backspace}}, "ab", 1},
        {"Delete", {{Qt::Key_Home}, {Qt::Key_Delete}}, "bc", 1},
        {"cut", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}, "", 1},
        {"paste", {{Qt::Key_V, Qt::ControlModifier}}, "abcxy", 1},
        {"paste over a selection",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}},
         "xy",
         1},
        {"typing then undo", {{Qt::Key_D}, {Qt::Key_Z, Qt::ControlModifier}}, "abc", 2},
        {"caret moves only", {{Qt::Key_Left}, {Qt::Key_Home}, {Qt::Key_End}}, "abc", 0},
    };
    for (const auto& editCase : cases) {
        // Set for each case because the cut leaves "abc" on the clipboard, and the pastes after it
        // expect "xy".
        QApplication::clipboard()->setText("xy");
        TextBox box;
        box.setText("abc");
        int changes = 0;
        box.onChange = [&] { ++changes; };
        press(box, editCase.keys);
        EXPECT_EQ(box.Text(), editCase.expected) << editCase.name;
        EXPECT_EQ(changes, editCase.changes) << editCase.name;
    }
}

TEST(TextBoxLockedTest, RefusesEditsButKeepsSelectionCaretAndCopy) {
    TextBox box;
    box.setText("hello");
    // Selects "ell" and leaves the caret at 4. With a selection in place, a key that got through
    // would remove or replace it.
    box.setSelection(1, 3);
    box.setLocked(true);
    int changes = 0;
    box.onChange = [&] { ++changes; };
    QApplication::clipboard()->setText("pasted");

    const std::vector<Key> refused = {{Qt::Key_X},
                                      {Qt::Key_Backspace},
                                      {Qt::Key_Delete},
                                      {Qt::Key_V, Qt::ControlModifier},
                                      {Qt::Key_X, Qt::ControlModifier}};
    for (const Key& key : refused) {
        press(box, {key});
        EXPECT_EQ(box.Text(), "hello") << "key " << key.key;
        EXPECT_EQ(box.selectedText(), "ell") << "key " << key.key;
        EXPECT_EQ(box.cursorPosition(), 4) << "key " << key.key;
    }
    EXPECT_EQ(changes, 0);
    // A refused Ctrl+X must not copy either: had it done so, the clipboard would hold "ell".
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");

    press(box, {{Qt::Key_C, Qt::ControlModifier}});
    EXPECT_EQ(QApplication::clipboard()->text(), "ell");
}

TEST(TextBoxKeyDownTest, RunsBeforeTheKeyEditsTheBox) {
    TextBox box;
    std::vector<forms::Integer> codes;
    box.onKeyDown = [&](forms::Integer keyCode, forms::Integer) {
        codes.push_back(keyCode);
        // Locks the box for the codes 65 to 90 and opens it for others. "a" comes as 65 and is
        // refused, "1" comes as 49 and goes in. A handler that ran after the edit would let the
        // "a" through.
        box.setLocked(keyCode >= forms::vbKeyA && keyCode <= forms::vbKeyA + 25);
    };
    QTest::keyClicks(&box, "a1");
    EXPECT_EQ(box.Text(), "1");
    EXPECT_EQ(codes, (std::vector<forms::Integer>{65, 49}));
}

// The second number is the modifier state, 1 for Shift and 2 for Ctrl. Shift+1 reports 49, the
// key's code and not that of the character it types. The keypad's 7 has a code of its own, 103,
// and Qt's keypad modifier does not count as a shift state.
TEST(TextBoxKeyDownTest, ReportsCodeAndShiftOfRealKeyPresses) {
    using Press = std::pair<forms::Integer, forms::Integer>;
    const struct {
        Key key;
        std::vector<Press> expected; // a modifier is a key press of its own first
    } cases[] = {
        {{Qt::Key_1, Qt::ShiftModifier}, {{forms::vbKeyShift, 1}, {49, 1}}},
        {{Qt::Key_V, Qt::ControlModifier}, {{forms::vbKeyControl, 2}, {86, 2}}},
        {{Qt::Key_7, Qt::KeypadModifier}, {{103, 0}}},
        {{Qt::Key_Delete}, {{forms::vbKeyDelete, 0}}},
    };
    for (const auto& keyCase : cases) {
        TextBox box;
        std::vector<Press> seen;
        box.onKeyDown = [&](forms::Integer code, forms::Integer shift) {
            seen.emplace_back(code, shift);
        };
        press(box, {keyCase.key});
        EXPECT_EQ(seen, keyCase.expected) << "key " << keyCase.key.key;
    }
}

// Records the keys that reach it.
class KeyRecorder : public QWidget {
public:
    std::vector<int> keys;

protected:
    // Qt passes a key event that a widget ignores on to its parent, so a key recorded here is one
    // the box did not take. The base class is not called, and the event goes no further.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(TextBoxKeyDownTest, RefusedKeysTravelOnToTheParent) {
    const struct {
        const char* name;
        bool locked;
        Qt::Key key;
        bool travels;
    } cases[] = {
        {"letter into an open box", false, Qt::Key_X, false},
        {"letter into a locked box", true, Qt::Key_X, true},
        {"Shift, which edits nothing", false, Qt::Key_Shift, true},
        {"F5, which no box handles", false, Qt::Key_F5, true},
    };
    for (const auto& keyCase : cases) {
        KeyRecorder parent;
        // Belongs to the parent, which deletes it at the end of the turn.
        auto* box = new TextBox(&parent);
        box->setText("abc");
        box->setLocked(keyCase.locked);
        press(*box, {{keyCase.key}});
        // Compares the whole list, so a key that travels must arrive exactly once.
        EXPECT_EQ(parent.keys == std::vector<int>{keyCase.key}, keyCase.travels) << keyCase.name;
    }
}

} // namespace

namespace {

// Shows text as still being composed, without committing it. An empty string ends the composition
// with nothing entered.
void sendPreedit(TextBox& box, const QString& shown) {
    QInputMethodEvent event(shown, {});
    QApplication::sendEvent(&box, &event);
}

// Commits text with an empty preedit, which closes a running composition in the same event.
void sendCommit(TextBox& box, const QString& committed) {
    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(&box, &event);
}

} // namespace

// A composition over the selection raises Change only for the characters it
// commits, each as its key would; a cancelled one raises none and leaves the
// text and the selection as they were.
TEST(TextBoxChangeTest, ACompositionIsOneEditOfTheCommittedText) {
    const struct {
        const char* name;
        QString commit; // empty: cancelled
        // The text seen at each Change. The commit "xy" over the selected "abc" goes in one
        // character at a time: "x" replaces the selection, then "y" gives "xy". The preedit steps
        // must add no entry of their own.
        std::vector<std::string> changes;
        QString expected;
    } cases[] = {
        {"committed", "xy", {"x", "xy"}, "xy"},
        {"cancelled", "", {}, "abc"},
    };
    for (const auto& test : cases) {
        TextBox box;
        box.setText("abc");
        box.selectAll();
        std::vector<std::string> changes;
        box.onChange = [&] { changes.push_back(box.Text().toStdString()); };
        sendPreedit(box, "x");
        sendPreedit(box, "xy");
        if (test.commit.isEmpty()) {
            sendPreedit(box, "");
        } else {
            sendCommit(box, test.commit);
        }
        EXPECT_EQ(changes, test.changes) << test.name;
        EXPECT_EQ(box.Text(), test.expected) << test.name;
        if (test.commit.isEmpty()) {
            // The composition ran over the selection, so a cancel has to give back the selection
            // as well as the text.
            EXPECT_EQ(box.selectedText(), "abc") << test.name;
        }
    }
}

namespace {

// What Qt's input method asks of the focus before it composes in it.
struct InputMethodAnswer {
    // False tells the input method not to compose in the box.
    bool enabled;
    Qt::InputMethodHints hints;
};

// Sends one query event for both questions and reads the answers back from it.
InputMethodAnswer askInputMethodQuestions(TextBox& box) {
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(&box, &query);
    // The hints travel in a QVariant as an integer and are turned back into flags here.
    return {query.value(Qt::ImEnabled).toBool(),
            Qt::InputMethodHints(query.value(Qt::ImHints).toInt())};
}

} // namespace

// A box for plain keys tells input methods not to compose in it, with the
// hints it was given; text committed all the same still goes in as typed.
TEST(TextBoxInputMethodTest, APlainKeyBoxTakesNoCompositionButKeepsCommittedText) {
    TextBox plain;
    EXPECT_TRUE(askInputMethodQuestions(plain).enabled) << "a box takes input methods by default";
    EXPECT_FALSE(plain.PlainKeyEntry());

    const Qt::InputMethodHints asked[] = {Qt::ImhDigitsOnly, Qt::ImhLatinOnly | Qt::ImhPreferLatin};
    for (const Qt::InputMethodHints hints : asked) {
        TextBox box;
        // Gives the box hints of its own and switches composition off.
        box.setPlainKeyEntry(hints);
        const InputMethodAnswer answer = askInputMethodQuestions(box);
        EXPECT_FALSE(answer.enabled);
        EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_TRUE(box.PlainKeyEntry());
        // Masks the answer with the given hints, because the box may report more than it was
        // given; the check below expects one such extra.
        EXPECT_EQ(answer.hints & hints, hints) << "the hints given";
        EXPECT_TRUE(answer.hints.testFlag(Qt::ImhNoPredictiveText));

        box.setText("9");
        // The caret is at the end after the write, so the two digits land behind the "9", each
        // turned into its ASCII form.
        sendCommit(box, QString::fromUtf8("１２"));
        EXPECT_EQ(box.Text(), "912") << "full-width digits committed anyway are typed as ASCII";
        box.setLocked(true);
        sendCommit(box, "3");
        EXPECT_EQ(box.Text(), "912") << "and refused while locked";
    }
}
