"""A tiny vector shape library for drawing 24 x 24 emoticon parts.

Every shape is a signed distance function (negative inside, in design-grid
pixels) plus a bounding box.  The Canvas rasterises shapes at any multiple of
the 24 x 24 design grid, supersampling only the pixels along edges, which gives
clean anti-aliased edges without any external library.

Coordinates are continuous: pixel (i, j) covers [i, i+1) x [j, j+1), so the
centre of a 24 x 24 image is (12, 12) and the centre of pixel 12 is 12.5.
"""
import math

SS = 8                      # supersampling per axis at 24 x 24
_EDGE = 1.0                 # |distance| in canvas pixels beyond which a pixel is solid or empty
_HUGE = (-1e9, -1e9, 1e9, 1e9)


class Shape:
    __slots__ = ("f", "bbox")

    def __init__(self, f, bbox):
        self.f = f
        self.bbox = bbox

    def grow(self, r):
        """Offset outwards by r pixels (negative shrinks)."""
        f = self.f
        x0, y0, x1, y1 = self.bbox
        return Shape(lambda x, y: f(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))

    def ring(self, w):
        """A band of width w centred on the outline."""
        f = self.f
        h = w / 2.0
        x0, y0, x1, y1 = self.bbox
        return Shape(lambda x, y: abs(f(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))

    def __or__(self, o):
        f, g = self.f, o.f
        a, b = self.bbox, o.bbox
        return Shape(lambda x, y: min(f(x, y), g(x, y)),
                     (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])))

    def __and__(self, o):
        f, g = self.f, o.f
        a, b = self.bbox, o.bbox
        return Shape(lambda x, y: max(f(x, y), g(x, y)),
                     (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])))

    def __sub__(self, o):
        f, g = self.f, o.f
        return Shape(lambda x, y: max(f(x, y), -g(x, y)), self.bbox)


def union(*shapes):
    s = shapes[0]
    for t in shapes[1:]:
        s = s | t
    return s


# ---------------------------------------------------------------- primitives

def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, rot=0.0):
    """Axis radii rx, ry, rotated by rot degrees (clockwise on screen)."""
    if abs(rx - ry) < 1e-9:
        return circle(cx, cy, rx)
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    rx2, ry2 = rx * rx, ry * ry

    def f(x, y):
        dx, dy = x - cx, y - cy
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        k0 = math.hypot(u / rx, v / ry)
        if k0 < 1e-9:
            return -min(rx, ry)
        k1 = math.hypot(u / rx2, v / ry2)
        return k0 * (k0 - 1.0) / k1
    m = max(rx, ry)
    return Shape(f, (cx - m, cy - m, cx + m, cy + m))


def _seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / L))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def line(x0, y0, x1, y1, w=1.0):
    """Straight stroke of width w with round caps."""
    h = w / 2.0
    return Shape(lambda x, y: _seg_dist(x, y, x0, y0, x1, y1) - h,
                 (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h))


def polyline(pts, w=1.0):
    """Stroke through a list of points, width w, round joins and caps."""
    h = w / 2.0
    segs = list(zip(pts[:-1], pts[1:]))

    def f(x, y):
        return min(_seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - h
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def polygon(pts):
    """Filled simple polygon (any winding)."""
    n = len(pts)
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]

    def f(x, y):
        d = 1e9
        inside = False
        for (ax, ay), (bx, by) in edges:
            d = min(d, _seg_dist(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y):
                xc = ax + (y - ay) * (bx - ax) / (by - ay)
                if x < xc:
                    inside = not inside
        return -d if inside else d
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def rrect(cx, cy, hw, hh, r=0.0, rot=0.0):
    """Rounded rectangle, half sizes hw, hh, corner radius r, rotated rot degrees."""
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    bw, bh = hw - r, hh - r

    def f(x, y):
        dx, dy = x - cx, y - cy
        u = abs(dx * ca + dy * sa) - bw
        v = abs(-dx * sa + dy * ca) - bh
        out = math.hypot(max(u, 0.0), max(v, 0.0))
        return out + min(max(u, v), 0.0) - r
    m = math.hypot(hw, hh)
    return Shape(f, (cx - m, cy - m, cx + m, cy + m))


def halfplane(px, py, nx, ny):
    """Everything on the side of the line through (px, py) opposite to normal (nx, ny)."""
    L = math.hypot(nx, ny)
    nx, ny = nx / L, ny / L
    return Shape(lambda x, y: (x - px) * nx + (y - py) * ny, _HUGE)


def heart(cx, cy, s):
    """Heart of width about 2*s, centred on (cx, cy)."""
    r = s * 0.52
    lobes = circle(cx - s * 0.48, cy - s * 0.25, r) | circle(cx + s * 0.48, cy - s * 0.25, r)
    tip = polygon([(cx - s * 0.98, cy - s * 0.08), (cx + s * 0.98, cy - s * 0.08), (cx, cy + s * 0.95)])
    return lobes | tip


def drop(cx, cy, r, h, rot=0.0):
    """Teardrop: round bottom of radius r at (cx, cy), point h above it."""
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def tr(px, py):
        return (cx + px * ca - py * sa, cy + px * sa + py * ca)
    body = circle(cx, cy, r)
    k = r / h
    ang = math.asin(min(0.99, k))
    tx, ty = r * math.cos(ang), -r * math.sin(ang)
    tip = polygon([tr(-tx, ty), tr(0, -h), tr(tx, ty), tr(0, 0)])
    return body | tip


# ---------------------------------------------------------------- paths

def qbez(p0, p1, p2, n=12):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def cbez(p0, p1, p2, p3, n=16):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def arc(cx, cy, rx, ry, a0, a1, n=14):
    """Points along an elliptical arc; angles in degrees, 0 = right, 90 = down."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def spiral(cx, cy, r, turns, n=40, start=0.0, direction=1):
    out = []
    for i in range(n + 1):
        t = i / n
        a = math.radians(start) + direction * t * turns * 2 * math.pi
        out.append((cx + r * t * math.cos(a), cy + r * t * math.sin(a)))
    return out


# ---------------------------------------------------------------- canvas

def _rgb(c):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(3))


class Canvas:
    """Premultiplied-alpha float canvas.

    Shapes are always given in the 24 x 24 design grid; zoom > 1 renders
    the same drawing at zoom times the resolution (240 x 240 for zoom 10).
    Pixels whose centre lies more than one canvas pixel from an outline are
    solid or empty without sampling, so only the thin band along each edge is
    supersampled (ss x ss samples) and large canvases stay affordable.
    """

    def __init__(self, w=24, h=24, zoom=1, ss=SS, tag="base", skip=(), closed=False):
        self.w, self.h = w, h
        self.zoom = zoom
        self.ss = ss
        self.offs = [(k + 0.5) / ss for k in range(ss)]
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
        # Every fill also lands in the buffer of the layer named by the
        # current tag, so one pass yields the whole drawing and its layers.
        self.tag = tag
        self.order = []               # layer tags in the order they first drew
        self.layers = {}
        self.skip = frozenset(skip)   # layers left out of this drawing
        self.asides = set()           # layers drawn only for themselves
        self.closed = closed          # eyes drawn with their lids shut
        self.prop_kind = None

    @property
    def hd(self):
        return self.zoom > 1

    def layer(self, tag):
        """Fills from now on belong to layer tag; returns the previous tag."""
        prev, self.tag = self.tag, tag
        return prev

    def prop(self, kind):
        """Fills from now on belong to the part's prop, which moves on its
        own (kind: zzz, tear, sweat, question, fright or heart); returns the
        previous tag."""
        self.prop_kind = kind
        return self.layer("prop")

    def aside(self, tag):
        """Fills from now on belong to layer tag alone, a piece the motions
        bring in that the still part does not show (a tear's falling drop);
        returns the previous tag."""
        self.asides.add(tag)
        return self.layer(tag)

    def layer_px(self, tag):
        """Premultiplied float pixels of one layer (all empty if it never drew)."""
        if tag not in self.layers:
            return [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]
        return self.layers[tag]

    def coverage(self, shape, x, y):
        f = shape.f
        s = self.zoom
        d = f((x + 0.5) / s, (y + 0.5) / s)
        edge = _EDGE / s
        if d <= -edge:
            return 1.0
        if d >= edge:
            return 0.0
        n = 0
        offs = self.offs
        for oy in offs:
            sy = (y + oy) / s
            for ox in offs:
                if f((x + ox) / s, sy) <= 0.0:
                    n += 1
        return n / float(self.ss * self.ss)

    def fill(self, shape, colour, alpha=1.0):
        """Paint shape with colour (RGB 0-255 tuple or f(x, y) -> RGB) using "over"."""
        if self.tag in self.skip:
            return
        if self.tag not in self.layers:
            self.layers[self.tag] = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]
            self.order.append(self.tag)
        lay = self.layers[self.tag]
        s = self.zoom
        x0, y0, x1, y1 = shape.bbox
        xa = max(0, int(math.floor(x0 * s)) - 1)
        ya = max(0, int(math.floor(y0 * s)) - 1)
        xb = min(self.w, int(math.ceil(x1 * s)) + 1)
        yb = min(self.h, int(math.ceil(y1 * s)) + 1)
        for y in range(ya, yb):
            for x in range(xa, xb):
                cov = self.coverage(shape, x, y) * alpha
                if cov <= 0.0:
                    continue
                c = colour((x + 0.5) / s, (y + 0.5) / s) if callable(colour) else colour
                r, g, b = _rgb(c)
                k = 1.0 - cov
                i = y * self.w + x
                for p in (lay[i],) if self.tag in self.asides else (self.px[i], lay[i]):
                    p[0] = r * cov + p[0] * k
                    p[1] = g * cov + p[1] * k
                    p[2] = b * cov + p[2] * k
                    p[3] = cov + p[3] * k

    def to_rgba8(self, px=None):
        """Straight-alpha 8-bit RGBA of the drawing, or of the given
        premultiplied float pixels (a layer)."""
        out = bytearray()
        for r, g, b, a in (self.px if px is None else px):
            a8 = int(round(a * 255))
            if a8 <= 0:
                out += b"\0\0\0\0"
                continue
            out += bytes((min(255, int(round(r / a * 255))), min(255, int(round(g / a * 255))),
                          min(255, int(round(b / a * 255))), min(255, a8)))
        return bytes(out)
