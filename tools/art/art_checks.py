"""Checks shared by the part checkers (check_parts.py, check_hd.py,
check_motion.py): the file list, the PNG layout and where each kind of part
may draw on the 24 x 24 grid, at any multiple of it.
"""
import hashlib

EXPECTED = (["eyes_%02d.png" % i for i in range(30)]
            + ["gesture_%02d.png" % i for i in range(1, 11)]
            + ["face_%02d.png" % i for i in range(23)])
QUESTION_GESTURE = "gesture_03.png"   # 疑问: its question mark climbs to the top right


def layout_errors(info, name, side, exact_chunks=True):
    """Size side x side, 8-bit RGBA, not interlaced, and only IHDR, IDAT and
    IEND (exactly one IDAT unless exact_chunks is false)."""
    errors = []
    if (info.width, info.height) != (side, side):
        errors.append("%s: size %dx%d, want %dx%d" % (name, info.width, info.height, side, side))
    if info.colour_type != 6 or info.bit_depth != 8:
        errors.append("%s: not 8-bit RGBA (colour type %s)" % (name, info.colour_type))
    if info.interlace != 0:
        errors.append("%s: interlaced" % name)
    if exact_chunks:
        if info.chunks != ["IHDR", "IDAT", "IEND"]:
            errors.append("%s: chunks %s, want IHDR IDAT IEND" % (name, info.chunks))
    else:
        extra = [c for c in info.chunks if c not in ("IHDR", "IDAT", "IEND")]
        if extra or info.chunks[0] != "IHDR" or info.chunks[-1] != "IEND":
            errors.append("%s: unexpected chunks %s" % (name, info.chunks))
    return errors


def alpha_of(info):
    return [[p[3] for p in row] for row in info.pixels]


def placement_errors(alpha, name, scale=1, kind=None):
    """Where a part of the given kind (face, eyes or gesture; taken from the
    name when not given) may draw.  Each pixel of the 24 x 24 grid stands for
    a scale x scale block."""
    errors = []
    kind = kind or name.split("_")[0]
    side = 24 * scale
    if kind == "face":
        # the disc: opaque at the centre and near its edge, clear in the corners
        for x, y in ((12, 12), (12, 3), (12, 21), (3, 12), (21, 12)):
            a = alpha[y * scale + scale // 2][x * scale + scale // 2]
            if a != 255:
                errors.append("%s: alpha %d at (%d,%d) of the 24 px grid, want opaque" % (name, a, x, y))
        for cx, cy in ((0, 0), (22, 0), (0, 22), (22, 22)):
            if any(alpha[y][x] for y in range(cy * scale, (cy + 2) * scale)
                   for x in range(cx * scale, (cx + 2) * scale)):
                errors.append("%s: corner (%d,%d) of the 24 px grid not transparent" % (name, cx, cy))
    elif kind == "eyes":
        for y in range(20 * scale, side):
            if any(alpha[y]):
                errors.append("%s: row %d not fully transparent" % (name, y))
                break
    elif kind == "gesture":
        for y in range(0, 7 * scale):
            xs = [x for x in range(side) if alpha[y][x]]
            if QUESTION_GESTURE[:-4] in name:
                xs = [x for x in xs if x < 12 * scale]
            if xs:
                errors.append("%s: pixel (%d,%d) visible in rows 0-%d" % (name, xs[0], y, 7 * scale - 1))
                break
    return errors


def empty_errors(alpha, name):
    if not any(any(row) for row in alpha):
        return ["%s: image is empty" % name]
    return []


def premultiplied(p):
    """(a, r, g, b) of a straight 8-bit RGBA pixel, colours premultiplied."""
    r, g, b, a = p
    return (a, r * a / 255.0, g * a / 255.0, b * a / 255.0)


def reduce(pixels, scale):
    """scale x scale box filter of premultiplied RGBA: 24 x 24 list of (a, r, g, b)."""
    out = []
    n = float(scale * scale)
    for by in range(24):
        rows = pixels[by * scale:(by + 1) * scale]
        line = []
        for bx in range(24):
            acc = [0.0, 0.0, 0.0, 0.0]
            for row in rows:
                for p in row[bx * scale:(bx + 1) * scale]:
                    if p[3]:
                        q = premultiplied(p)
                        acc[0] += q[0]
                        acc[1] += q[1]
                        acc[2] += q[2]
                        acc[3] += q[3]
            line.append(tuple(v / n for v in acc))
        out.append(line)
    return out


def differences(big, small, scale):
    """A large drawing reduced against the 24 x 24 one: per channel (a, r, g, b)
    the (max, mean) absolute difference."""
    red = reduce(big, scale)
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


class DuplicateFinder:
    """Reports files whose bytes equal an earlier file's."""

    def __init__(self):
        self.seen = {}

    def errors(self, path, name):
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        first = self.seen.setdefault(digest, name)
        if first != name:
            return ["%s: identical bytes to %s" % (name, first)]
        return []


def missing_and_unexpected(present, expected):
    errors = []
    missing = [n for n in expected if n not in present]
    unexpected = [n for n in present if n not in expected]
    if missing:
        errors.append("missing: %s" % ", ".join(missing))
    if unexpected:
        errors.append("unexpected files: %s" % ", ".join(unexpected))
    return errors


def report(errors, ok_message):
    """Prints the problems (or ok_message) and returns the exit status."""
    for e in errors:
        print("FAIL " + e)
    if errors:
        return 1
    print(ok_message)
    return 0
