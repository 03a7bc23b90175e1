#!/usr/bin/env python3
"""Self-check of the emoticon parts in assets/parts/.

    python3 tools/art/check_parts.py [PARTS_DIR]

Decodes every PNG with the small stdlib reader in pngio.py and verifies the
layout rules the compositor relies on.  Prints each problem and exits with
status 1 if anything is wrong.
"""
import hashlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from pngio import read_png  # noqa: E402

EXPECTED = (["eyes_%02d.png" % i for i in range(30)]
            + ["gesture_%02d.png" % i for i in range(1, 11)]
            + ["face_%02d.png" % i for i in range(23)])
QUESTION_GESTURE = "gesture_03.png"   # 疑问: its question mark climbs to the top right


def check_file(path, name):
    errors = []
    try:
        info = read_png(path)
    except (OSError, ValueError) as e:
        return ["%s: cannot decode (%s)" % (name, e)], None
    if (info.width, info.height) != (24, 24):
        errors.append("%s: size %dx%d, want 24x24" % (name, info.width, info.height))
    if info.colour_type != 6 or info.bit_depth != 8:
        errors.append("%s: not 8-bit RGBA (colour type %s)" % (name, info.colour_type))
    if info.interlace != 0:
        errors.append("%s: interlaced" % name)
    extra = [c for c in info.chunks if c not in ("IHDR", "IDAT", "IEND")]
    if extra or info.chunks[0] != "IHDR" or info.chunks[-1] != "IEND":
        errors.append("%s: unexpected chunks %s" % (name, info.chunks))
    if errors:
        return errors, None
    alpha = [[p[3] for p in row] for row in info.pixels]

    if name.startswith("face_"):
        for x, y in ((12, 12), (12, 3), (12, 21), (3, 12), (21, 12)):
            if alpha[y][x] != 255:
                errors.append("%s: alpha %d at (%d,%d), want opaque" % (name, alpha[y][x], x, y))
        for cx, cy in ((0, 0), (22, 0), (0, 22), (22, 22)):
            for y in (cy, cy + 1):
                for x in (cx, cx + 1):
                    if alpha[y][x] != 0:
                        errors.append("%s: corner pixel (%d,%d) not transparent" % (name, x, y))
    elif name.startswith("eyes_"):
        for y in range(20, 24):
            if any(alpha[y]):
                errors.append("%s: row %d not fully transparent" % (name, y))
    elif name.startswith("gesture_"):
        for y in range(0, 7):
            for x in range(24):
                if alpha[y][x] and not (name == QUESTION_GESTURE and x >= 12):
                    errors.append("%s: pixel (%d,%d) visible in rows 0-6" % (name, x, y))
                    break
    if not any(any(row) for row in alpha):
        errors.append("%s: image is empty" % name)
    return errors, info


def main(argv):
    parts_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "parts")
    errors = []
    present = sorted(f for f in os.listdir(parts_dir) if f.endswith(".png"))
    missing = [n for n in EXPECTED if n not in present]
    unexpected = [n for n in present if n not in EXPECTED]
    if missing:
        errors.append("missing: %s" % ", ".join(missing))
    if unexpected:
        errors.append("unexpected files: %s" % ", ".join(unexpected))

    seen = {}
    for name in EXPECTED:
        path = os.path.join(parts_dir, name)
        if not os.path.exists(path):
            continue
        errs, _ = check_file(path, name)
        errors += errs
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in seen:
            errors.append("%s: identical bytes to %s" % (name, seen[digest]))
        seen[digest] = name

    for e in errors:
        print("FAIL " + e)
    if errors:
        return 1
    print("ok: %d parts checked" % len(EXPECTED))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
