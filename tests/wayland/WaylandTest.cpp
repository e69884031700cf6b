// The window as a native Wayland client of a headless weston
// (run-under-weston.sh), read back from the compositor's own screenshot.
#include "WestonScreen.h"
#include "app/FrameSettle.h"
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/window/WindowRoutines.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "tests/QStringPrinter.h"
#include "tests/desktop/TestPortalControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int PatienceMs = 10000;

class WaylandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"))
            << "run under tests/wayland/run-under-weston.sh";
        // A steady caret, so that the window's own picture of itself and the
        // compositor's agree at every moment.
        QApplication::setCursorFlashTime(0);
        makeWindow();
    }

    void TearDown() override {
        // Gone only once the compositor has answered the window's last frame.
        if (form) {
            bool settled = false;
            const FrameSettle settle(*form, [&settled](bool) { settled = true; });
            EXPECT_TRUE(QTest::qWaitFor([&settled] { return settled; }, PatienceMs));
        }
        desktop.reset(); // before the window whose controls it watches
        form.reset();
    }

    // The window as main() makes it, shown, with the portal's answer in.
    void makeWindow() {
        form = std::make_unique<frmMain>();
        new SettledClose(*form);
        form->setMsgBoxHandler([](const forms::MsgBoxRequest&) { return forms::vbOK; });
        // As main() makes it: on Wayland, picking through the portal.
        desktop =
            std::make_unique<DesktopIntegration>(*form, PlatformScreenPickBackends(form.get()));
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The portal answers its version in a moment, without holding up the window.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return button(QStringLiteral("cmdScreenPick"))->isEnabled(); }, PatienceMs));
    }

    // Headless weston has no seat, so it never activates a window: the test
    // does, as a click would.
    void activate() {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(form->isActiveWindow());
    }

    QAbstractButton* button(const QString& name) const {
        return form->findChild<QAbstractButton*>(name);
    }

    // Six hex digits put into the hex field as a drop puts them. (No keys:
    // with no seat, Qt's wayland input context crashes on a key release.)
    void typeHex(const QString& digits) {
        activate();
        const WindowRoutines routines(*form);
        forms::TextBox* hex = routines.txtHex();
        hex->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(form->focusedControl(), hex);
        hex->setText(digits);
        ASSERT_EQ(hex->Text(), digits);
    }

    // The colour on the screenshot at the middle of the swatch.
    QRgb SwatchOnScreen(const QImage& screen, QPoint origin) const {
        const forms::PictureBox* swatch = WindowRoutines(*form).picSelectColor();
        const QPoint middle =
            origin + swatch->mapTo(form.get(), swatch->rect().center()) * form->devicePixelRatio();
        return screen.pixel(middle) & 0xFFFFFFU;
    }

    // The screenshot once the window's client area is on it as the window
    // itself renders it, and where it is.
    ::testing::AssertionResult waitUntilOnScreen(QImage& screen, QPoint& origin) const {
        const QImage own = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const WindowRoutines routines(*form);
        const QImage map = DevicePixels(routines.picColorMap()->picture());
        const QPoint mapOffset =
            routines.picColorMap()->mapTo(form.get(), QPoint(0, 0)) * form->devicePixelRatio();
        QString problem;
        const bool shown = QTest::qWaitFor(
            [&] {
                screen = WestonScreenshot(problem);
                if (screen.isNull()) {
                    return false;
                }
                const auto mapAt = FindImage(screen, map);
                if (!mapAt) {
                    problem = QStringLiteral("the map's picture is nowhere on the screen");
                    return false;
                }
                origin = *mapAt - mapOffset;
                if (!ImageAt(screen, own, origin)) {
                    problem = QStringLiteral("the window differs from its own rendering");
                    return false;
                }
                return true;
            },
            PatienceMs);
        // To look at: TINTWELL_WAYLAND_SCREENSHOT=FILE keeps the picture.
        if (const QString keep = qEnvironmentVariable("TINTWELL_WAYLAND_SCREENSHOT");
            shown && !keep.isEmpty()) {
            screen.save(keep);
        }
        if (!shown) {
            screen.save(QStringLiteral("wayland-screenshot-failed.png"));
            return ::testing::AssertionFailure()
                   << problem.toStdString() << " (saved wayland-screenshot-failed.png)";
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<frmMain> form;
    std::unique_ptr<DesktopIntegration> desktop;
};

TEST_F(WaylandTest, RunsAtTheCompositorsScale) {
    const double scale = WestonScale();
    EXPECT_EQ(form->devicePixelRatioF(), scale);
    EXPECT_EQ(form->windowHandle()->screen()->devicePixelRatio(), scale);
    // One picture pixel to each device pixel: crisp, whatever the scale.
    const WindowRoutines routines(*form);
    for (const forms::PictureBox* box : {routines.picColorMap(), routines.picOneColor(),
                                         routines.picSlidePointer(), routines.picSelectColor()}) {
        EXPECT_EQ(box->picture().size(), box->size() * scale) << box->objectName().toStdString();
    }
}

// What weston shows is exactly what the window renders, and the boxes show
// their pictures pixel for pixel, the swatch in the colour typed.
TEST_F(WaylandTest, ThePicturesAreOnScreenPixelForPixel) {
    typeHex(QStringLiteral("3399CC"));
    QImage screen;
    QPoint origin;
    ASSERT_TRUE(waitUntilOnScreen(screen, origin));

    const WindowRoutines routines(*form);
    for (const forms::PictureBox* box :
         {routines.picColorMap(), routines.picOneColor(), routines.picSelectColor()}) {
        const QPoint at = origin + box->mapTo(form.get(), QPoint(0, 0)) * form->devicePixelRatio();
        EXPECT_TRUE(ImageAt(screen, DevicePixels(box->picture()), at))
            << box->objectName().toStdString();
    }
    EXPECT_EQ(SwatchOnScreen(screen, origin), 0x3399CCU);
}

// The ring of the map cursor lies around the point the pointer picks. Qt's
// wayland plugin takes a pixmap cursor's hot spot in logical pixels and its
// image at the pixmap's ratio.
TEST_F(WaylandTest, MapCursorHotSpotIsTheRingsMiddle) {
    const QCursor cursor = WindowRoutines(*form).picColorMap()->cursor();
    const QPixmap pixmap = cursor.pixmap();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.devicePixelRatio(), WestonScale());
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QRect ring;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ring |= QRect(x, y, 1, 1);
            }
        }
    }
    const QPoint hotSpotInImage = cursor.hotSpot() * pixmap.devicePixelRatio();
    EXPECT_EQ(ring.left() + ring.right(), 2 * hotSpotInImage.x());
    EXPECT_EQ(ring.top() + ring.bottom(), 2 * hotSpotInImage.y());
}

// The eyedropper on Wayland picks through the portal (the tests' own, on the
// private bus): the colour arrives in the hex field and on screen in the swatch.
TEST_F(WaylandTest, TheEyedropperPicksThroughThePortal) {
    ASSERT_TRUE(testportal::Script(QStringLiteral("colour"), {0.2, 0.6, 0.8}));
    QAbstractButton* eyedropper = button(QStringLiteral("cmdScreenPick"));
    ASSERT_NE(eyedropper, nullptr);
    ASSERT_TRUE(eyedropper->isEnabled()) << eyedropper->toolTip().toStdString();
    activate();

    QTest::mouseClick(eyedropper, Qt::LeftButton);
    const WindowRoutines routines(*form);
    EXPECT_TRUE(QTest::qWaitFor(
        [&routines] { return routines.txtHex()->Text() == QStringLiteral("3399CC"); }, PatienceMs))
        << routines.txtHex()->Text().toStdString();
    const std::vector<testportal::PortalCall> calls = testportal::Calls();
    ASSERT_EQ(calls.size(), 1U);
    // Wayland has no handle of the window to give without xdg-foreign.
    EXPECT_EQ(calls[0].parentWindow, QString());

    QImage screen;
    QPoint origin;
    ASSERT_TRUE(waitUntilOnScreen(screen, origin));
    EXPECT_EQ(SwatchOnScreen(screen, origin), 0x3399CCU);
}

// A portal slow to tell its version (one started on demand at the session's
// first use): the window shows at once with the eyedropper disabled and
// saying the portal is being looked for; once the answer comes the eyedropper
// is enabled with its usual tooltip and picks.
TEST_F(WaylandTest, TheEyedropperWaitsForASlowPortalWithoutHoldingUpTheWindow) {
    ASSERT_TRUE(testportal::Script(QStringLiteral("colour"), {0.4, 0.2, 0.6}));
    ASSERT_TRUE(testportal::Control(QStringLiteral("DelayVersion"), 2000).errorMessage().isEmpty());
    desktop.reset();
    desktop = std::make_unique<DesktopIntegration>(*form, PlatformScreenPickBackends(form.get()));
    QAbstractButton* eyedropper = button(QStringLiteral("cmdScreenPick"));
    ASSERT_NE(eyedropper, nullptr);
    EXPECT_FALSE(eyedropper->isEnabled());
    EXPECT_TRUE(eyedropper->toolTip().contains(QStringLiteral("探しています")))
        << eyedropper->toolTip().toStdString();

    EXPECT_TRUE(QTest::qWaitFor([eyedropper] { return eyedropper->isEnabled(); }, PatienceMs));
    EXPECT_TRUE(eyedropper->toolTip().contains(QStringLiteral("Ctrl+P")))
        << eyedropper->toolTip().toStdString();
    activate();
    QTest::mouseClick(eyedropper, Qt::LeftButton);
    const WindowRoutines routines(*form);
    EXPECT_TRUE(QTest::qWaitFor(
        [&routines] { return routines.txtHex()->Text() == QStringLiteral("663399"); }, PatienceMs))
        << routines.txtHex()->Text().toStdString();
}

// A compositor that never gives the window the focus back after the
// portal's chooser (headless weston never activates one at all): the colour
// goes in at once all the same, through the hex field as typed digits, and
// the focus does not go into the field.
TEST_F(WaylandTest, APickedColourArrivesThoughTheWindowIsNeverActivated) {
    ASSERT_TRUE(testportal::Script(QStringLiteral("colour"), {0.8, 0.4, 0.0}));
    QAbstractButton* eyedropper = button(QStringLiteral("cmdScreenPick"));
    ASSERT_NE(eyedropper, nullptr);
    ASSERT_FALSE(form->isActiveWindow());

    QTest::mouseClick(eyedropper, Qt::LeftButton);
    const WindowRoutines routines(*form);
    EXPECT_TRUE(QTest::qWaitFor(
        [&routines] { return routines.txtHex()->Text() == QStringLiteral("CC6600"); }, PatienceMs))
        << routines.txtHex()->Text().toStdString();
    EXPECT_FALSE(form->isActiveWindow());
    EXPECT_EQ(routines.state().ColorValue, (std::array<forms::Integer, 3>{0xCC, 0x66, 0}));
    // Typed there and left again: the focus stays where it was.
    EXPECT_NE(form->focusedControl(), routines.txtHex());
    EXPECT_NE(routines.state().FocusedField, QStringLiteral("txtHex"));

    QImage screen;
    QPoint origin;
    ASSERT_TRUE(waitUntilOnScreen(screen, origin));
    EXPECT_EQ(SwatchOnScreen(screen, origin), 0xCC6600U);
}

// While the portal's picker is up the eyedropper stays pressed; pressing it
// again closes the portal's request and leaves the colour as it was.
TEST_F(WaylandTest, PressingTheEyedropperAgainClosesThePortalsRequest) {
    ASSERT_TRUE(testportal::Script(QStringLiteral("silent")));
    QAbstractButton* eyedropper = button(QStringLiteral("cmdScreenPick"));
    ASSERT_NE(eyedropper, nullptr);
    activate();
    const WindowRoutines routines(*form);
    const QString before = routines.txtHex()->Text();

    QTest::mouseClick(eyedropper, Qt::LeftButton);
    ASSERT_EQ(testportal::CallsOnceThere(1).size(), 1U);
    EXPECT_TRUE(eyedropper->isDown());
    QTest::mouseClick(eyedropper, Qt::LeftButton);

    const std::vector<testportal::PortalCall> calls = testportal::CallsOnceThere(2);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].method, QStringLiteral("Close"));
    EXPECT_EQ(calls[1].path, calls[0].path);
    EXPECT_FALSE(eyedropper->isDown());
    EXPECT_EQ(routines.txtHex()->Text(), before);
}

// A close waits for the frame the compositor owes the window (the one of the
// button's last repaint here), then goes ahead: the window is still up right
// after the close, and gone in a moment.
TEST_F(WaylandTest, ACloseWaitsForTheOwedFrameThenCloses) {
    ASSERT_TRUE(testportal::Script(QStringLiteral("silent")));
    QAbstractButton* eyedropper = button(QStringLiteral("cmdScreenPick"));
    ASSERT_NE(eyedropper, nullptr);
    activate();
    QTest::mouseClick(eyedropper, Qt::LeftButton);
    ASSERT_EQ(testportal::CallsOnceThere(1).size(), 1U);
    QTest::mouseClick(eyedropper, Qt::LeftButton);
    ASSERT_EQ(testportal::CallsOnceThere(2).size(), 2U);

    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, PatienceMs));
}

// The compositor pairs the window with its desktop entry by the app id.
TEST(WaylandAppIdTest, IsTheDesktopEntrysName) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TINTWELL_BINARY), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    QByteArray protocol;
    const QByteArray expected = QByteArrayLiteral("set_app_id(\"" TINTWELL_APP_ID "\")");
    const bool sent = QTest::qWaitFor(
        [&] {
            protocol += program.readAllStandardError();
            return protocol.contains(expected);
        },
        PatienceMs);
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(sent) << "no " << expected.toStdString() << " in the client's protocol log";
    EXPECT_EQ(protocol.count("set_app_id("), 1);
    EXPECT_TRUE(QFileInfo::exists(
        QStringLiteral(TINTWELL_SOURCE_DIR "/resources/" TINTWELL_APP_ID ".desktop")));
}

} // namespace
