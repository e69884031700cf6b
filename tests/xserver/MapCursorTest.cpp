// The map cursor as the X server shows it: the real program under a private
// Xvfb at several display scales, the cursor read back through XFixes.
// clang-format off
// Google Test first: Xlib defines None as a macro, which gtest's own None type must not meet.
#include <gtest/gtest.h>

#include "XServerSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct CursorPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<unsigned long> pixels; // ARGB, as XFixes hands them out

    int alphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x);
        return static_cast<int>((pixels[index] >> 24) & 0xFF);
    }
};

CursorPicture CurrentCursor(Display* display) {
    CursorPicture picture;
    const std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(display),
                                                                   XFree);
    if (!image) {
        return picture;
    }
    picture.width = image->width;
    picture.height = image->height;
    picture.hotX = image->xhot;
    picture.hotY = image->yhot;
    picture.pixels.assign(image->pixels, image->pixels + static_cast<std::ptrdiff_t>(image->width) *
                                                             image->height);
    return picture;
}

class MapCursorTest : public testing::TestWithParam<double> {};

// Where the pointer lands is the hot spot, so the ring must lie evenly around it.
TEST_P(MapCursorTest, HotSpotIsTheCentreOfTheRing) {
    const double scale = GetParam();
    const std::string xvfb = testx::FindProgram("Xvfb");
    if (xvfb.empty()) {
        GTEST_SKIP() << "no Xvfb on PATH";
    }
    testx::XServerSession session(xvfb);
    ASSERT_TRUE(session.started()) << session.error();
    ASSERT_TRUE(session.startProgram(TINTWELL_BINARY, scale)) << session.error();
    const testx::WindowPlace window = session.waitForWindow("カラー");
    ASSERT_TRUE(window.found) << "the window did not appear";

    Display* display = session.display();
    int eventBase = 0;
    int errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase));
    int major = 4;
    int minor = 0;
    XFixesQueryVersion(display, &major, &minor);

    // The middle of the map: 8 logical pixels in, 209 across.
    const int mapCentre = static_cast<int>(std::lround(112.5 * scale));
    const int expectedSize = static_cast<int>(std::lround(32 * scale));
    CursorPicture cursor;
    const bool shown = session.waitFor([&] {
        // Moving back and forth makes Qt look at the cursor again on every try.
        XWarpPointer(display, None, window.id, 0, 0, 0, 0, mapCentre + 1, mapCentre);
        XWarpPointer(display, None, window.id, 0, 0, 0, 0, mapCentre, mapCentre);
        XSync(display, False);
        cursor = CurrentCursor(display);
        // The server's own cursors and Qt's arrow are opaque at their hot
        // spot; the ring is clear there, whatever its place.
        return cursor.width == expectedSize && cursor.alphaAt(cursor.hotX, cursor.hotY) == 0 &&
               std::any_of(cursor.pixels.begin(), cursor.pixels.end(),
                           [](unsigned long pixel) { return (pixel >> 24) != 0; });
    });
    ASSERT_TRUE(shown) << "cursor stayed " << cursor.width << "x" << cursor.height << ", not "
                       << expectedSize << " pixels square";

    // The ring's extent, and its mirror image about the hot spot.
    int left = cursor.width;
    int right = -1;
    int top = cursor.height;
    int bottom = -1;
    for (int y = 0; y < cursor.height; ++y) {
        for (int x = 0; x < cursor.width; ++x) {
            if (cursor.alphaAt(x, y) == 0) {
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const int mirrorX = 2 * cursor.hotX - x;
            const int mirrorY = 2 * cursor.hotY - y;
            ASSERT_TRUE(mirrorX >= 0 && mirrorX < cursor.width && mirrorY >= 0 &&
                        mirrorY < cursor.height)
                << "pixel (" << x << ", " << y << ") has no mirror in the image";
            EXPECT_EQ(cursor.alphaAt(mirrorX, y), cursor.alphaAt(x, y))
                << "(" << x << ", " << y << ") against the hot spot's column";
            EXPECT_EQ(cursor.alphaAt(x, mirrorY), cursor.alphaAt(x, y))
                << "(" << x << ", " << y << ") against the hot spot's row";
        }
    }
    ASSERT_GE(right, 0) << "the cursor is blank";
    EXPECT_EQ(left + right, 2 * cursor.hotX);
    EXPECT_EQ(top + bottom, 2 * cursor.hotY);
    // The picked point shows through the hole in the middle.
    EXPECT_EQ(cursor.alphaAt(cursor.hotX, cursor.hotY), 0);
    // A ring 11 logical pixels across, drawn for this scale rather than stretched.
    EXPECT_NEAR(right - left + 1, 11 * scale, 1.5);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, MapCursorTest, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Scale" + std::to_string(std::lround(info.param * 100));
                         });

} // namespace
