// Colours dropped on the window go in through the hex field; anything else is refused.
#include "DesktopFixture.h"
#include "desktop/handoff/ColourMime.h"
#include "desktop/window/ChannelValues.h"

#include <QDropEvent>
#include <QMimeData>

// Plays whole drags against the window by sending it enter, move and drop events, then reads the
// hex field, the channels and the colour state. One helper carries the event sequence and reports
// whether the drop was taken, so a test needs only a target, some mime data and the actions
// offered. The cases cover the accepted spellings, the web-safe snap, refusals, and where the
// focus and the window's activation end up. Refused data must leave colour and focus untouched.
class ColourDropTest : public TwinWindowTest {
protected:
    // Drags `mime` over `target` and drops it if the window accepts it; true if
    // it did, and always as a copy.
    static bool drop(QWidget* target, const QMimeData& mime,
                     Qt::DropActions offered = Qt::CopyAction) {
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag: Qt sends no move or drop to a target that did not accept
        // the enter, so none is sent here.
        if (!enter.isAccepted()) {
            return false;
        }
        // Checked on the enter and again on the drop, so a source that also offers a move is not
        // told to remove its data.
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(at.toPoint(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent release(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        EXPECT_EQ(release.dropAction(), Qt::CopyAction);
        return release.isAccepted();
    }
    // The events keep just a pointer to the data. A temporary made in the call to drop() lives
    // until that statement ends, which covers all the events sent inside it.
    static std::unique_ptr<QMimeData> textMime(const QString& text) {
        auto mime = std::make_unique<QMimeData>();
        mime->setText(text);
        return mime;
    }
};

// Six digits may come without '#', three only with it. Case and outer spaces do not matter.
// Channels out of range are clamped, so 300 and -5 become 255 and 0, and the alpha is dropped. In
// hwb(120 0% 50%) the half black leaves green at 127.5, rounded to 128, or 80 in hex.
TEST_F(ColourDropTest, ColourTextsGoIntoTheHexFieldAsIfTyped) {
    const struct {
        const char* text;
        const char* digits;
        std::array<forms::Integer, 3> colour;
    } cases[] = {
        {"#FF8800", "FF8800", {255, 136, 0}},       {"0aBc9F", "0ABC9F", {10, 188, 159}},
        {"#F80", "FF8800", {255, 136, 0}},          {"hsl(32 100% 50%)", "FF8800", {255, 136, 0}},
        {" DarkOrange ", "FF8C00", {255, 140, 0}},  {"rgb(300 -5 0 / 50%)", "FF0000", {255, 0, 0}},
        {"hwb(120 0% 50%)", "008000", {0, 128, 0}}, {"rgb(1, 2, 3)", "010203", {1, 2, 3}}};
    for (const auto& c : cases) {
        // Puts the focus in the red field first, so the checks below can tell that it came back
        // there.
        control<QWidget>(QStringLiteral("txtColor(0)"))->setFocus();
        EXPECT_TRUE(drop(form.get(), *textMime(QString::fromUtf8(c.text)))) << c.text;
        // Typed into the hex field and back: the focus stays where it was.
        EXPECT_EQ(form->focusedControl(), control<QWidget>(QStringLiteral("txtColor(0)")))
            << c.text;
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(QStringLiteral("txtColor(0)")));
        // The state names the field without its index, so this also holds for the other channel
        // fields.
        EXPECT_EQ(state().FocusedField, QStringLiteral("txtColor")) << c.text;
        EXPECT_EQ(text(QStringLiteral("txtHex")), QString::fromLatin1(c.digits)) << c.text;
        EXPECT_EQ(state().ColorValue, c.colour) << c.text;
        EXPECT_EQ(channelText(1), QString::number(c.colour[1])) << c.text;
    }
    // The last case left 1, 2, 3, and the swatch has to be painted with it.
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), forms::RGB(1, 2, 3));
}

TEST_F(ColourDropTest, ASourceOfferingToMoveItsTextKeepsIt) {
    EXPECT_TRUE(
        drop(form.get(), *textMime(QStringLiteral("#010203")), Qt::MoveAction | Qt::CopyAction));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{1, 2, 3}));
    // With a move alone on offer, accepting would let the source delete its text, so the enter
    // itself is refused.
    EXPECT_FALSE(drop(form.get(), *textMime(QStringLiteral("#040506")), Qt::MoveAction))
        << "a text that can only be moved is not taken";
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{1, 2, 3}));
}

TEST_F(ColourDropTest, WebSafeModeSnapsADroppedColourAsItSnapsATypedOne) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                      QPoint(8, 8));
    EXPECT_TRUE(drop(form.get(), *textMime(QStringLiteral("#FF8800"))));
    // Web-safe levels are multiples of 51: 136 / 51 is about 2.67, so green goes to 3 * 51 = 153,
    // while 255 and 0 are levels already.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{255, 153, 0}));
    EXPECT_EQ(channelText(1), QStringLiteral("153"));
    // Moves the focus to another field before the hex text is read, as the snapped digits are only
    // promised once the hex field is left.
    control<QWidget>(QStringLiteral("txtColor(0)"))->setFocus();
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF9900"))
        << "the hex field shows the level once it is left";
}

// Sends the drag to a text field inside the window, where a plain text drop could end up as the
// field's own text. Green 0x34 is 52, which is what the field must show.
TEST_F(ColourDropTest, DraggedColourIsTakenOverAFieldToo) {
    EXPECT_TRUE(
        drop(control<QWidget>(QStringLiteral("txtColor(1)")), *ColourMimeData({0x12, 0x34, 0x56})));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("123456"));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0x12, 0x34, 0x56}));
    EXPECT_EQ(text(QStringLiteral("txtColor(1)")), QStringLiteral("52"))
        << "the field under the drop shows green, not the dropped text";
}

// Covers wrong digit counts, three digits without '#', a missing channel, letters in place of
// numbers, bytes that are not UTF-8, a very long text, and data with no text at all.
TEST_F(ColourDropTest, TextsThatNameNoColourAreRefusedAndChangeNothing) {
    click(picture(QStringLiteral("picColorMap")), {40, 50});
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    map->setFocus(Qt::TabFocusReason);
    for (const char* refused :
         {"hello", "#12345", "#12", "F80", "rgb(1,2)", "hsl(a,b,c)", "#GG0000", "", "\xff\xfe"}) {
        EXPECT_FALSE(drop(form.get(), *textMime(QString::fromUtf8(refused)))) << refused;
    }
    EXPECT_FALSE(drop(form.get(), *textMime(QString(10000, QLatin1Char('a'))))) << "10 kB";
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(drop(form.get(), image));
    // The click set green 40 and blue 50, 28 and 32 in hex, with red still 0; every refusal must
    // leave that.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 40, 50}));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("002832"));
    EXPECT_EQ(QApplication::focusWidget(), map);
    // The map holds the focus, and it is no text field, so none may be named.
    EXPECT_TRUE(state().FocusedField.isEmpty());
}

// A drop from another program may reach a window that is not active: the
// colour goes in at once, and the window then asks to be activated.
TEST_F(ColourDropTest, DropOnAWindowInTheBackgroundAppliesTheColour) {
    // Puts the other window in front, so the drop below meets a form that is not active.
    twin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(twin.get()));
    EXPECT_TRUE(drop(form.get(), *textMime(QStringLiteral("#336699"))));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0x33, 0x66, 0x99}));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("336699"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Checked again after the activation, since the focus changes that come with it must not undo
    // or reapply the colour.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0x33, 0x66, 0x99}));
    EXPECT_NE(form->focusedControl(), control<QWidget>(QStringLiteral("txtHex")))
        << "the focus does not go into the hex field";
    // The two windows keep separate colours, so the twin is still black.
    EXPECT_EQ(twin->state().ColorValue, (std::array<forms::Integer, 3>{0, 0, 0}));
}
