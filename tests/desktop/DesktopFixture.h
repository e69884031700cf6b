// The real window with the desktop integration made beside it as main() makes
// it, plus a second such window to do by mouse what the first does by other
// means, and a comparison of everything the two show.
#pragma once

#include "desktop/DesktopIntegration.h"
#include "tests/picker/PickerFixture.h"

#include <QAccessible>

// Whether the box shows its focus frame: some pixel of its top edge on the
// screen is not the picture's.
inline bool ShowsFocusFrame(forms::PictureBox* box) {
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& drawn = box->picture();
    for (int x = 0; x < drawn.width(); ++x) {
        if (shown.pixel(x, 0) != drawn.pixel(x, 0)) {
            return true;
        }
    }
    return false;
}

class DesktopTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        desktop = std::make_unique<DesktopIntegration>(*form, backends());
    }
    // Where picking from the screen takes its colours: nowhere, unless a test says.
    virtual ScreenPickBackends backends() { return {}; }
    // The integration made again, telling `told` each value change it
    // announces for the swatch.
    void countSwatchAnnouncements(int& told) {
        QObject* swatch = form->findChild<QWidget*>(QStringLiteral("picSelectColor"));
        desktop.reset();
        desktop = std::make_unique<DesktopIntegration>(
            *form, backends(), [&told, swatch](QAccessibleEvent& event) {
                if (event.type() == QAccessible::ValueChanged && event.object() == swatch) {
                    ++told;
                }
            });
    }
    // The integration goes before the window whose controls it watches.
    void TearDown() override { desktop.reset(); }

    std::unique_ptr<DesktopIntegration> desktop;
};

class TwinWindowTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        twin = std::make_unique<frmMain>();
        twinDesktop = std::make_unique<DesktopIntegration>(*twin);
        twin->setMsgBoxHandler([](const forms::MsgBoxRequest&) { return forms::vbOK; });
        twin->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(twin.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    forms::PictureBox* twinPicture(const QString& name) const {
        return dynamic_cast<forms::PictureBox*>(twin->findChild<QWidget*>(name));
    }

    // The two windows' state, field texts and persistent pictures are the same.
    static ::testing::AssertionResult SameViews(const frmMain& one, const frmMain& other) {
        const PickerState& a = one.state();
        const PickerState& b = other.state();
        if (a.ColorValue != b.ColorValue || a.ChannelIndex != b.ChannelIndex ||
            a.StepSize != b.StepSize || a.DragState != b.DragState || a.MapPoint != b.MapPoint ||
            a.FocusedField != b.FocusedField) {
            return ::testing::AssertionFailure()
                   << "state differs: colour " << a.ColorValue[0] << "," << a.ColorValue[1] << ","
                   << a.ColorValue[2] << " vs " << b.ColorValue[0] << "," << b.ColorValue[1] << ","
                   << b.ColorValue[2] << "; point " << a.MapPoint[0] << "," << a.MapPoint[1]
                   << " vs " << b.MapPoint[0] << "," << b.MapPoint[1] << "; step " << a.StepSize
                   << " vs " << b.StepSize;
        }
        // Without a meta-object of their own, the boxes are told apart by their C++ type.
        for (const QWidget* widget : one.findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (const auto* field = dynamic_cast<const forms::TextBox*>(widget)) {
                const auto* twinField =
                    dynamic_cast<const forms::TextBox*>(other.findChild<QWidget*>(name));
                if (twinField == nullptr || twinField->Text() != field->Text()) {
                    return ::testing::AssertionFailure()
                           << name.toStdString() << " shows " << field->Text().toStdString();
                }
            }
            if (const auto* box = dynamic_cast<const forms::PictureBox*>(widget)) {
                const auto* twinBox =
                    dynamic_cast<const forms::PictureBox*>(other.findChild<QWidget*>(name));
                if (twinBox == nullptr || twinBox->picture() != box->picture()) {
                    return ::testing::AssertionFailure()
                           << name.toStdString() << " shows another picture";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    void TearDown() override {
        twinDesktop.reset();
        twin.reset();
        DesktopTest::TearDown();
    }

    std::unique_ptr<frmMain> twin;
    std::unique_ptr<DesktopIntegration> twinDesktop;
};
