#!/usr/bin/python3
"""Types over the selected values of Tintwell's fields through fcitx5 with
Mozc, with real X keys, and reads the fields and the colour back through
AT-SPI. Started by input-method-check.sh, which provides the X server,
openbox, the session bus and fcitx5. Exits non-zero on a failed check.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from atspi_support import (check, descendants, exit_status, focus_window,  # noqa: E402
                           running_program, text_of)
from typing_check import PAUSE, Window, xdotool  # noqa: E402


def input_method(on):
    """Mozc on or off for the focused field."""
    subprocess.run(["fcitx5-remote", "-o" if on else "-c"], check=True)
    time.sleep(PAUSE)


def current_input_method():
    return subprocess.run(["fcitx5-remote", "-n"], capture_output=True, text=True).stdout.strip()


def select_all_of(field):
    """The field takes the focus with its whole text selected."""
    field.queryComponent().grabFocus()
    time.sleep(PAUSE)
    xdotool("key", "ctrl+a")


def set_plainly(field, value):
    select_all_of(field)
    input_method(False)
    xdotool("type", "--delay", "80", value)


def compose(field, keys, end="Return"):
    """Types `keys` through Mozc over the field's selected text, then `end`."""
    select_all_of(field)
    input_method(True)
    xdotool("type", "--delay", "150", keys)
    xdotool("key", end)
    input_method(False)


def main():
    with running_program(sys.argv[1]) as app:
        if app is None:
            return 1
        focus_window("windowactivate", required=False)
        time.sleep(1)
        window = Window(app)
        fields = {c.name: c for c in descendants(app) if c.name in ("Rの値", "Gの値", "Bの値")}
        red, blue = fields["Rの値"], fields["Bの値"]

        select_all_of(red)
        input_method(True)
        check(current_input_method() == "mozc", "Mozc is the input method (%s)"
              % current_input_method())
        input_method(False)

        set_plainly(red, "200")
        check(text_of(red) == "200" and window.colour() == "#C80000", "red typed plainly: 200")
        compose(red, "128")
        check(text_of(red) == "128" and window.colour() == "#800000",
              "Mozc, 128 and Enter over the selected 200: %r, %s" % (text_of(red), window.colour()))

        compose(blue, "64")
        check(text_of(blue) == "64" and window.colour() == "#800040",
              "Mozc, 64 and Enter over the selected blue 0: %r, %s"
              % (text_of(blue), window.colour()))

        set_plainly(window.hex, "000000")
        compose(window.hex, "128800")
        check(text_of(window.hex) == "128800" and window.colour() == "#128800",
              "Mozc, 128800 and Enter over the selected 000000: %r, %s"
              % (text_of(window.hex), window.colour()))

        set_plainly(window.hex, "000000")
        compose(window.hex, "ff8800")
        # Mozc reads "ff" as a small tsu and an f: the kana is refused as typed, the rest applies.
        check(text_of(window.hex) in ("ff8800", "f8800") and window.colour()
              == {"ff8800": "#FF8800", "f8800": "#F88000"}.get(text_of(window.hex)),
              "Mozc, ff8800 and Enter over the selected 000000: %r, %s"
              % (text_of(window.hex), window.colour()))

        set_plainly(red, "200")
        compose(red, "a")
        check(text_of(red) == "200" and window.colour().startswith("#C8"),
              "Mozc, a (あ) and Enter over the selected 200 is refused: %r, %s"
              % (text_of(red), window.colour()))

        set_plainly(red, "200")
        compose(red, "12", end="Escape")
        check(text_of(red) == "200" and window.colour().startswith("#C8"),
              "Mozc, 12 and Escape (cancelled) over the selected 200: %r, %s"
              % (text_of(red), window.colour()))

        # Outside a composition nothing changed: Backspace empties the field to 0.
        set_plainly(red, "7")
        xdotool("key", "BackSpace")
        check(text_of(red) == "0" and window.colour().startswith("#00"),
              "Backspace to empty with Mozc off gives 0: %r" % text_of(red))
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
