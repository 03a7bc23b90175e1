#!/usr/bin/env python3
"""The engine's rooms use only the rooms below them.

compose/CMakeLists.txt adds its rooms bottom first; a file of a room may include headers of its
own room and of the rooms added before it, never of a room added after it (no import runs back up,
so there can be no circle). Nothing under compose/ includes a window folder of the program.
Prints every offending include and exits 1 when there is one.
"""
import os
import re
import sys

WINDOW_FOLDERS = ("forms/", "pngcontrol/", "mainwindow/", "albumwindow/", "zoom/", "transfer/",
                  "status/", "app/", "cli/", "fonts/", "captionwindow/")


def room_order(compose_dir):
    with open(os.path.join(compose_dir, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.findall(r"^add_subdirectory\((\w+)\)", f.read(), re.M)


def main(root):
    compose_dir = os.path.join(root, "compose")
    order = room_order(compose_dir)
    rank = {room: i for i, room in enumerate(order)}
    problems = []
    on_disk = sorted(d for d in os.listdir(compose_dir) if os.path.isdir(os.path.join(compose_dir, d)))
    for room in on_disk:
        if room not in rank:
            problems.append("compose/%s/ is not added by compose/CMakeLists.txt" % room)
    for room in order:
        folder = os.path.join(compose_dir, room)
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                    if not m:
                        continue
                    target = m.group(1)
                    where = "compose/%s/%s:%d includes %s" % (room, name, number, target)
                    if target.startswith(WINDOW_FOLDERS):
                        problems.append(where + ": the engine knows nothing of windows")
                        continue
                    inc = re.match(r"compose/(\w+)/", target)
                    if not inc:
                        continue
                    used = inc.group(1)
                    if used not in rank:
                        problems.append(where + ": no such room")
                    elif rank[used] > rank[room]:
                        problems.append(where + ": %s/ comes after %s/, so it may not be used here" % (used, room))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("ok: %d rooms (%s), every include runs downward" % (len(order), ", ".join(order)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))
