#!/usr/bin/env python3
"""Self-check of the 240 x 240 emoticon parts in assets/parts/hd/.

    python3 tools/art/check_hd.py [PARTS_DIR]

Each large part must be the same drawing as its 24 x 24 part: box-filtered
10 x 10 (average of premultiplied RGBA) it has to come out close to the small
one.  Prints per part the largest and the mean absolute difference (0-255)
of alpha and of the premultiplied colour channels, and checks file layout and
placement as check_parts.py does for the small set.  Exits with status 1 on
any problem.
"""
import hashlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from check_parts import EXPECTED, QUESTION_GESTURE  # noqa: E402
from pngio import read_png  # noqa: E402

SCALE = 10
SIDE = 24 * SCALE
# Limits for the reduced large part against the small one, in 0-255 units,
# set about 10 % above the worst figures measured on the finished set (alpha:
# max 67.6, mean 4.09; premultiplied colour: max 54.1, mean 1.82).  The
# differences come from edge pixels: where the small set paints overlapping
# shapes (a hand over its own outline, a glint over an eye) inside one 24 px
# edge pixel, partial coverages stack and that pixel turns more opaque than
# the true area; the large set resolves the overlap.  The few one-pixel
# glints and pupils that are squares at 24 px are round dots of the same
# area at 240 px.
LIMITS = {"a": (72.0, 4.5), "colour": (60.0, 2.0)}   # (max, mean) per channel


def layout_errors(info, name):
    errors = []
    if (info.width, info.height) != (SIDE, SIDE):
        errors.append("%s: size %dx%d, want %dx%d" % (name, info.width, info.height, SIDE, SIDE))
    if info.colour_type != 6 or info.bit_depth != 8:
        errors.append("%s: not 8-bit RGBA (colour type %s)" % (name, info.colour_type))
    if info.interlace != 0:
        errors.append("%s: interlaced" % name)
    if info.chunks != ["IHDR", "IDAT", "IEND"]:
        errors.append("%s: chunks %s, want IHDR IDAT IEND" % (name, info.chunks))
    return errors


def placement_errors(alpha, name):
    """The rules of the small set, each small pixel standing for a 10 x 10 block."""
    errors = []
    if name.startswith("face_"):
        for x, y in ((12, 12), (12, 3), (12, 21), (3, 12), (21, 12)):
            a = alpha[y * SCALE + SCALE // 2][x * SCALE + SCALE // 2]
            if a != 255:
                errors.append("%s: alpha %d in block (%d,%d), want opaque" % (name, a, x, y))
        for cx, cy in ((0, 0), (22, 0), (0, 22), (22, 22)):
            block = [alpha[y][x] for y in range(cy * SCALE, (cy + 2) * SCALE)
                     for x in range(cx * SCALE, (cx + 2) * SCALE)]
            if any(block):
                errors.append("%s: corner block (%d,%d) not transparent" % (name, cx, cy))
    elif name.startswith("eyes_"):
        for y in range(20 * SCALE, SIDE):
            if any(alpha[y]):
                errors.append("%s: row %d not fully transparent" % (name, y))
                break
    elif name.startswith("gesture_"):
        for y in range(0, 7 * SCALE):
            xs = [x for x in range(SIDE) if alpha[y][x]]
            if name == QUESTION_GESTURE:
                xs = [x for x in xs if x < 12 * SCALE]
            if xs:
                errors.append("%s: pixel (%d,%d) visible in rows 0-69" % (name, xs[0], y))
                break
    if not any(any(row) for row in alpha):
        errors.append("%s: image is empty" % name)
    return errors


def premultiplied(p):
    r, g, b, a = p
    return (a, r * a / 255.0, g * a / 255.0, b * a / 255.0)


def reduce(pixels):
    """10 x 10 box filter of premultiplied RGBA: 24 x 24 list of (a, r, g, b)."""
    out = []
    n = float(SCALE * SCALE)
    for by in range(24):
        rows = pixels[by * SCALE:(by + 1) * SCALE]
        line = []
        for bx in range(24):
            acc = [0.0, 0.0, 0.0, 0.0]
            for row in rows:
                for p in row[bx * SCALE:(bx + 1) * SCALE]:
                    if p[3]:
                        q = premultiplied(p)
                        acc[0] += q[0]
                        acc[1] += q[1]
                        acc[2] += q[2]
                        acc[3] += q[3]
            line.append(tuple(v / n for v in acc))
        out.append(line)
    return out


def differences(big, small):
    """Per channel (a, r, g, b): (max, mean) absolute difference."""
    red = reduce(big)
    mx = [0.0] * 4
    total = [0.0] * 4
    for y in range(24):
        for x in range(24):
            q = premultiplied(small[y][x])
            for i in range(4):
                d = abs(red[y][x][i] - q[i])
                total[i] += d
                mx[i] = max(mx[i], d)
    return mx, [t / 576.0 for t in total]


def main(argv):
    parts_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "parts")
    hd_dir = os.path.join(parts_dir, "hd")
    errors = []
    present = sorted(f for f in os.listdir(hd_dir) if f.endswith(".png"))
    missing = [n for n in EXPECTED if n not in present]
    unexpected = [n for n in present if n not in EXPECTED]
    if missing:
        errors.append("missing: %s" % ", ".join(missing))
    if unexpected:
        errors.append("unexpected files: %s" % ", ".join(unexpected))

    print("%-16s %27s   %27s" % ("", "max |diff|  a    r    g    b", "mean |diff|  a    r    g    b"))
    worst_max = [0.0] * 4
    worst_mean = [0.0] * 4
    seen = {}
    for name in EXPECTED:
        path = os.path.join(hd_dir, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in seen:
            errors.append("%s: identical bytes to %s" % (name, seen[digest]))
        seen[digest] = name
        try:
            info = read_png(path)
            small = read_png(os.path.join(parts_dir, name)).pixels
        except (OSError, ValueError) as e:
            errors.append("%s: cannot decode (%s)" % (name, e))
            continue
        errs = layout_errors(info, name)
        errors += errs
        if errs:
            continue
        errors += placement_errors([[p[3] for p in row] for row in info.pixels], name)
        mx, mean = differences(info.pixels, small)
        print("%-16s %5.1f %5.1f %5.1f %5.1f   %5.2f %5.2f %5.2f %5.2f"
              % ((name,) + tuple(mx) + tuple(mean)))
        for i, ch in enumerate("argb"):
            worst_max[i] = max(worst_max[i], mx[i])
            worst_mean[i] = max(worst_mean[i], mean[i])
            max_limit, mean_limit = LIMITS["a" if ch == "a" else "colour"]
            if mx[i] > max_limit:
                errors.append("%s: reduced %s differs by %.1f (limit %.1f)" % (name, ch, mx[i], max_limit))
            if mean[i] > mean_limit:
                errors.append("%s: reduced %s differs by %.2f on average (limit %.2f)"
                              % (name, ch, mean[i], mean_limit))
    print("%-16s %5.1f %5.1f %5.1f %5.1f   %5.2f %5.2f %5.2f %5.2f"
          % (("worst",) + tuple(worst_max) + tuple(worst_mean)))
    print("limits (max, mean): alpha %.1f %.2f, premultiplied colour %.1f %.2f"
          % (LIMITS["a"] + LIMITS["colour"]))

    for e in errors:
        print("FAIL " + e)
    if errors:
        return 1
    print("ok: %d large parts checked" % len(EXPECTED))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
