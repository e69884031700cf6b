"""What the desktop checks share: the program started with its accessibility
on and found on the AT-SPI bus, its window given the keyboard, its objects
walked and read, and the checks' verdicts counted."""
import contextlib
import os
import signal
import subprocess
import time

import pyatspi

APPLICATION = "Tintwell"
WINDOW_TITLE = "^カラー$"  # for xdotool search --name

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def exit_status():
    return 1 if failures else 0


def find_application(name, program, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and program.poll() is None:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def start_program(binary, env, attempts=3):
    """Starts the program and finds it on the bus. On a loaded machine the
    first connection to a just-started X server now and then fails; a program
    that exits at once for that is started again."""
    for attempt in range(attempts):
        program = subprocess.Popen([binary], env=env)
        app = find_application(APPLICATION, program)
        if app is not None or program.poll() is None:
            return program, app
        print("note    the program exited with %s before it showed; starting it again"
              % program.returncode)
    return program, None


@contextlib.contextmanager
def running_program(binary):
    """The program's application on the bus while the block runs (None, and a
    failed check, when it did not show); the program is ended after it."""
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program, app = start_program(binary, env)
    try:
        check(app is not None, "the application is on the accessibility bus")
        yield app
    finally:
        end_process(program, patience=10)


def end_process(process, patience):
    """SIGTERM (after SIGCONT: a stopped process takes no other signal), and
    SIGKILL when the process has not ended in `patience` seconds."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGCONT)
    process.terminate()
    try:
        process.wait(timeout=patience)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def focus_window(command="windowfocus", required=True):
    """Gives the window the keyboard: windowfocus where no window manager
    runs, windowactivate where one does."""
    subprocess.run(["xdotool", "search", "--sync", "--name", WINDOW_TITLE, command, "--sync"],
                   check=required)


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(control):
    return control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def text_of(control):
    text = control.queryText()
    return text.getText(0, text.characterCount)


def focused(control):
    return control.getState().contains(pyatspi.STATE_FOCUSED)


def wait_until(condition, patience=10.0):
    """Whether the condition holds within `patience` seconds, asked every 0.1 s."""
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


class PickerWindow:
    """The window's controls the checks with real input reach: the hex field,
    the swatch and the map. `xdotool` sends input and waits for the program
    to take it."""

    def __init__(self, app, xdotool, pause):
        self.app = app
        self.xdotool = xdotool
        self.pause = pause
        self.controls = list(descendants(app))
        self.hex = next(c for c in self.controls if c.getRole() == pyatspi.ROLE_TEXT
                        and c.description.startswith("現在の色の16進数表記"))
        self.swatch = next(c for c in self.controls if c.name == "プレビュー")
        self.map = next(c for c in self.controls if c.name == "カラーマップ")

    def colour(self):
        """The swatch's colour as assistive tools read it, "#RRGGBB"; back from
        its menu, the swatch says nothing more than its name for a moment."""
        wait_until(lambda: self.swatch.description != "", patience=2.0)
        return self.swatch.description[:7]

    def type_hex(self, digits, delay=50):
        self.hex.queryComponent().grabFocus()
        time.sleep(self.pause)
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "--delay", str(delay), digits)
