#include "ModuleRGBcolor.h"

#include <array>
#include <vector>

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
        // A column of boxes, each drawn over the one before: what shows of
        // each is the part down to where the next begins, so the boxes are
        // drawn as one column of cells edge to edge, the last one whole.
        std::vector<forms::Single> edges;
        std::vector<Long> colours;
        if (WebSafeMode()) {
            for (Integer band = 0; band <= 5; ++band) {
                const auto level = static_cast<Integer>(51 * band);
                edges.push_back(static_cast<forms::Single>(WebSafeBandHeight * band));
                colours.push_back(ChannelBarColour(
                    channel, BandToWebSafe(red), BandToWebSafe(green), BandToWebSafe(blue), level));
            }
            edges.push_back(static_cast<forms::Single>(WebSafeBandHeight * 6));
        } else {
            // Red steps by 3, so its boxes meet edge to edge; green and blue
            // step by 1 and each box covers all but the top unit of the last.
            const Integer step = channel == 0 ? 3 : 1;
            Integer value = 0;
            for (; value <= 255; value = static_cast<Integer>(value + step)) {
                edges.push_back(value);
                colours.push_back(ChannelBarColour(channel, red, green, blue, value));
            }
            edges.push_back(static_cast<forms::Single>(value - step + BarBoxHeight));
        }
        const std::array<forms::Single, 2> across{0, 1};
        bar.FilledBoxGrid(across, edges, colours);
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
