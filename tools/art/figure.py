"""Draws one character, full body, in a 900x1000 frame (centre line x = 450,
feet near y = 985). A character is described by a "look" dict (its keys are
listed above the character tables of make_catalogue_art.py); every gradient id
is prefixed so that several figures can share one document.

figure(look, element, prefix) -> (defs, body)
"""

import math

from svgkit import dark, light, lin, mix, num, pts, rad, sparkle_path, star_path, Rand

CX = 450
NECK = (450, 345)          # the head is scaled about this point

SKINS = {
    "fair": "#FFE4D6",
    "rose": "#FBD3C2",
    "warm": "#F1C29E",
    "olive": "#D9A878",
    "tan": "#C08660",
    "deep": "#8E5A3C",
}

BODIES = {
    # shoulder y, shoulder half width, chest half, waist y, waist half, hip y, hip half,
    # upper arm, forearm, sleeve width
    "f": dict(sy=382, sh=72, ch=58, wy=528, wh=44, hy=598, hh=60, ua=116, fa=106, aw=28),
    "m": dict(sy=386, sh=90, ch=76, wy=548, wh=58, hy=612, hh=64, ua=124, fa=114, aw=34),
}

POSES = {
    # (upper arm, forearm): degrees from straight down, positive = away from the body
    "down": (9, 3),
    "hip": (34, -62),
    "raise": (138, 168),
    "cast": (72, 96),
    "chest": (18, -142),
    "front": (14, -70),
    "low": (26, 38),
    "up": (160, 178),
}


class Doc:
    """Collects defs and body parts of one figure."""

    def __init__(self, prefix):
        self.p = prefix
        self.defs = []
        self.parts = []

    def id(self, name):
        return "%s%s" % (self.p, name)

    def url(self, name):
        return "url(#%s%s)" % (self.p, name)

    def add(self, text):
        self.parts.append(text)


def path(d, fill, stroke=None, width=3, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, num(width))
    return s + extra + "/>"


def line_stroke(d, colour, width, extra=""):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (d, colour, num(width), extra)


def arm_points(side, body, pose):
    """Shoulder, elbow and hand of one arm; side -1 is the viewer's left."""
    upper, fore = POSES[pose]
    sx = CX + side * (body["sh"] - 12)
    sy = body["sy"] + 16
    a = math.radians(upper)
    ex = sx + side * math.sin(a) * body["ua"]
    ey = sy + math.cos(a) * body["ua"]
    b = math.radians(fore)
    hx = ex + side * math.sin(b) * body["fa"]
    hy = ey + math.cos(b) * body["fa"]
    return (sx, sy), (ex, ey), (hx, hy)


# --------------------------------------------------------------------------------------
# hair

FRINGES = {
    # quadratic segments (control, point) from the right temple to the left one
    "swept": [(512, 240, 504, 252), (504, 222, 496, 194), (488, 228, 468, 244), (470, 214, 462, 186),
              (452, 228, 428, 248), (432, 214, 426, 190), (414, 222, 396, 242), (398, 220, 394, 206),
              (386, 220, 382, 226)],
    "short": [(516, 236, 510, 240), (506, 214, 498, 186), (486, 212, 462, 228), (462, 200, 452, 176),
              (440, 206, 414, 224), (416, 196, 410, 180), (398, 204, 386, 236), (384, 230, 382, 226)],
    "spiky": [(514, 244, 510, 256), (502, 216, 492, 190), (486, 226, 476, 246), (472, 208, 462, 184),
              (456, 232, 446, 254), (442, 210, 432, 184), (424, 226, 410, 244), (410, 210, 404, 192),
              (392, 226, 386, 248), (384, 234, 382, 226)],
    "parted": [(516, 244, 506, 264), (494, 186, 452, 126), (408, 186, 394, 264), (384, 244, 382, 226)],
    "side": [(514, 236, 504, 242), (500, 204, 488, 178), (474, 236, 400, 262), (436, 226, 440, 200),
             (408, 214, 390, 244), (384, 232, 382, 226)],
    "blunt": [(518, 240, 510, 230), (500, 206, 486, 212), (476, 208, 466, 216), (458, 206, 450, 214),
              (442, 206, 434, 216), (424, 208, 414, 212), (400, 206, 390, 230), (384, 232, 382, 226)],
    "curly": [(524, 246, 504, 232), (500, 206, 482, 222), (478, 200, 458, 220), (452, 198, 436, 222),
              (430, 200, 414, 224), (404, 206, 396, 234), (384, 240, 382, 226)],
}


def fringe(kind):
    return [((c[0], c[1]), (c[2], c[3])) for c in FRINGES.get(kind, FRINGES["swept"])]


SIDE_LOCKS = {"none": 262, "short": 286, "chin": 350, "long": 440, "chest": 520}


def front_hair_path(look):
    length = SIDE_LOCKS[look.get("locks", "chin")]
    ly = length
    lx_out, rx_out = 360, 540
    lx_in, rx_in = 384, 516
    d = ["M%s" % pts(lx_in - 10, ly)]
    # left outer edge up, over the crown, right outer edge down
    d.append("C%s" % pts(lx_out - 4, ly - 60, 354, 250, 356, 200))
    if look.get("crown") == "tufts":
        d.append("C%s" % pts(354, 160, 366, 126, 384, 112))
        for x, y, tx, ty in ((396, 84, 412, 100), (424, 70, 440, 90), (458, 62, 470, 88),
                             (496, 66, 500, 96), (530, 86, 522, 116)):
            d.append("Q%s %s" % (pts(x - 4, y + 6), pts(x, y)))
            d.append("Q%s %s" % (pts(x + 6, y + 14), pts(tx, ty)))
        d.append("C%s" % pts(538, 130, 546, 160, 544, 200))
    else:
        d.append("C%s" % pts(356, 124, 398, 88, 450, 88))
        d.append("C%s" % pts(502, 88, 544, 124, 544, 200))
    d.append("C%s" % pts(546, 250, rx_out + 4, ly - 60, rx_in + 10, ly))
    # right inner edge up to the temple
    d.append("Q%s" % pts(rx_in + 2, ly - 70, 518, 226))
    for ctrl, point in fringe(look.get("bangs", "swept")):
        d.append("Q%s" % pts(ctrl[0], ctrl[1], point[0], point[1]))
    d.append("Q%s" % pts(lx_in - 2, ly - 70, lx_in - 10, ly))
    d.append("Z")
    return "".join(d)


def back_hair_path(style):
    if style == "long":
        return ("M450 86C376 86 346 140 346 222C346 330 330 430 322 570L346 556L364 586L388 560"
                "L410 590L450 568L490 590L512 560L536 586L554 556L578 570C570 430 554 330 554 222"
                "C554 140 524 86 450 86Z")
    if style == "wavy":
        return ("M450 84C366 84 336 146 338 230C340 300 316 350 326 410C336 470 306 520 318 580"
                "Q340 610 356 586Q376 620 400 592Q424 618 450 596Q476 618 500 592Q524 620 544 586"
                "Q560 610 582 580C594 520 564 470 574 410C584 350 560 300 562 230C564 146 534 84 450 84Z")
    if style == "bob":
        return ("M450 86C374 86 342 144 344 230C345 290 338 330 346 366L368 352L386 372L408 356"
                "L450 366L492 356L514 372L532 352L554 366C562 330 555 290 556 230C558 144 526 86 450 86Z")
    if style == "mane":
        return ("M450 80C360 80 326 150 332 236L300 300L334 318L302 380L344 392L320 456L366 452"
                "L360 506L410 480L450 520L490 480L540 506L534 452L580 456L556 392L598 380L566 318"
                "L600 300L568 236C574 150 540 80 450 80Z")
    if style == "spiky":
        # spikes swept up and back over the crown, the nape kept close to the head
        d = ["M352 292"]
        angles = list(range(200, 345, 16))
        for i, a in enumerate(angles):
            r = (150 if i in (0, len(angles) - 1) else 178) if i % 2 == 0 else 112
            lean = 8 if i % 2 == 0 else 0
            x = 450 + r * math.cos(math.radians(a + lean))
            y = 214 + r * math.sin(math.radians(a + lean)) * 0.92
            d.append("L%s" % pts(x, y))
        d.append("L548 292L500 304L450 314L400 304Z")
        return "".join(d)
    if style == "crop":
        return ("M450 86C378 86 350 140 352 220C354 250 362 268 374 278L450 292L526 278C538 268 546 250 548 220"
                "C550 140 522 86 450 86Z")
    # "short"
    return ("M450 86C376 86 346 140 348 220C350 262 358 286 374 302L410 292L450 306L490 292L526 302"
            "C542 286 550 262 552 220C554 140 524 86 450 86Z")


def hair_extras_back(look, doc, hair_fill, outline):
    out = []
    style = look.get("extra")
    if style == "ponytail":
        out.append(path("M512 124C600 110 650 212 622 330C604 410 612 500 650 566C584 548 560 478 566"
                        " 404C572 324 560 232 502 182Z", hair_fill, outline))
    elif style == "twintails":
        for side in (-1, 1):
            def X(x):
                return CX + side * (x - CX) * -1 if side == 1 else x
            d = ("M%s 146C%s 150 %s 252 %s 352C%s 446 %s 560 %s 660C%s 610 %s 520 %s 430C%s 330 %s 236 %s 190Z"
                 % (num(X(374)), num(X(300)), num(X(270)), num(X(292)), num(X(310)), num(X(298)),
                    num(X(262)), num(X(330)), num(X(352)), num(X(346)), num(X(340)), num(X(352)),
                    num(X(392))))
            out.append(path(d, hair_fill, outline))
    elif style == "longtail":
        out.append(path("M450 120C540 130 560 220 540 320C520 420 548 560 600 660C520 640 480 540 486 440"
                        "C490 340 470 240 440 180Z", hair_fill, outline))
    return out


def hair_extras_front(look, doc, hair_fill, outline, accent, shade):
    out = []
    style = look.get("extra")
    if style == "ponytail":
        out.append(path("M500 150Q520 128 536 146Q528 172 506 170Z", accent, dark(accent, 0.4), 2))
    elif style == "twintails":
        for x in (372, 528):
            out.append('<circle cx="%d" cy="162" r="15" fill="%s" stroke="%s" stroke-width="2.5"/>'
                       % (x, accent, dark(accent, 0.45)))
            out.append('<circle cx="%d" cy="157" r="5" fill="#FFFFFF" opacity="0.5"/>' % (x - 4))
    elif style == "bun":
        out.append('<circle cx="450" cy="86" r="40" fill="%s" stroke="%s" stroke-width="3"/>'
                   % (hair_fill, outline))
        out.append(line_stroke("M424 80Q450 60 476 80", shade, 3, ' opacity="0.6"'))
        out.append(path("M414 104Q450 118 486 104L482 94Q450 106 418 94Z", accent, dark(accent, 0.4), 2))
    elif style == "twinbuns":
        for x in (376, 524):
            out.append('<circle cx="%d" cy="112" r="30" fill="%s" stroke="%s" stroke-width="3"/>'
                       % (x, hair_fill, outline))
            out.append(line_stroke("M%d 104Q%d 90 %d 104" % (x - 16, x, x + 16), shade, 2.5, ' opacity="0.6"'))
    elif style == "braid":
        x, y = 366, 330
        for i in range(7):
            r = 17 - i * 1.2
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2.5"/>'
                       % (num(x), num(y), num(r), num(r * 1.25), hair_fill, outline))
            x -= 2.5
            y += r * 1.9
        out.append('<circle cx="%s" cy="%s" r="8" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (num(x + 2), num(y - 8), accent, dark(accent, 0.4)))
    return out


# --------------------------------------------------------------------------------------
# face

def eye(ex, ey, side, iris_id, look, lash):
    shape = look.get("eyes", "round")
    out = []
    if shape == "closed":
        out.append(line_stroke("M%s Q%s %s" % (pts(ex - 15, ey + 3), pts(ex, ey - 11), pts(ex + 15, ey + 3)),
                               lash, 4.5))
        return out
    tilt = {"round": 0, "sharp": 7, "sleepy": 2, "wide": -1}.get(shape, 0)
    h = {"round": 1.0, "sharp": 0.8, "sleepy": 0.85, "wide": 1.1}.get(shape, 1.0)
    ox = ex + side * 17       # outer corner
    ix = ex - side * 16       # inner corner
    top = ey - 17 * h
    white = "M%s Q%s %s Q%s %s Q%s %sZ" % (
        pts(ix, ey), pts(ex - side * 2, top - 2), pts(ox, ey - 3 - tilt),
        pts(ox - side * 1, ey + 14 * h), pts(ex, ey + 15 * h),
        pts(ix + side * 1, ey + 12 * h), pts(ix, ey))
    out.append(path(white, "#FFFFFF"))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>'
               % (num(ex + side * 1), num(ey + 2), num(11.5), num(14.5 * h), iris_id))
    out.append('<ellipse cx="%s" cy="%s" rx="5" ry="%s" fill="#1A0E24" opacity="0.85"/>'
               % (num(ex + side * 1), num(ey + 1), num(7.5 * h)))
    out.append('<circle cx="%s" cy="%s" r="4.2" fill="#FFFFFF"/>' % (num(ex - 4), num(ey - 5 * h)))
    out.append('<circle cx="%s" cy="%s" r="2" fill="#FFFFFF" opacity="0.85"/>' % (num(ex + 5), num(ey + 8 * h)))
    lid = top + (8 if shape == "sleepy" else 0)
    lash_d = "M%s Q%s %s" % (pts(ix - side * 2, ey + 1), pts(ex - side * 2, lid - 4), pts(ox + side * 3, ey - 4 - tilt))
    out.append(line_stroke(lash_d, lash, 5))
    if look.get("sex") == "f":
        out.append(path("M%s L%s L%sZ" % (pts(ox - side * 2, ey - 6 - tilt), pts(ox + side * 9, ey - 11 - tilt),
                                          pts(ox + side * 3, ey - 1 - tilt)), lash))
    out.append(line_stroke("M%s Q%s %s" % (pts(ex - side * 4, ey + 16 * h), pts(ex + side * 8, ey + 16 * h),
                                          pts(ox - side * 1, ey + 9 * h)), lash, 1.6, ' opacity="0.6"'))
    if shape == "sleepy":
        out.append(line_stroke("M%s Q%s %s" % (pts(ix, ey - 5), pts(ex, lid - 9), pts(ox, ey - 9)),
                               lash, 1.4, ' opacity="0.5"'))
    return out


def face(doc, look, skin, skin_shade, hair_colour):
    out = []
    lash = dark(hair_colour, 0.75)
    doc.defs.append(rad(doc.id("iris"), [(0, light(look["eye"], 0.55)), (0.55, look["eye"]),
                                         (1, dark(look["eye"], 0.55))], cx=0.5, cy=0.75, r=0.75))
    iris_id = doc.id("iris")
    ey = 260
    for side, ex in ((-1, 419), (1, 481)):
        out.extend(eye(ex, ey, side, iris_id, look, lash))
        brow_y = ey - 30
        tilt = {"stern": 6, "soft": -2}.get(look.get("brows", "soft"), 0)
        thick = 3.6 if look.get("sex") == "m" else 2.6
        out.append(line_stroke("M%s Q%s %s" % (pts(ex - side * 14, brow_y + 2 + tilt),
                                              pts(ex, brow_y - 6), pts(ex + side * 15, brow_y + 1)),
                               dark(hair_colour, 0.5), thick))
    # blush, nose, mouth
    blush = 0.12 if look.get("sex") == "m" else 0.24
    out.append('<ellipse cx="410" cy="294" rx="14" ry="6" fill="#FF6F8A" opacity="%s"/>' % blush)
    out.append('<ellipse cx="490" cy="294" rx="14" ry="6" fill="#FF6F8A" opacity="%s"/>' % blush)
    out.append(line_stroke("M452 284Q449 290 446 291", skin_shade, 2.2, ' opacity="0.8"'))
    mouth = look.get("mouth", "smile")
    lip = "#9A4150"
    if mouth == "open":
        out.append(path("M437 304Q450 307 463 304Q458 322 450 322Q442 322 437 304Z", "#8C2F44", lip, 1.5))
        out.append(path("M443 315Q450 311 457 315Q454 321 450 321Q446 321 443 315Z", "#F28A9A"))
    elif mouth == "smirk":
        out.append(line_stroke("M438 309Q452 312 463 301", lip, 2.6))
    elif mouth == "flat":
        out.append(line_stroke("M442 309Q450 311 458 309", lip, 2.4))
    elif mouth == "cat":
        out.append(line_stroke("M438 304Q444 312 450 305Q456 312 462 304", lip, 2.4))
    else:
        out.append(line_stroke("M439 305Q450 315 461 305", lip, 2.6))
    return out


def ears(look, skin, skin_shade, outline):
    out = []
    if look.get("ears") == "elf":
        for side in (-1, 1):
            x = CX + side * 68
            d = "M%s L%s Q%s %s Q%s %sZ" % (pts(x, 246), pts(x + side * 46, 206), pts(x + side * 26, 250),
                                           pts(x + side * 4, 286), pts(x - side * 4, 268), pts(x, 246))
            out.append(path(d, skin, outline, 2.5))
            out.append(line_stroke("M%s Q%s %s" % (pts(x + side * 6, 256), pts(x + side * 22, 238),
                                                  pts(x + side * 34, 218)), skin_shade, 2))
    else:
        for side in (-1, 1):
            x = CX + side * 70
            out.append('<ellipse cx="%s" cy="266" rx="12" ry="20" fill="%s" stroke="%s" stroke-width="2.5"/>'
                       % (num(x), skin, outline))
    return out


# --------------------------------------------------------------------------------------
# head accessories (head space)

def head_accessory(kind, look, accent, el, doc):
    gem = look.get("gem", el["light"])
    out = []
    if kind == "horns":
        for side in (-1, 1):
            x = CX + side * 52
            d = "M%s C%s %s %s Q%s %sZ" % (pts(x - side * 14, 118), pts(x + side * 10, 60),
                                          pts(x + side * 44, 44), pts(x + side * 60, 18),
                                          pts(x + side * 20, 70), pts(x + side * 16, 126))
            doc.defs.append(lin(doc.id("horn%d" % side), [(0, light(accent, 0.6)), (1, dark(accent, 0.3))]))
            out.append(path(d, doc.url("horn%d" % side), dark(accent, 0.55), 2.5))
    elif kind == "halo":
        out.append('<ellipse cx="450" cy="62" rx="78" ry="18" fill="none" stroke="%s" stroke-width="14" opacity="0.35"/>'
                   % el["light"])
        out.append('<ellipse cx="450" cy="62" rx="78" ry="18" fill="none" stroke="%s" stroke-width="5"/>'
                   % light(el["light"], 0.5))
    elif kind == "crown":
        d = "M400 112L410 74L430 100L450 62L470 100L490 74L500 112Q450 100 400 112Z"
        doc.defs.append(lin(doc.id("gold"), [(0, "#FFF1B8"), (0.5, "#F2C14E"), (1, "#B7791F")]))
        out.append(path(d, doc.url("gold"), "#8A5A12", 2.5))
        out.append('<circle cx="450" cy="92" r="8" fill="%s" stroke="#FFF6D8" stroke-width="2"/>' % gem)
    elif kind == "flower":
        for i in range(5):
            a = math.radians(i * 72)
            out.append('<ellipse cx="%s" cy="%s" rx="13" ry="19" fill="%s" stroke="%s" stroke-width="2" '
                       'transform="rotate(%d %s %s)"/>'
                       % (num(378 + 16 * math.sin(a)), num(150 - 16 * math.cos(a)), light(accent, 0.25),
                          dark(accent, 0.35), i * 72, num(378 + 16 * math.sin(a)), num(150 - 16 * math.cos(a))))
        out.append('<circle cx="378" cy="150" r="9" fill="#FFE27A" stroke="#C98A1A" stroke-width="2"/>')
        out.append(path("M392 176Q410 186 420 172Q404 166 392 176Z", "#6FBF5A", "#3E7A34", 2))
    elif kind == "hat":
        doc.defs.append(lin(doc.id("hat"), [(0, light(accent, 0.2)), (1, dark(accent, 0.45))]))
        out.append(path("M330 150Q450 118 570 150Q590 164 560 172Q450 146 340 172Q310 164 330 150Z",
                        doc.url("hat"), dark(accent, 0.6), 3))
        out.append(path("M372 146Q380 60 450 40Q498 30 540 70Q500 58 492 90Q520 118 528 146Q450 128 372 146Z",
                        doc.url("hat"), dark(accent, 0.6), 3))
        out.append(path("M376 138Q450 122 526 138L524 124Q450 110 378 124Z", look.get("trim", "#F2C14E")))
        out.append('<circle cx="470" cy="124" r="7" fill="%s" stroke="#FFF6D8" stroke-width="2"/>' % gem)
    elif kind == "beret":
        doc.defs.append(lin(doc.id("hat"), [(0, light(accent, 0.25)), (1, dark(accent, 0.35))]))
        out.append(path("M360 150Q352 86 430 78Q520 70 560 120Q572 146 540 150Q450 128 360 150Z",
                        doc.url("hat"), dark(accent, 0.55), 3))
        out.append('<circle cx="520" cy="96" r="9" fill="%s"/>' % gem)
    elif kind == "hood":
        pass  # drawn with the back hair and around the face, see figure()
    elif kind == "headband":
        out.append(path("M358 176Q450 150 542 176L540 192Q450 166 360 192Z", accent, dark(accent, 0.5), 2.5))
        out.append(path(star_path(450, 170, 12, 5), gem, "#FFF6D8", 1.5))
    elif kind == "goggles":
        out.append(path("M354 150Q450 120 546 150L544 166Q450 136 356 166Z", "#4A3426", "#2A1C14", 2))
        for x in (414, 486):
            out.append('<circle cx="%d" cy="142" r="22" fill="#7A5A3A" stroke="#2A1C14" stroke-width="3"/>' % x)
            out.append('<circle cx="%d" cy="142" r="15" fill="%s" opacity="0.9"/>' % (x, light(el["main"], 0.3)))
            out.append('<circle cx="%d" cy="137" r="5" fill="#FFFFFF" opacity="0.7"/>' % (x - 5))
    elif kind == "feather":
        out.append(path("M530 150Q600 60 650 40Q620 110 544 164Z", light(accent, 0.3), dark(accent, 0.4), 2))
        out.append(line_stroke("M536 158Q590 100 646 44", dark(accent, 0.4), 1.5))
    elif kind == "fins":
        for side in (-1, 1):
            x = CX + side * 66
            d = "M%s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (
                pts(x, 240), pts(x + side * 30, 210), pts(x + side * 54, 196), pts(x + side * 44, 230),
                pts(x + side * 52, 250), pts(x + side * 36, 262), pts(x + side * 46, 290),
                pts(x + side * 20, 286), pts(x, 284))
            out.append(path(d, light(el["main"], 0.35), dark(el["main"], 0.3), 2.5))
            out.append(line_stroke("M%s L%s M%s L%s" % (pts(x + side * 6, 252), pts(x + side * 40, 214),
                                                       pts(x + side * 6, 268), pts(x + side * 36, 262)),
                                   light(el["main"], 0.7), 1.5))
    elif kind == "ribbon":
        for side in (-1, 1):
            d = "M540 130Q%s %s %s Q%s %s 540 130Z" % (pts(540 + side * 0 + 40, 90 if side < 0 else 170),
                                                       pts(586, 120 if side < 0 else 150),
                                                       pts(560, 112 if side < 0 else 156))
            out.append(path(d, accent, dark(accent, 0.45), 2.5))
        out.append('<circle cx="540" cy="130" r="9" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (light(accent, 0.3), dark(accent, 0.45)))
    elif kind == "hairpin":
        out.append(path(star_path(512, 168, 15, 6.5), gem, "#FFF6D8", 2))
        out.append(path(star_path(530, 194, 9, 4), light(gem, 0.3), "#FFF6D8", 1.5))
    elif kind == "glasses":
        for x in (419, 481):
            out.append('<circle cx="%d" cy="262" r="23" fill="#FFFFFF" fill-opacity="0.12" stroke="%s" '
                       'stroke-width="3"/>' % (x, look.get("trim", "#C9A24A")))
        out.append(line_stroke("M442 258Q450 252 458 258", look.get("trim", "#C9A24A"), 3))
    elif kind == "earrings":
        for x in (380, 520):
            out.append(line_stroke("M%d 284L%d 300" % (x, x), "#E8C46A", 2))
            out.append(path("M%d 298L%d 310L%d 324L%d 310Z" % (x, x + 7, x, x - 7), gem, "#FFF6D8", 1.5))
    elif kind == "circlet":
        out.append(line_stroke("M364 196Q450 168 536 196", "#E8C46A", 4))
        out.append(path("M450 174L460 190L450 206L440 190Z", gem, "#FFF6D8", 2))
    return out


# --------------------------------------------------------------------------------------
# body

def torso_path(b):
    sy, sh, ch, wy, wh = b["sy"], b["sh"], b["ch"], b["wy"], b["wh"]
    d = ("M%s C%s %s Q%s %s L%s C%s %s L%s C%s %s L%s Q%s %s C%s %sZ" % (
        pts(CX - 20, 352),
        pts(CX - 36, 366, CX - sh + 20, sy - 8), pts(CX - sh, sy + 4),
        pts(CX - sh - 10, sy + 14), pts(CX - sh - 4, sy + 40),
        pts(CX - ch, sy + 92),
        pts(CX - ch + 4, sy + 118, CX - wh, wy - 44), pts(CX - wh, wy),
        pts(CX + wh, wy),
        pts(CX + wh, wy - 44, CX + ch - 4, sy + 118), pts(CX + ch, sy + 92),
        pts(CX + sh + 4, sy + 40), pts(CX + sh + 10, sy + 14),
        pts(CX + sh, sy + 4),
        pts(CX + sh - 20, sy - 8, CX + 36, 366), pts(CX + 20, 352)))
    d = d[:-1] + "Q%s %sZ" % (pts(CX, 366), pts(CX - 20, 352))
    return d


def lower_body(doc, look, b, el):
    out = []
    kind = look.get("lower", "skirt")
    main, second = look["outfit"], look.get("outfit2", look["outfit"])
    trim = look.get("trim", "#F2C14E")
    wy, wh, hy, hh = b["wy"], b["wh"], b["hy"], b["hh"]
    doc.defs.append(lin(doc.id("low"), [(0, light(second, 0.15)), (0.6, second), (1, dark(second, 0.35))],
                        user=(CX - 150, 0, CX + 150, 0)))
    fill = doc.url("low")
    outline = dark(second, 0.6)
    legs = look.get("legs", look.get("skin_colour"))
    boots = look.get("boots", dark(main, 0.3))
    hem = {"skirt": 700, "short": 670, "long": 955, "robe": 930}.get(kind)
    if kind in ("skirt", "short", "long", "robe"):
        # legs, then boots, then the skirt over them
        if kind in ("skirt", "short"):
            for side in (-1, 1):
                out.append(leg(CX + side * 23, hem - 40, legs))
            out.extend(boots_pair(look, boots, look.get("boot_top", 820)))
        else:
            out.extend(boots_pair(look, boots, 940))
        spread = {"skirt": 118, "short": 96, "long": 150, "robe": 128}[kind]
        d = ["M%s" % pts(CX - wh - 2, wy - 4), "L%s" % pts(CX + wh + 2, wy - 4),
             "C%s" % pts(CX + wh + 20, wy + 70, CX + spread - 10, hem - 80, CX + spread, hem)]
        waves = 6
        for i in range(waves):
            x0 = CX + spread - (2 * spread) * (i + 0.5) / waves
            x1 = CX + spread - (2 * spread) * (i + 1) / waves
            d.append("Q%s %s" % (pts(x0, hem + (14 if i % 2 == 0 else -6)), pts(x1, hem)))
        d.append("C%s" % pts(CX - spread + 10, hem - 80, CX - wh - 20, wy + 70, CX - wh - 2, wy - 4))
        d.append("Z")
        out.append(path("".join(d), fill, outline, 3))
        # folds and a trim band along the hem
        for fx in (-0.55, -0.15, 0.25, 0.62):
            out.append(line_stroke("M%s Q%s %s" % (pts(CX + fx * wh, wy + 20), pts(CX + fx * spread * 0.8, hem - 120),
                                                  pts(CX + fx * spread * 0.95, hem - 10)),
                                   dark(second, 0.3), 2.5, ' opacity="0.55"'))
        out.append(line_stroke("M%s Q%s %s" % (pts(CX - spread + 6, hem - 14), pts(CX, hem + 6),
                                              pts(CX + spread - 6, hem - 14)), trim, 5, ' opacity="0.9"'))
        if kind == "robe":
            out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 16, wy + 10), pts(CX + 16, wy + 10),
                                                  pts(CX + 26, hem - 4), pts(CX - 26, hem - 4)),
                            look.get("accent", trim), dark(look.get("accent", trim), 0.5), 2))
    else:
        # trousers (or shorts over bare legs)
        for side in (-1, 1):
            lx = CX + side * 28
            top = hy - 30
            if kind == "shorts":
                out.append(leg(CX + side * 23, 650, legs))
            else:
                out.append(path("M%s L%s L%s L%sZ" % (pts(CX + side * 2, top), pts(lx + side * 34, top),
                                                      pts(lx + side * 20, 930), pts(lx - side * 20, 930)),
                                fill, outline, 3))
                out.append(line_stroke("M%s L%s" % (pts(lx + side * 8, top + 60), pts(lx + side * 2, 900)),
                                       dark(second, 0.35), 2, ' opacity="0.5"'))
        if kind == "shorts":
            out.append(path("M%s L%s L%s L%s L%s L%sZ" % (pts(CX - wh - 6, wy - 4), pts(CX + wh + 6, wy - 4),
                                                          pts(CX + wh + 22, 680), pts(CX + 4, 690),
                                                          pts(CX - 4, 690), pts(CX - wh - 22, 680)),
                            fill, outline, 3))
        else:
            out.append(path("M%s L%s L%s L%sZ" % (pts(CX - wh - 4, wy - 4), pts(CX + wh + 4, wy - 4),
                                                  pts(CX + wh + 8, hy - 20), pts(CX - wh - 8, hy - 20)),
                            fill, outline, 3))
        out.extend(boots_pair(look, boots, 800 if kind == "shorts" else 846))
    return out


def boots_pair(look, colour, top):
    out = []
    outline = dark(colour, 0.55)
    cuff = look.get("trim", "#F2C14E")
    for side in (-1, 1):
        lx = CX + side * 23
        d = ("M%s L%s L%s C%s %s L%s C%s %sZ" % (
            pts(lx - 16, top), pts(lx + 16, top), pts(lx + 15, 948),
            pts(lx + 23 + side * 4, 960, lx + 25 + side * 6, 984), pts(lx + 6 + side * 8, 987),
            pts(lx - 6 + side * 8, 987),
            pts(lx - 25 + side * 6, 984, lx - 23 + side * 4, 960), pts(lx - 15, 948)))
        out.append(path(d, colour, outline, 3))
        out.append(line_stroke("M%s Q%s %s" % (pts(lx - 20 + side * 6, 980), pts(lx + side * 8, 990),
                                              pts(lx + 20 + side * 6, 980)), dark(colour, 0.45), 4))
        out.append(line_stroke("M%s L%s" % (pts(lx - 7, top + 20), pts(lx - 8, 940)), light(colour, 0.35), 4,
                               ' opacity="0.5"'))
        out.append(path("M%s L%s L%s L%sZ" % (pts(lx - 18, top - 2), pts(lx + 18, top - 2),
                                              pts(lx + 17, top + 14), pts(lx - 17, top + 14)),
                        cuff, dark(cuff, 0.5), 2))
    return out


def leg(lx, top, colour):
    d = ("M%s C%s %s L%s L%s L%s C%s %sZ" % (
        pts(lx - 21, top), pts(lx - 25, top + 90, lx - 19, 760), pts(lx - 15, 805),
        pts(lx - 12, 945), pts(lx + 12, 945), pts(lx + 15, 805),
        pts(lx + 19, 760, lx + 25, top + 90), pts(lx + 21, top)))
    return path(d, colour, dark(colour, 0.45), 2.5)


def top_details(doc, look, b, el):
    out = []
    kind = look.get("top", "tunic")
    main = look["outfit"]
    trim = look.get("trim", "#F2C14E")
    accent = look.get("accent", trim)
    skin = look["skin_colour"]
    sy, sh, wy, wh = b["sy"], b["sh"], b["wy"], b["wh"]
    gem = look.get("gem", el["light"])
    if kind in ("dress", "tunic", "robe"):
        # neckline
        depth = {"dress": 430, "tunic": 404, "robe": 470}[kind]
        width = {"dress": 44, "tunic": 22, "robe": 30}[kind]
        out.append(path("M%s Q%s %s Q%s %sZ" % (pts(CX - width, 356), pts(CX - width * 0.6, depth - 20),
                                              pts(CX, depth), pts(CX + width * 0.6, depth - 20), pts(CX + width, 356)),
                        skin, dark(skin, 0.35), 2))
        out.append(line_stroke("M%s Q%s %s Q%s %s" % (pts(CX - width - 4, 354), pts(CX - width * 0.6, depth - 16),
                                                    pts(CX, depth + 4), pts(CX + width * 0.6, depth - 16),
                                                    pts(CX + width + 4, 354)), trim, 5))
    if kind == "robe":
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 40, 360), pts(CX - 10, 360), pts(CX + 30, wy),
                                              pts(CX - 4, wy)), accent, dark(accent, 0.5), 2))
    if kind == "coat":
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 28, 346), pts(CX + 28, 346), pts(CX + 18, 384),
                                              pts(CX - 18, 384)), accent, dark(accent, 0.5), 2.5))
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 32, 376), pts(CX - 4, 380), pts(CX - 4, wy),
                                              pts(CX - 24, wy)), light(main, 0.15), dark(main, 0.55), 2))
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX + 32, 376), pts(CX + 4, 380), pts(CX + 4, wy),
                                              pts(CX + 24, wy)), light(main, 0.15), dark(main, 0.55), 2))
        for y in (420, 460, 500):
            for x in (CX - 14, CX + 14):
                out.append('<circle cx="%s" cy="%d" r="4.5" fill="%s" stroke="%s" stroke-width="1.5"/>'
                           % (num(x), y, trim, dark(trim, 0.5)))
    if kind == "armor":
        doc.defs.append(lin(doc.id("metal"), [(0, "#F4F1EA"), (0.45, look.get("metal", "#B9BCC8")),
                                              (1, dark(look.get("metal", "#B9BCC8"), 0.45))],
                            user=(CX - 90, 360, CX + 90, 520)))
        out.append(path("M%s Q%s %s L%s Q%s %s L%s Q%s %sZ" % (
            pts(CX - 60, 372), pts(CX, 360), pts(CX + 60, 372), pts(CX + 52, 470),
            pts(CX, 500), pts(CX - 52, 470), pts(CX - 52, 470), pts(CX - 64, 420), pts(CX - 60, 372)),
            doc.url("metal"), "#4A4656", 3))
        out.append(line_stroke("M%s Q%s %s" % (pts(CX - 40, 420), pts(CX, 440), pts(CX + 40, 420)), "#FFFFFF", 2,
                               ' opacity="0.5"'))
        out.append(path(star_path(CX, 400, 12, 5), gem, "#FFF6D8", 1.5))
    if kind == "vest":
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 26, 352), pts(CX + 26, 352), pts(CX + 10, 430),
                                              pts(CX - 10, 430)), look.get("shirt", "#F4F0E6"), "#9A9488", 2))
        out.append(path("M%s L%s L%s L%sZ" % (pts(CX - 10, 430), pts(CX + 10, 430), pts(CX + 6, wy),
                                              pts(CX - 6, wy)), look.get("shirt", "#F4F0E6"), "#9A9488", 2))
        out.append(path("M%s L%s L%sZ" % (pts(CX - 4, 370), pts(CX + 4, 370), pts(CX, 440)), accent))
    # chest brooch for the ornate outfits
    if look.get("brooch", True) and kind not in ("armor", "vest", "coat"):
        out.append('<circle cx="450" cy="%s" r="10" fill="%s" stroke="#FFF1C8" stroke-width="3"/>'
                   % (num(434 if kind == "dress" else 410), gem))
    # belt
    out.append(path("M%s L%s L%s L%sZ" % (pts(CX - wh - 3, wy - 18), pts(CX + wh + 3, wy - 18),
                                          pts(CX + wh + 3, wy + 4), pts(CX - wh - 3, wy + 4)),
                    look.get("belt", dark(main, 0.45)), dark(main, 0.7), 2))
    out.append('<rect x="441" y="%s" width="18" height="18" rx="3" fill="%s" stroke="%s" stroke-width="2"/>'
               % (num(wy - 16), trim, dark(trim, 0.5)))
    # shoulder pieces
    if look.get("pauldrons"):
        for side in (-1, 1):
            x = CX + side * (sh - 6)
            d = "M%s Q%s %s Q%s %s Q%s %sZ" % (pts(x - side * 30, sy - 4), pts(x + side * 30, sy - 22),
                                              pts(x + side * 36, sy + 34), pts(x + side * 10, sy + 46),
                                              pts(x - side * 20, sy + 26), pts(x - side * 30, sy + 10),
                                              pts(x - side * 30, sy - 4))
            out.append(path(d, look.get("metal_fill", trim), dark(trim, 0.55), 2.5))
            out.append('<circle cx="%s" cy="%s" r="5" fill="%s"/>' % (num(x + side * 8), num(sy + 10), gem))
    return out


def cape(doc, look, b):
    if not look.get("cape"):
        return []
    colour = look["cape"]
    inner = look.get("cape_inner", dark(colour, 0.35))
    sy, sh = b["sy"], b["sh"]
    length = look.get("cape_len", 900)
    doc.defs.append(lin(doc.id("cape"), [(0, light(colour, 0.1)), (1, dark(colour, 0.4))]))
    d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (
        pts(CX - sh + 4, sy - 6), pts(CX - sh - 70, sy + 260), pts(CX - sh - 110, length),
        pts(CX - 90, length + 40), pts(CX, length - 10),
        pts(CX + 90, length + 40), pts(CX + sh + 110, length),
        pts(CX + sh + 70, sy + 260), pts(CX + sh - 4, sy - 6),
        pts(CX, sy - 30), pts(CX - sh + 4, sy - 6))
    out = [path(d, doc.url("cape"), dark(colour, 0.6), 3)]
    out.append(path("M%s Q%s %s L%s Q%s %sZ" % (pts(CX + sh + 104, length - 6), pts(CX + sh + 64, sy + 260),
                                              pts(CX + sh - 4, sy), pts(CX + sh + 20, sy + 20),
                                              pts(CX + sh + 60, sy + 300), pts(CX + sh + 104, length - 6)),
                    inner, dark(inner, 0.5), 2))
    return out


def wings(doc, look, el):
    if not look.get("wings"):
        return []
    kind = look["wings"]
    out = []
    colour = el["light"]
    doc.defs.append(lin(doc.id("wing"), [(0, light(colour, 0.7), 0.95), (1, colour, 0.35)]))
    for side in (-1, 1):
        def X(x):
            return CX + side * (x - CX)
        if kind == "crystal":
            for i, (tx, ty) in enumerate(((640, 240), (690, 360), (660, 480))):
                d = "M%s L%s L%s Z" % (pts(X(470), 420 + i * 10), pts(X(tx), ty), pts(X(tx - 60), ty + 60))
                out.append(path(d, doc.url("wing"), light(colour, 0.3), 2))
        else:
            d = "M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (
                pts(X(470), 420), pts(X(560), 280), pts(X(700), 250),
                pts(X(680), 330), pts(X(720), 360), pts(X(670), 420), pts(X(700), 470),
                pts(X(620), 490), pts(X(600), 520), pts(X(520), 480), pts(X(470), 460))
            out.append(path(d, doc.url("wing"), light(colour, 0.3), 2))
    return out


def scarf(look, b):
    if not look.get("scarf"):
        return [], []
    colour = look["scarf"]
    outline = dark(colour, 0.55)
    front = [path("M404 350Q450 376 496 350L500 378Q450 404 400 378Z", colour, outline, 3)]
    tail = [path("M480 372Q560 420 600 520Q620 580 650 610Q590 600 570 540Q548 470 470 396Z", dark(colour, 0.12),
                 outline, 3)]
    return tail, front


def arms(doc, look, b, el, which):
    """Draw the arms that go in front of the body ("front") or behind it ("back")."""
    out = []
    main = look["outfit"]
    sleeve = look.get("sleeve_colour", main)
    skin = look["skin_colour"]
    sleeves = look.get("sleeves", "long")
    poses = look.get("pose", ("down", "down"))
    trim = look.get("trim", "#F2C14E")
    glove = look.get("gloves")
    if which == "back":
        return out          # every pose so far keeps both arms in front of the body
    for side, pose in zip((-1, 1), poses):
        (sx, sy), (ex, ey), (hx, hy) = arm_points(side, b, pose)
        w = b["aw"]
        full = "M%s L%s L%s" % (pts(sx, sy), pts(ex, ey), pts(hx, hy))
        out.append(line_stroke(full, dark(sleeve, 0.6), w + 6))
        if sleeves in ("short", "none"):
            out.append(line_stroke("M%s L%s" % (pts(ex, ey), pts(hx, hy)), skin, w - 4))
            end = 0.55 if sleeves == "short" else 0.05
            mx, my = sx + (ex - sx) * end, sy + (ey - sy) * end
            out.append(line_stroke("M%s L%s L%s" % (pts(sx, sy), pts((sx + ex) / 2, (sy + ey) / 2), pts(ex, ey)),
                                   skin, w - 4))
            if sleeves == "short":
                out.append(line_stroke("M%s L%s" % (pts(sx, sy), pts(mx, my)), sleeve, w + 2))
                out.append(line_stroke("M%s L%s" % (pts(mx - (ex - sx) * 0.02, my - (ey - sy) * 0.02),
                                                    pts(mx, my)), trim, w + 2))
        else:
            out.append(line_stroke(full, sleeve, w))
            out.append(line_stroke(full, light(sleeve, 0.3), w * 0.3,
                                   ' opacity="0.55" transform="translate(%s 0)"' % num(-side * w * 0.22)))
            # cuff at the wrist
            cx = ex + (hx - ex) * 0.82
            cy = ey + (hy - ey) * 0.82
            out.append(line_stroke("M%s L%s" % (pts(cx, cy), pts(ex + (hx - ex) * 0.88, ey + (hy - ey) * 0.88)),
                                   trim, w + 3))
            if sleeves == "flare":
                ang = math.atan2(hy - ey, hx - ex)
                nx, ny = -math.sin(ang), math.cos(ang)
                bx, by = ex + (hx - ex) * 0.35, ey + (hy - ey) * 0.35
                fx, fy = ex + (hx - ex) * 0.9, ey + (hy - ey) * 0.9
                d = "M%s L%s L%s L%sZ" % (pts(bx + nx * 14, by + ny * 14), pts(fx + nx * 40, fy + ny * 40),
                                          pts(fx - nx * 26, fy - ny * 26), pts(bx - nx * 14, by - ny * 14))
                out.append(path(d, sleeve, dark(sleeve, 0.6), 3))
                out.append(line_stroke("M%s L%s" % (pts(fx + nx * 38, fy + ny * 38), pts(fx - nx * 24, fy - ny * 24)),
                                       trim, 5))
        hand = glove or skin
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (num(hx), num(hy), num(w * 0.44), hand, dark(mix(hand, "#C0506A", 0.3), 0.35)))
    return out


def held_item(doc, look, b, el):
    item = look.get("item")
    if not item:
        return [], []
    kind, hand_side = item
    poses = look.get("pose", ("down", "down"))
    pose = poses[0] if hand_side < 0 else poses[1]
    _, _, (hx, hy) = arm_points(hand_side, b, pose)
    back, front = [], []
    colour = el["main"]
    glow = el["light"]
    if kind == "orb":
        oy = hy - 44 if pose in ("raise", "up", "cast", "chest") else hy + 40
        ox = hx
        doc.defs.append(rad(doc.id("orb"), [(0, "#FFFFFF"), (0.35, light(glow, 0.4)), (0.8, colour),
                                            (1, dark(colour, 0.3))], cx=0.4, cy=0.35, r=0.7))
        doc.defs.append(rad(doc.id("orbglow"), [(0, glow, 0.7), (1, glow, 0)]))
        front.append('<circle cx="%s" cy="%s" r="78" fill="%s"/>' % (num(ox), num(oy), doc.url("orbglow")))
        front.append('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="2.5"/>'
                     % (num(ox), num(oy), doc.url("orb"), light(glow, 0.6)))
        front.append('<ellipse cx="%s" cy="%s" rx="52" ry="14" fill="none" stroke="%s" stroke-width="3" '
                     'opacity="0.8" transform="rotate(-18 %s %s)"/>' % (num(ox), num(oy), light(glow, 0.5),
                                                                       num(ox), num(oy)))
        front.append(path(sparkle_path(ox + 44, oy - 38, 12), "#FFFFFF"))
    elif kind == "staff":
        top = hy - 330
        bottom = min(hy + 330, 995)
        wood = look.get("staff_colour", "#7A4E2E")
        back.append(line_stroke("M%s L%s" % (pts(hx + 4, bottom), pts(hx, top)), dark(wood, 0.5), 15))
        back.append(line_stroke("M%s L%s" % (pts(hx + 4, bottom), pts(hx, top)), wood, 9))
        doc.defs.append(rad(doc.id("staffgem"), [(0, "#FFFFFF"), (0.4, light(glow, 0.3)), (1, colour)]))
        doc.defs.append(rad(doc.id("staffglow"), [(0, glow, 0.65), (1, glow, 0)]))
        back.append('<circle cx="%s" cy="%s" r="70" fill="%s"/>' % (num(hx), num(top - 10), doc.url("staffglow")))
        back.append(path("M%s Q%s %s Q%s %s Q%s %s Q%s %sZ" % (
            pts(hx - 30, top + 20), pts(hx - 44, top - 40), pts(hx, top - 60), pts(hx + 44, top - 40),
            pts(hx + 30, top + 20), pts(hx + 30, top - 30), pts(hx, top - 40), pts(hx - 30, top - 30),
            pts(hx - 30, top + 20)), "#E8C46A", "#8A5A12", 2.5))
        back.append('<circle cx="%s" cy="%s" r="17" fill="%s" stroke="#FFF6D8" stroke-width="2"/>'
                    % (num(hx), num(top - 14), doc.url("staffgem")))
    elif kind == "book":
        bx, by = hx + hand_side * 10, hy - 40
        front.append(path("M%s L%s L%s L%sZ" % (pts(bx - 56, by - 6), pts(bx, by + 6), pts(bx, by + 50),
                                                pts(bx - 56, by + 38)), light(look.get("accent", "#C0504D"), 0.0),
                          dark(look.get("accent", "#C0504D"), 0.5), 2.5))
        front.append(path("M%s L%s L%s L%sZ" % (pts(bx + 56, by - 6), pts(bx, by + 6), pts(bx, by + 50),
                                                pts(bx + 56, by + 38)), look.get("accent", "#C0504D"),
                          dark(look.get("accent", "#C0504D"), 0.5), 2.5))
        front.append(path("M%s L%s L%s L%sZ" % (pts(bx - 50, by - 10), pts(bx, by), pts(bx, by + 42),
                                                pts(bx - 50, by + 32)), "#FFF8E8", "#B8A78A", 1.5))
        front.append(path("M%s L%s L%s L%sZ" % (pts(bx + 50, by - 10), pts(bx, by), pts(bx, by + 42),
                                                pts(bx + 50, by + 32)), "#FFF8E8", "#B8A78A", 1.5))
        doc.defs.append(rad(doc.id("bookglow"), [(0, glow, 0.8), (1, glow, 0)]))
        front.append('<circle cx="%s" cy="%s" r="60" fill="%s"/>' % (num(bx), num(by - 30), doc.url("bookglow")))
        front.append(path(sparkle_path(bx, by - 40, 16), "#FFFFFF"))
    elif kind == "lantern":
        lx, ly = hx, hy + 20
        front.append(line_stroke("M%s L%s" % (pts(hx, hy), pts(lx, ly + 16)), "#5A3E24", 3))
        doc.defs.append(rad(doc.id("lantern"), [(0, "#FFFFFF"), (0.35, light(glow, 0.35)), (1, colour)]))
        doc.defs.append(rad(doc.id("lanternglow"), [(0, glow, 0.7), (1, glow, 0)]))
        front.append('<circle cx="%s" cy="%s" r="74" fill="%s"/>' % (num(lx), num(ly + 56), doc.url("lanternglow")))
        front.append(path("M%s L%s L%s L%sZ" % (pts(lx - 22, ly + 20), pts(lx + 22, ly + 20), pts(lx + 28, ly + 90),
                                                pts(lx - 28, ly + 90)), doc.url("lantern"), "#5A3E24", 3))
        front.append(path("M%s L%s L%s L%sZ" % (pts(lx - 26, ly + 10), pts(lx + 26, ly + 10), pts(lx + 20, ly + 22),
                                                pts(lx - 20, ly + 22)), "#C9A24A", "#5A3E24", 2))
        front.append(path("M%s L%s L%s L%sZ" % (pts(lx - 32, ly + 88), pts(lx + 32, ly + 88), pts(lx + 24, ly + 100),
                                                pts(lx - 24, ly + 100)), "#C9A24A", "#5A3E24", 2))
    elif kind == "blade":
        steel = look.get("metal", "#D8DCE8")
        doc.defs.append(lin(doc.id("blade"), [(0, "#FFFFFF"), (0.5, steel), (1, dark(steel, 0.4))], x1=0, x2=1, y2=0))
        tip_y = min(hy + 330, 990)
        front.append(path("M%s L%s L%s L%sZ" % (pts(hx - 12, hy + 20), pts(hx + 12, hy + 20), pts(hx + 6, tip_y - 30),
                                                pts(hx, tip_y)), doc.url("blade"), "#4A4656", 2.5)
                     .replace("L%s L%sZ" % (pts(hx + 6, tip_y - 30), pts(hx, tip_y)),
                              "L%s L%s L%sZ" % (pts(hx + 6, tip_y - 30), pts(hx, tip_y), pts(hx - 12, tip_y - 30))))
        front.append(path("M%s L%s L%s L%sZ" % (pts(hx - 40, hy + 12), pts(hx + 40, hy + 12), pts(hx + 34, hy + 24),
                                                pts(hx - 34, hy + 24)), look.get("trim", "#E8C46A"), "#5A3E24", 2))
        front.append(line_stroke("M%s L%s" % (pts(hx, hy - 30), pts(hx, hy + 8)), "#4A2E1E", 10))
        front.append('<circle cx="%s" cy="%s" r="8" fill="%s"/>' % (num(hx), num(hy - 34), look.get("gem", glow)))
    elif kind == "fan":
        fx, fy = hx, hy - 10
        d = "M%s L%s A100 100 0 0 1 %sZ" % (pts(fx, fy), pts(fx - hand_side * 10, fy - 100),
                                            pts(fx + hand_side * 84, fy - 54))
        front.append(path(d, light(look.get("accent", colour), 0.2), dark(look.get("accent", colour), 0.5), 3))
        for i in range(1, 5):
            a = math.radians(-90 + hand_side * (i * 12 + 6))
            front.append(line_stroke("M%s L%s" % (pts(fx, fy), pts(fx + 96 * math.cos(a), fy + 96 * math.sin(a))),
                                     dark(look.get("accent", colour), 0.4), 1.5))
    return back, front


# --------------------------------------------------------------------------------------
# element effects

def particles(kind, colour, glow, seed, area, count=14):
    rnd = Rand(seed)
    out = []
    x0, y0, x1, y1 = area
    for i in range(count):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        s = rnd.uniform(6, 16)
        op = rnd.uniform(0.5, 0.95)
        if kind == "embers":
            d = "M%s Q%s %s Q%s %s Z" % (pts(x, y - s * 1.6), pts(x + s * 1.1, y + s * 0.2), pts(x, y + s * 0.7),
                                        pts(x - s * 1.1, y + s * 0.2), pts(x, y - s * 1.6))
            out.append('<path d="%s" fill="%s" opacity="%.2f"/>' % (d, light(glow, 0.35), op))
        elif kind == "bubbles":
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.18" stroke="%s" stroke-width="2" '
                       'opacity="%.2f"/>' % (num(x), num(y), num(s * 0.8), glow, light(glow, 0.5), op))
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="%.2f"/>'
                       % (num(x - s * 0.3), num(y - s * 0.3), num(s * 0.18), op))
        elif kind == "wind":
            out.append(line_stroke("M%s Q%s %s" % (pts(x - s * 3, y), pts(x, y - s * 1.5), pts(x + s * 3, y - s * 0.4)),
                                   light(glow, 0.4), 3, ' opacity="%.2f"' % (op * 0.8)))
            if i % 3 == 0:
                out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%.2f" transform="rotate(35 %s %s)"/>'
                           % (num(x + s * 3), num(y), num(s * 0.9), num(s * 0.4), light(colour, 0.2), op,
                              num(x + s * 3), num(y)))
        elif kind == "sparks":
            d = "M%s L%s L%s L%s" % (pts(x, y - s * 1.4), pts(x + s * 0.5, y - s * 0.2), pts(x - s * 0.3, y + s * 0.1),
                                     pts(x + s * 0.4, y + s * 1.4))
            out.append(line_stroke(d, light(glow, 0.5), 3, ' opacity="%.2f"' % op))
        elif kind == "snow":
            for a in (0, 60, 120):
                r = math.radians(a)
                out.append(line_stroke("M%s L%s" % (pts(x - s * 0.7 * math.cos(r), y - s * 0.7 * math.sin(r)),
                                                    pts(x + s * 0.7 * math.cos(r), y + s * 0.7 * math.sin(r))),
                                       light(glow, 0.6), 2.2, ' opacity="%.2f"' % op))
        elif kind == "shards":
            d = "M%s L%s L%s L%sZ" % (pts(x, y - s * 1.3), pts(x + s * 0.6, y), pts(x, y + s * 1.1), pts(x - s * 0.6, y))
            out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" opacity="%.2f"/>'
                       % (d, light(colour, 0.25), light(glow, 0.6), op))
        elif kind == "petals":
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%.2f" transform="rotate(%d %s %s)"/>'
                       % (num(x), num(y), num(s * 0.55), num(s), light(glow, 0.3), op, int(rnd.uniform(0, 180)),
                          num(x), num(y)))
        if i % 4 == 0:
            out.append('<path d="%s" fill="#FFFFFF" opacity="%.2f"/>' % (sparkle_path(x + 20, y - 24, s * 0.8), op))
    return out


def rim_filter(doc, el, frame):
    x, y, w, h = frame
    fid = doc.id("rim")
    doc.defs.append(
        '<filter id="%s" filterUnits="userSpaceOnUse" x="%d" y="%d" width="%d" height="%d" '
        'color-interpolation-filters="sRGB">'
        '<feOffset in="SourceAlpha" dx="7" dy="6" result="o"/>'
        '<feComposite in="SourceAlpha" in2="o" operator="out" result="e"/>'
        '<feGaussianBlur in="e" stdDeviation="1.6" result="eb"/>'
        '<feFlood flood-color="%s" flood-opacity="0.6"/>'
        '<feComposite in2="eb" operator="in"/>'
        '<feComposite in2="SourceAlpha" operator="in" result="rim"/>'
        '<feGaussianBlur in="SourceAlpha" stdDeviation="14" result="g"/>'
        '<feFlood flood-color="%s" flood-opacity="0.55"/>'
        '<feComposite in2="g" operator="in" result="glow"/>'
        '<feMerge><feMergeNode in="glow"/><feMergeNode in="SourceGraphic"/><feMergeNode in="rim"/></feMerge>'
        '</filter>' % (fid, x, y, w, h, light(el["light"], 0.45), el["main"]))
    return "url(#%s)" % fid


# --------------------------------------------------------------------------------------

# The middle of the face in the figure's frame, and how children are drawn
# smaller: scaled about a point between their feet.
FACE_CENTRE = (450, 233)
KID_SCALE = 0.86
KID_PIVOT = (450, 990)


def face_frame(look):
    """Where the face of this look is drawn in the figure's frame and at what
    scale: (x, y, scale). Crops that centre on the face use it."""
    if look.get("kid"):
        x = KID_PIVOT[0] + (FACE_CENTRE[0] - KID_PIVOT[0]) * KID_SCALE
        y = KID_PIVOT[1] + (FACE_CENTRE[1] - KID_PIVOT[1]) * KID_SCALE
        return x, y, KID_SCALE
    return FACE_CENTRE[0], FACE_CENTRE[1], 1.0


def figure(look, el, prefix, frame=(0, 0, 900, 1000), with_filter=True):
    """The figure group for one character. Returns (defs, body)."""
    doc = Doc(prefix)
    b = BODIES[look.get("sex", "f")]
    skin = SKINS[look.get("skin", "fair")]
    look = dict(look)
    look["skin_colour"] = skin
    skin_shade = dark(mix(skin, "#C0506A", 0.35), 0.25)
    hair = look["hair"]
    hair2 = look.get("hair2", dark(hair, 0.35))
    outline_hair = dark(hair2, 0.55)
    main = look["outfit"]
    head_scale = look.get("head", 0.96)
    head_t = "translate(%s %s) scale(%s) translate(%s %s)" % (num(NECK[0]), num(NECK[1]), head_scale,
                                                              num(-NECK[0]), num(-NECK[1]))

    doc.defs.append(lin(doc.id("hair"), [(0, light(hair, 0.35)), (0.35, hair), (1, hair2)],
                        user=(0, 90, 0, 620)))
    doc.defs.append(lin(doc.id("top"), [(0, light(main, 0.22)), (0.55, main), (1, dark(main, 0.35))],
                        user=(CX - 100, 0, CX + 100, 0)))
    doc.defs.append(lin(doc.id("skin"), [(0, light(skin, 0.25)), (1, skin)], user=(0, 120, 0, 340)))
    hair_fill = doc.url("hair")

    parts = []
    # behind the body: wings, cape, back hair, hood, ponytails, scarf tail
    parts.extend(wings(doc, look, el))
    parts.extend(cape(doc, look, b))
    scarf_back, scarf_front = scarf(look, b)
    back_head = []
    if look.get("hood"):
        hood = look["hood"]
        back_head.append(path("M450 60C340 60 300 150 310 260C316 330 300 380 290 420L610 420C600 380 584 330 590 260"
                              "C600 150 560 60 450 60Z", hood, dark(hood, 0.55), 3))
    back_head.append(path(back_hair_path(look.get("back", "long")), hair_fill, outline_hair))
    back_head.extend(hair_extras_back(look, doc, hair_fill, outline_hair))
    parts.append('<g transform="%s">%s</g>' % (head_t, "".join(back_head)))
    parts.extend(scarf_back)
    item_back, item_front = held_item(doc, look, b, el)
    parts.extend(item_back)
    parts.extend(arms(doc, look, b, el, "back"))
    # legs and lower garment, neck, torso
    parts.extend(lower_body(doc, look, b, el))
    parts.append(path("M%s L%s Q%s %s L%sZ" % (pts(CX - 17, 300), pts(CX - 18, 364), pts(CX, 376),
                                              pts(CX + 18, 364), pts(CX + 17, 300)), skin, dark(skin, 0.4), 2.5))
    parts.append(path("M%s Q%s %s L%s L%sZ" % (pts(CX - 18, 330), pts(CX, 352), pts(CX + 18, 330), pts(CX + 18, 318),
                                               pts(CX - 18, 318)), skin_shade, extra=' opacity="0.5"'))
    parts.append(path(torso_path(b), doc.url("top"), dark(main, 0.6), 3))
    parts.extend(top_details(doc, look, b, el))
    parts.extend(scarf_front)
    # the head
    head = []
    head.extend(ears(look, skin, skin_shade, dark(skin, 0.45)))
    face_d = ("M381 205C381 262 396 300 422 323Q440 338 450 339Q460 338 478 323C504 300 519 262 519 205"
              "C519 150 490 118 450 118C410 118 381 150 381 205Z")
    head.append(path(face_d, doc.url("skin"), dark(skin, 0.45), 2.5))
    doc.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (doc.id("face"), face_d))
    head.extend(face(doc, look, skin, skin_shade, hair))
    front_d = front_hair_path(look)
    head.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" opacity="0.45" transform="translate(0 9)"/></g>'
                % (doc.id("face"), front_d, skin_shade))
    head.append(path(front_d, hair_fill, outline_hair))
    # highlight ring and strands
    head.append(path("M384 150Q450 112 516 150Q512 160 504 156Q450 128 396 158Q388 160 384 150Z",
                     light(hair, 0.6), extra=' opacity="0.55"'))
    for d in ("M430 100Q420 150 424 200", "M474 100Q488 150 480 196", "M398 140Q384 190 388 236"):
        head.append(line_stroke(d, hair2, 2, ' opacity="0.45"'))
    head.extend(hair_extras_front(look, doc, hair_fill, outline_hair, look.get("accent", "#E05A7A"), hair2))
    if look.get("hood"):
        hood = look["hood"]
        head.append(path("M450 64C350 64 318 150 330 250C336 300 332 330 320 360L350 356C356 250 360 130 450 104"
                         "C540 130 544 250 550 356L580 360C568 330 564 300 570 250C582 150 550 64 450 64Z",
                         hood, dark(hood, 0.55), 3))
        head.append(line_stroke("M344 350C350 240 360 110 450 86C540 110 550 240 556 350",
                                look.get("trim", "#F2C14E"), 4))
    for acc in look.get("acc", []):
        head.extend(head_accessory(acc, look, look.get("accent", "#E05A7A"), el, doc))
    parts.append('<g transform="%s">%s</g>' % (head_t, "".join(head)))
    parts.extend(arms(doc, look, b, el, "front"))
    parts.extend(item_front)

    body = "".join(parts)
    if look.get("kid"):
        body = '<g transform="translate(%s %s) scale(%s) translate(%s %s)">%s</g>' % (
            num(KID_PIVOT[0]), num(KID_PIVOT[1]), KID_SCALE, num(-KID_PIVOT[0]), num(-KID_PIVOT[1]), body)
    # every stroke of the figure is round at its joins and ends
    body = '<g stroke-linejoin="round" stroke-linecap="round">%s</g>' % body
    if with_filter:
        body = '<g filter="%s">%s</g>' % (rim_filter(doc, el, frame), body)
    return doc.defs, body
