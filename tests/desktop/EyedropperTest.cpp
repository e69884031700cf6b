// Picking a colour from the screen on the real window, with a screen, a
// pointer and a portal of the test's own: what a pick takes, what a cancel
// puts back, the keys, the live views and the loupe, a refused grab, and the
// portal's way on Wayland.
#include "DesktopFixture.h"
#include "FakeScreen.h"
#include "desktop/pick/Loupe.h"
#include "desktop/window/ChannelValues.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <map>
#include <memory>

namespace {

// The mask drops the alpha byte that qRgb() sets; left in, it would give eight digits. The zero
// fill keeps six places when red is small, so red 0, green 10 and blue 255 become "000AFF", and
// the upper case matches what the hex field shows.
QString Digits(QRgb colour) {
    return QStringLiteral("%1").arg(colour & 0xFFFFFFU, 6, 16, QLatin1Char('0')).toUpper();
}

// Everything the window shows and holds: the state, every field's text and
// every persistent picture, and which control has the focus.
struct Views {
    // These five values are copies of the window's state, so a Views taken earlier stays as it was
    // while the window moves on.
    std::array<forms::Integer, 3> colour{};
    forms::Integer channel = 0;
    forms::Integer step = 0;
    std::array<forms::Integer, 2> point{};
    QString focusedField;
    // The window's own focus widget, which Qt keeps also while the window is inactive. It is
    // compared by address and not owned.
    QWidget* focus = nullptr;
    // Both maps are keyed by object name, so two controls of one kind sharing a name would leave
    // just the later one's content here.
    std::map<QString, QString> texts;
    std::map<QString, QImage> pictures;

    // Copies the state in the initializer list, then walks all descendants, nested ones included,
    // and sorts them by dynamic type. Events still waiting are not handled here, so a test that
    // wants pending previews counted calls settle() first.
    explicit Views(const frmMain& window)
        : colour(window.state().ColorValue), channel(window.state().ChannelIndex),
          step(window.state().StepSize), point(window.state().MapPoint),
          focusedField(window.state().FocusedField), focus(window.focusWidget()) {
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (const auto* field = dynamic_cast<const forms::TextBox*>(widget)) {
                texts[widget->objectName()] = field->Text();
            }
            if (const auto* box = dynamic_cast<const forms::PictureBox*>(widget)) {
                pictures[widget->objectName()] = box->picture();
            }
        }
    }
};

::testing::AssertionResult SameAs(const Views& before, const Views& after) {
    // The comparison stops at the first difference, going from state to focus to texts to
    // pictures. A changed colour is thus reported with its numbers rather than as one of the many
    // pictures it also changes.
    if (before.colour != after.colour || before.channel != after.channel ||
        before.step != after.step || before.point != after.point) {
        return ::testing::AssertionFailure()
               << "state: colour " << after.colour[0] << "," << after.colour[1] << ","
               << after.colour[2] << " was " << before.colour[0] << "," << before.colour[1] << ","
               << before.colour[2] << "; point " << after.point[0] << "," << after.point[1]
               << " was " << before.point[0] << "," << before.point[1];
    }
    if (before.focusedField != after.focusedField || before.focus != after.focus) {
        return ::testing::AssertionFailure() << "the focus moved";
    }
    // The names come from the earlier snapshot. A control that has vanished since makes at() throw
    // and fails the test, while one that has been added goes unnoticed.
    for (const auto& [name, text] : before.texts) {
        if (after.texts.at(name) != text) {
            return ::testing::AssertionFailure()
                   << name.toStdString() << " shows " << after.texts.at(name).toStdString()
                   << ", was " << text.toStdString();
        }
    }
    // QImage compares size and pixels, not handles, so a picture redrawn with the same content
    // counts as unchanged.
    for (const auto& [name, image] : before.pictures) {
        if (after.pictures.at(name) != image) {
            return ::testing::AssertionFailure() << name.toStdString() << " shows another picture";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// Drives the real window through a fake screen and a fake pointer. A test starts a pick, moves or
// presses on the pointer, lets the event loop run, then reads the window's fields, pictures and
// loupe. The twin window gets the same input by hand and serves as the expected result.
class EyedropperTest : public TwinWindowTest {
protected:
    // Fills the two pointers below as it builds the backends, so they can be used once the fixture
    // has asked for its backends.
    ScreenPickBackends backends() override { return FakeScreenBackends(screen, pointer); }

    Eyedropper& picker() const { return desktop->eyedropper(); }
    QPushButton* button() const { return control<QPushButton>(QStringLiteral("cmdScreenPick")); }
    // Null until a pick has shown a loupe. After that it may exist while hidden, which is why
    // expectEnded() accepts both.
    const Loupe* loupe() const { return picker().loupe(); }

    // The preview runs from the event loop, once per burst of moves.
    static void settle() { QCoreApplication::processEvents(); }
    // A fatal assertion in a helper leaves the helper and not the test calling it. When the pick
    // does not start, the test goes on and its later checks fail too, so the first failure is the
    // one to read.
    void startPick() {
        QTest::mouseClick(button(), Qt::LeftButton);
        settle();
        ASSERT_TRUE(picker().picking());
        ASSERT_TRUE(pointer->grabbed);
    }
    // Settling after each move gives each place a preview of its own. Two moves without it would
    // be one burst, and the first place would not be drawn.
    void moveTo(QPoint device) {
        pointer->moveTo(device);
        settle();
    }
    // Checks all that a pick holds while it runs: the picking state, the pointer grab, the pressed
    // button and the visible loupe. The tests settle before calling it where the ending has work
    // left for the event loop.
    void expectEnded() const {
        EXPECT_FALSE(picker().picking());
        EXPECT_FALSE(pointer->grabbed);
        EXPECT_FALSE(button()->isDown());
        EXPECT_TRUE(loupe() == nullptr || !loupe()->isVisible());
    }

    // The twin gets the digits as a user types them into its hex field, then
    // goes back to the control that has the focus in the window.
    void typeIntoTwinHex(const QString& digits) {
        // Activation comes through the event loop, so the wait is needed before typing. Otherwise
        // the focus changes that the fields react to could come late or not at all.
        twin->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(twin.get()));
        auto* hex = twin->findChild<forms::TextBox*>(QStringLiteral("txtHex"));
        QTest::mouseClick(hex, Qt::LeftButton);
        // Selecting everything first makes the digits replace the old text instead of being added
        // to it.
        QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(hex, digits);
        // The twin's eyedropper button is greyed (it has no screen to pick
        // from): another control that is no text field does as well.
        if (const QWidget* held = form->focusedControl(); held != nullptr) {
            auto* back = twin->findChild<QWidget*>(held->objectName());
            if (!back->isEnabled()) {
                back = twin->findChild<QWidget*>(QStringLiteral("chkWebSafe"));
            }
            // Leaving the hex field is part of the comparison, since in web-safe mode the field
            // shows the snapped colour only once it is left.
            back->setFocus(Qt::TabFocusReason);
        }
        // The window under test is made active again, so the focus checks and the next pick find
        // it as they would after a pick of its own.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Each call toggles the box, so a second call on the same window switches web-safe mode off
    // again.
    static void tickWebSafe(QWidget* window) {
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("chkWebSafe")), Qt::LeftButton,
                          {}, QPoint(8, 8));
    }
    // The index is part of the object name: index 1 finds "optColor(1)". An unknown index finds no
    // widget to click.
    static void selectChannel(QWidget* window, int index) {
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("optColor(%1)").arg(index)),
                          Qt::LeftButton, {}, QPoint(6, 6));
    }

    // Set by backends() and not deleted by this class. The tests script the screen and the pointer
    // through them.
    FakeScreen* screen = nullptr;
    FakePointer* pointer = nullptr;
};

TEST_F(EyedropperTest, AClickTakesTheColourAsIfItsDigitsWereTypedIntoTheHexField) {
    // The window is carried from case to case. The fourth case switches web-safe mode on, so the
    // last two run with it on although their own flag is false: there the flag means "toggle now",
    // not "is on".
    const struct {
        bool webSafe; // switched on before this case, and left so
        int channel;
        QPoint at;
    } cases[] = {
        {false, 0, {200, 136}}, {false, 1, {17, 250}}, {false, 2, {255, 0}},
        {true, 2, {200, 136}},  {false, 0, {99, 77}},  {false, 1, {1023, 511}},
    };
    bool webSafe = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " channel " << c.channel);
        if (c.webSafe) {
            tickWebSafe(form.get());
            tickWebSafe(twin.get());
        }
        // Both windows get the same channel, because it decides what the map and the bar show and
        // SameViews() compares those too.
        selectChannel(form.get(), c.channel);
        selectChannel(twin.get(), c.channel);
        startPick();
        moveTo(c.at + QPoint(5, 3)); // the views follow first, then the click's place counts
        // Setting the place directly reports no move, so the last preview still shows the pixel 5
        // to the right and 3 down. For the first case that is 205, 139 while the click is at 200,
        // 136, and a pick that took the previewed colour would fail here.
        pointer->at = c.at;
        pointer->click();
        settle();
        expectEnded();
        const QString digits = Digits(RampColour(c.at));
        typeIntoTwinHex(digits);
        // Remembers that the mode has been switched on in this or an earlier case. From then on
        // the hex field shows the snapped colour, not the digits read from the screen, and the
        // comparison with the twin alone decides.
        webSafe = webSafe || c.webSafe;
        if (!webSafe) {
            EXPECT_EQ(text(QStringLiteral("txtHex")), digits);
        }
        EXPECT_EQ(form->focusedControl(), button()) << "the focus stays on the button";
        // The twin has really been typed into and left, so equal values here show that the pick
        // leaves the same traces in the state as typing does.
        EXPECT_EQ(state().FocusedField, twin->state().FocusedField);
        EXPECT_EQ(state().DragState, twin->state().DragState);
        EXPECT_TRUE(SameViews(*form, *twin));
    }
}

TEST_F(EyedropperTest, WebSafeModeSnapsAPickedColour) {
    tickWebSafe(form.get());
    startPick();
    moveTo({200, 136}); // 200, 136, 16
    // Each channel goes to the nearest multiple of 51: 200 to 204, 136 to 153 and 16 to 0. The
    // preview already snaps, so the user sees the final colour before taking it.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{204, 153, 0})) << "live";
    pointer->press(PickPointer::Key::Take);
    settle();
    // The take must leave the same snapped values that the preview showed, in the state, in the
    // channel field and in the swatch.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{204, 153, 0}));
    EXPECT_EQ(channelText(1), QStringLiteral("153"));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
              forms::RGB(204, 153, 0));
}

TEST_F(EyedropperTest, ACancelPutsBackEveryTextStateAndPicture) {
    // The cases build on each other in one window. Green stays selected after the second, and
    // web-safe mode stays on after the third, so the fourth must not tick the box again: that
    // would switch the mode off.
    const struct {
        const char* how;
        std::function<void()> prepare;
        bool rightButton; // else Esc
    } cases[] = {
        {"after the bar and the map",
         [this] {
             click(picture(QStringLiteral("picOneColor")), {0.5, 40});
             click(picture(QStringLiteral("picColorMap")), {131, 77});
         },
         false},
        {"green selected, a map point between cells",
         [this] {
             selectChannel(form.get(), 1);
             click(picture(QStringLiteral("picColorMap")), {3.4, 250.6});
         },
         true},
        {"web-safe, a typed decimal still in its field",
         [this] {
             tickWebSafe(form.get());
             auto* field = control<forms::TextBox>(QStringLiteral("txtColor(1)"));
             QTest::mouseClick(field, Qt::LeftButton);
             QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
             // The 7 stays as typed while the field keeps the focus. A cancel must bring back this
             // unfinished text, not the level the field would show once left.
             QTest::keyClicks(field, QStringLiteral("7"));
         },
         false},
        {"web-safe, five digits typed into the hex field",
         [this] {
             auto* hex = control<forms::TextBox>(QStringLiteral("txtHex"));
             QTest::mouseClick(hex, Qt::LeftButton);
             QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
             // Five digits are not yet a whole colour, so this text cannot be worked out again
             // from the state and has to be restored as text.
             QTest::keyClicks(hex, QStringLiteral("3A7F1"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.prepare();
        settle();
        // Taken after the events of the preparation have been handled, so that late drawing from
        // those clicks is not mistaken for a change made by the pick.
        const Views before(*form);
        const QWidget* focusBefore = form->focusWidget();
        // A click on the button would take the focus out of a half-typed field and so change its
        // text before the pick began.
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier); // keeps the focus where it is
        settle();
        ASSERT_TRUE(picker().picking());
        // Three previews are drawn over each other, so a cancel that only undid the last one would
        // leave the colour of the second.
        for (const QPoint at : {QPoint(12, 34), QPoint(240, 3), QPoint(77, 177)}) {
            moveTo(at);
        }
        // Guards the comparison after the cancel: if the preview had changed nothing, restoring
        // would pass without having been tested.
        EXPECT_FALSE(SameAs(before, Views(*form))) << "the views follow the pointer";
        if (c.rightButton) {
            pointer->rightClick();
        } else {
            pointer->press(PickPointer::Key::Cancel);
        }
        settle();
        expectEnded();
        EXPECT_EQ(form->focusWidget(), focusBefore);
        EXPECT_TRUE(SameAs(before, Views(*form)));
    }
}

TEST_F(EyedropperTest, TheViewsAndTheLoupeFollowThePointerLive) {
    startPick();
    // The points include two neighbouring pixels, to catch a reading that is one off, and the
    // screen's corner, where part of the loupe lies beyond the screen.
    for (const QPoint at : {QPoint(10, 20), QPoint(11, 20), QPoint(300, 255), QPoint(0, 0)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        moveTo(at);
        const QRgb colour = RampColour(at);
        EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(colour));
        const auto red = static_cast<forms::Integer>(qRed(colour));
        const auto green = static_cast<forms::Integer>(qGreen(colour));
        const auto blue = static_cast<forms::Integer>(qBlue(colour));
        EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{red, green, blue}));
        EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
                  forms::RGB(red, green, blue));
        ASSERT_NE(loupe(), nullptr);
        EXPECT_TRUE(loupe()->isVisible());
        // Each screen pixel is a whole block of the loupe, the centre one in its
        // frame, which covers the edge of its neighbours' blocks; beyond the
        // screen, the hatch.
        const int frame = 3 * Loupe::FrameRing(form->devicePixelRatioF());
        for (const QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 2), QPoint(6, -6)}) {
            const QRect cell =
                offset.isNull() ? loupe()->cellRect(offset)
                                : loupe()->cellRect(offset).adjusted(frame, frame, -frame, -frame);
            // Only the left and top edges are tested for, as these points do not come near the
            // others. At 0, 0 the offset -1, 2 lies left of the screen and 6, -6 lies above it,
            // while 0, 0 and 1, 0 are still on it.
            const bool beyond = at.x() + offset.x() < 0 || at.y() + offset.y() < 0;
            // Three corners and the centre of the block must all have the one colour, which shows
            // that a pixel is enlarged as a plain block and not smoothed into its neighbours.
            for (const QPoint corner :
                 {cell.topLeft(), cell.bottomRight(), cell.center(), cell.topRight()}) {
                // The hatch is asked for by its place in the loupe, since it depends on the
                // position. The alpha bits are added to the ramp colour alone, because | binds
                // tighter than the conditional operator, and the loupe's pixels are opaque.
                const QRgb expected =
                    beyond ? Loupe::OffScreenPixel(corner) : RampColour(at + offset) | 0xFF000000U;
                EXPECT_EQ(loupe()->picture().pixel(corner), expected)
                    << offset.x() << "," << offset.y() << " at " << corner.x() << "," << corner.y();
            }
        }
        // Beside the pointer, never over the pixels it reads.
        const QPoint pointerLogical = (QPointF(at) / form->devicePixelRatioF()).toPoint();
        // Growing the loupe by 8 on each side before the test demands a gap between it and the
        // pointer, not merely that they do not overlap.
        EXPECT_FALSE(loupe()->geometry().adjusted(-8, -8, 8, 8).contains(pointerLogical));
    }
    pointer->press(PickPointer::Key::Cancel);
}

// The screen shows the window as it draws itself now, the live preview
// included; what the pick reads there is what the window showed before it.
TEST_F(EyedropperTest, ThePickReadsTheWindowsOwnViewsAsTheyWereBeforeIt) {
    click(picture(QStringLiteral("picColorMap")), {120, 40});
    const QString before = text(QStringLiteral("txtHex"));
    const double ratio = form->devicePixelRatioF();
    // The screen is addressed in device pixels, so the window's logical origin is multiplied by
    // the ratio. The swatch's centre below is converted in the same way.
    const QPoint corner = form->mapToGlobal(QPoint(0, 0)) * ratio;
    // The window as drawn now, grabbed once for each read of the screen.
    auto shown = std::make_shared<std::pair<int, QImage>>(-1, QImage());
    // The lambda is stored as a copy, so the cached picture is held by a shared pointer that any
    // copy of the lambda also uses. The key starts at -1, which no count of reads equals, so the
    // first call grabs the window.
    screen->colourAt = [this, corner, shown](QPoint device) {
        // One read of the screen may ask for many pixels. They must all come from one picture of
        // the window, and drawing the window anew for each would also be slow.
        if (shown->first != screen->reads) {
            *shown = {screen->reads, form->grab().toImage()};
        }
        // Places outside the window fall back to the ramp, so the window appears to lie on top of
        // the usual test screen.
        const QPoint inWindow = device - corner;
        return shown->second.rect().contains(inWindow) ? shown->second.pixel(inWindow)
                                                       : RampColour(device);
    };
    const forms::PictureBox* swatch = picture(QStringLiteral("picSelectColor"));
    const QPoint onSwatch = corner + swatch->mapTo(form.get(), swatch->rect().center()) * ratio;
    startPick();
    // Resting on one spot has to give the same colour each time. A pick that read back its own
    // drawing could drift from one preview to the next.
    for (int rest = 0; rest < 3; ++rest) {
        moveTo(onSwatch);
        EXPECT_EQ(text(QStringLiteral("txtHex")), before) << "resting on the swatch";
    }
    // Off the window the preview draws another colour into the swatch, which
    // the pick does not read back.
    const QPoint outside(1500, 1100);
    moveTo(outside);
    // Makes sure the preview really followed the pointer off the window, since the return to the
    // swatch proves something only after that.
    ASSERT_EQ(text(QStringLiteral("txtHex")), Digits(RampColour(outside)));
    moveTo(onSwatch);
    EXPECT_EQ(text(QStringLiteral("txtHex")), before) << "back on the swatch";
    pointer->press(PickPointer::Key::Take);
    settle();
    expectEnded();
    EXPECT_EQ(text(QStringLiteral("txtHex")), before);
}

TEST_F(EyedropperTest, ArrowKeysMoveOneDevicePixelAndTenWithShift) {
    // The steps form one walk, each place counted from the one before: from 100, 60 one left is
    // 99, then ten left is 89. The last step is back at the start, so moving or removing a row
    // changes the places expected after it.
    const struct {
        PickPointer::Key key;
        bool shift;
        QPoint to;
    } steps[] = {
        {PickPointer::Key::Left, false, {99, 60}},  {PickPointer::Key::Left, true, {89, 60}},
        {PickPointer::Key::Up, false, {89, 59}},    {PickPointer::Key::Down, true, {89, 69}},
        {PickPointer::Key::Right, false, {90, 69}}, {PickPointer::Key::Right, true, {100, 69}},
        {PickPointer::Key::Down, false, {100, 70}}, {PickPointer::Key::Up, true, {100, 60}},
    };
    pointer->at = {100, 60};
    startPick();
    for (const auto& s : steps) {
        pointer->press(s.key, s.shift);
        settle();
        EXPECT_EQ(pointer->at, s.to);
        EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(RampColour(s.to)));
    }
    // No event is handled between the two keys, so the preview still shows 100, 60 when the colour
    // is taken. The result must come from 99, 60, where the pointer is, and not from the last
    // preview.
    pointer->press(PickPointer::Key::Left);
    pointer->press(PickPointer::Key::Take);
    settle();
    expectEnded();
    EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(RampColour({99, 60})));
}

TEST_F(EyedropperTest, EachWayOfEndingAPickTakesOrCancels) {
    const struct {
        const char* how;
        std::function<void()> end;
        bool takes;
    } ways[] = {
        {"left click", [this] { pointer->click(); }, true},
        {"Return or Space", [this] { pointer->press(PickPointer::Key::Take); }, true},
        {"Esc", [this] { pointer->press(PickPointer::Key::Cancel); }, false},
        {"right button", [this] { pointer->rightClick(); }, false},
        {"the button again is out of reach under the grab; the action cancels",
         [this] { picker().cancel(); }, false},
    };
    // Counts the picks so far and also shifts the starting place, so each pick begins on another
    // pixel: 40, 50, then 41, 50 and so on.
    int grabs = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Read before the pick starts, because from then on the field may show a preview. For a
        // cancel this is the text that must come back.
        const QString before = text(QStringLiteral("txtHex"));
        pointer->at = {40 + grabs, 50};
        startPick();
        ++grabs;
        EXPECT_EQ(pointer->grabs, grabs);
        way.end();
        settle();
        expectEnded();
        // The counts run over all the ways, so equal numbers mean that each grab so far was
        // released exactly once, whichever way the pick ended.
        EXPECT_EQ(pointer->ungrabs, grabs);
        EXPECT_EQ(text(QStringLiteral("txtHex")),
                  way.takes ? Digits(RampColour(pointer->at)) : before);
    }
}

// A pick started from the keyboard, previewed, then taken or cancelled,
// leaves the focus and its frame where the user had them.
TEST_F(EyedropperTest, TheFocusAndItsFrameStayWhereTheyWereThroughAPick) {
    for (const char* name : {"picSelectColor", "picColorMap"}) {
        forms::PictureBox* box = picture(QString::fromLatin1(name));
        for (const bool take : {true, false}) {
            SCOPED_TRACE(std::string(name) + (take ? ", taken" : ", cancelled"));
            // The reason matters: the focus is given as the Tab key would give it, and the
            // assertion below makes sure the frame is there before the pick can lose it.
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(ShowsFocusFrame(box));
            const QString before = text(QStringLiteral("txtHex"));
            QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
            settle();
            ASSERT_TRUE(picker().picking());
            EXPECT_EQ(form->focusWidget(), box) << "as the pick starts";
            moveTo({30, 60});
            moveTo({70, 20});
            // This is the application's focus widget and not just the one the window remembers, so
            // it also fails if the loupe takes the activation away from the window.
            EXPECT_EQ(QApplication::focusWidget(), box) << "while the views follow the pointer";
            EXPECT_EQ(form->focusedControl(), box);
            pointer->press(take ? PickPointer::Key::Take : PickPointer::Key::Cancel);
            settle();
            expectEnded();
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(form->focusedControl(), box);
            EXPECT_TRUE(ShowsFocusFrame(box)) << "the focus frame is drawn";
            EXPECT_EQ(text(QStringLiteral("txtHex")), take ? Digits(RampColour({70, 20})) : before);
        }
    }
}

// A colour taken goes into the session's history as the screen had it, also
// where web-safe mode snaps what the window shows; a cancel adds nothing.
TEST_F(EyedropperTest, ATakenColourGoesIntoTheHistory) {
    tickWebSafe(form.get());
    // A reference to the live list and not a copy, so the same name shows the entries added by
    // later picks. The newest one is at the front.
    const std::vector<colour::Rgb8>& history = desktop->history().entries();
    for (const QPoint at : {QPoint(200, 136), QPoint(17, 250)}) {
        startPick();
        pointer->at = at;
        pointer->click();
        settle();
        ASSERT_FALSE(history.empty());
        // At 200, 136 the history must hold C88810, the colour on the screen, while the window
        // itself shows the snapped CC9900.
        EXPECT_EQ(PlainHexText(history.front()), Digits(RampColour(at)));
    }
    // Two picks give two entries, so the previews shown along the way have added none of their
    // own.
    EXPECT_EQ(history.size(), 2U);
    startPick();
    pointer->press(PickPointer::Key::Cancel);
    settle();
    EXPECT_EQ(history.size(), 2U);
}

TEST_F(EyedropperTest, ARefusedGrabSaysSoOnceAndChangesNothing) {
    click(picture(QStringLiteral("picColorMap")), {60, 70});
    const Views before(*form);
    const struct {
        PickPointer::Grab answer;
        const char* says;
    } cases[] = {{PickPointer::Grab::AlreadyGrabbed, "ほかのプログラム"},
                 {PickPointer::Grab::Failed, "確保できなかった"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Emptied for each case, so the count of one below means one message per refused attempt
        // rather than one over both.
        messages.clear();
        pointer->answer = c.answer;
        QTest::mouseClick(button(), Qt::LeftButton);
        settle();
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_TRUE(messages[0].prompt.contains(QString::fromUtf8(c.says)));
        EXPECT_EQ(messages[0].style, forms::vbCritical);
        EXPECT_FALSE(picker().picking());
        EXPECT_FALSE(pointer->grabbed);
        EXPECT_FALSE(button()->isDown());
        // No pick has succeeded in this test, so the loupe has not even been created. This is
        // stricter than expectEnded(), which accepts a hidden one.
        EXPECT_EQ(loupe(), nullptr);
        EXPECT_EQ(screen->reads, 0) << "nothing read without the grab";
        form->activateWindow();
        settle();
    }
    // Only texts, pictures and colour are compared. SameAs() would also demand an unmoved focus,
    // and the clicks on the button have moved it.
    EXPECT_EQ(Views(*form).texts, before.texts);
    EXPECT_EQ(Views(*form).pictures, before.pictures);
    EXPECT_EQ(state().ColorValue, before.colour);
}

TEST_F(EyedropperTest, AssistiveToolsAreToldOfAPickOnceAndOfACancelNever) {
    int told = 0;
    countSwatchAnnouncements(told);
    // Handles the waiting events before reading the counter, because an announcement may still be
    // queued when the pick has already ended.
    const auto count = [&told] {
        QCoreApplication::processEvents();
        return told;
    };
    EXPECT_EQ(count(), 0);
    startPick();
    for (const QPoint at : {QPoint(5, 5), QPoint(90, 9), QPoint(33, 150)}) {
        moveTo(at);
    }
    pointer->click();
    // The total includes the three previews before the click, so it also shows that a preview is
    // not announced.
    EXPECT_EQ(count(), 1);
    startPick();
    for (const QPoint at : {QPoint(7, 5), QPoint(91, 19)}) {
        moveTo(at);
    }
    pointer->press(PickPointer::Key::Cancel);
    // Still 1, as the counter is not reset between the two picks: the moves and the cancel of the
    // second have added nothing.
    EXPECT_EQ(count(), 1);
}

TEST_F(EyedropperTest, TheButtonFitsBesideTheDesignAndSaysWhatItDoes) {
    QPushButton* pick = button();
    EXPECT_TRUE(form->rect().contains(pick->geometry()));
    // Only direct children are looked at, because their geometry is in the form's own coordinates
    // and can be compared with the button's. Hidden ones take up no visible room and are passed
    // over.
    for (QWidget* widget : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget != pick && widget->isVisible()) {
            EXPECT_FALSE(widget->geometry().intersects(pick->geometry()))
                << widget->objectName().toStdString();
        }
    }
    EXPECT_FALSE(pick->icon().isNull());
    EXPECT_EQ(pick->accessibleName(), QStringLiteral("スポイト"));
    EXPECT_TRUE(pick->toolTip().contains(QStringLiteral("Esc")));
    EXPECT_TRUE(pick->toolTip().contains(QStringLiteral("Ctrl+P")));
    // The loupe's zoom and the sample, named by their inputs.
    for (const QString& input : {QStringLiteral("ホイール"), QStringLiteral("+・−"),
                                 QStringLiteral("Sで"), QStringLiteral("5×5平均")}) {
        EXPECT_TRUE(pick->toolTip().contains(input)) << input.toStdString();
    }
    EXPECT_TRUE(pick->accessibleDescription().contains(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(pick->isEnabled());
    EXPECT_FALSE(pick->isCheckable()) << "a push button, which assistive tools press";
    // The Tab stop after the swatch it stands beside.
    picture(QStringLiteral("picSelectColor"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pick);
    // The icon is drawn for the display ratio: no scaled-up image.
    const qreal ratio = form->devicePixelRatioF();
    const QPixmap pixmap = pick->icon().pixmap(QSize(16, 16), ratio);
    // The icon is 16 logical pixels wide, so at a ratio of 1.5 it must supply at least 24 device
    // pixels. A smaller picture would have to be stretched.
    EXPECT_GE(pixmap.width(), static_cast<int>(16 * ratio));
}

TEST_F(EyedropperTest, TheShortcutAndBothContextMenusStartAPick) {
    auto* field = control<forms::TextBox>(QStringLiteral("txtColor(0)"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(picker().picking()) << "from a field";
    pointer->press(PickPointer::Key::Cancel);
    for (const char* name : {"picSelectColor", "picColorMap"}) {
        SCOPED_TRACE(name);
        forms::PictureBox* box = picture(QString::fromLatin1(name));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->mapToGlobal(QPoint(5, 5)));
        // The event is handled within this call, yet the menu is still open when the call returns,
        // which is why it can be looked up as the active popup.
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* item = nullptr;
        for (QAction* action : menu->actions()) {
            // Matched by the start of its text, so whatever follows the name in the menu entry
            // does not matter here.
            if (action->text().startsWith(QStringLiteral("スポイト"))) {
                item = action;
            }
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        // The menu is closed first, since an open popup holds the mouse and the keyboard that the
        // pick is about to need. The action is then triggered, so it has to outlive the closing of
        // its menu.
        menu->close();
        item->trigger();
        settle();
        EXPECT_TRUE(picker().picking());
        pointer->press(PickPointer::Key::Cancel);
        settle();
        expectEnded();
    }
}

// The Wayland way: the desktop portal picks, the window waits and can cancel.
class EyedropperPortalTest : public DesktopTest {
protected:
    // Sets only the portal, leaving the screen and the pointer at their defaults, so a pick in
    // these tests cannot fall back to reading the screen.
    ScreenPickBackends backends() override {
        ScreenPickBackends result;
        result.portal = portal.get();
        result.usePortal = true;
        return result;
    }
    QPushButton* button() const { return control<QPushButton>(QStringLiteral("cmdScreenPick")); }
    Eyedropper& picker() const { return desktop->eyedropper(); }
    // Expects the portal's count to be exactly 1, so a test that starts a second pick sets
    // portal->picks back to 0 first. No events are handled in between: the click itself must ask
    // the portal and turn the button into the way to cancel.
    void startPick() {
        QTest::mouseClick(button(), Qt::LeftButton);
        ASSERT_EQ(portal->picks, 1);
        ASSERT_TRUE(button()->isDown());
        ASSERT_TRUE(button()->toolTip().contains(QStringLiteral("取り消し")));
    }
    // Called straight after an answer or a cancel, without settling, so the end of the waiting has
    // to be complete by the time that call returns.
    void expectWaitingEnded() const {
        EXPECT_FALSE(picker().picking());
        EXPECT_FALSE(button()->isDown());
        EXPECT_TRUE(button()->toolTip().contains(QStringLiteral("Ctrl+P")));
    }

    // Owned by the fixture and handed out as a plain pointer. The initializer runs while the
    // fixture is constructed, so the portal exists before backends() can be asked for.
    std::unique_ptr<FakePortal> portal = std::make_unique<FakePortal>();
};

TEST_F(EyedropperPortalTest, APortalColourGoesInAsTypedDigits) {
    startPick();
    portal->answerColour(qRgb(0x12, 0xAB, 0x56));
    expectWaitingEnded();
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("12AB56"));
    // In decimal these are 18, 171 and 86, which the second half of the test snaps to the nearest
    // multiples of 51: 0, 153 and 102.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0x12, 0xAB, 0x56}));
    EXPECT_TRUE(messages.empty());
    QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {}, {8, 8});
    portal->picks = 0;
    startPick();
    portal->answerColour(qRgb(0x12, 0xAB, 0x56));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 153, 102})) << "snapped";
}

TEST_F(EyedropperPortalTest, APortalColourGoesIntoTheHistory) {
    startPick();
    portal->answerColour(qRgb(0x12, 0xAB, 0x56));
    const std::vector<colour::Rgb8>& history = desktop->history().entries();
    ASSERT_EQ(history.size(), 1U);
    // Compared as numbers rather than digits: the history holds the exact colour the portal gave.
    EXPECT_EQ(history.front(), (colour::Rgb8{0x12, 0xAB, 0x56}));
}

TEST_F(EyedropperPortalTest, PressingAgainOrEscCancelsThroughThePortal) {
    click(picture(QStringLiteral("picColorMap")), {20, 200});
    // Done before the snapshot is taken, as otherwise SameAs() would report the focus that the
    // click moves as a change made by the pick.
    button()->setFocus(); // where a click on it puts the focus
    const Views before(*form);
    startPick();
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(portal->cancels, 1);
    expectWaitingEnded();
    // Only the picks are set back, as startPick() requires. The cancels keep counting, hence 2
    // after the second one.
    portal->picks = 0;
    startPick();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(portal->cancels, 2);
    expectWaitingEnded();
    EXPECT_TRUE(SameAs(before, Views(*form)));
    EXPECT_TRUE(messages.empty());
}

// Assistive tools press the button as a user does: a push button on every
// platform, whose press starts a pick and, while the portal waits, cancels it.
TEST_F(EyedropperPortalTest, TheButtonsAccessiblePressStartsAndCancels) {
    // Qt keeps the interface in a cache of its own, so it is not deleted here, and the state read
    // from it further down is the button's state at that moment.
    QAccessibleInterface* pick = QAccessible::queryAccessibleInterface(button());
    ASSERT_NE(pick, nullptr);
    QAccessibleActionInterface* actions = pick->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(pick->role(), QAccessible::Button);
    EXPECT_FALSE(pick->state().checkable);
    const QStringList names = actions->actionNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(names.contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300); // the press is shown for a moment, then clicks
    EXPECT_EQ(portal->picks, 1);
    EXPECT_TRUE(pick->state().pressed) << "shown pressed while the portal waits";
    EXPECT_EQ(pick->role(), QAccessible::Button);
    // The same action as before now has to cancel, because what a press means depends on whether
    // the portal is waiting.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);
    EXPECT_EQ(portal->cancels, 1);
    expectWaitingEnded();
    EXPECT_FALSE(pick->state().pressed);
}

TEST_F(EyedropperPortalTest, AFailureIsOneMessageAndChangesNothing) {
    const Views before(*form);
    startPick();
    portal->answerFailure(QStringLiteral("デスクトップポータルが応答しません。"));
    expectWaitingEnded();
    ASSERT_EQ(messages.size(), 1U);
    // The portal's own text reaches the user unchanged, so it has to be a complete sentence
    // already.
    EXPECT_EQ(messages[0].prompt, QStringLiteral("デスクトップポータルが応答しません。"));
    EXPECT_EQ(Views(*form).texts, before.texts);
    EXPECT_EQ(Views(*form).pictures, before.pictures);
}

TEST_F(EyedropperPortalTest, WithoutAPortalTheActionIsDisabledAndSaysWhy) {
    const struct {
        std::optional<ColourPortal::Availability> availability; // none: no portal object
        bool usePortal;
        const char* says;
    } cases[] = {
        {ColourPortal::Availability::NoSessionBus, true, "セッションバス"},
        {ColourPortal::Availability::NoPortal, true, "見つからない"},
        {ColourPortal::Availability::VersionTooOld, true, "版が古く"},
        {ColourPortal::Availability::Checking, true, "探しています"},
        {std::nullopt, true, "見つからない"},
        {std::nullopt, false, "この画面環境では"},
    };
    QStringList tips;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The old integration is destroyed before the new one is built. Assigning directly would
        // construct the new one first, and for a while the form would have two buttons and two
        // shortcuts.
        desktop.reset();
        ScreenPickBackends choice;
        choice.usePortal = c.usePortal;
        // Without an availability the portal pointer stays null, which is a different case from a
        // portal that exists but answers that it cannot pick.
        if (c.availability) {
            portal->answer = *c.availability;
            choice.portal = portal.get();
        }
        desktop = std::make_unique<DesktopIntegration>(*form, std::move(choice));
        // Shows that the old button went away with its integration, since the lookup by name in
        // button() would otherwise be ambiguous.
        ASSERT_EQ(form->findChildren<QPushButton*>(QStringLiteral("cmdScreenPick")).size(), 1);
        EXPECT_FALSE(button()->isEnabled());
        EXPECT_TRUE(button()->toolTip().contains(QString::fromUtf8(c.says)))
            << button()->toolTip().toStdString();
        EXPECT_EQ(button()->accessibleDescription(), button()->toolTip());
        tips << button()->toolTip();
        // A shortcut works only in an active window, so without this the key could do nothing for
        // the wrong reason and the check below would still pass.
        form->activateWindow();
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(portal->picks, 0);
        EXPECT_FALSE(picker().picking());
    }
    tips.removeDuplicates();
    // Six cases leave five texts, so exactly one pair shares its wording. A new reason with a text
    // of its own raises this number.
    EXPECT_EQ(tips.size(), 5)
        << "one text per reason; both cases without a portal object say the same";
}

// The portal's version is asked without holding up the window: until the
// answer the action is disabled and says the portal is being looked for; the
// answer then enables it with its usual tooltip, or says why not.
TEST_F(EyedropperPortalTest, WhileThePortalIsLookedForTheActionWaitsForTheAnswer) {
    const struct {
        ColourPortal::Availability answer;
        bool enabled;
        const char* says;
    } cases[] = {
        {ColourPortal::Availability::Ready, true, "Ctrl+P"},
        {ColourPortal::Availability::NoPortal, false, "見つからない"},
        {ColourPortal::Availability::VersionTooOld, false, "版が古く"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        desktop.reset();
        portal->answer = ColourPortal::Availability::Checking;
        // The first case does start a pick, so the count is cleared before each new integration
        // for the checks on 0 and 1 to hold.
        portal->picks = 0;
        desktop = std::make_unique<DesktopIntegration>(*form, backends());
        EXPECT_FALSE(button()->isEnabled());
        EXPECT_EQ(button()->toolTip(),
                  QStringLiteral("デスクトップポータルを探しています。見つかりしだい、画面から色を"
                                 "取り込めるようになります。"));
        EXPECT_EQ(button()->accessibleDescription(), button()->toolTip());
        form->activateWindow();
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(portal->picks, 0) << "nothing to pick with yet";

        // The answer arrives after the integration was built, and no events are handled before the
        // checks, so the button must change within this call.
        portal->becomes(c.answer);
        EXPECT_EQ(button()->isEnabled(), c.enabled);
        EXPECT_TRUE(button()->toolTip().contains(QString::fromUtf8(c.says)))
            << button()->toolTip().toStdString();
        EXPECT_FALSE(button()->toolTip().contains(QStringLiteral("探しています")));
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        // The same key that did nothing while the portal was being looked for now starts a pick,
        // or still does nothing if the answer was a refusal.
        EXPECT_EQ(portal->picks, c.enabled ? 1 : 0);
        EXPECT_EQ(picker().picking(), c.enabled);
        if (c.enabled) {
            EXPECT_TRUE(button()->isDown());
            // The pick is finished here, so the next case does not take the integration down while
            // the portal is still waiting.
            portal->answerColour(qRgb(0x12, 0xAB, 0x56));
            expectWaitingEnded();
            EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("12AB56"));
        }
    }
}

// The portal's chooser leaves the picker window inactive, and a compositor
// may never give it the focus back: the colour goes in at once all the same,
// as digits typed into the hex field are, the focus staying where it was. The
// twin, active, gets them typed and goes back to where its focus was.
class EyedropperBackgroundPortalTest : public TwinWindowTest {
protected:
    ScreenPickBackends backends() override {
        ScreenPickBackends result;
        result.portal = portal.get();
        result.usePortal = true;
        return result;
    }

    // Takes the window as an argument because both the form and its twin are typed into. An
    // unknown name gives null.
    static forms::TextBox* field(const QWidget& window, const QString& name) {
        return window.findChild<forms::TextBox*>(name);
    }
    // Replaces the whole text and leaves the focus in the box, so what was typed stays unfinished
    // until another control is clicked.
    static void typeInto(forms::TextBox* box, const QString& keys) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    }
    static void tickWebSafe(QWidget& window) {
        QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("chkWebSafe")), Qt::LeftButton,
                          {}, QPoint(8, 8));
    }

    std::unique_ptr<FakePortal> portal = std::make_unique<FakePortal>();
};

TEST_F(EyedropperBackgroundPortalTest, AColourPickedWhileAnotherWindowIsActiveGoesInAtOnce) {
    int told = 0;
    countSwatchAnnouncements(told);
    const QString green = QStringLiteral("txtColor(1)");
    const QString hex = QStringLiteral("txtHex");
    // A decimal still being typed in (it shows "05" until it is left) when the
    // shortcut starts the pick: the decimal field is the one the colour leaves.
    tickWebSafe(*form);
    typeInto(field(*form, green), QStringLiteral("05"));
    // The shortcut is sent to the field itself, so the field is not left and its "05" is still
    // pending when the portal is asked.
    QTest::keyClick(field(*form, green), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(portal->picks, 1);
    // The test needs the typed text to be still there: had the shortcut finished the edit, the
    // field would show 0 and the order checked below could not be seen.
    ASSERT_EQ(channelText(1), QStringLiteral("05"));
    // The user does the same in the twin by hand, which leaves it active.
    twin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(twin.get()));
    tickWebSafe(*twin);
    typeInto(field(*twin, green), QStringLiteral("05"));
    typeInto(field(*twin, hex), QStringLiteral("12AB56"));
    // Clicking back into the green field makes the twin leave its hex field, which is when
    // web-safe mode snaps the digits typed there.
    QTest::mouseClick(field(*twin, green), Qt::LeftButton);
    ASSERT_FALSE(form->isActiveWindow());
    // Handles what the preparation left in the queue before the counter is cleared, so that later
    // announcements can only come from the portal's colour.
    QCoreApplication::processEvents();
    told = 0;

    QStringList greenTexts;
    // Connected only now, so the list starts with the first change the portal's answer makes and
    // keeps the order in which they happen.
    QObject::connect(field(*form, green), &QLineEdit::textChanged, form.get(),
                     [&greenTexts](const QString& now) { greenTexts << now; });
    portal->answerColour(qRgb(0x12, 0xAB, 0x56));
    // At once, with no event handled in between.
    EXPECT_FALSE(form->isActiveWindow());
    EXPECT_EQ(text(hex), QStringLiteral("009966")) << "left again at once, so snapped";
    // 0x12 is 18 and goes to 0, 0xAB is 171 and goes to 153, and 0x56 is 86 and goes to 102, which
    // are the digits 00, 99 and 66 above.
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0, 153, 102})) << "snapped";
    EXPECT_EQ(channelText(0), QStringLiteral("0"));
    EXPECT_EQ(channelText(2), QStringLiteral("102"));
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F),
              forms::RGB(0, 153, 102));
    // Leaving the field first turns the typed 05 into the nearest level, 0, and then the picked
    // colour brings 153. The other order would let the old text overwrite the new green.
    EXPECT_EQ(greenTexts, (QStringList{QStringLiteral("0"), QStringLiteral("153")}))
        << "the decimal field left first (its web-safe level written), then the hex digits";
    // The state holds the name without its index, so the next check on the control itself is
    // needed to tell the green field from the other two.
    EXPECT_EQ(state().FocusedField, QStringLiteral("txtColor"));
    EXPECT_EQ(form->focusedControl(), field(*form, green));
    EXPECT_TRUE(SameViews(*form, *twin));
    // Taken before the window becomes active again, so that the later comparison shows whether the
    // activation alone changes anything.
    const Views picked(*form);

    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    // Becoming active gives the field a focus event. It must not be taken as a fresh edit, which
    // would write the text or announce the colour a second time.
    EXPECT_TRUE(SameAs(picked, Views(*form))) << "the activation changes nothing";
    EXPECT_EQ(QApplication::focusWidget(), field(*form, green));
    EXPECT_EQ(greenTexts.size(), 2);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(messages.empty());
}

// Under XWayland the X side of the screen reads black: wherever Wayland is
// about, only the portal may pick.
TEST(EyedropperBackendsTest, WaylandAnywhereMeansThePortalAndNoReadOfTheScreen) {
    // A variable that is not set gives a null array and one set to nothing a non-null empty array.
    // The check at the end relies on this to put back exactly what was there.
    const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
    QObject owner;
    qputenv("WAYLAND_DISPLAY", "wayland-9");
    const ScreenPickBackends wayland = PlatformScreenPickBackends(&owner);
    EXPECT_TRUE(wayland.usePortal);
    EXPECT_EQ(wayland.pixels, nullptr);
    EXPECT_EQ(wayland.pointer, nullptr);
    // The second call must look at the environment anew. An answer kept from the first would still
    // ask for the portal here.
    qunsetenv("WAYLAND_DISPLAY");
    // The tests' own platform is neither X11 nor Wayland: no way at all.
    const ScreenPickBackends offscreen = PlatformScreenPickBackends(&owner);
    EXPECT_FALSE(offscreen.usePortal);
    EXPECT_EQ(offscreen.pixels, nullptr);
    EXPECT_EQ(offscreen.portal, nullptr);
    // Reached also when a check above has failed, because EXPECT goes on. An ASSERT would return
    // early and leave the changed variable to the tests that follow in the same process.
    if (!saved.isNull()) {
        qputenv("WAYLAND_DISPLAY", saved);
    }
}
