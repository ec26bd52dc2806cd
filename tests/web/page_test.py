"""The web page in headless Chromium, at a desktop size and as a phone: the window's request
gives its six results, a refusal shows its box and is dismissed, the manual angle mode and the
character window work, a screen reader's tree names every box and hears the results, and the
page works offline after one load.

    /usr/bin/python3 tests/web/page_test.py BUILD/web

With SHOTCALC_WEB_PICTURES set to a folder, the request's test saves the page at each size
there as web-desktop.png and web-phone.png.
"""

import os
import pathlib
import sys
import unittest

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

PAGE = None  # the page's folder, from the command line

RESULTS = {  # the window's example request: 10 y higher, 150 y, 180 y, wind 4 m from cell 1
    "lab_AnserPawer": "87.17",
    "lab_AnserMass": "5.2",
    "lab_AnserLR": "右に",
    "lab_AnserWindLen": "2.3",
    "lab_AnserUpDownLen": "-9.2",
    "lab_deg": "0.5236",
}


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
        browser.wait_for("the focus back in the height box", lambda: p.focused() == "txt_UpDown")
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
        browser.wait_for("the choice named", lambda: p.text("lab_ChrSel") == "( サファイア選択中 )")
        self.assertEqual(p.focused(), "txt_UpDown")

    def test_the_menu_shows_the_version_box(self):
        p = self.page
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#menubar > button"))
        item = p.driver.find_element(By.CSS_SELECTOR, '#menubar [role="menuitem"]')
        self.assertEqual(item.text, "バージョン")
        p.tap(item)
        browser.wait_for("the version box", lambda: p.dialog_open("message"))
        self.assertEqual(p.driver.find_element(By.ID, "message-text").text,
                         "バージョン　：　2.0.0")
        self.assertTrue(p.window_shown(), "the version box leaves the window shown")
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#message button"))
        browser.wait_for("the box to close", lambda: not p.dialog_open("message"))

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

    def test_the_character_window_chooses_the_carry_table(self):
        p = self.page
        p.tap(p.control("btn_option"))
        browser.wait_for("the character window", lambda: p.dialog_open("characters"))
        options = p.driver.find_elements(By.CSS_SELECTOR, '#characters input[type="radio"]')
        self.assertEqual(len(options), 8)
        p.tap(options[1].find_element(By.XPATH, ".."))  # サファイア
        p.tap(p.driver.find_element(By.CSS_SELECTOR, "#characters .close"))
        browser.wait_for("the window closed", lambda: not p.dialog_open("characters"))
        browser.wait_for("the choice named", lambda: p.text("lab_ChrSel") == "( サファイア選択中 )")
        self.assertTrue(p.field("op_Chr(2)").is_selected())
        p.type_into("txt_ForCup", "150")
        p.tap(p.field("txt_GerCarry"))
        browser.wait_for("the carry filled in", lambda: p.value("txt_GerCarry") == "157")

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


    def test_the_page_opens_from_its_folder_too(self):
        self.page.open(pathlib.Path(PAGE, "index.html").as_uri())
        self.page.request()
        self.assert_results(RESULTS)


class PhoneTest(PageTest, unittest.TestCase):
    size = browser.PHONE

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
