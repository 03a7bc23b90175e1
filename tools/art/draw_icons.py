#!/usr/bin/env python3
"""Draws the application icon and the preview area's mouse pointer into assets/.

    python3 tools/art/draw_icons.py

assets/vorlin.ico            32 x 32, 32-bit: a smiling face made of our own parts
assets/picture_pointer.cur   32 x 32, 32-bit arrow with its hot spot at (9, 3)

Both files hold one image: a 40-byte BITMAPINFOHEADER, 32 x 32 BGRA rows bottom-up and a
1-bit AND mask, 4286 bytes in all. Deterministic output.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import draw_parts  # noqa: E402
from shapes import Canvas, Shape, polygon  # noqa: E402

SIZE = 32
POINTER_HOT_SPOT = (9, 3)


class ScaledCanvas(Canvas):
    """A canvas that takes shapes drawn on the 24-pixel grid and draws them scale times larger."""

    def __init__(self, size, scale):
        super().__init__(size, size)
        self.scale = scale

    def fill(self, shape, colour, alpha=1.0):
        s = self.scale
        f = shape.f
        x0, y0, x1, y1 = shape.bbox
        scaled = Shape(lambda x, y: f(x / s, y / s) * s, (x0 * s, y0 * s, x1 * s, y1 * s))
        if callable(colour):
            inner = colour
            colour = lambda x, y: inner(x / s, y / s)  # noqa: E731
        super().fill(scaled, colour, alpha)


def icon_image(rgba, size):
    """BITMAPINFOHEADER (height doubled for the mask) + BGRA bottom-up + AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, size * size * 4, 0, 0, 0, 0)
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if rgba[(y * size + x) * 4 + 3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(pixels) + bytes(mask)


def icon_file(rgba, size, kind, hot_spot=(0, 0)):
    image = icon_image(rgba, size)
    directory = struct.pack("<HHH", 0, kind, 1)
    if kind == 1:
        planes, bits = 1, 32
    else:
        planes, bits = hot_spot
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, planes, bits, len(image), 6 + 16)
    return directory + entry + image


def draw_app_icon():
    canvas = ScaledCanvas(SIZE, SIZE / 24.0)
    draw_parts.face_11(canvas)
    draw_parts.eyes_14(canvas)
    return canvas.to_rgba8()


def draw_pointer():
    canvas = Canvas(SIZE, SIZE)
    hx, hy = POINTER_HOT_SPOT
    tip = (hx + 0.5, hy + 0.2)
    arrow = [tip, (hx + 0.5, hy + 17.0), (hx + 4.4, hy + 13.4), (hx + 7.2, hy + 19.6),
             (hx + 9.6, hy + 18.5), (hx + 6.9, hy + 12.5), (hx + 12.0, hy + 12.3)]
    outline = polygon(arrow)
    canvas.fill(outline.grow(1.0), draw_parts.OUT)
    canvas.fill(outline, draw_parts.FACE_LIGHT)
    return canvas.to_rgba8()


def main():
    root = os.path.abspath(os.path.join(HERE, "..", ".."))
    outputs = {
        "vorlin.ico": icon_file(draw_app_icon(), SIZE, 1),
        "picture_pointer.cur": icon_file(draw_pointer(), SIZE, 2, POINTER_HOT_SPOT),
    }
    for name, data in outputs.items():
        with open(os.path.join(root, "assets", name), "wb") as out:
            out.write(data)
        print("wrote assets/%s (%d bytes)" % (name, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
