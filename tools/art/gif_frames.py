"""Reads the frames of an animated GIF as the program writes them (stdlib only).

    read_gif_frames(path) -> (width, height, [(delay, rows of (r, g, b, a))])

Each frame is the whole picture as a viewer shows it at that moment: the
frame's rectangle laid over what the previous frame left (disposal 1) or
over the cleared area (disposal 2), transparent pixels letting through what
lies below.  Interlaced frames and disposal 3 are refused.
"""
import struct


def _lzw_decode(data, min_code_size, count):
    """The colour indices of one frame's image data, `count` of them."""
    clear = 1 << min_code_size
    end = clear + 1
    out = []
    table = []
    size = min_code_size + 1
    prev = None
    bits = value = 0
    pos = 0

    def reset():
        nonlocal table, size, prev
        table = [[i] for i in range(clear)] + [[], []]
        size = min_code_size + 1
        prev = None
    reset()
    while len(out) < count:
        while bits < size:
            if pos >= len(data):
                raise ValueError("image data ends early")
            value |= data[pos] << bits
            bits += 8
            pos += 1
        code = value & ((1 << size) - 1)
        value >>= size
        bits -= size
        if code == clear:
            reset()
            continue
        if code == end:
            break
        if prev is None:
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(prev + entry[:1])
        elif code == len(table):
            entry = prev + prev[:1]
            table.append(entry)
        else:
            raise ValueError("bad LZW code %d" % code)
        out += entry
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    if len(out) < count:
        raise ValueError("image data holds %d pixels, want %d" % (len(out), count))
    return out[:count]


def _palette(data, pos, flags):
    if not flags & 0x80:
        return None, pos
    n = 3 * (2 << (flags & 7))
    raw = data[pos:pos + n]
    return [tuple(raw[i:i + 3]) for i in range(0, n, 3)], pos + n


def _sub_blocks(data, pos):
    out = bytearray()
    while True:
        n = data[pos]
        pos += 1
        if n == 0:
            return bytes(out), pos
        out += data[pos:pos + n]
        pos += n


def read_gif_frames(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("%s: not a GIF file" % path)
    width, height, flags = struct.unpack("<HHB", data[6:11])
    palette, pos = _palette(data, 13, flags)
    canvas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    frames = []
    delay, transparent, disposal = 0, None, 0
    while pos < len(data):
        kind = data[pos]
        pos += 1
        if kind == 0x3B:
            break
        if kind == 0x21:
            label = data[pos]
            body, pos = _sub_blocks(data, pos + 1)
            if label == 0xF9 and len(body) >= 4:
                packed, delay, index = struct.unpack("<BHB", body[:4])
                disposal = (packed >> 2) & 7
                transparent = index if packed & 1 else None
            continue
        if kind != 0x2C:
            raise ValueError("%s: unexpected block 0x%02x" % (path, kind))
        left, top, w, h, flags = struct.unpack("<HHHHB", data[pos:pos + 9])
        if flags & 0x40:
            raise ValueError("%s: interlaced frame" % path)
        if disposal == 3:
            raise ValueError("%s: disposal 3 is not read" % path)
        colours, pos = _palette(data, pos + 9, flags)
        colours = colours or palette
        min_code_size = data[pos]
        body, pos = _sub_blocks(data, pos + 1)
        indices = _lzw_decode(body, min_code_size, w * h)
        for y in range(h):
            row = canvas[top + y]
            for x in range(w):
                i = indices[y * w + x]
                if i != transparent:
                    row[left + x] = colours[i] + (255,)
        frames.append((delay, [list(row) for row in canvas]))
        if disposal == 2:
            for y in range(h):
                canvas[top + y][left:left + w] = [(0, 0, 0, 0)] * w
        delay, transparent, disposal = 0, None, 0
    return width, height, frames
