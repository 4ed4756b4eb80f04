"""Advance widths of the DejaVu faces, read from the installed TrueType files,
so that banner titles can be fitted and wrapped. Falls back to average widths
when a face is not installed. Standard library only."""

import os
import struct

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts"]
FILES = {
    (False, False): "DejaVuSans.ttf",
    (True, False): "DejaVuSans-Bold.ttf",
    (False, True): "DejaVuSerif.ttf",
    (True, True): "DejaVuSerif-Bold.ttf",
}

_cache = {}


class Face:
    def __init__(self, data):
        tables = {}
        count = struct.unpack(">H", data[4:6])[0]
        for i in range(count):
            tag, _checksum, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.cmap = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, base):
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                return Face._format4(data, sub)
        return {}

    @staticmethod
    def _format4(data, sub):
        segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        ends = struct.unpack(">%dH" % segs, data[sub + 14:sub + 14 + 2 * segs])
        starts_at = sub + 16 + 2 * segs
        starts = struct.unpack(">%dH" % segs, data[starts_at:starts_at + 2 * segs])
        deltas = struct.unpack(">%dh" % segs, data[starts_at + 2 * segs:starts_at + 4 * segs])
        range_at = starts_at + 4 * segs
        ranges = struct.unpack(">%dH" % segs, data[range_at:range_at + 2 * segs])
        cmap = {}
        for s in range(segs):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                cmap[code] = glyph
        return cmap

    def width(self, text, size):
        total = 0
        for ch in text:
            glyph = self.cmap.get(ord(ch), 0)
            total += self.advances[min(glyph, len(self.advances) - 1)]
        return total * size / self.units


def face(bold, serif):
    key = (bold, serif)
    if key not in _cache:
        _cache[key] = None
        for folder in FONT_DIRS:
            path = os.path.join(folder, FILES[key])
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    _cache[key] = Face(f.read())
                break
    return _cache[key]


def estimate(text, size, bold, serif):
    total = 0.0
    for ch in text:
        if ch == " ":
            w = 0.32
        elif ch in ".,:;'!·-":
            w = 0.36
        elif ch.isdigit():
            w = 0.64
        elif ch.isupper():
            w = 0.76
        else:
            w = 0.64
        total += w
    return total * size * (1.1 if bold else 1.0) * (1.05 if serif else 1.0)


def text_width(text, size, bold=False, serif=False):
    f = face(bold, serif)
    if f is None:
        return estimate(text, size, bold, serif)
    return f.width(text, size)
