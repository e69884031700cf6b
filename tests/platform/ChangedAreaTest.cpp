// Only what a drawing changed reaches the screen: a block copy reports the
// rows it changed, and Refresh paints those areas and nothing more.
#include "platform/DeviceContext.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace forms {
namespace {

constexpr Long paper = 0x404040;
constexpr Long ink = 0x00C0FF;

// Records the regions a widget paints.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

class ChangedAreaTest : public testing::Test {
protected:
    ChangedAreaTest() {
        for (PictureBox* box : {&source_, &visible_}) {
            box->resize(120, 100);
            box->setScaleMode(vbPixels);
            box->setBackColor(paper);
        }
        for (int band = 0; band < 120; band += 7) {
            source_.FilledBox(static_cast<Single>(band), 0, static_cast<Single>(band + 7), 100,
                              RGB(static_cast<Integer>(band), 0, 50));
        }
    }
    // Copies the whole source onto the visible box, collecting what it reports.
    std::vector<QRect> copy() {
        std::vector<QRect> reported;
        DeviceContext destination = visible_.hDC();
        destination.changed = [&reported](const QRect& area) { reported.push_back(area); };
        EXPECT_EQ(BitBlt(destination, 0, 0, 120, 100, source_.hDC(), 0, 0, SRCCOPY), 1);
        EXPECT_EQ(visible_.picture(), source_.picture());
        return reported;
    }
    // The device pixels a filled box of these logical pixels covers.
    QRect inkArea(const QRect& logical) {
        PictureBox scratch;
        scratch.resize(visible_.size());
        scratch.setScaleMode(vbPixels);
        scratch.setBackColor(paper);
        scratch.FilledBox(static_cast<Single>(logical.left()), static_cast<Single>(logical.top()),
                          static_cast<Single>(logical.right() + 1),
                          static_cast<Single>(logical.bottom() + 1), ink);
        const QImage& picture = scratch.picture();
        QRect covered;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != picture.pixel(0, 0)) {
                    covered |= QRect(x, y, 1, 1);
                }
            }
        }
        return covered;
    }

    // The visible box's picture as Cls leaves it.
    QImage cleared() const {
        QImage paperOnly(visible_.picture().size(), visible_.picture().format());
        paperOnly.fill(QColor(qRed(paper), qGreen(paper), qBlue(paper)));
        return paperOnly;
    }

    QWidget host_; // first, so it outlives the boxes it may hold
    PictureBox source_;
    PictureBox visible_;
};

TEST_F(ChangedAreaTest, CopyReportsTheBandsOfRowsItChanged) {
    EXPECT_EQ(copy(), (std::vector<QRect>{visible_.picture().rect()})) << "a plain picture";
    EXPECT_TRUE(copy().empty()) << "the same pixels again";
    // Two marks in rows apart, and one sharing rows with the first.
    const QRect first(10, 10, 10, 10);
    const QRect beside(30, 15, 5, 10);
    const QRect apart(60, 70, 5, 10);
    for (const QRect& mark : {first, beside, apart}) {
        visible_.FilledBox(static_cast<Single>(mark.left()), static_cast<Single>(mark.top()),
                           static_cast<Single>(mark.right() + 1),
                           static_cast<Single>(mark.bottom() + 1), ink);
    }
    EXPECT_EQ(copy(), (std::vector<QRect>{inkArea(first) | inkArea(beside), inkArea(apart)}));
}

TEST_F(ChangedAreaTest, RefreshPaintsOnlyTheOldAndTheNewMark) {
    visible_.setParent(&host_);
    host_.resize(200, 200);
    host_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    copy();
    visible_.Refresh();
    QApplication::processEvents();
    visible_.FilledBox(10, 10, 20, 20, ink);
    QApplication::processEvents();
    PaintLog log(visible_);
    // The step of a drag: the copy wipes the old mark, then the new one is drawn.
    BitBlt(visible_.hDC(), 0, 0, 120, 100, source_.hDC(), 0, 0, SRCCOPY);
    visible_.Refresh();
    visible_.FilledBox(80, 60, 90, 70, ink);
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 1);
    EXPECT_EQ(log.painted, QRegion(QRect(10, 10, 10, 10)) + QRegion(QRect(80, 60, 10, 10)));
    // Nothing drawn since: Refresh has nothing to show.
    visible_.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 1);
}

// Cls fills and repaints what was drawn since the last clear, no more: the
// pointer strip is cleared for two small marks on every step.
TEST_F(ChangedAreaTest, ClsRepaintsOnlyWhatWasDrawnSinceTheLastClear) {
    visible_.setParent(&host_);
    host_.resize(200, 200);
    host_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    QApplication::processEvents();
    visible_.FilledBox(10, 10, 20, 20, ink);
    visible_.FilledBox(60, 50, 70, 60, ink);
    QApplication::processEvents();
    PaintLog log(visible_);
    visible_.Cls();
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 1);
    EXPECT_EQ(log.painted, QRegion(QRect(10, 10, 60, 50)));
    EXPECT_TRUE(visible_.picture() == cleared());
    // Nothing drawn since: nothing to clear or show.
    visible_.Cls();
    QApplication::processEvents();
    EXPECT_EQ(log.paints, 1);
}

// Whoever holds a box's device context may write anywhere without telling
// the box: Cls then clears the whole picture.
TEST_F(ChangedAreaTest, ClsClearsWhatACopyWroteUnreported) {
    ASSERT_FALSE(copy().empty());
    ASSERT_FALSE(visible_.picture() == cleared());
    visible_.Cls();
    EXPECT_TRUE(visible_.picture() == cleared());
}

} // namespace
} // namespace forms
