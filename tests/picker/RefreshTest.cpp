// One drag step repaints each widget whose pixels changed once, and nothing else.
#include "PickerFixture.h"

#include <QPaintEvent>
#include <map>

// The shared fixture under this file's name, so that its tests are named for it.
using RefreshTest = PickerTest;

namespace {

// Paint events and painted logical pixels per widget, by object name.
class PaintLog : public QObject {
public:
    // Filtering on the application object shows the log each widget's events, so a repaint nobody
    // expected is recorded as well.
    PaintLog() { QApplication::instance()->installEventFilter(this); }
    ~PaintLog() override { QApplication::instance()->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    std::map<QString, int> paints;
    std::map<QString, qint64> pixels;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // A widget without an object name is logged under its class name, so its repaint still
            // upsets the comparison with the expected map.
            const QString name = watched->objectName().isEmpty()
                                     ? QString::fromLatin1(watched->metaObject()->className())
                                     : watched->objectName();
            ++paints[name];
            // Adding up the region's rectangles, not its bounding box, keeps two small distant
            // updates from counting as the large area between them.
            for (const QRect& area : static_cast<QPaintEvent*>(event)->region()) {
                pixels[name] += qint64{area.width()} * area.height();
            }
        }
        // False lets the event go on to the widget, which still has to paint.
        return false;
    }
};

} // namespace

TEST_F(RefreshTest, MapStepRepaintsTheMarkerTheFieldsThatChangedTheBarAndTheSwatch) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    press(map, {60, 60});
    QApplication::processEvents();
    const QString blueBefore = channelText(2);
    PaintLog log;
    move(map, {90, 60}); // green changes, blue stays
    QApplication::processEvents();
    ASSERT_EQ(channelText(2), blueBefore);
    std::map<QString, int> expected{
        {QStringLiteral("picColorMap"), 1},    {QStringLiteral("picOneColor"), 1},
        {QStringLiteral("picSelectColor"), 1}, {QStringLiteral("txtColor(1)"), 1},
        {QStringLiteral("txtHex"), 1},         {QStringLiteral("txtLuminence"), 1}};
    EXPECT_EQ(log.paints, expected);
    // The old and the new marker, each a ring of radius 6 of 255 units.
    const qint64 markerBox =
        qint64{2 * 6 * map->width() / 255 + 3} * qint64{2 * 6 * map->height() / 255 + 3};
    EXPECT_LE(log.pixels[QStringLiteral("picColorMap")], 2 * markerBox);
    release(map, {90, 60});
}

TEST_F(RefreshTest, SliderStepRepaintsTheMapThePointerTheFieldsThatChangedAndTheSwatch) {
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    press(bar, {0.5, 60});
    QApplication::processEvents();
    PaintLog log;
    move(bar, {0.5, 200});
    QApplication::processEvents();
    std::map<QString, int> expected{
        {QStringLiteral("picColorMap"), 1},     {QStringLiteral("picSelectColor"), 1},
        {QStringLiteral("picSlidePointer"), 1}, {QStringLiteral("txtColor(0)"), 1},
        {QStringLiteral("txtHex"), 1},          {QStringLiteral("txtLuminence"), 1}};
    EXPECT_EQ(log.paints, expected);
    release(bar, {0.5, 200});
}
