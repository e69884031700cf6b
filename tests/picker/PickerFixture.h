// The real window, shown offscreen, with message boxes answered by the test.
#pragma once

#include "core/frmMain.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "tests/QStringPrinter.h"
#include "tests/platform/ManualFrameClock.h"
#include "tests/platform/PicturePixels.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Shows the window active, its message boxes answered into `answered`;
// its moves are paced by the clock returned, which the test steps, so
// none is timed by the wall clock.
inline forms::test::ManualFrameClock&
ShowPickerWindow(frmMain& window, std::vector<forms::MsgBoxRequest>& answered) {
    auto& clock = forms::test::ManualFrameClock::InstallOn(window);
    window.setMsgBoxHandler([&answered](const forms::MsgBoxRequest& request) {
        answered.push_back(request);
        return forms::vbOK;
    });
    window.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return clock;
}

class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<frmMain>();
        frameClock = &ShowPickerWindow(*form, messages);
    }

    template <class Control> Control* control(const QString& name) const {
        auto* found = form->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    forms::PictureBox* picture(const QString& name) const {
        return control<forms::PictureBox>(name);
    }
    QString text(const QString& name) const { return control<forms::TextBox>(name)->Text(); }
    QString channelText(int index) const { return text(QStringLiteral("txtColor(%1)").arg(index)); }
    const PickerState& state() const { return form->state(); }

    // A mouse event at a point in the box's user units, delivered through the
    // application. A press gives the box the focus first, as a press from the
    // windowing system does.
    static void mouse(QEvent::Type type, forms::PictureBox* box, QPointF user,
                      Qt::MouseButton button = Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
            box->setFocus(Qt::MouseFocusReason);
        }
        const QPointF local = box->userScale().toSurface(user, QSizeF(box->size()));
        const Qt::MouseButton cause = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, box->mapTo(box->window(), local), box->mapToGlobal(local),
                          cause, held, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    }
    static void press(forms::PictureBox* box, QPointF user,
                      Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, box, user, button);
    }
    static void move(forms::PictureBox* box, QPointF user,
                     Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseMove, box, user, button);
    }
    static void release(forms::PictureBox* box, QPointF user,
                        Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonRelease, box, user, button);
    }
    static void click(forms::PictureBox* box, QPointF user) {
        press(box, user);
        release(box, user);
    }

    // A frame of the screen passes: a move kept for its end is applied.
    void nextFrame() const { frameClock->advance(form->pointerPacer().frameInterval()); }

    // Sets the selected channel with a click on the bar.
    void setSelectedChannel(double value) {
        click(picture(QStringLiteral("picOneColor")), {0.5, value});
    }

    std::unique_ptr<frmMain> form;
    forms::test::ManualFrameClock* frameClock = nullptr; // the form's
    std::vector<forms::MsgBoxRequest> messages;
};

// The device pixels of the visible map that differ from the hidden one.
inline std::vector<QPoint> MarkerPixels(const forms::PictureBox& visible,
                                        const forms::PictureBox& hidden) {
    std::vector<QPoint> differing;
    const QImage& shown = visible.picture();
    const QImage& offscreen = hidden.picture();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != offscreen.pixel(x, y)) {
                differing.emplace_back(x, y);
            }
        }
    }
    return differing;
}

// Whether every pixel that differs between the visible and the hidden map
// has `colour` and lies on a ring of the marker's radius around `centre`.
inline ::testing::AssertionResult MarkerRingAt(const forms::PictureBox& visible,
                                               const forms::PictureBox& hidden, QPointF centre,
                                               forms::Long colour) {
    const std::vector<QPoint> pixels = MarkerPixels(visible, hidden);
    if (pixels.empty()) {
        return ::testing::AssertionFailure() << "no marker";
    }
    const QSizeF extent(visible.picture().size());
    const QPointF middle = visible.userScale().toSurface(centre, extent);
    const double radius = 6.0 * extent.width() / 255.0;
    const double thickness = visible.picture().devicePixelRatio();
    for (const QPoint& pixel : pixels) {
        const QPointF offset = QPointF(pixel) + QPointF(0.5, 0.5) - middle;
        const double distance = std::hypot(offset.x(), offset.y());
        if (forms::test::packedAt(visible.picture(), pixel.x(), pixel.y()) != colour) {
            return ::testing::AssertionFailure()
                   << "pixel " << pixel.x() << "," << pixel.y() << " has another colour";
        }
        if (distance > radius + 1.5 || distance < radius - thickness - 1.5) {
            return ::testing::AssertionFailure() << "pixel " << pixel.x() << "," << pixel.y()
                                                 << " is " << distance << " from the centre";
        }
    }
    return ::testing::AssertionSuccess();
}

// The map cursor drawn for a display ratio (32 logical pixels square at the
// nearest scale the resources carry) with its hot spot in the middle of the ring.
inline ::testing::AssertionResult MapCursorFitsRatio(const QCursor& cursor, double ratio) {
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return ::testing::AssertionFailure() << "no image";
    }
    double nearest = 1;
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        if (std::abs(scale - ratio) < std::abs(nearest - ratio)) {
            nearest = scale;
        }
    }
    if (image.width() != std::lround(32 * nearest)) {
        return ::testing::AssertionFailure()
               << image.width() << " pixels wide is not the image for ratio " << ratio;
    }
    QRect ring;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ring |= QRect(x, y, 1, 1);
            }
        }
    }
    const QPoint hotSpot = cursor.hotSpot();
    if (ring.left() + ring.right() != 2 * hotSpot.x() ||
        ring.top() + ring.bottom() != 2 * hotSpot.y()) {
        return ::testing::AssertionFailure()
               << "hot spot " << hotSpot.x() << "," << hotSpot.y() << " outside the middle of "
               << ring.left() << ".." << ring.right() << " x " << ring.top() << ".."
               << ring.bottom();
    }
    return ::testing::AssertionSuccess();
}
