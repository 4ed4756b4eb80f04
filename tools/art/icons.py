"""Element icons, weapon type icons and the element backdrop of a splash."""

import math

from figure import particles
from svgkit import dark, light, lin, num, rad, star_path, svg_document

# --------------------------------------------------------------------------------------
# glyphs, drawn in a 64x64 box centred on (32, 32)

ELEMENT_GLYPHS = {
    "cinder": ('<path d="M32 8C36 18 46 22 46 36C46 46 40 54 32 54C24 54 18 46 18 37C18 30 22 26 25 22'
               'C26 28 28 31 31 32C29 24 30 15 32 8Z"/>'
               '<path d="M32 34C35 38 38 40 38 45C38 49 35 52 32 52C29 52 26 49 26 46C26 42 29 40 32 34Z" '
               'fill-opacity="0.55" fill="{dark}"/>'),
    "tide": ('<path d="M32 8C38 18 47 28 47 38C47 47 40 54 32 54C24 54 17 47 17 38C17 28 26 18 32 8Z"/>'
             '<path d="M21 40Q26 35 32 40Q38 45 43 40" fill="none" stroke="{dark}" stroke-width="3" '
             'stroke-linecap="round" stroke-opacity="0.6"/>'),
    "gale": ('<path d="M12 26Q30 26 36 20Q42 14 36 10Q30 8 28 14" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round"/>'
             '<path d="M10 36Q36 36 46 30Q56 22 50 16" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round"/>'
             '<path d="M16 46Q34 44 40 50Q44 56 38 58" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'stroke-linecap="round"/>'),
    "spark": '<path d="M37 6L16 36H30L26 58L48 26H34Z" stroke-linejoin="round"/>',
    "rime": ('<g stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" fill="none">'
             '<path d="M32 8V56M11.2 20L52.8 44M11.2 44L52.8 20"/>'
             '<path d="M26 12L32 18L38 12M26 52L32 46L38 52M14 28L22 26L20 18M50 36L42 38L44 46'
             'M14 36L22 38L20 46M50 28L42 26L44 18"/></g>'),
    "crag": ('<path d="M8 52L22 22L30 32L38 14L56 52Z" stroke-linejoin="round"/>'
             '<path d="M38 14L34 30L40 52M22 22L24 36L18 52" fill="none" stroke="{dark}" stroke-width="2.5" '
             'stroke-opacity="0.6"/>'),
    "thorn": ('<path d="M14 50C12 30 26 12 52 10C52 34 36 50 14 50Z"/>'
              '<path d="M16 48Q30 34 44 20" fill="none" stroke="{dark}" stroke-width="3" stroke-linecap="round" '
              'stroke-opacity="0.6"/>'
              '<path d="M28 36L24 28M36 28L34 20M22 42L14 40" fill="none" stroke="{dark}" stroke-width="2.5" '
              'stroke-linecap="round" stroke-opacity="0.6"/>'),
}


def element_icon(eid, el):
    defs = [rad("bg", [(0, light(el["main"], 0.45)), (0.7, el["main"]), (1, dark(el["main"], 0.4))],
                cx=0.4, cy=0.35, r=0.75),
            lin("rim", [(0, light(el["light"], 0.6)), (1, dark(el["main"], 0.2))])]
    glyph = ELEMENT_GLYPHS[eid].replace("{dark}", dark(el["main"], 0.5))
    body = ('<circle cx="32" cy="32" r="30" fill="url(#bg)" stroke="url(#rim)" stroke-width="3"/>'
            '<ellipse cx="26" cy="18" rx="16" ry="8" fill="#FFFFFF" opacity="0.22"/>'
            '<g transform="translate(32 32) scale(0.74) translate(-32 -32)" fill="#FFFFFF">%s</g>' % glyph)
    return svg_document(64, 64, defs, body)


WEAPON_GLYPHS = {
    # white silhouettes in a 64x64 box
    "Sword": ('<path d="M46 8L56 8L56 18L30 44L20 34Z"/><path d="M14 30L34 50L30 54L10 34Z"/>'
              '<path d="M18 44L22 48L12 58L8 58L6 56L6 52Z"/>'),
    "Claymore": ('<path d="M40 6L58 6L58 24L30 50L14 34Z"/><path d="M8 28L36 56L30 60L4 34Z"/>'
                 '<path d="M14 46L18 50L10 60H4V54Z"/>'),
    "Bow": ('<path d="M16 6Q60 12 58 48Q56 56 50 58Q52 50 50 44Q46 18 14 12Z"/>'
            '<path d="M15 9L53 57" fill="none" stroke="#FFFFFF" stroke-width="2"/>'
            '<path d="M8 40L40 20L42 24L12 44Z"/><path d="M40 14L48 20L40 26Z"/>'),
    "Polearm": ('<path d="M50 4L60 4L60 14L50 22L42 14Z"/><path d="M45 17L49 21L10 60L6 56Z"/>'
                '<path d="M40 18L46 24L42 28L36 22Z" fill-opacity="0.7"/>'),
    "Catalyst": ('<circle cx="32" cy="30" r="14"/>'
                 '<path d="M10 30A22 22 0 0 0 54 30" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
                 '<path d="M24 50H40L36 58H28Z"/><path d="M32 4L34 10L40 12L34 14L32 20L30 14L24 12L30 10Z"/>'),
}


def weapon_type_icon(kind):
    defs = ['<filter id="sh" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="1.6"/><feOffset dy="1" result="b"/>'
            '<feFlood flood-color="#1A1030" flood-opacity="0.75"/><feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
            lin("fill", [(0, "#FFFFFF"), (1, "#E6DCC8")])]
    body = ('<g filter="url(#sh)" fill="url(#fill)">%s</g>' % WEAPON_GLYPHS[kind]).replace(
        'stroke="#FFFFFF"', 'stroke="#F4EEE2"')
    return svg_document(64, 64, defs, body)


# --------------------------------------------------------------------------------------

def element_backdrop(el, seed, centre, radius, prefix, particle_count=16):
    """A soft element-coloured glow with a rune ring and floating particles."""
    cx, cy = centre
    gid = prefix + "glow"
    defs = [rad(gid, [(0, light(el["light"], 0.3), 0.75), (0.35, el["main"], 0.45), (0.75, el["main"], 0.12),
                      (1, el["main"], 0)], cx=cx, cy=cy, r=radius, user=True)]
    out = ['<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (num(cx), num(cy), num(radius), gid)]
    ring = radius * 0.68
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.45"/>'
               % (num(cx), num(cy), num(ring), el["light"]))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="10" stroke-dasharray="2 16" '
               'opacity="0.35"/>' % (num(cx), num(cy), num(ring - 16), el["light"]))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.5" opacity="0.35"/>'
               % (num(cx), num(cy), num(ring - 32), el["light"]))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        out.append('<path d="%s" fill="%s" opacity="0.7"/>'
                   % (star_path(cx + ring * math.cos(a), cy + ring * math.sin(a), 9, 3.5, 4, -90 + i * 45),
                      light(el["light"], 0.4)))
    area = (cx - radius * 0.95, cy - radius * 0.95, cx + radius * 0.95, cy + radius * 0.9)
    out.extend(particles(el["particle"], el["main"], el["light"], seed, area, particle_count))
    return defs, "".join(out)
