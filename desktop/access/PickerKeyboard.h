// Keys on the bar, the pointer strip and the map, each acting as a press and
// release of the mouse at the point it moves to.
#pragma once

#include "desktop/window/WindowRoutines.h"

#include <QObject>
#include <optional>

class QKeyEvent;

// Where a slider key takes the selected channel: a height of the bar.
// Down, Up, Page Down and Page Up move by 1 or 16 steps, End and Home go to the
// ends; in web-safe mode a step is one level and lands in the middle of its
// band, and a step beyond the last level stays. No value for any other key.
std::optional<forms::Integer> SliderKeyTarget(int key, const WindowRoutines& routines);
// Where a map key takes the map point: Right, Left, Down and Up move x or y by
// 1, with Shift by 16; in web-safe mode a step is one level of that axis.
// No value for any other key.
std::optional<std::array<forms::Integer, 2>> MapKeyTarget(int key, Qt::KeyboardModifiers modifiers,
                                                          const WindowRoutines& routines);

class PickerKeyboard : public QObject {
public:
    explicit PickerKeyboard(frmMain& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sliderKey(const QKeyEvent& key) const;
    bool mapKey(const QKeyEvent& key) const;

    WindowRoutines routines_;
};
