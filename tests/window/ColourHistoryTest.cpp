// The session's history of colours on its own: newest first, a colour held
// already moves to the front, sixteen at most, and clearing.
#include "desktop/window/ColourHistory.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

colour::Rgb8 Grey(int level) {
    const auto value = static_cast<std::uint8_t>(level);
    return {value, value, value};
}

std::vector<colour::Rgb8> Greys(std::initializer_list<int> levels) {
    std::vector<colour::Rgb8> colours;
    for (const int level : levels) {
        colours.push_back(Grey(level));
    }
    return colours;
}

} // namespace

TEST(ColourHistoryTest, NewestFirstAndAHeldColourMovesToTheFront) {
    ColourHistory history;
    EXPECT_TRUE(history.entries().empty());
    for (const int level : {1, 2, 3, 4}) {
        history.add(Grey(level));
    }
    EXPECT_EQ(history.entries(), Greys({4, 3, 2, 1}));
    history.add(Grey(2));
    EXPECT_EQ(history.entries(), Greys({2, 4, 3, 1})) << "moved, not added twice";
    history.add(Grey(2));
    EXPECT_EQ(history.entries(), Greys({2, 4, 3, 1})) << "the front stays where it is";
    history.add(Grey(1));
    EXPECT_EQ(history.entries(), Greys({1, 2, 4, 3})) << "the oldest moves up too";
    // Colours that share a channel or two are still other colours.
    history.add({1, 1, 2});
    EXPECT_EQ(history.entries().size(), 5U);
    EXPECT_EQ(history.entries().front(), (colour::Rgb8{1, 1, 2}));
}

TEST(ColourHistoryTest, SixteenAtMostTheOldestGoing) {
    ColourHistory history;
    for (int level = 0; level < 20; ++level) {
        history.add(Grey(level));
    }
    ASSERT_EQ(history.entries().size(), ColourHistory::Capacity);
    EXPECT_EQ(ColourHistory::Capacity, 16U);
    EXPECT_EQ(history.entries().front(), Grey(19));
    EXPECT_EQ(history.entries().back(), Grey(4));
    // A full history: a held colour moves and nothing drops out.
    history.add(Grey(4));
    EXPECT_EQ(history.entries().size(), 16U);
    EXPECT_EQ(history.entries().front(), Grey(4));
    EXPECT_EQ(history.entries().back(), Grey(5));
    // A new one drops the oldest, which is now 5.
    history.add(Grey(200));
    EXPECT_EQ(history.entries().size(), 16U);
    EXPECT_EQ(history.entries().back(), Grey(6));
    EXPECT_EQ(std::count(history.entries().begin(), history.entries().end(), Grey(5)), 0);
}

TEST(ColourHistoryTest, ClearingEmptiesItAndItFillsAgain) {
    ColourHistory history;
    history.add(Grey(7));
    history.add(Grey(8));
    history.clear();
    EXPECT_TRUE(history.entries().empty());
    history.add(Grey(7));
    EXPECT_EQ(history.entries(), Greys({7}));
}
