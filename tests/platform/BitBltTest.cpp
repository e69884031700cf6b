// Block copies between persistent pictures.
#include "PicturePixels.h"
#include "platform/DeviceContext.h"
#include "platform/PictureBox.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace forms {
namespace {

using test::packedAt;

constexpr Long paper = 0x404040;
// None of the colours the source is drawn with equals this one, so a destination pixel still
// holding it was not copied to.
constexpr Long marker = 0x0000FF;

// Two 209 x 209 boxes in logical pixels: a patterned source and a plain
// destination with a marker on it.
class BitBltTest : public testing::Test {
protected:
    BitBltTest() {
        for (PictureBox* box : {&source_, &destination_}) {
            box->resize(209, 209);
            box->setScaleMode(vbPixels);
            box->setBackColor(paper);
        }
        // The bands differ by column only, so the slanted lines are added to make rows differ too;
        // a copy shifted up or down would otherwise go unnoticed. The last band runs from 203 to
        // 210 and is cut at the edge of the box.
        for (int band = 0; band < 209; band += 7) {
            source_.FilledBox(static_cast<Single>(band), 0, static_cast<Single>(band + 7), 209,
                              RGB(static_cast<Integer>(band), 0, 50));
            source_.Line(0, static_cast<Single>(band), 208, static_cast<Single>(208 - band),
                         RGB(0, static_cast<Integer>(band), 0));
        }
        destination_.FilledBox(0, 0, 209, 209, marker);
        ratio_ = test::deviceFactor(source_.picture(), 209);
    }
    int edge(int logical) const { return test::deviceEdge(logical, ratio_); }
    // The device pixels a block of logical pixels covers.
    QRect deviceBlock(const QRect& logical) const {
        // Width and height are differences between converted edges. Scaling a width by itself
        // could come out a pixel off at a fractional ratio, while edges taken this way let
        // neighbouring blocks meet without gap or overlap.
        return {edge(logical.x()), edge(logical.y()),
                edge(logical.x() + logical.width()) - edge(logical.x()),
                edge(logical.y() + logical.height()) - edge(logical.y())};
    }

    PictureBox source_;
    PictureBox destination_;
    double ratio_ = 1;
};

TEST_F(BitBltTest, CopiesAWholePictureExactly) {
    EXPECT_EQ(BitBlt(destination_.hDC(), 0, 0, 209, 209, source_.hDC(), 0, 0, SRCCOPY), 1);
    EXPECT_TRUE(destination_.picture() == source_.picture());
}

// A block lands at its place, cut to both pictures; nothing else changes.
TEST_F(BitBltTest, CopiesBlocksClippedToBothPictures) {
    const struct {
        const char* name;
        QRect block; // destination, logical pixels
        QPoint from; // source, logical pixels
    } cases[] = {
        {"inside", {5, 7, 20, 10}, {30, 40}},
        {"past the destination's corner", {200, 190, 50, 50}, {0, 0}},
        {"past the source's corner", {0, 0, 50, 50}, {190, 180}},
        {"before both origins", {-10, 3, 30, 30}, {4, -6}},
        {"empty", {10, 10, 0, 40}, {0, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The marker is laid down afresh for each case, so pixels copied by the case before cannot
        // pass for copied or untouched ones in this one.
        destination_.FilledBox(0, 0, 209, 209, marker);
        // The result is 1 even when nothing can be copied, as in the empty case; clipping does not
        // count as failure.
        ASSERT_EQ(BitBlt(destination_.hDC(), test.block.x(), test.block.y(), test.block.width(),
                         test.block.height(), source_.hDC(), test.from.x(), test.from.y(), SRCCOPY),
                  1);
        const QRect block = deviceBlock(test.block);
        // Added to a destination pixel, this gives the source pixel it should hold. At ratio 1 the
        // first case has its block at (5, 7) and its source at (30, 40), so the shift is (25, 33)
        // and pixel (5, 7) reads (30, 40).
        const QPoint shift = QPoint(edge(test.from.x()), edge(test.from.y())) - block.topLeft();
        const QImage& copy = destination_.picture();
        for (int y = 0; y < copy.height(); ++y) {
            for (int x = 0; x < copy.width(); ++x) {
                const QPoint fromPixel = QPoint(x, y) + shift;
                // The loops stay inside the destination, so only the block and the source need a
                // test here. In the case before both origins, at ratio 1, the shift is (14, -9):
                // rows 3 to 8 of the block would read source rows -6 to -1 and keep the marker,
                // and copying starts at row 9.
                const bool copied =
                    block.contains(x, y) && source_.picture().rect().contains(fromPixel);
                const Long expected =
                    copied ? packedAt(source_.picture(), fromPixel.x(), fromPixel.y()) : marker;
                ASSERT_EQ(packedAt(copy, x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(BitBltTest, MovesABlockWithinOnePicture) {
    const QImage before = source_.picture().copy();
    // Source and target blocks overlap in each move. The directions differ because a copy that
    // always ran from the top left would, when moving down or right, overwrite pixels it had still
    // to read. The moves add up on the same picture, which is not reset between them.
    for (const QPoint move : {QPoint(3, 5), QPoint(-4, -2), QPoint(6, 0)}) {
        SCOPED_TRACE(testing::Message() << move.x() << "," << move.y());
        // A deep copy taken before the move, so the expected picture is built from pixels the move
        // cannot have overwritten.
        const QImage original = source_.picture().copy();
        EXPECT_EQ(BitBlt(source_.hDC(), 20 + move.x(), 30 + move.y(), 100, 80, source_.hDC(), 20,
                         30, SRCCOPY),
                  1);
        QImage expected = original.copy();
        const QRect block = deviceBlock({20 + move.x(), 30 + move.y(), 100, 80});
        for (int y = 0; y < block.height(); ++y) {
            for (int x = 0; x < block.width(); ++x) {
                expected.setPixel(block.x() + x, block.y() + y,
                                  original.pixel(edge(20) + x, edge(30) + y));
            }
        }
        EXPECT_TRUE(source_.picture() == expected);
    }
    // Guards the comparisons above: the moves together must have changed the picture.
    EXPECT_FALSE(source_.picture() == before);
}

// The map's step: copy the whole source, draw a mark, copy again. However
// either picture was written between two copies, by its box or through a
// context nobody follows, the second copy leaves the source's pixels.
TEST_F(BitBltTest, CopyAgainRestoresTheSourceWhateverWroteBetween) {
    PictureBox other;
    other.resize(209, 209);
    other.setScaleMode(vbPixels);
    other.setBackColor(marker);
    // A context that tells no box of what it writes.
    const auto unfollowed = [](PictureBox& box) {
        DeviceContext context = box.hDC();
        // Only this local context is altered. It still writes to the box's own pixels, but its
        // change callback is empty, so a write through it is not announced.
        context.changed = {};
        context.copies = nullptr;
        return context;
    };
    struct Write {
        const char* name;
        std::function<void()> write;
    };
    const Write writes[] = {
        {"nothing", [] {}},
        {"a mark by the destination's box",
         [this] { destination_.FilledBox(40, 40, 60, 60, marker); }},
        {"a line by the destination's box", [this] { destination_.Line(0, 100, 208, 120, 0); }},
        {"a copy through a context nobody follows",
         [&] { BitBlt(unfollowed(destination_), 0, 150, 209, 20, other.hDC(), 0, 0, SRCCOPY); }},
        {"such a copy, then a mark by the box",
         [&] {
             BitBlt(unfollowed(destination_), 0, 150, 209, 20, other.hDC(), 0, 0, SRCCOPY);
             destination_.FilledBox(40, 40, 60, 60, marker);
         }},
        {"a mark by the box, then such a copy",
         [&] {
             destination_.FilledBox(40, 40, 60, 60, marker);
             BitBlt(unfollowed(destination_), 0, 150, 209, 20, other.hDC(), 0, 0, SRCCOPY);
         }},
        {"a new source picture by its box", [this] { source_.FilledBox(0, 180, 209, 200, 0); }},
        {"the source written through a context nobody follows",
         [&] { BitBlt(unfollowed(source_), 0, 10, 209, 30, other.hDC(), 0, 0, SRCCOPY); }},
        {"a copy of another block",
         [this] { BitBlt(destination_.hDC(), 0, 0, 100, 100, source_.hDC(), 50, 50, SRCCOPY); }},
    };
    // Each round makes a full copy, disturbs one of the pictures, then copies again. Writes to the
    // source are not undone and carry over to later rounds, which is harmless because each round
    // begins by copying the source as it then is.
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        destination_.FilledBox(0, 0, 209, 209, marker);
        ASSERT_EQ(BitBlt(destination_.hDC(), 0, 0, 209, 209, source_.hDC(), 0, 0, SRCCOPY), 1);
        ASSERT_TRUE(destination_.picture() == source_.picture());
        write.write();
        std::vector<QRect> reported;
        DeviceContext destination = destination_.hDC();
        // Replaces the callback on this context alone, so the areas reported by the second copy
        // are collected here.
        destination.changed = [&reported](const QRect& area) { reported.push_back(area); };
        // The destination as the disturbance left it, kept to work out which pixels the second
        // copy had to change.
        const QImage before = destination_.picture().copy();
        ASSERT_EQ(BitBlt(destination, 0, 0, 209, 209, source_.hDC(), 0, 0, SRCCOPY), 1);
        EXPECT_TRUE(destination_.picture() == source_.picture());
        // What was reported is all that changed.
        QImage unreported = before;
        // Source pixels are pasted into the reported areas of the earlier picture. If the copy
        // changed a pixel without reporting it, that pixel keeps its old value here and the
        // comparison below fails. QRect's bottom() and right() are the last row and column inside,
        // hence <= in both loops.
        for (const QRect& area : reported) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    unreported.setPixel(x, y, source_.picture().pixel(x, y));
                }
            }
        }
        EXPECT_TRUE(unreported == source_.picture());
    }
}

TEST_F(BitBltTest, RefusesNullContextsAndOtherOperations) {
    constexpr Long SRCPAINT = 0x00EE0086;
    EXPECT_EQ(BitBlt(DeviceContext{}, 0, 0, 10, 10, source_.hDC(), 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(destination_.hDC(), 0, 0, 10, 10, DeviceContext{}, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(destination_.hDC(), 0, 0, 10, 10, source_.hDC(), 0, 0, SRCPAINT), 0);
    // The predicate is false for each pixel, so the whole destination must still be the marker the
    // constructor filled it with: a refused call draws nothing.
    EXPECT_TRUE(test::pixelsAre(
        destination_.picture(), [](int, int) { return false; }, 0, marker));
}

// Pictures of different resolutions: each logical pixel keeps its colour.
TEST(BitBltScalingTest, ScalesBetweenRatiosWithoutSmoothing) {
    QImage coarse(10, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Blue flips between 0 and 255 from one pixel to the next, so any smoothing would show
            // up as a value in between.
            coarse.setPixel(x, y, qRgb(x * 25, y * 25, (x + y) % 2 != 0 ? 255 : 0));
        }
    }
    QImage fine(20, 20, QImage::Format_RGB32);
    // Twenty device pixels at ratio 2 are ten logical ones, the same logical size as the coarse
    // picture.
    fine.setDevicePixelRatio(2);
    fine.fill(Qt::black);
    EXPECT_EQ(BitBlt({&fine, 2}, 0, 0, 10, 10, {&coarse, 1}, 0, 0, SRCCOPY), 1);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Each coarse pixel becomes a 2 x 2 block; integer division sends fine columns 6 and 7
            // both to coarse column 3.
            ASSERT_EQ(fine.pixel(x, y), coarse.pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace forms
