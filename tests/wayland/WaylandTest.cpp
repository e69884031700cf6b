// The window as a native Wayland client of a headless weston
// (run-under-weston.sh), read back from the compositor's own screenshot.
#include "WestonScreen.h"
#include "core/frmMain.h"
#include "desktop/DesktopPortal.h"
#include "desktop/PortalParentWindow.h"
#include "desktop/WindowRoutines.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "tests/QStringPrinter.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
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
        form = std::make_unique<frmMain>();
        form->setMsgBoxHandler([](const forms::MsgBoxRequest&) { return forms::vbOK; });
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Six hex digits put into the hex field as a drop puts them. Headless
    // weston has no seat, so it never activates a window: the test does, as
    // a click would. (Nor may keys be sent: with no seat, Qt's wayland input
    // context crashes on a key release.)
    void typeHex(const QString& digits) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(form->isActiveWindow());
        const WindowRoutines routines(*form);
        forms::TextBox* hex = routines.txtHex();
        hex->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(form->focusedControl(), hex);
        hex->setText(digits);
        ASSERT_EQ(hex->Text(), digits);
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
    const forms::PictureBox* swatch = routines.picSelectColor();
    const QPoint swatchMiddle =
        origin + swatch->mapTo(form.get(), swatch->rect().center()) * form->devicePixelRatio();
    EXPECT_EQ(screen.pixel(swatchMiddle) & 0xFFFFFFU, 0x3399CCU);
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

// A pick through the portal (the tests' own, on the private bus) ends in the
// hex field as a drop does, and on screen in the swatch.
TEST_F(WaylandTest, APortalPickArrivesInTheWindow) {
    QDBusMessage script = QDBusMessage::createMethodCall(
        QStringLiteral("org.example.TintwellTestPortal"),
        QStringLiteral("/org/example/TintwellTestPortal"),
        QStringLiteral("org.example.TintwellTestPortal"), QStringLiteral("Script"));
    script << QStringLiteral("colour") << QVariant::fromValue(QList<double>{0.2, 0.6, 0.8}) << 2U;
    const QDBusReply<void> scripted = QDBusConnection::sessionBus().call(script);
    ASSERT_TRUE(scripted.isValid()) << scripted.error().message().toStdString();

    DesktopPortal portal;
    ASSERT_EQ(portal.availability(), ColourPortal::Availability::Ready);
    QString picked;
    QObject::connect(&portal, &ColourPortal::picked, [&picked](QRgb colour) {
        picked = QString::number(colour & 0xFFFFFFU, 16).rightJustified(6, u'0').toUpper();
    });
    // Wayland has no parent handle to give before xdg-foreign.
    EXPECT_EQ(PortalParentWindow(*form->windowHandle()), QString());
    portal.pick(PortalParentWindow(*form->windowHandle()));
    ASSERT_TRUE(QTest::qWaitFor([&picked] { return !picked.isEmpty(); }, PatienceMs));
    ASSERT_EQ(picked, QStringLiteral("3399CC"));
    typeHex(picked);

    QImage screen;
    QPoint origin;
    ASSERT_TRUE(waitUntilOnScreen(screen, origin));
    const forms::PictureBox* swatch = WindowRoutines(*form).picSelectColor();
    const QPoint swatchMiddle =
        origin + swatch->mapTo(form.get(), swatch->rect().center()) * form->devicePixelRatio();
    EXPECT_EQ(screen.pixel(swatchMiddle) & 0xFFFFFFU, 0x3399CCU);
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
