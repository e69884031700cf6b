// An input method's composition over the selected text of a field: the
// pre-edit replaces the selection on screen, but the field's Change sees only
// the committed text, typed as keys would type it.
#include "TextInputFixture.h"

#include <QInputMethodEvent>

namespace {

struct CompositionCase {
    const char* name;
    const char* field;
    const char* before;                // the field's text, selected as Tab selects it
    std::vector<const char*> preedits; // as the input method shows them, one by one
    const char* commit;                // nullptr: the pre-edit is emptied, nothing committed
    const char* after;
    Colour colour;
};

const CompositionCase compositionCases[] = {
    {"full-width digits over red 200",
     "txtColor(0)",
     "200",
     {"１", "１２", "１２８"},
     "１２８",
     "128",
     {128, 0, 0}},
    {"digits committed as ASCII over blue 200",
     "txtColor(2)",
     "200",
     {"６", "６４"},
     "64",
     "64",
     {200, 0, 64}},
    {"hex digits over 000000",
     "txtHex",
     "000000",
     {"ｆ", "ｆｆ", "ｆｆ８", "ｆｆ８８", "ｆｆ８８０", "ｆｆ８８００"},
     "ff8800",
     "ff8800",
     {255, 136, 0}},
    {"a cancelled composition", "txtColor(0)", "200", {"１", "１２"}, nullptr, "200", {200, 0, 0}},
    {"a cancelled one in the hex field",
     "txtHex",
     "C80000",
     {"ａ"},
     nullptr,
     "C80000",
     {200, 0, 0}},
    {"kana, refused", "txtColor(0)", "200", {"あ"}, "あ", "200", {200, 0, 0}},
    {"kana in the hex field, refused", "txtHex", "C80000", {"か"}, "か", "C80000", {200, 0, 0}},
};

} // namespace

class InputMethodTest : public TextInputTest {
protected:
    // The texts of the four text fields other than the one composed in.
    QStringList otherFieldTexts(const forms::TextBox* box) const {
        QStringList texts;
        for (const char* name : {"txtColor(0)", "txtColor(1)", "txtColor(2)", "txtHex"}) {
            if (box->objectName() != QLatin1String(name)) {
                texts << text(QString::fromLatin1(name));
            }
        }
        return texts;
    }
    static void send(forms::TextBox* box, QInputMethodEvent& event) {
        QApplication::sendEvent(box, &event);
    }
    static void preedit(forms::TextBox* box, const QString& shown) {
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::Cursor, static_cast<int>(shown.size()), 1, QVariant()}};
        QInputMethodEvent event(shown, attributes);
        send(box, event);
    }
    static void commit(forms::TextBox* box, const QString& committed) {
        QInputMethodEvent event;
        event.setCommitString(committed);
        send(box, event);
    }
};

TEST_F(InputMethodTest, ACompositionOverTheSelectionIsOneEdit) {
    for (const CompositionCase& test : compositionCases) {
        SCOPED_TRACE(test.name);
        // Every case starts from red 200 (and the case's own text in its field).
        typeOver(hexField(), QStringLiteral("C80000"));
        leave();
        forms::TextBox* box = field(QString::fromLatin1(test.field));
        typeOver(box, QString::fromUtf8(test.before));
        const Colour start = colour();
        typeOver(box, QString()); // the focus and the whole text selected
        ASSERT_EQ(box->selectedText(), QString::fromUtf8(test.before));
        messages.clear();
        const QStringList others = otherFieldTexts(box);
        for (const char* shown : test.preedits) {
            preedit(box, QString::fromUtf8(shown));
            EXPECT_EQ(colour(), start) << "nothing is applied while composing: " << shown;
            EXPECT_EQ(otherFieldTexts(box), others) << "and nothing written";
            EXPECT_EQ(box->Text(), QString()) << "the pre-edit stands in place of the selection";
        }
        if (test.commit != nullptr) {
            commit(box, QString::fromUtf8(test.commit));
        } else {
            preedit(box, QString()); // emptied, nothing committed
        }
        EXPECT_EQ(box->Text(), QString::fromUtf8(test.after));
        EXPECT_EQ(colour(), test.colour);
        EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
                  forms::RGB(test.colour[0], test.colour[1], test.colour[2]));
        if (test.commit == nullptr) {
            EXPECT_EQ(box->selectedText(), box->Text()) << "the selection is back too";
        }
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// Outside a composition nothing changed: deleting the last digit still
// empties the field, which shows "0", and a commit with no pre-edit before it
// types at the caret.
TEST_F(InputMethodTest, WithoutAPreeditEditsAreAsBefore) {
    forms::TextBox* red = channelField(0);
    typeOver(red, QStringLiteral("12"));
    commit(red, QStringLiteral("３"));
    EXPECT_EQ(channelText(0), QStringLiteral("123"));
    EXPECT_EQ(colour(), (Colour{123, 0, 0}));
    for (int key = 0; key < 3; ++key) {
        QTest::keyClick(red, Qt::Key_Backspace);
    }
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    EXPECT_EQ(colour(), (Colour{0, 0, 0}));
    preedit(red, QStringLiteral("７"));
    commit(red, QStringLiteral("７"));
    EXPECT_EQ(channelText(0), QStringLiteral("07")) << "typed after the 0, as a key would";
    EXPECT_EQ(colour(), (Colour{7, 0, 0}));
}

// The value fields take only ASCII digits (and A-F): Qt's input method is
// told so and composes nothing there, so keys type the same with an input
// method on or off. The read-only luminance field is left as Qt makes it.
TEST_F(InputMethodTest, TheValueFieldsTellInputMethodsToComposeNothing) {
    const struct {
        const char* field;
        bool composes;
        Qt::InputMethodHints hints;
    } fields[] = {
        {"txtColor(0)", false, Qt::ImhDigitsOnly},
        {"txtColor(1)", false, Qt::ImhDigitsOnly},
        {"txtColor(2)", false, Qt::ImhDigitsOnly},
        {"txtHex", false, Qt::ImhLatinOnly},
        {"txtLuminence", true, {}},
    };
    for (const auto& test : fields) {
        SCOPED_TRACE(test.field);
        forms::TextBox* box = field(QString::fromLatin1(test.field));
        focus(box);
        // Asked of the focus object, as Qt asks before it hands keys to an input method.
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        QApplication::sendEvent(QGuiApplication::focusObject(), &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), test.composes);
        const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
        EXPECT_EQ(hints & test.hints, test.hints);
    }
}
