// The pictures at the display ratio of the window's screen: at start-up, and
// after the window moves to a screen of another ratio.
#include "PickerFixture.h"

#include <QScreen>
#include <QWindow>
#include <array>

namespace {

constexpr std::array<const char*, 5> PictureNames{"picColorMap", "picColorMapBack", "picOneColor",
                                                  "picSelectColor", "picSlidePointer"};

// Every picture has one pixel per device pixel of its box.
::testing::AssertionResult PicturesAtRatio(const frmMain& form, double ratio) {
    for (const char* name : PictureNames) {
        const auto* box = form.findChild<forms::PictureBox*>(QString::fromLatin1(name));
        if (box == nullptr) {
            return ::testing::AssertionFailure() << "no " << name;
        }
        const QImage& picture = box->picture();
        const QSize expected = (QSizeF(box->size()) * ratio).toSize();
        if (picture.size() != expected || picture.devicePixelRatio() != ratio) {
            return ::testing::AssertionFailure()
                   << name << " is " << picture.width() << "x" << picture.height() << " at "
                   << picture.devicePixelRatio() << ", not " << expected.width() << "x"
                   << expected.height() << " at " << ratio;
        }
    }
    return ::testing::AssertionSuccess();
}

class DisplayRatioTest : public PickerTest {
protected:
    // A colour away from every default: red 100 from the bar, green and blue from the map.
    static void PickColour(frmMain& window) {
        click(window.findChild<forms::PictureBox*>(QStringLiteral("picOneColor")), {0.5, 100});
        click(window.findChild<forms::PictureBox*>(QStringLiteral("picColorMap")), {60, 200});
    }
};

} // namespace

TEST_F(DisplayRatioTest, PicturesHaveOnePixelPerDevicePixel) {
    EXPECT_TRUE(PicturesAtRatio(*form, form->devicePixelRatioF()));
}

// The moved window shows what a window started on that screen shows for the
// same colour: every picture drawn again at the new ratio, none stretched.
TEST_F(DisplayRatioTest, MovingToAScreenOfAnotherRatioRedrawsEveryPicture) {
    PickColour(*form);
    const auto colour = state().ColorValue;
    const auto mapPoint = state().MapPoint;
    QScreen* const home = form->screen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == home || screen->devicePixelRatio() == home->devicePixelRatio()) {
            continue;
        }
        SCOPED_TRACE(screen->name().toStdString());
        form->windowHandle()->setScreen(screen);
        QApplication::processEvents();
        const double ratio = form->devicePixelRatioF();
        ASSERT_EQ(ratio, screen->devicePixelRatio());
        EXPECT_TRUE(PicturesAtRatio(*form, ratio));
        EXPECT_TRUE(MapCursorFitsRatio(picture(QStringLiteral("picColorMap"))->cursor(), ratio));
        EXPECT_EQ(state().ColorValue, colour);
        EXPECT_EQ(state().MapPoint, mapPoint);

        // The picks draw every picture afresh with the routines of the mouse.
        frmMain reference;
        reference.setScreen(screen);
        reference.move(screen->geometry().topLeft() + QPoint(40, 40));
        reference.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
        // The platform tells the window its screen after the show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reference.devicePixelRatioF() == ratio; }));
        PickColour(reference);
        for (const char* name : PictureNames) {
            const auto* moved = picture(QString::fromLatin1(name));
            const auto* started =
                reference.findChild<forms::PictureBox*>(QString::fromLatin1(name));
            EXPECT_TRUE(moved->picture() == started->picture()) << name;
        }
    }
}
