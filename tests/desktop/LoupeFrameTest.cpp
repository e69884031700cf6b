// The frame around the loupe's sampled square, pixel by pixel, at the display
// scale the test runs at: rings as wide as the scale (black, white, black,
// outward), so that the square stands out on a pattern of any colours, a
// 1-pixel black and white checkerboard included, at every zoom.
#include "DesktopFixture.h"
#include "FakeScreen.h"
#include "desktop/pick/Loupe.h"

#include <cmath>

namespace {

constexpr QRgb Black = 0xFF000000U;
constexpr QRgb White = 0xFFFFFFFFU;

struct Pattern {
    const char* name;
    std::function<QRgb(QPoint)> colourAt;
};

const Pattern Patterns[] = {
    {"1-px checkerboard",
     [](QPoint p) { return (p.x() + p.y()) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }},
    {"1-px lines", [](QPoint p) { return p.x() % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }},
    {"black", [](QPoint) { return qRgb(0, 0, 0); }},
    {"white", [](QPoint) { return qRgb(255, 255, 255); }},
    {"grey", [](QPoint) { return qRgb(128, 128, 128); }},
    {"ramp", RampColour},
};

} // namespace

class LoupeFrameTest : public DesktopTest {
protected:
    ScreenPickBackends backends() override { return FakeScreenBackends(screen, pointer); }
    const Loupe& loupe() const { return *desktop->eyedropper().loupe(); }
    static void settle() { QCoreApplication::processEvents(); }

    // The frame's rings, each this many device pixels wide.
    int ringWidth() const {
        return std::max(1, static_cast<int>(std::lround(form->devicePixelRatioF())));
    }

    // The colours from the sampled square's edge outward along one side's
    // middle: `steps` device pixels, starting just outside the square.
    std::vector<QRgb> outward(const QRect& square, QPoint step, int steps) const {
        QPoint pixel = square.center();
        if (step.x() != 0) {
            pixel.setX(step.x() < 0 ? square.left() - 1 : square.right() + 1);
        } else {
            pixel.setY(step.y() < 0 ? square.top() - 1 : square.bottom() + 1);
        }
        std::vector<QRgb> colours;
        for (int index = 0; index < steps; ++index, pixel += step) {
            colours.push_back(loupe().picture().pixel(pixel));
        }
        return colours;
    }

    FakeScreen* screen = nullptr;
    FakePointer* pointer = nullptr;
};

TEST_F(LoupeFrameTest, TheFramesRingsAreAsWideAsTheScaleAndShowOnAnyPattern) {
    // Beyond the window, whose own pixels a pick reads as they were at its start.
    const QPoint at(1500, 1100);
    pointer->at = at;
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(loupe().isVisible());
    const int ring = ringWidth();
    std::vector<QRgb> rings;
    for (const QRgb colour : {Black, White, Black}) {
        rings.insert(rings.end(), static_cast<std::size_t>(ring), colour);
    }
    for (const Pattern& pattern : Patterns) {
        screen->colourAt = pattern.colourAt;
        for (const int zoom : {16, 32}) {
            while (loupe().zoom() != zoom) {
                pointer->turnWheel(loupe().zoom() < zoom ? 1 : -1);
                settle();
            }
            for (int side = 1; side <= 5; side += 2) {
                SCOPED_TRACE(testing::Message()
                             << pattern.name << ", ×" << zoom << ", " << side << " × " << side);
                while (SampleSide(desktop->eyedropper().sample()) != side) {
                    pointer->press(PickPointer::Key::NextSample);
                    settle();
                }
                pointer->moveTo(at);
                settle();
                const int half = side / 2;
                const QRect square =
                    loupe().cellRect({-half, -half}).united(loupe().cellRect({half, half}));
                for (const QPoint step :
                     {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                    EXPECT_EQ(outward(square, step, 3 * ring), rings)
                        << "outward " << step.x() << "," << step.y();
                }
                // The square's own cells keep their colour up to the frame.
                for (const QPoint corner : {square.topLeft(), square.bottomRight()}) {
                    const QPoint offset((corner.x() - loupe().cellRect({0, 0}).x()) / zoom,
                                        (corner.y() - loupe().cellRect({0, 0}).y()) / zoom);
                    EXPECT_EQ(loupe().picture().pixel(corner),
                              pattern.colourAt(at + offset) | 0xFF000000U);
                }
            }
        }
    }
    pointer->press(PickPointer::Key::Cancel);
    settle();
}
