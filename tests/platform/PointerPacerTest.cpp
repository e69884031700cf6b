// The pacer alone, on a clock the test steps: which moves it applies, and when.
#include "platform/PointerPacer.h"

#include "tests/platform/ManualFrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace forms {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = FrameClock::Time;

// Submits numbered moves to the pacer and records when each one runs, on a clock that advances
// only when the test says so. A move after a quiet frame runs at once and opens a frame; later
// moves in that frame replace each other, and the last runs at the frame's deadline. Flushing, a
// change of source or switching the pacer off runs the waiting move early, while discarding drops
// it. The last two tests check long drags and random arrivals against the exact cadence.
struct Applied {
    int move;
    Time at;
};

class PointerPacerTest : public testing::Test {
protected:
    // The callback reads refreshRate_ whenever the pacer asks, so a test can change the rate
    // midway. The raw pointer is taken before the clock moves into the pacer, which then owns it.
    PointerPacerTest() : pacer_([this] { return refreshRate_; }) {
        auto clock = std::make_unique<test::ManualFrameClock>();
        clock_ = clock.get();
        pacer_.setClock(std::move(clock));
    }

    void submit(int move, const void* source = nullptr) {
        // The time is read when the action runs, not when it is submitted, so applied_ shows how
        // long a move waited.
        pacer_.submit(source, [this, move] { applied_.push_back({move, clock_->now()}); });
    }
    std::vector<int> appliedMoves() const {
        std::vector<int> moves;
        for (const Applied& applied : applied_) {
            moves.push_back(applied.move);
        }
        return moves;
    }
    Time frame() const { return pacer_.frameInterval(); }

    double refreshRate_ = 60;
    PointerPacer pacer_;
    test::ManualFrameClock* clock_ = nullptr; // owned by the pacer
    std::vector<Applied> applied_;
};

// Rates that are zero, negative, not finite or out of a plausible range such as 1 or 1e6 fall back
// to 60, which gives 16,666,667 ns; 59.94 is kept and gives 16,683,350 ns.
TEST_F(PointerPacerTest, AFrameIsTheScreensOrSixtyHertzWhereItReportsNothingSensible) {
    const struct {
        double rate;
        double hertz;
    } cases[] = {{60, 60},
                 {144, 144},
                 {59.94, 59.94},
                 {240, 240},
                 {1000, 1000},
                 {0, 60},
                 {1, 60},
                 {-75, 60},
                 {1e6, 60},
                 {std::numeric_limits<double>::quiet_NaN(), 60},
                 {std::numeric_limits<double>::infinity(), 60}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.rate);
        EXPECT_EQ(PointerPacer::FrameIntervalOf(test.rate).count(), std::llround(1e9 / test.hertz));
    }
}

TEST_F(PointerPacerTest, TheMovesOfAFrameAreAppliedAsTheLastOfThemAtItsEnd) {
    submit(1);
    EXPECT_EQ(appliedMoves(), std::vector<int>{1}) << "the first after a quiet frame at once";
    // Fifteen steps of 900 microseconds make 13.5 ms, so moves 2 to 16 all arrive inside the first
    // move's frame of about 16.67 ms and only 16 survives.
    for (int move = 2; move <= 16; ++move) {
        clock_->advance(microseconds(900));
        submit(move);
    }
    EXPECT_EQ(appliedMoves(), std::vector<int>{1});
    ASSERT_TRUE(pacer_.hasPendingMove());
    EXPECT_EQ(clock_->deadline(), Time(0) + frame());
    clock_->advance(frame());
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 16}));
    EXPECT_EQ(applied_.back().at, frame()) << "at the end of the first move's frame";
    EXPECT_FALSE(pacer_.hasPendingMove());
    clock_->advance(frame() * 3);
    EXPECT_EQ(applied_.size(), 2u) << "nothing more to apply";
    submit(17);
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 16, 17})) << "a quiet frame again";
}

TEST_F(PointerPacerTest, FlushAppliesThePendingMoveAtOnceAndTheNextFrameCountsFromThere) {
    submit(1);
    clock_->advance(milliseconds(5));
    submit(2);
    pacer_.flush();
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(clock_->deadline().has_value()) << "the wake-up is cancelled";
    pacer_.flush();
    EXPECT_EQ(applied_.size(), 2u) << "nothing pending, nothing applied";
    clock_->advance(milliseconds(5));
    // Arrives at 10 ms. The flush at 5 ms opened a new frame, so this move waits until about 21.67
    // ms, not until 16.67 ms, where the first frame would have ended.
    submit(3);
    EXPECT_EQ(applied_.size(), 2u) << "within a frame of the flush";
    clock_->advance(frame());
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(applied_.back().at, milliseconds(5) + frame());
}

TEST_F(PointerPacerTest, AMoveFromAnotherSourceAppliesThePendingOneFirst) {
    // The values are equal on purpose: a source is told apart by its address. Move 2 runs at once,
    // within its frame, so that order is kept across sources.
    const int map = 0;
    const int bar = 0;
    submit(1, &map);
    submit(2, &map);
    submit(3, &bar);
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2}));
    clock_->advance(frame());
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PointerPacerTest, OffEveryMoveIsAppliedAsItArrivesAPendingOneFirst) {
    submit(1);
    submit(2);
    pacer_.setEnabled(false);
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2}));
    for (int move = 3; move <= 6; ++move) {
        submit(move);
    }
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(pacer_.hasPendingMove());
    pacer_.setEnabled(true);
    clock_->advance(frame());
    submit(7);
    submit(8);
    EXPECT_EQ(appliedMoves(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
        << "on again, the first move after a quiet frame at once, the next at the frame's end";
    clock_->advance(frame());
    EXPECT_EQ(applied_.back().move, 8);
}

TEST_F(PointerPacerTest, DiscardForgetsThePendingMove) {
    submit(1);
    submit(2);
    pacer_.discard();
    EXPECT_FALSE(pacer_.hasPendingMove());
    clock_->advance(frame() * 2);
    pacer_.flush();
    EXPECT_EQ(appliedMoves(), std::vector<int>{1});
}

// The window moves to a faster screen: the next frame is timed by it.
TEST_F(PointerPacerTest, ThePaceFollowsTheScreensRate) {
    submit(1);
    submit(2);
    EXPECT_EQ(clock_->deadline(), PointerPacer::FrameIntervalOf(60));
    clock_->advance(frame());
    // Changed after move 2 ran at 16,666,667 ns but before move 3 arrives. The open frame must
    // take the new rate: 6,944,444 ns more, a deadline of 23,611,111 ns.
    refreshRate_ = 144;
    clock_->advance(milliseconds(1));
    submit(3);
    EXPECT_EQ(clock_->deadline(),
              PointerPacer::FrameIntervalOf(60) + PointerPacer::FrameIntervalOf(144));
}

// A drag of 10,000 frames, a move every millisecond (a 1000 Hz mouse): each
// frame's deadline is a whole number of the screen's periods from the first
// move, to the nanosecond, however late the wake-ups run, and every frame
// applies the newest move of its period.
TEST_F(PointerPacerTest, FramesKeepTheScreensCadenceWithoutDrift) {
    constexpr long long frames = 10'000;
    for (const double rate : {60.0, 59.94, 144.0}) {
        for (const Time lateness : {Time(0), Time(microseconds(700))}) {
            SCOPED_TRACE(testing::Message()
                         << rate << " Hz, wake-ups late by " << lateness.count() << " ns");
            refreshRate_ = rate;
            clock_->setLateness(lateness);
            clock_->advance(milliseconds(100)); // quiet: the next move starts a cadence
            applied_.clear();
            const Time first = clock_->now();
            // Multiplies before rounding, so no error adds up. At 60 Hz period(3) is exactly
            // 50,000,000 ns after the first move, while three rounded intervals give 50,000,001;
            // over 10,000 frames the difference would be about 3,333 ns.
            const auto period = [&](long long k) {
                return first + Time(static_cast<long long>(
                                   std::llround(static_cast<long double>(k) * 1e9L / rate)));
            };
            std::vector<Time> deadlines;
            int move = 0;
            while (clock_->now() < period(frames)) {
                submit(++move);
                // Moves within a frame leave the deadline as it is, so each frame is recorded
                // once, and deadlines[0] belongs to frame 1.
                if (const auto deadline = clock_->deadline();
                    deadline && (deadlines.empty() || deadlines.back() != *deadline)) {
                    deadlines.push_back(*deadline);
                }
                clock_->advance(milliseconds(1));
            }
            // The loop can end before the last wake-up has run, above all when wake-ups are late.
            // This gives it time to apply the final move.
            clock_->advance(period(1) - first + lateness);
            ASSERT_EQ(deadlines.size(), static_cast<std::size_t>(frames));
            for (long long k = 1; k <= frames; ++k) {
                ASSERT_EQ(deadlines[static_cast<std::size_t>(k - 1)], period(k)) << "frame " << k;
            }
            ASSERT_EQ(applied_.size(), static_cast<std::size_t>(frames + 1));
            EXPECT_EQ(applied_.front().at, first) << "the first move at once";
            for (std::size_t k = 1; k < applied_.size(); ++k) {
                const Time at = period(static_cast<long long>(k)) + lateness;
                ASSERT_EQ(applied_[k].at, at) << "frame " << k;
                // The newest move that had arrived before then: one a
                // millisecond from the first, until the last.
                const auto newest = std::min(
                    static_cast<int>((at - first + milliseconds(1) - Time(1)) / milliseconds(1)) -
                        1,
                    move - applied_.front().move);
                // Offset n arrives n ms after the first move. At 60 Hz without lateness, frame 1
                // ends at 16.67 ms and applies offset 16. Frame 3 ends at exactly 50 ms and
                // applies 49, because the wake-up runs before the move submitted at that same
                // instant.
                ASSERT_EQ(applied_[k].move - applied_.front().move, newest) << "frame " << k;
            }
        }
    }
}

// Random arrivals, bursts within a frame and pauses of many: every move is
// applied, or followed by a later one that is, within a frame of its arrival;
// two applies are never less than a frame apart; the last move is applied.
TEST_F(PointerPacerTest, EveryMoveIsShownWithinAFrameAndNoFrameAppliesTwice) {
    for (const unsigned seed : {1U, 2U, 3U, 20261226U, 4242U}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        applied_.clear();
        pacer_.discard();
        std::vector<Time> arrivals;
        std::uniform_int_distribution<int> gapKind(0, 9);
        for (int move = 0; move < 2000; ++move) {
            const int kind = gapKind(random);
            // Six gaps in ten are under 2 ms, three under 20 ms and one under 100 ms, so merged
            // bursts, frame boundaries and fresh starts all occur.
            const Time gap = kind < 6   ? microseconds(random() % 2000)  // 500 Hz or faster
                             : kind < 9 ? microseconds(random() % 20000) // about a frame
                                        : milliseconds(random() % 100);  // a pause
            clock_->advance(gap);
            arrivals.push_back(clock_->now());
            submit(move);
        }
        clock_->advance(frame());
        ASSERT_FALSE(applied_.empty());
        EXPECT_EQ(applied_.back().move, 1999);
        std::size_t next = 0;
        for (int move = 0; move < 2000; ++move) {
            // Finds the first applied move numbered at least this one: the move itself or the
            // later one that replaced it. The index only goes forward, since applied numbers rise.
            while (applied_[next].move < move) {
                ++next;
            }
            ASSERT_LE(applied_[next].at - arrivals[static_cast<std::size_t>(move)],
                      frame() + Time(1))
                << "move " << move << " waited more than a frame";
        }
        // Frames end at whole nanoseconds of an exact cadence: one may be a
        // nanosecond shorter than the rounded interval.
        for (std::size_t index = 1; index < applied_.size(); ++index) {
            ASSERT_GE(applied_[index].at - applied_[index - 1].at, frame() - Time(1))
                << "apply " << index;
            // Strictly rising numbers mean that no move runs twice or after a newer one.
            ASSERT_GT(applied_[index].move, applied_[index - 1].move);
        }
        EXPECT_LT(applied_.size(), 1000u) << "the bursts were merged";
    }
}

} // namespace
} // namespace forms
