#!/usr/bin/env python3
"""Draws the two pictures the README's own parts are made from, as a user would bring them.

    python3 tools/art/draw_own_part_samples.py [OUTDIR]     (default docs/samples)

* cat-drawing.png - a cat's head drawn in ink and flat colour on white paper, 640 x 520, without
  eyes: the program takes it as a face, trims it and removes the paper.
* sunglasses-photo.jpg - a "camera photo" of sunglasses against a plain, evenly lit wall, with
  sensor noise, stored on its side (900 x 600 shown, 600 x 900 stored) with an Exif orientation
  6 tag, as a phone held upright writes it: the program turns it up, removes the wall and takes
  it as eyes.  JPEG encoding is ImageMagick's (convert); the Exif segment is written here.
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shapes import Canvas, circle, ellipse, line, polygon, polyline, qbez, rrect  # noqa: E402
from pngio import write_png  # noqa: E402

INK = (40, 32, 30)


def cat_drawing(path):
    # Drawn on the 24-unit design grid, scaled to 640 px wide.
    w, h = 640, 520
    c = Canvas(w, h, zoom=w / 24.0, ss=4)
    c.fill(rrect(12, 9.75, 13, 10.5), (255, 255, 255))  # the paper
    orange, pink, cream = (242, 160, 61), (240, 150, 160), (255, 240, 214)
    ears = [polygon([(4.6, 8.0), (5.4, 1.4), (10.0, 5.2)]), polygon([(19.4, 8.0), (18.6, 1.4), (14.0, 5.2)])]
    inner = [polygon([(5.8, 6.6), (6.2, 3.0), (8.8, 5.3)]), polygon([(18.2, 6.6), (17.8, 3.0), (15.2, 5.3)])]
    head = ellipse(12, 11.2, 8.6, 7.0)
    for ear in ears:
        c.fill(ear.grow(0.22), INK)
    c.fill(head.grow(0.22), INK)
    for ear in ears:
        c.fill(ear, orange)
    for e in inner:
        c.fill(e, pink)
    c.fill(head, orange)
    # Stripes on the forehead and a cream muzzle.
    for x0, x1 in ((10.6, 11.0), (12.0, 12.0), (13.4, 13.0)):
        c.fill(line(x0, 4.6, x1, 6.4, 0.45), (214, 120, 40))
    c.fill(ellipse(12, 14.3, 4.2, 2.9), cream)
    c.fill(polygon([(10.9, 12.5), (13.1, 12.5), (12.0, 13.7)]), pink)
    c.fill(polyline(qbez((12.0, 13.7), (12.0, 15.2), (10.4, 15.3)), 0.32), INK)
    c.fill(polyline(qbez((12.0, 13.7), (12.0, 15.2), (13.6, 15.3)), 0.32), INK)
    for y, dy in ((13.2, -0.5), (14.3, 0.0), (15.4, 0.5)):
        c.fill(line(8.6, y, 2.6, y + dy * 2, 0.2), INK)
        c.fill(line(15.4, y, 21.4, y + dy * 2, 0.2), INK)
    c.fill(circle(7.6, 14.8, 1.0), (250, 170, 170), 0.7)
    c.fill(circle(16.4, 14.8, 1.0), (250, 170, 170), 0.7)
    write_png(path, w, h, c.to_rgba8(), strategies=(0,))


def sunglasses_upright(w, h):
    """Straight RGBA bytes of the photo as it is seen, w x h."""
    c = Canvas(w, h, zoom=w / 24.0, ss=4)
    unit = w / 24.0
    lens = [rrect(7.4, 7.9, 3.5, 2.6, 1.6), rrect(16.6, 7.9, 3.5, 2.6, 1.6)]
    frame = (22, 22, 26)
    c.fill(line(3.6, 6.6, 1.2, 7.2, 0.7), frame)
    c.fill(line(20.4, 6.6, 22.8, 7.2, 0.7), frame)
    c.fill(polyline(qbez((10.8, 7.0), (12.0, 5.9), (13.2, 7.0)), 0.55), frame)
    for l in lens:
        c.fill(l.grow(0.45), frame)

    def glass(x, y):
        # Dark lenses, lighter towards the bottom, as a sky reflects in them.
        t = max(0.0, min(1.0, (y - 5.2) / 5.4))
        return (int(30 + 60 * t), int(40 + 70 * t), int(60 + 90 * t))
    for l in lens:
        c.fill(l, glass)
    for cx in (6.4, 15.2):
        c.fill(line(cx, 6.4, cx + 1.6, 5.9, 0.5), (230, 236, 245), 0.55)
    rgba = bytearray(c.to_rgba8())
    rng = random.Random(7)
    for y in range(h):
        for x in range(w):
            i = (y * w + x) * 4
            a = rgba[i + 3] / 255.0
            # An evenly lit wall: a light blue-grey, a little brighter at the top, with noise.
            light = 6 * (1 - y / h)
            wall = (158 + light, 176 + light, 186 + light)
            noise = rng.uniform(-4, 4)
            for k in range(3):
                v = rgba[i + k] * a + wall[k] * (1 - a) + noise
                rgba[i + k] = max(0, min(255, int(round(v))))
            rgba[i + 3] = 255
    del unit
    return bytes(rgba)


def turned_left(rgba, w, h):
    """The picture turned a quarter to the left: what a camera held upright stores (orientation 6)."""
    out = bytearray(len(rgba))
    for y in range(h):
        for x in range(w):
            # Shown pixel (x, y) is stored at column y, row (w - 1 - x) of an h-wide picture.
            j = ((w - 1 - x) * h + y) * 4
            i = (y * w + x) * 4
            out[j:j + 4] = rgba[i:i + 4]
    return bytes(out)


def exif_orientation_segment(orientation):
    tiff = b"MM\x00\x2a" + struct.pack(">I", 8)
    tiff += struct.pack(">H", 1) + struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0) + struct.pack(">I", 0)
    body = b"Exif\x00\x00" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def sunglasses_photo(path):
    w, h = 900, 600
    stored = turned_left(sunglasses_upright(w, h), w, h)
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "stored.png")
        jpg = os.path.join(folder, "stored.jpg")
        write_png(png, h, w, stored, strategies=(0,))
        subprocess.run(["convert", png, "-strip", "-quality", "90", jpg], check=True)
        data = open(jpg, "rb").read()
    assert data[:2] == b"\xff\xd8"
    with open(path, "wb") as f:
        f.write(data[:2] + exif_orientation_segment(6) + data[2:])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "docs", "samples")
    os.makedirs(out, exist_ok=True)
    cat_drawing(os.path.join(out, "cat-drawing.png"))
    sunglasses_photo(os.path.join(out, "sunglasses-photo.jpg"))


if __name__ == "__main__":
    main()
