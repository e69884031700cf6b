#!/usr/bin/python3
"""Tabs once round Tintwell's window under the Orca screen reader and checks
that every Tab stop is spoken with its name and its value.

Run with a display and a private session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/orca_check.py build/dev/tintwell DIR
Orca writes what it would speak to its debug file in DIR (no speech device is
needed); the check reads the lines spoken after each Tab. Exits non-zero when
a Tab stop is not heard as it should be.
"""
import os
import pty
import re
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import check, exit_status, failures, focus_window, running_program  # noqa: E402

# Red is typed as 200 at the first stop, so that each stop's value differs
# from its neighbours'. Each stop: its name, heard at the start of a line, and
# its value, a line of its own or the end of the name's line.
CYCLE = [
    ("Gの値", r"^0$"),
    ("Bの値", r"^0$"),
    ("16進数表記(#)", r"^C80000$"),
    ("ウェブセーフカラーの利用", r"^ウェブセーフカラーの利用 check box not checked"),
    ("プレビュー", r"^#C80000、赤 200、緑 0、青 0。"),
    ("スポイト", r"^スポイト push button"),
    ("カラーバー", r"^カラーバー slider 200\.$"),
    ("カラーバーのポインター", r"^カラーバーのポインター slider 200\.$"),
    ("輝度", r"^60$"),
    ("カラーマップ", r"^緑 0、青 0。"),
    ("R", r"^selected radio button$"),
    ("Rの値", r"^200$"),
]
# "SPEECH OUTPUT: 'text'" and the voice: " voice=NAME" and its settings in braces.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{.*\}$")


class SpeechLog:
    """What Orca says, as it says it. Orca writes its debug file through a
    buffer that is flushed only now and then, but line by line to a terminal:
    so the file it is given is a pseudo-terminal, read here, and the lines are
    copied into `path` for whoever looks after a failure."""

    def __init__(self, path):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.terminal = os.ttyname(self.slave)
        self.lines = []
        self.read = 0
        self.copy = open(path, "w", encoding="utf-8")
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # every writer has gone
                return
            if not chunk:
                return
            pending += chunk
            *whole, pending = pending.split(b"\n")
            for raw in whole:
                line = raw.decode("utf-8", errors="replace").rstrip("\r")
                self.copy.write(line + "\n")
                self.lines.append(line)
            self.copy.flush()

    def has(self, text):
        return any(text in line for line in self.lines)

    def new_lines(self):
        """The spoken lines that came since the last call."""
        end = len(self.lines)
        fresh = self.lines[self.read:end]
        self.read = end
        return [m.group(1) for m in map(SPOKEN.search, fresh) if m]

    def wait_for(self, name, value, timeout=10.0):
        """The lines spoken until a line has started with `name` and one has
        matched `value` (or the time is up)."""
        heard = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            heard += self.new_lines()
            if (any(line.startswith(name) for line in heard)
                    and any(re.search(value, line) for line in heard)):
                break
            time.sleep(0.1)
        # What comes just after belongs to this stop too.
        time.sleep(0.3)
        return heard + self.new_lines()


def start_orca(speech, attempts=8):
    """Starts Orca and waits until it listens. Orca refuses to start while
    another of this user's runs (and --replace would kill that one, which may
    be another test's): so a refused start waits and tries again."""
    # Orca's own words in English, whatever the machine's language.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
    for attempt in range(attempts):
        orca = subprocess.Popen(["orca", "--debug-file", speech.terminal], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and orca.poll() is None:
            if speech.has("ORCA: Starting ATSPI registry"):
                return orca
            time.sleep(0.2)
        if orca.poll() is None:
            orca.kill()
            orca.wait()
            return None
        print("note    Orca exited with %s before it listened (another Orca running?);"
              " trying again" % orca.returncode)
        time.sleep(5)
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def tab_round(speech):
    """Tabs from the first stop once round the window, checking what is heard."""
    speech.new_lines()
    # The window takes the keyboard; Orca tells it and the first stop.
    focus_window()
    # Whether the activation is told depends on where the X focus was;
    # the first stop is checked at the end of the round.
    speech.wait_for("R.", r"^selected radio button$", timeout=15)
    xdotool("key", "Tab")
    heard = speech.wait_for("Rの値", r"^0$")
    check(any(line.startswith("Rの値") for line in heard) and "0" in heard,
          "Tab to Rの値 is spoken with its value: %s" % " | ".join(heard))
    # The field's text is selected on the way in: typing replaces it.
    xdotool("type", "--delay", "80", "200")
    time.sleep(1)
    speech.new_lines()  # the typed keys, echoed
    for name, value in CYCLE:
        xdotool("key", "Tab")
        heard = speech.wait_for(name, value)
        check(any(line.startswith(name) for line in heard)
              and any(re.search(value, line) for line in heard),
              "Tab to %s is spoken with its value: %s" % (name, " | ".join(heard)))


def main():
    binary, workdir = sys.argv[1], sys.argv[2]
    log_path = os.path.join(workdir, "orca-debug.log")
    with running_program(binary) as app:
        if app is None:
            return 1
        speech = SpeechLog(log_path)
        orca = start_orca(speech)
        check(orca is not None, "Orca runs and listens")
        if failures:
            return 1
        try:
            tab_round(speech)
        finally:
            orca.terminate()
            try:
                orca.wait(timeout=10)
            except subprocess.TimeoutExpired:
                orca.kill()
    if failures:
        print("Orca's log: %s" % log_path)
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
