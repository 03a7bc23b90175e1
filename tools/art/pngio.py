"""Minimal PNG writer/reader for the emoticon part artwork (stdlib only).

The writer emits exactly IHDR, IDAT and IEND for 8-bit RGBA (colour type 6),
non-interlaced images and picks the per-image filter strategy that compresses
best, so the output is small and byte-for-byte reproducible.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(ftype, row, prev, bpp):
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if ftype == 0:
            p = 0
        elif ftype == 1:
            p = a
        elif ftype == 2:
            p = b
        elif ftype == 3:
            p = (a + b) // 2
        else:
            p = _paeth(a, b, c)
        out[i] = (x - p) & 0xFF
    return bytes(out)


def _filtered(rows, bpp, strategy):
    if strategy == 0:
        return b"".join(b"\0" + bytes(r) for r in rows)
    prev = bytes(len(rows[0]))
    out = bytearray()
    for row in rows:
        if strategy == "adaptive":
            best = None
            for ft in range(5):
                f = _filter_row(ft, row, prev, bpp)
                score = sum(v if v < 128 else 256 - v for v in f)
                if best is None or score < best[0]:
                    best = (score, ft, f)
            ft, f = best[1], best[2]
        else:
            ft = strategy
            f = _filter_row(ft, row, prev, bpp)
        out.append(ft)
        out += f
        prev = row
    return bytes(out)


def encode_png(width, height, rgba, strategies=(0, 1, 2, 3, 4, "adaptive")):
    """rgba: bytes of length width*height*4 (straight alpha).

    Tries each filter strategy and keeps the smallest result; large images
    (the contact sheet) can pass strategies=(0,) to stay fast.
    """
    assert len(rgba) == width * height * 4
    stride = width * 4
    rows = [rgba[y * stride:(y + 1) * stride] for y in range(height)]
    best = None
    for strategy in strategies:
        data = zlib.compress(_filtered(rows, 4, strategy), 9)
        if best is None or len(data) < len(best):
            best = data
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", best) + _chunk(b"IEND", b"")


def write_png(path, width, height, rgba, strategies=(0, 1, 2, 3, 4, "adaptive")):
    data = encode_png(width, height, rgba, strategies)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


class PngInfo:
    def __init__(self):
        self.width = self.height = 0
        self.bit_depth = self.colour_type = self.interlace = None
        self.chunks = []      # chunk type names in file order
        self.pixels = None    # list of rows, each a list of (r, g, b, a)


def read_png(path):
    """Decode an 8-bit RGBA / RGB non-interlaced PNG. Raises ValueError otherwise."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    info = PngInfo()
    pos = 8
    idat = bytearray()
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 4:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(body) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in %r" % kind)
        name = kind.decode("latin-1")
        info.chunks.append(name)
        payload = body[4:]
        if name == "IHDR":
            (info.width, info.height, info.bit_depth, info.colour_type,
             _comp, _filt, info.interlace) = struct.unpack(">IIBBBBB", payload)
        elif name == "IDAT":
            idat += payload
        pos += 12 + length
        if name == "IEND":
            break
    if info.bit_depth != 8 or info.colour_type not in (2, 6) or info.interlace != 0:
        raise ValueError("unsupported PNG layout")
    bpp = 4 if info.colour_type == 6 else 3
    raw = zlib.decompress(bytes(idat))
    stride = info.width * bpp
    if len(raw) != (stride + 1) * info.height:
        raise ValueError("bad image data size")
    prev = bytearray(stride)
    rows = []
    for y in range(info.height):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 0:
                p = 0
            elif ft == 1:
                p = a
            elif ft == 2:
                p = b
            elif ft == 3:
                p = (a + b) // 2
            elif ft == 4:
                p = _paeth(a, b, c)
            else:
                raise ValueError("bad filter type %d" % ft)
            line[i] = (line[i] + p) & 0xFF
        if bpp == 4:
            rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(info.width)])
        else:
            rows.append([tuple(line[x * 3:x * 3 + 3]) + (255,) for x in range(info.width)])
        prev = line
    info.pixels = rows
    return info
