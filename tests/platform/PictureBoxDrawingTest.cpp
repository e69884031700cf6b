// Drawing into a picture box's persistent picture, read back pixel by pixel.
#include "PicturePixels.h"
#include "platform/PictureBox.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace forms {
namespace {

using test::packedAt;
using test::penWidthOf;
using test::pixelsAre;

// Draws boxes, lines and circles into a picture box and compares the device pixels with positions
// worked out from its scale, at whatever device pixel ratio the test runs. The map fixture spreads
// a 0..255 user scale over 209 logical pixels, so cell edges seldom meet pixel edges; the pixel
// fixture, and the circle fixture built on it, count in logical pixels. Expected coverage is often
// a predicate that pixelsAre checks over the whole picture. Shapes stay in the picture and move
// the last point, so loops that need plain paper call Cls before each case.
constexpr Long sentinel = 0x030201;
constexpr Long ink = 0x00C0FF;
constexpr Long paper = 0x404040;

// Neighbouring cells differ by 4 in red or green, so a pixel taken by the wrong cell shows. Index
// 51 gives 204, still within a byte, and the fixed blue of 200 keeps cells apart from the
// sentinel.
Long cellColour(int column, int row) {
    return RGB(static_cast<Integer>(column * 4), static_cast<Integer>(row * 4), 200);
}

// The map: a 209 x 209 box whose user scale runs 0..255 both ways.
class PictureBoxDrawingMapTest : public testing::Test {
protected:
    PictureBoxDrawingMapTest() {
        box_.resize(209, 209);
        box_.Scale(0, 0, 255, 255);
        box_.setBackColor(paper);
    }
    // The user point at the centre of a device pixel.
    QPointF centreOf(int x, int y) const {
        // The picture's size in device pixels is the extent, so this holds at any ratio. With 209
        // device pixels, pixel 0 has its centre at 0.5 * 255 / 209, about 0.61.
        return box_.userScale().toUser({x + 0.5, y + 0.5}, QSizeF(box_.picture().size()));
    }

    PictureBox box_;
};

// Cells that share edges cover every pixel exactly once: drawn in either
// order, each pixel shows the cell whose user interval holds its centre.
TEST_F(PictureBoxDrawingMapTest, GridOfCellsCoversEveryPixelOnce) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "drawn backwards" : "drawn forwards");
        box_.FilledBox(0, 0, 255, 255, sentinel);
        // 51 cells of 5 units already fill 0..255; row and column 51 start at 255 and must leave
        // the picture as it is. Drawing backwards makes the other neighbour the later one at each
        // shared edge, which exposes an overlap that one order alone would cover up.
        for (int index = 0; index < 52 * 52; ++index) {
            const int cell = backwards ? 52 * 52 - 1 - index : index;
            const int column = cell % 52;
            const int row = cell / 52;
            box_.FilledBox(static_cast<Single>(column * 5), static_cast<Single>(row * 5),
                           static_cast<Single>(column * 5 + 5), static_cast<Single>(row * 5 + 5),
                           cellColour(column, row));
        }
        const QImage& picture = box_.picture();
        ASSERT_EQ(picture.size(), QSize(209, 209) * box_.devicePixelRatioF());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QPointF centre = centreOf(x, y);
                // Truncation picks the cell whose half-open interval holds the centre. With 209
                // device pixels, pixel 3 has its centre at 4.27 and belongs to column 0; pixel 4,
                // at 5.49, belongs to column 1.
                ASSERT_EQ(packedAt(picture, x, y), cellColour(static_cast<int>(centre.x() / 5),
                                                              static_cast<int>(centre.y() / 5)))
                    << "device pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(PictureBoxDrawingMapTest, LaterBoxesCoverEarlierOnes) {
    const Long first = RGB(255, 0, 0);
    const Long second = RGB(0, 0, 255);
    box_.FilledBox(20, 20, 100, 100, first);
    // These corners run backwards and still span 60..140, so 80 lies in both boxes, 120 only in
    // the second and 150 in neither.
    box_.FilledBox(140, 140, 60, 60, second);
    EXPECT_EQ(box_.Point(30, 30), first);
    EXPECT_EQ(box_.Point(80, 80), second);
    EXPECT_EQ(box_.Point(120, 120), second);
    EXPECT_EQ(box_.Point(150, 150), paper);
}

// Device pixels whose centres lie in the box the two corners span.
test::PixelPredicate coveredBy(const PictureBox& box, QPointF corner1, QPointF corner2) {
    const QSizeF extent(box.picture().size());
    const QPointF device1 = box.userScale().toSurface(corner1, extent);
    const QPointF device2 = box.userScale().toSurface(corner2, extent);
    // The device corners are captured by value, so the predicate keeps the scale that was in force
    // when it was made.
    return [=](int x, int y) {
        const double cx = x + 0.5;
        const double cy = y + 0.5;
        // The lower edge is included and the upper one excluded, so two boxes sharing an edge
        // never both claim a centre that lies on it. Taking min and max accepts corners in either
        // order, and equal coordinates cover no pixel.
        return std::min(device1.x(), device2.x()) <= cx &&
               cx < std::max(device1.x(), device2.x()) &&
               std::min(device1.y(), device2.y()) <= cy && cy < std::max(device1.y(), device2.y());
    };
}

// With 209 device pixels, the first case starts at x = 250 * 209 / 255, about 204.9, and ends at y
// of about 16.4, which leaves columns 205 to 208 and rows 0 to 15. In the flipped case y = 10 is
// near the bottom and -40 below it, which leaves rows 201 to 208.
TEST_F(PictureBoxDrawingMapTest, BoxesAreCutAtThePictureEdges) {
    const struct {
        const char* name;
        QPointF corner1;
        QPointF corner2;
        bool flipped;
    } cases[] = {
        {"past the right and top edges", {250, -20}, {400, 20}, false},
        {"corners given backwards", {100, 90}, {50, 10}, false},
        {"wholly outside", {-50, -50}, {-10, -10}, false},
        {"no width", {10, 10}, {10, 100}, false},
        {"past the bottom edge, flipped scale", {30, 10}, {60, -40}, true},
        {"past every edge", {-1000, -1000}, {1000, 1000}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Set for each case, or the flipped scale would carry over, and set before coveredBy runs,
        // which reads the scale at that moment.
        box_.Scale(0, test.flipped ? 255 : 0, 255, test.flipped ? 0 : 255);
        box_.Cls();
        box_.FilledBox(static_cast<Single>(test.corner1.x()), static_cast<Single>(test.corner1.y()),
                       static_cast<Single>(test.corner2.x()), static_cast<Single>(test.corner2.y()),
                       ink);
        EXPECT_EQ(box_.picture().size(), QSize(209, 209) * box_.devicePixelRatioF());
        EXPECT_TRUE(
            pixelsAre(box_.picture(), coveredBy(box_, test.corner1, test.corner2), ink, paper));
    }
}

// Every width of box, narrow ones included, covers exactly its pixels.
TEST_F(PictureBoxDrawingMapTest, BoxesOfEveryWidthCoverTheirPixels) {
    box_.setScaleMode(vbPixels);
    for (int width = 1; width <= 12; ++width) {
        SCOPED_TRACE(width);
        box_.Cls();
        // The loop's width counts steps of 0.75 across and 0.5 down, not pixels. These fractions
        // are exact in Single, so the casts move no edge. At a ratio of 1 the first box spans y
        // 7.25..7.75 and covers row 7 alone; the twelfth spans 7.25..13.25 and covers rows 7 to
        // 12.
        const QPointF corner1(3.5, 7.25);
        const QPointF corner2(3.5 + width * 0.75, 7.25 + width * 0.5);
        box_.FilledBox(static_cast<Single>(corner1.x()), static_cast<Single>(corner1.y()),
                       static_cast<Single>(corner2.x()), static_cast<Single>(corner2.y()), ink);
        EXPECT_TRUE(pixelsAre(box_.picture(), coveredBy(box_, corner1, corner2), ink, paper));
    }
}

// Corners that are no number draw nothing; infinite ones reach the edges.
TEST_F(PictureBoxDrawingMapTest, BoxesWithoutFiniteCornersStayInsideThePicture) {
    const Single nan = std::numeric_limits<Single>::quiet_NaN();
    const Single infinity = std::numeric_limits<Single>::infinity();
    // One NaN coordinate must drop the whole box: taken as 0, this one would cover the point read
    // below.
    box_.FilledBox(nan, 0, 100, 100, ink);
    box_.FilledBox(0, 0, 100, nan, ink);
    EXPECT_EQ(box_.Point(50, 50), paper);
    box_.FilledBox(-infinity, -infinity, infinity, infinity, ink);
    EXPECT_EQ(box_.Point(0, 0), ink);
    EXPECT_EQ(box_.Point(254.9F, 254.9F), ink);
}

TEST_F(PictureBoxDrawingMapTest, PointReadsThePixelUnderAUserPoint) {
    box_.FilledBox(0, 0, 5, 5, ink);
    EXPECT_EQ(box_.Point(0, 0), ink);
    EXPECT_EQ(box_.Point(3.9F, 3.9F), ink);
    EXPECT_EQ(box_.Point(6, 6), paper);
    EXPECT_EQ(box_.Point(254.9F, 254.9F), paper);
    // Truncating -0.1 would give pixel 0, and 255 is the far edge of the scale, just past the last
    // pixel. Both must count as outside and return -1.
    for (const QPointF outside : {QPointF(-0.1, 10), QPointF(10, -0.1), QPointF(255, 10),
                                  QPointF(10, 255), QPointF(1e9, 1e9)}) {
        EXPECT_EQ(box_.Point(static_cast<Single>(outside.x()), static_cast<Single>(outside.y())),
                  -1);
    }
}

// A box whose scale counts logical pixels, so a line's pixels are easy to name.
class PictureBoxDrawingPixelTest : public testing::Test {
protected:
    PictureBoxDrawingPixelTest() {
        box_.resize(60, 40);
        box_.setScaleMode(vbPixels);
        box_.setBackColor(paper);
        // Measured after the resize, because both values depend on the picture made for this box.
        pen_ = penWidthOf(box_.picture());
        ratio_ = test::deviceFactor(box_.picture(), box_.width());
    }
    // The device pixel under a logical one, and a logical length in device pixels.
    QPoint at(QPoint logical) const { return test::devicePoint(logical, ratio_); }
    // Lengths are taken as differences of rounded positions: at a ratio of 1.5, along(20) -
    // along(5) is 30 - 7 = 23, whereas along(15) would give 22.
    int along(int logical) const { return at({logical, 0}).x(); }
    // The device pixels under pen squares anchored at the given device pixels.
    test::PixelPredicate penSquaresAt(const std::vector<QPoint>& anchors) const {
        // An anchor is the top left pixel of its square: a pen of 2 at (10, 5) covers columns 10
        // and 11 and rows 5 and 6. The set merges overlapping squares and may hold pixels beyond
        // the picture, which pixelsAre never asks about.
        std::set<std::pair<int, int>> pixels;
        for (const QPoint anchor : anchors) {
            for (int down = 0; down < pen_; ++down) {
                for (int across = 0; across < pen_; ++across) {
                    pixels.insert({anchor.x() + across, anchor.y() + down});
                }
            }
        }
        return [pixels](int x, int y) { return pixels.contains({x, y}); };
    }
    std::vector<QPoint> diagonalAnchors(QPoint from, int steps, QPoint step) const {
        std::vector<QPoint> anchors;
        for (int k = 0; k <= steps; ++k) {
            anchors.push_back(from + step * k);
        }
        return anchors;
    }
    bool inked(int x, int y) const { return packedAt(box_.picture(), x, y) == ink; }

    PictureBox box_;
    int pen_ = 1;
    double ratio_ = 1;
};

TEST_F(PictureBoxDrawingPixelTest, StraightLinesHitTheirPixelsAndBothEnds) {
    const struct {
        const char* name;
        QPoint from;
        QPoint to;
        std::vector<QPoint> anchors; // in device pixels
    } cases[] = {
        {"vertical", {10, 5}, {10, 20}, diagonalAnchors(at({10, 5}), along(20) - along(5), {0, 1})},
        {"diagonal", {2, 3}, {12, 13}, diagonalAnchors(at({2, 3}), along(12) - along(2), {1, 1})},
        {"rising diagonal",
         {12, 3},
         {2, 13},
         diagonalAnchors(at({12, 3}), along(12) - along(2), {-1, 1})},
        {"horizontal, right to left",
         {30, 7},
         {20, 7},
         diagonalAnchors(at({20, 7}), along(30) - along(20), {1, 0})},
        {"a dot", {5, 5}, {5, 5}, {at({5, 5})}},
        {"across the whole picture",
         {-100, 39},
         {300, 39},
         diagonalAnchors({0, at({0, 39}).y()}, box_.picture().width() - 1, {1, 0})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        box_.Cls();
        box_.Line(static_cast<Single>(test.from.x()), static_cast<Single>(test.from.y()),
                  static_cast<Single>(test.to.x()), static_cast<Single>(test.to.y()), ink);
        EXPECT_TRUE(pixelsAre(box_.picture(), penSquaresAt(test.anchors), ink, paper));
    }
}

// Sloped lines: no gaps along them, never more than half a pixel off the
// ideal line (plus the pen), and both ends drawn.
TEST_F(PictureBoxDrawingPixelTest, SlopedLinesFollowTheIdealLine) {
    const struct {
        QPoint from;
        QPoint to;
    } cases[] = {{{0, 0}, {50, 13}}, {{50, 30}, {3, 2}}, {{40, 1}, {33, 38}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.to.x() << "," << test.to.y());
        box_.Cls();
        box_.Line(static_cast<Single>(test.from.x()), static_cast<Single>(test.from.y()),
                  static_cast<Single>(test.to.x()), static_cast<Single>(test.to.y()), ink);
        const QPointF from = at(test.from);
        const QPointF to = at(test.to);
        // The axis with the longer span. The line must have a pixel at each step along it, and
        // dividing by its span keeps the slope within 1.
        const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        const QImage& picture = box_.picture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (!inked(x, y)) {
                    continue;
                }
                // Distance along the minor axis from the ideal line through the anchors.
                const double offset = xMajor
                                          ? y - (from.y() + (x - from.x()) * (to.y() - from.y()) /
                                                                (to.x() - from.x()))
                                          : x - (from.x() + (y - from.y()) * (to.x() - from.x()) /
                                                                (to.y() - from.y()));
                // With a pen of 1 the limit is half a pixel either way. A wider pen reaches right
                // and down from its anchor. Where the line falls to the right, the pixel beside
                // the anchor lies up to pen_ - 1 before the ideal line; where it rises, the pixel
                // right and down lies up to twice that behind. A pen of 2 allows -1.5 to 2.5.
                ASSERT_GE(offset, -0.5 - (pen_ - 1)) << x << "," << y;
                ASSERT_LE(offset, 0.5 + 2 * (pen_ - 1)) << x << "," << y;
            }
        }
        // Copies: std::minmax of temporaries would return dangling references.
        const double fromAlong = xMajor ? from.x() : from.y();
        const double toAlong = xMajor ? to.x() : to.y();
        const double low = std::min(fromAlong, toAlong);
        const double high = std::max(fromAlong, toAlong);
        for (int along = static_cast<int>(low); along <= static_cast<int>(high); ++along) {
            bool any = false;
            for (int across = 0; across < (xMajor ? picture.height() : picture.width()); ++across) {
                any = any || (xMajor ? inked(along, across) : inked(across, along));
            }
            ASSERT_TRUE(any) << "gap at " << along;
        }
        EXPECT_TRUE(inked(static_cast<int>(from.x()), static_cast<int>(from.y())));
        EXPECT_TRUE(inked(static_cast<int>(to.x()), static_cast<int>(to.y())));
    }
}

TEST_F(PictureBoxDrawingPixelTest, LineToContinuesFromTheLastPoint) {
    const auto inkedAt = [this](QPoint logical) {
        const QPoint device = at(logical);
        return inked(device.x(), device.y());
    };
    box_.Line(5, 5, 20, 5, ink);
    box_.LineTo(20, 30, ink);
    EXPECT_TRUE(inkedAt({20, 17}));
    EXPECT_TRUE(inkedAt({20, 30}));

    box_.Cls();
    box_.FilledBox(40, 2, 44, 6, RGB(1, 1, 1));
    // Starts at the box's second corner, (44, 6). From the first, (40, 2), the line would cross y
    // = 20 near x = 42.6 and miss the pixel checked.
    box_.LineTo(44, 30, ink);
    EXPECT_TRUE(inkedAt({44, 20}));
    EXPECT_FALSE(inkedAt({40, 20}));

    box_.Circle(30, 20, 5, RGB(1, 1, 1));
    box_.LineTo(30, 25, ink);
    EXPECT_TRUE(inkedAt({30, 20})) << "a circle's centre is the last point";

    // Cls restarts from the scale's top left.
    box_.Cls();
    box_.LineTo(10, 10, ink);
    EXPECT_TRUE(inked(0, 0));
    EXPECT_TRUE(inkedAt({5, 5}));
}

TEST_F(PictureBoxDrawingPixelTest, ClsFillsWithTheBackColour) {
    box_.FilledBox(0, 0, 30, 30, ink);
    box_.Line(0, 39, 59, 0, ink);
    box_.Cls();
    EXPECT_TRUE(pixelsAre(
        box_.picture(), [](int, int) { return false; }, 0, paper));
    box_.setBackColor(RGB(7, 8, 9));
    EXPECT_TRUE(pixelsAre(
        box_.picture(), [](int, int) { return false; }, 0, RGB(7, 8, 9)));
}

// A square box with room for whole circles.
class PictureBoxDrawingCircleTest : public PictureBoxDrawingPixelTest {
protected:
    PictureBoxDrawingCircleTest() {
        box_.resize(80, 80);
        box_.setScaleMode(vbPixels);
        box_.Cls();
    }
    // A radius of whole logical pixels to the nearest device pixel.
    int deviceRadius(int logical) const {
        return static_cast<int>(std::floor(logical * ratio_ + 0.5));
    }
    // Inked pixels all lie on the ring of the pen's width inside `radius`.
    void expectRing(QPoint centre, int radius) const {
        // The pen lies inside the radius, with 0.75 to spare on both sides for rounding: radius 20
        // and a pen of 1 allow distances of 19.25 to 20.75. Only inked pixels are judged, so an
        // empty picture passes here; expectClosed checks that the outline exists.
        const QImage& picture = box_.picture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (inked(x, y)) {
                    const double distance = std::hypot(x - centre.x(), y - centre.y());
                    ASSERT_GE(distance, radius - pen_ + 1 - 0.75) << x << "," << y;
                    ASSERT_LE(distance, radius + 0.75) << x << "," << y;
                }
            }
        }
    }
    // Every ray from the centre meets the outline where it crosses the ring.
    void expectClosed(QPoint centre, int radius, double fromAngle, double toAngle) const {
        // y grows downwards, so 0 to 90 degrees is the quarter right of and below the centre. At
        // radius 20 half a degree is an arc of about 0.17 pixel.
        for (double angle = fromAngle; angle <= toAngle; angle += 0.5) {
            const double radians = angle * std::numbers::pi / 180;
            bool met = false;
            for (double along = radius - pen_; along <= radius + 0.5 && !met; along += 0.25) {
                const int x = static_cast<int>(std::floor(centre.x() + along * std::cos(radians)));
                const int y = static_cast<int>(std::floor(centre.y() + along * std::sin(radians)));
                // The four neighbours count too, since rounding can put the drawn pixel one beside
                // the ray. A neighbour may lie off the picture, so contains has to come before the
                // read.
                for (const QPoint near :
                     {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint pixel = QPoint(x, y) + near;
                    met = met ||
                          (box_.picture().rect().contains(pixel) && inked(pixel.x(), pixel.y()));
                }
            }
            ASSERT_TRUE(met) << "open at " << angle << " degrees";
        }
    }
};

TEST_F(PictureBoxDrawingCircleTest, OutlineLiesAtTheRadius) {
    box_.Circle(40, 40, 20, ink);
    const QPoint centre = at({40, 40});
    const int radius = deviceRadius(20);
    expectRing(centre, radius);
    expectClosed(centre, radius, 0, 360);
    for (const QPoint end :
         {QPoint(radius, 0), QPoint(-radius, 0), QPoint(0, radius), QPoint(0, -radius)}) {
        // The pen's width, inwards from the outline.
        for (int inwards = 0; inwards < pen_; ++inwards) {
            const QPoint step = end / radius * inwards;
            EXPECT_TRUE(inked(centre.x() + end.x() - step.x(), centre.y() + end.y() - step.y()));
        }
    }
    EXPECT_FALSE(inked(centre.x(), centre.y()));
}

TEST_F(PictureBoxDrawingCircleTest, AtTheCornerOnlyTheQuarterInsideIsDrawn) {
    box_.Circle(0, 0, 20, ink);
    const int radius = deviceRadius(20);
    expectRing({0, 0}, radius);
    expectClosed({0, 0}, radius, 0, 90);
    EXPECT_TRUE(inked(radius, 0));
    EXPECT_TRUE(inked(0, radius));
}

// Radius 20 is 10 logical pixels by the horizontal scale but would be 20 by the vertical one.
// Finding ink 10 below the centre shows that the circle stays round.
TEST_F(PictureBoxDrawingCircleTest, RadiusCountsInUnitsOfTheHorizontalScale) {
    box_.Scale(0, 0, 160, 80); // two units a pixel across, one down
    box_.Circle(80, 40, 20, ink);
    const QPoint centre = at({40, 40});
    const int radius = deviceRadius(10);
    expectRing(centre, radius);
    EXPECT_TRUE(inked(centre.x(), centre.y() + radius));
    EXPECT_TRUE(inked(centre.x() + radius, centre.y()));
}

// The first circle ends at x = -480, left of the picture. The second has its centre inside, but
// its outline is 1e7 pixels away and surrounds the picture.
TEST_F(PictureBoxDrawingCircleTest, CirclesFarOutsideDrawNothing) {
    box_.Circle(-500, 40, 20, ink);
    box_.Circle(40, 40, 1e7F, ink);
    EXPECT_TRUE(pixelsAre(
        box_.picture(), [](int, int) { return false; }, 0, paper));
}

} // namespace
} // namespace forms
