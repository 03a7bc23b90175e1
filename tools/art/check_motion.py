#!/usr/bin/env python3
"""Self-check of the motion layers in assets/parts/motion/ and motion/hd/.

    python3 tools/art/check_motion.py [PARTS_DIR]

The moving emoticons draw every part from layers that move on their own;
draw_parts.py writes them with the manifest parts.txt.  This checks that

  * the manifest is well formed: one line "<part> <prop kind or -> <lids|
    lidless|->" per part, every eye style and every face listed once;
  * every file the manifest implies exists at 24 and at 240 px, and no other;
  * the layers stacked with "over" (head, features, prop; base, prop) give
    back the part within 1 per premultiplied channel;
  * props and faces' heads and features are not empty, every face's head is
    the round disc centred where the faces have it;
  * closed eyes differ from the open ones, stay where the open eyes are and
    leave out the prop;
  * a part with tears has its drop, not empty, where eyes may draw, and
    apart from the stack (the still part does not show it);
  * each 240 px layer reduces to its 24 px layer as check_hd.py requires of
    the parts.

Prints each problem and exits with status 1 if anything is wrong.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from art_checks import (EXPECTED, differences, empty_errors, layout_errors,  # noqa: E402
                        missing_and_unexpected, placement_errors, premultiplied, report)
from check_hd import LIMITS  # noqa: E402
from pngio import read_png  # noqa: E402

PROP_KINDS = ("zzz", "tear", "sweat", "question", "fright", "heart")
PARTS = [name[:-len(".png")] for name in EXPECTED]   # eyes, gestures, faces
SCALES = ((1, ""), (10, "hd"))      # (scale, subdirectory)
RECOMPOSE_TOLERANCE = 1             # per premultiplied channel, 0-255
SYMMETRY_TOLERANCE = 4              # alpha, 0-255: the disc is sampled symmetrically


def parse_manifest(path):
    """Returns ({part: (kind or None, lids)}, errors)."""
    entries, errors = {}, []
    try:
        with open(path, encoding="ascii") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        return {}, ["parts.txt: cannot read (%s)" % e]
    for n, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        where = "parts.txt line %d" % n
        fields = text.split()
        if len(fields) != 3:
            errors.append("%s: %d fields, want <part> <prop kind or -> <lids|lidless|->" % (where, len(fields)))
            continue
        part, kind, lids = fields
        if part not in PARTS:
            errors.append("%s: unknown part %r" % (where, part))
            continue
        if part in entries:
            errors.append("%s: %s listed a second time" % (where, part))
            continue
        if kind != "-" and kind not in PROP_KINDS:
            errors.append("%s: prop kind %r is none of %s" % (where, kind, " ".join(PROP_KINDS)))
            continue
        want = ("lids", "lidless") if part.startswith("eyes_") else ("-",)
        if lids not in want:
            errors.append("%s: last field %r for %s, want %s" % (where, lids, part, " or ".join(want)))
            continue
        if part.startswith("gesture_") and kind == "-":
            errors.append("%s: %s has no prop and no lids, so no line" % (where, part))
            continue
        entries[part] = (None if kind == "-" else kind, lids)
    for part in PARTS:
        if part.startswith(("eyes_", "face_")) and part not in entries:
            errors.append("parts.txt: no line for %s" % part)
    return entries, errors


def layer_files(part, kind, lids):
    """The stack of layer suffixes (bottom first) and the closed drawing, if any."""
    if part.startswith("face_"):
        stack = ["head", "features"] + (["prop"] if kind else [])
    else:
        stack = ["base", "prop"] if kind else []
    return stack, ("closed" if lids == "lids" else None)


def motion_file_name(part, suffix):
    """Every face shares one disc, face_head.png."""
    return "face_head.png" if suffix == "head" else "%s_%s.png" % (part, suffix)


def aside_files(kind):
    """The pieces a part's motions bring in that its still does not show."""
    return ["drop"] if kind == "tear" else []


def expected_files(entries):
    names = []
    for part, (kind, lids) in entries.items():
        stack, closed = layer_files(part, kind, lids)
        names += [motion_file_name(part, s) for s in stack + ([closed] if closed else []) + aside_files(kind)]
    return sorted(set(names))


def recompose_error(layers, whole):
    """Largest difference of the premultiplied channels between the layers
    stacked with "over" and the whole part, rounded to 0-255 units."""
    worst = (0, 0, 0)
    for y, row in enumerate(whole):
        for x, p in enumerate(row):
            acc = [0.0, 0.0, 0.0, 0.0]
            for lay in layers:
                q = premultiplied(lay[y][x])
                k = 1.0 - q[0] / 255.0
                acc = [q[i] + acc[i] * k for i in range(4)]
            want = premultiplied(p)
            d = max(abs(int(round(acc[i])) - int(round(want[i]))) for i in range(4))
            if d > worst[0]:
                worst = (d, x, y)
    return worst


def symmetry_error(alpha, scale):
    """Largest alpha difference between a pixel and its mirror images about
    the disc centre (12.5, 12.5 on the 24 px grid): left/right, up/down and
    across the diagonal."""
    n = 24 * scale
    m = 25 * scale - 1          # pixel i mirrors to m - i
    worst = (0, 0, 0)
    for y in range(scale, n):
        for x in range(scale, n):
            a = alpha[y][x]
            for b in (alpha[y][m - x], alpha[m - y][x], alpha[x][y]):
                if abs(a - b) > worst[0]:
                    worst = (abs(a - b), x, y)
    return worst


def bbox(alpha, threshold):
    pts = [(x, y) for y, row in enumerate(alpha) for x, a in enumerate(row) if a > threshold]
    if not pts:
        return None
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def check_part(part, kind, lids, load, load_whole, scale, tag):
    """Errors of one part at one scale; load(name) returns the decoded pixels
    of a motion file, load_whole(part) those of the part, or they raise.
    tag names the set in messages."""
    errors = []
    stack, closed = layer_files(part, kind, lids)
    layers = {s: load(motion_file_name(part, s)) for s in stack}
    if stack:
        whole = load_whole(part)
        d, x, y = recompose_error([layers[s] for s in stack], whole)
        if d > RECOMPOSE_TOLERANCE:
            errors.append("%s %s: %s stacked differ from %s.png by %d at (%d,%d)"
                          % (tag, part, " + ".join(stack), part, d, x, y))
    for s in stack:
        name = "%s %s_%s" % (tag, part, s)
        alpha = [[p[3] for p in row] for row in layers[s]]
        if s in ("prop", "head", "features"):
            errors += empty_errors(alpha, name)
        if s == "head":
            errors += placement_errors(alpha, name, scale, "face")
            d, x, y = symmetry_error(alpha, scale)
            if d > SYMMETRY_TOLERANCE:
                errors.append("%s: not a centred disc, alpha at (%d,%d) differs by %d from its mirror"
                              % (name, x, y, d))
        elif s in ("base", "prop") and part.startswith("eyes_"):
            errors += placement_errors(alpha, name, scale, "eyes")
        elif part.startswith("gesture_"):
            errors += placement_errors(alpha, name, scale, "gesture")
    for s in aside_files(kind):
        name = "%s %s_%s" % (tag, part, s)
        alpha = [[p[3] for p in row] for row in load("%s_%s.png" % (part, s))]
        errors += empty_errors(alpha, name) + placement_errors(alpha, name, scale, part.split("_")[0])
    if closed:
        name = "%s %s_closed" % (tag, part)
        shut = load("%s_closed.png" % part)
        open_px = layers["base"] if stack else load_whole(part)
        shut_alpha = [[p[3] for p in row] for row in shut]
        open_alpha = [[p[3] for p in row] for row in open_px]
        errors += empty_errors(shut_alpha, name) + placement_errors(shut_alpha, name, scale, "eyes")
        if shut == open_px:
            errors.append("%s: the same drawing as the open eyes" % name)
        # a shut lid may reach a little wider than a small open eye
        inner, outer = bbox(shut_alpha, 64), bbox(open_alpha, 0)
        if inner and outer and not (outer[0] - 2 * scale <= inner[0] and outer[1] - scale <= inner[1]
                                    and inner[2] <= outer[2] + 2 * scale and inner[3] <= outer[3] + scale):
            errors.append("%s: drawn at %s, outside the open eyes' box %s" % (name, inner, outer))
        if kind:
            prop_alpha = [[p[3] for p in row] for row in layers["prop"]]
            leaks = [(x, y) for y in range(len(shut)) for x in range(len(shut))
                     if prop_alpha[y][x] > 128 and open_alpha[y][x] == 0 and shut_alpha[y][x] > 128]
            if leaks:
                errors.append("%s: draws the prop (at %s)" % (name, leaks[0]))
    return errors


def main(argv):
    parts_dir = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets", "parts")
    motion = os.path.join(parts_dir, "motion")
    entries, errors = parse_manifest(os.path.join(motion, "parts.txt"))
    want = expected_files(entries)
    small = {}
    checked = 0
    for scale, sub in SCALES:
        d = os.path.join(motion, sub)
        side = 24 * scale
        if not os.path.isdir(d):
            errors.append("missing folder %s" % d)
            continue
        present = sorted(f for f in os.listdir(d) if f.endswith(".png"))
        errors += ["%s: %s" % (sub or "24 px", e) for e in missing_and_unexpected(present, want)]
        cache = {}

        def load(name, d=d, side=side, cache=cache):
            if name not in cache:
                info = read_png(os.path.join(d, name))
                errs = layout_errors(info, name, side)
                if errs:
                    raise ValueError("; ".join(errs))
                cache[name] = info.pixels
            return cache[name]

        def load_whole(part, d=os.path.join(parts_dir, sub)):
            return read_png(os.path.join(d, part + ".png")).pixels
        for part in sorted(entries):
            kind, lids = entries[part]
            try:
                errors += check_part(part, kind, lids, load, load_whole, scale, sub or "24px")
                checked += 1
            except (OSError, ValueError) as e:
                errors.append("%s %s: %s" % (sub or "24px", part, e))
        for name in want:
            if name not in present:
                continue
            try:
                px = load(name)
            except (OSError, ValueError):
                continue
            if scale == 1:
                small[name] = px
            elif name in small:
                mx, mean = differences(px, small[name], scale)
                for i, ch in enumerate("argb"):
                    max_limit, mean_limit = LIMITS["a" if ch == "a" else "colour"]
                    if name.endswith("_prop.png"):
                        # A prop partly hidden under its part (a tear under
                        # its eye) holds only what shows of it: at 24 px a
                        # pixel the eye's edge crosses is the prop's whole,
                        # at 240 px only the part the eye leaves open.
                        max_limit = 255.0
                    if mx[i] > max_limit or mean[i] > mean_limit:
                        errors.append("hd %s: reduced %s differs from the 24 px layer by %.1f max, "
                                      "%.2f mean (limits %.1f, %.2f)"
                                      % (name, ch, mx[i], mean[i], max_limit, mean_limit))
    return report(errors, "ok: %d parts' motion layers checked at 24 and 240 px (%d files each)"
                  % (len(entries), len(want)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
