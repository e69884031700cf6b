#!/usr/bin/python3
"""Opens the swatch's and the map's colour menu with real X input (the right
button, Shift+F10, the Menu key), chooses its items with keys and the mouse,
and reads the result back: the clipboard through xclip, the colour and the
contrast through AT-SPI, the menu's items by their names on the bus.

Run with a display and a session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/menu_check.py build/dev/tintwell
With TINTWELL_MENU_SHOTS set to a folder, screenshots of the open menu and
its submenu are written there. Exits non-zero if any check failed.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_support import (PickerWindow, check, descendants, exit_status, extents, focus_window,
                           focused, running_program, wait_until)

PAUSE = 0.4  # for the program to handle what xdotool sent
COPIES_OF_ORANGE = ["コピー: #FF8800", "コピー: FF8800", "コピー: rgb(255, 136, 0)",
                    "コピー: hsl(32 100% 50%)", "コピー: hwb(32 0% 0%)"]
OTHER_FORMATS = "その他の形式"
EYEDROPPER = "スポイト: 画面から色を取り込む"


def pump(seconds):
    """Lets the bus's events in for a while (they wait in the main context)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)
    pump(PAUSE)


class FocusWatch:
    """The menu items that took the focus, as a screen reader hears them: Qt
    puts no popup menu among the application's children on the bus, so a
    menu is reached through its focused item."""

    def __init__(self):
        self.last = None
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:focused")

    def heard(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.last = event.source

    def focused_menu(self):
        """The menu whose item has the focus now, or None."""
        item = self.last
        if item is None or item.getRole() not in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU,
                                                  pyatspi.ROLE_CHECK_MENU_ITEM):
            return None
        return item.parent


watch = None  # made before the program starts, so that the bridge sends focus events


class Clipboard:
    """The X clipboard as another program sees it. Each xclip that offers a
    text stays until another client takes the selection; all are ended at
    the close."""

    def __init__(self):
        self.offers = []

    def read(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                text=True, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def offer(self, text):
        offer = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, text=True)
        offer.stdin.write(text)
        offer.stdin.close()
        self.offers.append(offer)
        for _ in range(50):
            if self.read() == text:
                return
            time.sleep(0.1)
        check(False, "xclip offers %r" % text)

    def close(self):
        for offer in self.offers:
            if offer.poll() is None:
                offer.terminate()
            offer.wait(timeout=10)


class Window(PickerWindow):
    def __init__(self, app):
        super().__init__(app, xdotool, PAUSE)

    def type_hex(self, digits, delay=30):
        super().type_hex(digits, delay)

    def focus(self, control):
        control.queryComponent().grabFocus()
        time.sleep(PAUSE)
        return focused(control)


def menu_open():
    """Whether a popup menu holds the pointer and keyboard: the X server
    refuses another client's grab while it does."""
    probe = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "tintwell"],
                           capture_output=True, text=True)
    return len(probe.stdout.split()) > 1


def items(menu):
    """Each item's name and whether it can be chosen; separators as ("", False)."""
    listed = []
    for index in range(menu.childCount):
        item = menu.getChildAtIndex(index)
        if item is None:
            listed.append((None, False))  # an item the bus cannot reach
        elif item.getRole() == pyatspi.ROLE_SEPARATOR:
            listed.append(("", False))
        else:
            listed.append((item.name, item.getState().contains(pyatspi.STATE_ENABLED)))
    return listed


def names(menu):
    return [name for name, _ in items(menu)]


def screenshot(name):
    folder = os.environ.get("TINTWELL_MENU_SHOTS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], check=False)


def open_by(window, box, how):
    """Opens the box's menu by the right button at its middle, Shift+F10 or the
    Menu key, on its first item (a key opens it there, after the right button
    Down steps onto it); the menu, or None."""
    watch.last = None
    if how == "right button":
        area = extents(box)
        xdotool("mousemove", str(area.x + area.width // 2), str(area.y + area.height // 2))
        xdotool("click", "3")
        xdotool("key", "Down")
    else:
        check(window.focus(box), "%s takes the focus" % box.name)
        xdotool("key", "shift+F10" if how == "Shift+F10" else "Menu")
    menu = watch.focused_menu()
    check(menu is not None, "%s on %s opens a menu whose first item is focused" % (how, box.name))
    return menu


def active_step(menu):
    """The index among the items that can be chosen of the one the menu has
    active (focused on the bus), or -1 while none is."""
    children = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
    enabled = [item for item in children if item is not None
               and item.getRole() != pyatspi.ROLE_SEPARATOR
               and item.getState().contains(pyatspi.STATE_ENABLED)]
    for index, item in enumerate(enabled):
        if item.getState().contains(pyatspi.STATE_FOCUSED):
            return index
    return -1


def move_to(menu, name):
    """Moves the menu's active item down to the item of that name; False if
    it cannot be chosen."""
    steps = [n for n, enabled in items(menu) if enabled]
    check(name in steps, "%r can be chosen" % name)
    if name not in steps:
        return False
    for _ in range(steps.index(name) - active_step(menu)):
        xdotool("key", "Down")
    return True


def choose(window, menu, name):
    """Moves down to the item with keys and presses Return."""
    xdotool("key", "Return" if move_to(menu, name) else "Escape")


def open_history(window, menu):
    """Down to 最近の色 and Right into it: the submenu, or None."""
    if not move_to(menu, "最近の色"):
        return None
    watch.last = None
    xdotool("key", "Right")
    submenu = watch.focused_menu()
    return submenu if submenu is not None and submenu != menu else None


def close_all(window):
    for _ in range(3):
        if not menu_open():
            return
        xdotool("key", "Escape")


def history_names(window):
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is None:
        return None
    submenu = open_history(window, menu)
    listed = names(submenu) if submenu is not None else []
    close_all(window)
    return listed


def check_copies(window, clipboard):
    window.type_hex("ff8800")
    for box, how, item, copied in (
            (window.swatch, "right button", "コピー: hsl(32 100% 50%)", "hsl(32 100% 50%)"),
            (window.swatch, "Shift+F10", "コピー: FF8800", "FF8800"),
            (window.map, "Menu key", "コピー: rgb(255, 136, 0)", "rgb(255, 136, 0)"),
            (window.map, "Shift+F10", "コピー: hwb(32 0% 0%)", "hwb(32 0% 0%)")):
        clipboard.offer("hello")
        menu = open_by(window, box, how)
        if menu is None:
            close_all(window)
            continue
        listed = names(menu)
        check(listed[:5] == COPIES_OF_ORANGE and listed[5].startswith("コピー: oklch(")
              and listed[6:] == [OTHER_FORMATS, "", "貼り付け", "最近の色", "", EYEDROPPER],
              "%s on %s: every item named on the bus %s" % (how, box.name, listed))
        check(dict(items(menu)).get("貼り付け") is False, "the paste item is greyed for 'hello'")
        choose(window, menu, item)
        check(not menu_open(), "the menu closes")
        check(clipboard.read() == copied, "%s copies %r (%r)" % (item, copied, clipboard.read()))
        check(window.colour() == "#FF8800", "and the colour stays (%s)" % window.colour())

    # A real click on an item.
    menu = open_by(window, window.swatch, "right button")
    if menu is not None:
        oklch = next(menu.getChildAtIndex(i) for i in range(menu.childCount)
                     if menu.getChildAtIndex(i).name.startswith("コピー: oklch("))
        area = extents(oklch)
        xdotool("mousemove", str(area.x + area.width // 2), str(area.y + area.height // 2))
        xdotool("click", "1")
        check(clipboard.read() == oklch.name[len("コピー: "):],
              "a click on %s copies it (%r)" % (oklch.name, clipboard.read()))


def check_other_formats(window, clipboard):
    """The submenu after the copy items: each of its formats copied, read back
    as the same colour through the clipboard."""
    window.type_hex("ff8800")
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is None or not move_to(menu, OTHER_FORMATS):
        close_all(window)
        return
    watch.last = None
    xdotool("key", "Right")
    submenu = watch.focused_menu()
    check(submenu is not None and submenu != menu, "その他の形式 opens with Right")
    if submenu is None or submenu == menu:
        close_all(window)
        return
    listed = names(submenu)
    starts = ["コピー: lab(", "コピー: lch(", "コピー: oklab(", "コピー: color(display-p3 "]
    check(len(listed) == len(starts)
          and all(name.startswith(start) for name, start in zip(listed, starts)),
          "その他の形式 holds lab(), lch(), oklab() and color(display-p3) %s" % listed)
    last = listed[-1] if listed else ""
    for _ in range(len(listed) - 1):
        xdotool("key", "Down")
    xdotool("key", "Return")
    check(not menu_open(), "choosing a format in the submenu closes both menus")
    check(clipboard.read() == last[len("コピー: "):],
          "the submenu copies %r (%r)" % (last, clipboard.read()))


def press(item):
    """What an assistive tool or voice control does with an item: its
    action, without a key or a click."""
    action = item.queryAction()
    names_of_actions = [action.getName(index) for index in range(action.nActions)]
    for index, name in enumerate(names_of_actions):
        if name.lower() == "press":
            action.doAction(index)
            pump(PAUSE)
            return True
    check(False, "%s has a press action %s" % (item.name, names_of_actions))
    return False


def menu_item(menu, start):
    for index in range(menu.childCount):
        item = menu.getChildAtIndex(index)
        if item is not None and item.name.startswith(start):
            return item
    check(False, "an item %r in %s" % (start, names(menu)))
    return None


def check_accessible_press(window, clipboard):
    """Every item chosen by its accessible action closes the menu first: the
    next opening shows the colour of then, and the eyedropper's grab is not
    refused by our own menu."""
    window.type_hex("ff8800")
    menu = open_by(window, window.swatch, "Shift+F10")
    item = menu_item(menu, "コピー: FF8800") if menu is not None else None
    if item is None or not press(item):
        close_all(window)
        return
    check(not menu_open(), "a Press on コピー: FF8800 closes the menu")
    check(clipboard.read() == "FF8800", "and copies FF8800 (%r)" % clipboard.read())
    close_all(window)
    window.type_hex("ff8900")
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is not None:
        check(names(menu)[:1] == ["コピー: #FF8900"],
              "the next opening shows the new colour %s" % names(menu)[:1])
        item = menu_item(menu, EYEDROPPER)
        button = next(c for c in window.controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                      and c.name.startswith("スポイト"))
        if item is not None and press(item):
            # The loupe is a window of ours too: the menu is judged once the pick is over.
            check(wait_until(lambda: button.getState().contains(pyatspi.STATE_PRESSED), 3.0),
                  "a Press on the eyedropper begins a pick, its button pressed")
            check(not any(node.getRole() == pyatspi.ROLE_ALERT
                          for node in descendants(window.app)),
                  "with no message that another program holds the mouse")
            xdotool("key", "Escape")
            check(wait_until(lambda: not menu_open(), 3.0),
                  "Esc ends the pick, and the menu had closed before it")
    close_all(window)


def check_pasted_tab(window, clipboard):
    """A tab in the clipboard shows as a space, all of it in the item's own
    column."""
    clipboard.offer("rgb(255,\t136,\t0)")
    menu = open_by(window, window.map, "Shift+F10")
    if menu is None:
        return
    listed = names(menu)
    check("貼り付け: rgb(255, 136, 0)" in listed, "a tab in the paste item is a space %s" % listed)
    close_all(window)


def check_web_safe_paste(window, clipboard):
    """With ウェブセーフカラーの利用 ticked, a pasted colour shows snapped in the
    hex field too, as typed digits do."""
    web_safe = next(c for c in window.controls if c.getRole() == pyatspi.ROLE_CHECK_BOX)
    area = extents(web_safe)
    xdotool("mousemove", str(area.x + 8), str(area.y + area.height // 2))
    xdotool("click", "1")
    check(web_safe.getState().contains(pyatspi.STATE_CHECKED), "web-safe mode is ticked")
    clipboard.offer("#FF8800")
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is not None:
        choose(window, menu, "貼り付け: #FF8800")
        check(window.colour() == "#FF9900", "the paste is snapped to #FF9900 (%s)" % window.colour())
        shown = window.hex.queryText().getText(0, -1)
        check(shown == "FF9900", "and the hex field shows FF9900 (%r)" % shown)
    close_all(window)
    xdotool("mousemove", str(area.x + 8), str(area.y + area.height // 2))
    xdotool("click", "1")
    check(not web_safe.getState().contains(pyatspi.STATE_CHECKED), "web-safe mode is off again")


def check_paste(window, clipboard):
    clipboard.offer("  RebeccaPurple\n")
    menu = open_by(window, window.map, "Menu key")
    if menu is None:
        return
    listed = dict(items(menu))
    check(listed.get("貼り付け: RebeccaPurple") is True,
          "the paste item shows the clipboard's colour text %s" % names(menu))
    choose(window, menu, "貼り付け: RebeccaPurple")
    check(window.colour() == "#663399", "the paste takes #663399 in (%s)" % window.colour())
    check(window.hex.queryText().getText(0, -1) == "663399" and focused(window.map)
          and not focused(window.hex), "through the hex field, the focus staying on the map")


def check_history(window, clipboard):
    # Start from nothing: clear whatever the copies above left.
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is None:
        return
    submenu = open_history(window, menu)
    check(submenu is not None, "the history opens with Right")
    if submenu is not None:
        screenshot("menu-history.png")
        check(names(submenu)[-1] == "履歴を消去", "its last item is 履歴を消去")
        choose(window, submenu, "履歴を消去")
    menu = open_by(window, window.swatch, "Shift+F10")
    if menu is not None:
        check(dict(items(menu)).get("最近の色") is False, "a cleared history is greyed")
        screenshot("menu.png")
        close_all(window)

    # Eighteen colours handed out with Ctrl+C: the newest sixteen are kept.
    for level in range(18):
        window.type_hex("%02X0000" % (level * 10))
        window.focus(window.swatch)
        xdotool("key", "ctrl+c")
    listed = history_names(window) or []
    expected = ["#%02X0000" % (level * 10) for level in reversed(range(2, 18))]
    check([name[:7] for name in listed[:-2]] == expected and listed[-2:] == ["", "履歴を消去"],
          "sixteen entries, newest first %s" % listed)
    check(listed and listed[0] == "#AA0000  1.00:1",
          "each with its contrast against the current colour (%r)" % (listed[:1],))

    # Choosing the third moves it to the front and takes it in.
    menu = open_by(window, window.map, "Shift+F10")
    submenu = open_history(window, menu) if menu is not None else None
    if submenu is not None:
        choose(window, submenu, names(submenu)[2])
    check(window.colour() == "#960000", "the third entry takes #960000 in (%s)" % window.colour())
    listed = history_names(window) or []
    check([name[:7] for name in listed[:3]] == ["#960000", "#AA0000", "#A00000"],
          "and moves to the front %s" % listed[:3])

    # A drag of the swatch onto the map hands the colour out and takes it in.
    window.type_hex("123456")
    target = extents(window.map)
    drag_swatch(window, target.x + target.width // 2, target.y + target.height // 2)
    listed = history_names(window) or []
    check(listed[:1] == ["#123456  1.00:1"], "a drag out goes to the front %s" % listed[:2])
    # One that no window takes hands nothing out.
    window.type_hex("654321")
    drag_swatch(window, 1200, 750)
    listed = history_names(window) or []
    check(listed[:1] == ["#123456  1.44:1"] and window.colour() == "#654321",
          "a drag dropped nowhere leaves the history %s" % listed[:2])


def drag_swatch(window, x, y):
    """Drags the swatch with the left button held, in steps, to x, y."""
    swatch = extents(window.swatch)
    xdotool("mousemove", str(swatch.x + swatch.width // 2), str(swatch.y + swatch.height // 2))
    xdotool("mousedown", "1")
    for step in range(1, 6):
        xdotool("mousemove", str(swatch.x + swatch.width // 2 - step * 20),
                str(swatch.y + swatch.height // 2))
    xdotool("mousemove", str(x), str(y))
    xdotool("mouseup", "1")


def tooltip(window, control):
    """The tooltip that a rest of the pointer on the control brings up, as
    the bus reads it; None if none shows. The pointer comes from just below
    the control: without a window manager, one that left the window for the
    root brings no tooltip on its return."""
    area = extents(control)
    xdotool("mousemove", str(area.x + area.width // 2), str(area.y + area.height + 40))
    xdotool("mousemove", str(area.x + area.width // 2), str(area.y + area.height // 2))
    xdotool("mousemove", str(area.x + area.width // 2 + 1), str(area.y + area.height // 2))
    for _ in range(25):
        pump(0.2)
        for index in range(window.app.childCount):
            child = window.app.getChildAtIndex(index)
            if (child is not None and child.getRole() == pyatspi.ROLE_TOOL_TIP
                    and child.getState().contains(pyatspi.STATE_SHOWING)):
                return child.name
    return None


def check_contrast(window):
    window.type_hex("777777")
    shown = tooltip(window, window.swatch)
    check(shown == "白に対するコントラスト 4.47:1（通常の文字 なし、大きい文字 AA）\n"
          "黒に対するコントラスト 4.68:1（通常の文字 AA、大きい文字 AAA）",
          "the swatch's tooltip tells #777777's contrast (%r)" % shown)
    check("白に対するコントラスト 4.47:1（通常の文字 なし、大きい文字 AA）、"
          "黒に対するコントラスト 4.68:1（通常の文字 AA、大きい文字 AAA）" in window.swatch.description,
          "the swatch's description tells #777777's contrast (%s)" % window.swatch.description)
    window.type_hex("767676")
    shown = tooltip(window, window.swatch)
    check(shown is not None and shown.startswith("白に対するコントラスト 4.54:1（通常の文字 AA、大きい文字 AAA）"),
          "and #767676's after the change (%r)" % shown)
    check("白に対するコントラスト 4.54:1（通常の文字 AA、大きい文字 AAA）" in window.swatch.description,
          "and #767676's after the change (%s)" % window.swatch.description)


def main():
    global watch
    watch = FocusWatch()
    clipboard = Clipboard()
    try:
        with running_program(sys.argv[1]) as app:
            if app is None:
                return 1
            focus_window()
            window = Window(app)
            check_copies(window, clipboard)
            check_other_formats(window, clipboard)
            check_accessible_press(window, clipboard)
            check_pasted_tab(window, clipboard)
            check_web_safe_paste(window, clipboard)
            check_paste(window, clipboard)
            check_history(window, clipboard)
            check_contrast(window)
    finally:
        clipboard.close()
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
