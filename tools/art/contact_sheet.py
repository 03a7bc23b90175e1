#!/usr/bin/env python3
"""Contact sheet of all emoticon parts.

    python3 tools/art/contact_sheet.py OUT.png

Every part from assets/parts/ is shown enlarged 8x (nearest neighbour) over a
light checkerboard with its file name underneath, followed by sample
compositions (face, then gesture, then eyes, alpha "over" onto white) at 8x
and 1x, a few compositions of the 240 x 240 parts from assets/parts/hd/ at
their own size, a strip of every part at 1x on white, the motion layers
of assets/parts/motion/ as one strip per part (head | features | prop of a
face, base | prop | closed | drop of eyes and gestures) at 4x, and the frames
of a crying and a sweating emoticon in motion at 1x, read from the loops the
program wrote into docs/.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from check_motion import PARTS as PART_NAMES, aside_files, layer_files, motion_file_name, parse_manifest  # noqa: E402
from gif_frames import read_gif_frames  # noqa: E402
from pngio import read_png, write_png  # noqa: E402
from sample_emoticons import compose_recipe, recipe_code  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
PARTS = os.path.join(ROOT, "assets", "parts")
ZOOM = 8
COLS = 8
PAD = 8
FONT_SCALE = 2

# Sample combinations: (face, gesture or None, eyes).  They cover the
# largest props (headband, Z letters, fright lines), the question mark
# gesture and the "no gesture" case.
SAMPLES = [
    ("face_16", "gesture_03", "eyes_17"),
    ("face_07", None, "eyes_07"),
    ("face_18", None, "eyes_29"),
    ("face_02", None, "eyes_02"),
    ("face_09", "gesture_07", "eyes_20"),
    ("face_20", "gesture_10", "eyes_25"),
    ("face_17", "gesture_04", "eyes_05"),
    ("face_13", "gesture_09", "eyes_24"),
    ("face_14", "gesture_06", "eyes_19"),
    ("face_00", "gesture_02", "eyes_00"),
    ("face_08", "gesture_01", "eyes_08"),
    ("face_06", "gesture_05", "eyes_04"),
]

# Compositions of the large parts as (eyes, gesture, face) indices: the
# headband with the question mark, sleep letters and fright lines without a
# gesture, and two hands over a grin.
HD_SAMPLES = [(17, 3, 16), (7, 0, 7), (29, 0, 18), (20, 7, 9)]
HD_SIDE = 240
MOTION_ZOOM = 4

# Loops the program wrote (vorlin.exe --compose CODE docs\motion-CODE.gif
# --size 96), shown frame by frame: tears and sweat running down as drops.
MOTION_LOOPS = ["E08-G00-F03-M01", "E21-G00-F03-M02", "E29-G00-F15-M05"]
DOCS = os.path.join(ROOT, "docs")

# 3 x 5 bitmap font, rows top to bottom, "#" = ink.
_GLYPHS = {
    "0": "### #.# #.# #.# ###", "1": ".#. ##. .#. .#. ###", "2": "##. ..# .#. #.. ###",
    "3": "##. ..# .#. ..# ##.", "4": "#.# #.# ### ..# ..#", "5": "### #.. ##. ..# ##.",
    "6": ".## #.. ### #.# ###", "7": "### ..# .#. .#. .#.", "8": "### #.# ### #.# ###",
    "9": "### #.# ### ..# ##.", "a": "... .## #.# #.# .##", "b": "#.. ##. #.# #.# ##.",
    "c": "... .## #.. #.. .##", "d": "..# .## #.# #.# .##", "e": "... ### #.# ##. .##",
    "f": ".## #.. ##. #.. #..", "g": "... .## #.# .## ##.", "h": "#.. ##. #.# #.# #.#",
    "i": ".#. ... .#. .#. .#.", "j": "..# ... ..# #.# .#.", "k": "#.. #.# ##. #.# #.#",
    "l": "##. .#. .#. .#. ###", "m": "... ##. ### #.# #.#", "n": "... ##. #.# #.# #.#",
    "o": "... .#. #.# #.# .#.", "p": "... ##. #.# ##. #..", "q": "... .## #.# .## ..#",
    "r": "... #.# ##. #.. #..", "s": "... .## ##. ..# ##.", "t": ".#. ### .#. .#. ..#",
    "u": "... #.# #.# #.# .##", "v": "... #.# #.# #.# .#.", "w": "... #.# #.# ### #.#",
    "x": "... #.# .#. #.# #.#", "y": "... #.# .## ..# ##.", "z": "... ### ..# #.. ###",
    "_": "... ... ... ... ###", "+": "... .#. ### .#. ...", "-": "... ... ### ... ...",
    ".": "... ... ... ... .#.", ":": "... .#. ... .#. ...", " ": "... ... ... ... ...",
}


class Image:
    def __init__(self, w, h, bg=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def put(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(rgb)

    def over(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            p = self.px[y * self.w + x]
            a = rgba[3] / 255.0
            for i in range(3):
                p[i] = rgba[i] * a + p[i] * (1.0 - a)

    def rgba8(self):
        out = bytearray()
        for p in self.px:
            out += bytes([int(round(v)) for v in p] + [255])
        return bytes(out)


def text(img, x, y, s, colour=(40, 40, 40), scale=FONT_SCALE):
    for ch in s.lower():
        rows = _GLYPHS.get(ch, _GLYPHS[" "]).split()
        for gy, row in enumerate(rows):
            for gx, v in enumerate(row):
                if v == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            img.put(x + gx * scale + dx, y + gy * scale + dy, colour)
        x += 4 * scale


def checker(img, x0, y0, w, h, cell=ZOOM):
    for y in range(h):
        for x in range(w):
            light = ((x // cell) + (y // cell)) % 2 == 0
            img.put(x0 + x, y0 + y, (255, 255, 255) if light else (226, 226, 226))


def blit(img, x0, y0, pixels, zoom):
    for y, row in enumerate(pixels):
        for x, p in enumerate(row):
            if p[3] == 0:
                continue
            for dy in range(zoom):
                for dx in range(zoom):
                    img.over(x0 + x * zoom + dx, y0 + y * zoom + dy, p)


def compose(layers):
    """Alpha "over" of the layers, bottom first, onto white."""
    out = [[[255.0, 255.0, 255.0] for _ in range(24)] for _ in range(24)]
    for px in layers:
        for y in range(24):
            for x in range(24):
                r, g, b, a = px[y][x]
                k = a / 255.0
                o = out[y][x]
                o[0] = r * k + o[0] * (1 - k)
                o[1] = g * k + o[1] * (1 - k)
                o[2] = b * k + o[2] * (1 - k)
    return [[(int(round(o[0])), int(round(o[1])), int(round(o[2])), 255) for o in row] for row in out]


def build(parts_dir=PARTS):
    names = PART_NAMES
    pix = {n: read_png(os.path.join(parts_dir, n + ".png")).pixels for n in names}
    tile = 24 * ZOOM
    label_h = 6 * FONT_SCALE + 6
    cell_w, cell_h = tile + PAD, tile + label_h + PAD
    groups = [[n for n in names if n.startswith(p)] for p in ("eyes", "gesture", "face")]
    grid_rows = sum((len(g) + COLS - 1) // COLS for g in groups)
    samp_w = tile + PAD + 24 + PAD * 2
    samp_cols = max(1, (COLS * cell_w) // samp_w)
    samp_rows = (len(SAMPLES) + samp_cols - 1) // samp_cols
    strip_h = 24 + 12 + label_h
    hd_cell = HD_SIDE + PAD * 2
    hd_cols = max(1, (COLS * cell_w) // hd_cell)
    hd_rows = (len(HD_SAMPLES) + hd_cols - 1) // hd_cols
    strips = motion_strips(parts_dir)
    mtile = 24 * MOTION_ZOOM
    mstrip_w = 3 * (mtile + 4) + PAD * 2
    mcols = max(1, (COLS * cell_w) // mstrip_w)
    mrow_h = label_h + mtile + label_h + PAD * 2
    # A strip of more than three layers takes the room of two.
    mslots = [(len(tiles) + 2) // 3 for _, _, tiles in strips]
    mplaces = []
    slot = 0
    for n in mslots:
        if slot % mcols + n > mcols:
            slot += mcols - slot % mcols
        mplaces.append(slot)
        slot += n
    mrows = (slot + mcols - 1) // mcols
    loops = [(code, read_gif_frames(os.path.join(DOCS, "motion-%s.gif" % code))) for code in MOTION_LOOPS]
    loop_h = label_h + max(h for _, (_, h, _) in loops) + PAD
    W = PAD + COLS * cell_w
    H = (PAD + grid_rows * cell_h + 20 + samp_rows * cell_h + 20 + hd_rows * (HD_SIDE + label_h + PAD)
         + 20 + strip_h * 3 + 20 + mrows * mrow_h + 20 + len(loops) * loop_h + PAD)
    img = Image(W, H)

    y = PAD
    for g in groups:
        for i, n in enumerate(g):
            cx = PAD + (i % COLS) * cell_w
            cy = y + (i // COLS) * cell_h
            checker(img, cx, cy, tile, tile)
            blit(img, cx, cy, pix[n], ZOOM)
            text(img, cx, cy + tile + 4, n + ".png")
        y += ((len(g) + COLS - 1) // COLS) * cell_h

    text(img, PAD, y + 4, "samples: face + gesture + eyes, 8x and 1x on white")
    y += 20
    for i, (f, g, e) in enumerate(SAMPLES):
        cx = PAD + (i % samp_cols) * samp_w
        cy = y + (i // samp_cols) * cell_h
        layers = [pix[f]] + ([pix[g]] if g else []) + [pix[e]]
        comp = compose(layers)
        blit(img, cx, cy, comp, ZOOM)
        blit(img, cx + tile + PAD, cy + tile - 24, comp, 1)
        label = "%s+%s+%s" % (f[5:], ("g" + g[8:]) if g else "none", "e" + e[5:])
        text(img, cx, cy + tile + 4, "f" + label)
    y += samp_rows * cell_h

    text(img, PAD, y + 4, "240x240 parts from hd: face + gesture + eyes at 1x on white")
    y += 20
    for i, recipe in enumerate(HD_SAMPLES):
        cx = PAD + (i % hd_cols) * hd_cell
        cy = y + (i // hd_cols) * (HD_SIDE + label_h + PAD)
        blit(img, cx, cy, compose_recipe(*recipe, parts_dir=os.path.join(parts_dir, "hd")), 1)
        text(img, cx, cy + HD_SIDE + 4, recipe_code(*recipe))
    y += hd_rows * (HD_SIDE + label_h + PAD)

    text(img, PAD, y + 4, "all parts at 1x on white")
    y += 20
    for g in groups:
        x = PAD
        for n in g:
            blit(img, x, y, pix[n], 1)
            x += 24 + 4
        y += strip_h - label_h

    text(img, PAD, y + 4, "motion layers from motion - one strip per part at 4x")
    y += 20
    for i, (part, kind, tiles) in enumerate(strips):
        cx = PAD + (mplaces[i] % mcols) * mstrip_w
        cy = y + (mplaces[i] // mcols) * mrow_h
        text(img, cx, cy, part + (" " + kind if kind != "-" else ""))
        for k, (label, px) in enumerate(tiles):
            tx = cx + k * (mtile + 4)
            checker(img, tx, cy + label_h, mtile, mtile, MOTION_ZOOM * 2)
            blit(img, tx, cy + label_h, px, MOTION_ZOOM)
            text(img, tx, cy + label_h + mtile + 3, label)
    y += mrows * mrow_h

    text(img, PAD, y + 4, "in motion - frames of loops the program wrote into docs at 1x on white")
    y += 20
    for code, (w, h, frames) in loops:
        text(img, PAD, y, "%s  %d frames" % (code.lower(), len(frames)))
        for k, (_delay, px) in enumerate(frames):
            if PAD + k * (w + 4) + w > W:
                break
            blit(img, PAD + k * (w + 4), y + label_h, px, 1)
        y += loop_h
    return img


def motion_strips(parts_dir):
    """(part, prop kind or "-", [(label, pixels)]) for every part in the manifest, in its order."""
    motion = os.path.join(parts_dir, "motion")
    strips = []
    entries, errors = parse_manifest(os.path.join(motion, "parts.txt"))
    if errors:
        raise ValueError("; ".join(errors))
    for part, (kind, lids) in entries.items():
        stack, closed = layer_files(part, kind, lids)
        suffixes = stack + ([closed] if closed else []) + aside_files(kind)
        if not suffixes:
            continue
        tiles = []
        if suffixes == ["closed"]:
            tiles.append(("open", read_png(os.path.join(parts_dir, part + ".png")).pixels))
        for s in suffixes:
            tiles.append((s, read_png(os.path.join(motion, motion_file_name(part, s))).pixels))
        strips.append((part, kind or "-", tiles))
    return strips


def main(argv):
    if len(argv) != 2:
        print("usage: contact_sheet.py OUT.png", file=sys.stderr)
        return 2
    img = build()
    write_png(argv[1], img.w, img.h, img.rgba8(), strategies=(0,))
    print("wrote %s (%dx%d)" % (argv[1], img.w, img.h))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
