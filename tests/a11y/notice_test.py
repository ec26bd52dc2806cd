#!/usr/bin/python3
"""What a screen reader is told of the changes that keys make away from the focus, driven
through AT-SPI on the real program in a private session with its own bus and X server.

  notice_test.py CASE PROGRAM

  notices     each change is a notification shown right after the key: the manual mode
              switched (the cells left, the selection back on the left cell), the angle box
              opened by an arrow key (the cell then named for the typed angle), the boxes
              cleared with the last results kept, the wind box emptied on entry, the character
              window's trajectory preset and the carry filled from the character's table
  boxes       a message box is named by its kind, then its title: a refusal "エラー", the
              warning over the shown window "警告", the version "情報"; after the warning the
              focus is back in the main window, in the height box, with no window manager
  unselected  a box left with its text selected tells no change of its selection once the
              focus has moved on, so a screen reader says no "unselected" for it
  escape      Escape closes the character window as its close button does: the choice
              applied, the focus back where it was

Uses Debian's python3 with python3-pyatspi, Xvfb, xdotool and dbus-run-session.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_test import (  # noqa: E402
    BUTTONS, character_window, close_character_window, fail, run, top_level, type_into)


class Notices:
    """The notifications the program shows, by their text, oldest first."""

    def __init__(self, screen):
        self.screen = screen
        self.said = []
        screen.pyatspi.Registry.registerEventListener(self._shown, "object:state-changed:showing")

    def _shown(self, event):
        try:
            if event.detail1 and event.source.getRoleName() == "notification":
                self.said.append(event.source.name)
        except Exception:  # an object gone meanwhile
            pass

    def expect(self, text, after):
        """Waits for a notification holding text, told after the key `after`."""
        self.screen.wait_for(lambda: any(text in notice for notice in self.said),
                             f"a notification {text!r} after {after}")
        del self.said[:]


def notices(screen, desktop):
    heard = Notices(screen)
    check = screen.control("check box", "風向角入力")
    screen.grab_focus(check)
    desktop.xdotool("key", "space")
    heard.expect("風向角入力 オン、角度を入力。風向は真風と30度の8マス", "ticking 風向角入力")
    screen.grab_focus(screen.control("radio button", "左"))
    desktop.xdotool("key", "Right")
    heard.expect("角度の入力欄 使用可", "Right onto the cell of 30 degrees")
    screen.wait_for(lambda: screen.focused() is not None
                    and screen.focused().name == "左上、角度は入力値",
                    "the cell named for the typed angle")
    screen.grab_focus(check)
    desktop.xdotool("key", "space")
    heard.expect("風向角入力 オフ、風向は16マス、選択は左に", "unticking 風向角入力")

    for box, text in (("高低差", "10"), ("カップまでの距離", "150"), ("ギアの飛距離", "180"),
                      ("風速", "4")):
        type_into(screen, desktop, box, text)
    screen.act(screen.control("push button", BUTTONS[0]), "Press")
    screen.wait_for(lambda: screen.control("text", "高低差").description, "the results")
    screen.act(screen.control("push button", BUTTONS[1]), "Press")
    heard.expect("風速を空にしました。計算結果は前回のまま", "the clear button")

    type_into(screen, desktop, "風速", "4")
    screen.grab_focus(screen.control("text", "ギアの飛距離"))
    desktop.xdotool("key", "Tab")
    heard.expect("風速 4 を消去", "Tab into the wind box")

    screen.act(screen.control("push button", "キャラクター選択"), "Press")
    window = screen.wait_for(lambda: character_window(screen), "character window")
    screen.act(screen.find(window, "radio button", "サファイア"), "Toggle")
    close_character_window(screen)
    heard.expect("キャラクター弾道 高 に変更", "closing the character window")

    type_into(screen, desktop, "ギアの飛距離", "180")
    type_into(screen, desktop, "カップまでの距離", "150")
    desktop.xdotool("key", "Tab")
    heard.expect("ギアの飛距離 157 に変更", "Tab into the carry box")


def alert_named(screen, name, after):
    box = screen.wait_for(lambda: next(iter(screen.windows("alert")), None), f"a box after {after}")
    if box.name != name:
        fail(f"the box after {after} is named {box.name!r}, not {name!r}")
    screen.act(screen.find(box, "push button", "OK"), "Press")
    screen.wait_for(lambda: not screen.windows("alert") and screen.windows("frame"),
                    f"the main window back after the box of {after}")


def boxes(screen, desktop):
    calculate = screen.control("push button", BUTTONS[0])
    screen.act(calculate, "Press")
    alert_named(screen, "エラー、shotcalc", "a refused calculation")

    # A green 40 yards lower, 10 yards away: the warning, over the window left in view.
    for box, text in (("高低差", "40"), ("カップまでの距離", "10"), ("ギアの飛距離", "150"),
                      ("風速", "3")):
        type_into(screen, desktop, box, text)
    screen.act(screen.control("radio button", "低い"), "Toggle")
    screen.act(screen.control("radio button", "左上45度"), "Toggle")
    height = screen.control("text", "高低差")
    screen.act(calculate, "Press")
    alert_named(screen, "警告、shotcalc", "the warning")
    screen.wait_for(lambda: screen.focused() == height, "the focus back in the height box")
    screen.wait_for(lambda: "-10.29" in height.description, "the results described there")

    screen.act(screen.control("menu item", "メニュー"), "ShowMenu")
    screen.act(screen.wait_for(lambda: screen.find(screen.app, "menu item", "バージョン"),
                               "the menu open"), "Press")
    alert_named(screen, "情報、shotcalc", "the version item")
    screen.wait_for(lambda: screen.focused() == height, "the focus back after the version box")


def unselected(screen, desktop):
    known, stray = {}, []
    focused_state = screen.pyatspi.STATE_FOCUSED

    def selection_of(obj):
        text = obj.queryText()
        return tuple(text.getSelection(0)) if text.getNSelections() else (0, 0)

    def hear(event):
        try:
            name = event.source.name
            focused = event.source.getState().contains(focused_state)
            now = selection_of(event.source)
        except Exception:  # an object gone meanwhile, or one without text
            return
        if event.type.startswith("object:text-selection-changed"):
            if not focused and known.get(name, (0, 0)) != now:
                stray.append((name, known.get(name, (0, 0)), now))
            known[name] = now
        elif event.detail1:
            known[name] = now

    screen.pyatspi.Registry.registerEventListener(
        hear, "object:state-changed:focused", "object:text-selection-changed")
    type_into(screen, desktop, "高低差", "10")
    type_into(screen, desktop, "カップまでの距離", "150")
    # Backtab and Tab select the whole text of the box they land in.
    for key in ("shift+Tab", "Tab", "Tab", "shift+Tab", "shift+Tab"):
        desktop.xdotool("key", key)
        screen.pump(0.6)
    if stray:
        fail(f"boxes left told a screen reader of their selection changing: {stray}")
    if known.get("高低差") != (0, 2):
        fail(f"the height box's selection was never heard: {known}")


def escape(screen, desktop):
    distance = screen.control("text", "カップまでの距離")
    screen.grab_focus(distance)
    desktop.xdotool("key", "alt+c")
    window = screen.wait_for(lambda: character_window(screen), "character window by Alt+C")
    screen.wait_for(lambda: top_level(screen.focused()) == window,
                    "the focus in the character window")
    screen.act(screen.find(window, "radio button", "サファイア"), "Toggle")
    desktop.xdotool("key", "Escape")
    screen.wait_for(lambda: character_window(screen) is None, "character window closed by Escape")
    screen.wait_for(lambda: screen.focused() == distance, "the focus back in the distance box")
    if screen.find(screen.main_window(), "label", "( サファイア選択中 )") is None:
        fail("Escape did not apply the choice of サファイア")


CASES = {"notices": notices, "boxes": boxes, "unselected": unselected, "escape": escape}


if __name__ == "__main__":
    sys.exit(run(CASES, __doc__))
