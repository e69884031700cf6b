#!/usr/bin/python3
"""The eyedropper button as assistive tools meet it on Wayland: the real
program as a client of weston, read and pressed through AT-SPI, its picks
answered by the tests' portal (test_portal.py).

Run under tests/wayland/run-under-weston.sh, on a session bus of its own
(for the accessibility bus) on which run-with-test-portal.sh --on-private-bus
has started the portal:
    eyedropper_check.py BINARY
Checks that the button is a push button whose action starts a pick through
the portal and, while it waits, cancels it. Exits non-zero on the first
failed check.
"""
import os
import sys

import dbus
import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from atspi_support import (check, descendants, exit_status, running_program, text_of,  # noqa: E402
                           wait_until)

CONTROL_NAME = "org.example.TintwellTestPortal"
CONTROL_PATH = "/org/example/TintwellTestPortal"


def portal_control():
    control = dbus.SessionBus().get_object(CONTROL_NAME, CONTROL_PATH)
    return dbus.Interface(control, CONTROL_NAME)


def methods_called(control):
    return [str(call[0]) for call in control.Calls()]


def main():
    control = portal_control()
    with running_program(sys.argv[1]) as app:
        if app is None:
            return exit_status()
        controls = list(descendants(app))
        button = next((c for c in controls if c.name == "スポイト"), None)
        check(button is not None, "the eyedropper is on the bus")
        if button is None:
            return exit_status()
        hex_field = next(c for c in controls if c.getRole() == pyatspi.ROLE_TEXT
                         and c.description.startswith("現在の色の16進数表記"))
        check(wait_until(lambda: button.getState().contains(pyatspi.STATE_ENABLED)),
              "the button is enabled once the portal has answered")
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        check(button.getRole() == pyatspi.ROLE_PUSH_BUTTON,
              "the eyedropper is a push button (%s)" % button.getRoleName())
        check(names[:1] == ["Press"] and "Toggle" not in names,
              "its first action is Press, no Toggle %s" % names)

        control.Script("silent", dbus.Array([], signature="d"), dbus.UInt32(2))
        action.doAction(0)
        check(wait_until(lambda: methods_called(control) == ["PickColor"]),
              "its action starts a pick through the portal %s" % methods_called(control))
        check(button.getState().contains(pyatspi.STATE_PRESSED), "the button shows pressed")
        check(button.getRole() == pyatspi.ROLE_PUSH_BUTTON, "and stays a push button")
        action.doAction(0)
        check(wait_until(lambda: methods_called(control) == ["PickColor", "Close"]),
              "its action while the portal waits cancels the pick %s" % methods_called(control))
        check(wait_until(lambda: not button.getState().contains(pyatspi.STATE_PRESSED)),
              "the button no longer shows pressed")
        check(text_of(hex_field) == "000000", "the cancel leaves the colour as it was")

        control.Script("colour", dbus.Array([0.2, 0.4, 0.6], signature="d"), dbus.UInt32(2))
        action.doAction(0)
        check(wait_until(lambda: text_of(hex_field) == "336699"),
              "a colour the portal answers goes in (%s)" % text_of(hex_field))
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
