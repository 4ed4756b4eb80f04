"""Small helpers for writing SVG by hand: colours, gradients, numbers.

Used by make_catalogue_art.py. Standard library only.
"""

import math


def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02X%02X%02X" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def light(colour, t):
    return mix(colour, "#FFFFFF", t)


def dark(colour, t):
    return mix(colour, "#10081C", t)


def num(v):
    """A coordinate with at most one decimal, no trailing zeros."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts(*coords):
    return " ".join(num(c) for c in coords)


def stops(pairs):
    out = []
    for item in pairs:
        offset, colour = item[0], item[1]
        opacity = item[2] if len(item) > 2 else None
        extra = "" if opacity is None else ' stop-opacity="%s"' % num_frac(opacity)
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (num_frac(offset), colour, extra))
    return "".join(out)


def num_frac(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return s if s else "0"


def lin(gid, pairs, x1=0, y1=0, x2=0, y2=1, user=None):
    if user:
        return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                '</linearGradient>' % (gid, num(user[0]), num(user[1]), num(user[2]), num(user[3]),
                                       stops(pairs)))
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, num_frac(x1), num_frac(y1), num_frac(x2), num_frac(y2), stops(pairs)))


def rad(gid, pairs, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    focus = ""
    if fx is not None:
        focus = ' fx="%s" fy="%s"' % ((num(fx), num(fy)) if user else (num_frac(fx), num_frac(fy)))
    if user:
        return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
                '</radialGradient>' % (gid, num(cx), num(cy), num(r), focus, stops(pairs)))
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
            % (gid, num_frac(cx), num_frac(cy), num_frac(r), focus, stops(pairs)))


def star_path(cx, cy, outer, inner, points=5, rotation=-90):
    parts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / points)
        parts.append("%s %s" % (num(cx + radius * math.cos(angle)), num(cy + radius * math.sin(angle))))
    return "M" + " L".join(parts) + "Z"


def sparkle_path(cx, cy, size, thin=0.18):
    """A four-pointed twinkle."""
    s, t = size, size * thin
    return ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ"
            % (num(cx), num(cy - s), num(cx + t), num(cy - t), num(cx + s), num(cy),
               num(cx + t), num(cy + t), num(cx), num(cy + s), num(cx - t), num(cy + t),
               num(cx - s), num(cy), num(cx - t), num(cy - t), num(cx), num(cy - s)))


class Rand:
    """A tiny deterministic generator so that the art is the same on every run."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def svg_document(width, height, defs, body, view_box=None):
    vb = view_box or "0 0 %d %d" % (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (width, height, vb, "".join(defs), body))


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))
