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
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from art_checks import (EXPECTED, DuplicateFinder, alpha_of, differences, empty_errors,  # noqa: E402
                        layout_errors, missing_and_unexpected, placement_errors, report)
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


def main(argv):
    parts_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "parts")
    hd_dir = os.path.join(parts_dir, "hd")
    present = sorted(f for f in os.listdir(hd_dir) if f.endswith(".png"))
    errors = missing_and_unexpected(present, EXPECTED)

    print("%-16s %27s   %27s" % ("", "max |diff|  a    r    g    b", "mean |diff|  a    r    g    b"))
    worst_max = [0.0] * 4
    worst_mean = [0.0] * 4
    duplicates = DuplicateFinder()
    for name in EXPECTED:
        path = os.path.join(hd_dir, name)
        if not os.path.exists(path):
            continue
        errors += duplicates.errors(path, name)
        try:
            info = read_png(path)
            small = read_png(os.path.join(parts_dir, name)).pixels
        except (OSError, ValueError) as e:
            errors.append("%s: cannot decode (%s)" % (name, e))
            continue
        errs = layout_errors(info, name, SIDE)
        errors += errs
        if errs:
            continue
        alpha = alpha_of(info)
        errors += placement_errors(alpha, name, SCALE) + empty_errors(alpha, name)
        mx, mean = differences(info.pixels, small, SCALE)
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

    return report(errors, "ok: %d large parts checked" % len(EXPECTED))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
