#!/usr/bin/python3
"""Drives the real program through AT-SPI, as a screen reader does, in a private session with
its own bus and X server.

  atspi_test.py CASE PROGRAM

  names       the boxes, their labels, the buttons, the option groups and the menu carry clean
              names; access keys are key bindings, not text
  description after a calculation the height box, where the focus lands, describes the
              results in reading order with headings and units, until its text changes
  spot        the blank spot is a button "キャラクター選択" with a press action and the key
              Alt+C; pressing it opens the character window, whose close button brings the
              focus back where it was; the same by keyboard alone
  landing     a box reached with Tab is told as focused before any change of its text or
              selection, and the box left behind tells nothing while it still has the focus;
              its text comes as one run of attributes, so "150" reads as 150
  modality    while the character window or a refusal box is open, presses, toggles and text
              on the main window's controls do nothing: no second box, no calculation, no
              selection, no text

Uses Debian's python3 with python3-pyatspi, Xvfb, xdotool and dbus-run-session.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import a11y_session  # noqa: E402
import waiting  # noqa: E402
from waiting import fail  # noqa: E402

TIMEOUT_S = 60.0
MAIN_TITLE = "shotcalc     Ver : 2.0.0"


def describe(obj):
    """An accessible object as a failure names it: its role and name."""
    if obj is None:
        return "nothing"
    try:
        return f"the {obj.getRoleName()} {obj.name!r}"
    except Exception:  # an object gone meanwhile
        return "an object that is gone"


class Screen:
    """The program's accessible tree as a screen reader reads it."""

    def __init__(self, pyatspi, glib, process):
        self.pyatspi = pyatspi
        self.glib = glib
        self.process = process
        self.app = self.wait_for(
            self._find_app, "the program on the accessibility bus",
            expected=f"an application of pid {process.pid}",
            seen=lambda: [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None])

    def pump(self, seconds=0.0):
        """Lets the bus deliver what it has, for at least the given time."""
        end = time.monotonic() + seconds
        while True:
            while self.glib.MainContext.default().iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.05)

    def wait_for(self, probe, what, expected=None, seen=None, timeout=TIMEOUT_S):
        """Waits until probe() gives something true and returns it. When the time runs out,
        fails saying what was waited for, what was expected and what seen() shows then."""
        def step():
            if self.process.poll() is not None:
                fail(f"the program ended with {self.process.returncode} waiting for {what}")
            self.pump()
        waited = waiting.wait_for(probe, bool, timeout, step=step)
        if not waited:
            fail(waiting.expected_and_seen(what, expected, seen(), timeout) if seen
                 else f"no {what} within {timeout} s")
        return waited.last

    def shown_windows(self):
        """The program's windows that are showing, as a failure names them."""
        return ", ".join(describe(window) for window in self.windows()) or "no window"

    def wait_focus(self, obj, what):
        """Waits for the keyboard focus on obj."""
        self.wait_for(lambda: self.focused() == obj, what, expected=describe(obj),
                      seen=lambda: describe(self.focused()))

    def wait_text(self, box, text):
        """Waits for the box to hold exactly that text."""
        read = box.queryText()
        self.wait_for(lambda: read.getText(0, -1) == text, f"the text of {describe(box)}",
                      expected=repr(text), seen=lambda: repr(read.getText(0, -1)))

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid \
                    and app.childCount > 0:
                return app
        return None

    def windows(self, role=None):
        """The program's top-level windows that are showing, of the given role name."""
        shown = []
        for window in self.app:
            if window is None:
                continue
            if not window.getState().contains(self.pyatspi.STATE_SHOWING):
                continue
            if role is None or window.getRoleName() == role:
                shown.append(window)
        return shown

    def find(self, root, role, name):
        """The first object under root with that role name and accessible name, or None."""
        if root.getRoleName() == role and root.name == name:
            return root
        for child in root:
            if child is not None:
                found = self.find(child, role, name)
                if found is not None:
                    return found
        return None

    def main_window(self):
        return self.wait_for(lambda: next(iter(self.windows("frame")), None), "main window",
                             expected="a frame", seen=self.shown_windows)

    def control(self, role, name):
        found = self.find(self.main_window(), role, name)
        if found is None:
            fail(f"no {role} named {name!r} in the main window")
        return found

    def focused(self):
        """The object that has the keyboard focus, or None."""
        def search(obj):
            state = obj.getState()
            if state.contains(self.pyatspi.STATE_FOCUSED) and obj.getRoleName() != "frame":
                return obj
            for child in obj:
                if child is not None and child.getState().contains(self.pyatspi.STATE_SHOWING):
                    found = search(child)
                    if found is not None:
                        return found
            return None
        for window in self.windows():
            found = search(window)
            if found is not None:
                return found
        return None

    def act(self, obj, action_name):
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == action_name:
                action.doAction(i)
                self.pump(0.3)
                return
        fail(f"{obj.getRoleName()} {obj.name!r} has no action {action_name}")

    def actions(self, obj):
        action = obj.queryAction()
        return {action.getName(i): action.getKeyBinding(i) for i in range(action.nActions)}

    def grab_focus(self, obj):
        if not obj.queryComponent().grabFocus():
            fail(f"{obj.name!r} refused the focus")
        self.wait_focus(obj, f"the focus in {obj.name!r}")


def top_level(obj):
    """The window that obj stands in, or None."""
    while obj is not None and obj.getRoleName() not in ("frame", "dialog", "alert"):
        obj = obj.parent
    return obj


def character_window(screen):
    return next((w for w in screen.windows("dialog") if screen.find(w, "push button", "閉じる")),
                None)


def wait_character_window(screen, what):
    return screen.wait_for(lambda: character_window(screen), what,
                           expected="a dialog with the button 閉じる", seen=screen.shown_windows)


def wait_character_window_closed(screen, what):
    screen.wait_for(lambda: character_window(screen) is None, what,
                    expected="no dialog with the button 閉じる", seen=screen.shown_windows)


def close_character_window(screen):
    window = wait_character_window(screen, "character window")
    screen.act(screen.find(window, "push button", "閉じる"), "Press")
    wait_character_window_closed(screen, "character window closed")


def spot(screen, desktop):
    button = screen.control("push button", "キャラクター選択")
    actions = screen.actions(button)
    if actions.get("Press") != "Alt+C":
        fail(f"the spot's actions are {actions}, not Press with Alt+C")
    if "SetFocus" in actions:
        fail("the spot takes the focus: it is no Tab stop")
    # It stays where it was, in the window's bottom-right corner.
    frame = screen.main_window().queryComponent().getExtents(screen.pyatspi.DESKTOP_COORDS)
    place = button.queryComponent().getExtents(screen.pyatspi.DESKTOP_COORDS)
    right, bottom = frame.x + frame.width, frame.y + frame.height
    if not (right - 30 <= place.x < right and bottom - 30 <= place.y < bottom):
        fail(f"the spot is at {place.x},{place.y}, not in the corner at {right},{bottom}")

    distance = screen.control("text", "カップまでの距離")
    screen.grab_focus(distance)
    screen.act(button, "Press")
    close_character_window(screen)
    screen.wait_focus(distance, "the focus back in the distance box")

    # By keyboard alone: Alt+C opens it, Tab reaches the close button, the space bar closes.
    carry = screen.control("text", "ギアの飛距離")
    screen.grab_focus(carry)
    desktop.xdotool("key", "alt+c")
    window = wait_character_window(screen, "character window by Alt+C")
    # The keys go where the X server has the focus: into the window only once it has it.
    screen.wait_for(lambda: top_level(screen.focused()) == window,
                    "the focus in the character window", expected="a control of the dialog",
                    seen=lambda: f"{describe(screen.focused())} in "
                                 f"{describe(top_level(screen.focused()))}")
    desktop.xdotool("key", "Tab")
    close = screen.find(window, "push button", "閉じる")
    screen.wait_focus(close, "the focus on 閉じる after Tab")
    desktop.xdotool("key", "space")
    wait_character_window_closed(screen, "character window closed by keys")
    screen.wait_focus(carry, "the focus back in the carry box")


RESULTS = ("計算結果、パワー 87.17 ％、風の影響 右に 5.2 マス移動、風による増減 2.3 Yard、"
           "高低差による増減 -9.2 Yard、ラジアン 0.5236")
BOXES = ("高低差", "カップまでの距離", "ギアの飛距離", "風速", "風向の角度")
BUTTONS = ("計算するだべさ、ヨシコ風", "なにっ！クリアだと、ディーノ風", "あ～ら、も～終了、サファイア風")


def names(screen, desktop):
    for box in BOXES:
        found = screen.control("text", box)
        labels = [relation.getTarget(0).name for relation in found.getRelationSet()
                  if relation.getRelationType() == screen.pyatspi.RELATION_LABELLED_BY]
        if labels != [box]:
            fail(f"the box {box} is labelled by {labels}")
    for button in BUTTONS:
        screen.control("push button", button)
    for group in ("キャラクター弾道", "風向"):
        screen.control("panel", group)
    for option in ("高い", "低い"):
        labels = [relation.getTarget(0).name
                  for relation in screen.control("radio button", option).getRelationSet()
                  if relation.getRelationType() == screen.pyatspi.RELATION_LABELLED_BY]
        if labels != ["高低差"]:
            fail(f"the option {option}'s group is named by {labels}")

    def all_names(obj):
        yield obj.getRoleName(), obj.name
        for child in obj:
            if child is not None:
                yield from all_names(child)
    for role, name in all_names(screen.main_window()):
        if "\n" in name or "(&" in name or name.endswith(" ") and role != "label":
            fail(f"the {role} {name!r} is no clean name")
    menu = screen.control("menu item", "メニュー")
    if screen.actions(menu) != {"ShowMenu": "Alt+F"}:
        fail(f"the menu's actions are {screen.actions(menu)}")
    quit_item = screen.control("menu item", "終了")
    if screen.actions(quit_item) != {"Press": "X"}:
        fail(f"終了's actions are {screen.actions(quit_item)}")


def type_into(screen, desktop, box, text):
    screen.grab_focus(screen.control("text", box))
    desktop.xdotool("type", "--delay", "50", text)
    screen.wait_text(screen.control("text", box), text)


def description(screen, desktop):
    for box, text in (("高低差", "10"), ("カップまでの距離", "150"), ("ギアの飛距離", "180"),
                      ("風速", "4")):
        type_into(screen, desktop, box, text)
    screen.act(screen.control("radio button", "左上30度"), "Toggle")
    height = screen.control("text", "高低差")
    if height.description:
        fail(f"the height box describes {height.description!r} before any calculation")
    screen.act(screen.control("push button", BUTTONS[0]), "Press")
    screen.wait_for(lambda: screen.focused() == height and height.description == RESULTS,
                    "the focus back in the height box, describing the results",
                    expected=f"the focus on {describe(height)} describing {RESULTS!r}",
                    seen=lambda: f"the focus on {describe(screen.focused())}, the height box "
                                 f"describing {height.description!r}")
    desktop.xdotool("type", "5")
    screen.wait_for(lambda: height.description == "", "the description gone after an edit",
                    expected="''", seen=lambda: repr(height.description))


def landing(screen, desktop):
    heard = []

    def hear(event):
        try:
            name = event.source.name
        except Exception:  # an object gone meanwhile
            name = None
        heard.append((event.type, name, event.detail1))

    screen.pyatspi.Registry.registerEventListener(
        hear, "object:state-changed:focused", "object:text-selection-changed",
        "object:text-caret-moved", "object:text-changed")
    height = screen.control("text", "高低差")
    screen.grab_focus(height)
    desktop.xdotool("type", "--delay", "50", "10")
    # The keys handled before the Tab: their events may not be taken for the ones after it.
    screen.wait_text(height, "10")
    for box, value in (("カップまでの距離", "150"), ("ギアの飛距離", "180"), ("風速", "4")):
        screen.pump(0.5)
        del heard[:]
        desktop.xdotool("key", "Tab")
        target = screen.control("text", box)
        screen.wait_focus(target, f"the focus in {box}")
        screen.wait_for(lambda: any(event[1] == box for event in heard), f"events about {box}",
                        expected=f"an event from {box}", seen=lambda: heard[-5:] or "no event")
        screen.pump(0.5)
        about = [event for event in heard if event[1] == box]
        if not about or about[0][:1] != ("object:state-changed:focused",) or about[0][2] != 1:
            fail(f"Tab into {box}: the first events about it were {about[:3]}, not the focus")
        landed = heard.index(about[0])
        told_before = [event for event in heard[:landed]
                       if event[0].startswith("object:text")]
        if told_before:
            fail(f"Tab into {box}: the box left told {told_before} before the focus moved")
        desktop.xdotool("type", "--delay", "50", value)
        screen.wait_text(target, value)
    # Back into the distance box: its whole text, read run by run, is what it shows.
    distance = screen.control("text", "カップまでの距離")
    screen.grab_focus(distance)
    text = distance.queryText()
    runs, offset = [], 0
    while offset < text.characterCount:
        _, start, end = text.getAttributeRun(offset, False)
        if end <= offset:
            fail(f"the attribute run at {offset} is {start}..{end}")
        runs.append(text.getText(start, end))
        offset = end
    if "".join(runs) != "150" or len(runs) != 1:
        fail(f"the distance box reads as the runs {runs}")


def modality(screen, desktop):
    calculate = screen.control("push button", BUTTONS[0])
    lower = screen.control("radio button", "低い")

    # Behind the character window.
    screen.act(screen.control("push button", "キャラクター選択"), "Press")
    wait_character_window(screen, "character window")
    screen.act(calculate, "Press")
    screen.act(lower, "Toggle")
    wind = screen.control("text", "風速")
    wind.queryEditableText().insertText(0, "7", 1)
    screen.pump(1.0)
    if wind.queryText().getText(0, -1):
        fail("text from a screen reader went into the wind box behind the character window")
    if screen.windows("alert"):
        fail("a press behind the character window showed a message box")
    if lower.getState().contains(screen.pyatspi.STATE_CHECKED):
        fail("a toggle behind the character window selected 低い")
    if not screen.windows("frame"):
        fail("the main window went away behind the character window")
    close_character_window(screen)

    # Behind a refusal box: the boxes are empty, so the first press is refused.
    screen.act(calculate, "Press")
    box = screen.wait_for(lambda: next(iter(screen.windows("alert")), None), "refusal box",
                          expected="an alert", seen=screen.shown_windows)
    for _ in range(3):
        screen.act(calculate, "Press")
        screen.act(lower, "Toggle")
    screen.pump(1.0)
    if len(screen.windows("alert")) != 1:
        fail(f"{len(screen.windows('alert'))} message boxes after presses behind the first")
    if lower.getState().contains(screen.pyatspi.STATE_CHECKED):
        fail("a toggle behind the refusal box selected 低い")
    screen.act(screen.find(box, "push button", "OK"), "Press")
    screen.wait_for(lambda: not screen.windows("alert") and screen.windows("frame"),
                    "the main window back after OK", expected="a frame and no alert",
                    seen=screen.shown_windows)
    # Afterwards the same actions work again.
    screen.act(lower, "Toggle")
    screen.wait_for(lambda: lower.getState().contains(screen.pyatspi.STATE_CHECKED),
                    "低い selected once no box is open", expected="checked",
                    seen=lambda: f"the states {lower.getState().getStates()}")


CASES = {"names": names, "description": description, "spot": spot, "landing": landing,
         "modality": modality}


def run(cases, usage, settle_s=0):
    """Runs the case that the command line names, of `cases`, on the program it names. With
    settle_s, the bus is served that long after the case before the program must still run."""
    if len(sys.argv) != 3 or sys.argv[1] not in cases:
        print(usage)
        return 2
    a11y_session.in_private_bus()
    case, program = sys.argv[1], os.path.realpath(sys.argv[2])
    import pyatspi  # after the private bus is in place
    from gi.repository import GLib
    desktop = a11y_session.Desktop()
    try:
        process = desktop.start(program)
        screen = Screen(pyatspi, GLib, process)
        # No window manager: the window gets the keyboard from X as a desktop would give it.
        desktop.xdotool("windowfocus", "--sync", desktop.window_of(process, MAIN_TITLE))
        screen.wait_for(screen.focused, "the focus in the window",
                        expected="a focused control", seen=lambda: "nothing focused")
        cases[case](screen, desktop)
        if settle_s:
            screen.pump(settle_s)
        if process.poll() is not None:
            fail(f"the program ended with {process.returncode}")
    finally:
        desktop.close()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(run(CASES, __doc__))
