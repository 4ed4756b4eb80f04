"""Banner pictures: the big 1200x640 pictures of the event and standard banners
(with their titles written in, English or Russian) and the 300x110 buttons.
The featured five-star is drawn with the same figure as its splash."""

import math

import fontmetrics
import icons
import weapons_art
from figure import face_frame, figure
from svgkit import Rand, dark, escape, light, lin, num, num_frac, pts, rad, sparkle_path, star_path, svg_document

W, H = 1200, 640
BW, BH = 300, 110

TEXTS = {
    "en": {"kind": ["CHARACTER EVENT WISH", "CHARACTER EVENT WISH", "WEAPON EVENT WISH"],
           "standard": "STANDARD WISH", "boost": "Boosted chance!", "always": "Always open",
           "standard_line": "Every wish may bring a five-star hero or weapon",
           "fours": "Also boosted:"},
    "ru": {"kind": ["СОБЫТИЕ: ЖЕЛАНИЕ ПЕРСОНАЖА", "СОБЫТИЕ: ЖЕЛАНИЕ ПЕРСОНАЖА", "СОБЫТИЕ: ЖЕЛАНИЕ ОРУЖИЯ"],
           "standard": "СТАНДАРТНОЕ ЖЕЛАНИЕ", "boost": "Повышенный шанс!", "always": "Доступно всегда",
           "standard_line": "Любое желание может принести пятизвёздочного героя или оружие",
           "fours": "Также повышен шанс:"},
}


# --------------------------------------------------------------------------------------
# text measuring

def text_width(text, size, bold=False, serif=False):
    return fontmetrics.text_width(text, size, bold, serif)


def wrap(text, size, width, bold=False, serif=False):
    words = text.split(" ")
    lines, current = [], ""
    for word in words:
        trial = word if not current else current + " " + word
        if text_width(trial, size, bold, serif) <= width or not current:
            current = trial
        else:
            lines.append(current)
            current = word
    if current:
        lines.append(current)
    return lines


def wrap_items(items, size, width, joint=" · "):
    """Like wrap, but never breaks inside an item of a list."""
    lines, current = [], ""
    for item in items:
        trial = item if not current else current + joint + item
        if text_width(trial, size, True) <= width or not current:
            current = trial
        else:
            lines.append(current + joint.rstrip())
            current = item
    if current:
        lines.append(current)
    return lines


def fit_title(text, width, max_lines=2):
    for size in (58, 54, 50, 46, 42, 38, 34):
        lines = wrap(text, size, width, bold=True, serif=True)
        if len(lines) <= max_lines and all(text_width(l, size, True, True) <= width for l in lines):
            return size, lines
    return 32, wrap(text, 32, width, True, True)


def text_el(x, y, text, size, fill, bold=False, serif=False, anchor="start", extra=""):
    family = "DejaVu Serif" if serif else "DejaVu Sans"
    weight = ' font-weight="bold"' if bold else ""
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s"%s fill="%s" text-anchor="%s"%s>%s</text>'
            % (num(x), num(y), family, num(size), weight, fill, anchor, extra, escape(text)))


def shadowed(x, y, text, size, fill, bold=False, serif=False, anchor="start", extra=""):
    return (text_el(x + 2, y + 3, text, size, "#0A0618", bold, serif, anchor, ' opacity="0.6"' + extra)
            + text_el(x, y, text, size, fill, bold, serif, anchor, extra))


def star_row(x, y, count, size, colour):
    out = []
    for i in range(count):
        out.append('<path d="%s" fill="%s" stroke="#7A4E14" stroke-width="1.2"/>'
                   % (star_path(x + i * size * 1.05 + size / 2, y, size / 2, size / 4.6), colour))
    return "".join(out)


# --------------------------------------------------------------------------------------

def backdrop(defs, el_main, el_light, seed):
    rnd = Rand(seed)
    defs.append(lin("sky", [(0, "#0E0A26"), (0.55, dark(el_main, 0.62)), (1, dark(el_main, 0.35))],
                    x1=0, y1=0, x2=1, y2=1))
    defs.append(rad("halo", [(0, light(el_light, 0.4), 0.85), (0.35, el_main, 0.5), (1, el_main, 0)],
                    cx=850, cy=300, r=430, user=True))
    defs.append(lin("panel", [(0, "#0A0620", 0.85), (0.6, "#0A0620", 0.5), (1, "#0A0620", 0)], x1=0, y1=0, x2=1, y2=0))
    defs.append('<clipPath id="frame"><rect x="0" y="0" width="%d" height="%d" rx="26"/></clipPath>' % (W, H))
    out = ['<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H),
           '<circle cx="850" cy="300" r="430" fill="url(#halo)"/>']
    rays = []
    for i in range(9):
        a = math.radians(-150 + i * 16)
        b = math.radians(-150 + i * 16 + 6)
        rays.append("M850 300L%s L%sZ" % (pts(850 + 900 * math.cos(a), 300 + 900 * math.sin(a)),
                                          pts(850 + 900 * math.cos(b), 300 + 900 * math.sin(b))))
    out.append('<path d="%s" fill="%s" opacity="0.08"/>' % ("".join(rays), light(el_light, 0.5)))
    # stars in three sizes, each size one path of dots
    for width, opacity, count in ((1.8, 0.5, 26), (3, 0.7, 14), (4.4, 0.9, 6)):
        dots = "".join("M%sh0" % pts(rnd.uniform(0, W), rnd.uniform(0, H * 0.9)) for _ in range(count))
        out.append('<path d="%s" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="%s"/>'
                   % (dots, width, opacity))
    for _ in range(5):
        out.append('<path d="%s" fill="#FFFFFF" opacity="0.8"/>'
                   % sparkle_path(rnd.uniform(560, 1180), rnd.uniform(30, 600), rnd.uniform(7, 14)))
    # soft cloud bank at the bottom
    out.append('<path d="M0 560Q150 500 300 560T600 550T900 560T1200 540V640H0Z" fill="%s" opacity="0.35"/>'
               % light(el_main, 0.2))
    out.append('<path d="M0 600Q200 560 400 600T800 590T1200 600V640H0Z" fill="%s" opacity="0.4"/>'
               % light(el_light, 0.3))
    return out


def frame_rim(defs, selected_gold=True):
    defs.append(lin("rim", [(0, "#FFF3C4"), (0.5, "#E8B64A"), (1, "#9A6A1A")], x1=0, y1=0, x2=1, y2=1))
    return ('<rect x="3" y="3" width="%d" height="%d" rx="24" fill="none" stroke="url(#rim)" stroke-width="6"/>'
            '<rect x="14" y="14" width="%d" height="%d" rx="16" fill="none" stroke="#FFF3C4" stroke-opacity="0.35" '
            'stroke-width="1.5"/>' % (W - 6, H - 6, W - 28, H - 28))


def text_block(kind_label, title, accent):
    out = [text_el(64, 92, kind_label, 19, accent, bold=True, extra=' letter-spacing="3"')]
    out.append('<path d="M64 108H%s" stroke="%s" stroke-width="2" opacity="0.7"/>'
               % (num(64 + min(text_width(kind_label, 19, True) + 3 * len(kind_label) + 40, 600)), accent))
    size, lines = fit_title(title, 540)
    y = 108 + size * 1.1
    for line in lines:
        out.append(shadowed(62, y, line, size, "url(#titlegold)", bold=True, serif=True))
        y += size * 1.12
    return out, y


def character_banner(banner_set, index, kind, lang, ctx):
    texts = TEXTS[lang]
    cid = banner_set["banner1"] if kind == 0 else banner_set["banner2"]
    ch = ctx["character_by_id"](cid)
    el = ctx["element_of"](ch)
    defs = [lin("titlegold", [(0, "#FFF8DC"), (0.55, "#FFD978"), (1, "#E8A83A")])]
    parts = backdrop(defs, el["main"], el["light"], 101 + index * 7 + kind)
    bd_defs, bd = icons.element_backdrop(el, 200 + index, (450, 420), 430, "e", 12)
    fdefs, fbody = figure(ch["look"], el, "f")
    defs += bd_defs + fdefs
    s = 0.86
    parts.append('<g transform="translate(%s %s) scale(%s)">%s%s</g>' % (num(850 - 450 * s), num(8 - 80 * s), s, bd, fbody))
    parts.append('<rect width="760" height="%d" fill="url(#panel)"/>' % H)
    title = banner_set["names"][kind][0 if lang == "en" else 1]
    block, y = text_block(texts["kind"][kind], title, el["light"])
    parts.extend(block)
    y += 22
    parts.append(star_row(64, y, 5, 26, "#FFD45A"))
    name = ch[lang]
    parts.append(shadowed(64, y + 52, name, 40, "#FFFFFF", bold=True))
    nx = 64 + text_width(name, 40, True) + 18
    parts.append('<g transform="translate(%s %s) scale(0.62)">%s</g>'
                 % (num(nx), num(y + 14), _inline_element_icon(el, "ei")))
    parts.append(text_el(nx + 48, y + 48, ctx["elements"][el["id"]][lang], 22, el["light"], bold=True))
    parts.append(text_el(64, y + 88, texts["boost"], 22, "#FFE9B0", bold=True))
    y += 132
    parts.append(text_el(64, y, texts["fours"], 17, "#D8CCF2", bold=True))
    names = [ctx["character_by_id"](f)[lang] for f in banner_set["fours"]]
    parts.append(star_row(64, y + 24, 4, 16, "#C9A0FF"))
    parts.append(text_el(64 + 4 * 17 + 12, y + 30, " · ".join(names), 20, "#FFFFFF", bold=True))
    parts.append(frame_rim(defs))
    body = '<g clip-path="url(#frame)">%s</g>' % "".join(parts[:-1]) + parts[-1]
    return svg_document(W, H, defs, body)


def _inline_element_icon(el, prefix):
    """The element badge drawn inline (64x64 box)."""
    glyph = icons.ELEMENT_GLYPHS[el["id"]].replace("{dark}", dark(el["main"], 0.5))
    return ('<circle cx="32" cy="32" r="30" fill="%s" stroke="%s" stroke-width="3"/>'
            '<g transform="translate(32 32) scale(0.74) translate(-32 -32)" fill="#FFFFFF">%s</g>'
            % (el["main"], light(el["light"], 0.5), glyph))


def weapon_banner(banner_set, index, lang, ctx):
    texts = TEXTS[lang]
    weapons = [ctx["weapon_by_id"](w) for w in banner_set["weapons"]]
    defs = [lin("titlegold", [(0, "#FFF8DC"), (0.55, "#FFD978"), (1, "#E8A83A")])]
    parts = backdrop(defs, "#C8862A", "#FFE0A0", 301 + index * 5)
    placements = [(760, 330, -14), (990, 330, 14)]
    for i, (weapon, (x, y, angle)) in enumerate(zip(weapons, placements)):
        wdefs, wbody, ww, wh = weapons_art.weapon_group(weapon, 5, "w%d" % i)
        defs += wdefs
        scale = 0.62 if wh > ww else 0.62
        parts.append('<g transform="translate(%s %s) rotate(%d) scale(%s) translate(%s %s)">%s</g>'
                     % (num(x), num(y), angle, scale, num(-ww / 2), num(-wh / 2), wbody))
    parts.append('<rect width="720" height="%d" fill="url(#panel)"/>' % H)
    title = banner_set["names"][2][0 if lang == "en" else 1]
    block, y = text_block(texts["kind"][2], title, "#FFE0A0")
    parts.extend(block)
    y += 18
    for weapon in weapons:
        parts.append(star_row(64, y + 4, 5, 20, "#FFD45A"))
        parts.append(shadowed(64 + 5 * 21 + 12, y + 12, weapon[lang], 27, "#FFFFFF", bold=True))
        y += 44
    parts.append(text_el(64, y + 14, texts["boost"], 21, "#FFE9B0", bold=True))
    y += 54
    parts.append(text_el(64, y, texts["fours"], 17, "#D8CCF2", bold=True))
    names = [ctx["weapon_by_id"](w)[lang] for w in banner_set["weapon_fours"]]
    lines = wrap_items(names, 17, 560)
    for j, line in enumerate(lines[:3]):
        parts.append(text_el(64, y + 28 + j * 24, line, 17, "#FFFFFF", bold=True))
    parts.append(frame_rim(defs))
    body = '<g clip-path="url(#frame)">%s</g>' % "".join(parts[:-1]) + parts[-1]
    return svg_document(W, H, defs, body)


def banner_svg(banner_set, index, kind, lang, ctx):
    if kind == 2:
        return weapon_banner(banner_set, index, lang, ctx)
    return character_banner(banner_set, index, kind, lang, ctx)


def standard_svg(standard, lang, ctx):
    texts = TEXTS[lang]
    defs = [lin("titlegold", [(0, "#FFF8DC"), (0.55, "#FFD978"), (1, "#E8A83A")])]
    parts = backdrop(defs, "#3A4AB8", "#B8C8FF", 777)
    chars = [ctx["character_by_id"](c) for c in standard["characters"]]
    # the two side characters stand behind, a little smaller and dimmer
    for ch, (x, s, op) in zip(chars[1:2], ((680, 0.7, 0.92),)):
        el = ctx["element_of"](ch)
        fdefs, fbody = figure(ch["look"], el, "s%s" % ch["id"][5:8], with_filter=False)
        defs += fdefs
        parts.append('<g opacity="%s" transform="translate(%s %s) scale(%s)">%s</g>'
                     % (op, num(x - 450 * s), num(90 - 80 * s), s, fbody))
    main = chars[0]
    el = ctx["element_of"](main)
    fdefs, fbody = figure(main["look"], el, "m")
    defs += fdefs
    s = 0.8
    parts.append('<g transform="translate(%s %s) scale(%s)">%s</g>' % (num(870 - 450 * s), num(30 - 80 * s), s, fbody))
    parts.append('<rect width="720" height="%d" fill="url(#panel)"/>' % H)
    block, y = text_block(texts["standard"], standard["name"][0 if lang == "en" else 1], "#C8D4FF")
    parts.extend(block)
    y += 30
    parts.append(star_row(64, y, 5, 26, "#FFD45A"))
    parts.append(shadowed(64, y + 56, texts["always"], 34, "#FFFFFF", bold=True))
    for j, line in enumerate(wrap(texts["standard_line"], 20, 470)):
        parts.append(text_el(64, y + 100 + j * 28, line, 20, "#E8E0FF"))
    parts.append(frame_rim(defs))
    body = '<g clip-path="url(#frame)">%s</g>' % "".join(parts[:-1]) + parts[-1]
    return svg_document(W, H, defs, body)


# --------------------------------------------------------------------------------------
# buttons

def button_frame(defs, base, on):
    top = light(base, 0.25) if on else dark(base, 0.35)
    bottom = dark(base, 0.35) if on else dark(base, 0.7)
    defs.append(lin("bbg", [(0, top), (1, bottom)], x1=0, y1=0, x2=1, y2=1))
    defs.append('<clipPath id="bclip"><rect x="6" y="6" width="%d" height="%d" rx="20"/></clipPath>' % (BW - 12, BH - 12))
    back = '<rect x="6" y="6" width="%d" height="%d" rx="20" fill="url(#bbg)"/>' % (BW - 12, BH - 12)
    if on:
        defs.append(lin("brim", [(0, "#FFF6D0"), (0.5, "#F2C14E"), (1, "#B7791F")], x1=0, y1=0, x2=1, y2=1))
        defs.append('<filter id="bglow" x="-10%" y="-20%" width="120%" height="140%">'
                    '<feGaussianBlur stdDeviation="3"/></filter>')
        rim = ('<rect x="6" y="6" width="%d" height="%d" rx="20" fill="none" stroke="#FFD978" stroke-width="6" '
               'opacity="0.7" filter="url(#bglow)"/>'
               '<rect x="6" y="6" width="%d" height="%d" rx="20" fill="none" stroke="url(#brim)" stroke-width="4"/>'
               '<rect x="12" y="12" width="%d" height="%d" rx="15" fill="none" stroke="#FFFFFF" stroke-opacity="0.4" '
               'stroke-width="1.2"/>' % (BW - 12, BH - 12, BW - 12, BH - 12, BW - 24, BH - 24))
    else:
        rim = ('<rect x="6" y="6" width="%d" height="%d" rx="20" fill="none" stroke="%s" stroke-width="2.5" '
               'opacity="0.8"/>' % (BW - 12, BH - 12, light(base, 0.15)))
    shine = ('<path d="M6 40Q6 6 40 6H260Q294 6 294 40Q150 24 6 52Z" fill="#FFFFFF" opacity="%s"/>'
             % ("0.18" if on else "0.06"))
    return back, rim, shine


def _button(defs, base, inner, on, emblem):
    back, rim, shine = button_frame(defs, base, on)
    dim = '' if on else '<rect x="6" y="6" width="%d" height="%d" rx="20" fill="#0A0618" opacity="0.35"/>' % (
        BW - 12, BH - 12)
    body = ('<g clip-path="url(#bclip)">%s%s%s%s%s</g>%s' % (back, inner, emblem, dim, shine, rim))
    return svg_document(BW, BH, defs, body)


def _emblem(el_main, el_light, on):
    colour = "#FFE9A8" if on else "#B8B0C8"
    return ('<circle cx="58" cy="55" r="34" fill="%s" opacity="0.35"/>'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>'
            % (dark(el_main, 0.5), star_path(58, 57, 26, 11), colour, dark(el_main, 0.4)))


# Where a button puts the face of its character, and how large.
BUTTON_FACE = (212, 60)
BUTTON_FACE_SCALE = 0.42


def button_figure_transform(look):
    """The figure's placement on a banner button: its face at BUTTON_FACE,
    drawn at one size whatever the figure (a child's is drawn smaller and
    lower in its own frame)."""
    fx, fy, fs = face_frame(look)
    s = BUTTON_FACE_SCALE / fs
    return "translate(%s %s) scale(%s)" % (num(BUTTON_FACE[0] - fx * s), num(BUTTON_FACE[1] - fy * s), num_frac(s))


def button_svg(banner_set, kind, on, ctx):
    defs = []
    if kind == 2:
        weapon = ctx["weapon_by_id"](banner_set["weapons"][0])
        wdefs, wbody, ww, wh = weapons_art.weapon_group(weapon, 5, "bw")
        defs += wdefs
        s = 0.24 if wh > ww else 0.3
        inner = ('<g transform="translate(205 56) rotate(-50) scale(%s) translate(%s %s)">%s</g>'
                 % (s, num(-ww / 2), num(-wh / 2), wbody))
        return _button(defs, "#B8862A", inner, on, _emblem("#B8862A", "#FFE0A0", on))
    cid = banner_set["banner1"] if kind == 0 else banner_set["banner2"]
    ch = ctx["character_by_id"](cid)
    el = ctx["element_of"](ch)
    fdefs, fbody = figure(ch["look"], el, "f", with_filter=False)
    defs += fdefs
    defs.append(rad("bhalo", [(0, el["light"], 0.7), (1, el["light"], 0)]))
    inner = ('<circle cx="210" cy="60" r="80" fill="url(#bhalo)"/>'
             '<g transform="%s">%s</g>' % (button_figure_transform(ch["look"]), fbody))
    return _button(defs, el["main"], inner, on, _emblem(el["main"], el["light"], on))


def standard_button_svg(standard, on, ctx):
    defs = []
    ch = ctx["character_by_id"](standard["characters"][0])
    el = ctx["element_of"](ch)
    fdefs, fbody = figure(ch["look"], el, "f", with_filter=False)
    defs += fdefs
    defs.append(rad("bhalo", [(0, "#C8D4FF", 0.7), (1, "#C8D4FF", 0)]))
    inner = ('<circle cx="210" cy="60" r="80" fill="url(#bhalo)"/>'
             '<g transform="%s">%s</g>' % (button_figure_transform(ch["look"]), fbody))
    return _button(defs, "#3A4AB8", inner, on, _emblem("#3A4AB8", "#C8D4FF", on))
