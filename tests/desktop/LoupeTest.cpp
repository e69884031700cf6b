// The loupe's zoom, the sample a pick takes and what lies beyond the screen,
// on the real window with a screen and a pointer of the test's own: what the
// loupe draws, what it says, what the views show live and what a take leaves.
#include "desktop/pick/Loupe.h"

#include "DesktopFixture.h"
#include "FakeScreen.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Key = PickPointer::Key;

QString Digits(QRgb colour) {
    return QStringLiteral("%1").arg(colour & 0xFFFFFFU, 6, 16, QLatin1Char('0')).toUpper();
}

// Each channel's mean over the square's pixels on the screen, to the nearest
// (halves up); none when no pixel is on it.
std::optional<QRgb> ExpectedMean(const FakeScreen& screen, QPoint centre, int side) {
    double sums[3]{};
    int count = 0;
    for (int y = centre.y() - side / 2; y <= centre.y() + side / 2; ++y) {
        for (int x = centre.x() - side / 2; x <= centre.x() + side / 2; ++x) {
            if (screen.bounds.contains(x, y)) {
                const QRgb pixel = screen.colourAt(QPoint(x, y));
                sums[0] += qRed(pixel);
                sums[1] += qGreen(pixel);
                sums[2] += qBlue(pixel);
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    const auto mean = [count](double sum) {
        return static_cast<int>(std::floor(sum / count + 0.5));
    };
    return qRgb(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}

// The square of cells a sample takes, in device pixels of the picture.
QRect SampledSquare(const Loupe& loupe, int side) {
    const int half = side / 2;
    return loupe.cellRect(QPoint(-half, -half)).united(loupe.cellRect(QPoint(half, half)));
}

// The two rings of the frame just outside a square: black inside, white outside.
std::optional<QRgb> FrameColour(const QRect& square, QPoint pixel) {
    const auto onRing = [pixel](const QRect& ring) {
        return ring.contains(pixel) && !ring.adjusted(1, 1, -1, -1).contains(pixel);
    };
    if (onRing(square.adjusted(-1, -1, 1, 1))) {
        return 0xFF000000U;
    }
    if (onRing(square.adjusted(-2, -2, 2, 2))) {
        return 0xFFFFFFFFU;
    }
    return std::nullopt;
}

// Every cell of the loupe against the screen around `at`: a cell of a pixel
// on the screen is one block of its colour; one beyond it is the hatch, and
// never one colour; the frame lies around the sampled square.
::testing::AssertionResult CellsShow(const Loupe& loupe, const FakeScreen& screen, QPoint at,
                                     int sampleSide) {
    const QImage& picture = loupe.picture();
    const int zoom = loupe.zoom();
    const int half = loupe.cells() / 2;
    const QRect square = SampledSquare(loupe, sampleSide);
    if (picture.width() != loupe.cells() * zoom + 2) {
        return ::testing::AssertionFailure() << "the picture is " << picture.width() << " wide";
    }
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const QPoint pixelOnScreen = at + QPoint(dx, dy);
            const bool onScreen = screen.bounds.contains(pixelOnScreen);
            const QRect cell(1 + (half + dx) * zoom, 1 + (half + dy) * zoom, zoom, zoom);
            std::set<QRgb> shown;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QPoint pixel(x, y);
                    const std::optional<QRgb> frame = FrameColour(square, pixel);
                    const QRgb expected =
                        frame ? *frame
                              : (onScreen ? screen.colourAt(pixelOnScreen) | 0xFF000000U
                                          : Loupe::OffScreenPixel(pixel));
                    if (picture.pixel(pixel) != expected) {
                        return ::testing::AssertionFailure()
                               << "cell " << dx << "," << dy << " at " << x << "," << y << " shows "
                               << std::hex << picture.pixel(pixel) << " for " << expected;
                    }
                    if (!frame) {
                        shown.insert(picture.pixel(pixel));
                    }
                }
            }
            const bool touchesFrame =
                cell.adjusted(-2, -2, 2, 2).intersects(square) && !square.contains(cell);
            if (!onScreen && !touchesFrame && shown.size() < 2) {
                return ::testing::AssertionFailure()
                       << "cell " << dx << "," << dy << " beyond the screen is one colour";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

class LoupeTest : public DesktopTest {
protected:
    ScreenPickBackends backends() override { return FakeScreenBackends(screen, pointer); }

    Eyedropper& picker() const { return desktop->eyedropper(); }
    const Loupe& loupe() const { return *picker().loupe(); }
    double ratio() const { return form->devicePixelRatioF(); }

    // The preview runs from the event loop, once per burst of moves.
    static void settle() { QCoreApplication::processEvents(); }
    void startPickAt(QPoint device) {
        pointer->at = device;
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        settle();
        ASSERT_TRUE(picker().picking());
        ASSERT_TRUE(loupe().isVisible());
    }
    void press(Key key) {
        pointer->press(key);
        settle();
    }
    void chooseSample(PickSample sample) {
        for (int presses = 0; presses < 3 && picker().sample() != sample; ++presses) {
            press(Key::NextSample);
        }
        ASSERT_EQ(picker().sample(), sample);
    }

    FakeScreen* screen = nullptr;
    FakePointer* pointer = nullptr;
};

TEST_F(LoupeTest, TheWheelAndThePlusAndMinusKeysStepTheZoomBetweenItsLimits) {
    const QPoint at(300, 200);
    startPickAt(at);
    const int firstZoom = loupe().zoom();
    EXPECT_EQ(firstZoom, ratio() < 1.25 ? 8 : 16) << "about eight logical pixels a cell";
    EXPECT_EQ(loupe().cells(), ratio() == 1.5 ? 13 : 15);
    const QString shown = text(QStringLiteral("txtHex"));
    EXPECT_EQ(shown, Digits(RampColour(at)));

    const struct {
        const char* what;
        std::function<void()> act;
        int steps; // of Loupe::Zooms, from the one before
    } turns[] = {
        {"wheel away", [this] { pointer->turnWheel(1); }, 1},
        {"+", [this] { pointer->press(Key::ZoomIn); }, 1},
        {"wheel away at the end", [this] { pointer->turnWheel(1); }, 1},
        {"+ at the end", [this] { pointer->press(Key::ZoomIn); }, 1},
        {"−", [this] { pointer->press(Key::ZoomOut); }, -1},
        {"wheel towards", [this] { pointer->turnWheel(-1); }, -1},
        {"− again", [this] { pointer->press(Key::ZoomOut); }, -1},
        {"three notches towards", [this] { pointer->turnWheel(-3); }, -3},
        {"− at the end", [this] { pointer->press(Key::ZoomOut); }, -1},
    };
    const auto& zooms = Loupe::Zooms;
    auto index = std::find(zooms.begin(), zooms.end(), firstZoom) - zooms.begin();
    int cellsBefore = loupe().cells();
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.what);
        const int zoomBefore = loupe().zoom();
        turn.act();
        settle();
        index = std::clamp<std::ptrdiff_t>(index + turn.steps, 0, zooms.size() - 1);
        const int zoom = zooms.at(static_cast<std::size_t>(index));
        EXPECT_EQ(loupe().zoom(), zoom);
        const int cells = loupe().cells();
        EXPECT_EQ(cells % 2, 1);
        EXPECT_GE(cells, 7) << "room for a 5 × 5 sample and its neighbours";
        if (zoom > zoomBefore) {
            EXPECT_LE(cells, cellsBefore) << "fewer cells, never more, at a larger zoom";
        }
        cellsBefore = cells;
        // About the same size on the screen at every zoom.
        const double logicalWidth = loupe().width();
        EXPECT_GE(logicalWidth, 110);
        EXPECT_LE(logicalWidth, 230);
        EXPECT_TRUE(CellsShow(loupe(), *screen, at, 1));
        EXPECT_EQ(text(QStringLiteral("txtHex")), shown) << "the zoom changes no colour";
    }
    EXPECT_EQ(loupe().zoom(), 4);
    press(Key::Take);
    EXPECT_FALSE(picker().picking());
    EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(RampColour(at)));
    startPickAt(at);
    EXPECT_EQ(loupe().zoom(), 4) << "the next pick keeps the zoom chosen";
    press(Key::Cancel);
}

TEST_F(LoupeTest, TheSampleKeyTakesTheMeanOfTheSquaresPixelsOnTheScreen) {
    // Colours whose means need rounding in every channel.
    screen->colourAt = [](QPoint device) {
        const int x = device.x();
        const int y = device.y();
        return qRgb((x * x + 3 * y) & 0xFF, (5 * x + 7 * y * y) & 0xFF, (x * y + 11) & 0xFF);
    };
    const QString before = text(QStringLiteral("txtHex"));
    const struct {
        PickSample sample;
        QPoint at;
        const char* label;
    } cases[] = {
        {PickSample::OnePixel, {100, 60}, "1画素"},
        {PickSample::Mean3, {100, 60}, "3×3平均"},
        {PickSample::Mean5, {100, 60}, "5×5平均"},
        {PickSample::Mean3, {0, 0}, "3×3平均"},       // four pixels on the screen
        {PickSample::Mean5, {0, 0}, "5×5平均"},       // nine
        {PickSample::Mean5, {1599, 1199}, "5×5平均"}, // the opposite corner
        {PickSample::Mean3, {1599, 500}, "3×3平均"},  // six
        {PickSample::Mean3, {-1, 30}, "3×3平均"},     // three, the centre beyond the screen
        {PickSample::Mean5, {-2, 30}, "5×5平均"},     // five
        {PickSample::OnePixel, {-1, 30}, "1画素"},    // nothing to take
        {PickSample::Mean3, {-2, 30}, "3×3平均"},     // nothing to take
        {PickSample::Mean5, {30, 1201}, "5×5平均"},   // five, the rest below the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << " at " << c.at.x() << "," << c.at.y());
        startPickAt({400, 400});
        chooseSample(c.sample);
        pointer->moveTo(c.at);
        settle();
        const std::optional<QRgb> mean = ExpectedMean(*screen, c.at, SampleSide(c.sample));
        const QString label = QString::fromUtf8(c.label);
        if (mean) {
            EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(*mean)) << "live";
            EXPECT_EQ(loupe().caption(),
                      QLatin1Char('#') + Digits(*mean) + QStringLiteral("  ") + label);
        } else {
            EXPECT_EQ(text(QStringLiteral("txtHex")), before) << "nothing under the pointer";
            EXPECT_EQ(loupe().caption(), QStringLiteral("画面の外  ") + label);
        }
        EXPECT_TRUE(CellsShow(loupe(), *screen, c.at, SampleSide(c.sample)));
        press(Key::Take);
        if (mean) {
            EXPECT_FALSE(picker().picking());
            EXPECT_EQ(text(QStringLiteral("txtHex")), Digits(*mean));
            // Back to where the next case expects the window to start.
            auto* hex = control<forms::TextBox>(QStringLiteral("txtHex"));
            QTest::mouseClick(hex, Qt::LeftButton);
            QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(hex, before);
        } else {
            EXPECT_TRUE(picker().picking()) << "a take of nothing goes on picking";
            pointer->click();
            settle();
            EXPECT_TRUE(picker().picking());
            press(Key::Cancel);
            EXPECT_FALSE(picker().picking());
        }
        EXPECT_EQ(text(QStringLiteral("txtHex")), before);
    }
}

TEST_F(LoupeTest, HalvesOfAMeanRoundUpAndEachChannelOnItsOwn) {
    // A screen of two by two device pixels, all of it inside every sample.
    screen->bounds = QRect(0, 0, 2, 2);
    const QRgb pixels[2][2] = {{qRgb(0, 0, 255), qRgb(1, 0, 254)},
                               {qRgb(0, 0, 255), qRgb(1, 1, 255)}};
    screen->colourAt = [&pixels](QPoint device) { return pixels[device.y()][device.x()]; };
    startPickAt({0, 0});
    chooseSample(PickSample::Mean3);
    // Red 2/4 rounds up to 1, green 1/4 down to 0, blue 1019/4 up to 255.
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0100FF"));
    chooseSample(PickSample::Mean5);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0100FF"));
    chooseSample(PickSample::OnePixel);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0000FF"));
    pointer->moveTo({1, 1});
    chooseSample(PickSample::Mean3);
    press(Key::Take);
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("0100FF"));
}

TEST_F(LoupeTest, WhatLiesBeyondTheScreenIsHatchedAtEveryZoomAndNamedNoColour) {
    // A grey exactly like the old filling of the cells beyond the screen.
    screen->colourAt = [](QPoint) { return qRgb(0x80, 0x80, 0x80); };
    startPickAt({0, 600});
    for (int turn = 0; turn < 4; ++turn) {
        pointer->turnWheel(-1);
    }
    settle();
    for (const int zoom : Loupe::Zooms) {
        SCOPED_TRACE(zoom);
        ASSERT_EQ(loupe().zoom(), zoom);
        for (const QPoint at :
             {QPoint(0, 600), QPoint(3, 0), QPoint(-1, 600), QPoint(1599, 1199)}) {
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
            pointer->moveTo(at);
            settle();
            EXPECT_TRUE(CellsShow(loupe(), *screen, at, 1));
            EXPECT_EQ(loupe().caption().startsWith(QLatin1Char('#')), screen->bounds.contains(at))
                << loupe().caption().toStdString();
        }
        pointer->turnWheel(1);
        settle();
    }
    // The hatch is crisp: two colours only, and neither of them the grey.
    pointer->moveTo({0, 600});
    settle();
    std::set<QRgb> hatch;
    const QRect cell = loupe().cellRect(QPoint(-2, 0));
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            hatch.insert(loupe().picture().pixel(x, y));
        }
    }
    EXPECT_EQ(hatch.size(), 2U);
    EXPECT_EQ(hatch.count(0xFF808080U), 0U);
    press(Key::Cancel);
}
