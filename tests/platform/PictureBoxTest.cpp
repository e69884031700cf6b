// The picture box as a widget: its picture, scale, painting, mouse and focus.
#include "platform/PictureBox.h"

#include "PicturePixels.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
namespace {

using test::packedAt;
using test::pixelsAre;

// Checks a picture box on two levels: the image it keeps between paints, and the live widget that
// receives mouse and focus events. The picture tests draw through the box's own methods and
// compare device pixels, working out edges from the real picture size so that they also hold at
// fractional screen scales. The mouse tests share a shown window whose handlers append to one list
// of records; a test sends events to the native window and reads that list back. Positions are
// given in the box and mapped to the window first, so Qt itself decides which widget receives an
// event.
TEST(PictureBoxPictureTest, StartsFilledWithThePalettesWindowColour) {
    const PictureBox box;
    EXPECT_EQ(box.BackColor(), PackedColour(box.palette().color(QPalette::Window)));
    EXPECT_EQ(box.ForeColor(), PackedColour(box.palette().color(QPalette::WindowText)));
    const QImage& picture = box.picture();
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_TRUE(pixelsAre(
        picture, [](int, int) { return false; }, 0, box.BackColor()));
}

TEST(PictureBoxPictureTest, HoldsDevicePixels) {
    PictureBox box;
    box.resize(209, 209);
    const DeviceContext context = box.hDC();
    const double ratio = box.devicePixelRatioF();
    EXPECT_EQ(context.image, &box.picture());
    EXPECT_EQ(context.devicePixelRatio, ratio);
    EXPECT_EQ(box.picture().devicePixelRatio(), ratio);
    EXPECT_EQ(box.picture().size(), QSize(209, 209) * ratio);
    // The check above takes its ratio from the box itself, so it would also pass if the box
    // ignored the scale factor. With the factor set to 2, the literal size rules that out.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        EXPECT_EQ(box.picture().size(), QSize(418, 418));
    }
}

TEST(PictureBoxPictureTest, ResizeKeepsWhatFitsAndFillsTheRest) {
    PictureBox box;
    box.resize(100, 100);
    box.setScaleMode(vbPixels);
    box.setBackColor(RGB(9, 9, 9));
    const Long red = RGB(255, 0, 0);
    box.FilledBox(0, 0, 50, 50, red);
    // The copy keeps the device pixels the box covered in the smaller picture.
    const int kept = test::deviceEdge(50, test::deviceFactor(box.picture(), 100));
    // Qt holds back the resize event of a hidden widget until it is shown. Showing the box first
    // makes the next resize reach it at once, with the red square already drawn.
    box.show();
    QApplication::processEvents();
    // One side grows and the other shrinks. The new height of 40 lies within the 50 red rows, so
    // the expected colour depends on x alone: red before the kept edge, back colour in the rest.
    box.resize(150, 40);
    EXPECT_EQ(box.ScaleWidth(), 150);
    EXPECT_EQ(box.ScaleHeight(), 40);
    const QImage& picture = box.picture();
    ASSERT_EQ(picture.size(), QSize(150, 40) * box.devicePixelRatioF());
    EXPECT_TRUE(pixelsAre(
        picture, [&](int x, int) { return x < kept; }, red, RGB(9, 9, 9)));
}

TEST(PictureBoxScaleTest, ScaleSetsTheCoordinateSystem) {
    PictureBox box;
    box.resize(209, 209);
    box.setScaleMode(vbPixels);
    // The arguments are two corners, not a corner and a size: the width is 110 - 10 = 100 and the
    // height -80 - 20 = -100. A negative height makes y grow upwards.
    box.Scale(10, 20, 110, -80);
    EXPECT_EQ(box.ScaleMode(), vbUser);
    EXPECT_EQ(box.ScaleLeft(), 10);
    EXPECT_EQ(box.ScaleTop(), 20);
    EXPECT_EQ(box.ScaleWidth(), 100);
    EXPECT_EQ(box.ScaleHeight(), -100);

    // Pixel mode resets the origin to 0, 0 and the size to 209 x 209. Setting a single value
    // afterwards switches to user mode but leaves the other values as they were.
    box.setScaleMode(vbPixels);
    box.setScaleTop(-10);
    EXPECT_EQ(box.ScaleMode(), vbUser);
    box.setScaleHeight(275);
    EXPECT_EQ(box.ScaleLeft(), 0);
    EXPECT_EQ(box.ScaleTop(), -10);
    EXPECT_EQ(box.ScaleWidth(), 209);
    EXPECT_EQ(box.ScaleHeight(), 275);
}

TEST(PictureBoxScaleTest, PixelModeReportsTheLogicalSize) {
    PictureBox box;
    box.resize(209, 209);
    // A user scale comes first, so the values expected below can only come from the switch to
    // pixels and not from a new box's defaults.
    box.Scale(0, 0, 255, 255);
    box.setScaleMode(vbPixels);
    EXPECT_EQ(box.ScaleMode(), vbPixels);
    EXPECT_EQ(box.ScaleLeft(), 0);
    EXPECT_EQ(box.ScaleTop(), 0);
    EXPECT_EQ(box.ScaleWidth(), 209);
    EXPECT_EQ(box.ScaleHeight(), 209);
    // One unit is one logical pixel: a unit box fills the device pixels of that pixel.
    box.FilledBox(3, 4, 4, 5, RGB(1, 2, 3));
    const double factor = test::deviceFactor(box.picture(), 209);
    // A QRect built from two points includes both, hence the - 1. At a ratio of 1.5 the factor is
    // 314 / 209, about 1.502: edges 3, 4 and 5 fall at device pixels 5, 6 and 8, so the unit box
    // is one pixel wide and two high.
    const QRect unit(QPoint(test::deviceEdge(3, factor), test::deviceEdge(4, factor)),
                     QPoint(test::deviceEdge(4, factor) - 1, test::deviceEdge(5, factor) - 1));
    // An empty rectangle contains no pixel, and the comparison would then pass for a box that drew
    // nothing.
    ASSERT_FALSE(unit.isEmpty());
    EXPECT_TRUE(pixelsAre(
        box.picture(), [&](int x, int y) { return unit.contains(x, y); }, RGB(1, 2, 3),
        box.BackColor()));

    // Going from pixels to user mode keeps the current numbers; only the mode changes.
    box.setScaleMode(vbUser);
    EXPECT_EQ(box.ScaleWidth(), 209);
    EXPECT_EQ(box.ScaleHeight(), 209);
}

// Painting shows the picture unchanged, also when only part of it is exposed.
TEST(PictureBoxPaintTest, PaintingBlitsThePicture) {
    PictureBox box;
    box.resize(209, 209);
    box.Scale(0, 0, 255, 255);
    // 51 strips of 5 units fill the 255 units of width, each with its own red value, and the
    // slanting green lines add variation down the picture. A shifted or rescaled copy would
    // therefore differ.
    for (int cell = 0; cell < 51; ++cell) {
        box.FilledBox(cell * 5, 0, cell * 5 + 5, 255, RGB(static_cast<Integer>(cell * 5), 0, 99));
        box.Line(0, cell * 5, 255, 255 - cell * 5, RGB(0, 255, 0));
    }
    const QImage& picture = box.picture();
    // Both images need the same pixel format for the == below to compare their colours.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), picture.size());
    EXPECT_TRUE(shown == picture);

    const QRect part(50, 60, 31, 17);
    const double ratio = picture.devicePixelRatio();
    const QImage shownPart = box.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed part is given in logical pixels while the picture is stored in device pixels, so
    // position and size are multiplied by the ratio: at 2 the part starts at 100, 120 and measures
    // 62 x 34.
    EXPECT_TRUE(shownPart ==
                picture.copy(
                    QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toRect()));
}

// An exposed region of several rectangles (the pointer strip around the bar
// in front of it) shows the picture in each of them and nothing beside.
TEST(PictureBoxPaintTest, PaintingARegionOfSeveralRectanglesShowsEachOfThem) {
    PictureBox box;
    box.resize(97, 120);
    box.setScaleMode(vbPixels);
    for (int band = 0; band < 120; band += 4) {
        box.FilledBox(0, static_cast<Single>(band), 97, static_cast<Single>(band + 4),
                      RGB(static_cast<Integer>(band * 2), 40, static_cast<Integer>(200 - band)));
    }
    const QRect hole(10, 8, 70, 104);
    // Taking the hole out leaves a frame of four rectangles: strips 8 high above and below, 10
    // wide on the left and 97 - 80 = 17 wide on the right.
    const QRegion exposed = QRegion(box.rect()) - QRegion(hole);
    ASSERT_EQ(exposed.rectCount(), 4);
    const QImage& picture = box.picture();
    const double ratio = picture.devicePixelRatio();
    // The bands all have a green value of 40 and this colour has 2, so a pixel that was painted
    // cannot pass for an untouched one.
    constexpr QRgb untouched = 0xFF030201;
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(untouched);
    // DrawChildren alone leaves out the window background that render draws by default. The
    // region's bounds start at 0, 0, so target and picture share their coordinates.
    box.render(&shown, QPoint(), exposed, QWidget::DrawChildren);
    // Pixels along the edges of the rectangles are left out: at a ratio such
    // as 1.5 a device pixel there lies partly on either side.
    const auto wellInside = [ratio](const QRect& area, int x, int y) {
        // The centre of the device pixel is converted to logical units and tested against the area
        // shrunk by one logical pixel. At 1.5, device pixel 15 lies at 10.33 and is left out of
        // the hole starting at 10; pixel 17 lies at 11.67 and counts.
        return QRectF(area.adjusted(1, 1, -1, -1)).contains(QPointF(x + 0.5, y + 0.5) / ratio);
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (wellInside(hole, x, y)) {
                ASSERT_EQ(shown.pixel(x, y), untouched) << x << "," << y;
            }
            for (const QRect& area : exposed) {
                if (wellInside(area, x, y)) {
                    ASSERT_EQ(shown.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
                }
            }
        }
    }
}

struct MouseRecord {
    const char* kind;
    Integer button;
    Integer shift;
    Single x;
    Single y;
};

// A window holding a text box and a 209 x 209 picture box, shown and active.
class PictureBoxMouseTest : public testing::Test {
protected:
    // The focus goes to the text box last, once the window has been activated and its events
    // processed, because hasFocus() is true only in the active window.
    PictureBoxMouseTest() {
        edit_ = new QLineEdit(&window_);
        edit_->setGeometry(10, 5, 100, 25);
        box_ = new PictureBox(&window_);
        box_->setGeometry(10, 40, 209, 209);
        box_->Scale(0, 0, 255, 255);
        window_.resize(300, 300);
        box_->onMouseDown = recorder("down");
        box_->onMouseMove = recorder("move");
        box_->onMouseUp = recorder("up");
        window_.show();
        window_.activateWindow();
        QApplication::processEvents();
        edit_->setFocus();
    }

    // The handler keeps the pointer and not the text, so kind has to outlive the box's handlers;
    // string literals do.
    PictureBox::MouseHandler recorder(const char* kind) {
        return [this, kind](Integer button, Integer shift, Single x, Single y) {
            records_.push_back({kind, button, shift, x, y});
        };
    }
    // The native window exists only once the widget has been shown, which the constructor does.
    QWindow* window() const { return window_.windowHandle(); }
    QPoint inWindow(QPoint inBox) const { return box_->mapTo(&window_, inBox); }
    // Records keep their order of arrival, so back() is the latest of its kind. Tests check the
    // count before they index the result.
    std::vector<MouseRecord> recorded(const char* kind) const {
        std::vector<MouseRecord> matching;
        for (const MouseRecord& record : records_) {
            if (std::string_view(record.kind) == kind) {
                matching.push_back(record);
            }
        }
        return matching;
    }

    QWidget window_;
    // The window is the parent of both widgets and deletes them; these pointers own nothing.
    QLineEdit* edit_;
    PictureBox* box_;
    std::vector<MouseRecord> records_;
};

TEST_F(PictureBoxMouseTest, PressArrivesInUserUnits) {
    const struct {
        const char* name;
        double left, top, width, height;
    } scales[] = {
        {"map", 0, 0, 255, 255},
        {"flipped vertically", 0, 255, 255, -255},
        {"offset top", 0, -10, 255, 275},
        {"flipped horizontally", 100, 0, -100, 50},
    };
    for (const auto& scale : scales) {
        // The four setters together replace the whole coordinate system, so nothing of the
        // previous row is left over.
        box_->setScaleLeft(static_cast<Single>(scale.left));
        box_->setScaleTop(static_cast<Single>(scale.top));
        box_->setScaleWidth(static_cast<Single>(scale.width));
        box_->setScaleHeight(static_cast<Single>(scale.height));
        for (const QPoint pixel : {QPoint(0, 0), QPoint(104, 52), QPoint(208, 208)}) {
            SCOPED_TRACE(testing::Message()
                         << scale.name << " at " << pixel.x() << "," << pixel.y());
            records_.clear();
            QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(pixel));
            const auto downs = recorded("down");
            ASSERT_EQ(downs.size(), 1u);
            // The last pixel, 208, gives 208 * 255 / 209 = 253.78 and not 255, as a position
            // counts from the pixel's near edge. With a negative width the value falls from left
            // to right: pixel 104 of the last scale is 100 - 49.76 = 50.24.
            EXPECT_FLOAT_EQ(downs[0].x, scale.left + pixel.x() * scale.width / 209);
            EXPECT_FLOAT_EQ(downs[0].y, scale.top + pixel.y() * scale.height / 209);
            EXPECT_EQ(downs[0].button, vbLeftButton);
        }
    }
}

TEST_F(PictureBoxMouseTest, ButtonsAndShiftArriveAsBitSets) {
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Integer buttonBits;
        Integer shiftBits;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
        {Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, 1, 5},
    };
    for (const auto& test : cases) {
        // The trace shows button and shift as two digits: 15 is the left button with Alt and
        // Shift, whose bits 4 and 1 add up to 5.
        SCOPED_TRACE(test.buttonBits * 10 + test.shiftBits);
        records_.clear();
        QTest::mousePress(window(), test.button, test.modifiers, inWindow({20, 20}));
        // mouseMove takes neither a button nor modifiers. The button reported for the move comes
        // from the press before it, and the shift state of the move is not checked.
        QTest::mouseMove(window(), inWindow({30, 30}));
        QTest::mouseRelease(window(), test.button, test.modifiers, inWindow({30, 30}));
        ASSERT_EQ(recorded("down").size(), 1u);
        ASSERT_EQ(recorded("up").size(), 1u);
        ASSERT_FALSE(recorded("move").empty());
        EXPECT_EQ(recorded("down")[0].button, test.buttonBits);
        EXPECT_EQ(recorded("down")[0].shift, test.shiftBits);
        EXPECT_EQ(recorded("move").back().button, test.buttonBits); // held while moving
        EXPECT_EQ(recorded("up")[0].button, test.buttonBits);
        EXPECT_EQ(recorded("up")[0].shift, test.shiftBits);
    }
}

TEST_F(PictureBoxMouseTest, MovesArriveWithoutAButton) {
    QTest::mouseMove(window(), inWindow({104, 104}));
    const auto moves = recorded("move");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().button, 0);
    EXPECT_FLOAT_EQ(moves.back().x, 104 * 255.0F / 209);
}

// After a press the box keeps the mouse until the release, wherever it goes.
TEST_F(PictureBoxMouseTest, PressGrabsTheMouseUntilRelease) {
    // This is 410, 390 in a window of 300 x 300. The values expected below, 488.04 and 427.03,
    // show that positions outside the box are not cut off at its scale of 255.
    const QPoint outside = inWindow({400, 350}); // beyond the window too
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({100, 100}));
    QTest::mouseMove(window(), outside);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
    const auto moves = recorded("move");
    const auto ups = recorded("up");
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(moves.back().button, vbLeftButton);
    EXPECT_FLOAT_EQ(moves.back().x, 400 * 255.0F / 209);
    EXPECT_FLOAT_EQ(ups[0].y, 350 * 255.0F / 209);
    EXPECT_GT(ups[0].x, 255);

    records_.clear();
    QTest::mouseMove(window(), edit_->mapTo(&window_, QPoint(5, 5)));
    EXPECT_TRUE(records_.empty()) << "the grab outlived the release";
}

TEST_F(PictureBoxMouseTest, PressTakesTheFocusBeforeMouseDown) {
    // If the text box did not hold the focus beforehand, the press might cause no focus change to
    // record.
    ASSERT_TRUE(edit_->hasFocus());
    struct FocusRecorder : QObject {
        explicit FocusRecorder(std::vector<MouseRecord>& records) : records(records) {}
        // The filter writes to the same list as the mouse handlers, so the order of the records is
        // the order of the events. Returning false lets each event go on to the box.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusIn) {
                records.push_back({"focus", 0, 0, 0, 0});
            }
            return false;
        }
        std::vector<MouseRecord>& records;
    } focusRecorder(records_);
    box_->installEventFilter(&focusRecorder);
    records_.clear();
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({50, 50}));
    box_->removeEventFilter(&focusRecorder);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({50, 50}));

    EXPECT_TRUE(box_->hasFocus());
    EXPECT_FALSE(edit_->hasFocus());
    std::vector<std::string> order;
    for (const MouseRecord& record : records_) {
        if (std::string_view(record.kind) != "move") {
            order.emplace_back(record.kind);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"focus", "down", "up"}));
}

} // namespace
// A box reached by Tab marks its edge on screen; a press does not, and the
// persistent picture never carries the mark.
TEST_F(PictureBoxMouseTest, FocusByKeyboardShowsOnScreenOnly) {
    // Each call paints the box afresh, so it shows the focus state of that moment; the corner
    // pixel lies on the edge where the mark appears.
    const auto shownCorner = [this] { return box_->grab().toImage().pixel(0, 0); };
    const QRgb paper = box_->picture().pixel(0, 0);
    QTest::keyClick(edit_, Qt::Key_Tab);
    ASSERT_TRUE(box_->hasFocus());
    EXPECT_NE(shownCorner(), paper);
    EXPECT_EQ(box_->picture().pixel(0, 0), paper);
    edit_->setFocus();
    EXPECT_EQ(shownCorner(), paper);
    QTest::mousePress(window(), Qt::LeftButton, {}, inWindow({50, 50}));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, inWindow({50, 50}));
    // Without this check the missing mark could simply mean that the press had not given the box
    // the focus.
    ASSERT_TRUE(box_->hasFocus());
    EXPECT_EQ(shownCorner(), paper);
}

} // namespace forms
