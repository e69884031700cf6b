#!/usr/bin/python3
"""Tabs once round Tintwell's window under the Orca screen reader and checks
that every Tab stop is spoken with its name and its value; then goes the
colour's ways in and out by keyboard alone (the colour menu, a copy, a paste,
a history entry, an arrow on the map, a pick's start, a zoom and a take) and
checks that each is heard exactly as expected, and nothing twice.

Run with a display and a private session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/orca_check.py build/dev/tintwell DIR
(tests/desktop/run-orca-check.sh provides them). Orca runs with settings of
its own in DIR and no speech server, and writes what it would speak to its
debug file; the check reads the lines spoken after each Tab. Exits non-zero
when a Tab stop is not heard as it should be, and within a minute when Orca
goes silent.
"""
import json
import os
import pty
import re
import signal
import subprocess
import sys
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_support import (check, end_process, exit_status, failures,  # noqa: E402
                           focus_window, running_program)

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
# A word move in a field, then the colour's ways in and out, by keyboard
# alone, from the swatch after the Tab round (red 200, so #C80000). Coming back from the menu, the swatch is
# heard by its name alone, then what the item did. Each step: what it does, the keys, and every
# line Orca must say after the last key, in order, each a whole line (a
# regular expression); a line it says that is not listed fails the step.
# Keys that only lead the way (Down through a menu, Tab to the map) are in
# `on_the_way`: each is pressed until Orca's last line is the one given (at
# most the number of presses given), and what else is said is not checked.
WHITE_C80000 = r"#C80000、白に対して 6\.07:1"
# The history's item, and the description of an entry with its ratio.
OPENS_HISTORY = r"→で開く。この実行中に取り込んだ色と渡した色、新しい順。選ぶとその色になる\."
ENTRY = r"選ぶとこの色になる。%s:1 は現在の色とのコントラスト比\."
WHITE_FF8800 = r"#FF8800、白に対して 2\.39:1"
HEARD = [
    {"what": "Home, then Ctrl+Right to the end of Rの値 (the word at the end asked for)",
     "keys": ["Home", "ctrl+Right"], "heard": [r"200"]},
    {"what": "Shift+F10 on the swatch opens the colour menu",
     "on_the_way": [("Tab", r"#C80000、赤 200.*")], "keys": ["shift+F10"],
     "heard": [r"色のメニュー：色のコピー、貼り付け、最近の色、スポイト", r"コピー: #C80000\."]},
    {"what": "a copy", "keys": ["Return"],
     "heard": [r"プレビュー image\.", r"#C80000 をコピーしました"]},
    {"what": "a paste", "clipboard": "#FF8800",
     "on_the_way": [("shift+F10", r"コピー: #C80000\."), ("Down", r"貼り付け: #FF8800\.")],
     "keys": ["Return"],
     "heard": [r"プレビュー image\.", WHITE_FF8800]},
    {"what": "a history entry",
     "on_the_way": [("shift+F10", r"コピー: #FF8800\."), ("Down", OPENS_HISTORY),
                    ("Right", ENTRY % r"1\.00", 1), ("Left", OPENS_HISTORY, 1),
                    ("Right", ENTRY % r"1\.00", 1), ("Down", ENTRY % r"2\.53")],
     "keys": ["Return"],
     "heard": [r"プレビュー image\.", WHITE_C80000]},
    {"what": "an arrow key on the map", "on_the_way": [("Tab", r"緑 0、青 0。→と←で横.*")],
     "keys": ["Right"], "heard": [r"緑 1、青 0、#C80100"]},
    {"what": "a pick's start", "pointer": (1200, 700), "keys": ["ctrl+p"],
     "heard": [r"スポイト：画面から色を取り込みます。Return かクリックで取り込み、Esc で取り消し",
               r"#000000、1画素"]},
    {"what": "a zoom change", "keys": ["plus"], "heard": [r"ルーペ 16倍"]},
    {"what": "a take", "keys": ["Return"], "heard": [r"緑 0、青 0、#000000"]},
]
# "SPEECH OUTPUT: 'text'" and the voice: " voice=NAME" and its settings in braces.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{.*\}$")
# Orca answers a key within a second or two; this long without a word after
# a key, it has gone silent, and waiting longer tells nothing more.
SILENCE = 15.0
# How a run makes Orca silent on purpose (see run-orca-check.sh).
SILENCE_MODE = os.environ.get("TINTWELL_ORCA_CHECK_SILENCE", "")


class OrcaSilent(Exception):
    """Orca said nothing after a key for SILENCE seconds."""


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
        self.last_time = time.monotonic()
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
                self.last_time = time.monotonic()
            self.copy.flush()

    def has(self, text):
        return any(text in line for line in self.lines)

    def last_line(self):
        """Orca's last line and how long ago it came."""
        if not self.lines:
            return "(none)"
        return "%.0f s ago, %s" % (time.monotonic() - self.last_time, self.lines[-1].strip()[:160])

    def new_lines(self):
        """The spoken lines that came since the last call."""
        end = len(self.lines)
        fresh = self.lines[self.read:end]
        self.read = end
        return [m.group(1) for m in map(SPOKEN.search, fresh) if m]

    def wait_for(self, name, value, timeout=10.0, expect_speech=True):
        """The lines spoken until a line has started with `name` and one has
        matched `value` (or the time is up). OrcaSilent when speech was
        expected and nothing at all was spoken for SILENCE seconds."""
        heard = []
        start = time.monotonic()
        deadline = start + timeout
        silence_ends = start + (SILENCE if expect_speech else 0)
        while time.monotonic() < deadline or (not heard and time.monotonic() < silence_ends):
            heard += self.new_lines()
            if (any(line.startswith(name) for line in heard)
                    and any(re.search(value, line) for line in heard)):
                break
            time.sleep(0.1)
        if expect_speech and not heard:
            raise OrcaSilent("Orca said nothing for %.0f s after the key for %s; the last line"
                             " of its log: %s" % (SILENCE, name, self.last_line()))
        # What comes just after belongs to this stop too.
        time.sleep(0.3)
        return heard + self.new_lines()


def write_settings(workdir):
    """Orca's settings for the check, in a folder of their own: no speech
    server (Orca logs what it would say all the same), no sounds, no braille,
    nothing to ask on a first start. None where the run keeps Orca's own
    default settings."""
    if SILENCE_MODE == "speech-server":
        return None
    folder = os.path.join(workdir, "orca-settings")
    os.makedirs(folder, exist_ok=True)
    # No key echo either: what is heard after a key is what the program made Orca say.
    general = {"firstStart": False, "speechServerFactory": "", "speechServerInfo": None,
               "enableSound": False, "enableBraille": False, "enableKeyEcho": False}
    settings = {"general": general, "pronunciations": {}, "keybindings": {},
                "profiles": {"default": {"profile": ["Default", "default"]}}}
    with open(os.path.join(folder, "user-settings.conf"), "w", encoding="utf-8") as file:
        json.dump(settings, file, indent=4)
    return folder


def start_orca(speech, settings, attempts=4):
    """Starts Orca and waits until it listens. Orca refuses to start while
    another of this user's runs where it can see it (and --replace would kill
    that one, which may be another test's): so a refused start waits and
    tries again."""
    # Orca's own words in English, whatever the machine's language.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
    command = ["orca", "--debug-file", speech.terminal]
    if settings:
        command += ["--user-prefs", settings]
    for attempt in range(attempts):
        orca = subprocess.Popen(command, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and orca.poll() is None:
            if speech.has("ORCA: Starting ATSPI registry"):
                return orca
            time.sleep(0.2)
        if orca.poll() is None:
            print("FAILED  Orca did not listen within 30 s; the last line of its log: %s"
                  % speech.last_line())
            end_process(orca, patience=5)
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
    speech.wait_for("R.", r"^selected radio button$", timeout=15, expect_speech=False)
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


class Clipboard:
    """Offers a text on the X clipboard until closed, as another program would."""

    def __init__(self, text):
        self.offer = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, text=True)
        self.offer.stdin.write(text)
        self.offer.stdin.close()
        time.sleep(0.5)

    def close(self):
        end_process(self.offer, patience=5)


def heard_after(speech, key, quiet=1.5, patience=8.0):
    """Presses the key and returns every line Orca says until it has been quiet
    for `quiet` seconds (at most `patience` in all)."""
    speech.new_lines()
    xdotool("key", key)
    heard = []
    start = time.monotonic()
    last = start
    while time.monotonic() - start < patience and time.monotonic() - last < quiet:
        fresh = speech.new_lines()
        if fresh:
            heard += fresh
            last = time.monotonic()
        time.sleep(0.1)
    return heard


def lead_the_way(speech, key, arrival, presses=12):
    """Presses the key until Orca's last line is `arrival`; whether it came."""
    for _ in range(presses):
        heard = heard_after(speech, key)
        if heard and re.fullmatch(arrival, heard[-1]):
            return True
    return False


def heard_round(speech):
    """Each step of HEARD, from the Tab round's last stop, Rの値."""
    for step in HEARD:
        clipboard = Clipboard(step["clipboard"]) if "clipboard" in step else None
        if "pointer" in step:
            subprocess.run(["xdotool", "mousemove", *map(str, step["pointer"])], check=True)
        arrived = all(lead_the_way(speech, *way) for way in step.get("on_the_way", []))
        heard = []
        for key in step["keys"]:
            heard = heard_after(speech, key)
        if clipboard:
            clipboard.close()
        expected = step["heard"]
        matches = len(heard) == len(expected) and all(
            re.fullmatch(want, line) for want, line in zip(expected, heard))
        check(arrived and matches, "%s is heard as %s: %s" % (
            step["what"], " | ".join(expected), " | ".join(heard) if arrived else
            "(the keys on the way did not lead there)"))
        check(len(set(heard)) == len(heard), "%s: nothing is said twice" % step["what"])


def main():
    binary, workdir = sys.argv[1], sys.argv[2]
    log_path = os.path.join(workdir, "orca-debug.log")
    with running_program(binary) as app:
        if app is None:
            return 1
        speech = SpeechLog(log_path)
        orca = start_orca(speech, write_settings(workdir))
        check(orca is not None, "Orca runs and listens")
        if failures:
            return 1
        if SILENCE_MODE != "speech-server":
            check(speech.has("SPEECH: Not available"), "Orca runs without a speech server")
        if SILENCE_MODE == "stop":
            print("note    TINTWELL_ORCA_CHECK_SILENCE=stop: Orca is stopped (SIGSTOP)")
            orca.send_signal(signal.SIGSTOP)
        try:
            tab_round(speech)
            heard_round(speech)
        except OrcaSilent as silent:
            exited = "" if orca.poll() is None else "; Orca exited with %s" % orca.returncode
            check(False, "Orca went silent: %s%s" % (silent, exited))
        finally:
            end_process(orca, patience=5)
    if failures:
        print("Orca's log: %s" % log_path)
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
