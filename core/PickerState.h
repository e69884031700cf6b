// The one set of variables the whole picker shares. Handlers and drawing
// routines read and write its members in place; nothing else holds picker state.
#pragma once

#include "input/clsHexToDec.h"
#include "platform/Numbers.h"

#include <QString>
#include <array>
#include <memory>

struct PickerState {
    std::array<forms::Integer, 3> ColorValue{}; // red, green, blue, 0..255
    forms::Integer ChannelIndex = 0;            // the selected channel: 0 red, 1 green, 2 blue
    forms::Integer StepSize = 0;                // cell size of the colour map
    std::array<forms::Integer, 2> DragState{};  // slider drag, map drag: -1 under way, 0 not
    std::array<forms::Integer, 2> MapPoint{};   // marker position on the map, x and y
    QString FocusedField;                       // "txtColor", "txtHex" or empty
    std::array<std::unique_ptr<clsHexToDec>, 3> HexConverter; // one per channel
};

// Cell sizes of the colour map: fine, coarse while the slider moves, web-safe bands.
inline constexpr forms::Integer FineStepSize = 5;
inline constexpr forms::Integer DragStepSize = 20;
inline constexpr forms::Integer WebSafeStepSize = 43;

inline constexpr forms::Integer DragUnderway = -1;
inline constexpr forms::Integer DragIdle = 0;
