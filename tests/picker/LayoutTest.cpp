// The window as designed: places, captions, tips, tab order, names.
#include "PickerFixture.h"
#include "platform/Controls.h"

#include <QFontInfo>

// The shared fixture under this file's name, so that its tests are named for it.
using LayoutTest = PickerTest;

namespace {

// A control's designed place. The numbers count from the parent's corner, so chkWebSafe at (240,
// 240) stands inside the frame fraPreference, not at that place in the window.
struct Placement {
    const char* name;
    int left, top, width, height; // twips, relative to the parent
};

// picSelectColor is not listed, because its designed box belongs to the parent widget that draws
// the border; it is checked on its own.
constexpr Placement Design[] = {
    {"optColor(0)", 4275, 120, 495, 255},       {"optColor(1)", 4275, 480, 495, 255},
    {"optColor(2)", 4275, 840, 495, 255},       {"txtColor(0)", 4800, 120, 495, 270},
    {"txtColor(1)", 4800, 480, 495, 270},       {"txtColor(2)", 4800, 840, 495, 270},
    {"lblLuminence", 4320, 1250, 495, 255},     {"txtLuminence", 4800, 1200, 495, 270},
    {"lbl16", 4245, 1560, 1215, 255},           {"txtHex", 4320, 1800, 975, 270},
    {"cmdAbout", 4080, 2880, 1455, 375},        {"picColorMap", 120, 120, 3135, 3135},
    {"picColorMapBack", 5760, 120, 3135, 3135}, {"picOneColor", 3480, 120, 375, 3150},
    {"picSlidePointer", 3350, 0, 650, 3375},    {"fraPreference", 120, 3360, 2775, 615},
    {"chkWebSafe", 240, 240, 2415, 255},        {"lblAppTitle", 3480, 3600, 2055, 255},
    {"lblCopyRight", 3480, 3840, 2055, 255},
};

} // namespace

// Both sides are compared in pixels, after TwipsRect has converted the design, so the expected
// values follow the same rounding for each control.
TEST_F(LayoutTest, EveryControlStandsAtItsDesignedPlace) {
    for (const Placement& place : Design) {
        auto* widget = control<QWidget>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(),
                  forms::TwipsRect(place.left, place.top, place.width, place.height))
            << place.name;
    }
    // The swatch's border is a frame around its picture.
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->parentWidget()->geometry(),
              forms::TwipsRect(4320, 2160, 975, 495));
    // Only the size is checked; where the window stands on the screen is not part of the design.
    EXPECT_EQ(form->size(), forms::TwipsRect(0, 0, 5670, 4095).size());
}

TEST_F(LayoutTest, WindowHasCaptionIconAndNoMaximiseButton) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("カラー"));
    // The icon comes once a frame has been painted, at the sizes a window's
    // frame and task bar use up to display scale 2.
    form->repaint();
    // Painting alone is not enough: work queued by the first paint has to run before the icon can
    // be read.
    QCoreApplication::processEvents();
    // The lists are compared element by element, so the order counts as well as the sizes.
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    EXPECT_EQ(form->windowIcon().availableSizes(), sizes);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(LayoutTest, CaptionsTipsAndStartTexts) {
    struct Caption {
        const char* name;
        const char* text;
    };
    const Caption captions[] = {{"optColor(0)", "R"},
                                {"optColor(1)", "G"},
                                {"optColor(2)", "B"},
                                {"lblLuminence", "輝度"},
                                {"lbl16", "16進数表記(#)"},
                                {"cmdAbout", "カラー詳細"},
                                {"chkWebSafe", "ウェブセーフカラーの利用"}};
    // A name belongs either to a button or to a label. findChild returns null when the type does
    // not match, so the label is read only when no button was found; a new entry in the table has
    // to be one of the two.
    for (const Caption& caption : captions) {
        auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(caption.name));
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(caption.name));
        const QString shown = button != nullptr ? button->text() : label->text();
        EXPECT_EQ(shown, QString::fromUtf8(caption.text)) << caption.name;
    }
    EXPECT_EQ(control<QGroupBox>(QStringLiteral("fraPreference"))->title(), QStringLiteral("設定"));
    // Only the presence of a text is required here, so its wording can change without touching the
    // test.
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblCopyRight"))->text().isEmpty());
    EXPECT_EQ(picture(QStringLiteral("picColorMap"))->toolTip(),
              QStringLiteral("ピックアップしたい色付近をクリックしてください。"));
    EXPECT_EQ(picture(QStringLiteral("picOneColor"))->toolTip(),
              QStringLiteral("ラジオボタンで選択している色の階層を指定"));
    // Three digits are enough for the highest channel value, 255, and six for the hex text of
    // three channels.
    for (const char* name : {"txtColor(0)", "txtColor(1)", "txtColor(2)", "txtLuminence"}) {
        auto* field = control<forms::TextBox>(QString::fromLatin1(name));
        EXPECT_EQ(field->maxLength(), 3) << name;
        EXPECT_TRUE(field->alignment().testFlag(Qt::AlignRight)) << name;
    }
    auto* hex = control<forms::TextBox>(QStringLiteral("txtHex"));
    EXPECT_EQ(hex->maxLength(), 6);
    EXPECT_TRUE(hex->alignment().testFlag(Qt::AlignHCenter));
}

TEST_F(LayoutTest, EveryCaptionFitsItsBox) {
    // The glyphs of Noto Sans CJK JP that the window shows, cut from it.
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("Tintwell Captions"));
    // A button's size hint counts the room for the radio or check mark beside its text, so
    // measuring the text alone would let a clipped caption pass.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        EXPECT_LE(button->sizeHint().width(), button->width())
            << button->objectName().toStdString();
    }
    // A label has no such mark, so the advance of its text and the height of its font are measured
    // against the box directly. A translated or longer caption that no longer fits fails here.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
        EXPECT_LE(label->fontMetrics().height(), label->height())
            << label->objectName().toStdString();
    }
}

TEST_F(LayoutTest, TabFollowsTheTabIndexAndSkipsWhatTakesNoFocus) {
    // Tab stops at the selected option button of the group only; arrows move within it.
    const QStringList expected{"txtColor(0)",  "txtColor(1)",    "txtColor(2)", "txtHex",
                               "chkWebSafe",   "picSelectColor", "picOneColor", "picSlidePointer",
                               "txtLuminence", "picColorMap",    "optColor(0)"};
    QStringList visited;
    for (int step = 0; step < expected.size(); ++step) {
        // Each press goes to the widget that has the focus now, so one wrong stop shifts all that
        // follow. The eleven presses end at the selected option button, which closes the round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(LayoutTest, HiddenTwinAndAboutButtonStayOutOfReach) {
    auto* twin = picture(QStringLiteral("picColorMapBack"));
    EXPECT_FALSE(twin->isVisible());
    // Besides being hidden, the twin lies past the right edge: it is placed at 5760 twips in a
    // window 5670 wide.
    EXPECT_GE(twin->x(), form->width());
    auto* about = control<QPushButton>(QStringLiteral("cmdAbout"));
    EXPECT_FALSE(about->isEnabled());
    // Qt gives no click to a disabled button, so there must be neither a message nor a change to
    // the black starting colour.
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 0, 0}));
}

// The X server's view of the same cursor is tested in tests/xserver.
TEST_F(LayoutTest, MapCursorIsTheRingWithItsHotSpotInTheCentre) {
    // A cursor made from a picture reports BitmapCursor; a standard shape would mean the ring was
    // not set. The ring's picture depends on the display scale, so it is checked against the
    // window's own pixel ratio.
    const QCursor cursor = picture(QStringLiteral("picColorMap"))->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_TRUE(MapCursorFitsRatio(cursor, form->devicePixelRatioF()));
}
