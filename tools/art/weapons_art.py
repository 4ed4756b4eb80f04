"""Weapon pictures. Swords, claymores, bows and polearms stand upright in a
400x1000 picture (tip at the top); catalysts are 600x600. The background is
transparent except for a glow whose colour and strength follow the rarity.

weapon_group(weapon, rarity, prefix) -> (defs, body, width, height)
weapon_svg(weapon, rarity) -> document
"""

import math

from svgkit import dark, light, lin, num, pts, rad, sparkle_path, star_path, svg_document, Rand

AURA = {3: ("#9CC2FF", 0.16), 4: ("#B58CFF", 0.42), 5: ("#FFD27A", 0.55)}
GOLD = ["#FFF6D0", "#F2C14E", "#A8701A"]


class W:
    def __init__(self, prefix, weapon, rarity):
        self.p = prefix
        self.defs = []
        self.out = []
        self.art = weapon["art"]
        self.rarity = rarity
        self.metal = self.art["metal"]
        self.accent = self.art["accent"]
        self.gem = self.art.get("gem")
        self.rnd = Rand(sum(ord(c) for c in weapon["id"]))

    def id(self, name):
        return self.p + name

    def url(self, name):
        return "url(#%s%s)" % (self.p, name)

    def path(self, d, fill, stroke=None, width=3, extra=""):
        s = '<path d="%s" fill="%s"' % (d, fill)
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, num(width))
        self.out.append(s + extra + "/>")

    def stroke(self, d, colour, width, extra=""):
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                        'stroke-linejoin="round"%s/>' % (d, colour, num(width), extra))

    def trim_fill(self):
        """Guards and fittings: gold on five-stars, the accent colour otherwise."""
        gid = "trim"
        if not any(('id="%strim"' % self.p) in d for d in self.defs):
            if self.rarity == 5:
                self.defs.append(lin(self.id(gid), [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])], x1=0, y1=0, x2=1, y2=1))
            else:
                self.defs.append(lin(self.id(gid), [(0, light(self.accent, 0.35)), (0.5, self.accent),
                                                    (1, dark(self.accent, 0.45))], x1=0, y1=0, x2=1, y2=1))
        return self.url(gid)

    def trim_line(self):
        return dark(GOLD[2], 0.35) if self.rarity == 5 else dark(self.accent, 0.6)

    def gem_at(self, x, y, r):
        if not self.gem:
            self.out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                            % (num(x), num(y), num(r * 0.6), dark(self.metal, 0.2), dark(self.metal, 0.6)))
            return
        gid = self.id("gem%d" % len(self.defs))
        self.defs.append(rad(gid, [(0, "#FFFFFF"), (0.35, light(self.gem, 0.3)), (1, dark(self.gem, 0.35))],
                             cx=0.38, cy=0.32, r=0.75))
        if self.rarity >= 4:
            hid = gid + "h"
            self.defs.append(rad(hid, [(0, self.gem, 0.8), (1, self.gem, 0)]))
            self.out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (num(x), num(y), num(r * 2.6), hid))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" stroke="%s" stroke-width="2.5"/>'
                        % (num(x), num(y), num(r), gid, light(self.gem, 0.6) if self.rarity == 5 else
                           dark(self.gem, 0.5)))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.8"/>'
                        % (num(x - r * 0.35), num(y - r * 0.35), num(r * 0.28)))


def aura(w, cx, cy, rx, ry):
    colour, strength = AURA[w.rarity]
    w.defs.append(rad(w.id("aura"), [(0, light(colour, 0.4), strength), (0.5, colour, strength * 0.5),
                                     (1, colour, 0)]))
    w.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (num(cx), num(cy), num(rx), num(ry),
                                                                          w.url("aura")))
    if w.rarity == 5:
        rays = []
        for i in range(12):
            a = math.radians(i * 30 + 8)
            a2 = math.radians(i * 30 + 14)
            rays.append("M%s L%s L%sZ" % (pts(cx, cy), pts(cx + rx * 1.2 * math.cos(a), cy + ry * 1.2 * math.sin(a)),
                                         pts(cx + rx * 1.2 * math.cos(a2), cy + ry * 1.2 * math.sin(a2))))
        w.defs.append(rad(w.id("rays"), [(0, "#FFF4C8", 0.4), (0.6, "#FFE6A0", 0.12), (1, "#FFE6A0", 0)],
                          cx=cx, cy=cy, r=max(rx, ry) * 1.1, user=True))
        w.out.append('<path d="%s" fill="%s"/>' % ("".join(rays), w.url("rays")))


def sparkles(w, area, count):
    if w.rarity < 4:
        return
    x0, y0, x1, y1 = area
    colour = "#FFF6D8" if w.rarity == 5 else "#EEE2FF"
    for _ in range(count):
        x, y = w.rnd.uniform(x0, x1), w.rnd.uniform(y0, y1)
        s = w.rnd.uniform(6, 15)
        w.out.append('<path d="%s" fill="%s" opacity="%.2f"/>' % (sparkle_path(x, y, s), colour, w.rnd.uniform(0.5, 1)))


# --------------------------------------------------------------------------------------
# blades: swords and claymores

def blade(w, kind, half, tip, base):
    cx = 200
    m = w.metal
    w.defs.append(lin(w.id("blade"), [(0, "#FFFFFF"), (0.38, light(m, 0.25)), (0.5, m), (1, dark(m, 0.45))],
                      x1=0, y1=0, x2=1, y2=0))
    fill = w.url("blade")
    edge = dark(m, 0.65)
    if kind == "curved":
        d = ("M%s Q%s %s L%s Q%s %s Q%s %sZ" % (pts(cx + 40, tip), pts(cx + half + 60, tip + 260),
                                               pts(cx + half, base), pts(cx - half, base),
                                               pts(cx - half + 20, tip + 320), pts(cx + 10, tip + 90),
                                               pts(cx + 26, tip + 30), pts(cx + 40, tip)))
    elif kind == "leaf":
        d = ("M%s C%s %s C%s %s L%s C%s %s C%s %sZ" % (
            pts(cx, tip), pts(cx + half * 0.9, tip + 90, cx + half * 1.5, tip + 220), pts(cx + half * 1.2, tip + 330),
            pts(cx + half * 0.8, base - 120, cx + half * 0.7, base - 40), pts(cx + half * 0.8, base),
            pts(cx - half * 0.8, base),
            pts(cx - half * 0.7, base - 40, cx - half * 0.8, base - 120), pts(cx - half * 1.2, tip + 330),
            pts(cx - half * 1.5, tip + 220, cx - half * 0.9, tip + 90), pts(cx, tip)))
    elif kind == "cleaver":
        d = ("M%s L%s L%s L%s L%s L%s L%sZ" % (pts(cx - half, tip + 50), pts(cx + half * 0.2, tip + 20),
                                              pts(cx + half, tip), pts(cx + half, base - 60), pts(cx + half * 0.85, base),
                                              pts(cx - half, base), pts(cx - half * 1.05, tip + 120)))
    elif kind == "flame":
        # a wavy flamberge edge, the same on both sides
        right, left = [], []
        steps = 28
        for i in range(steps + 1):
            y = tip + 70 + (base - tip - 70) * i / steps
            taper = min(1.0, 0.55 + i / steps * 1.4)
            x = half * taper * (0.86 + 0.16 * math.sin(i / steps * math.pi * 7))
            right.append((cx + x, y))
            left.append((cx - x, y))
        d = "M%s " % pts(cx, tip) + " ".join("L%s" % pts(x, y) for x, y in right + left[::-1]) + "Z"
    elif kind == "broad":
        d = ("M%s L%s L%s L%s L%s L%s L%sZ" % (pts(cx, tip), pts(cx + half, tip + 110), pts(cx + half * 0.92, base - 160),
                                              pts(cx + half * 1.08, base - 70), pts(cx + half, base),
                                              pts(cx - half, base), pts(cx - half * 1.08, base - 70))
             ).replace("Z", " L%s L%sZ" % (pts(cx - half * 0.92, base - 160), pts(cx - half, tip + 110)))
    else:  # straight
        d = "M%s L%s L%s L%s L%sZ" % (pts(cx, tip), pts(cx + half, tip + 80), pts(cx + half, base),
                                      pts(cx - half, base), pts(cx - half, tip + 80))
    w.path(d, fill, edge, 3.5)
    # fuller and edge light
    off = 24 if kind == "curved" else 0
    w.stroke("M%s L%s" % (pts(cx + off * 0.3, base - 30), pts(cx + off * 0.8, tip + 150)), dark(m, 0.3), half * 0.22,
             ' opacity="0.45"')
    w.stroke("M%s L%s" % (pts(cx - half * 0.55, base - 20), pts(cx - half * 0.45 + off, tip + 120)), "#FFFFFF", 3,
             ' opacity="0.7"')
    if w.rarity >= 4:
        colour = w.gem or w.accent
        for i in range(3 if w.rarity == 4 else 5):
            y = base - 80 - i * 70
            w.path("M%s L%s L%s L%sZ" % (pts(cx + off * 0.35, y - 12), pts(cx + off * 0.35 + 7, y),
                                         pts(cx + off * 0.35, y + 12), pts(cx + off * 0.35 - 7, y)),
                   light(colour, 0.3), extra=' opacity="0.9"')


def hilt(w, base, guard_half, grip_half, grip_end):
    cx = 200
    tf = w.trim_fill()
    tl = w.trim_line()
    g = guard_half
    if w.rarity == 5:
        d = ("M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (
            pts(cx - g, base - 30), pts(cx - g * 0.7, base - 4), pts(cx - g * 0.4, base - 10),
            pts(cx - g * 0.2, base - 26), pts(cx, base - 34), pts(cx + g * 0.2, base - 26), pts(cx + g * 0.4, base - 10),
            pts(cx + g * 0.7, base - 4), pts(cx + g, base - 30),
            pts(cx + g * 0.9, base + 30), pts(cx + g * 0.3, base + 26),
            pts(cx, base + 46), pts(cx - g * 0.3, base + 26),
            pts(cx - g * 0.9, base + 30), pts(cx - g, base - 30)))
    elif w.rarity == 4:
        d = ("M%s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (pts(cx - g, base - 16), pts(cx - g * 0.5, base - 2),
                                                  pts(cx, base - 14), pts(cx + g * 0.5, base - 2), pts(cx + g, base - 16),
                                                  pts(cx + g * 0.6, base + 34), pts(cx, base + 26),
                                                  pts(cx - g * 0.6, base + 34), pts(cx - g, base - 16)))
    else:
        d = "M%s L%s L%s L%sZ" % (pts(cx - g, base - 8), pts(cx + g, base - 8), pts(cx + g * 0.9, base + 18),
                                  pts(cx - g * 0.9, base + 18))
    # grip with a leather wrap
    wrap = dark(w.accent, 0.35) if w.rarity < 5 else dark(w.accent, 0.2)
    w.defs.append(lin(w.id("grip"), [(0, light(wrap, 0.25)), (1, dark(wrap, 0.4))], x1=0, y1=0, x2=1, y2=0))
    w.path("M%s L%s L%s L%sZ" % (pts(cx - grip_half, base + 10), pts(cx + grip_half, base + 10),
                                 pts(cx + grip_half * 0.9, grip_end), pts(cx - grip_half * 0.9, grip_end)),
           w.url("grip"), dark(wrap, 0.6), 2.5)
    lines = []
    y = base + 34
    while y < grip_end - 10:
        lines.append("M%s L%s" % (pts(cx - grip_half * 0.9, y + 8), pts(cx + grip_half * 0.9, y - 6)))
        y += 22
    w.stroke("".join(lines), light(wrap, 0.35), 2.5, ' opacity="0.7"')
    w.path(d, tf, tl, 3)
    w.gem_at(cx, base + 6, 14 if w.rarity == 5 else 11)
    # pommel
    w.path("M%s L%s L%s L%sZ" % (pts(cx, grip_end - 6), pts(cx + grip_half + 12, grip_end + 22), pts(cx, grip_end + 52),
                                 pts(cx - grip_half - 12, grip_end + 22)), tf, tl, 3)
    w.gem_at(cx, grip_end + 22, 8)
    if w.rarity == 5:
        w.path("M%s Q%s %s Q%s %sZ" % (pts(cx, grip_end + 50), pts(cx + 20, grip_end + 80), pts(cx, grip_end + 96),
                                      pts(cx - 20, grip_end + 80), pts(cx, grip_end + 50)), w.gem or GOLD[1],
               tl, 2, ' opacity="0.9"')


def sword_like(w, weapon):
    claymore = weapon["type"] == "Claymore"
    kind = w.art["kind"]
    aura(w, 200, 420, 200, 470)
    if claymore:
        blade(w, kind, 50, 50, 650)
        hilt(w, 650, 130, 20, 880)
    else:
        blade(w, kind, 28, 40, 680)
        hilt(w, 680, 92, 14, 880)
    sparkles(w, (40, 60, 360, 900), 7)


# --------------------------------------------------------------------------------------
# bows

def cubic(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def limb(points, thick0, thick1):
    left, right = [], []
    n = len(points)
    for i, (x, y) in enumerate(points):
        x0, y0 = points[max(i - 1, 0)]
        x1, y1 = points[min(i + 1, n - 1)]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length, dx / length
        t = thick0 + (thick1 - thick0) * i / (n - 1)
        left.append((x + nx * t, y + ny * t))
        right.append((x - nx * t, y - ny * t))
    pts_all = left + right[::-1]
    return "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in pts_all) + "Z"


def bow(w, weapon):
    kind = w.art["kind"]
    aura(w, 210, 500, 200, 480)
    wood = w.metal
    w.defs.append(lin(w.id("limb"), [(0, light(wood, 0.35)), (0.5, wood), (1, dark(wood, 0.45))],
                      x1=0, y1=0, x2=1, y2=0))
    bulge = {"crescent": 330, "recurve": 300, "wing": 310}.get(kind, 300)
    tips = []
    limbs = []
    for sign in (-1, 1):
        grip = (240, 500 + sign * 60)
        tip = (150, 500 + sign * 460)
        c1 = (bulge, 500 + sign * 160)
        c2 = (bulge - 20, 500 + sign * 380)
        pts_list = [cubic(grip, c1, c2, tip, t / 18.0) for t in range(19)]
        if kind == "recurve":
            hook = [(tip[0] - 6, tip[1] + sign * 14), (tip[0] + 4, tip[1] + sign * 30)]
            pts_list = pts_list + hook
            tips.append(pts_list[-3])
        else:
            tips.append(tip)
        limbs.append(limb(pts_list, 17, 5))
    for d in limbs:
        w.path(d, w.url("limb"), dark(wood, 0.65), 3)
    # string
    w.stroke("M%s L%s" % (pts(*tips[0]), pts(*tips[1])), "#F6F0E0", 2.5, ' opacity="0.9"')
    # decorations along the limbs
    tf = w.trim_fill()
    tl = w.trim_line()
    if kind == "wing" and w.rarity >= 3:
        for sign in (-1, 1):
            for i in range(3 if w.rarity < 5 else 5):
                y = 500 + sign * (150 + i * 55)
                x = bulge - 30 - i * 12
                w.path("M%s Q%s %s Q%s %sZ" % (pts(x, y), pts(x + 70, y + sign * 10), pts(x + 90, y + sign * 50),
                                              pts(x + 30, y + sign * 30), pts(x, y)),
                       light(w.accent, 0.5), dark(w.accent, 0.4), 2)
    if w.rarity >= 4:
        for sign in (-1, 1):
            p = cubic((240, 500 + sign * 60), (bulge, 500 + sign * 160), (bulge - 20, 500 + sign * 380),
                      (150, 500 + sign * 460), 0.55)
            w.path("M%s L%s L%s L%sZ" % (pts(p[0] - 22, p[1]), pts(p[0], p[1] - 16), pts(p[0] + 22, p[1]),
                                         pts(p[0], p[1] + 16)), tf, tl, 2.5)
        for tx, ty in tips:
            w.out.append('<circle cx="%s" cy="%s" r="9" fill="%s" stroke="%s" stroke-width="2"/>'
                         % (num(tx), num(ty), tf, tl))
    # grip
    w.path("M%s Q%s %s L%s Q%s %sZ" % (pts(222, 420), pts(262, 416), pts(268, 440), pts(268, 560),
                                     pts(262, 584), pts(222, 580)), tf, tl, 3)
    w.path("M226 446H262V554H226Z", dark(w.accent, 0.3), dark(w.accent, 0.6), 2)
    w.stroke("M226 466L262 458M226 490L262 482M226 514L262 506M226 538L262 530", light(w.accent, 0.3), 2.5)
    w.gem_at(244, 500, 13 if w.rarity == 5 else 10)
    if w.rarity == 5:
        w.path("M%s Q%s %s Q%s %sZ" % (pts(268, 470), pts(330, 500), pts(268, 530), pts(300, 500), pts(268, 470)),
               tf, tl, 2.5)
    sparkles(w, (40, 60, 360, 940), 7)


# --------------------------------------------------------------------------------------
# polearms

def polearm(w, weapon):
    kind = w.art["kind"]
    cx = 200
    aura(w, 200, 300, 190, 320)
    shaft = dark(w.accent, 0.15)
    w.defs.append(lin(w.id("shaft"), [(0, light(shaft, 0.35)), (0.5, shaft), (1, dark(shaft, 0.5))],
                      x1=0, y1=0, x2=1, y2=0))
    w.path("M%s L%s L%s L%sZ" % (pts(cx - 10, 250), pts(cx + 10, 250), pts(cx + 9, 975), pts(cx - 9, 975)),
           w.url("shaft"), dark(shaft, 0.6), 2.5)
    tf, tl = w.trim_fill(), w.trim_line()
    for y in (470, 640, 900):
        w.path("M%s L%s L%s L%sZ" % (pts(cx - 14, y), pts(cx + 14, y), pts(cx + 14, y + 16), pts(cx - 14, y + 16)),
               tf, tl, 2)
    w.path("M%s L%s L%s Q%s %s Q%s %sZ" % (pts(cx - 12, 960), pts(cx + 12, 960), pts(cx + 10, 980), pts(cx + 4, 992),
                                           pts(cx, 994), pts(cx - 4, 992), pts(cx - 10, 980)), tf, tl, 2)
    m = w.metal
    w.defs.append(lin(w.id("head"), [(0, "#FFFFFF"), (0.4, light(m, 0.2)), (0.55, m), (1, dark(m, 0.45))],
                      x1=0, y1=0, x2=1, y2=0))
    hf, he = w.url("head"), dark(m, 0.65)
    if kind == "glaive":
        w.path("M%s Q%s %s Q%s %s L%s L%s Q%s %sZ" % (pts(cx - 12, 250), pts(cx - 30, 150), pts(cx + 10, 30),
                                                     pts(cx + 110, 120), pts(cx + 70, 240), pts(cx + 16, 262),
                                                     pts(cx + 16, 250), pts(cx + 30, 180), pts(cx - 12, 250)), hf, he, 3)
        w.stroke("M%s Q%s %s" % (pts(cx + 4, 220), pts(cx + 10, 120), pts(cx + 30, 70)), "#FFFFFF", 3, ' opacity="0.7"')
    elif kind == "halberd":
        w.path("M%s L%s L%s L%sZ" % (pts(cx, 20), pts(cx + 16, 110), pts(cx, 250), pts(cx - 16, 110)), hf, he, 3)
        w.path("M%s Q%s %s Q%s %s Q%s %s L%sZ" % (pts(cx + 10, 140), pts(cx + 90, 110), pts(cx + 130, 150),
                                                 pts(cx + 110, 210), pts(cx + 130, 270), pts(cx + 80, 250),
                                                 pts(cx + 10, 230), pts(cx + 10, 140)), hf, he, 3)
        w.path("M%s Q%s %s L%sZ" % (pts(cx - 10, 160), pts(cx - 70, 150), pts(cx - 90, 110), pts(cx - 10, 210)),
               hf, he, 3)
    elif kind == "trident":
        w.path("M%s L%s L%s L%sZ" % (pts(cx, 20), pts(cx + 14, 90), pts(cx + 8, 240), pts(cx - 8, 240)), hf, he, 3)
        for s in (-1, 1):
            w.path("M%s Q%s %s L%s L%s Q%s %s L%sZ" % (
                pts(cx + s * 10, 240), pts(cx + s * 70, 230), pts(cx + s * 74, 110), pts(cx + s * 64, 60),
                pts(cx + s * 88, 100), pts(cx + s * 94, 250), pts(cx + s * 40, 270), pts(cx + s * 8, 266)), hf, he, 3)
    else:  # spear
        w.path("M%s C%s %s C%s %s L%s C%s %s C%s %sZ" % (
            pts(cx, 24), pts(cx + 20, 70, cx + 46, 140), pts(cx + 40, 190),
            pts(cx + 34, 220, cx + 16, 240), pts(cx + 12, 256), pts(cx - 12, 256),
            pts(cx - 16, 240, cx - 34, 220), pts(cx - 40, 190),
            pts(cx - 46, 140, cx - 20, 70), pts(cx, 24)), hf, he, 3)
        w.stroke("M%s L%s" % (pts(cx, 240), pts(cx, 60)), dark(m, 0.3), 5, ' opacity="0.4"')
        w.stroke("M%s Q%s %s" % (pts(cx - 20, 200), pts(cx - 28, 140), pts(cx - 6, 60)), "#FFFFFF", 3, ' opacity="0.7"')
    # collar, gem and tassel
    w.path("M%s L%s L%s L%sZ" % (pts(cx - 26, 248), pts(cx + 26, 248), pts(cx + 18, 290), pts(cx - 18, 290)),
           tf, tl, 3)
    w.gem_at(cx, 268, 12 if w.rarity == 5 else 9)
    if w.rarity >= 4:
        rib = w.gem or w.accent
        w.path("M%s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (pts(cx - 8, 292), pts(cx - 70, 360), pts(cx - 50, 470),
                                                    pts(cx - 80, 520), pts(cx - 30, 560), pts(cx - 40, 460),
                                                    pts(cx - 20, 400), pts(cx - 4, 340), pts(cx - 8, 292)),
               light(rib, 0.2), dark(rib, 0.45), 2.5)
    sparkles(w, (40, 20, 360, 600), 7)


# --------------------------------------------------------------------------------------
# catalysts (600x600)

def catalyst(w, weapon):
    kind = w.art["kind"]
    aura(w, 300, 300, 290, 290)
    tf, tl = w.trim_fill(), w.trim_line()
    if kind == "tome":
        cover = w.metal
        w.defs.append(lin(w.id("cover"), [(0, light(cover, 0.3)), (1, dark(cover, 0.45))], x1=0, y1=0, x2=1, y2=1))
        g = '<g transform="rotate(-8 300 300)">'
        w.out.append(g)
        w.path("M170 120H430Q446 120 446 136V470Q446 486 430 486H170Z", "#F6EEDC", "#8A7A5A", 2.5)
        w.stroke("M180 478H436M180 470H436M180 462H436", "#C8B890", 2)
        w.path("M150 110H420Q440 110 440 130V460Q440 480 420 480H150Q136 480 136 466V124Q136 110 150 110Z",
               w.url("cover"), dark(cover, 0.65), 3.5)
        w.path("M136 124Q136 110 150 110H176V480H150Q136 480 136 466Z", dark(cover, 0.25), dark(cover, 0.65), 2.5)
        for y in (150, 440):
            w.stroke("M140 %dH176" % y, tf, 6)
        for (x, y, sx, sy) in ((440, 110, -1, 1), (440, 480, -1, -1)):
            w.path("M%s L%s L%sZ" % (pts(x, y), pts(x + sx * 50, y), pts(x, y + sy * 50)), tf, tl, 2)
        if w.rarity >= 4:
            w.out.append('<circle cx="308" cy="295" r="86" fill="none" stroke="%s" stroke-width="6"/>' % tf)
            w.path(star_path(308, 295, 70, 28, 8), "none", tl, 2)
        else:
            w.out.append('<rect x="250" y="240" width="116" height="110" rx="10" fill="none" stroke="%s" '
                         'stroke-width="5"/>' % w.accent)
        w.gem_at(308, 295, 30 if w.rarity == 5 else 24)
        w.out.append("</g>")
        if w.rarity >= 4:
            for i, (x, y, r) in enumerate(((480, 150, -14), (110, 200, 12), (500, 420, 8))):
                w.path("M%s L%s L%s L%sZ" % (pts(x, y), pts(x + 46, y + 6), pts(x + 42, y + 62), pts(x - 4, y + 56)),
                       "#FFF8E8", "#C8B890", 2, ' opacity="0.85" transform="rotate(%d %s %s)"' % (r, num(x), num(y)))
    elif kind == "lantern":
        w.stroke("M300 40Q330 40 330 70Q330 96 300 100Q270 96 270 70Q270 40 300 40Z", tl, 12)
        w.stroke("M300 40Q330 40 330 70Q330 96 300 100Q270 96 270 70Q270 40 300 40Z", tf, 6)
        w.path("M220 130H380L404 170H196Z", tf, tl, 3)
        glow = w.gem or "#FFD27A"
        w.defs.append(rad(w.id("flame"), [(0, "#FFFFFF"), (0.3, light(glow, 0.4)), (0.8, glow, 0.6), (1, glow, 0)]))
        w.out.append('<circle cx="300" cy="310" r="200" fill="%s" opacity="0.6"/>' % w.url("flame"))
        w.path("M210 170H390L410 440H190Z", light(glow, 0.55), tl, 3, ' fill-opacity="0.55"')
        w.path("M300 220C330 270 350 300 340 350C334 384 316 400 300 400C284 400 262 384 260 350C258 310 290 290 300 220Z",
               "#FFFFFF", light(glow, 0.2), 3)
        for x in (250, 300, 350):
            w.stroke("M%d 176L%d 436" % (x, x + (x - 300) // 10), tl, 4)
        w.path("M180 440H420L400 490H200Z", tf, tl, 3)
        w.path("M230 490H370L340 540H260Z", tf, tl, 3)
        w.gem_at(300, 150, 12)
        w.gem_at(300, 515, 12)
    else:  # orb
        core = w.gem or w.metal
        w.defs.append(rad(w.id("orb"), [(0, "#FFFFFF"), (0.3, light(core, 0.45)), (0.8, core), (1, dark(core, 0.5))],
                          cx=0.38, cy=0.32, r=0.75))
        w.path("M160 470Q300 560 440 470L410 520Q300 580 190 520Z", tf, tl, 3)
        w.stroke("M200 420Q300 500 400 420", tf, 10)
        w.out.append('<circle cx="300" cy="290" r="140" fill="%s" stroke="%s" stroke-width="4"/>'
                     % (w.url("orb"), light(core, 0.5)))
        w.out.append('<ellipse cx="250" cy="230" rx="60" ry="34" fill="#FFFFFF" opacity="0.35" '
                     'transform="rotate(-30 250 230)"/>')
        if w.rarity >= 4:
            w.out.append('<ellipse cx="300" cy="290" rx="220" ry="56" fill="none" stroke="%s" stroke-width="9" '
                         'transform="rotate(-16 300 290)"/>' % tf)
            w.path(star_path(300, 290, 56, 22), light(core, 0.6), extra=' opacity="0.6"')
            for s in (-1, 1):
                w.path("M%s Q%s %s Q%s %s Q%s %sZ" % (pts(300 + s * 120, 200), pts(300 + s * 220, 120),
                                                     pts(300 + s * 260, 150), pts(300 + s * 220, 190),
                                                     pts(300 + s * 240, 230), pts(300 + s * 180, 240),
                                                     pts(300 + s * 120, 200)), tf, tl, 2.5)
        else:
            w.out.append('<circle cx="300" cy="290" r="150" fill="none" stroke="%s" stroke-width="6"/>' % w.accent)
    sparkles(w, (40, 40, 560, 560), 8)


def weapon_group(weapon, rarity, prefix="w"):
    w = W(prefix, weapon, rarity)
    t = weapon["type"]
    if t == "Catalyst":
        catalyst(w, weapon)
        size = (600, 600)
    elif t == "Bow":
        bow(w, weapon)
        size = (400, 1000)
    elif t == "Polearm":
        polearm(w, weapon)
        size = (400, 1000)
    else:
        sword_like(w, weapon)
        size = (400, 1000)
    return w.defs, "".join(w.out), size[0], size[1]


def weapon_svg(weapon, rarity):
    defs, body, width, height = weapon_group(weapon, rarity)
    return svg_document(width, height, defs, body)
