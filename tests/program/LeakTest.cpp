// The window opened, driven through every kind of input and closed leaves
// nothing of its own behind: no widget, no window. Under the asan preset
// LeakSanitizer checks the whole process's memory at exit as well.
#include "core/frmMain.h"
#include "tests/support/UserActions.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QTest>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace {

// Opens the window, performs random actions of every kind and closes it;
// returns the kinds performed.
std::set<int> DriveOneWindow(unsigned seed) {
    std::set<int> kinds;
    auto form = std::make_unique<frmMain>();
    form->setMsgBoxHandler([](const forms::MsgBoxRequest&) { return forms::vbOK; });
    form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    tintwell::test::WindowDriver driver(*form);
    std::mt19937 random(seed);
    std::array<std::uint8_t, 40> bytes{};
    for (int number = 0; number < 800; ++number) {
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        tintwell::test::ActionDecoder decoder(bytes);
        const tintwell::test::UserAction action = decoder.next();
        kinds.insert(static_cast<int>(action.kind));
        driver.perform(action);
    }
    driver.releaseHeldButton();
    form->close();
    return kinds;
}

void DeleteWhatWaits() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST(LeakTest, ClosingTheDrivenWindowLeavesNothingBehind) {
    // Qt makes some objects of its own on first use and keeps them: a first
    // window brings them into being before counting starts.
    DriveOneWindow(1);
    DeleteWhatWaits();
    const qsizetype widgetsBefore = QApplication::allWidgets().size();
    const qsizetype windowsBefore = QGuiApplication::allWindows().size();
    EXPECT_EQ(DriveOneWindow(7).size(), 10u) << "every kind of action was performed";
    DeleteWhatWaits();
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_EQ(QGuiApplication::allWindows().size(), windowsBefore);
}
