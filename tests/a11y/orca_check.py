#!/usr/bin/python3
"""What the screen reader Orca says while shotcalc is used by keyboard alone: runs the program
and Orca 43 in a private session (own bus, own X server, fresh settings, speech on but sent to
a speech server that says nothing: Orca writes every utterance into its debug log), sends the
keys of a sequence, prints what Orca said after each key and checks what must be said.

  orca_check.py PROGRAM [SEQUENCE...]

  request   the request of the window's example, typed: 10, Tab, 150, Tab, 180, Tab, 4, Tab,
            Tab, Right, Tab, Space (the calculate button)
  changes   what changes away from the focus, each heard right after its key: the wind box
            emptied on entry, the manual mode switched on and off and its angle box opened
            and closed, the clear button, the character window closed with Escape and its
            trajectory preset, the carry filled from the character's table, the warning box
            by its kind with the focus back in the window, the version box by its kind
  walk      Tab round the window and back into the height box, Alt+C and the character
            window closed by keyboard, the clear button, the calculate button refused with
            a message box and the box closed, a click into the wind box, then the menu
  words     150 typed, Ctrl+Left and Ctrl+Right to the end of the box and beyond, then Tab
  (none)    all four

Orca's whole debug log of each sequence is kept in the folder ORCA_LOG_DIR, if that is set.

Slow (half a minute a sequence) and dependent on Orca's timing, so it is not part of
scripts/test.sh. Needs the packages orca, python3-pyatspi, xvfb, xdotool and dbus-daemon.
Orca runs under this script's own name, so it neither meets nor disturbs an Orca of the user's.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402

MAIN_TITLE = "shotcalc     Ver : 2.0.0"
QUIET_S = 1.0     # Orca has said all it will about a key when its log stays still this long
STEP_MAX_S = 8.0
CLIENT_HEIGHT_PX = 7725 // 15
# SPEECH OUTPUT: 'what was said', then the voice: {...}, or [{...}] for a character.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\w+)?\[?\{", re.DOTALL)

# Orca started as /usr/bin/orca starts it, without its check for other Orcas of the same
# user (by process name, which this one does not have), with speech on but sent nowhere: a
# speech server of its own that says nothing. Orca presents some things (a changed
# description, a changed name) only while speech is on, and logs every utterance either way.
LAUNCHER = """
import sys
import types
from orca import debug, settings, speechserver
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)


class SilentServer(speechserver.SpeechServer):
    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SilentServer()]

    @staticmethod
    def getSpeechServer(info=None):
        return SilentServer()

    def getInfo(self):
        return ["silent", "silent"]

    def getVoiceFamilies(self):
        return []


silent = types.ModuleType("shotcalc_silent_speech")
silent.SpeechServer = SilentServer
sys.modules[silent.__name__] = silent
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {"enableSpeech": True, "enableBraille": False,
                               "speechServerFactory": silent.__name__,
                               "speechFactoryModules": [silent.__name__],
                               "speechServerInfo": None})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

# A step: the keys to send, and texts that Orca must say (all of them) before the next step.
CALCULATION = ["パワー", "87.17", "右に", "5.2", "マス移動", "2.3", "-9.2", "0.5236"]
SEQUENCES = {
    "request": [
        ("type 10", ["1", "0"]),
        ("Tab", ["カップまでの距離"]),
        ("type 150", []),
        ("Tab", ["ギアの飛距離"]),
        ("type 180", []),
        ("Tab", ["風速"]),
        ("type 4", []),
        ("Tab", ["高低差", "高い"]),
        ("Tab", ["風向", "左"]),
        ("Right", ["左上30度"]),
        ("Tab", ["計算するだべさ"]),
        ("space", ["高低差", "10"] + CALCULATION),
    ],
    # What changes away from the focus, each told right after its key.
    "changes": [
        ("type 10", []),
        ("Tab", ["カップまでの距離"]),
        ("type 150", []),
        ("Tab", ["ギアの飛距離"]),
        ("type 180", []),
        ("Tab", ["風速"]),
        ("type 4", []),
        ("shift+Tab", ["ギアの飛距離"]),
        ("Tab", ["風速", "風速 4 を消去"]),
        ("type 4", []),
        ("Tab", ["高い"]),
        ("Tab", ["左"]),
        ("Right", ["左上30度"]),
        ("Tab", ["計算するだべさ"]),
        ("space", ["高低差"] + CALCULATION),
        ("shift+Tab", ["風向角入力"]),
        ("space", ["風向角入力 オン、角度を入力", "真風と30度の8マス", "選択は左に",
                   "30度の列を選ぶと使えます"]),
        ("Tab", ["高低差"]),
        ("Tab", ["カップまでの距離"]),
        ("Tab", ["ギアの飛距離"]),
        ("Tab", ["風速", "風速 4 を消去"]),
        ("type 4", []),
        ("Tab", ["高い"]),
        ("Tab", ["左"]),
        ("Right", ["左上、角度は入力値", "角度の入力欄 使用可"]),
        ("Left", ["左", "角度の入力欄 使用不可"]),
        ("Tab", ["計算するだべさ"]),
        ("Tab", ["中"]),
        ("Tab", ["終了"]),
        ("Tab", ["クリアだと"]),
        ("Tab", ["風向角入力"]),
        ("space", ["風向角入力 オフ、風向は16マス"]),
        ("shift+Tab", ["クリアだと"]),
        ("space", ["高低差", "空にしました", "計算結果は前回のまま"]),
        ("alt+c", ["キャラクター選択", "なし"]),
        ("Down", ["サファイア"]),
        ("Escape", ["高低差", "キャラクター弾道 高 に変更"]),
        ("Tab", ["カップまでの距離"]),
        ("type 150", []),
        ("Tab", ["ギアの飛距離", "ギアの飛距離 157 に変更"]),
        # A green 40 yards lower, 10 yards away: the warning over the window left in view,
        # then the focus back in the height box with the results.
        ("shift+Tab", ["カップまでの距離"]),
        ("type 10", []),
        ("shift+Tab", ["高低差"]),
        ("type 40", []),
        ("Tab", ["カップまでの距離"]),
        ("Tab", ["ギアの飛距離", "ギアの飛距離 93 に変更"]),
        ("Tab", ["風速"]),
        ("type 3", []),
        ("Tab", ["高い"]),
        ("Down", ["低い"]),
        ("Tab", ["計算するだべさ"]),
        ("space", ["警告、shotcalc", "変な気がします"]),
        ("Return", ["高低差", "計算結果", "パワー"]),
        ("slowly alt+f", ["バージョン"]),
        ("Return", ["情報、shotcalc", "バージョン"]),
        ("Return", ["高低差"]),
    ],
    "walk": [
        ("type 10", []),
        ("Tab", ["カップまでの距離"]),
        ("type 150", []),
        ("Tab", ["ギアの飛距離"]),
        ("Tab", ["風速"]),
        ("Tab", ["高い"]),
        ("Tab", ["左"]),
        ("Tab", ["計算するだべさ"]),
        ("Tab", ["キャラクター弾道", "中"]),
        ("Tab", ["終了"]),
        ("Tab", ["クリアだと"]),
        ("Tab", ["風向角入力"]),
        ("Tab", ["高低差", "10"]),
        ("Tab", ["カップまでの距離", "150"]),
        ("shift+Tab", ["高低差", "10"]),
        ("shift+Tab", ["風向角入力"]),
        ("alt+c", ["データを読込", "キャラクター選択", "なし"]),
        ("Tab", ["閉じる"]),
        ("space", ["風向角入力"]),
        ("shift+Tab", ["クリアだと"]),
        ("space", ["高低差"]),
        # The boxes are empty now: the calculate button is refused with a message box.
        ("Tab", ["カップまでの距離"]),
        ("Tab", ["ギアの飛距離"]),
        ("Tab", ["風速"]),
        ("Tab", ["高い"]),
        ("Tab", ["左"]),
        ("Tab", ["計算するだべさ"]),
        ("space", ["shotcalc"]),
        ("Return", ["計算するだべさ"]),
        # A click into a box is a landing too: the wind box, at 1395, 3525 twips in the
        # client area (fr_DataInput, Frame1, the box), 1035 x 420.
        ("click 1912 3735", ["風速"]),
        # The menu, opened with its access key (held a moment, as a person presses it).
        ("slowly alt+f", ["バージョン"]),
        ("Escape", ["メニュー"]),
    ],
    "words": [
        # Word by word through a box and out at its end, where Orca asks for the word and the
        # sentence after the last: the window must still answer the next key.
        ("type 150", []),
        ("ctrl+Left", ["150"]),
        ("ctrl+Right", ["150"]),
        ("ctrl+Right", []),
        ("Tab", ["カップまでの距離"]),
    ],
}


def said_since(log, offset):
    """The utterances in Orca's log from offset on, and the new offset."""
    with open(log, encoding="utf-8", errors="replace") as reader:
        reader.seek(offset)
        text = reader.read()
        end = reader.tell()
    # SPEECH OUTPUT: 'what was said'{voice...}: an utterance may run over several lines.
    said = [m.group(1) for m in UTTERANCE.finditer(text)]
    return said, end


def wait_quiet(log):
    """Waits until Orca's log has stopped growing."""
    deadline = time.monotonic() + STEP_MAX_S
    size, still_since = -1, time.monotonic()
    while time.monotonic() < deadline:
        now = os.path.getsize(log)
        if now != size:
            size, still_since = now, time.monotonic()
        elif time.monotonic() - still_since >= QUIET_S:
            return
        time.sleep(0.1)


def send(desktop, window, keys):
    if keys.startswith("click "):
        # Twips of the client area, which stands below the menu bar at the window's bottom.
        x, y = (int(v) for v in keys.split()[1:])
        height = int(next(line.split("=")[1] for line in desktop.xdotool(
            "getwindowgeometry", "--shell", window).splitlines() if line.startswith("HEIGHT=")))
        top = height - CLIENT_HEIGHT_PX
        desktop.xdotool("mousemove", "--window", window, str(x // 15), str(top + y // 15),
                        "click", "1")
    elif keys.startswith("slowly "):
        modifier, key = keys.split()[1].split("+")
        desktop.xdotool("keydown", modifier)
        time.sleep(0.08)
        desktop.xdotool("key", key)
        desktop.xdotool("keyup", modifier)
    elif keys.startswith("type "):
        desktop.xdotool("type", "--delay", "150", keys[len("type "):])
    else:
        desktop.xdotool("key", "--delay", "80", keys)


def run_sequence(program, name):
    work = a11y_session.work_folder()
    log = os.path.join(work, f"orca-{name}.log")
    prefs = os.path.join(work, f"orca-prefs-{name}")
    os.mkdir(prefs)
    desktop = a11y_session.Desktop()
    missing = []
    try:
        process = desktop.start(program)
        window = desktop.window_of(process, MAIN_TITLE)
        orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCHER, log, prefs],
                                stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(work, f"orca-{name}.err"), "w"))
        desktop.programs.append(orca)
        deadline = time.monotonic() + a11y_session.START_TIMEOUT_S
        while not os.path.exists(log) or "Startup complete" not in open(
                log, encoding="utf-8", errors="replace").read():
            if orca.poll() is not None or time.monotonic() > deadline:
                with open(os.path.join(work, f"orca-{name}.err"), encoding="utf-8") as err:
                    raise RuntimeError("Orca did not start:\n" + err.read())
            time.sleep(0.2)
        time.sleep(1.0)
        offset = os.path.getsize(log)
        desktop.xdotool("windowfocus", "--sync", window)
        wait_quiet(log)
        said, offset = said_since(log, offset)
        print(f"== {name}", flush=True)
        print(f"  (window focused) -> {said}", flush=True)
        for keys, expected in SEQUENCES[name]:
            send(desktop, window, keys)
            wait_quiet(log)
            said, offset = said_since(log, offset)
            print(f"  {keys} -> {said}", flush=True)
            heard = " ".join(said)
            for text in expected:
                if text not in heard:
                    missing.append(f"{name}: after {keys!r} Orca did not say {text!r}")
            if process.poll() is not None:
                raise RuntimeError(f"the program ended with {process.returncode}")
    finally:
        desktop.close()
        if os.environ.get("ORCA_LOG_DIR") and os.path.exists(log):
            shutil.copy(log, os.environ["ORCA_LOG_DIR"])
    return missing


def main():
    names = sys.argv[2:] or list(SEQUENCES)
    if len(sys.argv) < 2 or any(n not in SEQUENCES for n in names):
        print(__doc__, flush=True)
        return 2
    a11y_session.in_private_bus()
    program = os.path.realpath(sys.argv[1])
    missing = []
    for name in names:
        missing += run_sequence(program, name)
    for line in missing:
        print("MISSING: " + line, flush=True)
    print("ok" if not missing else f"{len(missing)} expected utterances missing", flush=True)
    return 0 if not missing else 1


if __name__ == "__main__":
    sys.exit(main())
