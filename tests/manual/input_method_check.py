#!/usr/bin/python3
"""Types over the selected values of Tintwell's fields with real X keys,
with fcitx5's Mozc on (in its kana mode) and off, and reads the fields and the
colour back through AT-SPI: the same keys must give the same fields. Started
by input-method-check.sh, which provides the X server, openbox, the session
bus and fcitx5. Exits non-zero on a failed check.
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from atspi_support import (check, descendants, exit_status, focus_window,  # noqa: E402
                           running_program, text_of)
from typing_check import PAUSE, Window, xdotool  # noqa: E402


def current_input_method():
    return subprocess.run(["fcitx5-remote", "-n"], capture_output=True, text=True).stdout.strip()


def input_method(window, on):
    """Mozc on or off for the whole session (input-method-check.sh shares
    fcitx5's state between input contexts), set and read back where the
    window takes an input method: the luminance field, which is read-only
    but composes. The value fields never take one."""
    window.luminance.queryComponent().grabFocus()
    time.sleep(PAUSE)
    subprocess.run(["fcitx5-remote", "-o" if on else "-c"], check=True)
    time.sleep(PAUSE)
    wanted = "mozc" if on else "keyboard-us"
    check(current_input_method() == wanted,
          "the input method is %s (%s)" % (wanted, current_input_method()))


def select_all_of(field):
    """The field takes the focus with its whole text selected."""
    field.queryComponent().grabFocus()
    time.sleep(PAUSE)
    xdotool("key", "ctrl+a")


def fields_of(window, fields):
    """What the window shows: every field's text and the swatch's colour."""
    shown = {name: text_of(field) for name, field in fields.items()}
    shown["16進数表記"] = text_of(window.hex)
    shown["colour"] = window.colour()
    return shown


def typed(window, fields, field, start, keys, mozc):
    """The window after `keys`, typed over the selected `start` in `field`
    with Mozc on (its default kana mode) or off."""
    input_method(window, False)
    select_all_of(field)
    xdotool("type", "--delay", "80", start)
    input_method(window, mozc)
    select_all_of(field)
    xdotool("type", "--delay", "150", keys)
    time.sleep(PAUSE)
    return fields_of(window, fields)


# Each case: the field, the text it starts from, the keys, and what the field
# and the swatch show after them, with Mozc off and on alike. Mozc's kana mode
# would read "ff" as a small tsu and "12" as full-width digits.
CASES = [
    ("16進数表記", "000000", "ff8800", "ff8800", "#FF8800"),
    ("16進数表記", "000000", "128800", "128800", "#128800"),
    ("Rの値", "200", "128", "128", "#80"),
    ("Bの値", "0", "64", "64", None),
]


def main():
    with running_program(sys.argv[1]) as app:
        if app is None:
            return 1
        focus_window("windowactivate", required=False)
        time.sleep(1)
        window = Window(app)
        fields = {c.name: c for c in descendants(app) if c.name in ("Rの値", "Gの値", "Bの値")}
        every = dict(fields, **{"16進数表記": window.hex})
        window.luminance = next(c for c in descendants(app) if c.name == "輝度"
                                and c.getRole() == pyatspi.ROLE_TEXT)

        for name, start, keys, text, colour in CASES:
            off = typed(window, fields, every[name], start, keys, mozc=False)
            on = typed(window, fields, every[name], start, keys, mozc=True)
            check(off[name] == text and (colour is None or off["colour"].startswith(colour)),
                  "%s typed over %s with Mozc off: %s" % (keys, name, off))
            check(on == off, "%s typed over %s with Mozc on gives the same fields: %s"
                  % (keys, name, on))

        # Outside the fields nothing changed: Backspace empties a field to 0.
        input_method(window, False)
        select_all_of(fields["Rの値"])
        xdotool("type", "--delay", "80", "7")
        xdotool("key", "BackSpace")
        check(text_of(fields["Rの値"]) == "0" and window.colour().startswith("#00"),
              "Backspace to empty gives 0: %r" % text_of(fields["Rの値"]))
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
