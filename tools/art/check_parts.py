#!/usr/bin/env python3
"""Self-check of the emoticon parts in assets/parts/.

    python3 tools/art/check_parts.py [PARTS_DIR]

Decodes every PNG with the small stdlib reader in pngio.py and verifies the
layout rules the compositor relies on.  Prints each problem and exits with
status 1 if anything is wrong.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from art_checks import (EXPECTED, DuplicateFinder, alpha_of, empty_errors, layout_errors,  # noqa: E402
                        missing_and_unexpected, placement_errors, report)
from pngio import read_png  # noqa: E402


def check_file(path, name):
    try:
        info = read_png(path)
    except (OSError, ValueError) as e:
        return ["%s: cannot decode (%s)" % (name, e)], None
    errors = layout_errors(info, name, 24, exact_chunks=False)
    if errors:
        return errors, None
    alpha = alpha_of(info)
    return placement_errors(alpha, name) + empty_errors(alpha, name), info


def main(argv):
    parts_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "parts")
    present = sorted(f for f in os.listdir(parts_dir) if f.endswith(".png"))
    errors = missing_and_unexpected(present, EXPECTED)
    duplicates = DuplicateFinder()
    for name in EXPECTED:
        path = os.path.join(parts_dir, name)
        if not os.path.exists(path):
            continue
        errors += check_file(path, name)[0]
        errors += duplicates.errors(path, name)
    return report(errors, "ok: %d parts checked" % len(EXPECTED))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
