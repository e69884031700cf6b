// The drawing routines over boxes of the window's sizes, without the window.
#pragma once

#include "core/PickerState.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "render/ModuleRGBcolor.h"
#include "tests/QStringPrinter.h"
#include "tests/platform/PicturePixels.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        map = box(209, 209);
        back = box(209, 209);
        bar = box(25, 210);
        swatch = box(61, 29);
        webSafe = new forms::CheckBox(QStringLiteral("web-safe"), &host);
        map->Scale(0, 0, 255, 255);
        back->Scale(0, 0, 255, 255);
        bar->Scale(0, 0, 1, 255);
        swatch->Scale(0, 0, 1, 1);
        state.StepSize = 5;
        rgb =
            std::make_unique<ModuleRGBcolor>(state, RenderTargets{map, back, bar, swatch, webSafe});
    }

    forms::PictureBox* box(int width, int height) {
        auto* picture = new forms::PictureBox(&host);
        picture->resize(width, height);
        return picture;
    }

    void setWebSafe(bool on) {
        webSafe->setValue(on ? 1 : 0);
        state.StepSize = on ? 43 : 5;
    }

    void drawMap(forms::Integer channel, forms::Integer fixedValue) {
        std::array<forms::Integer, 3> colour{};
        colour[static_cast<std::size_t>(channel)] = fixedValue;
        rgb->DrawColorMap(channel, colour[0], colour[1], colour[2], 0, 0, 255, 255);
    }

    QWidget host;
    forms::PictureBox* map = nullptr;
    forms::PictureBox* back = nullptr;
    forms::PictureBox* bar = nullptr;
    forms::PictureBox* swatch = nullptr;
    forms::CheckBox* webSafe = nullptr;
    PickerState state;
    std::unique_ptr<ModuleRGBcolor> rgb;
};

// The user point at the centre of device pixel (x, y): a filled box covers
// the pixel exactly when it holds this point.
inline QPointF PixelCentre(const forms::PictureBox& box, int x, int y) {
    return box.userScale().toUser(QPointF(x + 0.5, y + 0.5), QSizeF(box.picture().size()));
}

// The unit a coordinate falls in, for cells of `size` units.
inline int CellStart(double coordinate, int size) {
    return size * static_cast<int>(std::floor(coordinate / size));
}
