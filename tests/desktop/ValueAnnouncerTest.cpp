// What a screen reader is told to say, and from which control: each change
// once and short, from the control that has the focus, and nothing where the
// control says its own change; the pick's steps as they happen.
#include "ColourMenuFixture.h"
#include "FakeScreen.h"
#include "desktop/pick/Loupe.h"

#include <utility>
#include <vector>

namespace {

using Spoken = std::vector<std::pair<QString, QString>>; // the control's name, the words

class ValueAnnouncerTest : public ColourMenuTest {
protected:
    ScreenPickBackends backends() override { return FakeScreenBackends(screen, pointer); }

    void SetUp() override {
        ColourMenuTest::SetUp();
        countSwatchAnnouncements(told); // a listener: nothing reaches the bridge
        desktop->announcer().setSpeaker([this](QObject& from, const QString& words) {
            spoken.emplace_back(from.objectName(), words);
        });
    }
    // What was said since the last call, the events of the change handled first.
    Spoken said() {
        QCoreApplication::processEvents();
        return std::exchange(spoken, {});
    }

    FakeScreen* screen = nullptr;
    FakePointer* pointer = nullptr;
    Spoken spoken;
    int told = 0; // the listener's count, which outlives SetUp
};

TEST_F(ValueAnnouncerTest, EachChangeIsSaidOnceFromTheFocusedControl) {
    const auto map = QStringLiteral("picColorMap");
    const auto swatchName = QStringLiteral("picSelectColor");
    this->map()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(this->map(), Qt::Key_Right);
    EXPECT_EQ(said(), (Spoken{{map, QStringLiteral("緑 1、青 0、#000100")}}));
    // From the swatch's menu: the menu, then the paste's colour.
    setClipboard(QStringLiteral("#FF8800"));
    QMenu* menu = openMenu(swatch(), Opening::ShiftF10);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(said(), (Spoken{{swatchName, QStringLiteral("色のメニュー：色のコピー、貼り付け、"
                                                          "最近の色、スポイト")}}));
    menu->setActiveAction(pasteItem(*menu));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(said(), (Spoken{{swatchName, QStringLiteral("#FF8800、白に対して 2.39:1")}}));
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(said(), (Spoken{{swatchName, QStringLiteral("#FF8800 をコピーしました")}}));
    // A slider says its own value, and what is typed is heard as typed.
    picture(QStringLiteral("picOneColor"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picture(QStringLiteral("picOneColor")), Qt::Key_Up);
    EXPECT_EQ(said(), Spoken{}) << "the bar";
    typeHex(QStringLiteral("123456"));
    EXPECT_EQ(said(), Spoken{}) << "the hex field";
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{0x12, 0x34, 0x56}));
}

TEST_F(ValueAnnouncerTest, APickIsToldAsItGoes) {
    screen->colourAt = [](QPoint) { return qRgb(0xFF, 0xBE, 0x73); };
    const auto swatchName = QStringLiteral("picSelectColor");
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(pointer->grabbed);
    EXPECT_EQ(said(), (Spoken{{swatchName,
                               QStringLiteral("スポイト：画面から色を取り込みます。"
                                              "Return かクリックで取り込み、Esc で取り消し")}}));
    // Moves are told only where they end.
    for (const QPoint at : {QPoint(10, 10), QPoint(11, 10), QPoint(12, 10)}) {
        pointer->moveTo(at);
    }
    EXPECT_EQ(said(), Spoken{});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !spoken.empty(); }, 3000));
    EXPECT_EQ(said(), (Spoken{{swatchName, QStringLiteral("#FFBE73、1画素")}}));
    const int zoomBefore = desktop->eyedropper().loupe()->zoom();
    pointer->press(PickPointer::Key::ZoomIn);
    pointer->press(PickPointer::Key::NextSample);
    const Spoken told = said();
    const int zoom = desktop->eyedropper().loupe()->zoom();
    EXPECT_GT(zoom, zoomBefore);
    EXPECT_EQ(told, (Spoken{{swatchName, QStringLiteral("ルーペ %1倍").arg(zoom)},
                            {swatchName, QStringLiteral("3×3平均")}}));
    pointer->press(PickPointer::Key::Take);
    EXPECT_EQ(said(), (Spoken{{swatchName, QStringLiteral("#FFBE73、白に対して 1.63:1")}}));
    EXPECT_EQ(desktop->eyedropper().loupe(), nullptr) << "gone from the tree";
}

} // namespace
