#!/usr/bin/python3
"""Drives the real program through AT-SPI as a careless or hostile client of the bus would:
every call answers at once, whatever its offsets and lengths, and only what a hand could reach
takes an action.

  atspi_guard_test.py CASE PROGRAM

  reads        every read of the number boxes' text at, before and after any offset (the
               character, word, sentence and line; -1, the length, beyond it and the ends of
               the range of int) answers at once, and the ranges read are the text's
  extents      the extents of any range, up to the ends of the range of int and over the
               longest text a box holds, answer at once and are those of the
               characters in the range
  insert       a text inserted with a length of 2^31-1 is refused at once, without the
               program's memory growing; a proper insert still goes in
  closed       the character window once closed takes no toggle or press, neither alone nor
               with a refusal box in front of the main window: no character is named
  hidden       the hidden angle box takes no text and a direction cell that the manual mode
               hides cannot be selected
  menu         a press of the menu item バージョン returns before the version box opens

Uses Debian's python3 with python3-pyatspi, Xvfb, xdotool and dbus-run-session.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_test  # noqa: E402
from atspi_test import close_character_window, describe, fail  # noqa: E402

INT_MIN, INT_MAX = -2**31, 2**31 - 1
# At once: the sanitizer build, on a machine busy with every other test, answers well inside
# this; the calls it guards against took from seconds to for ever.
PROMPT_S = 3.0
BOXES = ("高低差", "カップまでの距離", "ギアの飛距離", "風速")


def prompt(what, call):
    """The call's answer, which must come within PROMPT_S."""
    began = time.monotonic()
    try:
        answer = call()
    except Exception as error:  # a timeout of the bus, or the program gone
        fail(f"{what}: no answer ({error})")
    took = time.monotonic() - began
    if took > PROMPT_S:
        fail(f"{what}: answered after {took:.1f} s")
    return answer


def boundaries(pyatspi):
    return {name: getattr(pyatspi, "TEXT_BOUNDARY_" + name)
            for name in ("CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END",
                         "LINE_START", "LINE_END")}


def fill(screen, box, text):
    editable = screen.control("text", box).queryEditableText()
    prompt(f"SetTextContents on {box}", lambda: editable.setTextContents(text))
    screen.wait_text(screen.control("text", box), text)


def reads(screen, desktop):
    for box, value in zip(BOXES, ("10", "150", "12.5", ".")):
        fill(screen, box, value)
        text = screen.control("text", box).queryText()
        length = len(value)
        offsets = (INT_MIN, -2, -1, 0, 1, length - 1, length, length + 1, INT_MAX)
        for name, boundary in boundaries(screen.pyatspi).items():
            for offset in offsets:
                for call in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                    what = f"{call}({offset}, {name}) in {box} {value!r}"
                    piece, start, end = prompt(
                        what, lambda: getattr(text, call)(offset, boundary))
                    if piece and value[start:end] != piece:
                        fail(f"{what} gave {piece!r} at {start}..{end}")
        for offset in offsets:
            prompt(f"getCharacterAtOffset({offset}) in {box}",
                   lambda: text.getCharacterAtOffset(offset))
            prompt(f"getCharacterExtents({offset}) in {box}",
                   lambda: text.getCharacterExtents(offset, screen.pyatspi.DESKTOP_COORDS))
            prompt(f"getAttributeRun({offset}) in {box}",
                   lambda: text.getAttributeRun(offset, False))
        for start, end in ((INT_MIN, INT_MAX), (-5, 2), (1, INT_MAX), (INT_MAX, INT_MIN)):
            got = prompt(f"getText({start}, {end}) in {box}", lambda: text.getText(start, end))
            first = min(max(start, 0), length)
            if got != value[first:max(first, min(max(end, 0), length))]:
                fail(f"getText({start}, {end}) in {box} {value!r} gave {got!r}")
        selection = screen.control("text", box).queryText()
        prompt(f"setSelection(INT_MIN, INT_MAX) in {box}",
               lambda: selection.setSelection(0, INT_MIN, INT_MAX))
        prompt(f"setCaretOffset(INT_MIN) in {box}", lambda: selection.setCaretOffset(INT_MIN))
        prompt(f"deleteText(INT_MIN, INT_MAX) in {box}",
               lambda: screen.control("text", box).queryEditableText().deleteText(
                   INT_MIN, INT_MAX))
        screen.wait_text(screen.control("text", box), "")
    if not screen.app.name:
        fail("the program no longer names itself")


def union(boxes):
    left = min(b[0] for b in boxes)
    top = min(b[1] for b in boxes)
    right = max(b[0] + b[2] for b in boxes)
    bottom = max(b[1] + b[3] for b in boxes)
    return (left, top, right - left, bottom - top)


def extents(screen, desktop):
    fill(screen, "カップまでの距離", "150")
    text = screen.control("text", "カップまでの距離").queryText()
    for coords in (screen.pyatspi.DESKTOP_COORDS, screen.pyatspi.WINDOW_COORDS):
        def box_of(start, end):
            return tuple(prompt(f"getRangeExtents({start}, {end}, {coords})",
                                lambda: text.getRangeExtents(start, end, coords)))
        characters = [tuple(text.getCharacterExtents(i, coords)) for i in range(3)]
        whole = union(characters)
        if whole[2] <= 0 or whole[3] <= 0:
            fail(f"the text's characters stand at {characters}")
        for start, end in ((0, 3), (0, -1), (0, INT_MAX), (INT_MIN, INT_MAX), (INT_MIN, -1),
                           (-1, 3), (INT_MIN + 1, 2**30)):
            if box_of(start, end) != whole:
                fail(f"getRangeExtents({start}, {end}) is {box_of(start, end)}, not {whole}")
        # Qt's bridge takes the character at the end in too.
        for start, end, first, last in ((INT_MIN, 0, 0, 0), (1, 2, 1, 2), (1, INT_MAX, 1, 2)):
            if box_of(start, end) != union(characters[first:last + 1]):
                fail(f"getRangeExtents({start}, {end}) is not that of the characters "
                     f"{first} to {last}: {union(characters[first:last + 1])}")
        for start, end in ((3, INT_MAX), (INT_MAX - 1, INT_MAX), (INT_MIN, -3)):
            got = box_of(start, end)
            if got[2] != 0 or got[3] != 0:
                fail(f"getRangeExtents({start}, {end}) outside the text is {got}")
        if box_of(2, 1) != (-1, -1, 0, 0):
            fail(f"getRangeExtents(2, 1) of no range is {box_of(2, 1)}")
    # As long a text as the box holds: one rectangle per character would take seconds.
    longest = "9" * 32767
    fill(screen, "カップまでの距離", longest)
    for start, end in ((0, -1), (5, INT_MAX), (INT_MIN, 30000)):
        prompt(f"getRangeExtents({start}, {end}) of {len(longest)} characters",
               lambda: text.getRangeExtents(start, end, screen.pyatspi.DESKTOP_COORDS))


def peak_memory_kib(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    fail("no peak memory in /proc")


def insert(screen, desktop):
    wind = screen.control("text", "風速")
    before = peak_memory_kib(screen.process)
    prompt("insertText with a length of 2^31-1",
           lambda: wind.queryEditableText().insertText(0, "7", INT_MAX))
    screen.pump(0.5)
    grown = peak_memory_kib(screen.process) - before
    if grown > 64 * 1024:
        fail(f"the insert took {grown // 1024} MiB more at its peak")
    if wind.queryText().getText(0, -1):
        fail("a text padded to a length of 2^31-1 went into the wind box")
    prompt("insertText of 7", lambda: wind.queryEditableText().insertText(0, "7", 1))
    screen.wait_text(wind, "7")


def all_windows(screen, role):
    """The program's top-level windows of the role, shown or not."""
    return [window for window in screen.app
            if window is not None and window.getRoleName() == role]


def chosen_character_named(screen):
    # The main window may be hidden: a refusal box hides it while it is open.
    return any("選択中" in (label.name or "")
               for window in all_windows(screen, "frame") for label in labels(window))


def labels(obj):
    for child in obj:
        if child is None:
            continue
        if child.getRoleName() == "label":
            yield child
        yield from labels(child)


def closed(screen, desktop):
    screen.act(screen.control("push button", "キャラクター選択"), "Press")
    close_character_window(screen)
    window = next((w for w in all_windows(screen, "dialog")
                   if screen.find(w, "push button", "閉じる")), None)
    if window is None:
        fail("the closed character window is not in the tree")
    option = [o for o in descendants(window) if o.getRoleName() == "radio button"][3]
    close = screen.find(window, "push button", "閉じる")

    def try_window(when):
        screen.act(option, "Toggle")
        screen.act(close, "Press")
        screen.pump(0.5)
        if option.getState().contains(screen.pyatspi.STATE_CHECKED):
            fail(f"a toggle in the closed character window selected {option.name} {when}")
        if chosen_character_named(screen):
            fail(f"a press of the closed window's 閉じる named a character {when}")
        if character_window_shown(screen):
            fail(f"the closed character window came back {when}")

    try_window("with nothing in front")
    # A refusal box in front of the main window: the boxes are empty.
    screen.act(screen.control("push button", atspi_test.BUTTONS[0]), "Press")
    box = screen.wait_for(lambda: next(iter(screen.windows("alert")), None), "refusal box",
                          expected="an alert", seen=screen.shown_windows)
    try_window("behind a refusal box")
    screen.act(screen.find(box, "push button", "OK"), "Press")
    screen.wait_for(lambda: not screen.windows("alert"), "the refusal box closed",
                    expected="no alert", seen=screen.shown_windows)


def character_window_shown(screen):
    return any(screen.find(w, "push button", "閉じる") for w in screen.windows("dialog"))


def descendants(obj):
    for child in obj:
        if child is not None:
            yield child
            yield from descendants(child)


def hidden(screen, desktop):
    angle = screen.control("text", "風向の角度")
    if angle.getState().contains(screen.pyatspi.STATE_SHOWING):
        fail("the angle box shows with the manual mode off")
    prompt("insertText into the hidden angle box",
           lambda: angle.queryEditableText().insertText(0, "45", 2))
    prompt("setTextContents of the hidden angle box",
           lambda: angle.queryEditableText().setTextContents("30"))
    screen.pump(0.5)
    if angle.queryText().getText(0, -1):
        fail("the hidden angle box took text")

    screen.act(next(o for o in descendants(screen.main_window())
                    if o.getRoleName() == "check box"), "Toggle")
    hidden_cell = screen.wait_for(
        lambda: next((o for o in descendants(screen.main_window())
                      if o.getRoleName() == "radio button" and o.name == "左上45度"
                      and not o.getState().contains(screen.pyatspi.STATE_SHOWING)), None),
        "the cell 左上45度 hidden by the manual mode", expected="左上45度 not showing",
        seen=lambda: describe(screen.find(screen.main_window(), "radio button", "左上45度")))
    screen.act(hidden_cell, "Toggle")
    screen.pump(0.5)
    if hidden_cell.getState().contains(screen.pyatspi.STATE_CHECKED):
        fail("the hidden cell 左上45度 was selected")
    # A shown cell still is: cell 1, named in the mode for the typed angle.
    shown = screen.control("radio button", "左上、角度は入力値")
    screen.act(shown, "Toggle")
    screen.wait_for(lambda: shown.getState().contains(screen.pyatspi.STATE_CHECKED),
                    "cell 1 selected", expected="checked", seen=lambda: describe(shown))


def menu(screen, desktop):
    screen.act(screen.control("menu item", "メニュー"), "ShowMenu")
    version = screen.wait_for(
        lambda: next((o for o in descendants(screen.main_window())
                      if o.getRoleName() == "menu item" and o.name == "バージョン"
                      and o.getState().contains(screen.pyatspi.STATE_SHOWING)), None),
        "the menu open with バージョン", expected="バージョン showing",
        seen=screen.shown_windows)
    action = version.queryAction()
    index = next(i for i in range(action.nActions) if action.getName(i) == "Press")
    prompt("Press on バージョン", lambda: action.doAction(index))
    box = screen.wait_for(lambda: next(iter(screen.windows("alert")), None), "version box",
                          expected="an alert", seen=screen.shown_windows)
    screen.act(screen.find(box, "push button", "OK"), "Press")
    screen.wait_for(lambda: not screen.windows("alert"), "the version box closed",
                    expected="no alert", seen=screen.shown_windows)


CASES = {"reads": reads, "extents": extents, "insert": insert, "closed": closed,
         "hidden": hidden, "menu": menu}


if __name__ == "__main__":
    # Half a second of the bus after each case: a call that brings the program down a moment
    # after it answered fails the case too.
    sys.exit(atspi_test.run(CASES, __doc__, settle_s=0.5))
