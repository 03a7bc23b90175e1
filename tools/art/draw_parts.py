#!/usr/bin/env python3
"""Draws every emoticon part of Vorlin表情合成机 into assets/parts/.

    python3 tools/art/draw_parts.py [--set 24|240|both] [--only NAME ...] [OUTDIR]

The 24 x 24 parts go to assets/parts/ (or OUTDIR), the same drawings at
240 x 240 to its hd/ subdirectory; both sets by default.  Along with them the
motion layers go to motion/ (24 px) and motion/hd/ (240 px), with the manifest
motion/parts.txt:

  * face_head (one for every face), face_NN_features - the disc, which stays put when the head
    turns, and everything on it that slides (mouth, cheeks, tape...);
  * face_NN_prop, eyes_NN_base + eyes_NN_prop, gesture_NN_base +
    gesture_NN_prop - for parts carrying a prop that moves on its own (Zs,
    tears, sweat, question mark, fright lines, hearts);
  * eyes_NN_closed - eyes with lids: the same eyes shut, brows and the rest
    kept, without the prop;
  * eyes_NN_drop - for parts with tears: the drop that wells up and runs
    down them, which the still part does not show.

Stacked with "over" from the bottom the layers give back the part.

Three layers are stacked by the app: face (bottom), gesture (middle) and
eyes (top).  All parts share one 24 x 24 grid so that any face + gesture +
eyes combination lines up:

  * faces    - the yellow disc (pixels 2..22, centre 12.5/12.5 in continuous
               coordinates) with mouth, cheeks and sweat drops; no eyes.
  * eyes     - eyes, brows and props only, mostly rows 1..16; tears and
               streaks may run lower but rows 20..23 stay empty.  The Zs of
               睡觉 touch the top edge.
  * gestures - hands only, from about row 10 down (the question mark of
               疑问 is the one exception and climbs to the top right).

Style: dark brown 1 px outline, light from the top left, hands in a warmer
peach tone than the face so they stand out when placed over it.
The output is deterministic: running the script twice gives identical bytes.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # keep tools/art free of __pycache__

from shapes import (Canvas, arc, circle, drop, ellipse, halfplane, heart, line,  # noqa: E402
                    mix, polygon, polyline, qbez, cbez, rrect, spiral, union)
from pngio import write_png  # noqa: E402

SIZE = 24
CX = CY = 12.5            # centre of the face disc
R_FACE = 10.5             # outer radius (outline included)

# ------------------------------------------------------------------ palette
OUT = (0x4A, 0x2A, 0x14)          # outline / ink, dark brown
FACE_LIGHT = (0xFF, 0xEB, 0x8A)
FACE = (0xFF, 0xD3, 0x3D)
FACE_SHADE = (0xF2, 0xAE, 0x22)
HAND_LIGHT = (0xFF, 0xD8, 0xAE)
HAND = (0xF7, 0xB0, 0x70)
HAND_SHADE = (0xE0, 0x8C, 0x4C)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xE8, 0x3A, 0x3F)
RED_DARK = (0xB0, 0x1E, 0x2A)
MOUTH = (0x8A, 0x2E, 0x1C)        # inside of an open mouth
TONGUE = (0xF2, 0x6B, 0x6B)
LIPS = (0xD8, 0x6A, 0x4A)
TAPE_SHADE = (0xD6, 0xD8, 0xE0)
CHEEK = (0xFF, 0x7E, 0x8C)
BLUSH = (0xF5, 0x4A, 0x55)
TEAR = (0x7C, 0xCB, 0xFA)
TEAR_EDGE = (0x2C, 0x82, 0xD2)
PURPLE = (0x86, 0x4C, 0xD0)
BROWN = (0x9A, 0x5A, 0x2A)
GLASS = (0x1E, 0x1D, 0x24)
INK_BLACK = (0x1A, 0x1A, 0x1F)

LX, RX = 9.0, 16.0                # eye centres (pixel corners)
MX = 12.5                         # mouth centre line


def lit(light, mid, shade, cx, cy, r):
    """Colour function: light from the top left, shade to the bottom right."""
    k = 1.0 / (r * math.sqrt(2.0))

    def f(x, y):
        t = ((x - cx) + (y - cy)) * k          # -1 (top left) .. +1 (bottom right)
        if t < 0:
            return mix(mid, light, -t * 1.15)
        return mix(mid, shade, t * 1.05)
    return f


def outlined(c, shape, fill, ow=1.0, edge=OUT):
    """Shape with a dark outline of width ow drawn around it."""
    c.fill(shape.grow(ow), edge)
    c.fill(shape, fill)


def ink(c, pts, w=1.1, col=OUT, alpha=1.0):
    c.fill(polyline(pts, w), col, alpha)


def glint(c, x, y, r=0.45, alpha=1.0):
    c.fill(circle(x, y, r), WHITE, alpha)


def smooth(pts, n=8):
    """Catmull-Rom curve through pts, n steps per span (ends kept)."""
    ext = [pts[0]] + list(pts) + [pts[-1]]
    out = [pts[0]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(1, n + 1):
            t = k / float(n)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (p2[j] - p0[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (3 * p1[j] - p0[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


def mirror(pts):
    return [(2 * CX - x, y) for x, y in pts]


# ================================================================== faces

def face_disc(c):
    """The disc stays put when the head turns; what follows it slides."""
    c.layer("head")
    c.fill(circle(CX, CY, R_FACE), OUT)
    c.fill(circle(CX, CY, R_FACE - 1.0), lit(FACE_LIGHT, FACE, FACE_SHADE, CX, CY, 9.5))
    # soft rim highlight in the top-left
    c.fill(polyline(arc(CX, CY, 7.9, 7.9, 198, 248, 10), 1.3), WHITE, 0.5)
    c.layer("features")


def cheeks(c, col=CHEEK, alpha=0.6, rx=1.9, ry=1.2, y=14.6, dx=6.6):
    c.fill(ellipse(CX - dx, y, rx, ry), col, alpha)
    c.fill(ellipse(CX + dx, y, rx, ry), col, alpha)


def sweat(c, x, y, r=1.25, h=3.0, rot=0.0):
    prev = c.prop("sweat")
    outlined(c, drop(x, y, r, h, rot), TEAR, 0.8, TEAR_EDGE)
    glint(c, x - 0.4, y - 0.2, 0.4, 0.9)
    c.layer(prev)


def white_stroke(c, y=15.5, half=1.0):
    c.fill(line(MX - half, y, MX + half, y, 0.9), WHITE, 0.9)


def face_00(c):
    """惊讶: small upright oval open mouth, low on the left."""
    face_disc(c)
    outlined(c, ellipse(10.4, 18.2, 1.2, 1.7), MOUTH, 0.9)


def face_01(c):
    """撇嘴: wavy pursed mouth."""
    face_disc(c)
    pts = cbez((8.4, 17.8), (9.8, 14.8), (11.2, 19.8), (12.5, 17.4), 10)[:-1] + \
        cbez((12.5, 17.4), (13.8, 14.8), (15.2, 19.8), (16.6, 17.0), 10)
    ink(c, pts, 1.15)


def face_02(c):
    """色色: wide open mouth, upper teeth, red tongue."""
    face_disc(c)
    mouth = (ellipse(MX, 15.4, 5.0, 4.6) & halfplane(0, 15.0, 0, -1))
    outlined(c, mouth, MOUTH, 1.0)
    c.fill(mouth & halfplane(0, 16.5, 0, 1), WHITE)
    c.fill(mouth & ellipse(MX, 20.6, 3.2, 2.6), TONGUE)
    c.fill(line(MX, 17.8, MX, 19.2, 0.6), RED_DARK, 0.6)


def face_03(c):
    """发呆: pink cheeks, small open mouth under a short white stroke."""
    face_disc(c)
    cheeks(c)
    white_stroke(c, 15.5, 1.0)
    outlined(c, ellipse(MX, 18.3, 1.25, 0.9), MOUTH, 0.9)


def face_04(c):
    """得意: crooked smirk."""
    face_disc(c)
    pts = cbez((8.4, 16.8), (10.5, 18.9), (13.6, 18.6), (16.6, 15.6), 14)
    ink(c, pts, 1.15)
    ink(c, [(16.2, 14.8), (17.0, 16.2)], 1.0)


def face_05(c):
    """害羞: large red blushes and a small smile."""
    face_disc(c)
    for sx in (-1, 1):
        x = CX + sx * 6.2
        c.fill(ellipse(x, 14.6, 2.8, 1.7), BLUSH, 0.75)
        for k in (-1.1, 0.0, 1.1):
            c.fill(line(x + k - 0.45, 15.4, x + k + 0.45, 13.8, 0.6), WHITE, 0.65)
    ink(c, qbez((10.6, 17.0), (MX, 18.9), (14.4, 17.0), 10), 1.1)


def face_06(c):
    """闭嘴: white cross of tape over the mouth."""
    face_disc(c)
    under = rrect(MX, 17.5, 4.3, 0.95, 0.25, 30)
    over = rrect(MX, 17.5, 4.3, 0.95, 0.25, -30)
    outlined(c, under | over, WHITE, 1.0)
    c.fill(over.ring(0.6) & under, TAPE_SHADE)


def face_07(c):
    """困困: tiny mouth under a short white stroke."""
    face_disc(c)
    white_stroke(c, 15.5, 0.6)
    c.fill(ellipse(MX, 18.3, 0.95, 0.7), OUT)


def face_08(c):
    """大哭: pink cheeks and a small downturned mouth."""
    face_disc(c)
    cheeks(c)
    ink(c, qbez((10.4, 19.0), (MX, 16.2), (14.6, 19.0), 10), 1.15)


def face_09(c):
    """龇牙: wide grin with a row of teeth."""
    face_disc(c)
    m = rrect(MX, 17.5, 5.0, 2.1, 1.6)
    outlined(c, m, WHITE, 1.0)
    c.fill(line(7.8, 17.5, 17.2, 17.5, 0.7), OUT, 0.8)
    for x in (9.6, 11.5, 13.5, 15.4):
        c.fill(line(x, 15.6, x, 19.4, 0.6) & m, OUT, 0.75)


def face_10(c):
    """微笑: gentle curved smile."""
    face_disc(c)
    ink(c, qbez((8.6, 16.0), (MX, 19.8), (16.4, 16.0), 14), 1.15)


def face_11(c):
    """可爱: pink cheeks, small open smile."""
    face_disc(c)
    cheeks(c)
    m = ellipse(MX, 16.6, 2.4, 2.6) & halfplane(0, 16.4, 0, -1)
    outlined(c, m, MOUTH, 0.95)
    c.fill(m & ellipse(MX, 19.4, 1.7, 1.4), TONGUE)


def face_12(c):
    """白眼: tiny mouth at the bottom edge."""
    face_disc(c)
    ink(c, [(11.5, 20.3), (13.5, 20.3)], 1.05)


def face_13(c):
    """傲慢: slanted arc of a mouth."""
    face_disc(c)
    ink(c, qbez((10.0, 18.6), (13.4, 19.0), (15.8, 15.8), 12), 1.15)


def face_14(c):
    """饥饿: wavy mouth with drool."""
    face_disc(c)
    pts = cbez((8.6, 17.0), (9.8, 15.4), (10.9, 18.6), (12.4, 17.0), 10)[:-1] + \
        cbez((12.4, 17.0), (13.7, 15.4), (14.8, 18.6), (16.2, 17.0), 10)
    ink(c, pts, 1.1)
    outlined(c, drop(15.3, 19.9, 0.95, 2.3), TEAR, 0.75, TEAR_EDGE)


def face_15(c):
    """流汗: sweat drop at the right edge and a tiny mouth at the bottom."""
    face_disc(c)
    sweat(c, 19.8, 12.6, 1.35, 3.3)
    c.fill(ellipse(MX, 19.6, 1.1, 0.6), OUT)


def face_16(c):
    """大笑: wide laughing mouth with a tongue."""
    face_disc(c)
    m = ellipse(MX, 14.6, 6.0, 6.2) & halfplane(0, 14.4, 0, -1)
    outlined(c, m, MOUTH, 1.0)
    c.fill(m & ellipse(MX, 20.4, 3.8, 2.6), TONGUE)


def face_17(c):
    """嘘嘘: small round pursed mouth."""
    face_disc(c)
    c.fill(circle(MX, 17.5, 1.8), OUT)
    c.fill(circle(MX, 17.5, 0.85), LIPS)


def face_18(c):
    """冷汗: pink cheeks, sweat drop top right, small dark mouth."""
    face_disc(c)
    cheeks(c)
    sweat(c, 17.9, 7.2, 1.3, 3.0)
    c.fill(ellipse(MX, 18.0, 1.4, 0.95), OUT)


def face_19(c):
    """坏笑: pink cheeks, broad toothy grin."""
    face_disc(c)
    cheeks(c)
    m = ellipse(MX, 14.2, 5.6, 5.2) & halfplane(0, 15.6, 0, -1)
    outlined(c, m, MOUTH, 1.0)
    c.fill(m & halfplane(0, 17.2, 0, 1), WHITE)
    for x in (10.4, 12.5, 14.6):
        c.fill(line(x, 15.4, x, 17.2, 0.55) & m, OUT, 0.6)


def face_20(c):
    """快哭: small downturned arc."""
    face_disc(c)
    ink(c, qbez((10.6, 18.6), (MX, 16.6), (14.4, 18.6), 10), 1.1)


def face_21(c):
    """阴险: low grin showing teeth."""
    face_disc(c)
    m = (ellipse(MX + 0.6, 16.6, 5.2, 3.6) & halfplane(0, 18.0, 0, -1))
    outlined(c, m, WHITE, 1.0)
    c.fill(line(8.6, 19.2, 17.4, 19.2, 0.6) & m, OUT, 0.7)
    for x in (10.8, 13.1, 15.4):
        c.fill(line(x, 18.0, x, 20.6, 0.55) & m, OUT, 0.7)


def face_22(c):
    """亲亲: kissing lips shaped like an epsilon."""
    face_disc(c)
    pts = arc(13.3, 16.3, 1.5, 1.3, -60, -270, 12)[:-1] + arc(13.3, 18.9, 1.5, 1.3, -90, -300, 12)
    ink(c, pts, 1.15, RED_DARK)


# ================================================================== eyes
#
# Eyes are laid out on the pixel grid so that small shapes stay crisp:
# odd-sized eyes are centred on pixel centres (8.5 / 16.5), even-sized ones
# on pixel corners (9 / 16).  Both pairs are symmetric about x = 12.5.

def blob(c, x, y, hw, hh, r):
    """A small solid dot: a rounded box that stays crisp on the 24 px grid,
    drawn at larger scales as the ellipse of the same area, which is what the
    box stands for (a box would show its straight sides there)."""
    if not c.hd:
        return rrect(x, y, hw, hh, r)
    k = math.sqrt((4.0 * hw * hh - (4.0 - math.pi) * r * r) / (math.pi * hw * hh))
    return ellipse(x, y, hw * k, hh * k)


def pixel(c, x, y, col=WHITE, alpha=1.0):
    """Fill exactly one pixel (integer pixel indices): a glint or pupil of one
    pixel; at larger scales the round dot of the same area."""
    c.fill(blob(c, x + 0.5, y + 0.5, 0.5, 0.5, 0.0), col, alpha)


def dark_eye(c, x, y, rx, ry=None):
    """Small solid eye; a rounded box keeps 2-3 px eyes crisp."""
    ry = rx if ry is None else ry
    c.fill(blob(c, x, y, rx, ry, min(rx, ry) * 0.75), OUT)


def white_eye(c, x, y, rx, ry=None, ow=1.0):
    ry = rx if ry is None else ry
    outlined(c, ellipse(x, y, rx, ry), WHITE, ow)
    return ellipse(x, y, rx, ry)


def brow(c, p0, p1, p2, w=1.15):
    ink(c, qbez(p0, p1, p2, 10), w)


def brows(c, p0, p1, p2, w=1.15):
    """Left brow as given, right brow mirrored."""
    brow(c, p0, p1, p2, w)
    brow(c, *mirror([p0, p1, p2]), w=w)


def shut(c, x, row, hw, slope=0.0, w=1.1):
    """A shut lid: a dark line along pixel row `row` (crisp at 24 px) whose
    ends turn up by a pixel, across an eye of half width hw centred on x."""
    y = row + 0.5
    k = hw - 0.9
    ink(c, [(x - hw, y - 0.9 - slope * hw), (x - k, y - slope * k),
            (x + k, y + slope * k), (x + hw, y - 0.9 + slope * hw)], w)


def lidded(c, x, y, rx, ry, lid_y, pupil, pr=1.0, slope=0.0):
    """Half-closed eye: the white below a straight lid edge at lid_y (tilted by slope)."""
    if c.closed:
        shut(c, x, int(y), rx + 0.6, slope)
        return
    e = ellipse(x, y, rx, ry) & halfplane(x, lid_y, slope, -1)
    outlined(c, e, WHITE, 1.0)
    c.fill(blob(c, pupil[0], pupil[1], pr, pr, pr * 0.5) & e, OUT)
    k = rx + 0.8
    c.fill(line(x - k, lid_y - 0.5 - slope * k, x + k, lid_y - 0.5 + slope * k, 1.0), OUT)


def eyes_00(c):
    """惊讶: startled, left of centre; the left eye wide open under a raised brow."""
    if c.closed:
        shut(c, 7.0, 11, 2.6)
    else:
        white_eye(c, 7.0, 10.5, 2.0, 2.5)
        c.fill(blob(c, 7.0, 11.0, 1.0, 1.0, 0.4), OUT)
        pixel(c, 6, 10, WHITE, 0.6)
    brow(c, (4.5, 6.0), (6.8, 3.2), (9.6, 5.0))
    if c.closed:
        shut(c, 13.5, 12, 1.5)
    else:
        dark_eye(c, 13.5, 11.5, 1.0, 1.5)
    ink(c, [(12.5, 8.5), (14.5, 8.5)], 1.1)


def eyes_01(c):
    """撇嘴: small eyes under peaked brows."""
    for x in (LX, RX):
        if c.closed:
            shut(c, x, 11, 1.6)
        else:
            dark_eye(c, x, 11.0, 1.0, 1.1)
        ink(c, [(x - 2.0, 8.6), (x, 7.0), (x + 2.0, 8.6)], 1.0)


def eyes_02(c):
    """色色: two red hearts, which beat."""
    c.prop("heart")
    for x in (LX - 0.3, RX + 0.3):
        outlined(c, heart(x, 10.8, 2.5), RED, 0.9)
        pixel(c, int(x) - 2, 9, WHITE, 0.85)


def eyes_03(c):
    """发呆: round staring eyes under slanted brows."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x, 11, 2.2)
        else:
            white_eye(c, x, 10.5, 1.5)
            pixel(c, int(x), 10, OUT)
    brows(c, (6.2, 6.8), (8.2, 6.0), (10.6, 5.6))


def eyes_04(c):
    """得意: black sunglasses."""
    lens = rrect(8.3, 10.2, 3.3, 1.6, 1.0) | ellipse(8.6, 10.8, 3.0, 2.1)
    lens_r = rrect(16.7, 10.2, 3.3, 1.6, 1.0) | ellipse(16.4, 10.8, 3.0, 2.1)
    frame = line(3.2, 8.9, 21.8, 8.9, 1.2) | line(11.0, 9.5, 14.0, 9.5, 1.0)
    c.fill(frame, GLASS)
    c.fill(lens | lens_r, GLASS)
    for x in (7.0, 15.4):
        c.fill(line(x, 11.0, x + 1.4, 9.6, 0.8), WHITE, 0.8)


def eyes_05(c):
    """害羞: small dark eyes with lashes, glancing down."""
    for sx, x in ((-1, 8.5), (1, 16.5)):
        if c.closed:
            shut(c, x, 11, 2.0)
        else:
            c.fill(ellipse(x, 11.5, 1.5, 1.5) & halfplane(0, 10.5, 0, -1), OUT)
            ink(c, qbez((x - sx * 1.8, 11.0), (x, 9.2), (x + sx * 2.0, 10.6), 8), 1.0)
        ink(c, [(x + sx * 2.0, 10.6), (x + sx * 3.0, 10.0)], 0.9)


def eyes_06(c):
    """闭嘴: round eyes under arched brows."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x, 11, 2.2)
        else:
            dark_eye(c, x, 11.0, 1.5, 2.0)
            pixel(c, int(x) - 1, 9, WHITE)
    brows(c, (6.3, 7.6), (8.5, 5.0), (10.7, 7.4))


def eyes_07(c):
    """睡觉: closed eyes and two Zs rising to the top right."""
    for x in (LX, RX):
        ink(c, qbez((x - 2.0, 10.6), (x, 13.2), (x + 2.0, 10.6), 10), 1.1)
    c.prop("zzz")
    ink(c, [(16.5, 4.5), (19.0, 4.5), (16.5, 7.5), (19.0, 7.5)], 1.0)
    ink(c, [(19.5, 0.5), (23.0, 0.5), (19.5, 3.5), (23.0, 3.5)], 1.0)


def eyes_08(c):
    """大哭: brown eyes with blue tears."""
    for x in (LX, RX):
        prev = c.prop("tear")
        outlined(c, rrect(x, 15.8, 1.0, 3.0, 1.0), TEAR, 0.8, TEAR_EDGE)
        # The drop that wells up under the eye and runs down the stream in
        # the motions; the still part does not show it.
        c.aside("drop")
        outlined(c, drop(x, 15.8, 1.25, 2.4), TEAR, 0.8, TEAR_EDGE)
        glint(c, x - 0.4, 15.6, 0.4, 0.9)
        c.layer(prev)
        if c.closed:
            shut(c, x, 11, 2.4)
        else:
            outlined(c, ellipse(x, 10.5, 1.5, 2.0), BROWN, 1.0)
            pixel(c, int(x) - 1, 9, WHITE)


def eyes_09(c):
    """龇牙: closed arched eyes under arched brows."""
    for x in (LX, RX):
        ink(c, qbez((x - 2.0, 11.8), (x, 8.6), (x + 2.0, 11.8), 10), 1.1)
    brows(c, (6.6, 7.2), (8.8, 4.8), (11.0, 6.6))


def eyes_10(c):
    """微笑: small round eyes."""
    for x in (LX, RX):
        if c.closed:
            shut(c, x, 11, 1.6)
        else:
            dark_eye(c, x, 11.0, 1.0, 1.5)


def eyes_11(c):
    """呕吐: half-closed eyes pushed up by heavy lower lids."""
    for x in (LX, RX):
        if c.closed:
            shut(c, x, 12, 2.6)
        else:
            e = ellipse(x, 11.0, 2.0, 2.0) & halfplane(0, 11.0, 0, 1)
            outlined(c, e, WHITE, 1.0)
            c.fill(blob(c, x, 10.0, 1.0, 1.0, 0.4) & e, OUT)
            ink(c, qbez((x - 2.6, 11.9), (x, 10.9), (x + 2.6, 11.9), 8), 1.15)
        ink(c, qbez((x - 1.6, 13.4), (x, 14.0), (x + 1.6, 13.4), 8), 0.8, alpha=0.6)


def eyes_12(c):
    """抓狂: eyes squeezed shut, > <."""
    ink(c, [(7.0, 8.5), (10.5, 10.5), (7.0, 12.5)], 1.2)
    ink(c, [(18.0, 8.5), (14.5, 10.5), (18.0, 12.5)], 1.2)


def eyes_13(c):
    """呕吐2: round eyes under slanted brows, the right one half-lidded."""
    if c.closed:
        shut(c, 8.5, 11, 2.4)
    else:
        white_eye(c, 8.5, 11.0, 1.5, 2.0)
        c.fill(blob(c, 8.5, 11.5, 0.5, 1.0, 0.0), OUT)
    lidded(c, RX, 11.0, 2.0, 2.0, 10.0, (RX, 11.5), 1.0)
    brow(c, (6.2, 7.4), (8.4, 6.6), (10.6, 6.6))
    brow(c, (14.4, 6.4), (16.6, 6.6), (18.8, 7.6))


def eyes_14(c):
    """偷笑: two small arcs, closed smiling eyes."""
    for x in (LX, RX):
        ink(c, qbez((x - 1.6, 11.6), (x, 9.0), (x + 1.6, 11.6), 10), 1.1)


def eyes_15(c):
    """白眼: eyes rolled upward under brows."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x, 11, 2.4)
        else:
            e = white_eye(c, x, 11.0, 1.5, 2.0)
            c.fill(circle(x, 8.9, 1.25) & e, OUT)
    brows(c, (6.4, 6.0), (8.5, 5.4), (10.6, 6.0))


def eyes_16(c):
    """傲慢: eyes glancing up to one side."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x, 11, 2.2)
        else:
            e = white_eye(c, x, 10.5, 1.5, 1.5)
            c.fill(circle(x + 1.0, 9.6, 1.05) & e, OUT)
    ink(c, [(6.4, 7.2), (10.6, 7.0)], 1.0)
    brow(c, (14.4, 6.8), (16.6, 5.2), (18.8, 6.4))


def eyes_17(c):
    """奋斗: narrowed eyes under a red headband whose tails fly to the right."""
    head = circle(CX, CY, R_FACE)
    band = head & circle(CX, 30.0, 27.0) - circle(CX, 30.0, 24.0)
    c.fill(band.grow(0.9) & head, OUT)
    c.fill(band, RED)
    c.fill(polyline(arc(CX, 30.0, 26.2, 26.2, 250, 280, 10), 0.7) & band, WHITE, 0.4)
    tails = polygon([(20.6, 6.4), (23.9, 7.2), (23.9, 9.2), (21.0, 8.0)]) | \
        polygon([(20.4, 7.6), (22.9, 10.8), (21.4, 11.6), (19.8, 8.4)])
    outlined(c, tails, RED, 0.85)
    outlined(c, circle(20.4, 7.0, 1.3), RED, 0.85)
    for sx, x in ((-1, LX), (1, RX)):
        if c.closed:
            shut(c, x, 11, 2.2, math.tan(math.radians(-sx * 8)))
        else:
            c.fill(ellipse(x, 11.0, 1.9, 0.9, -sx * 8), OUT)
    ink(c, [(6.6, 8.0), (10.8, 9.3)], 1.1)
    ink(c, [(18.4, 8.0), (14.2, 9.3)], 1.1)


def eyes_18(c):
    """头晕: spiral eyes."""
    ink(c, spiral(LX, 11.0, 2.9, 1.5, 60, -90, 1), 1.05)
    ink(c, spiral(RX, 11.0, 2.9, 1.5, 60, 90, -1), 1.05)


def eyes_19(c):
    """挖鼻: drooping half-closed eyes under slanted brows."""
    lidded(c, LX, 11.0, 2.0, 2.0, 10.0, (LX, 12.0), 1.0, -0.2)
    lidded(c, RX, 11.0, 2.0, 2.0, 10.0, (RX, 12.0), 1.0, 0.2)
    brows(c, (6.2, 6.4), (8.4, 7.0), (10.6, 7.8))


def eyes_20(c):
    """鼓掌: closed smiling eyes with short slanted strokes."""
    for x in (LX, RX):
        ink(c, qbez((x - 1.9, 11.4), (x, 8.4), (x + 1.9, 11.4), 10), 1.1)
        for k in (-1.2, 0.4, 2.0):
            ink(c, [(x + k - 0.9, 14.5), (x + k - 0.2, 13.3)], 0.8)


def eyes_21(c):
    """糗大: wide eyes, dark streaks running down, sweat drop at the right."""
    for x in (8.5, 16.5):
        for k in (-1.0, 0.0, 1.0):
            c.fill(line(x + k, 13.6, x + k, 17.0 - abs(k) * 1.2, 0.6), OUT, 0.6)
        if c.closed:
            shut(c, x, 10, 2.4)
        else:
            white_eye(c, x, 10.0, 1.5, 2.0)
            pixel(c, int(x), 10, OUT)
    c.prop("sweat")
    outlined(c, drop(21.0, 7.4, 1.2, 3.0), TEAR, 0.8, TEAR_EDGE)
    pixel(c, 20, 7, WHITE, 0.8)


def eyes_22(c):
    """坏笑: sly half-closed eyes looking aside."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x + 0.2, 10, 2.4)
        else:
            c.fill(ellipse(x + 0.4, 10.0, 1.9, 2.0) & halfplane(0, 10.0, 0, -1), OUT)
            pixel(c, int(x) + 1, 10, WHITE, 0.8)
            ink(c, [(x - 2.4, 9.6), (x + 2.4, 9.4)], 1.1)
    brow(c, (6.4, 7.6), (8.4, 6.6), (10.6, 6.8))
    brow(c, (14.4, 6.8), (16.4, 6.2), (18.6, 6.6))


def eyes_23(c):
    """哈欠: drowsy heavy-lidded eyes under slanted brows."""
    for x in (LX, RX):
        lidded(c, x, 11.0, 2.0, 2.0, 11.0, (x, 12.4), 1.0)
        ink(c, qbez((x - 1.4, 13.6), (x, 14.1), (x + 1.4, 13.6), 6), 0.7, alpha=0.5)
    brows(c, (6.2, 7.8), (8.4, 6.8), (10.6, 6.6))


def eyes_24(c):
    """鄙视: eyes glancing aside under slanted brows."""
    for x in (LX, RX):
        lidded(c, x, 11.0, 2.0, 2.0, 10.0, (x - 1.0, 11.5), 1.0)
    brow(c, (6.2, 6.6), (8.4, 7.0), (10.6, 7.8))
    brow(c, (14.4, 7.4), (16.6, 5.8), (18.8, 6.2))


def eyes_25(c):
    """委屈: small sad eyes under raised inner brows."""
    for x in (8.5, 16.5):
        if c.closed:
            shut(c, x, 12, 2.2)
        else:
            dark_eye(c, x, 11.5, 1.5, 1.5)
            pixel(c, int(x) - 1, 10, WHITE)
            pixel(c, int(x) + 1, 12, WHITE, 0.6)
    brows(c, (6.4, 8.6), (8.6, 8.2), (10.6, 6.6))


def eyes_26(c):
    """快哭: glistening eyes with large dark pupils."""
    for x in (LX, RX):
        if c.closed:
            shut(c, x, 11, 2.6)
            continue
        e = ellipse(x, 10.5, 2.0, 2.5)
        c.fill(e.grow(0.3), OUT)
        c.fill(e & halfplane(0, 12.0, 0, -1), TEAR_EDGE, 0.7)
        c.fill(circle(x - 0.7, 9.6, 0.95), WHITE)
        pixel(c, int(x), 11, WHITE, 0.9)


def eyes_27(c):
    """阴险: narrowed scheming eyes under brows slanting to the middle."""
    for sx, x in ((-1, LX), (1, RX)):
        if c.closed:
            shut(c, x, 11, 2.4, math.tan(math.radians(sx * 14)))
        else:
            c.fill(ellipse(x, 11.0, 2.1, 0.95, sx * 14), OUT)
    ink(c, [(6.2, 7.6), (10.8, 9.0)], 1.1)
    ink(c, [(18.8, 7.6), (14.2, 9.0)], 1.1)


def eyes_28(c):
    """亲亲: closed eyes drawn as carets ^ ^."""
    for x in (LX, RX):
        ink(c, [(x - 2.0, 12.0), (x, 9.0), (x + 2.0, 12.0)], 1.1)


def eyes_29(c):
    """吓: wide round eyes with purple fright lines at the top right."""
    for x in (LX, RX):
        if c.closed:
            shut(c, x, 11, 2.8)
        else:
            white_eye(c, x, 11.0, 2.0, 2.0)
            pixel(c, int(x) - 1 if x < 12 else int(x), 11, OUT)
    c.prop("fright")
    for x, y0, y1 in ((15.5, 3.5, 6.6), (17.5, 2.5, 7.0), (19.5, 3.0, 6.8), (21.5, 4.6, 7.0)):
        c.fill(line(x, y0, x, y1, 0.8), PURPLE, 0.9)


# Eye styles without lids: already shut, or nothing that could close
# (hearts, sunglasses, spirals).  They are never drawn closed.
LIDLESS_EYES = frozenset((2, 4, 7, 9, 12, 14, 18, 20, 28))


# ================================================================== hands

HAND_FILL = lit(HAND_LIGHT, HAND, HAND_SHADE, CX, 17.0, 8.0)


def hand(c, shape):
    outlined(c, shape, HAND_FILL, 1.0)


def crease(c, x0, y0, x1, y1, w=0.7):
    c.fill(line(x0, y0, x1, y1, w), OUT, 0.85)


def fist(c, x, y, hw=2.6, hh=2.2, rot=0.0):
    hand(c, rrect(x, y, hw, hh, 1.6, rot))


def gesture_01(c):
    """可怜: two small fists at the bottom left and right."""
    for sx in (-1, 1):
        x = CX + sx * 7.0
        fist(c, x, 20.6)
        crease(c, x - 1.0, 18.6, x - 1.0, 19.7)
        crease(c, x + 0.6, 18.6, x + 0.6, 19.7)
        crease(c, x - sx * 2.5, 20.6, x - sx * 0.6, 20.9)


def flat_hand(c, x, y, length, width, rot, grooves=2, thumb_side=1):
    """A mitten-like flat hand: wrist at (x, y), fingers pointing along rot degrees."""
    a = math.radians(rot)
    ux, uy = math.cos(a), math.sin(a)          # along the fingers
    vx, vy = -uy, ux                           # across
    cx, cy = x + ux * length / 2, y + uy * length / 2
    body = rrect(cx, cy, length / 2, width / 2, width * 0.45, rot)
    tx = x + ux * length * 0.35 + vx * thumb_side * width * 0.45
    ty = y + uy * length * 0.35 + vy * thumb_side * width * 0.45
    thumb = line(tx, ty, tx + ux * 1.6 + vx * thumb_side * 1.0, ty + uy * 1.6 + vy * thumb_side * 1.0, 1.8)
    hand(c, thumb | body)
    hand(c, body)
    for i in range(grooves):
        off = (i + 1) / (grooves + 1) - 0.5
        px, py = cx + vx * off * width, cy + vy * off * width
        crease(c, px + ux * length * 0.2, py + uy * length * 0.2,
               px + ux * (length / 2 - 0.6), py + uy * (length / 2 - 0.6))


def gesture_02(c):
    """偷笑: one hand held diagonally across the lower face."""
    flat_hand(c, 4.0, 22.6, 12.5, 4.4, -32, 2, 1)


def gesture_03(c):
    """疑问: fist bottom left, raised fist at the right, question mark above."""
    fist(c, 5.6, 20.8)
    crease(c, 4.6, 18.8, 4.6, 19.9)
    crease(c, 6.2, 18.8, 6.2, 19.9)
    hand(c, line(19.6, 24.5, 19.2, 16.0, 3.0))
    fist(c, 19.0, 14.0, 2.6, 2.3)
    crease(c, 18.0, 12.0, 18.0, 13.1)
    crease(c, 19.6, 12.0, 19.6, 13.1)
    q = [(19.3, 2.9), (19.4, 1.9), (20.4, 1.0), (22.0, 1.0), (23.0, 1.9), (23.0, 2.9),
         (21.5, 4.3), (21.5, 5.6)]
    if c.hd:
        q = smooth(q)    # the straight runs between these points show at 240 px
    c.prop("question")
    ink(c, q, 1.2, INK_BLACK)
    c.fill(blob(c, 21.5, 7.6, 0.75, 0.75, 0.35), INK_BLACK)


def gesture_04(c):
    """嘘嘘: one raised index finger in the lower middle."""
    hand(c, line(12.3, 19.0, 12.3, 13.6, 2.3))
    fist(c, 12.8, 20.8, 2.8, 2.3)
    hand(c, line(12.3, 19.5, 12.3, 13.6, 2.3))
    crease(c, 13.8, 18.8, 13.8, 20.0)


def gesture_05(c):
    """再见: one open hand raised at the bottom left."""
    px, py = 6.0, 18.2
    parts = [circle(px, py, 2.7), line(px, py, px + 0.6, 24.5, 3.2)]
    for ang, L in ((-150, 4.6), (-118, 5.4), (-90, 5.6), (-62, 5.0)):
        a = math.radians(ang)
        parts.append(line(px, py, px + math.cos(a) * L, py + math.sin(a) * L, 1.7))
    parts.append(line(px, py + 0.5, px + 4.2, py - 0.6, 1.8))
    hand(c, union(*parts))


def gesture_06(c):
    """挖鼻: one hand with a raised finger, right of centre."""
    hand(c, line(15.2, 18.4, 14.4, 13.4, 2.2))
    fist(c, 16.4, 20.4, 2.7, 2.3, -8)
    hand(c, line(15.2, 18.8, 14.4, 13.4, 2.2))
    crease(c, 17.4, 18.4, 17.6, 19.6)


def gesture_07(c):
    """鼓掌: two upright flat hands at the bottom left."""
    flat_hand(c, 3.6, 24.6, 10.0, 3.8, -98, 1, -1)
    flat_hand(c, 7.2, 24.6, 10.0, 3.8, -78, 1, 1)
    c.fill(line(10.8, 14.2, 11.8, 13.2, 0.7), OUT, 0.8)
    c.fill(line(11.2, 16.2, 12.6, 16.0, 0.7), OUT, 0.8)


def gesture_08(c):
    """哈欠: hand across the lower left, fist at the bottom right."""
    flat_hand(c, 2.6, 21.0, 10.5, 4.2, -20, 2, 1)
    fist(c, 19.8, 20.8)
    crease(c, 18.8, 18.8, 18.8, 19.9)
    crease(c, 20.4, 18.8, 20.4, 19.9)


def gesture_09(c):
    """鄙视: two thumbs-down hands at the bottom."""
    for sx in (-1, 1):
        x = CX + sx * 7.0
        tx = x - sx * 1.7
        thumb = line(tx, 18.0, tx + sx * 0.3, 21.9, 2.1)
        body = rrect(x, 17.4, 3.0, 2.5, 1.6)
        hand(c, thumb | body)
        hand(c, body)
        hand(c, line(tx, 19.6, tx + sx * 0.3, 21.9, 2.1))
        for k in (16.4, 18.3):
            crease(c, x - sx * 0.3, k, x + sx * 2.7, k)


def gesture_10(c):
    """委屈: two index fingers pointing at each other at the bottom."""
    for sx in (-1, 1):
        x = CX + sx * 7.8
        hand(c, line(x, 18.6, CX + sx * 2.6, 18.6, 1.8))
        fist(c, x, 20.8, 2.5, 2.4)
        hand(c, line(x - sx * 1.4, 18.6, CX + sx * 2.6, 18.6, 1.8))
        crease(c, x - sx * 1.6, 21.2, x + sx * 0.4, 21.2)


# ================================================================== main

def all_parts():
    g = globals()
    parts = []
    for prefix, first, count in (("eyes", 0, 30), ("gesture", 1, 10), ("face", 0, 23)):
        for i in range(first, first + count):
            name = "%s_%02d" % (prefix, i)
            parts.append((name, g[name]))
    return parts


HD_SCALE = 10             # the large set: 240 x 240, same drawing
HD_SS = 5                 # samples per axis on edge pixels of the large set


def canvas(name, scale=1, **kw):
    tag = "features" if name.startswith("face_") else "base"
    if scale == 1:
        return Canvas(SIZE, SIZE, tag=tag, **kw)
    return Canvas(SIZE * scale, SIZE * scale, scale, HD_SS, tag=tag, **kw)


def render(fn, scale=1):
    c = canvas(fn.__name__, scale)
    fn(c)
    return c.to_rgba8()


# ------------------------------------------------------------ motion layers
#
# The moving emoticons need each part split into layers that can move on
# their own: a face into the disc (stays put when the head turns), the
# features (slide across it) and its prop; eyes and gestures into base and
# prop.  Stacked with "over" from the bottom they give back the part.

def layer_stack(name):
    return ("head", "features", "prop") if name.startswith("face_") else ("base", "prop")


def over(layers):
    """Premultiplied "over" of float pixel lists, bottom first."""
    out = [[0.0, 0.0, 0.0, 0.0] for _ in range(len(layers[0]))]
    for lay in layers:
        for o, p in zip(out, lay):
            k = 1.0 - p[3]
            for i in range(4):
                o[i] = p[i] + o[i] * k
    return out


def unover(whole, below):
    """The top layer that, laid over below, gives whole.  Needed where a prop
    was drawn before something that partly covers it (a tear under its eye):
    the prop keeps only what shows of it, edges blended as they appear."""
    top = []
    for o, b in zip(whole, below):
        if max(abs(o[i] - b[i]) for i in range(4)) < 1e-9 or b[3] >= 1.0 - 1e-9:
            top.append([0.0, 0.0, 0.0, 0.0])
            continue
        a = max(0.0, min(1.0, (o[3] - b[3]) / (1.0 - b[3])))
        top.append([max(0.0, min(a, o[i] - (1.0 - a) * b[i])) for i in range(3)] + [a])
    return top


def split(name, c):
    """{suffix: float pixels} of the motion layers of a drawn part, or {} if
    the part has none (eyes and gestures without a prop)."""
    stack = [t for t in layer_stack(name) if t != "prop" or c.prop_kind]
    if len(stack) < 2:
        return {}
    layers = [c.layer_px(t) for t in stack]
    whole = over(layers)
    if any(abs(w[i] - p[i]) > 1e-6 for w, p in zip(whole, c.px) for i in range(4)):
        layers[-1] = unover(c.px, over(layers[:-1]))
    return dict(zip(stack, layers))


def draw_closed(name, fn, scale=1):
    c = canvas(name, scale, skip=("prop",), closed=True)
    fn(c)
    return c.to_rgba8()


def has_lids(name):
    return name.startswith("eyes_") and int(name[5:]) not in LIDLESS_EYES


def manifest(parts):
    """parts.txt: per part with a prop or an eye style, its prop kind and lids."""
    lines = ["# Motion layers of the emoticon parts, written by tools/art/draw_parts.py.",
             "# <part> <prop kind or -> <lids|lidless|->",
             "# prop kinds: zzz tear sweat question fright heart.  A face has _features",
             "# (every face shares face_head.png), a part with a prop _prop (and _base unless",
             "# a face), an eye style with lids _closed (its lids shut, without the prop), a",
             "# part with tears _drop (the drop that runs down them, not shown in the still)."]
    for name, fn in parts:
        c = canvas(name)
        fn(c)
        kind = c.prop_kind or "-"
        if name.startswith("eyes_"):
            lids = "lids" if has_lids(name) else "lidless"
        elif kind == "-" and not name.startswith("face_"):
            continue
        else:
            lids = "-"
        lines.append("%s %s %s" % (name, kind, lids))
    return "\n".join(lines) + "\n"


def motion_file_name(part, suffix):
    """Every face has the same disc, so the program carries it once, as face_head.png."""
    return "face_head.png" if suffix == "head" else "%s_%s.png" % (part, suffix)


def write_motion(d, name, fn, c, scale):
    """Writes the motion files of one drawn part into d; returns bytes written."""
    side = SIZE * scale
    total = 0
    pieces = split(name, c)
    pieces.update((tag, c.layer_px(tag)) for tag in sorted(c.asides))
    for suffix, px in pieces.items():
        out = motion_file_name(name, suffix)
        total += write_png(os.path.join(d, out), side, side, c.to_rgba8(px))
    if has_lids(name):
        total += write_png(os.path.join(d, name + "_closed.png"), side, side, draw_closed(name, fn, scale))
    return total


def main(argv):
    import argparse
    import time
    ap = argparse.ArgumentParser(description="Draw the emoticon parts.")
    ap.add_argument("outdir", nargs="?", help="output directory (default assets/parts); "
                    "the 240 x 240 set goes into its hd/ subdirectory, the motion layers "
                    "into motion/ and motion/hd/")
    ap.add_argument("--set", choices=("24", "240", "both"), default="both",
                    help="which set to draw (default both)")
    ap.add_argument("--only", nargs="*", default=None, metavar="NAME",
                    help="draw only these parts, e.g. eyes_07 face_02")
    args = ap.parse_args(argv[1:])
    root = os.path.abspath(os.path.join(HERE, "..", ".."))
    outdir = args.outdir or os.path.join(root, "assets", "parts")
    parts = all_parts()
    motion_dir = os.path.join(outdir, "motion")
    os.makedirs(motion_dir, exist_ok=True)
    with open(os.path.join(motion_dir, "parts.txt"), "w", newline="\n") as f:
        f.write(manifest(parts))
    if args.only:
        parts = [p for p in parts if p[0] in args.only]
    sets = []
    if args.set in ("24", "both"):
        sets.append((1, outdir, motion_dir))
    if args.set in ("240", "both"):
        sets.append((HD_SCALE, os.path.join(outdir, "hd"), os.path.join(motion_dir, "hd")))
    for scale, d, md in sets:
        os.makedirs(d, exist_ok=True)
        os.makedirs(md, exist_ok=True)
        side = SIZE * scale
        total = motion = 0
        t0 = time.time()
        for name, fn in parts:
            c = canvas(name, scale)
            fn(c)
            total += write_png(os.path.join(d, name + ".png"), side, side, c.to_rgba8())
            motion += write_motion(md, name, fn, c, scale)
        print("wrote %d parts %dx%d (%d bytes) to %s and their motion layers (%d bytes) to %s in %.1f s"
              % (len(parts), side, side, total, d, motion, md, time.time() - t0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
