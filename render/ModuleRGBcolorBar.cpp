#include "ModuleRGBcolor.h"

using forms::Integer;
using forms::Long;
using forms::RGB;

namespace {
constexpr Integer WebSafeBandHeight = 43;
constexpr Integer BarBoxHeight = 3;

Long ChannelBarColour(Integer channel, Integer red, Integer green, Integer blue, Integer value) {
    std::array<Integer, 3> rgb{red, green, blue};
    rgb[static_cast<std::size_t>(channel)] = value;
    return RGB(rgb[0], rgb[1], rgb[2]);
}
} // namespace

void ModuleRGBcolor::DrawChannelBar(Integer channel, Integer red, Integer green, Integer blue) {
    forms::PictureBox& bar = *views_.picOneColor;
    if (channel >= 0 && channel <= 2) {
        if (WebSafeMode()) {
            for (Integer band = 0; band <= 5; ++band) {
                const auto level = static_cast<Integer>(51 * band);
                bar.FilledBox(0, WebSafeBandHeight * band, 1, WebSafeBandHeight * (band + 1),
                              ChannelBarColour(channel, BandToWebSafe(red), BandToWebSafe(green),
                                               BandToWebSafe(blue), level));
            }
        } else {
            // Red steps by 3, so its boxes meet edge to edge; green and blue
            // step by 1 and each box covers all but the top unit of the last.
            const Integer step = channel == 0 ? 3 : 1;
            for (Integer value = 0; value <= 255; value = static_cast<Integer>(value + step)) {
                bar.FilledBox(0, value, 1, value + BarBoxHeight,
                              ChannelBarColour(channel, red, green, blue, value));
            }
        }
    }
    DrawPreview();
}

void ModuleRGBcolor::DrawPreview() {
    const auto& value = state_.ColorValue;
    const Long colour = WebSafeMode() ? RGB(BandToWebSafe(value[0]), BandToWebSafe(value[1]),
                                            BandToWebSafe(value[2]))
                                      : RGB(value[0], value[1], value[2]);
    views_.picSelectColor->FilledBox(0, 0, 1, 1, colour);
}
