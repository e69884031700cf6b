// The window on a screen of another display ratio: the map cursor made for
// the ratio, and every picture drawn again at it from the picker state.
#include "frmMain.h"
#include "platform/PixmapCursor.h"
#include "platform/ScaledImage.h"

#include <QPixmap>
#include <array>
#include <cmath>

namespace {

// The cursor images scripts/make-resources.py draws: at each scale the ring
// is centred on the middle of pixel (floor(16 * scale), floor(16 * scale)).
constexpr std::array<forms::ScaledImage, 5> CursorImages{{
    {1, ":/tintwell/mapcursor.png"},
    {1.25, ":/tintwell/mapcursor@1.25x.png"},
    {1.5, ":/tintwell/mapcursor@1.5x.png"},
    {2, ":/tintwell/mapcursor@2x.png"},
    {3, ":/tintwell/mapcursor@3x.png"},
}};
constexpr double CursorHotSpotAtScale1 = 16;

} // namespace

void frmMain::SetMapCursor() {
    const forms::ScaledImage& image = forms::NearestScaledImage(CursorImages, devicePixelRatioF());
    QPixmap pixmap(QString::fromLatin1(image.file));
    pixmap.setDevicePixelRatio(image.scale);
    // The hot spot in the image's own pixels: the point picked is then the
    // centre of the ring at every scale.
    const auto hotSpot = static_cast<int>(std::floor(CursorHotSpotAtScale1 * image.scale));
    picColorMap->setCursor(forms::PixmapCursor(pixmap, {hotSpot, hotSpot}));
}

void frmMain::Form_DisplayRatioChange() {
    SetMapCursor();
    RedrawPictures();
}

// The refresh steps of a new colour, without writing any field.
void frmMain::RedrawPictures() {
    const auto& value = state_.ColorValue;
    rgb_->DrawChannelBar(state_.ChannelIndex, value[0], value[1], value[2]);
    rgb_->DrawColorMap(state_.ChannelIndex, value[0], value[1], value[2], 0, 0, 255, 255);
    rgb_->LocateMapPoint();
    DrawMapMarker(state_.MapPoint[0], state_.MapPoint[1]);
    DrawSlidePointer(value[static_cast<std::size_t>(state_.ChannelIndex)]);
}
