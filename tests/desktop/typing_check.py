#!/usr/bin/python3
"""Types into Tintwell's hex field with real X keys and a held mouse button,
and reads the field and the colour back through AT-SPI.

Run with a display and a session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/typing_check.py build/dev/tintwell
Checks that a main-keyboard digit with Shift (held before the field got the
focus) or AltGr types nothing into the hex field, on the US layout and, where
the X server takes it, on the German one; and that a drag held on the map or
the bar while the keyboard takes the focus to the hex field ends there, so
the next move of the mouse leaves the typed colour alone. Exits non-zero on
the first failed check.
"""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_support import (PickerWindow, check, exit_status, extents, focus_window, focused,
                           running_program, text_of)

PAUSE = 0.4  # for the program to handle what xdotool sent


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)
    time.sleep(PAUSE)


class Window(PickerWindow):
    def __init__(self, app):
        super().__init__(app, xdotool, PAUSE)
        self.web_safe = next(c for c in self.controls if c.getRole() == pyatspi.ROLE_CHECK_BOX)
        # The bar, not the pointer strip behind it (the narrower of the two).
        self.bar = min((c for c in self.controls if c.getRole() == pyatspi.ROLE_SLIDER),
                       key=lambda c: extents(c).width)

    def tab_to_hex(self):
        for _ in range(30):
            if focused(self.hex):
                return True
            xdotool("key", "Tab")
        return focused(self.hex)


def slider_pointer_value(window):
    """The channel value the slider pointer stands at, read from the screen:
    the pointer's black triangle in the strip's margin left of the bar. The
    strip spans -10..265 over 225 pixels from 8 pixels above the bar, which is
    210 pixels high (both scale with the bar)."""
    bar = extents(window.bar)
    per_pixel = bar.height / 210.0
    strip_top = bar.y - 8 * per_pixel
    strip_height = 225 * per_pixel
    margin = max(3, int(6 * per_pixel))
    top = int(strip_top)
    height = int(strip_height) + 2
    shot = subprocess.run(["import", "-window", "root", "-crop",
                           "%dx%d+%d+%d" % (margin, height, bar.x - margin, top), "-depth", "8",
                           "ppm:-"],
                          capture_output=True, check=True).stdout
    # P6 header: magic, width, height, maximum value, each ended by white space.
    fields = shot.split(maxsplit=4)
    width, rows = int(fields[1]), int(fields[2])
    pixels = fields[4]
    black_rows = [row for row in range(rows)
                  if any(pixels[3 * (row * width + column):3 * (row * width + column) + 3]
                         == b"\x00\x00\x00" for column in range(width))]
    if not black_rows:
        return None
    centre = (black_rows[0] + black_rows[-1] + 1) / 2.0 + top - strip_top
    return round(-10 + centre * 275 / strip_height)


def layout_has_level3_brace():
    """Whether the X server's keymap puts "{" on the 7 key's third level."""
    keymap = subprocess.run(["xkbcomp", os.environ["DISPLAY"], "-"], capture_output=True,
                            text=True).stdout
    for line in keymap.splitlines():
        if "key <AE07>" in line:
            return "braceleft" in line
    return False


def check_modified_digits(window, layout):
    window.type_hex("ff8800")
    check(text_of(window.hex) == "ff8800" and window.colour() == "#FF8800",
          "%s: typed ff8800 gives #FF8800" % layout)

    # Shift held as the field gets the focus: its own KeyDown never reaches the field.
    window.web_safe.queryComponent().grabFocus()
    time.sleep(PAUSE)
    xdotool("keydown", "shift")
    xdotool("key", "Tab")
    hex_focused = focused(window.hex)
    xdotool("key", "3", "4")
    xdotool("keyup", "shift")
    check(hex_focused, "%s: Shift+Tab reaches the hex field" % layout)
    check(text_of(window.hex) == "ff8800" and window.colour() == "#FF8800",
          "%s: Shift+Tab, then Shift+3 and Shift+4 type nothing (%r, %s)"
          % (layout, text_of(window.hex), window.colour()))

    # A click into the field with Shift held, then Shift+3.
    box = extents(window.hex)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2))
    xdotool("keydown", "shift")
    xdotool("click", "1")
    xdotool("key", "ctrl+a")  # Shift stays held
    xdotool("key", "3")
    xdotool("keyup", "shift")
    check(text_of(window.hex) == "ff8800" and window.colour() == "#FF8800",
          "%s: a click with Shift, then Shift+3 types nothing (%r)" % (layout, text_of(window.hex)))

    # AltGr (ISO_Level3_Shift) with 7: "{" on the German layout, still 7 on the US one.
    window.type_hex("ff8800")
    xdotool("key", "ctrl+a")
    xdotool("keydown", "ISO_Level3_Shift")
    xdotool("key", "7")
    xdotool("keyup", "ISO_Level3_Shift")
    check(text_of(window.hex) == "ff8800" and window.colour() == "#FF8800",
          "%s: AltGr+7 types nothing (%r, %s)" % (layout, text_of(window.hex), window.colour()))

    xdotool("key", "End", "BackSpace", "1")
    check(text_of(window.hex) == "ff8801", "%s: a plain digit goes in again (%r)"
          % (layout, text_of(window.hex)))


def check_held_drag(window, box_name, box, pressed, moved, after_typing):
    """Presses at `pressed` (fractions of the box), moves to `moved`, tabs to the
    hex field with the button held, types 123456 and moves again."""
    window.type_hex("000000")

    def at(fraction):
        area = extents(box)
        return str(area.x + int(area.width * fraction[0])), str(area.y + int(area.height * fraction[1]))

    xdotool("mousemove", *at(pressed))
    xdotool("mousedown", "1")
    xdotool("mousemove", *at(moved))
    picked = window.colour()
    check(picked != "#000000", "%s: the held drag picks a colour (%s)" % (box_name, picked))
    check(window.tab_to_hex(), "%s: Tab reaches the hex field with the button held" % box_name)
    check(window.colour() == picked, "%s: the drag ends at its last point (%s)"
          % (box_name, window.colour()))
    xdotool("type", "--delay", "50", "123456")
    check(text_of(window.hex) == "123456" and window.colour() == "#123456",
          "%s: typed 123456 gives #123456" % box_name)
    pointer_typed = slider_pointer_value(window)
    check(pointer_typed is not None and abs(pointer_typed - 0x12) <= 4,
          "%s: the slider pointer stands at red 18 (%s)" % (box_name, pointer_typed))
    xdotool("mousemove", *at(after_typing))
    check(text_of(window.hex) == "123456" and window.colour() == "#123456",
          "%s: the next move of the held button leaves it (%r, %s)"
          % (box_name, text_of(window.hex), window.colour()))
    pointer_moved = slider_pointer_value(window)
    check(pointer_moved == pointer_typed,
          "%s: and the slider pointer stays (%s)" % (box_name, pointer_moved))
    xdotool("mouseup", "1")
    check(text_of(window.hex) == "123456" and window.colour() == "#123456",
          "%s: and so does the release (%r, %s)"
          % (box_name, text_of(window.hex), window.colour()))


def main():
    with running_program(sys.argv[1]) as app:
        if app is None:
            return 1
        # No window manager: the window takes the keyboard from xdotool.
        focus_window()
        window = Window(app)

        check_modified_digits(window, "US layout")
        check_held_drag(window, "map", window.map, (0.3, 0.3), (0.5, 0.6), (0.9, 0.9))
        check_held_drag(window, "bar", window.bar, (0.5, 0.3), (0.5, 0.6), (0.5, 0.9))

        subprocess.run(["setxkbmap", "de"], check=False)
        time.sleep(PAUSE)
        if layout_has_level3_brace():
            check_modified_digits(window, "German layout")
        else:
            print("note    the X server kept its keymap after setxkbmap de; "
                  "the German layout was not checked here")
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
