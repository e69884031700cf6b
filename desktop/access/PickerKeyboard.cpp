/*
 * Turns key presses on three picture boxes into the same calls a mouse click would make. The event
 * filter takes the key first, a target function works out the new position from the window's state
 * without changing anything, and the matching click routine then applies it. A key that yields no
 * target changes nothing and goes on to the box. The stepping arithmetic is shared by sliders and
 * map, so clamping and web-safe levels behave alike in both.
 */
#include "PickerKeyboard.h"

#include "core/MapAxes.h"
#include "platform/KeyCodes.h"
#include "render/ModuleRGBcolor.h"

#include <QKeyEvent>
#include <algorithm>

using forms::Integer;

namespace {

constexpr Integer WebSafeLevelCount = 6;
constexpr Integer WebSafeLevelSpacing = 51;
constexpr Integer LargeStep = 16;

// The position `steps` steps away from `position`, held to 0..255. In web-safe
// mode the steps are levels counted from `value`, the level the position
// stands for, and the result is the middle of the new level's band; a step
// beyond the last level leaves the position where it is.
Integer Stepped(Integer position, Integer value, int steps, bool webSafe,
                const WindowRoutines& routines) {
    if (!webSafe) {
        // The sum is clamped before it is narrowed to Integer: 250 plus 16 gives 266 and ends at
        // 255.
        return static_cast<Integer>(std::clamp(position + steps, 0, 255));
    }
    // Levels run from 0 to 5. A value of 102 is level 2; one step up gives level 3, so 153 is what
    // gets turned into a band middle. A large step of 16 overshoots all six levels and so lands on
    // an end level.
    const int level = ModuleRGBcolor::NearestWebSafe(value) / WebSafeLevelSpacing;
    const int moved = std::clamp(level + steps, 0, WebSafeLevelCount - 1);
    if (moved == level) {
        return position;
    }
    return routines.WebSafeToBandCenter(static_cast<Integer>(moved * WebSafeLevelSpacing));
}

bool HasCommandModifier(Qt::KeyboardModifiers modifiers) {
    return (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

} // namespace

std::optional<Integer> SliderKeyTarget(int key, const WindowRoutines& routines) {
    const PickerState& state = routines.state();
    const Integer value = state.ColorValue.at(static_cast<std::size_t>(state.ChannelIndex));
    const bool webSafe = routines.WebSafeMode();
    switch (key) {
    case Qt::Key_Down:
        // A slider has no position apart from its channel's value, so the value serves as both.
        // Down adds, because larger values lie lower on the bar.
        return Stepped(value, value, 1, webSafe, routines);
    case Qt::Key_Up:
        return Stepped(value, value, -1, webSafe, routines);
    case Qt::Key_PageDown:
        return Stepped(value, value, LargeStep, webSafe, routines);
    case Qt::Key_PageUp:
        return Stepped(value, value, -LargeStep, webSafe, routines);
    case Qt::Key_End:
        // The ends skip the stepping, so they are exactly 255 and 0 in web-safe mode too, not the
        // middle of a band.
        return Integer{255};
    case Qt::Key_Home:
        return Integer{0};
    default:
        return std::nullopt;
    }
}

std::optional<std::array<Integer, 2>> MapKeyTarget(int key, Qt::KeyboardModifiers modifiers,
                                                   const WindowRoutines& routines) {
    int axis = 0;
    int direction = 1;
    switch (key) {
    case Qt::Key_Right:
        break;
    case Qt::Key_Left:
        direction = -1;
        break;
    case Qt::Key_Down:
        axis = 1;
        break;
    case Qt::Key_Up:
        axis = 1;
        direction = -1;
        break;
    default:
        return std::nullopt;
    }
    const PickerState& state = routines.state();
    std::array<Integer, 2> point = state.MapPoint;
    // Shift+Left gives -16 steps, so outside web-safe mode an x of 10 moves to 0.
    const int steps = direction * ((modifiers & Qt::ShiftModifier) != 0 ? LargeStep : 1);
    const auto index = static_cast<std::size_t>(axis);
    // In web-safe mode the level is the axis's channel, not the point, which
    // may lie anywhere in that level's band.
    const MapAxes axes = MapAxesOf(state.ChannelIndex);
    const auto channel = static_cast<std::size_t>(axis == 0 ? axes.x : axes.y);
    point.at(index) = Stepped(point.at(index), state.ColorValue.at(channel), steps,
                              routines.WebSafeMode(), routines);
    return point;
}

PickerKeyboard::PickerKeyboard(frmMain& window) : routines_(window) {
    for (QWidget* box : {static_cast<QWidget*>(routines_.picOneColor()),
                         static_cast<QWidget*>(routines_.picSlidePointer()),
                         static_cast<QWidget*>(routines_.picColorMap())}) {
        box->installEventFilter(this);
    }
}

bool PickerKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Combinations with Ctrl, Alt or Meta pass through untouched, which leaves Ctrl+C on the map
    // to the copy filter. Shift is not among them, since it selects the large map step.
    if (HasCommandModifier(key.modifiers())) {
        return false;
    }
    const bool handled = watched == routines_.picColorMap() ? mapKey(key) : sliderKey(key);
    // A handled key is consumed here, so the box does not act on it a second time.
    if (handled) {
        static_cast<forms::PictureBox*>(watched)->ShowFocusFrame();
    }
    return handled;
}

bool PickerKeyboard::sliderKey(const QKeyEvent& key) const {
    const auto target = SliderKeyTarget(key.key(), routines_);
    if (!target) {
        return false;
    }
    routines_.ClickChannelSlider(forms::ShiftStateOf(key.modifiers()), *target);
    return true;
}

bool PickerKeyboard::mapKey(const QKeyEvent& key) const {
    const auto target = MapKeyTarget(key.key(), key.modifiers(), routines_);
    if (!target) {
        return false;
    }
    routines_.ClickColorMap(forms::ShiftStateOf(key.modifiers()), (*target)[0], (*target)[1]);
    return true;
}
