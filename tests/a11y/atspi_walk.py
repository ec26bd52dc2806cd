#!/usr/bin/python3
"""A seeded random walk of AT-SPI calls on the real program, for a few minutes: reads of every
kind (words and sentences among them) at any offset, extents, selections, caret moves, edits
with any text and length, actions and focus on any object, shown or not. Every call must answer
within a few seconds and the program must live to the end. Run by hand, on the sanitizer build:

  atspi_walk.py PROGRAM [--seconds N] [--seed S]

It prints the seed first; the same seed walks the same way again, step for step, as long as the
program answers the same. A failure names the step and the call.

Uses Debian's python3 with python3-pyatspi, Xvfb, xdotool and dbus-run-session.
"""

import argparse
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402
from atspi_test import MAIN_TITLE, Screen, fail  # noqa: E402

INT_MIN, INT_MAX = -2**31, 2**31 - 1
ANSWER_S = 3.0  # the sanitizer build on a busy machine answers a call well inside this
# What would end the program: the quit button and the menu item 終了.
ENDS_THE_PROGRAM = ("あ～ら、も～終了、サファイア風", "終了")


class Walk:
    def __init__(self, screen, rng):
        self.screen = screen
        self.pyatspi = screen.pyatspi
        self.rng = rng
        self.calls = {}

    def objects(self):
        """Every object of the program's tree, shown or not."""
        found = []

        def visit(obj):
            found.append(obj)
            for child in obj:
                if child is not None:
                    visit(child)
        for window in self.screen.app:
            if window is not None:
                visit(window)
        return found

    def offset(self, length):
        pick = self.rng.random()
        if pick < 0.5:
            return self.rng.randint(-2, length + 2)
        if pick < 0.7:
            return self.rng.choice((INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX))
        return self.rng.randint(INT_MIN, INT_MAX)

    def text(self):
        return self.rng.choice(("", "7", "150", "12.5", ".", "1e3", "-4", "ａ", "\n",
                                "9" * self.rng.randint(1, 40000)))

    def boundary(self):
        return getattr(self.pyatspi, "TEXT_BOUNDARY_" + self.rng.choice(
            ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START",
             "LINE_END")))

    def text_call(self, obj):
        text = obj.queryText()
        length = text.characterCount
        name = self.rng.choice(("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset",
                                "getText", "getCharacterAtOffset", "getCharacterExtents",
                                "getRangeExtents", "getAttributeRun", "setSelection",
                                "setCaretOffset", "addSelection", "removeSelection"))
        a, b = self.offset(length), self.offset(length)
        coords = self.rng.choice((self.pyatspi.DESKTOP_COORDS, self.pyatspi.WINDOW_COORDS))
        calls = {
            "getTextAtOffset": lambda: text.getTextAtOffset(a, self.boundary()),
            "getTextBeforeOffset": lambda: text.getTextBeforeOffset(a, self.boundary()),
            "getTextAfterOffset": lambda: text.getTextAfterOffset(a, self.boundary()),
            "getText": lambda: text.getText(a, b),
            "getCharacterAtOffset": lambda: text.getCharacterAtOffset(a),
            "getCharacterExtents": lambda: text.getCharacterExtents(a, coords),
            "getRangeExtents": lambda: text.getRangeExtents(a, b, coords),
            "getAttributeRun": lambda: text.getAttributeRun(a, False),
            "setSelection": lambda: text.setSelection(0, a, b),
            "setCaretOffset": lambda: text.setCaretOffset(a),
            "addSelection": lambda: text.addSelection(a, b),
            "removeSelection": lambda: text.removeSelection(0),
        }
        return f"{name}({a}, {b})", calls[name]

    def edit_call(self, obj):
        editable = obj.queryEditableText()
        length = obj.queryText().characterCount
        typed = self.text()
        a, b = self.offset(length), self.offset(length)
        size = self.rng.choice((len(typed), 0, -1, self.offset(length), INT_MAX))
        name = self.rng.choice(("insertText", "deleteText", "setTextContents"))
        calls = {
            "insertText": lambda: editable.insertText(a, typed, size),
            "deleteText": lambda: editable.deleteText(a, b),
            "setTextContents": lambda: editable.setTextContents(typed),
        }
        return f"{name}({a}, {b}, text of {len(typed)}, length {size})", calls[name]

    def action_call(self, obj):
        action = obj.queryAction()
        if action.nActions == 0 or obj.name in ENDS_THE_PROGRAM:
            return None
        index = self.rng.randrange(action.nActions)
        return f"doAction({action.getName(index)})", lambda: action.doAction(index)

    def component_call(self, obj):
        component = obj.queryComponent()
        name = self.rng.choice(("grabFocus", "getExtents"))
        if name == "grabFocus":
            return "grabFocus()", component.grabFocus
        return "getExtents()", lambda: component.getExtents(self.pyatspi.DESKTOP_COORDS)

    def refresh(self):
        """The objects by the interfaces they have, walked afresh."""
        self.by_interface = {}
        for obj in self.objects():
            try:
                interfaces = self.pyatspi.utils.listInterfaces(obj)
            except Exception:  # gone meanwhile
                continue
            for interface in interfaces:
                self.by_interface.setdefault(interface, []).append(obj)

    def step(self, number):
        if number % 50 == 1:
            self.refresh()
        # Reads most of all: they froze the program once.
        interface, maker = self.rng.choice(
            [("Text", self.text_call)] * 6 + [("EditableText", self.edit_call)] * 2 +
            [("Action", self.action_call), ("Component", self.component_call)])
        if not self.by_interface.get(interface):
            return
        obj = self.rng.choice(self.by_interface[interface])
        try:
            made = maker(obj)
        except Exception:  # gone meanwhile
            self.refresh()
            return
        if made is None:
            return
        what, call = made
        kind = what.split("(")[0]
        try:
            what = f"step {number}: {obj.getRoleName()} {obj.name!r} {what}"
        except Exception:  # gone meanwhile
            return
        began = time.monotonic()
        try:
            call()
        except Exception as error:
            if self.screen.process.poll() is not None or time.monotonic() - began > ANSWER_S:
                fail(f"{what}: no answer ({error})")
            # An object that went away meanwhile (a message box closed) answers with an error.
        took = time.monotonic() - began
        if took > ANSWER_S:
            fail(f"{what}: answered after {took:.1f} s")
        self.calls[kind] = self.calls.get(kind, 0) + 1
        self.screen.pump()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=180.0)
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.SystemRandom().randrange(2**32)
    a11y_session.in_private_bus()
    print(f"seed {seed}", flush=True)
    import pyatspi  # after the private bus is in place
    from gi.repository import GLib
    desktop = a11y_session.Desktop()
    try:
        process = desktop.start(os.path.realpath(options.program))
        screen = Screen(pyatspi, GLib, process)
        desktop.xdotool("windowfocus", "--sync", desktop.window_of(process, MAIN_TITLE))
        walk = Walk(screen, random.Random(seed))
        end = time.monotonic() + options.seconds
        number = 0
        while time.monotonic() < end:
            number += 1
            walk.step(number)
            if process.poll() is not None:
                fail(f"the program ended with {process.returncode} after step {number}")
        screen.pump(1.0)
        if process.poll() is not None:
            fail(f"the program ended with {process.returncode}")
    finally:
        desktop.close()
    print(f"ok: {number} steps, " + ", ".join(f"{count} {name}" for name, count
                                              in sorted(walk.calls.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
