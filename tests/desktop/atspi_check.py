#!/usr/bin/python3
"""Reads Tintwell's window through AT-SPI, as a screen reader does.

Run with a display and a session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/atspi_check.py build/dev/tintwell
Starts the program, checks names, descriptions and values of its controls,
moves the slider and the map (through AT-SPI and through keys) and checks
that the changes are announced. Exits non-zero on the first failed check.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_support import check, descendants, exit_status, extents, focus_window, running_program


# Roles a screen reader takes for a window of their own.
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG)


def on_screen(node):
    states = node.getState()
    box = extents(node)
    return (states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
            and box.width > 0 and box.height > 0)


def run_main_loop(seconds, action):
    """Runs `action` inside the event loop, then listens for `seconds`."""
    def start():
        action()
        GLib.timeout_add(int(seconds * 1000), stop)
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(100, start)
    pyatspi.Registry.start()


def main():
    with running_program(sys.argv[1]) as app:
        if app is None:
            return 1
        controls = list(descendants(app))
        by_name = {}
        for control in controls:
            by_name.setdefault(control.name, []).append(control)
            print("        %-14s %-22s %s" % (control.getRoleName(), control.name,
                                             control.description))

        for caption, channel in (("R", "赤"), ("G", "緑"), ("B", "青")):
            buttons = [c for c in by_name.get(caption, []) if c.getRole() == pyatspi.ROLE_RADIO_BUTTON]
            check(len(buttons) == 1, "option button named %r" % caption)
            if buttons:
                check(channel in buttons[0].description, "%r is described as %s" % (caption, channel))
        undescribed = [c.name for c in controls if not c.description]
        check(not undescribed, "every control has a description %s" % undescribed)

        offscreen = [c.name for c in controls if not on_screen(c)]
        check(not offscreen, "every object in the tree is on the screen %s" % offscreen)
        windows = [c.name for c in controls[1:] if c.getRole() in WINDOW_ROLES]
        check(not windows, "no object inside the window tells itself a window %s" % windows)

        sliders = [c for c in controls if c.getRole() == pyatspi.ROLE_SLIDER]
        check(sorted(s.name for s in sliders) == ["カラーバー", "カラーバーのポインター"],
              "the bar and the strip are two sliders, カラーバー and カラーバーのポインター")
        slider = next(s for s in sliders if s.name == "カラーバー")
        strip = next(s for s in sliders if s.name == "カラーバーのポインター")
        value = slider.queryValue()
        for each in sliders:
            each_value = each.queryValue()
            check((each_value.minimumValue, each_value.maximumValue, each_value.minimumIncrement,
                   each_value.currentValue) == (0, 255, 1, 0),
                  "%s: range 0..255, step 1, value 0" % each.name)

        maps = by_name.get("カラーマップ", [])
        swatches = by_name.get("プレビュー", [])
        check(len(maps) == 1 and maps[0].description.startswith("緑 0、青 0"),
              "the map reads 緑 0、青 0")
        check(len(swatches) == 1 and swatches[0].description.startswith("#000000、赤 0、緑 0、青 0"),
              "the swatch reads #000000 and its decimal values")
        check(len(swatches) == 1 and swatches[0].parent == controls[0],
              "the swatch is a child of the window, its border no object of its own")

        announced = []

        def listener(event):
            announced.append((event.type, event.source.name, event.source.description))

        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-value",
                                               "object:property-change:accessible-description")
        run_main_loop(1.5, lambda: value.__setattr__("currentValue", 120))
        check(value.currentValue == 120, "setting the slider to 120 through AT-SPI")
        check(any(kind.endswith("accessible-value") and name == "カラーバー"
                  for kind, name, _ in announced), "the slider's change is announced")
        check(any(name == "プレビュー" and text.startswith("#780000")
                  for _, name, text in announced), "the swatch's change is announced as #780000")

        announced.clear()

        def keys():
            # The window takes the keyboard, the map the focus (as Tab would give it).
            focus_window()
            maps[0].queryComponent().grabFocus()
            subprocess.run(["xdotool", "key", "--delay", "50", "Right", "Right", "shift+Down"],
                           check=True)

        run_main_loop(1.5, keys)
        check(maps[0].description.startswith("緑 2、青 16"), "keys on the map read 緑 2、青 16")
        check(any(name == "カラーマップ" and text.startswith("緑 2、青 16")
                  for _, name, text in announced), "the map's change is announced")
        check(value.currentValue == 120, "the slider keeps red at 120")
        check(strip.queryValue().currentValue == 120, "so does the strip")
        print("announcements:", len(announced))
        for kind, name, text in announced:
            print("       ", kind, name, text)
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
