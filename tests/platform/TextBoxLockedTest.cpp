// Every way text gets into a text box from outside the program, refused
// while the box is locked and let in while it is not.
#include "FormFixture.h"
#include "platform/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QtTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::TextBox;

// A shown, active form with the box under test, holding "abc" with the
// caret after "a", and a second box that has the focus.
class TextBoxLockedRouteTest : public testing::Test {
protected:
    // The form must be shown and active before focus means anything. The other box takes the
    // focus, so a test can see whether a route brings it to the box under test.
    void SetUp() override {
        form.resize(240, 120);
        box->setGeometry(10, 10, 120, 24);
        other->setGeometry(10, 50, 120, 24);
        box->setText("abc");
        ASSERT_TRUE(formtest::showActive(form));
        other->setFocus();
        box->setCursorPosition(1);
        // Set after the starting text is written, so that write is not counted.
        box->onChange = [this] { ++changes; };
    }

public:
    // Public because the route table's lambdas, which are not members, call it. The click goes to
    // the window at the box's centre in form coordinates, so the box gets it as it would a real
    // right click. If the wanted action is missing or disabled nothing is triggered, which is how
    // a refused paste ends.
    void openMenuAndChoose(const QString& actionName) {
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, box->geometry().center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Matches the object name rather than the caption, which changes with the language.
            if (action->objectName() == actionName && action->isEnabled()) {
                action->trigger();
            }
        }
        // An open popup would keep taking the input meant for the next route.
        menu->close();
    }

protected:
    formtest::TestForm form;
    TextBox* const box = new TextBox(&form);
    TextBox* const other = new TextBox(&form);
    int changes = 0;
};

// One way in, and the text it leaves in an open box that held "abc" with the caret after "a" and
// "p" on the clipboard.
struct Route {
    const char* name;
    // Gets the fixture as well as the box because the context menu route needs the form's window.
    std::function<void(TextBoxLockedRouteTest&, TextBox&)> enter;
    const char* entered; // the text after the route while unlocked
};

// Sends the keys straight to the box, whichever widget has the focus.
void sendKeys(TextBox& box, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(&box, key, modifiers);
    }
}

// Plays the steps of a drag in Qt's order: enter, move, drop.
void drop(TextBox& box, const QString& text) {
    QMimeData mime;
    mime.setText(text);
    const QPointF at(box.width() - 4, box.height() / 2.0); // after the last character
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &move);
    // A real drag delivers no drop where the move was refused, so a box that turns the move down
    // is not sent one here either.
    if (move.isAccepted()) {
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &dropped);
    }
}

// Composes "x" first and then commits, as an input method does. The commit event has an empty
// preedit text, which ends the composition, so "x" must not stay in the box.
void commit(TextBox& box, const QString& text) {
    QInputMethodEvent composing(QStringLiteral("x"), {});
    QApplication::sendEvent(&box, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(&box, &committed);
}

QAccessibleEditableTextInterface* editable(TextBox& box) {
    return QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
}

// The expected texts follow from "abc" with the caret at 1: typing x gives "axbc", Backspace "bc",
// Delete "ac", a paste of "p" "apbc". The assistive edits name their own offsets and ignore the
// caret: inserting at 3 gives "abc!", replacing 0..1 gives "zbc", deleting 0..2 leaves "c".
const Route routes[] = {
    {"a typed letter",
     [](auto&, TextBox& box) {
         sendKeys(box, {{Qt::Key_X, {}}});
     },
     "axbc"},
    {"Backspace",
     [](auto&, TextBox& box) {
         sendKeys(box, {{Qt::Key_Backspace, {}}});
     },
     "bc"},
    {"Delete",
     [](auto&, TextBox& box) {
         sendKeys(box, {{Qt::Key_Delete, {}}});
     },
     "ac"},
    {"Ctrl+V",
     [](auto&, TextBox& box) {
         sendKeys(box, {{Qt::Key_V, Qt::ControlModifier}});
     },
     "apbc"},
    {"Shift+Insert",
     [](auto&, TextBox& box) {
         sendKeys(box, {{Qt::Key_Insert, Qt::ShiftModifier}});
     },
     "apbc"},
    {"Ctrl+X over a selection",
     [](auto&, TextBox& box) {
         // Shift+End selects "bc" from the caret at 1, and the cut leaves "a".
         sendKeys(box, {{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}});
     },
     "a"},
    {"the context menu's paste",
     [](TextBoxLockedRouteTest& test, TextBox&) { test.openMenuAndChoose("edit-paste"); }, "apbc"},
    {"a drop", [](auto&, TextBox& box) { drop(box, "d"); }, "abcd"},
    {"an input method's commit", [](auto&, TextBox& box) { commit(box, "ｄ"); }, "adbc"},
    {"an assistive tool's text",
     [](auto&, TextBox& box) {
         // Replaces the whole value, so nothing of "abc" remains.
         QAccessible::queryAccessibleInterface(&box)->setText(QAccessible::Value, "new");
     },
     "new"},
    {"an assistive tool's insert", [](auto&, TextBox& box) { editable(box)->insertText(3, "!"); },
     "abc!"},
    {"an assistive tool's replace",
     [](auto&, TextBox& box) { editable(box)->replaceText(0, 1, "z"); }, "zbc"},
    {"an assistive tool's delete", [](auto&, TextBox& box) { editable(box)->deleteText(0, 2); },
     "c"},
};

TEST_F(TextBoxLockedRouteTest, EveryRouteIsRefusedWhileLockedAndLetInOtherwise) {
    for (const bool locked : {true, false}) {
        for (const Route& route : routes) {
            // Set again for each route because the cut puts "bc" on the clipboard, and the menu's
            // paste that follows expects "p".
            QApplication::clipboard()->setText("p");
            box->setText("abc");
            box->setCursorPosition(1);
            box->setLocked(locked);
            // Drops the Change raised by writing the starting text just above.
            changes = 0;
            route.enter(*this, *box);
            const std::string name = std::string(route.name) + (locked ? ", locked" : ", open");
            EXPECT_EQ(box->Text(),
                      locked ? QStringLiteral("abc") : QString::fromUtf8(route.entered))
                << name;
            // An accepted route must raise exactly one Change, even where it replaces text, and a
            // refused one none.
            EXPECT_EQ(changes, locked ? 0 : 1) << name;
            EXPECT_EQ(box->Locked(), locked) << name;
        }
    }
}

TEST_F(TextBoxLockedRouteTest, TextFromOutsideWithoutAKeyTakesTheFocusFirst) {
    std::vector<std::string> seen;
    for (const Route& route : routes) {
        // Keeps the drop and the routes whose names start with "an assistive"; rfind with position
        // 0 tests for a prefix. Renaming a route in the table can take it out of this test.
        if (std::string(route.name) != "a drop" &&
            std::string(route.name).rfind("an assistive", 0) != 0) {
            continue;
        }
        // Takes the focus back from the box, so that the next route has to move it again.
        other->setFocus();
        box->setText("abc");
        // The handlers of the previous turn are still installed and have just logged the new
        // starting text.
        seen.clear();
        box->onGotFocus = [&] { seen.emplace_back("GotFocus"); };
        box->onChange = [&] { seen.push_back("Change " + box->Text().toStdString()); };
        route.enter(*this, *box);
        ASSERT_FALSE(seen.empty()) << route.name;
        // The order matters: for the drop the log has to begin with "GotFocus", with "Change abcd"
        // after it.
        EXPECT_EQ(seen.front(), "GotFocus") << route.name;
        EXPECT_EQ(QApplication::focusWidget(), box) << route.name;
    }
}

TEST_F(TextBoxLockedRouteTest, ALockedBoxStillMovesItsCaretSelectsAndCopies) {
    box->setFocus();
    box->setLocked(true);
    // The caret starts at 1: Right moves it to 2, and Shift+End then selects "c".
    sendKeys(*box, {{Qt::Key_Right, {}}, {Qt::Key_End, Qt::ShiftModifier}});
    EXPECT_EQ(box->selectedText(), "c");
    sendKeys(*box, {{Qt::Key_C, Qt::ControlModifier}});
    EXPECT_EQ(QApplication::clipboard()->text(), "c");
    sendKeys(*box, {{Qt::Key_A, Qt::ControlModifier}});
    EXPECT_EQ(box->selectedText(), "abc");
    EXPECT_EQ(changes, 0);
    // Assistive tools learn of the lock through the read-only state, which has to follow it both
    // ways.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(box)->state().readOnly);
    box->setLocked(false);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(box)->state().readOnly);
}

// The caret is drawn alike whether the box is locked or not.
TEST_F(TextBoxLockedRouteTest, ALockedBoxKeepsItsCaretOnScreen) {
    QApplication::setCursorFlashTime(0); // a caret that does not blink
    box->setFocus();
    box->setCursorPosition(1);
    const QImage open = box->grab().toImage();
    box->setLocked(true);
    // A refused letter and a bare Shift must not change how the caret is drawn.
    sendKeys(*box, {{Qt::Key_X, {}}, {Qt::Key_Shift, Qt::ShiftModifier}});
    const QImage locked = box->grab().toImage();
    // Takes away any selection, so that the caret's place is what differs in the next picture.
    box->deselect();
    box->setCursorPosition(0);
    const QImage moved = box->grab().toImage();
    QApplication::setCursorFlashTime(1000);
    EXPECT_EQ(open, locked);
    // Without this the comparison above would also pass if neither picture showed a caret.
    EXPECT_NE(locked, moved) << "the caret is drawn where it stands";
}

// An input method commits full-width text with no key presses: each
// character comes in as the key that types it would type it.
TEST_F(TextBoxLockedRouteTest, CommittedCharactersEachRaiseKeyDownFirst) {
    box->setText("");
    std::vector<forms::Integer> codes;
    box->onKeyDown = [&](forms::Integer code, forms::Integer) {
        codes.push_back(code);
        // Locks the box for a character that has no key code and opens it again for the next one
        // that has. So "あ" is refused and the "2" after it still gets in.
        box->setLocked(code == 0);
    };
    commit(*box, "１ａ9あ2");
    EXPECT_EQ(box->Text(), "1a92");
    // "ａ" reports 65, the code of the A key, though a small "a" is typed. The "x" composed before
    // the commit adds no entry, which leaves five codes for five characters.
    EXPECT_EQ(codes, (std::vector<forms::Integer>{49, 65, 57, 0, 50}));
}

} // namespace

namespace {

// A paste cut at MaxLength ends before a character that no longer fits whole.
TEST(TextBoxLockedPasteTest, ACutPasteKeepsWholeCharacters) {
    TextBox box;
    // The limit counts UTF-16 units and the emoji takes two. Five letters and an emoji make 7, and
    // a cut at 6 would split the pair, so just the letters stay; four letters and an emoji fit
    // exactly.
    box.setMaxLength(6);
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("FFFFF") + QString::fromUtf8("😀"), QStringLiteral("FFFFF")},
        {QStringLiteral("FFFF") + QString::fromUtf8("😀") + QStringLiteral("9"),
         QStringLiteral("FFFF") + QString::fromUtf8("😀")},
        {QStringLiteral("1234567"), QStringLiteral("123456")},
    };
    for (const auto& pasteCase : cases) {
        box.setText(QString());
        // A paste that had to be cut still counts as taken.
        ASSERT_TRUE(box.insertFromOutside(pasteCase.pasted));
        EXPECT_EQ(box.Text(), pasteCase.kept) << pasteCase.pasted.toStdString();
    }
}

} // namespace

// A box takes the keys that edit it ahead of the window's shortcuts, locked
// or not, as Qt's line edit does; a key with Ctrl goes to the shortcut.
TEST_F(TextBoxLockedRouteTest, EditingKeysReachTheBoxAheadOfTheWindowsShortcuts) {
    const struct {
        QKeySequence shortcut;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // True where the box must consume the key, so that the window's shortcut stays silent.
        bool boxTakesIt;
    } cases[] = {
        {QKeySequence(Qt::Key_B), Qt::Key_B, {}, true},
        {QKeySequence(Qt::SHIFT | Qt::Key_B), Qt::Key_B, Qt::ShiftModifier, true},
        {QKeySequence(Qt::Key_5), Qt::Key_5, Qt::KeypadModifier, true},
        {QKeySequence(Qt::Key_Backspace), Qt::Key_Backspace, {}, true},
        {QKeySequence(Qt::Key_Delete), Qt::Key_Delete, {}, true},
        {QKeySequence(Qt::CTRL | Qt::Key_B), Qt::Key_B, Qt::ControlModifier, false},
        {QKeySequence(Qt::Key_F2), Qt::Key_F2, {}, false},
    };
    for (const bool locked : {false, true}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(test.shortcut.toString().toStdString() + (locked ? ", locked" : ""));
            // Lives for one turn of the loop, so shortcuts of earlier cases cannot fire or clash
            // with this one.
            QShortcut shortcut(test.shortcut, &form);
            int fired = 0;
            QObject::connect(&shortcut, &QShortcut::activated, [&fired] { ++fired; });
            box->setLocked(locked);
            box->setFocus();
            QTest::keyClick(box, test.key, test.modifiers);
            // Counts the shortcut alone. The text is not reset between the cases and is not looked
            // at.
            EXPECT_EQ(fired, test.boxTakesIt ? 0 : 1);
        }
    }
    box->setLocked(false);
}
