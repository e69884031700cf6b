#!/usr/bin/python3
"""Asks every text field of Tintwell's window every text question a screen
reader asks through AT-SPI: the character, word, sentence and line at, before
and after every offset from -1 (the end) to past the end, and the character
at each offset.

Run with a display and a session bus, e.g.
    dbus-run-session -- /usr/bin/python3 tests/desktop/text_check.py build/dev/tintwell
(tests/desktop/run-text-check.sh provides them). Red is typed as 200 with
real keys first, so that every field holds text. The fields hold one word
each (digits, hex digits), so every question has one right answer, written
out below. A question that the program does not answer within a few seconds
ends the check: the program has hung, and asking on only waits longer.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_support import (check, descendants, exit_status, focus_window, running_program,
                           text_of, wait_until)

# How long one answer may take: a few milliseconds where nothing is wrong.
ANSWER_MS = 5000

BOUNDARIES = {
    "CHAR": pyatspi.TEXT_BOUNDARY_CHAR,
    "WORD_START": pyatspi.TEXT_BOUNDARY_WORD_START,
    "WORD_END": pyatspi.TEXT_BOUNDARY_WORD_END,
    "SENTENCE_START": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "SENTENCE_END": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "LINE_START": pyatspi.TEXT_BOUNDARY_LINE_START,
    "LINE_END": pyatspi.TEXT_BOUNDARY_LINE_END,
}
QUESTIONS = ("At", "Before", "After")


class Hung(Exception):
    """The program gave no answer in time."""


def expected(text, question, boundary, offset):
    """(text, start, end) for a text of one word: a character is one UTF-16
    unit, and the word, the sentence and the line are the whole text. -1
    stands for the end; past the end there is no item (-1, -1). At the end the
    character is empty and the other items are the whole text's last one."""
    length = len(text)
    if offset == -1:
        offset = length
    if offset < 0 or offset > length:
        return ("", -1, -1)
    if boundary != "CHAR":
        if question == "At":
            return (text, 0, length)
        return ("", 0, 0) if question == "Before" else ("", length, length)
    index = {"At": offset, "Before": offset - 1, "After": offset + 1}[question]
    if index < 0:
        return ("", 0, 0)
    if index >= length:
        return ("", length, length)
    return (text[index], index, index + 1)


def ask(field, question, boundary, offset):
    method = getattr(field, "getText%sOffset" % question)
    try:
        answer = method(offset, BOUNDARIES[boundary])
    except GLib.Error as error:
        raise Hung("%s: no answer: %s" % (describe(question, boundary, offset), error.message))
    return (answer[0], answer[1], answer[2])


def describe(question, boundary, offset):
    return "getText%sOffset(%d, %s)" % (question, offset, boundary)


def ask_field(name, field):
    text = field.getText(0, -1)
    wrong = []
    asked = 0
    started = time.monotonic()
    for offset in range(-1, len(text) + 3):
        for boundary in BOUNDARIES:
            for question in QUESTIONS:
                answer = ask(field, question, boundary, offset)
                asked += 1
                want = expected(text, question, boundary, offset)
                if answer != want:
                    wrong.append("%s = %r, not %r" % (describe(question, boundary, offset),
                                                      answer, want))
        if 0 <= offset < len(text):
            try:
                character = field.getCharacterAtOffset(offset)
            except GLib.Error as error:
                raise Hung("getCharacterAtOffset(%d): no answer: %s" % (offset, error.message))
            if character != ord(text[offset]):
                wrong.append("getCharacterAtOffset(%d) = %r" % (offset, character))
    check(not wrong, "%s (%r): %d questions answered right in %.1f s %s"
          % (name, text, asked, time.monotonic() - started, wrong[:6]))


def main():
    # A hung program is told within seconds rather than at D-Bus's 25 s.
    pyatspi.setTimeout(ANSWER_MS, 15000)
    with running_program(sys.argv[1]) as app:
        if app is None:
            return 1
        fields = [c for c in descendants(app) if c.getRole() == pyatspi.ROLE_TEXT]
        names = sorted(f.name for f in fields)
        check(names == sorted(["Rの値", "Gの値", "Bの値", "輝度", "16進数表記(#)"]),
              "the window's text fields: %s" % names)
        red = next(f for f in fields if f.name == "Rの値")
        # As a user would: the field takes the focus, its text selected, and 200 is typed.
        focus_window()
        red.queryComponent().grabFocus()
        time.sleep(0.4)
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "50", "200"], check=True)
        check(wait_until(lambda: text_of(red) == "200"), "200 is typed into Rの値")
        try:
            for field in sorted(fields, key=lambda f: f.name):
                ask_field(field.name, field.queryText())
        except Hung as hung:
            check(False, "the program answers every question: %s" % hung)
    return exit_status()


if __name__ == "__main__":
    sys.exit(main())
