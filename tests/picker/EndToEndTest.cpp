// Each kind of input, in both modes, checked on every view a user sees.
#include "TextInputFixture.h"

using forms::Long;
using forms::RGB;

namespace {

// Drives the window with drags, clicks and typing, then compares what it shows with one Views
// record. Each test performs its input, leaves any text field it typed in and calls expectViews,
// which reads the fields, swatch, marker, pointer, map and bar in turn. The tests come in pairs,
// one in plain mode and one in web-safe mode, so the differences between two records show what the
// mode changes. The marker and the pointer have entries of their own because in web-safe mode they
// may stand away from the colour's values.
struct Views {
    Colour colour;     // the fields, the hex text, the luminance, the swatch
    QPointF marker;    // the marker's centre in map units
    Long markerColour; // white on dark colours, black on light ones
    int pointer;       // the slider pointer's position
    Long mapAt102;     // the map's cell under (102, 102)
    Long barAt100;     // the bar at 100.5
};

Long packed(const Colour& colour) {
    return RGB(colour[0], colour[1], colour[2]);
}

QString hexText(const Colour& colour) {
    QString text;
    for (const forms::Integer value : colour) {
        // Padding to two digits keeps each channel in its own place: 0, 51, 204 gives 0033CC.
        text += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

const Long White = RGB(255, 255, 255);
const Long Black = RGB(0, 0, 0);

} // namespace

class EndToEndTest : public TextInputTest {
protected:
    forms::PictureBox* bar() const { return picture(QStringLiteral("picOneColor")); }
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }

    void expectViews(const Views& expected) const {
        // A focused field may still show text as typed, such as FF0030 for the colour FF0033, so
        // callers leave the field first. A failed ASSERT returns from this helper only; the
        // calling test goes on.
        ASSERT_EQ(state().FocusedField, QString()) << "no field may hold text of its own";
        EXPECT_EQ(colour(), expected.colour);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(channelText(channel), forms::DecimalText(expected.colour[channel]));
        }
        EXPECT_EQ(text(QStringLiteral("txtHex")), hexText(expected.colour));
        // The expected luminance comes from the program's own function, so this checks that the
        // field is up to date, not the formula.
        EXPECT_EQ(text(QStringLiteral("txtLuminence")),
                  forms::DecimalText(frmMain::ComputeLuminance(
                      expected.colour[0], expected.colour[1], expected.colour[2])));
        EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
                  packed(expected.colour));
        EXPECT_TRUE(MarkerRingAt(*map(), *picture(QStringLiteral("picColorMapBack")),
                                 expected.marker, expected.markerColour));
        forms::PictureBox* strip = picture(QStringLiteral("picSlidePointer"));
        // 16 is the tip of the pointer's left triangle, which lies exactly at the pointer's
        // position.
        EXPECT_EQ(strip->Point(16, static_cast<float>(expected.pointer)), Black) << "pointer";
        // A pointer reaches 7 units up and down, so black 20 units away can only belong to one
        // left over from an earlier position.
        for (const int elsewhere : {expected.pointer - 20, expected.pointer + 20}) {
            if (elsewhere >= 0 && elsewhere <= 255) {
                EXPECT_NE(strip->Point(16, static_cast<float>(elsewhere)), Black)
                    << "a second pointer at " << elsewhere;
            }
        }
        // 102 tells the modes apart: it shows 100 in cells of five and 102 in web-safe band 2. In
        // the same way 100.5 on the bar shows 99 for red in plain mode and 102 in web-safe mode.
        EXPECT_EQ(map()->Point(102, 102), expected.mapAt102);
        EXPECT_EQ(bar()->Point(0.5F, 100.5F), expected.barAt100);
    }
    // Presses at the first point, moves through the others and releases at the last. The list
    // needs at least one point, because the release dereferences last.
    void drag(forms::PictureBox* box, std::initializer_list<QPointF> points) {
        const QPointF* last = nullptr;
        for (const QPointF& point : points) {
            if (last == nullptr) {
                press(box, point);
            } else {
                move(box, point);
            }
            last = &point;
        }
        release(box, *last);
    }
    void selectChannel(int index) const {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          centreOf(*control<QWidget>(QStringLiteral("optColor(%1)").arg(index))));
    }
};

TEST_F(EndToEndTest, SliderDrag) {
    drag(bar(), {{0.5, 50}, {0.5, 120}, {0.5, 180}});
    expectViews({{180, 0, 0}, {0, 0}, White, 180, RGB(180, 100, 100), RGB(99, 0, 0)});
}

TEST_F(EndToEndTest, SliderDragInWebSafeMode) {
    tickWebSafe();
    drag(bar(), {{0.5, 50}, {0.5, 120}, {0.5, 180}});
    // 180 lies in band 4, so red becomes 204 while the pointer stays at 180 where it was dropped.
    // Green and blue are 0, and the marker stands at the centre of their first band, 21.5 rounded
    // to 22.
    expectViews({{204, 0, 0}, {22, 22}, White, 180, RGB(204, 102, 102), RGB(102, 0, 0)});
}

TEST_F(EndToEndTest, MapDrag) {
    drag(map(), {{10, 20}, {60, 200}});
    expectViews({{0, 60, 200}, {60, 200}, White, 0, RGB(0, 100, 100), RGB(99, 60, 200)});
}

TEST_F(EndToEndTest, MapDragInWebSafeMode) {
    tickWebSafe();
    drag(map(), {{10, 20}, {60, 200}});
    // The marker stays where the pointer was; the colour takes the levels.
    expectViews({{0, 51, 204}, {60, 200}, White, 0, RGB(0, 102, 102), RGB(102, 51, 204)});
}

TEST_F(EndToEndTest, DecimalTyping) {
    typeOver(channelField(1), QStringLiteral("77"));
    typeOver(channelField(0), QStringLiteral("210"));
    leave();
    expectViews({{210, 77, 0}, {77, 0}, Black, 210, RGB(210, 100, 100), RGB(99, 77, 0)});
}

TEST_F(EndToEndTest, DecimalTypingInWebSafeMode) {
    tickWebSafe();
    typeOver(channelField(1), QStringLiteral("77"));
    typeOver(channelField(0), QStringLiteral("210"));
    leave();
    // 77 lies in band 1 (43 to 85) and becomes 51, although 102 is one closer. Unlike after a
    // drag, the pointer goes to the level, 204, and not to the typed 210.
    expectViews({{204, 51, 0}, {64, 22}, Black, 204, RGB(204, 102, 102), RGB(102, 51, 0)});
}

TEST_F(EndToEndTest, HexTyping) {
    typeOver(hexField(), QStringLiteral("3366CC"));
    leave();
    expectViews({{51, 102, 204}, {102, 204}, White, 51, RGB(51, 100, 100), RGB(99, 102, 204)});
}

TEST_F(EndToEndTest, HexTypingInWebSafeMode) {
    tickWebSafe();
    typeOver(hexField(), QStringLiteral("3A66C0"));
    leave();
    // 3A is 58 and C0 is 192, in bands 1 and 4, so they become 51 and 204. The colour equals the
    // one in the plain test, yet the ring is black here and white there: the marker stands at the
    // band centres 108, 194 and not at 102, 204.
    expectViews({{51, 102, 204}, {108, 194}, Black, 51, RGB(51, 102, 102), RGB(102, 102, 204)});
}

TEST_F(EndToEndTest, ChannelButtons) {
    setSelectedChannel(100);
    // Red is selected at this point, so the click sets green to 30 and blue to 200.
    click(map(), {30, 200});
    selectChannel(1);
    // Green selected: blue across, red down.
    expectViews({{100, 30, 200}, {200, 100}, White, 30, RGB(100, 30, 100), RGB(100, 100, 200)});
}

TEST_F(EndToEndTest, ChannelButtonsInWebSafeMode) {
    setSelectedChannel(100);
    click(map(), {30, 200});
    tickWebSafe();
    selectChannel(1);
    // 100, 30 and 200 become 102, 0 and 204. The pointer now follows green and stands at 0, and
    // the marker takes the band centres of blue and red, 193.5 and 107.5, rounded to the even 194
    // and 108.
    expectViews({{102, 0, 204}, {194, 108}, White, 0, RGB(102, 0, 102), RGB(102, 102, 204)});
}

TEST_F(EndToEndTest, WebSafeSwitchOnAndOff) {
    setSelectedChannel(100);
    click(map(), {30, 215});
    tickWebSafe();
    // 215 is 5 * 43, the first value of the top band, so blue becomes 255. The pointer keeps the
    // 100 it had before the switch.
    expectViews({{102, 0, 255}, {22, 236}, White, 100, RGB(102, 102, 102), RGB(102, 0, 255)});
    tickWebSafe();
    // Switching off does not bring back 100, 30, 215: the levels stay as the colour, and the
    // pointer and the marker move to their exact values.
    expectViews({{102, 0, 255}, {0, 255}, White, 102, RGB(102, 100, 100), RGB(99, 0, 255)});
}
