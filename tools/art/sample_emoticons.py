#!/usr/bin/env python3
"""Composes a few finished emoticons from the 240 x 240 parts into docs/.

    python3 tools/art/sample_emoticons.py [OUTDIR]

Each file is named by its recipe code, E + eyes index, G + gesture index
(G00 = no gesture), F + face index, and holds face, gesture and eyes stacked
with "over" like the program stacks its layers: straight alpha, transparent
outside the face.  The output is deterministic.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from pngio import read_png, write_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
HD_PARTS = os.path.join(ROOT, "assets", "parts", "hd")

# (eyes, gesture, face) indices; they show the headband with the question
# mark, the sleep letters and the fright lines without a gesture, and two
# hands over a grin.
RECIPES = [(17, 3, 16), (7, 0, 7), (29, 0, 18), (20, 7, 9)]


def recipe_code(eyes, gesture, face):
    return "E%02d-G%02d-F%02d" % (eyes, gesture, face)


def layer_names(eyes, gesture, face):
    """Bottom to top, as the program stacks them; gesture 0 has no layer."""
    names = ["face_%02d" % face]
    if gesture:
        names.append("gesture_%02d" % gesture)
    names.append("eyes_%02d" % eyes)
    return names


def compose(layers):
    """Stack straight-alpha RGBA layers (rows of tuples), bottom first, with
    "over" in premultiplied floats; returns rows of straight RGBA 8-bit tuples."""
    h, w = len(layers[0]), len(layers[0][0])
    acc = [[[0.0, 0.0, 0.0, 0.0] for _ in range(w)] for _ in range(h)]
    for px in layers:
        for y in range(h):
            row, out = px[y], acc[y]
            for x in range(w):
                r, g, b, a = row[x]
                if a == 0:
                    continue
                k = a / 255.0
                o = out[x]
                o[0] = r * k + o[0] * (1.0 - k)
                o[1] = g * k + o[1] * (1.0 - k)
                o[2] = b * k + o[2] * (1.0 - k)
                o[3] = k + o[3] * (1.0 - k)
    rows = []
    for out in acc:
        line = []
        for r, g, b, a in out:
            a8 = int(round(a * 255))
            if a8 == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append((min(255, int(round(r / a))), min(255, int(round(g / a))),
                             min(255, int(round(b / a))), a8))
        rows.append(line)
    return rows


def compose_recipe(eyes, gesture, face, parts_dir=HD_PARTS):
    return compose([read_png(os.path.join(parts_dir, n + ".png")).pixels
                    for n in layer_names(eyes, gesture, face)])


def main(argv):
    outdir = argv[1] if len(argv) > 1 else os.path.join(ROOT, "docs")
    os.makedirs(outdir, exist_ok=True)
    for recipe in RECIPES:
        rows = compose_recipe(*recipe)
        data = b"".join(bytes(p) for row in rows for p in row)
        path = os.path.join(outdir, "emoticon-%s.png" % recipe_code(*recipe))
        size = write_png(path, len(rows[0]), len(rows), data)
        print("wrote %s (%d bytes)" % (path, size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
