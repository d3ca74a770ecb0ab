"""Reads the program's accessible tree over AT-SPI, as a screen reader does,
and checks that every control is there with its role and that no two
controls that take the focus share a name.

    read_tree.py PID

Run by Debian's own python3, which sees the pyatspi package."""
import sys
import time

import pyatspi
from gi.repository import Atspi

# (role, accessible name) of every control of the window.
LINE_COLOURS = ["赤", "緑", "青", "白"]
PENS = ["赤", "緑", "青", "消しゴム"]
EXPECTED = (
    [(pyatspi.ROLE_PUSH_BUTTON, n) for n in
     ["直線", "メモ", "初期画面", "方眼", "跡を残す", "跡を消す", "印刷", "終了"]]
    + [(pyatspi.ROLE_RADIO_BUTTON, "直線の色 " + c) for c in LINE_COLOURS]
    + [(pyatspi.ROLE_RADIO_BUTTON, "太字 " + p) for p in PENS]
    + [(pyatspi.ROLE_RADIO_BUTTON, "細字 " + p) for p in PENS]
    + [(pyatspi.ROLE_CHECK_BOX, n) for n in
       ["直線 1", "直線 2", "直線 3", "直線 4", "直線 5", "円周角", "中心角", "円周角に対する弧",
        "補助線", "nonClear"]]
    + [(pyatspi.ROLE_LABEL, n) for n in
       ["円周角", "太字", "細字", "中心角の大きさ (central angle in degrees)",
        "円周角の大きさ (inscribed angle in degrees)", "度 (degrees)", "度 (degrees)",
        "メモは消去される", "５カ所まで", "新しい跡から順に"]]
)
DRAWING_AREA = "作図エリア (drawing area)"
CAPTION = "円周角の定理\u3000\u3000 by t.Vaskel"


def find_window(pid, seconds=30):
    """The program's window, found by its caption, once its controls are
    all there."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is None or app.get_process_id() != pid:
                    continue
                for window in app:
                    if window is not None and window.name == CAPTION:
                        if len(list(walk(window))) >= len(EXPECTED):
                            return window
            except Exception:  # an application that went away meanwhile
                continue
        time.sleep(0.2)
    return None


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def main():
    pid = int(sys.argv[1])
    window = find_window(pid)
    if window is None:
        print("FAIL: no window of process %d on the accessibility bus" % pid)
        return 1
    print("window:", window.name)
    nodes = [(n.getRole(), n.name, n.getState()) for n in walk(window)]
    failures = []
    remaining = list(nodes)
    for role, name in EXPECTED:
        match = next((n for n in remaining if n[0] == role and n[1] == name), None)
        if match is None:
            failures.append("missing %s %r" % (Atspi.role_get_name(role), name))
        else:
            remaining.remove(match)
    area = [n for n in nodes if n[1] == DRAWING_AREA]
    if len(area) != 1 or not area[0][2].contains(pyatspi.STATE_FOCUSABLE):
        failures.append("the drawing area is not there once, focusable")
    # A panel or filler without a name is read out as nothing but its role.
    for role, name, state in nodes:
        if not name and role in (pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_FRAME):
            failures.append("an unnamed %s" % Atspi.role_get_name(role))
    focusable = {}
    for role, name, state in nodes:
        if state.contains(pyatspi.STATE_FOCUSABLE):
            focusable.setdefault(name, []).append(Atspi.role_get_name(role))
    for name, roles in sorted(focusable.items()):
        if not name:
            failures.append("a focusable %s has no name" % ", ".join(roles))
        elif len(roles) > 1:
            failures.append("%d focusable controls are called %r: %s"
                            % (len(roles), name, ", ".join(roles)))
    print("%d accessible objects, %d focusable names" % (len(nodes), len(focusable)))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
