// The portal client against test_portal.py, which plays the desktop portal on
// the private session bus run-with-test-portal.sh gives these tests.
#include "desktop/pick/portal/DesktopPortal.h"

#include "tests/QStringPrinter.h"
#include "tests/desktop/TestPortalControl.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Short, so that the portal that never answers is given up on quickly.
constexpr int AnswerLimitMs = 1000;
// Far beyond any answer that comes at all.
constexpr int PatienceMs = 10000;

// This is the string that ColourPortal::ParentWindow builds for window 0x3a00007 on xcb. The tests
// only pass it to pick and expect it back unchanged in the recorded call, so no such window has to
// exist.
const QString ParentWindow = QStringLiteral("x11:3a00007");

using testportal::Calls;
using testportal::CallsOnceThere;
using testportal::Control;
using testportal::PortalCall;

// What a pick ended with, as the signals told it.
struct Outcome {
    // Colours and failure texts are kept as lists, so a signal sent twice shows up as an extra
    // entry instead of overwriting the first.
    std::vector<QRgb> picked;
    int cancelled = 0;
    QStringList failed;

    // Adds up all three kinds of ending, so a pick that told two things is noticed whatever they
    // were. One cancelled and one picked make 2.
    int count() const { return static_cast<int>(picked.size()) + cancelled + failed.size(); }
};

// Builds the path from this process's own bus name: ":1.42" loses its colon, the dot becomes an
// underscore, and token "t" gives ".../request/1_42/t". It matches only while the portal client
// calls over this same session bus connection.
QString ExpectedRequestPath(const QString& token) {
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
           token;
}

// The text names the limit as one second, which is AnswerLimitMs. Changing that constant means
// changing this text too.
QString NoAnswerText() {
    return QStringLiteral(
        "画面から色を取得できませんでした。デスクトップポータルが1秒以内に応答しま"
        "せんでした。");
}

// Expected both when the answer lacks a colour and when one of its channels is not a number.
QString NoColourText() {
    return QStringLiteral(
        "画面から色を取得できませんでした。デスクトップポータルの応答に色がありませんでした。");
}

// Holds what the portal tests share: the script given to the test portal, the wait for the version
// check, and the one outcome record that Watch fills and the waits read. The usual order is
// Script, construct the portal, AwaitChecked, Watch, pick, AwaitOutcome.
class DesktopPortalTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so without a bus each test stops with
    // this hint instead of a string of timeouts.
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "run under tests/desktop/run-with-test-portal.sh";
    }

    // The default version 2 is the lowest that the availability cases expect to be Ready.
    // Scripting also forgets the calls recorded so far, so a test that scripts again counts its
    // calls from zero.
    static void Script(const QString& behaviour, const QList<double>& colour = {},
                       uint version = 2) {
        ASSERT_TRUE(testportal::Script(behaviour, colour, version));
    }

    // The portal's version is asked at construction and answered later.
    static void AwaitChecked(ColourPortal& portal) {
        // The wait happens only while the check is still open, since a spy made after the signal
        // would wait in vain. The answer cannot slip in between this test and the spy, because no
        // event loop runs there.
        if (portal.availability() == ColourPortal::Availability::Checking) {
            QSignalSpy answered(&portal, &ColourPortal::availabilityChanged);
            ASSERT_TRUE(answered.wait(PatienceMs)) << "the version was never answered";
        }
        // Any end of the check will do here, NoPortal and VersionTooOld included. Callers that
        // need a particular one assert it themselves.
        ASSERT_NE(portal.availability(), ColourPortal::Availability::Checking);
    }

    // Starts from an empty outcome and connects the three endings. The connections last as long as
    // the portal, so watching the same portal twice would count each signal twice. They write into
    // the fixture, which outlives the portals the test bodies own.
    void Watch(ColourPortal& portal) {
        outcome = {};
        QObject::connect(&portal, &ColourPortal::picked,
                         [this](QRgb colour) { outcome.picked.push_back(colour); });
        QObject::connect(&portal, &ColourPortal::cancelled, [this] { ++outcome.cancelled; });
        QObject::connect(&portal, &ColourPortal::failed,
                         [this](const QString& message) { outcome.failed << message; });
    }

    // The check answered, the outcome watched, one pick started.
    void WatchAndPick(ColourPortal& portal) {
        // The check has to be over first: a pick made during it fails with the "still looking"
        // text and never reaches the portal.
        AwaitChecked(portal);
        Watch(portal);
        portal.pick(ParentWindow);
    }

    // Waits for the pick's first outcome, then lets anything that would follow it in.
    void AwaitOutcome() {
        // An expectation and not an assertion, so the caller's own checks still run and show what
        // state the pick was left in.
        EXPECT_TRUE(QTest::qWaitFor([this] { return outcome.count() > 0; }, PatienceMs))
            << "no outcome";
        // 1100 ms is longer than the answer limit, so a timeout still running after the pick has
        // ended would add a second outcome and be caught by the count.
        QTest::qWait(AnswerLimitMs + 100);
    }

    Outcome outcome;
};

// One scripted answer and the ending it must lead to. Each case expects exactly one of the three:
// a colour in picked, cancelled true, or a text in failed.
struct AnswerCase {
    const char* name;
    const char* behaviour;
    QList<double> colour;
    // Empty when no colour is expected. A plain QRgb could not say so, since every value of it is
    // a colour.
    std::optional<QRgb> picked;
    bool cancelled;
    QString failed;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const AnswerCase& answer, std::ostream* out) {
    *out << answer.name;
}

class DesktopPortalAnswerTest : public DesktopPortalTest,
                                public ::testing::WithParamInterface<AnswerCase> {};

// Runs one pick per case and checks its ending first, then the call the portal recorded. Because
// the count must be 1, a right answer followed by a stray second signal still fails.
TEST_P(DesktopPortalAnswerTest, OnePickEndsInOneOutcome) {
    const AnswerCase& answer = GetParam();
    // Scripted before the portal is made, because the constructor already asks for the version
    // that the script sets.
    Script(QString::fromLatin1(answer.behaviour), answer.colour);
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    AwaitChecked(portal);
    ASSERT_EQ(portal.availability(), ColourPortal::Availability::Ready);
    Watch(portal);

    portal.pick(ParentWindow);
    AwaitOutcome();

    ASSERT_EQ(outcome.count(), 1);
    if (answer.picked) {
        // Fatal, because front() on an empty vector below would be undefined.
        ASSERT_EQ(outcome.picked.size(), 1U);
        EXPECT_EQ(outcome.picked.front(), *answer.picked)
            << std::hex << outcome.picked.front() << " instead of " << *answer.picked;
    }
    EXPECT_EQ(outcome.cancelled, answer.cancelled ? 1 : 0);
    // value(0) gives an empty string when no failure was told, so this one comparison covers both
    // the cases with a text and those without.
    EXPECT_EQ(outcome.failed.value(0), answer.failed);

    // The call named our window and a token, and the portal's request path
    // for that token is the one we subscribed to.
    const std::vector<PortalCall> calls = Calls();
    // At least one and not exactly one: a pick given up after the limit also sends a Close, as in
    // the "silent" case. The PickColor comes first either way.
    ASSERT_GE(calls.size(), 1U);
    EXPECT_EQ(calls[0].method, QStringLiteral("PickColor"));
    EXPECT_EQ(calls[0].parentWindow, ParentWindow);
    EXPECT_FALSE(calls[0].token.isEmpty());
    EXPECT_EQ(calls[0].path, ExpectedRequestPath(calls[0].token));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopPortalAnswerTest,
    ::testing::Values(
        AnswerCase{"HalfRoundsUp", "colour", {0.5, 1.0, 0.0}, qRgb(0x80, 0xFF, 0x00), false, {}},
        AnswerCase{"Thirds", "colour", {0.2, 0.6, 0.8}, qRgb(51, 153, 204), false, {}},
        AnswerCase{
            "PastTheEndsClamped", "colour", {1.02, -0.01, 0.5}, qRgb(255, 0, 128), false, {}},
        AnswerCase{"AnswerBeforeTheCallReturns",
                   "colour-before-reply",
                   {0.25, 0.5, 0.75},
                   qRgb(64, 128, 191),
                   false,
                   {}},
        AnswerCase{"OnThePathThePortalReturns",
                   "other-handle",
                   {0.0, 0.0, 1.0},
                   qRgb(0, 0, 255),
                   false,
                   {}},
        AnswerCase{"Response1IsQuiet", "response1", {}, std::nullopt, true, {}},
        AnswerCase{"Response2IsQuiet", "response2", {}, std::nullopt, true, {}},
        AnswerCase{"NoColourInTheAnswer", "no-colour", {}, std::nullopt, false, NoColourText()},
        AnswerCase{"NotANumber",
                   "colour",
                   {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0},
                   std::nullopt,
                   false,
                   NoColourText()},
        AnswerCase{"DBusError",
                   "error",
                   {},
                   std::nullopt,
                   false,
                   QStringLiteral("画面から色を取得できませんでした。デスクトップポータルがエラーを"
                                  "返しました（org.freedesktop.portal.Error.Failed: The screen "
                                  "cannot be read）。")},
        AnswerCase{"RequestNeverAnswered", "silent", {}, std::nullopt, false, NoAnswerText()},
        AnswerCase{"CallNeverReturns", "no-reply", {}, std::nullopt, false, NoAnswerText()}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// The token is part of the request path, so two picks sharing one could take each other's answers.
// The second pick starts after the first has ended, which leaves no cancellation in between.
TEST_F(DesktopPortalTest, EachPickHasItsOwnToken) {
    Script(QStringLiteral("colour"), {0.0, 0.0, 0.0});
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    WatchAndPick(portal);
    AwaitOutcome();
    // Watch is not called again, so the second colour is added to the first and the list reaches
    // 2.
    portal.pick(ParentWindow);
    EXPECT_TRUE(QTest::qWaitFor([this] { return outcome.picked.size() == 2; }, PatienceMs));

    const std::vector<PortalCall> calls = Calls();
    // Exactly two also shows that an answered pick sends no Close.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_NE(calls[0].token, calls[1].token);
    EXPECT_EQ(outcome.picked.size(), 2U);
}

// The portal stays silent, so the only thing that can end this pick is the client's own limit.
TEST_F(DesktopPortalTest, GivingUpClosesTheRequest) {
    Script(QStringLiteral("silent"));
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    WatchAndPick(portal);

    // Waits for both the PickColor and the Close that follows once the limit has passed.
    const std::vector<PortalCall> calls = CallsOnceThere(2);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].method, QStringLiteral("Close"));
    EXPECT_EQ(calls[1].path, calls[0].path);
    // Checked without a wait of its own, so the failure must have been told by the time the Close
    // is seen at the portal.
    EXPECT_EQ(outcome.failed, QStringList{NoAnswerText()});
}

// What ends a pick from our side: Request.Close on its request object, then
// cancelled and nothing more, however the portal had been going to answer.
TEST_F(DesktopPortalTest, CancelClosesTheRequest) {
    // Destroying the portal must close the request just as cancel() does, but then there is no
    // object left to tell of it: 0 outcomes instead of 1.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "cancel()");
        // Scripted anew in each round, so that the first round's two calls are not counted in the
        // second.
        Script(QStringLiteral("silent"));
        auto portal = std::unique_ptr<ColourPortal>(NewDesktopPortal(nullptr, AnswerLimitMs));
        AwaitChecked(*portal);
        Watch(*portal);
        portal->pick(ParentWindow);
        // The PickColor must have arrived before the pick is ended. Otherwise the Close could not
        // be relied on to be the second call.
        ASSERT_EQ(CallsOnceThere(1).size(), 1U);

        if (destroy) {
            portal.reset();
        } else {
            portal->cancel();
            // Checked with no event loop in between, so cancelled has to be told before cancel()
            // returns.
            EXPECT_EQ(outcome.cancelled, 1);
        }
        const std::vector<PortalCall> calls = CallsOnceThere(2);
        ASSERT_EQ(calls.size(), 2U);
        EXPECT_EQ(calls[1].method, QStringLiteral("Close"));
        EXPECT_EQ(calls[1].path, ExpectedRequestPath(calls[0].token));
        // Waits past the answer limit, where a timer left running by the ended pick would add a
        // failure.
        QTest::qWait(AnswerLimitMs + 100);
        EXPECT_EQ(outcome.count(), destroy ? 0 : 1);
    }
}

// One pick at a time: a second one closes the first, which ends cancelled.
TEST_F(DesktopPortalTest, ASecondPickEndsTheFirst) {
    // Silence keeps the first pick open until the second one comes.
    Script(QStringLiteral("silent"));
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    WatchAndPick(portal);
    // The first call must have reached the portal before the script changes. Arriving later, it
    // would be answered with the new colour and recorded among the calls counted below.
    ASSERT_EQ(CallsOnceThere(1).size(), 1U);
    Script(QStringLiteral("colour"), {1.0, 0.0, 0.0});
    portal.pick(ParentWindow);
    // The first pick's end is told inside the second pick() call, before any answer to the second
    // can arrive.
    EXPECT_EQ(outcome.cancelled, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !outcome.picked.empty(); }, PatienceMs));

    // Script forgot the first PickColor: the Close of its request comes first.
    const std::vector<PortalCall> calls = Calls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].method, QStringLiteral("Close"));
    EXPECT_EQ(calls[1].method, QStringLiteral("PickColor"));
    // The Close went to the first request and the PickColor has a request of its own, so the new
    // pick is not closed along with the old.
    EXPECT_NE(calls[0].path, calls[1].path);
    EXPECT_EQ(outcome.picked, std::vector<QRgb>{qRgb(255, 0, 0)});
    // One cancelled for the first pick and one colour for the second.
    EXPECT_EQ(outcome.count(), 2);
}

// With no pick open, cancel() must neither signal nor send a Close to the portal. The 100 ms leave
// time for a late one of either to appear.
TEST_F(DesktopPortalTest, CancelWithNothingUnderWayTellsNothing) {
    Script(QStringLiteral("colour"), {1.0, 1.0, 1.0});
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    AwaitChecked(portal);
    Watch(portal);
    portal.cancel();
    QTest::qWait(100);
    EXPECT_EQ(outcome.count(), 0);
    EXPECT_TRUE(Calls().empty());
}

// Only the portal answers: a signal on our request path from another client
// is not a colour.
TEST_F(DesktopPortalTest, AnAnswerFromAnotherClientIsIgnored) {
    // The portal itself stays silent, so any colour that arrives can only have come from the other
    // client.
    Script(QStringLiteral("silent"));
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    WatchAndPick(portal);
    const std::vector<PortalCall> calls = CallsOnceThere(1);
    ASSERT_EQ(calls.size(), 1U);

    // The path is taken from the recorded call, so the false answer is aimed at the very request
    // being waited for. A valid reply shows that it was sent, without which the test would pass
    // for nothing.
    const QDBusReply<void> sent =
        Control(QStringLiteral("AnswerAsImpostor"), calls[0].path, 1.0, 1.0, 1.0);
    ASSERT_TRUE(sent.isValid());
    // The outcome awaited is the timeout. That it still comes shows the foreign signal did not end
    // the pick either.
    AwaitOutcome();
    EXPECT_TRUE(outcome.picked.empty());
    EXPECT_EQ(outcome.failed, QStringList{NoAnswerText()});
}

// What the bus offers at the start, the availability the client must find, and how a pick then
// ends. An empty failed text means the pick must bring a colour.
struct AvailabilityCase {
    const char* name;
    uint version;
    bool portalOnBus;
    ColourPortal::Availability availability;
    QString failed;
};

void PrintTo(const AvailabilityCase& availability, std::ostream* out) {
    *out << availability.name;
}

class DesktopPortalAvailabilityTest : public DesktopPortalTest,
                                      public ::testing::WithParamInterface<AvailabilityCase> {};

// The portal is asked at construction, without waiting for it. A portal that
// cannot pick is known before any pick, and a pick asked of it anyway fails
// at once, without a call.
TEST_P(DesktopPortalAvailabilityTest, KnownOnceAnswered) {
    const AvailabilityCase& expected = GetParam();
    Script(QStringLiteral("colour"), {0.0, 0.0, 0.0}, expected.version);
    // Done before the portal is made, so that its first question already finds no one under that
    // name.
    if (!expected.portalOnBus) {
        ASSERT_TRUE(Control(QStringLiteral("ReleasePortalName")).errorMessage().isEmpty());
    }
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    // Holds for every case, even with no portal on the bus: the verdict comes later through the
    // event loop. That is also why the spy can be attached after construction without missing it.
    EXPECT_EQ(portal.availability(), ColourPortal::Availability::Checking);
    QSignalSpy answered(&portal, &ColourPortal::availabilityChanged);
    ASSERT_TRUE(answered.wait(PatienceMs));
    EXPECT_EQ(portal.availability(), expected.availability);
    QTest::qWait(100);
    EXPECT_EQ(answered.count(), 1) << "one answer, told once";

    Watch(portal);
    portal.pick(ParentWindow);
    // Even a failure known beforehand is told only after pick() has returned, so a caller is not
    // called back in the middle of its own call.
    EXPECT_EQ(outcome.count(), 0) << "answered before pick returned";
    AwaitOutcome();
    EXPECT_EQ(outcome.count(), 1);
    if (expected.failed.isEmpty()) {
        EXPECT_EQ(outcome.picked.size(), 1U);
        // The one call is the PickColor. A refused pick, in the other branch, must leave no trace
        // at the portal.
        EXPECT_EQ(Calls().size(), 1U);
    } else {
        EXPECT_EQ(outcome.failed, QStringList{expected.failed});
        EXPECT_TRUE(Calls().empty());
    }
}

// Versions 2 and 4 can pick and 1 is too old. Version 0 plays a portal without the screenshot
// interface and ends as NoPortal, with the same text as when the name is absent from the bus.
INSTANTIATE_TEST_SUITE_P(
    Versions, DesktopPortalAvailabilityTest,
    ::testing::Values(
        AvailabilityCase{"Version2", 2, true, ColourPortal::Availability::Ready, {}},
        AvailabilityCase{"Version4", 4, true, ColourPortal::Availability::Ready, {}},
        AvailabilityCase{"Version1", 1, true, ColourPortal::Availability::VersionTooOld,
                         QStringLiteral("デスクトップポータルが古く、画面からの色の取得に対応してい"
                                        "ません。")},
        AvailabilityCase{"NoScreenshotInterface", 0, true, ColourPortal::Availability::NoPortal,
                         QStringLiteral("デスクトップポータルのスクリーンショット機能が見つからない"
                                        "ため、画面から色を取得できません。")},
        AvailabilityCase{"NoPortalOnTheBus", 2, false, ColourPortal::Availability::NoPortal,
                         QStringLiteral("デスクトップポータルのスクリーンショット機能が見つからない"
                                        "ため、画面から色を取得できません。")}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& info) { return info.param.name; });

// A portal slow to tell its version (one started on demand takes a moment):
// construction does not wait for it, the availability says it is being
// checked, and the answer comes when the portal gives it.
TEST_F(DesktopPortalTest, ASlowVersionAnswerIsWaitedForWithoutBlocking) {
    Script(QStringLiteral("colour"), {0.0, 1.0, 0.0});
    // The delay of 2000 ms outlasts the roughly 1100 ms that AwaitOutcome takes below, so the
    // early pick falls within the check. The portal's version limit is raised to PatienceMs, or
    // the check would be given up before this answer.
    ASSERT_TRUE(Control(QStringLiteral("DelayVersion"), 2000).errorMessage().isEmpty());
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs, PatienceMs));
    ColourPortal& portal = *owned;
    // A construction that waited for the answer would have it by now.
    EXPECT_EQ(portal.availability(), ColourPortal::Availability::Checking);
    Watch(portal);
    portal.pick(ParentWindow);
    AwaitOutcome();
    EXPECT_EQ(outcome.failed,
              QStringList{QStringLiteral("デスクトップポータルを探しているところです。少し待って"
                                         "から、もう一度お試しください。")});
    EXPECT_TRUE(Calls().empty()) << "no PickColor before the version is known";

    QSignalSpy answered(&portal, &ColourPortal::availabilityChanged);
    // On a slow machine the answer may have come during the wait above, and then the spy would see
    // no further signal.
    if (portal.availability() == ColourPortal::Availability::Checking) {
        ASSERT_TRUE(answered.wait(PatienceMs));
    }
    EXPECT_EQ(portal.availability(), ColourPortal::Availability::Ready);
    // The same portal object must work after the refused pick. Only the colours are compared
    // below, since the outcome still holds the earlier failure.
    portal.pick(ParentWindow);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !outcome.picked.empty(); }, PatienceMs));
    EXPECT_EQ(outcome.picked, std::vector<QRgb>{qRgb(0, 255, 0)});
}

// A portal on the bus that never tells its version is, after the limit, no
// portal; when its name is taken again (a portal restarted) it is asked again.
TEST_F(DesktopPortalTest, AVersionNeverAnsweredIsNoPortalUntilThePortalAppearsAgain) {
    Script(QStringLiteral("colour"), {0.0, 0.0, 1.0});
    ASSERT_TRUE(Control(QStringLiteral("DelayVersion"), -1).errorMessage().isEmpty());
    // The third argument limits the version check, here to one second, so that the check ends well
    // within PatienceMs.
    const std::unique_ptr<ColourPortal> owned(
        NewDesktopPortal(nullptr, AnswerLimitMs, AnswerLimitMs));
    ColourPortal& portal = *owned;
    EXPECT_EQ(portal.availability(), ColourPortal::Availability::Checking);
    QSignalSpy answered(&portal, &ColourPortal::availabilityChanged);
    ASSERT_TRUE(answered.wait(PatienceMs)) << "no end to the check";
    EXPECT_EQ(portal.availability(), ColourPortal::Availability::NoPortal);

    // The delay is lifted before the name comes back. Otherwise the renewed question would go
    // unanswered like the first.
    ASSERT_TRUE(Control(QStringLiteral("DelayVersion"), 0).errorMessage().isEmpty());
    ASSERT_TRUE(Control(QStringLiteral("ReleasePortalName")).errorMessage().isEmpty());
    ASSERT_TRUE(Control(QStringLiteral("TakePortalName")).errorMessage().isEmpty());
    // Waits for the state and not for one signal, because the availability can pass through
    // Checking again before it is Ready.
    EXPECT_TRUE(QTest::qWaitFor(
        [&portal] { return portal.availability() == ColourPortal::Availability::Ready; },
        PatienceMs));
    Watch(portal);
    portal.pick(ParentWindow);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !outcome.picked.empty(); }, PatienceMs));
    EXPECT_EQ(outcome.picked, std::vector<QRgb>{qRgb(0, 0, 255)});
}

// No portal at start (xdg-desktop-portal not yet running, and not started on
// demand): the portal is found once its name appears, with no press needed.
TEST_F(DesktopPortalTest, APortalThatAppearsLaterIsFound) {
    Script(QStringLiteral("colour"), {1.0, 1.0, 0.0});
    ASSERT_TRUE(Control(QStringLiteral("ReleasePortalName")).errorMessage().isEmpty());
    const std::unique_ptr<ColourPortal> owned(NewDesktopPortal(nullptr, AnswerLimitMs));
    ColourPortal& portal = *owned;
    AwaitChecked(portal);
    ASSERT_EQ(portal.availability(), ColourPortal::Availability::NoPortal);

    // The state is read inside the handler, so it must already be the new one when the signal goes
    // out. Recording each step catches repeated signals as well as a missing Checking.
    std::vector<ColourPortal::Availability> seen;
    QObject::connect(&portal, &ColourPortal::availabilityChanged,
                     [&seen, &portal] { seen.push_back(portal.availability()); });
    ASSERT_TRUE(Control(QStringLiteral("TakePortalName")).errorMessage().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&portal] { return portal.availability() == ColourPortal::Availability::Ready; },
        PatienceMs));
    // The full way from NoPortal: asked again when the name appears, then ready, with one signal
    // for each step.
    EXPECT_EQ(seen, (std::vector<ColourPortal::Availability>{ColourPortal::Availability::Checking,
                                                             ColourPortal::Availability::Ready}));
    Watch(portal);
    portal.pick(ParentWindow);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !outcome.picked.empty(); }, PatienceMs));
    EXPECT_EQ(outcome.picked, std::vector<QRgb>{qRgb(255, 255, 0)});
}

// Without a session bus nothing may wait: the probe, a process of its own
// with no bus to reach, tells so and ends.
TEST(DesktopPortalWithoutBusTest, NoSessionBusIsToldAndNothingWaits) {
    // The two ways to have no bus: an address with nothing behind it, and no address at all.
    struct Case {
        const char* name;
        bool addressSet;
    };
    for (const Case& bus : {Case{"address to nowhere", true}, Case{"no address", false}}) {
        SCOPED_TRACE(bus.name);
        // Without an address, D-Bus looks for a socket named "bus" in XDG_RUNTIME_DIR, and with a
        // DISPLAY it may find or start a bus through X11. An empty directory and no DISPLAY keep
        // the probe from reaching the real session.
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (bus.addressSet) {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + runtime.filePath("no-bus"));
        } else {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        }
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(TINTWELL_PORTAL_PROBE), {QStringLiteral("--pick")});
        ASSERT_TRUE(probe.waitForFinished(PatienceMs)) << "the probe still waits";
        // The whole output is compared, so anything told beyond the availability and the one
        // failure fails the test.
        EXPECT_EQ(
            QString::fromUtf8(probe.readAllStandardOutput()),
            QStringLiteral("availability: NoSessionBus\nfailed: "
                           "セッションバスに接続できないため、画面から色を取得できません。\n"));
    }
}

// An offset of 0.4/255 moves the scaled value by 0.4, less than half a level: 100 becomes 100.4 or
// 99.6 and rounds back to 100. At the ends, 255.4 and -0.4 must still give 255 and 0.
TEST(DesktopPortalLevelTest, EveryLevelComesBackAndHalfRoundsUp) {
    for (int level = 0; level <= 255; ++level) {
        const double channel = level / 255.0;
        EXPECT_EQ(PortalLevel(channel), level);
        // A little off either way, as a backend's own conversion may be.
        EXPECT_EQ(PortalLevel(channel + 0.4 / 255), level);
        EXPECT_EQ(PortalLevel(channel - 0.4 / 255), level);
    }
    // 0.5 times 255 is 127.5, a half, which goes up to 128. Values outside 0 to 1 are held to the
    // ends and do not wrap round.
    EXPECT_EQ(PortalLevel(0.5), 128);
    EXPECT_EQ(PortalLevel(1.0), 255);
    EXPECT_EQ(PortalLevel(0.0), 0);
    EXPECT_EQ(PortalLevel(1.5), 255);
    EXPECT_EQ(PortalLevel(-0.2), 0);
}

// An empty variant, a single number and a colour written as text must each give no colour, not
// black or a partly filled one.
TEST(DesktopPortalReplyColourTest, OnlyThreeNumbersAreAColour) {
    EXPECT_FALSE(PortalReplyColour(QVariant()));
    EXPECT_FALSE(PortalReplyColour(QVariant(0.5)));
    EXPECT_FALSE(PortalReplyColour(QVariant(QStringLiteral("#FFFFFF"))));
}

// The number is written in lower-case hex without "0x" after the "x11:" prefix. On other platforms
// the same window id yields an empty string.
TEST(DesktopPortalParentWindowTest, X11NamesTheWindowInHexElseNothing) {
    EXPECT_EQ(ColourPortal::ParentWindow(QStringLiteral("xcb"), 0x3a00007),
              QStringLiteral("x11:3a00007"));
    EXPECT_EQ(ColourPortal::ParentWindow(QStringLiteral("wayland"), 0x3a00007), QString());
    EXPECT_EQ(ColourPortal::ParentWindow(QStringLiteral("offscreen"), 0x3a00007), QString());
}

} // namespace
