// The hot spot of a pixmap cursor in the units each platform reads it in.
#include "platform/PixmapCursor.h"

#include <gtest/gtest.h>

namespace {

struct HotSpotCase {
    const char* platform;
    double ratio;
    QPoint inImage;
    QPoint expected;
};

TEST(PixmapCursorTest, HotSpotInTheUnitsOfThePlatform) {
    const HotSpotCase cases[] = {
        {"xcb", 1, {16, 16}, {16, 16}},
        {"xcb", 2, {32, 32}, {32, 32}},
        {"xcb", 1.5, {24, 24}, {24, 24}},
        {"offscreen", 2, {32, 32}, {32, 32}},
        {"wayland", 1, {16, 16}, {16, 16}},
        {"wayland", 2, {32, 32}, {16, 16}},
        {"wayland", 3, {48, 48}, {16, 16}},
        // Qt scales a fractional ratio's hot spot back by 1.5 itself.
        {"wayland", 1.5, {24, 24}, {16, 16}},
        {"wayland", 1.25, {20, 20}, {16, 16}},
        {"wayland-egl", 2, {32, 30}, {16, 15}},
    };
    for (const HotSpotCase& c : cases) {
        EXPECT_EQ(forms::PixmapCursorHotSpot(QString::fromLatin1(c.platform), c.inImage, c.ratio),
                  c.expected)
            << c.platform << " at " << c.ratio;
    }
}

} // namespace
