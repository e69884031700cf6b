// Long random use of the real window from a fixed seed, every invariant
// checked after every action. TINTWELL_SOAK_SEED and TINTWELL_SOAK_ACTIONS
// set the seed and the length (scripts/soak.sh runs a million).
#include "tests/picker/PickerFixture.h"
#include "tests/support/PickerInvariants.h"
#include "tests/support/UserActions.h"
#include "tests/support/WindowDriver.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Unset, non-numeric or out-of-range text leaves ok false and gives the fallback. "0" is a valid
// setting: with no actions, only the checks at the start and the end run.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

class SoakTest : public PickerTest {};

TEST_F(SoakTest, EveryInvariantHoldsAfterEveryRandomAction) {
    const std::uint64_t seed = Setting("TINTWELL_SOAK_SEED", 20261222);
    const std::uint64_t actions = Setting("TINTWELL_SOAK_ACTIONS", 3000);
    std::string messageFault;
    // Keeps the first fault only, so a later box raised by the same action can't hide it. The loop
    // reads it once perform() has returned.
    form->setMsgBoxHandler([&](const forms::MsgBoxRequest& request) {
        if (messageFault.empty()) {
            messageFault = tintwell::test::PickerInvariants::checkMessage(request);
        }
        return forms::vbOK;
    });
    tintwell::test::WindowDriver driver(*form);
    ASSERT_EQ(tintwell::test::PickerInvariants(*form).check(false), "") << "at start";
    const tintwell::test::PickerInvariants invariants(*form);
    std::mt19937_64 random(seed);
    // Each action takes 40 fresh draws and a new decoder, however few bytes it uses. Action n of a
    // seed is therefore the same in a short run and a long one.
    std::array<std::uint8_t, 40> bytes{};
    std::array<std::string, 12> recent; // the last actions, for the report
    for (std::uint64_t number = 1; number <= actions; ++number) {
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        tintwell::test::ActionDecoder decoder(bytes);
        const tintwell::test::UserAction action = decoder.next();
        recent[number % recent.size()] = tintwell::test::Describe(action);
        driver.perform(action);
        std::string failure = invariants.check(driver.buttonHeld());
        if (failure.empty()) {
            failure = messageFault;
        }
        if (!failure.empty()) {
            std::string before;
            // The slots are reused every 12 actions. When action 20 fails, slot 8 already holds
            // action 20 instead of action 8, so the report lists 9 to 19.
            for (std::uint64_t earlier = number > recent.size() ? number - recent.size() + 1 : 1;
                 earlier < number; ++earlier) {
                before += "\n  " + std::to_string(earlier) + ": " + recent[earlier % recent.size()];
            }
            FAIL() << "seed " << seed << ", action " << number << " ("
                   << tintwell::test::Describe(action) << "): " << failure
                   << "\nbefore it:" << before;
        }
    }
    // The last action may leave a button down. Releasing it makes the final check demand idle drag
    // flags as well.
    driver.releaseHeldButton();
    EXPECT_EQ(invariants.check(driver.buttonHeld()), "");
}
