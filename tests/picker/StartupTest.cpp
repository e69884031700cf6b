// The window right after start-up.
#include "PickerFixture.h"
#include "platform/Controls.h"

// The shared fixture under this file's name, so that its tests are named for it.
using StartupTest = PickerTest;

using forms::RGB;

TEST_F(StartupTest, StartsWithRedSelectedBlackAndEveryFieldAtZero) {
    EXPECT_TRUE(control<forms::OptionButton>(QStringLiteral("optColor(0)"))->Value());
    EXPECT_FALSE(control<forms::OptionButton>(QStringLiteral("optColor(1)"))->Value());
    EXPECT_FALSE(control<forms::OptionButton>(QStringLiteral("optColor(2)"))->Value());
    EXPECT_EQ(control<forms::CheckBox>(QStringLiteral("chkWebSafe"))->Value(), 0);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(channelText(channel), QStringLiteral("0"));
    }
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("000000"));
    EXPECT_EQ(text(QStringLiteral("txtLuminence")), QStringLiteral("0"));
    EXPECT_TRUE(control<forms::TextBox>(QStringLiteral("txtLuminence"))->Locked());
    // The fixture installs the handler after constructing the form but before Show, so this covers
    // boxes raised from Show onwards.
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, StartStateHoldsTheStartValues) {
    const PickerState& picker = state();
    EXPECT_EQ(picker.ChannelIndex, 0);
    EXPECT_EQ(picker.StepSize, 5);
    EXPECT_EQ(picker.DragState, (std::array<forms::Integer, 2>{0, 0}));
    EXPECT_EQ(picker.ColorValue, (std::array<forms::Integer, 3>{0, 0, 0}));
    EXPECT_EQ(picker.MapPoint, (std::array<forms::Integer, 2>{0, 0}));
    // The field name stays empty although the red button has the focus.
    EXPECT_TRUE(picker.FocusedField.isEmpty());
    for (const auto& converter : picker.HexConverter) {
        ASSERT_NE(converter, nullptr);
    }
}

TEST_F(StartupTest, FocusStartsOnTheRedButton) {
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(QStringLiteral("optColor(0)")));
}

TEST_F(StartupTest, TitleLineCarriesTitleAndVersion) {
    EXPECT_EQ(control<forms::Label>(QStringLiteral("lblAppTitle"))->Caption(),
              QStringLiteral("Tintwell Version0.3.6"));
}

TEST_F(StartupTest, StartsWithABlackSwatch) {
    EXPECT_EQ(picture(QStringLiteral("picSelectColor"))->Point(0.5F, 0.5F), RGB(0, 0, 0));
}

// Each 5-unit cell takes its colour from its top left corner, so the sample at the cell's centre,
// x + 2.5, must give green x and blue y. ASSERT stops at the first wrong cell instead of reporting
// up to 2601 of them.
TEST_F(StartupTest, MapShowsGreenAcrossAndBlueDownAtRedZeroWithoutMarker) {
    forms::PictureBox* map = picture(QStringLiteral("picColorMap"));
    for (int x = 0; x < 255; x += 5) {
        for (int y = 0; y < 255; y += 5) {
            ASSERT_EQ(map->Point(x + 2.5F, y + 2.5F), RGB(0, x, y)) << x << "," << y;
        }
    }
    // The hidden map carries no marker, so equal pixels mean none was drawn, even though MapPoint
    // already holds (0, 0).
    EXPECT_TRUE(MarkerPixels(*map, *picture(QStringLiteral("picColorMapBack"))).empty());
}

TEST_F(StartupTest, BarShowsTheRedRamp) {
    forms::PictureBox* bar = picture(QStringLiteral("picOneColor"));
    // The ramp has 85 bands of 3 units, each sampled at its middle. The last starts at 252, so the
    // bar itself never shows 255.
    for (int red = 0; red <= 252; red += 3) {
        ASSERT_EQ(bar->Point(0.5F, red + 1.5F), RGB(red, 0, 0)) << red;
    }
}

TEST_F(StartupTest, PointerStandsAtTheTopOfTheStrip) {
    forms::PictureBox* strip = picture(QStringLiteral("picSlidePointer"));
    EXPECT_EQ(strip->Point(16, 0), RGB(0, 0, 0));
    EXPECT_EQ(strip->Point(81, 0), RGB(0, 0, 0));
    // At position 0 the pointer reaches above the scale, to -7, which needs the strip's margin.
    EXPECT_EQ(strip->Point(2, -7), RGB(0, 0, 0));
    EXPECT_EQ(strip->Point(95, 7), RGB(0, 0, 0));
    // The two black parts leave the middle of the strip free. The check at height 20 shows that
    // column 16 is black only at the pointer, which other tests rely on to find it.
    EXPECT_NE(strip->Point(50, 0), RGB(0, 0, 0));
    EXPECT_NE(strip->Point(16, 20), RGB(0, 0, 0));
}
