// Web-safe quantisation and the drawing of the colour map, the channel bar
// and the preview swatch, over the picker state and the window's picture boxes.
#pragma once

#include "core/PickerState.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"

#include <array>
#include <optional>
#include <vector>

// The boxes the module draws on and the check box whose value is web-safe mode.
struct RenderTargets {
    forms::PictureBox* picColorMap = nullptr;
    forms::PictureBox* picColorMapBack = nullptr;
    forms::PictureBox* picOneColor = nullptr;
    forms::PictureBox* picSelectColor = nullptr;
    forms::CheckBox* chkWebSafe = nullptr;
};

class ModuleRGBcolor {
public:
    using Integer = forms::Integer;

    ModuleRGBcolor(PickerState& state, const RenderTargets& targets)
        : state_(state), views_(targets) {}

    // Quantisation.
    Integer BandToWebSafe(Integer value) const;
    Integer WebSafeToBandCenter(Integer level) const;
    static Integer NearestWebSafe(Integer value);

    // The colour map: painted off screen, shown by one block copy.
    void DrawColorMap(Integer channel, Integer red, Integer green, Integer blue, Integer top,
                      Integer left, Integer bottom, Integer right);
    void PresentColorMap();

    // The channel bar and the preview swatch.
    void DrawChannelBar(Integer channel, Integer red, Integer green, Integer blue);
    void DrawPreview();

    // MapPoint from ColorValue.
    void LocateMapPoint();

private:
    bool WebSafeMode() const { return views_.chkWebSafe->Value() == 1; }
    // The level each corner of a row of cells shows (its band's level in
    // web-safe mode); edges as DrawColorMap makes them, the far edge last.
    std::vector<Integer> CornerLevels(const std::vector<forms::Single>& edges, bool webSafe) const;

    // What the hidden map's cells were last drawn from, and the hidden map's
    // key just after: the same inputs on an untouched picture draw the same
    // cells, which the grid would only compare again.
    struct MapCells {
        Integer channel;
        Integer fixedValue;
        Integer step;
        bool webSafe;
        std::array<Integer, 4> bounds;
        std::array<forms::Single, 4> scale;
        forms::PictureBox::PictureKey picture;
        bool operator==(const MapCells&) const = default;
    };
    MapCells mapCellsFor(Integer channel, Integer fixedValue, Integer top, Integer left,
                         Integer bottom, Integer right) const;
    void drawMapCells(Integer channel, Integer fixedValue, Integer top, Integer left,
                      Integer bottom, Integer right);

    PickerState& state_;
    RenderTargets views_;
    std::optional<MapCells> mapCells_;
};
