// The real window driven by the fuzzer's bytes, decoded as user actions; every
// invariant is checked after every action and message boxes are answered
// through the window's seam. Each input gets a fresh window.
#include "core/frmMain.h"
#include "tests/support/PickerInvariants.h"
#include "tests/support/UserActions.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace {

// Long inputs add little but time: the window is rebuilt for every input.
constexpr std::size_t MaxActions = 200;

[[noreturn]] void Fail(std::size_t number, const tintwell::test::UserAction& action,
                       const std::string& failure) {
    std::fprintf(stderr, "action %zu (%s): %s\n", number, tintwell::test::Describe(action).c_str(),
                 failure.c_str());
    std::abort();
}

} // namespace

// NOLINTNEXTLINE(readability-non-const-parameter): libFuzzer's signature
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/tintwell-fuzz-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    // Never destroyed: libFuzzer ends with exit(), and a QApplication torn
    // down among the other static objects crashes in Qt's clean-up.
    static const auto* application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto form = std::make_unique<frmMain>();
    std::string messageFault;
    form->setMsgBoxHandler([&messageFault](const forms::MsgBoxRequest& request) {
        if (messageFault.empty()) {
            messageFault = tintwell::test::PickerInvariants::checkMessage(request);
        }
        return forms::vbOK;
    });
    form->Show();
    form->activateWindow();
    QCoreApplication::processEvents();
    tintwell::test::WindowDriver driver(*form);
    const tintwell::test::PickerInvariants invariants(*form);
    tintwell::test::ActionDecoder decoder(std::span(data, size));
    for (std::size_t number = 1; number <= MaxActions && !decoder.atEnd(); ++number) {
        const tintwell::test::UserAction action = decoder.next();
        driver.perform(action);
        std::string failure = invariants.check(driver.buttonHeld());
        if (failure.empty()) {
            failure = messageFault;
        }
        if (!failure.empty()) {
            Fail(number, action, failure);
        }
    }
    driver.releaseHeldButton();
    return 0;
}
