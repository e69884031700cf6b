// A grid of filled boxes drawn in one pass leaves the same pixels as one
// FilledBox per cell, column by column.
#include "platform/DeviceContext.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace forms {
namespace {

// The background of the boxes. No cell colour in these grids equals it: column 1, row 2 comes
// closest with 1 and 2, but its third part is 13. A pixel that no cell covered can thus be told
// apart.
constexpr Long sentinel = 0x030201;

// One grid to draw: the box's size in pixels, its user scale, and the cells in units of that
// scale. Both axes share the same first corner and step; only the number of cells can differ.
struct GridCase {
    const char* name;
    QSize size;
    UserScale scale;
    Single first; // corner of the first cell on both axes
    Single step;
    int columns;
    int rows;
};

// Gives one edge more than there are cells, since neighbours share an edge: 52 cells of 5 from 0
// have 53 edges, from 0 to 260. Each edge is multiplied out from the start instead of added to the
// one before, so rounding errors do not build up along the grid.
std::vector<Single> edgesOf(const GridCase& grid, int cells) {
    std::vector<Single> edges;
    for (int index = 0; index <= cells; ++index) {
        edges.push_back(grid.first + grid.step * static_cast<Single>(index));
    }
    return edges;
}

// Red carries the column and green the row, so up to 256 cells each way have distinct colours and
// a swapped or shifted cell shows. Column 1, row 0 gives (1, 0, 7); column 0, row 1 gives (0, 1,
// 3).
Long colourOf(std::size_t column, std::size_t row) {
    return RGB(static_cast<Integer>(column % 256), static_cast<Integer>(row % 256),
               static_cast<Integer>((column * 7 + row * 3) % 256));
}

void prepare(PictureBox& box, const GridCase& grid) {
    box.resize(grid.size);
    // Scale takes two opposite corners while the case holds a corner and a size, hence the sums. A
    // negative size flips the axis: left 255 with width -255 runs from 255 down to 0.
    box.Scale(static_cast<Single>(grid.scale.left), static_cast<Single>(grid.scale.top),
              static_cast<Single>(grid.scale.left + grid.scale.width),
              static_cast<Single>(grid.scale.top + grid.scale.height));
    box.setBackColor(sentinel);
}

TEST(FilledBoxGridTest, LeavesThePixelsOfOneBoxPerCell) {
    const GridCase cases[] = {
        {"map, cells of 5, cut off at the edge", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52},
        {"map, cells of 20", {209, 209}, {0, 0, 255, 255}, 0, 20, 13, 13},
        {"map, cells of 43", {209, 209}, {0, 0, 255, 255}, 0, 43, 6, 6},
        {"cells wider than eight pixels", {200, 90}, {0, 0, 10, 10}, 0, 1.5F, 7, 7},
        {"cells narrower than a pixel", {209, 209}, {0, 0, 255, 255}, 0, 1, 256, 256},
        {"starts and ends beyond the picture", {61, 29}, {0, 0, 1, 1}, -0.3F, 0.07F, 20, 20},
        {"offset scale", {100, 100}, {-50, 20, 100, 100}, -40, 9, 11, 11},
        {"flipped scale, cells overlap nowhere", {120, 80}, {255, 255, -255, -255}, 0, 40, 7, 7},
        {"zero-height scale", {50, 50}, {0, 0, 100, 0}, 0, 10, 10, 10},
    };
    // Each case is drawn twice on boxes prepared alike, cell by cell and in one call, so FilledBox
    // itself defines the right answer, also for cells cut off at the edge, cells thinner than a
    // pixel and a scale without height.
    for (const GridCase& grid : cases) {
        SCOPED_TRACE(grid.name);
        PictureBox expected;
        PictureBox actual;
        prepare(expected, grid);
        prepare(actual, grid);
        const std::vector<Single> columns = edgesOf(grid, grid.columns);
        const std::vector<Single> rows = edgesOf(grid, grid.rows);
        std::vector<Long> colours;
        // Columns are the outer loop, and this order matters twice. FilledBoxGrid expects the
        // colour of a cell at column * rows + row, and where cells touch the same pixel the one
        // drawn later wins.
        for (std::size_t column = 0; column < static_cast<std::size_t>(grid.columns); ++column) {
            for (std::size_t row = 0; row < static_cast<std::size_t>(grid.rows); ++row) {
                expected.FilledBox(columns[column], rows[row], columns[column + 1], rows[row + 1],
                                   colourOf(column, row));
                colours.push_back(colourOf(column, row));
            }
        }
        actual.FilledBoxGrid(columns, rows, colours);
        EXPECT_EQ(actual.picture(), expected.picture());
        // Both continue from the far corner of the last cell.
        expected.LineTo(static_cast<Single>(grid.scale.left), static_cast<Single>(grid.scale.top),
                        0xFFFFFF);
        // LineTo starts at the current drawing position, so equal pictures after it show that both
        // ways of drawing left that position in the same place.
        actual.LineTo(static_cast<Single>(grid.scale.left), static_cast<Single>(grid.scale.top),
                      0xFFFFFF);
        EXPECT_EQ(actual.picture(), expected.picture()) << "after LineTo";
    }
}

TEST(FilledBoxGridTest, DrawsNothingWithoutAColourForEveryCell) {
    PictureBox box;
    prepare(box, {"", {50, 50}, {0, 0, 10, 10}, 0, 5, 2, 2});
    const QImage before = box.picture();
    const std::vector<Single> edges{0, 5, 10};
    // Three edges each way make 2 x 2 = 4 cells, but only three colours are given; the grid is
    // refused as a whole, not drawn in part.
    box.FilledBoxGrid(edges, edges, std::vector<Long>(3, 0xFFFFFF));
    EXPECT_EQ(box.picture(), before);
    // A single edge bounds no column, so there are no cells, and an empty colour list matches that
    // count. Nothing is drawn here either.
    box.FilledBoxGrid(std::vector<Single>{0}, edges, std::vector<Long>{});
    EXPECT_EQ(box.picture(), before);
}

// The map's grid: 52 x 52 cells of 5 units over 0..255.
struct MapGrid {
    // The last edge is 260, past the scale's 255, so the last column and row are cut off by the
    // picture.
    std::vector<Single> edges = edgesOf({"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52}, 52);
    std::vector<Long> colours;
    MapGrid() {
        for (std::size_t column = 0; column < 52; ++column) {
            for (std::size_t row = 0; row < 52; ++row) {
                colours.push_back(colourOf(column, row));
            }
        }
    }
    void drawOn(PictureBox& box) const { box.FilledBoxGrid(edges, edges, colours); }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the widget, so it is counted and still painted.
        return false;
    }
};

// A map-sized picture box in a window on the screen.
struct ShownMapBox {
    // Shows the box in a real window and waits until it is exposed, since paints only happen then.
    // The outcome is kept in a field for the test to assert, because GoogleTest's ASSERT macros
    // cannot be used in a constructor.
    ShownMapBox() {
        prepare(box, {"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52});
        host.resize(300, 300);
        host.show();
        exposed = QTest::qWaitForWindowExposed(&host);
    }
    // Must stay declared before the box. Members are destroyed in reverse order, so the box goes
    // first and detaches itself from its parent; the other way round the window would try to
    // delete a child that is a plain member.
    QWidget host;
    PictureBox box{&host};
    bool exposed = false;
};

// The same grid drawn again on a picture that still holds it (the map at an
// unchanged value) changes nothing, on screen either.
TEST(FilledBoxGridTest, TheSameGridAgainChangesNothing) {
    ShownMapBox shown;
    ASSERT_TRUE(shown.exposed);
    PictureBox& box = shown.box;
    const MapGrid grid;
    grid.drawOn(box);
    // Lets the paints caused by showing the window and by the first grid finish before counting
    // starts, so that they are not taken for paints of the second grid.
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage drawn = box.picture();
    // Installed only now, between the two drawings, so it counts what the second one causes.
    PaintCounter counter(box);
    grid.drawOn(box);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(box.picture(), drawn);
}

// Whatever wrote on the picture since, the grid is drawn again in full.
TEST(FilledBoxGridTest, TheSameGridAfterAnyWriteIsDrawnAgain) {
    // The expected picture is the grid drawn once on a fresh box; each write below must leave no
    // trace of itself once the grid is drawn again.
    const MapGrid grid;
    PictureBox expected;
    prepare(expected, {"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52});
    grid.drawOn(expected);
    PictureBox other;
    prepare(other, {"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52});
    struct Write {
        const char* name;
        std::function<void(PictureBox&)> write;
    };
    const Write writes[] = {
        {"a filled box", [](PictureBox& box) { box.FilledBox(10, 10, 90, 90, 0xFFFFFF); }},
        {"a line", [](PictureBox& box) { box.Line(0, 0, 255, 255, 0xFFFFFF); }},
        {"a circle", [](PictureBox& box) { box.Circle(128, 128, 40, 0xFFFFFF); }},
        {"Cls", [](PictureBox& box) { box.Cls(); }},
        {"a copy it was not told of",
         [&other](PictureBox& box) {
             DeviceContext destination = box.hDC();
             // With the callback emptied, the box gets no report of this copy, yet the next grid
             // must still be drawn in full.
             destination.changed = {};
             BitBlt(destination, 0, 0, 209, 209, other.hDC(), 0, 0, SRCCOPY);
         }},
        {"a new scale", [](PictureBox& box) { box.Scale(0, 0, 300, 300); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        PictureBox box;
        prepare(box, {"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52});
        grid.drawOn(box);
        write.write(box);
        // Puts the map's scale back after the case that changes it; otherwise the same edges would
        // land on other pixels and could not match the expected picture. For the other writes the
        // scale is already this one.
        box.Scale(0, 0, 255, 255);
        grid.drawOn(box);
        EXPECT_EQ(box.picture(), expected.picture());
    }
}

} // namespace
} // namespace forms

namespace forms {
namespace {

// A picture copied from before anything read its grid gives the copy the
// pixels, and reports the changed areas, of a copy from the written grid:
// the map's twin is only ever copied from.
TEST(FilledBoxGridTest, ACopyFromAGridNobodyReadYetIsACopyOfItsPixels) {
    // Each combination runs twice, once with the source's picture left unread before the copy and
    // once with it read. Copied pixels, reported areas and the source's final picture must be the
    // same both times.
    struct Block {
        const char* name;
        QRect block; // logical pixels
        QPoint from;
    };
    const Block blocks[] = {
        {"the whole picture", {0, 0, 209, 209}, {0, 0}},
        {"a block inside the grid", {30, 40, 50, 20}, {60, 70}},
        {"a block reaching past the grid", {0, 0, 209, 209}, {100, 100}},
        {"a block reaching past the picture", {150, 150, 100, 100}, {150, 150}},
    };
    struct Before {
        const char* name;
        std::function<void(PictureBox&)> act;
    };
    const Before befores[] = {
        {"nothing", [](PictureBox&) {}},
        {"a line drawn over the grid", [](PictureBox& box) { box.Line(0, 0, 255, 120, 0); }},
        {"a smaller grid over it",
         [](PictureBox& box) {
             // Three edges each way make a 2 x 2 grid, so four colours are given, column by
             // column.
             const std::vector<Single> edges{40, 60, 80};
             box.FilledBoxGrid(edges, edges, std::vector<Long>{0xFF, 0xFF00, 0xFF0000, 0});
         }},
        {"the whole grid again in other colours",
         [](PictureBox& box) {
             const MapGrid grid;
             std::vector<Long> colours = grid.colours;
             // Same edges with the colours in reverse, so only a comparison of the colours can
             // tell this grid from the one already there.
             std::reverse(colours.begin(), colours.end());
             box.FilledBoxGrid(grid.edges, grid.edges, colours);
         }},
    };
    // The grid covers part of the picture only: cells from 20 to 220 units.
    const std::vector<Single> edges =
        edgesOf({"", {209, 209}, {0, 0, 255, 255}, 20, 5, 40, 40}, 40);
    std::vector<Long> colours;
    for (std::size_t index = 0; index < std::size_t{40} * 40; ++index) {
        // Column by column again, 40 rows to a column: index 41 is column 1, row 1.
        colours.push_back(colourOf(index / 40, index % 40));
    }
    for (const Before& before : befores) {
        for (const Block& block : blocks) {
            SCOPED_TRACE(std::string(before.name) + ", " + block.name);
            // In these arrays index 0 belongs to the run without an early read and index 1 to the
            // run with one.
            std::vector<QRect> changed[2];
            QImage copies[2];
            QImage sources[2];
            // Both boxes are made anew for each run, so nothing the first run drew or read can
            // affect the second.
            for (int read = 0; read < 2; ++read) {
                PictureBox source;
                PictureBox destination;
                for (PictureBox* box : {&source, &destination}) {
                    prepare(*box, {"", {209, 209}, {0, 0, 255, 255}, 0, 5, 52, 52});
                }
                source.FilledBoxGrid(edges, edges, colours);
                before.act(source);
                if (read == 1) {
                    (void)source.picture(); // written before the copy
                }
                // Twice, with a mark drawn between: the second copy builds on the first.
                for (int copy = 0; copy < 2; ++copy) {
                    DeviceContext target = destination.hDC();
                    // Areas from both copies go into one list, so their order and number are
                    // compared as well as their extent.
                    target.changed = [&changed, read](const QRect& area) {
                        changed[read].push_back(area);
                    };
                    ASSERT_EQ(BitBlt(target, block.block.x(), block.block.y(), block.block.width(),
                                     block.block.height(), source.hDC(), block.from.x(),
                                     block.from.y(), SRCCOPY),
                              1);
                    // The mark spoils part of the first copy, giving the second something to
                    // restore. It is drawn after the second copy too, so the final pictures both
                    // contain it.
                    destination.Circle(128, 128, 20, 0xFFFFFF);
                }
                copies[read] = destination.picture();
                // The source is read only after the copies are done. Reading it sooner would turn
                // the unread run into the other one.
                sources[read] = source.picture();
            }
            EXPECT_EQ(copies[0], copies[1]);
            EXPECT_EQ(changed[0], changed[1]);
            EXPECT_EQ(sources[0], sources[1]);
        }
    }
}

// A shown picture that holds a grid shows it.
TEST(FilledBoxGridTest, AShownGridIsOnScreen) {
    ShownMapBox shown;
    ASSERT_TRUE(shown.exposed);
    MapGrid().drawOn(shown.box);
    QApplication::processEvents();
    // grab() has the widget paint itself into a pixmap, so the comparison covers the box's
    // painting and not just its stored picture. The result is converted to RGB32 before it is
    // compared with that picture.
    QImage screen = shown.box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    screen.setDevicePixelRatio(1);
    QImage drawn = shown.box.picture();
    drawn.setDevicePixelRatio(1);
    EXPECT_EQ(screen, drawn);
}

} // namespace
} // namespace forms
