"""The web page in headless Chromium, at a desktop size and as a phone: the window's request
gives its six results, a refusal shows its box and is dismissed, the manual angle mode and the
character window work, the focus moves on from a control hidden or greyed, a screen reader's
tree names every box and hears the results, the page works offline after one load, and an
installed page takes a new release whole.

    /usr/bin/python3 tests/web/page_test.py BUILD/web

With SHOTCALC_WEB_PICTURES set to a folder, the request's test saves the page at each size
there as web-desktop.png and web-phone.png.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

PAGE = None  # the page's folder, from the command line
SOURCE = pathlib.Path(__file__).resolve().parents[2]

RESULTS = {  # the window's example request: 10 y higher, 150 y, 180 y, wind 4 m from cell 1
    "lab_AnserPawer": "87.17",
    "lab_AnserMass": "5.2",
    "lab_AnserLR": "右に",
    "lab_AnserWindLen": "2.3",
    "lab_AnserUpDownLen": "-9.2",
    "lab_deg": "0.5236",
}


ALT_F = [  # what a browser gets from the keyboard for Alt+F: the character, the key, Shift
    ("f", "KeyF", False),   # a Latin layout
    ("F", "KeyF", True),    # Alt+Shift+F, the access keys of some browsers
    ("ƒ", "KeyF", False),   # Option+F on a Mac
    ("а", "KeyF", False),   # a Cyrillic layout, whose letter stands on that key
]

MENU_ROLES = {"menubar", "menu", "menuitem", "separator"}


def write_worker(folder):
    """The build's last step again on a folder of the page: its service worker written anew
    from its source, its cache named after the folder's files. Gives the worker's cache name."""
    subprocess.run(["cmake", f"-DPAGE={folder}",
                    f"-DWORKER={SOURCE / 'src/web/page/service-worker.js'}",
                    "-P", str(SOURCE / "src/web/page_worker.cmake")], check=True)
    worker = pathlib.Path(folder, "service-worker.js").read_text()
    return re.search(r'const cacheName = "([^"]+)"', worker).group(1)


def set_online(driver, online):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": not online, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})


def cache_names(driver):
    """The names of the caches the page's site has in the browser."""
    return driver.execute_async_script("caches.keys().then(arguments[0])")


class Page:
    """The page open in one browser, its controls by their names in the window's layout."""

    def __init__(self, driver, size):
        self.driver = driver
        self.size = size

    def open(self, url):
        self.driver.get(url)
        browser.wait_for("the page to build its window",
                         lambda: self.driver.execute_script("return document.body.dataset.ready"))

    def control(self, name):
        """What stands at the control's place (an option's or the check box's hit area)."""
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def field(self, name):
        """The input of a box, an option or the check box; the element itself otherwise."""
        outer = self.control(name)
        inputs = outer.find_elements(By.TAG_NAME, "input")
        return inputs[0] if inputs and outer.tag_name != "input" else outer

    def tap(self, element):
        """A tap of a finger on a phone, a click of the mouse on the desktop."""
        if self.size != browser.PHONE:
            element.click()
            return
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger)
        actions.pointer_action.move_to(element).pointer_down().pointer_up()
        actions.perform()

    def type_into(self, name, text):
        box = self.field(name)
        self.tap(box)
        box.send_keys(text)

    def value(self, name):
        return self.field(name).get_property("value")

    def text(self, name):
        return self.control(name).text

    def visible(self, name):
        return self.control(name).is_displayed()

    def focused(self):
        return self.driver.execute_script(
            "const e = document.activeElement;"
            "const c = e && e.closest('[data-control]'); return c ? c.dataset.control : null")

    def dialog_open(self, dialog):
        return self.driver.execute_script(
            f"return document.getElementById('{dialog}').open")

    def window_shown(self):
        return self.driver.execute_script(
            "return !document.getElementById('window').classList.contains('hidden')")

    def wait_quiet(self):
        """Until the updates of the last event have all been shown."""
        self.driver.execute_script("return null")

    def press(self, *keys):
        """Keys into whatever has the focus, as the keyboard sends them."""
        self.driver.switch_to.active_element.send_keys(*keys)

    def press_alt_with(self, key, code, shift=False, ctrl=False):
        """Alt with a key as a keyboard sends it to the browser: the character the key gives in
        the layout in use (key, "ƒ" with Option on a Mac) and its place (code, "KeyF")."""
        alt, with_ctrl, with_shift = 1, 2, 8
        modifiers = alt | (with_shift if shift else 0) | (with_ctrl if ctrl else 0)
        send = lambda kind, **event: self.driver.execute_cdp_cmd(  # noqa: E731
            "Input.dispatchKeyEvent", {"type": kind, **event})
        send("rawKeyDown", key="Alt", code="AltLeft", windowsVirtualKeyCode=18, modifiers=alt)
        if shift:
            send("rawKeyDown", key="Shift", code="ShiftLeft", windowsVirtualKeyCode=16,
                 modifiers=modifiers)
        vk = ord(code[-1])
        send("rawKeyDown", key=key, code=code, windowsVirtualKeyCode=vk, modifiers=modifiers)
        send("keyUp", key=key, code=code, windowsVirtualKeyCode=vk, modifiers=modifiers)
        if shift:
            send("keyUp", key="Shift", code="ShiftLeft", windowsVirtualKeyCode=16, modifiers=alt)
        send("keyUp", key="Alt", code="AltLeft", windowsVirtualKeyCode=18, modifiers=0)

    def menu_state(self):
        """Whether the menu is shown, whether its opener says so, and the focused item's text."""
        return self.driver.execute_script(
            "const e = document.activeElement;"
            "return [!document.getElementById('menu').hidden,"
            "        document.getElementById('menu-opener').getAttribute('aria-expanded'),"
            "        e.closest('#menu') ? e.textContent : null]")

    def request(self):
        """The window's example request, typed and tapped as a player does."""
        self.type_into("txt_UpDown", "10")
        self.type_into("txt_ForCup", "150")
        self.type_into("txt_GerCarry", "180")
        self.type_into("txt_Wind", "4")
        self.tap(self.control("pict_Huukou(1)"))
        self.tap(self.control("Command1"))


class PageTest:
    """The tests, at the size the subclass names."""

    size = None

    def setUp(self):
        self.server = browser.served(PAGE)
        self.httpd, self.url = self.server.__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.chromium = browser.chromium(self.size)
        self.addCleanup(self.chromium.__exit__, None, None, None)
        self.page = Page(self.chromium.__enter__(), self.size)
        self.page.open(self.url + "index.html")

    def assert_results(self, expected):
        p = self.page
        browser.wait_for("the results", lambda: p.text("lab_AnserPawer") != "")
        shown = {name: p.text(name) for name in expected}
        self.assertEqual(shown, expected)

    def test_the_request_gives_the_six_results_and_the_focus_back(self):
        p = self.page
        self.assertEqual(p.focused(), "txt_UpDown")
        p.request()
        self.assert_results(RESULTS)
        colour = p.control("lab_AnserLR").value_of_css_property("color")
        self.assertEqual(colour, "rgba(255, 0, 255, 1)")  # 右に in magenta
        browser.wait_equal("the focus back in the height box", p.focused, "txt_UpDown")
        pictures = os.environ.get("SHOTCALC_WEB_PICTURES")
        if pictures:  # for the README: the page after the request, at this size
            p.driver.save_screenshot(os.path.join(pictures, f"web-{self.size}.png"))

    def test_a_refusal_shows_its_box_hides_the_window_and_is_dismissed(self):
        p = self.page
        p.type_into("txt_UpDown", "10")
        p.tap(p.control("Command1"))
        browser.wait_for("the refusal", lambda: p.dialog_open("message"))
        self.assertIn("カップまでの距離を入力してください。",
                      p.driver.find_element(By.ID, "message-text").text)
        self.assertEqual(p.driver.find_element(By.ID, "message-title").text, "shotcalc")
        self.assertFalse(p.window_shown())
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#message button"))
        browser.wait_for("the box to close", lambda: not p.dialog_open("message"))
        browser.wait_for("the window back", p.window_shown)
        self.assertEqual(p.text("lab_AnserPawer"), "")
        self.assertEqual(p.value("txt_UpDown"), "10")

    def test_the_keystroke_rule_keeps_letters_and_a_second_point_out(self):
        p = self.page
        p.type_into("txt_ForCup", "1a5,2.7-")
        self.assertEqual(p.value("txt_ForCup"), "15.27")

    def test_text_no_key_brought_in_is_undone_unless_it_is_a_number(self):
        p = self.page
        p.type_into("txt_Wind", "4")
        box = p.field("txt_Wind")
        for text, kept in [("１２", "4"), ("4.5", "4.5"), ("a", "4.5"), ("", "")]:
            # As an input method or an autocorrection changes a box: no key, one input event.
            p.driver.execute_script(
                "arguments[0].value = arguments[1];"
                "arguments[0].dispatchEvent(new InputEvent('input', {bubbles: true}))",
                box, text)
            self.assertEqual(p.value("txt_Wind"), kept, text)

    def test_the_tab_key_goes_through_the_window_in_its_order(self):
        p = self.page
        seen = [p.focused()]
        for _ in range(5):
            p.driver.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(p.focused())
        self.assertEqual(seen, ["txt_UpDown", "txt_ForCup", "txt_GerCarry", "txt_Wind",
                                "op_UpDown(0)", "op_Huukou(0)"])

    def test_alt_c_opens_the_character_window_and_escape_closes_it_with_the_choice(self):
        p = self.page
        p.driver.switch_to.active_element.send_keys(Keys.ALT, "c")
        browser.wait_for("the character window", lambda: p.dialog_open("characters"))
        active = p.driver.switch_to.active_element
        active.send_keys(Keys.ARROW_DOWN)  # from なし to サファイア
        p.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        browser.wait_for("the window closed", lambda: not p.dialog_open("characters"))
        browser.wait_equal("the choice named", lambda: p.text("lab_ChrSel"), "( サファイア選択中 )")
        self.assertEqual(p.focused(), "txt_UpDown")

    def test_alt_c_opens_the_character_window_whatever_the_layout_gives_for_the_key(self):
        p = self.page
        for key, code in [("c", "KeyC"), ("ç", "KeyC"), ("с", "KeyC")]:  # Latin, Mac, Cyrillic
            with self.subTest(key=key):
                p.press_alt_with(key, code)
                browser.wait_for("the character window", lambda: p.dialog_open("characters"))
                p.press(Keys.ESCAPE)
                browser.wait_for("the window closed", lambda: not p.dialog_open("characters"))
        p.press_alt_with("v", "KeyV")
        self.assertFalse(p.dialog_open("characters"))

    def test_the_menu_shows_the_version_box(self):
        p = self.page
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#menubar > button"))
        item = p.driver.find_element(By.CSS_SELECTOR, '#menu [role="menuitem"]')
        self.assertEqual(item.text, "バージョン")
        p.tap(item)
        browser.wait_for("the version box", lambda: p.dialog_open("message"))
        self.assertEqual(p.driver.find_element(By.ID, "message-text").text,
                         "バージョン　：　2.0.0")
        self.assertTrue(p.window_shown(), "the version box leaves the window shown")
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#message button"))
        browser.wait_for("the box to close", lambda: not p.dialog_open("message"))

    def open_menu_by_keys(self):
        p = self.page
        p.press(Keys.ALT, "f")
        browser.wait_for("the menu", lambda: p.menu_state()[0])

    def test_the_menus_access_keys_stand_underlined_as_on_the_desktop(self):
        p = self.page
        opener = p.driver.find_element(By.ID, "menu-opener")
        self.assertEqual(opener.text, "メニュー(F)")
        p.tap(opener)
        browser.wait_for("the menu", lambda: p.menu_state()[0])
        items = p.driver.find_elements(By.CSS_SELECTOR, '#menu [role="menuitem"]')
        self.assertEqual([item.text for item in items], ["バージョン", "終了(X)"])
        keys = p.driver.execute_script(
            "return [...document.querySelectorAll('#menubar u')].map((u) => [u.textContent,"
            "  getComputedStyle(u).textDecorationLine, u.getBoundingClientRect().width > 0])")
        self.assertEqual(keys, [["F", "underline", True], ["X", "underline", True]])

    def test_alt_f_opens_the_menu_at_its_first_item_and_escape_gives_the_focus_back(self):
        p = self.page
        p.type_into("txt_ForCup", "150")
        p.driver.execute_script(  # whether the browser would still act on the key itself
            "addEventListener('keydown', (e) => {"
            "  if (e.code === 'KeyF') window.leftToBrowser = !e.defaultPrevented; })")
        opened_by = [lambda: p.press(Keys.ALT, "f"),
                     lambda: ActionChains(p.driver).key_down(Keys.ALT).send_keys("f")
                     .key_up(Keys.ALT).perform()]
        opened_by += [lambda k=k, c=c, s=s: p.press_alt_with(k, c, s) for k, c, s in ALT_F]
        for i, open_menu in enumerate(opened_by):
            with self.subTest(way=i):
                open_menu()
                browser.wait_for("the menu", lambda: p.menu_state()[0])
                self.assertEqual(p.menu_state(), [True, "true", "バージョン"])
                self.assertIs(p.driver.execute_script("return window.leftToBrowser"), False)
                p.press(Keys.ESCAPE)
                self.assertEqual(p.menu_state(), [False, "false", None])
                self.assertEqual(p.focused(), "txt_ForCup")
                self.assertEqual(p.value("txt_ForCup"), "150")
        # Alt with another letter, AltGr (Ctrl+Alt) with F, and Alt+F while the character
        # window holds the page, leave the menu shut.
        p.press_alt_with("g", "KeyG")
        self.assertEqual(p.menu_state(), [False, "false", None])
        p.press_alt_with("f", "KeyF", ctrl=True)
        self.assertEqual(p.menu_state(), [False, "false", None])
        self.assertEqual(p.focused(), "txt_ForCup")
        p.press(Keys.ALT, "c")
        browser.wait_for("the character window", lambda: p.dialog_open("characters"))
        p.press(Keys.ALT, "f")
        self.assertEqual(p.menu_state(), [False, "false", None])
        self.assertIs(p.driver.execute_script("return window.leftToBrowser"), False)
        self.assertTrue(p.dialog_open("characters"))

    def test_the_arrows_go_round_the_items_and_enter_runs_one(self):
        p = self.page
        p.type_into("txt_ForCup", "150")
        self.open_menu_by_keys()
        seen = []
        for key in [Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.HOME, Keys.END,
                    Keys.ARROW_RIGHT, Keys.ARROW_UP, Keys.PAGE_DOWN, Keys.PAGE_UP]:
            p.press(key)
            seen.append(p.menu_state()[2])
        self.assertEqual(seen, ["終了(X)", "バージョン", "終了(X)", "バージョン", "終了(X)",
                                "終了(X)", "バージョン", "終了(X)", "バージョン"])
        p.press(Keys.ENTER)
        browser.wait_for("the version box", lambda: p.dialog_open("message"))
        self.assertEqual(p.menu_state(), [False, "false", None])
        self.assertEqual(p.driver.find_element(By.ID, "message-text").text,
                         "バージョン　：　2.0.0")
        p.press(Keys.ENTER)  # its OK button
        browser.wait_for("the box to close", lambda: not p.dialog_open("message"))
        browser.wait_equal("the focus back", p.focused, "txt_ForCup")
        self.assertEqual(p.value("txt_ForCup"), "150")
        # The opener itself, reached with Tab, opens the menu with the arrow keys and Space.
        p.driver.find_element(By.ID, "menu-opener").send_keys(Keys.ARROW_UP)
        self.assertEqual(p.menu_state(), [True, "true", "終了(X)"])
        p.press(Keys.ESCAPE)
        self.assertEqual(p.focused(), None)
        p.press(" ")
        self.assertEqual(p.menu_state(), [True, "true", "バージョン"])
        p.press(Keys.ARROW_DOWN, Keys.ARROW_DOWN, " ")  # round to バージョン again, and run it
        browser.wait_for("the version box", lambda: p.dialog_open("message"))

    def test_escape_tab_or_a_press_elsewhere_shuts_the_menu_and_gives_the_focus_back(self):
        p = self.page
        p.type_into("txt_ForCup", "150")
        shut_by = {
            "Escape": lambda: p.press(Keys.ESCAPE),
            "Tab": lambda: p.press(Keys.TAB),
            "Shift+Tab": lambda: p.press(Keys.SHIFT, Keys.TAB),
            "the opener again": lambda: p.tap(p.driver.find_element(By.ID, "menu-opener")),
        }
        for way, shut in shut_by.items():
            with self.subTest(way=way):
                self.open_menu_by_keys()
                shut()
                self.assertEqual(p.menu_state(), [False, "false", None])
                self.assertEqual(p.focused(), "txt_ForCup")
                self.assertEqual(p.value("txt_ForCup"), "150")
        # A press on another box shuts the menu and gives that box the focus.
        self.open_menu_by_keys()
        p.tap(p.field("txt_GerCarry"))
        self.assertEqual(p.menu_state(), [False, "false", None])
        self.assertEqual(p.focused(), "txt_GerCarry")
        # Opened by a press of the pointer, the menu gives the focus back to the box too.
        p.tap(p.driver.find_element(By.ID, "menu-opener"))
        self.assertEqual(p.menu_state(), [True, "true", "バージョン"])
        p.press(Keys.ESCAPE)
        self.assertEqual(p.focused(), "txt_GerCarry")

    def test_the_quit_items_key_starts_the_page_afresh(self):
        p = self.page
        p.type_into("txt_ForCup", "150")
        p.driver.execute_script("window.beforeQuit = true")
        self.open_menu_by_keys()
        p.press("x")

        def afresh():
            try:
                return p.driver.execute_script(
                    "return window.beforeQuit === undefined && document.body.dataset.ready")
            except WebDriverException:  # between the two pages
                return False

        browser.wait_for("the page started afresh", afresh)
        self.assertEqual(p.value("txt_ForCup"), "")

    def test_the_wind_box_keeps_its_text_when_the_focus_comes_back_to_it(self):
        p = self.page

        def menu_and_escape():
            self.open_menu_by_keys()
            p.press(Keys.ESCAPE)

        def character_window():
            p.press(Keys.ALT, "c")
            browser.wait_for("the character window", lambda: p.dialog_open("characters"))
            p.press(Keys.ESCAPE)
            browser.wait_for("the window closed", lambda: not p.dialog_open("characters"))

        def version_box():
            self.open_menu_by_keys()
            p.press(Keys.ENTER)
            browser.wait_for("the version box", lambda: p.dialog_open("message"))
            p.press(Keys.ENTER)
            browser.wait_for("the box closed", lambda: not p.dialog_open("message"))

        def another_tab():
            here = p.driver.current_window_handle
            p.driver.switch_to.new_window("tab")
            p.driver.switch_to.window(here)

        def another_tab_with_the_menu_open():
            self.open_menu_by_keys()
            another_tab()
            self.assertEqual(p.menu_state(), [False, "false", None])

        p.type_into("txt_Wind", "4")
        for way in [menu_and_escape, character_window, version_box, another_tab,
                    another_tab_with_the_menu_open]:
            with self.subTest(way=way.__name__):
                way()
                browser.wait_equal("the focus back", p.focused, "txt_Wind")
                p.wait_quiet()
                self.assertEqual(p.value("txt_Wind"), "4")
        # Coming from another control, the focus empties the box, as on the desktop.
        p.press(Keys.SHIFT, Keys.TAB)
        p.press(Keys.TAB)
        self.assertEqual(p.focused(), "txt_Wind")
        browser.wait_equal("the wind box emptied", lambda: p.value("txt_Wind"), "")

    def test_a_screen_reader_hears_a_menu_bar_a_menu_and_its_items(self):
        p = self.page

        def menu_nodes():
            nodes = p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            by_id = {n["nodeId"]: n for n in nodes}
            role = lambda n: (n.get("role") or {}).get("value")  # noqa: E731
            seen = []
            for n in nodes:
                if n.get("ignored") or role(n) not in MENU_ROLES:
                    continue
                props = {q["name"]: q["value"].get("value") for q in n.get("properties", [])}
                seen.append((role(n), (n.get("name") or {}).get("value"),
                             role(by_id.get(n.get("parentId"), {})),
                             {k: props[k] for k in ("hasPopup", "expanded", "keyshortcuts",
                                                    "focused") if k in props}))
            return seen

        opener = ("menuitem", "メニュー", "menubar",
                  {"hasPopup": "menu", "expanded": False, "keyshortcuts": "Alt+F"})
        self.assertEqual(menu_nodes(), [("menubar", "", "application", {}), opener])
        self.open_menu_by_keys()
        opener[3]["expanded"] = True
        self.assertEqual(menu_nodes(), [
            ("menubar", "", "application", {}), opener,
            ("menu", "メニュー", "menubar", {}),
            ("menuitem", "バージョン", "menu", {"focused": True}),
            ("separator", "", "menu", {}),
            ("menuitem", "終了", "menu", {"keyshortcuts": "X"})])

    def test_the_manual_angle_mode_takes_a_typed_angle(self):
        p = self.page
        p.tap(p.control("chk_ManuHuukou"))
        browser.wait_for("the angle box", lambda: p.visible("txt_InputKakudo"))
        self.assertFalse(p.visible("pict_Huukou(2)"))
        self.assertFalse(p.visible("op_Huukou(15)"))
        self.assertFalse(p.field("txt_InputKakudo").is_enabled())
        p.tap(p.control("op_Huukou(1)"))
        browser.wait_for("the angle box open", lambda: p.field("txt_InputKakudo").is_enabled())
        for name, text in [("txt_UpDown", "10"), ("txt_ForCup", "150"),
                           ("txt_GerCarry", "180"), ("txt_Wind", "4"),
                           ("txt_InputKakudo", "30")]:
            p.type_into(name, text)
        p.tap(p.control("Command1"))
        self.assert_results(RESULTS)
        p.tap(p.control("op_Huukou(0)"))
        browser.wait_for("the angle box closed",
                         lambda: not p.field("txt_InputKakudo").is_enabled())
        p.tap(p.control("chk_ManuHuukou"))
        browser.wait_for("the grid back", lambda: p.visible("pict_Huukou(2)"))
        self.assertFalse(p.visible("txt_InputKakudo"))

    def test_a_control_hidden_or_disabled_with_the_focus_passes_it_on_as_on_the_desktop(self):
        p = self.page
        # A click that leaves the focus where it was, as Safari's on a check box or an option,
        # or a screen reader's action, gives.
        click_only = lambda name: p.driver.execute_script(  # noqa: E731
            "arguments[0].click()", p.field(name))

        def angle_box_focused():
            p.tap(p.control("chk_ManuHuukou"))
            p.tap(p.control("op_Huukou(1)"))
            browser.wait_for("the angle box open",
                             lambda: p.field("txt_InputKakudo").is_enabled())
            p.type_into("txt_InputKakudo", "30")

        def mode_off():
            angle_box_focused()
            click_only("chk_ManuHuukou")

        def cell_closing_the_box():
            angle_box_focused()
            click_only("op_Huukou(0)")

        def chosen_cell_hidden():
            p.tap(p.control("op_Huukou(2)"))
            browser.wait_equal("the cell focused", p.focused, "op_Huukou(2)")
            click_only("chk_ManuHuukou")

        for event, moved_to in [(mode_off, "chk_ManuHuukou"),
                                (cell_closing_the_box, "chk_ManuHuukou"),
                                (chosen_cell_hidden, "Command1")]:
            with self.subTest(event=event.__name__):
                p.open(self.url + "index.html")
                event()
                browser.wait_equal("the focus moved on", p.focused, moved_to)
        p.press(Keys.SHIFT, Keys.TAB)  # the keyboard goes on from there: the chosen cell
        self.assertEqual(p.focused(), "op_Huukou(0)")

    def test_the_character_window_chooses_the_carry_table(self):
        p = self.page
        p.tap(p.control("btn_option"))
        browser.wait_for("the character window", lambda: p.dialog_open("characters"))
        options = p.driver.find_elements(By.CSS_SELECTOR, '#characters input[type="radio"]')
        self.assertEqual(len(options), 8)
        p.tap(options[1].find_element(By.XPATH, ".."))  # サファイア
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#characters .close"))
        browser.wait_for("the window closed", lambda: not p.dialog_open("characters"))
        browser.wait_equal("the choice named", lambda: p.text("lab_ChrSel"), "( サファイア選択中 )")
        self.assertTrue(p.field("op_Chr(2)").is_selected())
        p.type_into("txt_ForCup", "150")
        p.tap(p.field("txt_GerCarry"))
        browser.wait_equal("the carry filled in", lambda: p.value("txt_GerCarry"), "157")

    def test_a_screen_reader_finds_every_box_by_name_and_hears_the_results(self):
        p = self.page
        p.request()
        self.assert_results(RESULTS)
        tree = p.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

        def prop(node, key):
            return (node.get(key) or {}).get("value")

        named = {}
        for node in tree:
            if not node.get("ignored") and prop(node, "name"):
                named.setdefault(prop(node, "name"), []).append(node)
        for name, value in [("高低差", "10"), ("カップまでの距離", "150"),
                            ("ギアの飛距離", "180"), ("風速", "4")]:
            roles = {prop(n, "role"): prop(n, "value") for n in named.get(name, [])}
            self.assertEqual(roles.get("textbox"), value, f"{name}: {roles}")
        statuses = [n for n in tree if prop(n, "role") == "status"]
        self.assertEqual(len(statuses), 6)  # each result is read out as it is written
        for name in ["パワー[％]", "風の影響[マス]", "ラジアン"]:
            self.assertIn("status", {prop(n, "role") for n in named.get(name, [])}, name)
        self.assertIn("button", {prop(n, "role") for n in named["キャラクター選択"]})
        self.assertIn("radio", {prop(n, "role") for n in named["左上30度"]})
        self.assertIn("button", {prop(n, "role") for n in named["計算するだべさ、ヨシコ風"]})

    def test_the_page_can_be_installed(self):
        p = self.page
        browser.wait_for("the service worker in control", lambda: p.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), seconds=30)
        manifest = p.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest.get("errors"), [])
        errors = p.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [])

    def test_the_page_works_offline_after_one_load(self):
        p = self.page
        browser.wait_for("the service worker in control", lambda: p.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), seconds=30)
        self.httpd.shutdown()  # nothing answers any more
        p.driver.execute_cdp_cmd("Network.enable", {})
        p.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
        p.open(self.url + "index.html")
        p.request()
        self.assert_results(RESULTS)


class DesktopTest(PageTest, unittest.TestCase):
    size = browser.DESKTOP

    def test_the_window_stands_at_its_desktop_size(self):
        width = self.page.driver.execute_script(
            "return document.getElementById('window').getBoundingClientRect().width")
        self.assertEqual(round(width), 424)  # 6360 twips


    def test_on_a_mac_control_option_f_opens_the_menu_too(self):
        p = self.page
        agent = p.driver.execute_script("return navigator.userAgent")
        p.driver.execute_cdp_cmd("Emulation.setUserAgentOverride",
                                 {"userAgent": agent, "platform": "MacIntel"})
        p.open(self.url + "index.html")
        self.assertEqual(p.driver.execute_script("return navigator.platform"), "MacIntel")
        p.press_alt_with("ƒ", "KeyF", ctrl=True)  # how Safari and Chromium there give access keys
        self.assertEqual(p.menu_state(), [True, "true", "バージョン"])
        p.press(Keys.ESCAPE)
        self.assertEqual(p.focused(), "txt_UpDown")

    def test_in_high_contrast_the_chosen_item_and_the_open_menu_stand_outlined(self):
        p = self.page
        # The system's own colours instead of the page's, as Windows's contrast themes give.
        p.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "forced-colors", "value": "active"}]})
        self.open_menu_by_keys()
        outlines = p.driver.execute_script(
            "const seen = (e) => { const c = getComputedStyle(e);"
            "  return c.outlineStyle !== 'none' && !/rgba\\(.*, 0\\)$/.test(c.outlineColor); };"
            "return [document.getElementById('menu-opener'),"
            "        ...document.querySelectorAll('#menu [role=menuitem]')].map(seen)")
        self.assertEqual(outlines, [True, True, False])  # the opener, バージョン, 終了

    def test_zoomed_in_far_the_window_fits_beside_the_scroll_bar(self):
        d = self.page.driver
        # The browser zoomed to 200 %: half as many CSS pixels, each of two device pixels.
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 400, "height": 350, "deviceScaleFactor": 2, "mobile": False})
        fits = ("const r = document.getElementById('window').getBoundingClientRect();"
                "const room = document.documentElement.clientWidth;"
                "return room < innerWidth && r.left >= 0 && Math.abs(r.right - room) < 0.5")
        browser.wait_for("the window as wide as the room beside the scroll bar",
                         lambda: d.execute_script(fits))

    def test_the_page_opens_from_its_folder_too(self):
        self.page.open(pathlib.Path(PAGE, "index.html").as_uri())
        self.page.request()
        self.assert_results(RESULTS)


class PhoneTest(PageTest, unittest.TestCase):
    size = browser.PHONE

    def test_an_installed_page_takes_a_new_release_whole_and_drops_the_old_files(self):
        p = self.page
        site = tempfile.mkdtemp(prefix="shotcalc-site-")
        self.addCleanup(shutil.rmtree, site)
        page = pathlib.Path(site, "page")
        shutil.copytree(PAGE, page, copy_function=shutil.copy)  # new times, the same bytes
        worker = (page / "service-worker.js").read_bytes()
        first = write_worker(page)
        self.assertEqual((page / "service-worker.js").read_bytes(), worker,
                         "the same files, in another folder, give the same worker")

        with browser.served(page) as (first_server, url):
            p.open(url + "index.html")
            browser.wait_for("the service worker in control", lambda: p.driver.execute_script(
                "return navigator.serviceWorker.controller !== null"), seconds=30)
            browser.wait_equal("the page's cache", lambda: cache_names(p.driver), [first])
        port = first_server.server_address[1]  # the same site, served again later
        set_online(p.driver, False)
        p.open(url + "index.html")
        self.assertIsNone(p.driver.execute_script("return window.release"))

        # The next release changes one script of the page and nothing else.
        with open(page / "page.js", "a", encoding="utf-8") as script:
            script.write('window.release = "next";\n')
        second = write_worker(page)
        self.assertNotEqual(second, first)

        with browser.served(page, port):
            set_online(p.driver, True)
            p.open(url + "index.html")  # from the old cache; the browser finds the new worker
            browser.wait_equal("the new cache alone", lambda: cache_names(p.driver), [second],
                               seconds=30)
            p.open(url + "index.html")
            self.assertEqual(p.driver.execute_script("return window.release"), "next")
        set_online(p.driver, False)
        p.open(url + "index.html")
        self.assertEqual(p.driver.execute_script("return window.release"), "next")
        self.assertEqual(cache_names(p.driver), [second])
        p.request()
        self.assert_results(RESULTS)

    def test_a_tap_beside_an_options_mark_chooses_it(self):
        p = self.page
        for option in ["op_Huukou(6)", "op_Chr(0)", "op_UpDown(1)"]:
            mark = p.field(option)
            self.assertFalse(mark.is_selected(), option)
            # 15 CSS pixels to the right of the mark's centre, outside the mark itself, is
            # still the option's (Chromium's own adjustment of touches aside).
            beside = p.driver.execute_script(
                "const m = arguments[0].getBoundingClientRect();"
                "const e = document.elementFromPoint(m.left + m.width / 2 + 15,"
                "                                    m.top + m.height / 2);"
                "const c = e && e.closest('[data-control]'); return c && c.dataset.control",
                mark)
            self.assertEqual(beside, option)
            finger = PointerInput(interaction.POINTER_TOUCH, "finger")
            actions = ActionBuilder(p.driver, mouse=finger)
            actions.pointer_action.move_to(mark, 15, 0).pointer_down().pointer_up()
            actions.perform()
            browser.wait_for(f"{option} chosen", mark.is_selected)

    def test_the_menu_takes_a_finger(self):
        p = self.page
        opener = p.driver.find_element(By.ID, "menu-opener")
        below = opener.rect["height"] / 2 + 5  # from its middle to 5 pixels under it
        # The press is the opener's there (Chromium's own adjustment of touches aside).
        self.assertTrue(p.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            "const e = document.elementFromPoint(r.left + r.width / 2, r.bottom + 5);"
            "return e !== null && e.closest('#menu-opener') !== null", opener))
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(p.driver, mouse=finger)
        actions.pointer_action.move_to(opener, 0, round(below)).pointer_down().pointer_up()
        actions.perform()
        browser.wait_for("the menu", lambda: p.menu_state()[0])
        heights = [item.rect["height"] for item in
                   p.driver.find_elements(By.CSS_SELECTOR, '#menu [role="menuitem"]')]
        self.assertEqual(len(heights), 2)
        for height in heights:
            self.assertGreaterEqual(height, 32)

    def test_the_window_fills_the_width_in_its_proportions(self):
        rect = self.page.driver.execute_script(
            "const r = document.getElementById('window').getBoundingClientRect();"
            "return [r.width, r.height, innerWidth]")
        width, height, screen = rect
        self.assertAlmostEqual(width, screen, delta=0.5)
        self.assertAlmostEqual(height / width, (515 + 19) / 424, delta=0.02)
        self.assertEqual(self.page.field("txt_Wind").get_attribute("inputmode"), "decimal")


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
