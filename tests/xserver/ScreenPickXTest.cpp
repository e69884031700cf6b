// Picking from the screen on a real X server: the real program under a
// private Xvfb at display scales 1, 1.5 and 2, real input through xdotool
// (XTEST), and a ramp the test paints itself, one colour per device column.
#include "PickXFixture.h"

#include <set>

namespace {

// The ramp: device columns of distinct colours, each neighbour differing in every channel.
constexpr int RampLeft = 1200;
constexpr int RampTop = 1200;
constexpr int RampColumns = 48;
constexpr int RampHeight = 16; // the loupe opens below it, so never covers it
constexpr int PickRow = RampTop + 4;

unsigned long RampColour(int column) {
    const unsigned red = (static_cast<unsigned>(column) * 5U + 10U) & 0xFFU;
    const unsigned green = 250U - static_cast<unsigned>(column) * 3U;
    const unsigned blue = (static_cast<unsigned>(column) * 37U) & 0xFFU;
    return (red << 16U) | (green << 8U) | blue;
}

// Each channel's mean over `count` columns from `first`, to the nearest.
unsigned long RampMean(int first, int count) {
    unsigned long mean = 0;
    for (const unsigned shift : {16U, 8U, 0U}) {
        unsigned sum = 0;
        for (int index = first; index < first + count; ++index) {
            sum += (RampColour(index) >> shift) & 0xFFU;
        }
        const auto n = static_cast<unsigned>(count);
        mean |= static_cast<unsigned long>((2 * sum + n) / (2 * n)) << shift;
    }
    return mean;
}

// A window of the test's own, outside the window manager's reach (there is none).
Window PaintRamp(Display* display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    const Window ramp = XCreateWindow(
        display, DefaultRootWindow(display), RampLeft, RampTop, RampColumns, RampHeight, 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, ramp);
    XSync(display, False);
    const GC gc = XCreateGC(display, ramp, 0, nullptr);
    for (int column = 0; column < RampColumns; ++column) {
        XSetForeground(display, gc, RampColour(column));
        XFillRectangle(display, ramp, gc, column, 0, 1, RampHeight);
    }
    XFreeGC(display, gc);
    XSync(display, False);
    return ramp;
}

using testx::Hex;
using testx::PixelAt;

class ScreenPickXTest : public testx::PickXTest, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        startAt(GetParam(), [this] {
            PaintRamp(display);
            arrangeMonitors();
        });
    }

    // One monitor over the whole root window unless a test says otherwise.
    virtual void arrangeMonitors() {}

    // A pick started and the pointer over a column of the ramp, and the loupe then shown.
    testx::WindowPlace startPickAt(int index) {
        startPick();
        if (testing::Test::HasFatalFailure()) {
            return {};
        }
        xdotool("mousemove " + column(index) + " " + std::to_string(PickRow));
        return session->waitForWindow("ルーペ");
    }
    static std::string column(int index) { return std::to_string(RampLeft + index); }

    struct LoupeGeometry {
        int centre[2]{}; // the centre cell's top left corner, in device pixels of the root
    };
    // Where the loupe's centre cell lies at a zoom: past one device pixel of
    // edge and half the square's cells.
    LoupeGeometry loupeGeometry(int zoom) const {
        const std::optional<testx::DeviceRect> loupe = loupeRect();
        if (!loupe) {
            return {};
        }
        const int cells = (loupe->width - 2) / zoom;
        const int offset = 1 + (cells / 2) * zoom;
        return {{loupe->x + offset, loupe->y + offset}};
    }
    // The middle of the cell `offset` columns from the centre.
    unsigned long loupeCell(int zoom, int offset) const {
        const LoupeGeometry geometry = loupeGeometry(zoom);
        return PixelAt(display, geometry.centre[0] + offset * zoom + zoom / 2,
                       geometry.centre[1] + zoom / 2);
    }
};

TEST_P(ScreenPickXTest, EveryDeviceColumnOfTheRampIsPickedExactly) {
    const char* const takes[] = {"click 1", "key Return", "key space"};
    for (int index = 0; index < RampColumns; ++index) {
        SCOPED_TRACE("column " + std::to_string(index));
        startPick();
        xdotool("mousemove " + column(index) + " " + std::to_string(PickRow) + " " +
                takes[index % 3]);
        ASSERT_TRUE(swatchBecomes(RampColour(index)))
            << Hex(swatch()) << " instead of " << Hex(RampColour(index));
        ASSERT_TRUE(session->waitFor([this] { return !pointerHeld(); })) << "the grab stays";
    }
}

TEST_P(ScreenPickXTest, ArrowKeysStepOneDevicePixelAndTenWithShift) {
    startPick();
    xdotool("mousemove " + column(10) + " " + std::to_string(PickRow));
    xdotool("key Right shift+Right Left Left key Down Return");
    ASSERT_TRUE(swatchBecomes(RampColour(10 + 1 + 10 - 2))) << Hex(swatch());
}

TEST_P(ScreenPickXTest, TheRightButtonCancelsAndLetsGo) {
    startPick();
    xdotool("mousemove " + column(7) + " " + std::to_string(PickRow));
    ASSERT_TRUE(swatchBecomes(RampColour(7))) << "live";
    xdotool("click 3");
    EXPECT_TRUE(swatchBecomes(0)) << Hex(swatch());
    EXPECT_TRUE(session->waitFor([this] { return !pointerHeld(); })) << "the grab stays";
}

TEST_P(ScreenPickXTest, TheLoupeMagnifiesTheDevicePixelsAroundThePointer) {
    const testx::WindowPlace loupe = startPickAt(20);
    ASSERT_TRUE(loupe.found) << "no loupe";
    const int zoom = defaultZoom();
    ASSERT_TRUE(session->waitFor([&] { return loupeCell(zoom, 0) == RampColour(20); }))
        << Hex(loupeCell(zoom, 0));
    for (const int offset : {-3, -1, 1, 5}) {
        EXPECT_EQ(loupeCell(zoom, offset), RampColour(20 + offset)) << offset;
    }
    // The window follows live, before anything is taken.
    EXPECT_TRUE(swatchBecomes(RampColour(20)));
    xdotool("key Escape");
    EXPECT_TRUE(swatchBecomes(0)) << "Escape puts back the colour before the pick";
    EXPECT_TRUE(session->waitFor([&] { return !session->findWindow("ルーペ").found; }))
        << "the loupe stays";
}

TEST_P(ScreenPickXTest, TheWheelAndThePlusAndMinusKeysZoomTheLoupe) {
    const testx::WindowPlace loupe = startPickAt(20);
    ASSERT_TRUE(loupe.found) << "no loupe";
    const int first = defaultZoom();
    const struct {
        const char* input;
        int zoom;
    } turns[] = {
        {"", first},
        {"click 4", first * 2},
        {"click 5 click 5", first / 2},
        {"key plus", first},
        {"key KP_Subtract", first / 2},
        {"key KP_Add", first},
        {"key minus", first / 2},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.input);
        if (*turn.input != '\0') {
            xdotool(turn.input);
        }
        // Every cell a whole block of its device pixel at the zoom (beyond the
        // frame that covers the edges of the centre's neighbours at ×4).
        const auto shows = [&] {
            const int offsets[] = {-3, -2, 0, 2, 3};
            return std::ranges::all_of(offsets, [&](int offset) {
                return loupeCell(turn.zoom, offset) == RampColour(20 + offset);
            });
        };
        EXPECT_TRUE(session->waitFor(shows)) << "the centre shows " << Hex(loupeCell(turn.zoom, 0));
    }
    xdotool("key Return");
    EXPECT_TRUE(swatchBecomes(RampColour(20))) << "the zoom changes no colour";
}

TEST_P(ScreenPickXTest, TheSampleKeyTakesTheMeanOfThreeOrFiveSquareAndBackOnePixel) {
    const struct {
        const char* keys;
        const char* take;
        int side;
    } picks[] = {
        {"key s", "key Return", 3},
        {"key s", "click 1", 5},
        {"key shift+s", "key space", 1},
    };
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.side);
        const testx::WindowPlace loupe = startPickAt(20);
        ASSERT_TRUE(loupe.found) << "no loupe";
        xdotool(pick.keys);
        const unsigned long mean = RampMean(20 - pick.side / 2, pick.side);
        EXPECT_TRUE(swatchBecomes(mean)) << "live: " << Hex(swatch()) << " for " << Hex(mean);
        // The sampled square's frame, black just outside its cells.
        const int zoom = defaultZoom();
        const auto framed = [&] {
            const LoupeGeometry geometry = loupeGeometry(zoom);
            const int left = geometry.centre[0] - (pick.side / 2) * zoom;
            return PixelAt(display, left - 1, geometry.centre[1] + zoom / 2) == 0 &&
                   PixelAt(display, left + zoom / 2, geometry.centre[1] + zoom / 2) ==
                       RampColour(20 - pick.side / 2);
        };
        EXPECT_TRUE(session->waitFor(framed)) << "no frame around the sample";
        xdotool(pick.take);
        EXPECT_TRUE(swatchBecomes(mean)) << Hex(swatch()) << " taken for " << Hex(mean);
        ASSERT_TRUE(session->waitFor([this] { return !pointerHeld(); })) << "the grab stays";
    }
}

TEST_P(ScreenPickXTest, AGrabHeldByAnotherClientIsReportedAndChangesNothing) {
    // This test's own connection is the other client; it holds the keyboard,
    // so that the button can still be clicked.
    ASSERT_EQ(XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                            GrabModeAsync, CurrentTime),
              GrabSuccess);
    XSync(display, False);
    const auto [x, y] = device(355 + 11, 144 + 16);
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    const testx::WindowPlace message = session->waitForWindow("Tintwell");
    EXPECT_TRUE(message.found) << "no message box";
    EXPECT_FALSE(pointerHeld()) << "the pointer is let go";
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    EXPECT_EQ(swatch(), 0UL);
    EXPECT_FALSE(session->findWindow("ルーペ").found);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScreenPickXTest, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Scale" + std::to_string(std::lround(info.param * 100));
                         });

// Two monitors of different sizes side by side, with root pixels that neither
// shows: the left one ends in the middle of the ramp, whose right half and
// everything below the right monitor lie in the gap.
constexpr int LeftMonitorWidth = RampLeft + 24;

class ScreenPickXGapTest : public ScreenPickXTest {
protected:
    void arrangeMonitors() override {
        setMonitors({"LEFT " + std::to_string(LeftMonitorWidth) + "/320x1800/480+0+0 screen",
                     "RIGHT 1000/260x1000/260+1400+0 none"});
    }
};

TEST_P(ScreenPickXGapTest, AMeanAtAMonitorsEdgeTakesOnlyItsPixelsAndTheGapHasNothingToTake) {
    startPick();
    xdotool("mousemove " + column(23) + " " + std::to_string(PickRow));
    ASSERT_TRUE(swatchBecomes(RampColour(23))) << Hex(swatch());
    xdotool("key s");
    const unsigned long edgeMean = RampMean(22, 2);
    EXPECT_TRUE(swatchBecomes(edgeMean)) << Hex(swatch()) << " for " << Hex(edgeMean);
    xdotool("key Return");
    ASSERT_TRUE(session->waitFor([this] { return !pointerHeld(); })) << "the grab stays";
    EXPECT_EQ(swatch(), edgeMean);

    // One pixel again, in the gap: nothing to take, and the pick goes on.
    startPick();
    xdotool("key s key s mousemove " + column(30) + " " + std::to_string(PickRow));
    const testx::WindowPlace loupe = session->waitForWindow("ルーペ");
    ASSERT_TRUE(loupe.found) << "no loupe";
    const int zoom = defaultZoom();
    // The centre cell is hatched: more than one colour, none of the ramp's.
    const auto hatched = [&] {
        const LoupeGeometry geometry = loupeGeometry(zoom);
        std::set<unsigned long> shown;
        for (int x = 0; x < zoom; ++x) {
            shown.insert(PixelAt(display, geometry.centre[0] + x, geometry.centre[1] + zoom / 2));
        }
        return shown.size() == 2 && !shown.contains(RampColour(30));
    };
    EXPECT_TRUE(session->waitFor(hatched)) << "the centre shows " << Hex(loupeCell(zoom, 0));
    EXPECT_TRUE(swatchBecomes(edgeMean)) << "the views show what a take would leave";
    xdotool("click 1 key Return");
    xdotool("mousemove " + column(25) + " " + std::to_string(PickRow));
    EXPECT_TRUE(pointerHeld()) << "a take of nothing ended the pick";
    EXPECT_EQ(swatch(), edgeMean);
    xdotool("key Escape");
    EXPECT_TRUE(session->waitFor([this] { return !pointerHeld(); })) << "the grab stays";
    EXPECT_EQ(swatch(), edgeMean);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScreenPickXGapTest, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Scale" + std::to_string(std::lround(info.param * 100));
                         });

} // namespace
