#!/usr/bin/python3
"""Picks colours from a private X server into Tintwell with real input
(xdotool) and reads every view back through AT-SPI.

Run with a display and a session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/pick_check.py build/dev/tintwell
on an Xvfb of any depth (24, 30 or 16 bits). Checks that a pick started
through the button's accessible action, in a window that nothing has
activated, reaches every view; that known colours on the screen are read
back exactly at the screen's depth, and a pick resting on the window's own
swatch keeps its colour; that a second press of the button cancels as Esc
does; and that a window destroyed from outside or a SIGTERM during a pick
(or SIGINT, SIGHUP) lets go of the pointer, the keyboard and the loupe.
Exits non-zero if any check failed.
"""
import contextlib
import os
import signal
import subprocess
import sys
import time

import pyatspi

from atspi_support import (check, descendants, exit_status, extents, running_program,
                           start_program, text_of, wait_until)
from xlib_support import Display

PAUSE = 0.4  # for the program to handle what xdotool sent
PATIENCE = 10.0
LOUPE_TITLE = "^ルーペ$"

# Colours of every kind: dark, light, grey, each channel high and low, and
# the channel levels where rounding down and rounding to the nearest part.
KNOWN_COLOURS = (0x123456, 0xABCDEF, 0xDEAD10, 0x000000, 0xFFFFFF, 0x808080, 0x7F7F7F,
                 0x010203, 0xFEFDFC, 0x2E3436, 0x1B1B1B, 0xC0FFEE, 0x03070B, 0xE4E8EC,
                 0x3C2D9A, 0x5A5A5A, 0xF00F0F, 0x19E6B3)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)
    time.sleep(PAUSE)


def loupe_shown():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", LOUPE_TITLE],
                           stdout=subprocess.DEVNULL, check=False)
    return found.returncode == 0


def luminance(colour):
    red, green, blue = (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF
    # The program's weights and order of additions; Python's round() ties to even too.
    return round(red * 0.298912 + green * 0.586611 + blue * 0.114478)


def centre(control):
    box = extents(control)
    return box.x + box.width // 2, box.y + box.height // 2


class Window:
    def __init__(self, app):
        controls = list(descendants(app))
        texts = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT]
        self.hex = next(c for c in texts if c.description.startswith("現在の色の16進数表記"))
        self.decimals = [next(c for c in texts if c.description.startswith(name + "の値"))
                         for name in ("赤", "緑", "青")]
        self.luminance = next(c for c in texts if c.name == "輝度")
        self.swatch = next(c for c in controls if c.name == "プレビュー")
        self.map = next(c for c in controls if c.name == "カラーマップ")
        self.button = next(c for c in controls if c.name == "スポイト")

    def views(self):
        """Everything the window shows of its colour, as assistive tools read it."""
        return {"hex": text_of(self.hex), "decimals": [text_of(f) for f in self.decimals],
                "luminance": text_of(self.luminance), "swatch": self.swatch.description,
                "map": self.map.description}

    def shows(self, colour):
        """Whether every view shows `colour`; the map with red as its channel."""
        channels = [(colour >> shift) & 0xFF for shift in (16, 8, 0)]
        views = self.views()
        return (views["hex"] == "%06X" % colour
                and views["decimals"] == [str(c) for c in channels]
                and views["luminance"] == str(luminance(colour))
                and views["swatch"].startswith("#%06X、" % colour)
                and views["map"].startswith("緑 %d、青 %d" % (channels[1], channels[2])))

    def press_by_action(self):
        self.button.queryAction().doAction(0)
        time.sleep(PAUSE)

    def press_by_mouse(self):
        x, y = centre(self.button)
        xdotool("mousemove", str(x), str(y), "click", "1")


@contextlib.contextmanager
def shown_window(binary):
    """The program's window while the block runs, None if it did not show."""
    with running_program(binary) as app:
        yield None if app is None else Window(app)


@contextlib.contextmanager
def painted(x, left, top, colour):
    """A 60 × 60 square of `colour` on the screen while the block runs."""
    patch = x.paint(left, top, 60, 60, colour)
    try:
        yield
    finally:
        x.destroy(patch)


def pick_is_held(x):
    return wait_until(lambda: not x.input_free())


def pick_is_over(x):
    return wait_until(lambda: x.input_free() and not loupe_shown())


def patch_place(window):
    """A square well clear of the window and of the loupe beside the pointer."""
    box = extents(window.swatch.parent)
    return box.x + box.width + 200, box.y + 100


def check_button_role(window):
    action = window.button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    check(window.button.getRole() == pyatspi.ROLE_PUSH_BUTTON,
          "the eyedropper is a push button (%s)" % window.button.getRoleName())
    check(names[:1] == ["Press"] and "Toggle" not in names,
          "its first action is Press, no Toggle %s" % names)


def check_accessible_pick_in_inactive_window(binary, x):
    with shown_window(binary) as window:
        if window is None:
            return
        check_button_role(window)
        colour = 0xDEAD10
        left, top = patch_place(window)
        with painted(x, left, top, colour):
            window.press_by_action()
            check(pick_is_held(x), "the accessible action starts a pick and grabs")
            xdotool("mousemove", str(left + 30), str(top + 30))
            xdotool("key", "Return")
            check(pick_is_over(x), "Return ends the pick")
            expected = x.shown_colour(colour)
            check(wait_until(lambda: window.shows(expected)),
                  "a pick into a window never activated reaches every view: %06X %s"
                  % (expected, window.views()))


def pick_known_colour(window, x, colour):
    """A click's pick of a square of `colour`: what is wrong with the colour
    taken (or None), and whether picking can go on."""
    left, top = patch_place(window)
    with painted(x, left, top, colour):
        window.press_by_mouse()
        if not pick_is_held(x):
            return "%06X: no pick" % colour, False
        xdotool("mousemove", str(left + 30), str(top + 30), "click", "1")
        if not pick_is_over(x):
            return "%06X: the pick goes on" % colour, False
        expected = x.shown_colour(colour)
        if not wait_until(lambda: window.shows(expected), 3):
            return "%06X read as %s" % (expected, window.views()["hex"]), True
    return None, True


def check_known_colours_and_resting_on_the_swatch(binary, x):
    with shown_window(binary) as window:
        if window is None:
            return
        wrong = []
        for colour in KNOWN_COLOURS:
            problem, going_on = pick_known_colour(window, x, colour)
            wrong += [problem] if problem else []
            if not going_on:
                break
        check(not wrong, "%d known colours at %s bits a channel read back exactly %s"
              % (len(KNOWN_COLOURS), x.channel_bits(), wrong))

        # The swatch shows the last colour picked; the pick's live preview
        # draws what it reads there, which must read back the same.
        colour = window.views()["swatch"][:7]
        before = window.views()
        window.press_by_mouse()
        check(pick_is_held(x), "a pick starts again")
        swatch_x, swatch_y = centre(window.swatch)
        xdotool("mousemove", str(swatch_x), str(swatch_y))
        seen = set()
        deadline = time.monotonic() + 2.5
        while time.monotonic() < deadline:
            seen.add(window.views()["swatch"][:7])
            time.sleep(0.1)
        check(seen == {colour}, "resting on the swatch, the preview stays %s %s" % (colour, seen))
        xdotool("key", "Escape")
        check(pick_is_over(x), "Escape ends the pick")
        check(window.views() == before, "Escape leaves every view as it was")


def check_second_press_cancels(binary, x):
    with shown_window(binary) as window:
        if window is None:
            return
        left, top = patch_place(window)
        with painted(x, left, top, 0xC0FFEE):
            before = window.views()
            window.press_by_mouse()
            check(pick_is_held(x), "a press on the button starts a pick")
            xdotool("mousemove", str(left + 30), str(top + 30))
            check(wait_until(lambda: window.views()["hex"] != before["hex"]),
                  "the preview follows the pointer")
            window.press_by_mouse()
            check(pick_is_over(x), "a second press ends the pick and lets go")
            check(window.views() == before,
                  "a second press changes nothing, as Esc: %s %s" % (before, window.views()))


def window_id():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^カラー$"],
                           stdout=subprocess.PIPE, text=True, check=True)
    return found.stdout.split()[0]


def check_window_destroyed_during_pick(binary, x):
    with shown_window(binary) as window:
        if window is None:
            return
        window.press_by_mouse()
        check(pick_is_held(x), "a pick holds the pointer and the keyboard")
        subprocess.run(["xdotool", "windowclose", window_id()], check=True)
        check(pick_is_over(x), "the window destroyed from outside lets go of both, and the loupe")


def check_signal_during_pick(binary, x, number):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program, app = start_program(binary, env)
    name = signal.Signals(number).name
    try:
        check(app is not None, "the application is on the accessibility bus")
        if app is None:
            return
        Window(app).press_by_mouse()
        check(pick_is_held(x), "a pick holds the pointer and the keyboard")
        program.send_signal(number)
        try:
            status = program.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            status = None
        check(status == -number, "%s ends the program as a killed one (%s)" % (name, status))
        check(pick_is_over(x), "after %s the pointer, the keyboard and the loupe are free" % name)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    binary = sys.argv[1]
    x = Display()
    try:
        print("screen: depth %d, %s bits a channel" % (x.depth, x.channel_bits()))
        check_accessible_pick_in_inactive_window(binary, x)
        check_known_colours_and_resting_on_the_swatch(binary, x)
        check_second_press_cancels(binary, x)
        check_window_destroyed_during_pick(binary, x)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            check_signal_during_pick(binary, x, number)
    finally:
        x.close()
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
