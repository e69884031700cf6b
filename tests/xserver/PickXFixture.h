// The real program on a private Xvfb at a display scale, with the tools a
// test of picking from the screen needs: real input through xdotool, the
// root's pixels, patterns the X server itself keeps painted (a window's
// background pixmap, drawn again at once wherever the loupe has been), the
// monitors set with xrandr, the swatch and the loupe as the screen shows them.
#pragma once

// clang-format off
// Google Test first: Xlib defines None as a macro, which gtest's own None type must not meet.
#include <gtest/gtest.h>

#include "XServerSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testx {

struct DeviceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DeviceRect&) const = default;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool inside(const DeviceRect& outer) const {
        return x >= outer.x && y >= outer.y && x + width <= outer.x + outer.width &&
               y + height <= outer.y + outer.height;
    }
    // Device pixels from the point to the nearest pixel of the rectangle.
    double distanceTo(int px, int py) const {
        const int dx = std::max({x - px, 0, px - (x + width - 1)});
        const int dy = std::max({y - py, 0, py - (y + height - 1)});
        return std::hypot(dx, dy);
    }
};

inline std::string Hex(unsigned long colour) {
    std::ostringstream text;
    text << std::hex << colour;
    return text.str();
}

inline unsigned long PixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return ~0UL;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFUL;
    XDestroyImage(image);
    return pixel;
}

// A window of the test's own at `area` showing colourAt(x, y) at every root
// pixel, as its background: the X server repaints it itself when the loupe
// has passed over it.
inline Window PaintPattern(Display* display, const DeviceRect& area,
                           const std::function<unsigned long(int, int)>& colourAt) {
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    const Pixmap pixmap = XCreatePixmap(display, root, static_cast<unsigned>(area.width),
                                        static_cast<unsigned>(area.height),
                                        static_cast<unsigned>(DefaultDepth(display, screen)));
    XImage* image =
        XCreateImage(display, DefaultVisual(display, screen),
                     static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0, nullptr,
                     static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 32, 0);
    image->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                    static_cast<std::size_t>(area.height))); // NOLINT: XDestroyImage frees it
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            XPutPixel(image, x, y, colourAt(area.x + x, area.y + y));
        }
    }
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(area.width),
              static_cast<unsigned>(area.height));
    XFreeGC(display, gc);
    XDestroyImage(image);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = pixmap;
    const Window window =
        XCreateWindow(display, root, area.x, area.y, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixmap, &attributes);
    XFreePixmap(display, pixmap);
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

// Every root pixel a colour of its own, each channel far from its neighbours'.
inline unsigned long PatternColour(int x, int y) {
    const auto ux = static_cast<unsigned>(x);
    const auto uy = static_cast<unsigned>(y);
    const unsigned red = (ux * 37U + uy * 11U) & 0xFFU;
    const unsigned green = (ux * 13U + uy * 53U + 7U) & 0xFFU;
    const unsigned blue = (ux * 91U + uy * 29U + 101U) & 0xFFU;
    return (red << 16U) | (green << 8U) | blue;
}

// Each channel's mean over the pixels, to the nearest, halves up.
inline unsigned long MeanColour(const std::vector<unsigned long>& pixels) {
    unsigned long mean = 0;
    const auto n = static_cast<unsigned>(pixels.size());
    for (const unsigned shift : {16U, 8U, 0U}) {
        unsigned sum = 0;
        for (const unsigned long pixel : pixels) {
            sum += static_cast<unsigned>((pixel >> shift) & 0xFFU);
        }
        mean |= static_cast<unsigned long>((2 * sum + n) / (2 * n)) << shift;
    }
    return mean;
}

class PickXTest : public testing::Test {
protected:
    // Starts the server and the program at `scale`; `arrange` runs before the
    // program starts (monitors, patterns).
    void startAt(double displayScale, const std::function<void()>& arrange = {}) {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty() || FindProgram("xdotool").empty()) {
            GTEST_SKIP() << "no Xvfb or xdotool on PATH";
        }
        scale = displayScale;
        session = std::make_unique<XServerSession>(xvfb);
        ASSERT_TRUE(session->started()) << session->error();
        display = session->display();
        if (arrange) {
            arrange();
            if (testing::Test::HasFatalFailure() || testing::Test::IsSkipped()) {
                return;
            }
        }
        ASSERT_TRUE(session->startProgram(TINTWELL_BINARY, scale)) << session->error();
        const WindowPlace window = session->waitForWindow("カラー");
        ASSERT_TRUE(window.found) << "the window did not appear";
        Window child = 0;
        XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &origin[0],
                              &origin[1], &child);
        ASSERT_TRUE(session->waitFor([this] { return swatch() == 0; })) << Hex(swatch());
    }

    // Monitors as `xrandr --setmonitor` takes them: NAME W/MMxH/MM+X+Y OUTPUT.
    void setMonitors(const std::vector<std::string>& monitors) const {
        if (FindProgram("xrandr").empty()) {
            GTEST_SKIP() << "no xrandr on PATH";
        }
        // The monitors last while a client is connected, as this test is.
        for (const std::string& monitor : monitors) {
            const std::string command =
                "DISPLAY=" + session->displayName() + " xrandr --setmonitor " + monitor;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    }

    // A point of the window given in logical pixels, in device pixels of the root.
    std::pair<int, int> device(double x, double y) const {
        return {origin[0] + static_cast<int>(std::lround(x * scale)),
                origin[1] + static_cast<int>(std::lround(y * scale))};
    }
    // The swatch (4320, 2160 twips, 65 by 33 pixels) where the loupe beside
    // the pointer leaves it in sight: its middle, or else a corner; read
    // again if the loupe moved meanwhile.
    unsigned long swatch() const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::optional<DeviceRect> loupe = loupeRect();
            unsigned long seen = ~0UL;
            for (const auto& [lx, ly] : {std::pair{288.0 + 32, 144.0 + 16},
                                         {293.0, 149.0},
                                         {348.0, 149.0},
                                         {293.0, 172.0}}) {
                const auto [x, y] = device(lx, ly);
                if (!loupe || !loupe->contains(x, y)) {
                    seen = PixelAt(display, x, y);
                    break;
                }
            }
            if (loupeRect() == loupe) {
                return seen;
            }
        }
        return ~0UL;
    }
    // Whether the loupe is shown beside the pointer at (x, y) on one monitor.
    bool loupeBeside(int x, int y) const {
        const std::optional<DeviceRect> loupe = loupeRect();
        return loupe && !loupe->contains(x, y) && loupe->distanceTo(x, y) <= 24 * scale * 1.5 + 2;
    }
    bool swatchBecomes(unsigned long colour) const {
        return session->waitFor([&] { return swatch() == colour; });
    }
    // Polls until the check holds, for up to `milliseconds`.
    static bool within(int milliseconds, const std::function<bool()>& check) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (check()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return check();
    }
    void xdotool(const std::string& arguments) const {
        const std::string command = "DISPLAY=" + session->displayName() + " xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    void moveTo(int x, int y) const { xdotool("mousemove " + at(x, y)); }
    // Whether some client other than this test holds the pointer.
    bool pointerHeld() const {
        const int status = XGrabPointer(display, DefaultRootWindow(display), False, 0,
                                        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (status == GrabSuccess) {
            XUngrabPointer(display, CurrentTime);
        }
        XSync(display, False);
        return status == AlreadyGrabbed;
    }
    bool pickEnds() const {
        return session->waitFor([this] { return !pointerHeld(); });
    }
    // A press of the eyedropper's button, and the wait for its grab.
    void startPick() const {
        const auto [x, y] = device(355 + 11, 144 + 16);
        xdotool("mousemove " + at(x, y) + " click 1");
        ASSERT_TRUE(session->waitFor([this] { return pointerHeld(); })) << "no grab";
    }

    // The loupe's window on the root, in device pixels; none when not shown.
    std::optional<DeviceRect> loupeRect() const {
        const WindowPlace loupe = session->findWindow("ルーペ");
        if (!loupe.found) {
            return std::nullopt;
        }
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        // The loupe may close between the search and these questions.
        if (XGetGeometry(display, loupe.id, &root, &x, &y, &width, &height, &border, &depth) == 0 ||
            XTranslateCoordinates(display, loupe.id, root, 0, 0, &x, &y, &child) == False) {
            return std::nullopt;
        }
        return DeviceRect{x, y, static_cast<int>(width), static_cast<int>(height)};
    }
    // About eight logical pixels a cell: the nearest of ×4, ×8, ×16 and ×32.
    int defaultZoom() const { return scale < 1.25 ? 8 : 16; }
    // The middle of the loupe's centre cell at the default zoom, past its one
    // device pixel of edge; none when no loupe is shown.
    std::optional<unsigned long> loupeCentre() const {
        const std::optional<DeviceRect> loupe = loupeRect();
        if (!loupe) {
            return std::nullopt;
        }
        const int zoom = defaultZoom();
        const int cells = (loupe->width - 2) / zoom;
        const int middle = 1 + (cells / 2) * zoom + zoom / 2;
        return PixelAt(display, loupe->x + middle, loupe->y + middle);
    }

    double scale = 1;
    std::unique_ptr<XServerSession> session;
    Display* display = nullptr;
    int origin[2]{};
};

} // namespace testx
