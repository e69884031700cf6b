// The eyedropper under a demanding user on a real X server: the real program
// under a private Xvfb at display scales 1, 1.5 and 2, real input through
// xdotool (XTEST), monitors of odd sizes with gaps between them (xrandr
// --setmonitor), and patterns the test paints itself.
#include "PickXFixture.h"

#include <X11/extensions/Xfixes.h>
#include <sstream>

namespace {

using testx::DeviceRect;
using testx::Hex;
using testx::MeanColour;
using testx::PatternColour;
using testx::PixelAt;

std::string ScaleName(const testing::TestParamInfo<double>& info) {
    return "Scale" + std::to_string(std::lround(info.param * 100));
}

void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class EyedropperXTest : public testx::PickXTest, public testing::WithParamInterface<double> {
protected:
    void SetUp() override { startAt(GetParam()); }

    // The swatch's left edge, where the loupe beside a pointer over the
    // fields never comes.
    unsigned long swatchEdge() const {
        const auto [x, y] = device(291.5, 160);
        return PixelAt(display, x, y);
    }
    // The swatch's left edge for a while: every colour it showed.
    std::vector<unsigned long> swatchOver(int milliseconds) const {
        std::vector<unsigned long> seen;
        for (int waited = 0; waited < milliseconds; waited += 50) {
            seen.push_back(swatchEdge());
            Pause(50);
        }
        return seen;
    }
};

// Where the window shows digits and captions that a preview writes anew:
// points over the hex field's first digit and the rest of its digits, over
// each decimal field's digit and the luminance's, a caption and a frame;
// in logical pixels of the window.
std::vector<std::pair<double, double>> PointsOverTheTexts() {
    std::vector<std::pair<double, double>> points;
    for (double x = 296; x <= 307; x += 1.5) { // the hex field's first digit
        for (const double y : {125.5, 128.5, 131.5}) {
            points.emplace_back(x, y);
        }
    }
    for (double x = 310; x <= 343; x += 4.5) { // its other digits
        points.emplace_back(x, 128.5);
    }
    for (const double top : {8.0, 32.0, 56.0, 80.0}) { // R, G, B and the luminance
        for (const auto& [x, y] : {std::pair{344.5, 7.5}, {346.5, 10.5}, {348.5, 5.5}}) {
            points.emplace_back(x, top + y);
        }
    }
    points.emplace_back(300.5, 108.5); // the hex field's caption
    points.emplace_back(288.5, 160.5); // the swatch's sunken frame
    return points;
}

TEST_P(EyedropperXTest, OverItsOwnFieldsTheWindowShowsThePickWhatTheScreenShowedAtItsStart) {
    // A first pick and a cancel leave the focus where the second pick finds it.
    startPick();
    xdotool("key Escape");
    ASSERT_TRUE(pickEnds());
    std::vector<std::pair<int, int>> points;
    std::vector<unsigned long> before;
    for (const auto& [x, y] : PointsOverTheTexts()) {
        points.push_back(device(x, y));
        before.push_back(PixelAt(display, points.back().first, points.back().second));
    }
    startPick();
    std::vector<std::string> fed;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const auto [x, y] = points[index];
        moveTo(x, y);
        const bool shown = within(1500, [&] { return swatchEdge() == before[index]; });
        const std::vector<unsigned long> seen = swatchOver(600);
        const bool steady = std::ranges::all_of(
            seen, [&](unsigned long colour) { return colour == before[index]; });
        if (!shown || !steady) {
            std::ostringstream report;
            report << at(x, y) << " (" << Hex(before[index]) << "):";
            for (const unsigned long colour : seen) {
                report << ' ' << Hex(colour);
            }
            fed.push_back(report.str());
        }
    }
    xdotool("key Escape");
    EXPECT_TRUE(pickEnds());
    EXPECT_TRUE(fed.empty()) << fed.size() << " of " << points.size()
                             << " points fed on themselves, the first " << fed.front();
}

// Two flicks of the pointer: a move, and in the same breath the press, which
// lands where the loupe was drawn for the move before.
TEST_P(EyedropperXTest, APressTakesAtItsOwnPlaceWhereverTheLoupeWasAMomentBefore) {
    const DeviceRect pattern{1300, 400, 400, 400};
    testx::PaintPattern(display, pattern, PatternColour);
    startPick();
    moveTo(1400, 480);
    const int past = static_cast<int>(std::lround(24 * scale)) + 6;
    const int x = 1400 + past;
    const int y = 480 + past;
    ASSERT_TRUE(session->waitFor([&] {
        const std::optional<DeviceRect> loupe = loupeRect();
        return loupe && loupe->contains(x, y);
    })) << "the loupe is not beside the pointer";
    xdotool("mousemove " + at(x, y) + " click 1");
    EXPECT_TRUE(pickEnds()) << "the press did not end the pick";
    EXPECT_TRUE(swatchBecomes(PatternColour(x, y)))
        << Hex(swatch()) << " for " << Hex(PatternColour(x, y));
}

// A colour taken from the screen first, then a pick over the window's own
// parts: the click takes what the loupe and the views showed there.
TEST_P(EyedropperXTest, AClickOverTheWindowsOwnPartsTakesWhatTheLoupeShowed) {
    constexpr unsigned long start = 0xC04080;
    testx::PaintPattern(display, {1300, 400, 60, 60}, [](int, int) { return start; });
    startPick();
    xdotool("mousemove 1330 430 click 1");
    ASSERT_TRUE(swatchBecomes(start)) << Hex(swatch());
    ASSERT_TRUE(pickEnds());
    const struct {
        const char* what;
        double x, y; // logical pixels of the window
    } places[] = {
        {"the colour map", 60.5, 150.5},
        {"the bar", 240.5, 200.5},
        {"the hex field's background", 291.5, 128.5},
        {"a caption", 300.5, 108.5},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        const unsigned long colourBefore = swatch();
        startPick();
        // Plain copies: a lambda may not capture a structured binding (clang 14).
        const auto [placeX, placeY] = device(place.x, place.y);
        const auto x = placeX;
        const auto y = placeY;
        moveTo(x, y);
        // The loupe window moves before it repaints, so one frame may show the
        // last place's pixels beside the new one: wait until two reads agree.
        unsigned long shown = ~0UL;
        const auto settled = [&] {
            const unsigned long seen = swatch();
            return loupeBeside(x, y) && loupeCentre() == seen ? seen : ~0UL;
        };
        EXPECT_TRUE(session->waitFor([&] {
            shown = settled();
            Pause(100);
            return shown != ~0UL && settled() == shown;
        })) << "the loupe shows "
            << Hex(loupeCentre().value_or(~0UL)) << ", the swatch " << Hex(swatch());
        xdotool("click 1");
        EXPECT_TRUE(pickEnds());
        Pause(300);
        EXPECT_EQ(swatch(), shown)
            << Hex(swatch()) << " for " << Hex(shown) << ", was " << Hex(colourBefore);
    }
}

// The crosshair as the X server shows it during a pick, read through XFixes:
// drawn for the display's scale, its hot spot in the middle of a clear gap
// between black arms.
TEST_P(EyedropperXTest, TheCrosshairIsDrawnForTheDisplaysScale) {
    int eventBase = 0;
    int errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase));
    int major = 4;
    int minor = 0;
    XFixesQueryVersion(display, &major, &minor);
    startPick();
    moveTo(1500, 600);
    const std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(display),
                                                                   XFree);
    ASSERT_TRUE(image);
    const int side = 2 * static_cast<int>(std::lround(11 * scale + 0.01)) + 1;
    EXPECT_EQ(image->width, side);
    EXPECT_EQ(image->height, side);
    EXPECT_EQ(image->xhot, side / 2);
    EXPECT_EQ(image->yhot, side / 2);
    const auto pixel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
            return 0UL;
        }
        return image->pixels[y * image->width + x] & 0xFFFFFFFFUL;
    };
    const int hot = image->xhot;
    EXPECT_EQ(pixel(hot, hot) >> 24, 0U) << "the hot spot is clear";
    const int arm = static_cast<int>(std::lround(6 * scale));
    for (const auto& [x, y] :
         {std::pair{hot - arm, hot}, {hot + arm, hot}, {hot, hot - arm}, {hot, hot + arm}}) {
        EXPECT_EQ(pixel(x, y), 0xFF000000UL) << "the arm at " << at(x, y);
    }
    xdotool("key Escape");
    EXPECT_TRUE(pickEnds());
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, EyedropperXTest, testing::Values(1.0, 1.5, 2.0), ScaleName);

// The program's own hold of the mouse and its own menu are no other program's.
class EyedropperXOwnGrabTest : public EyedropperXTest {};

TEST_P(EyedropperXOwnGrabTest, CtrlPDuringTheMapsOwnDragBlamesNoOtherProgram) {
    const auto [x, y] = device(112, 112);
    moveTo(x, y);
    xdotool("mousedown 1 mousemove_relative 6 4 key ctrl+p");
    Pause(1000);
    EXPECT_FALSE(session->findWindow("Tintwell").found) << "a message blames another program";
    xdotool("mouseup 1");
    Pause(500);
    EXPECT_FALSE(session->findWindow("Tintwell").found) << "a message blames another program";
    if (pointerHeld()) {
        xdotool("key Escape"); // the drag ended and a pick began
    }
    EXPECT_TRUE(pickEnds());
}

TEST_P(EyedropperXOwnGrabTest, CtrlPWhileTheColourMenuIsOpenClosesItAndPicks) {
    const auto [x, y] = device(288 + 32, 144 + 16);
    moveTo(x, y);
    xdotool("click 3");
    ASSERT_TRUE(session->waitFor([this] { return pointerHeld(); })) << "no menu";
    xdotool("key ctrl+p");
    EXPECT_TRUE(session->waitFor([this] { return loupeRect().has_value(); })) << "no pick";
    moveTo(1500, 600);
    xdotool("key Escape");
    EXPECT_TRUE(pickEnds());
    EXPECT_FALSE(loupeRect().has_value());
    EXPECT_EQ(swatch(), 0UL);
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, EyedropperXOwnGrabTest, testing::Values(1.0, 2.0),
                         ScaleName);

// Two monitors, side by side, whose sizes no display scale divides: LEFT
// (W × 1200 at 0, 0) and RIGHT (1000 × 901 at 1200, 0), every root pixel
// beside and below them in no monitor.
struct Layout {
    double scale;
    int leftWidth;
};

// For the tests' names in ctest's listing.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << "scale " << layout.scale << ", LEFT " << layout.leftWidth << " wide";
}

std::string LayoutName(const testing::TestParamInfo<Layout>& info) {
    return "Scale" + std::to_string(std::lround(info.param.scale * 100)) + "Left" +
           std::to_string(info.param.leftWidth);
}

constexpr DeviceRect RightMonitor{1200, 0, 1000, 901};

class EyedropperXOddMonitorsTest : public testx::PickXTest,
                                   public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        leftWidth = GetParam().leftWidth;
        startAt(GetParam().scale, [this] {
            setMonitors({"LEFT " + std::to_string(leftWidth) + "/260x1200/300+0+0 screen",
                         "RIGHT 1000/260x901/230+1200+0 none"});
            if (HasFatalFailure() || IsSkipped()) {
                return;
            }
            testx::PaintPattern(display, {leftWidth - 20, 980, 40, 40}, PatternColour);
            testx::PaintPattern(display, {1480, 880, 40, 40}, PatternColour);
        });
    }
    DeviceRect left() const { return {0, 0, leftWidth, 1200}; }

    // The sample chosen with S, which stays from one pick to the next.
    void chooseSample(int side) {
        const int index = side / 2; // 1, 3, 5 → 0, 1, 2
        while (sample_ != index) {
            xdotool("key s");
            sample_ = (sample_ + 1) % 3;
        }
    }

    int leftWidth = 0;

private:
    int sample_ = 0;
};

TEST_P(EyedropperXOddMonitorsTest, APickCountsTheMonitorsInDevicePixelsAsTheServerHasThem) {
    const int edge = leftWidth - 1; // LEFT's last column
    const struct {
        const char* what;
        int x, y, side;
        std::vector<std::pair<int, int>> pixels; // none: nothing to take
    } cases[] = {
        {"LEFT's last column", edge, 1000, 1, {{edge, 1000}}},
        {"the first column of the gap", leftWidth, 1000, 1, {}},
        {"3 × 3 on LEFT's last column",
         edge,
         1000,
         3,
         {{edge - 1, 999},
          {edge, 999},
          {edge - 1, 1000},
          {edge, 1000},
          {edge - 1, 1001},
          {edge, 1001}}},
        {"RIGHT's last row", 1500, 900, 1, {{1500, 900}}},
        {"the first row below RIGHT", 1500, 901, 1, {}},
        {"3 × 3 on RIGHT's last row",
         1500,
         900,
         3,
         {{1499, 899}, {1500, 899}, {1501, 899}, {1499, 900}, {1500, 900}, {1501, 900}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long before = swatch();
        startPick();
        chooseSample(c.side);
        moveTo(c.x, c.y);
        if (c.pixels.empty()) {
            Pause(500);
            xdotool("click 1");
            Pause(500);
            EXPECT_TRUE(pointerHeld()) << "a take of a pixel no monitor shows ended the pick";
            EXPECT_EQ(swatch(), before) << Hex(swatch());
            xdotool("key Escape");
            EXPECT_TRUE(pickEnds());
            EXPECT_EQ(swatch(), before) << Hex(swatch());
            continue;
        }
        std::vector<unsigned long> colours;
        for (const auto& [x, y] : c.pixels) {
            colours.push_back(PatternColour(x, y));
        }
        const unsigned long expected = MeanColour(colours);
        EXPECT_TRUE(swatchBecomes(expected))
            << "live: " << Hex(swatch()) << " for " << Hex(expected);
        xdotool("click 1");
        EXPECT_TRUE(pickEnds());
        EXPECT_TRUE(swatchBecomes(expected)) << Hex(swatch()) << " for " << Hex(expected);
    }
}

// The loupe on the monitor that holds the pointer, or the nearest, beside it.
TEST_P(EyedropperXOddMonitorsTest, TheLoupeStaysOnTheMonitorBesideThePointerEvenInAGap) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> moves;
    } cases[] = {
        {"one pixel left of RIGHT", {{1199, 600}}},
        {"from LEFT into the gap below RIGHT", {{1100, 600}, {1500, 1000}}},
        {"LEFT's right edge", {{leftWidth - 1, 600}}},
        {"RIGHT's bottom right corner", {{2199, 900}}},
        {"far below RIGHT", {{1700, 1700}}},
        {"LEFT's bottom left corner", {{0, 1199}}},
    };
    startPick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [x, y] : c.moves) {
            moveTo(x, y);
        }
        // Plain copies: a lambda may not capture a structured binding (clang 14).
        const auto [lastX, lastY] = c.moves.back();
        const auto x = lastX;
        const auto y = lastY;
        const DeviceRect monitors[] = {left(), RightMonitor};
        const DeviceRect* nearest = &monitors[0];
        for (const DeviceRect& monitor : monitors) {
            if (monitor.distanceTo(x, y) < nearest->distanceTo(x, y)) {
                nearest = &monitor;
            }
        }
        // Beside: no farther than its offset of 24 logical pixels on both axes.
        const double beside = nearest->distanceTo(x, y) + 24 * scale * std::sqrt(2.0) + 2;
        std::optional<DeviceRect> loupe;
        const bool placed = session->waitFor([&] {
            loupe = loupeRect();
            return loupe && loupe->inside(*nearest) && !loupe->contains(x, y) &&
                   loupe->distanceTo(x, y) <= beside;
        });
        EXPECT_TRUE(placed) << "pointer " << at(x, y) << ", loupe "
                            << (loupe
                                    ? at(loupe->x, loupe->y) + " " + at(loupe->width, loupe->height)
                                    : std::string("none"));
    }
    xdotool("key Escape");
    EXPECT_TRUE(pickEnds());
}

INSTANTIATE_TEST_SUITE_P(OddSizes, EyedropperXOddMonitorsTest,
                         testing::Values(Layout{1, 1001}, Layout{2, 1001}, Layout{1.5, 1000}),
                         LayoutName);

} // namespace
