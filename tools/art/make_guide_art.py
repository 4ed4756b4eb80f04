#!/usr/bin/env python3
"""Writes the guide's art into assets/pictures/guide/: the round help button
of the main screen, the topic menu's window and cards, the page window, the
page divider and the round badges of the guide's sections, in the style of
the panels (violet bodies, gold rims). Standard library only.

Usage: tools/art/make_guide_art.py   (from the repository's root)
"""
import math
import os
import re

OUT = os.path.join("assets", "pictures", "guide")

RIM = """<linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#FFF1C4"/><stop offset="0.45" stop-color="#D9A441"/>
      <stop offset="0.7" stop-color="#FFE3A0"/><stop offset="1" stop-color="#8A5E1C"/></linearGradient>"""
GOLD = """<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFF4CC"/><stop offset="0.55" stop-color="#F2C25A"/>
      <stop offset="1" stop-color="#B97A22"/></linearGradient>"""
GLOSS = """<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.32"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>"""


def write(name, width, height, body):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (width, height, width, height))
        f.write(body.strip() + "\n</svg>\n")


def star(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def window(name, width, height):
    dots = "".join('<circle cx="%d" cy="%d" r="%.1f" opacity="%.2f"/>' % d for d in [
        (width * 0.08, height * 0.16, 2, 0.5), (width * 0.9, height * 0.2, 2.5, 0.45),
        (width * 0.93, height * 0.84, 1.6, 0.4), (width * 0.06, height * 0.78, 2.2, 0.35),
        (width * 0.27, height * 0.08, 1.4, 0.5), (width * 0.73, height * 0.1, 1.6, 0.5)])
    write(name, width, height, """
  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2A2060"/><stop offset="0.6" stop-color="#181040"/>
      <stop offset="1" stop-color="#0E0A2A"/></linearGradient>
    %s
    <radialGradient id="halo" cx="0.5" cy="0" r="0.7">
      <stop offset="0" stop-color="#9C7BFF" stop-opacity="0.42"/>
      <stop offset="1" stop-color="#9C7BFF" stop-opacity="0"/></radialGradient>
    <filter id="soft" x="-10%%" y="-10%%" width="120%%" height="130%%"><feGaussianBlur stdDeviation="14"/></filter>
  </defs>
  <rect x="30" y="44" width="%d" height="%d" rx="40" fill="#000000" opacity="0.6" filter="url(#soft)"/>
  <rect x="16" y="16" width="%d" height="%d" rx="36" fill="url(#body)" stroke="url(#rim)" stroke-width="5"/>
  <rect x="16" y="16" width="%d" height="%d" rx="36" fill="url(#halo)"/>
  <rect x="32" y="32" width="%d" height="%d" rx="26" fill="none" stroke="#D9A441" stroke-opacity="0.4" stroke-width="2"/>
  <g fill="#FFFFFF">%s</g>
""" % (RIM, width - 60, height - 60, width - 32, height - 32, width - 32, height - 32,
       width - 64, height - 64, dots))


def topic_card(name, top, bottom, glow):
    write(name, 470, 500, """
  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>
    %s
    <radialGradient id="halo" cx="0.5" cy="0.3" r="0.55">
      <stop offset="0" stop-color="%s" stop-opacity="0.55"/>
      <stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>
    <filter id="soft" x="-10%%" y="-10%%" width="120%%" height="130%%"><feGaussianBlur stdDeviation="8"/></filter>
  </defs>
  <rect x="18" y="26" width="434" height="460" rx="34" fill="#000" opacity="0.55" filter="url(#soft)"/>
  <rect x="12" y="12" width="446" height="470" rx="32" fill="url(#body)" stroke="url(#rim)" stroke-width="4"/>
  <rect x="12" y="12" width="446" height="470" rx="32" fill="url(#halo)"/>
  <rect x="26" y="26" width="418" height="442" rx="22" fill="none" stroke="#D9A441" stroke-opacity="0.35" stroke-width="2"/>
  <path d="M135 350 L335 350" stroke="#E2B45A" stroke-width="2" stroke-opacity="0.7"/>
  <path d="M235 343 l7 7 -7 7 -7 -7 z" fill="#FFE3A0"/>
""" % (top, bottom, RIM, glow, glow))


def emblem(name, body_top, body_bottom, glyph):
    write(name, 220, 220, """
  <defs>
    <radialGradient id="body" cx="0.4" cy="0.3" r="0.85">
      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>
    %s %s %s
    <filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="5"/></filter>
  </defs>
  <circle cx="110" cy="118" r="96" fill="#000" opacity="0.5" filter="url(#shadow)"/>
  <circle cx="110" cy="110" r="96" fill="url(#body)"/>
  <circle cx="110" cy="110" r="94" fill="none" stroke="url(#rim)" stroke-width="6"/>
  <circle cx="110" cy="110" r="82" fill="none" stroke="#D9A441" stroke-opacity="0.35" stroke-width="2"/>
  <ellipse cx="110" cy="64" rx="62" ry="30" fill="url(#gloss)"/>
  %s
""" % (body_top, body_bottom, RIM, GOLD, GLOSS, glyph))


def one_width(glyph):
    """A glyph line that sets its own stroke width after the common style keeps only its own."""
    def tag(match):
        text = match.group(0)
        widths = re.findall(r'stroke-width="[^"]*"', text)
        if len(widths) > 1:
            text = text.replace(widths[0], "", 1)
        return text
    return re.sub(r"<[^>]*>", tag, glyph)


def badge(name, accent, glyph):
    """A round badge of 112 px; `glyph` is drawn in a 112 box, gold by default."""
    glyph = one_width(glyph)
    write(name, 112, 112, """
  <defs>
    <radialGradient id="body" cx="0.4" cy="0.3" r="0.85">
      <stop offset="0" stop-color="%s"/><stop offset="0.65" stop-color="#2E2468"/>
      <stop offset="1" stop-color="#19123E"/></radialGradient>
    %s %s %s
    <filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="3"/></filter>
    <filter id="glyphShadow" x="-20%%" y="-20%%" width="140%%" height="140%%">
      <feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 1 0"/>
      <feGaussianBlur stdDeviation="1.4"/></filter>
  </defs>
  <circle cx="56" cy="60" r="47" fill="#000" opacity="0.5" filter="url(#shadow)"/>
  <circle cx="56" cy="56" r="47" fill="url(#body)"/>
  <circle cx="56" cy="56" r="46" fill="none" stroke="url(#rim)" stroke-width="4"/>
  <circle cx="56" cy="56" r="39" fill="none" stroke="#D9A441" stroke-opacity="0.35" stroke-width="1.5"/>
  <ellipse cx="56" cy="33" rx="30" ry="14" fill="url(#gloss)"/>
  <g opacity="0.45" filter="url(#glyphShadow)" transform="translate(0 3)">%s</g>
  <g>%s</g>
""" % (accent, RIM, GOLD, GLOSS, glyph, glyph))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("button_help", 96, 96, """
  <defs>
    <radialGradient id="body" cx="0.4" cy="0.3" r="0.85">
      <stop offset="0" stop-color="#5A4AA8"/><stop offset="0.6" stop-color="#2E2468"/>
      <stop offset="1" stop-color="#1A1440"/></radialGradient>
    %s %s %s
    <filter id="shadow" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="3"/></filter>
  </defs>
  <circle cx="48" cy="52" r="40" fill="#000" opacity="0.45" filter="url(#shadow)"/>
  <circle cx="48" cy="48" r="40" fill="url(#body)"/>
  <ellipse cx="48" cy="28" rx="26" ry="14" fill="url(#gloss)"/>
  <circle cx="48" cy="48" r="39" fill="none" stroke="url(#rim)" stroke-width="3"/>
  <g transform="translate(0 2)" opacity="0.35">
    <path d="M36 38 C36 24 60 24 60 38 C60 47 49 48 49 57" fill="none" stroke="#000" stroke-width="9" stroke-linecap="round"/>
    <circle cx="49" cy="69" r="5.5" fill="#000"/></g>
  <path d="M36 38 C36 24 60 24 60 38 C60 47 49 48 49 57" fill="none" stroke="url(#gold)" stroke-width="8" stroke-linecap="round"/>
  <circle cx="49" cy="69" r="5" fill="url(#gold)"/>
  <path d="M72 20 l2 5 5 2 -5 2 -2 5 -2 -5 -5 -2 5 -2 z" fill="#FFF4CC"/>
""" % (RIM, GOLD, GLOSS))
    window("window_topics", 1200, 820)
    window("window_page", 1640, 1040)
    topic_card("topic_gameplay", "#3A2C86", "#151040", "#8FA8FF")
    topic_card("topic_food", "#5A2C5E", "#1C0F2E", "#FFB86B")
    write("divider", 1440, 28, """
  <defs><linearGradient id="fade" gradientUnits="userSpaceOnUse" x1="40" y1="0" x2="1400" y2="0">
    <stop offset="0" stop-color="#E2B45A" stop-opacity="0"/><stop offset="0.5" stop-color="#E2B45A"/>
    <stop offset="1" stop-color="#E2B45A" stop-opacity="0"/></linearGradient></defs>
  <path d="M40 14 L690 14 M750 14 L1400 14" stroke="url(#fade)" stroke-width="2.5"/>
  <path d="M720 4 l10 10 -10 10 -10 -10 z" fill="#FFE3A0"/>
  <circle cx="700" cy="14" r="2.5" fill="#FFE3A0"/><circle cx="740" cy="14" r="2.5" fill="#FFE3A0"/>
""")
    emblem("icon_gameplay", "#6A5CD0", "#1E1650", """
  <path d="M40 150 Q80 120 112 104" stroke="#FFE3A0" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round" fill="none"/>
  <path d="M54 172 Q92 140 118 122" stroke="#C9A8FF" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round" fill="none"/>
  <polygon points="%s" fill="url(#gold)" stroke="#FFF4CC" stroke-width="2"/>
  <path d="M60 62 l3 8 8 3 -8 3 -3 8 -3 -8 -8 -3 8 -3 z" fill="#FFF4CC"/>
  <circle cx="168" cy="150" r="4" fill="#FFF4CC"/>
""" % star(128, 92, 50, 21, turn=-80))
    emblem("icon_food", "#C0663A", "#3A1530", """
  <path d="M78 62 q-10 -14 0 -28 M110 56 q-10 -14 0 -28 M142 62 q-10 -14 0 -28" stroke="#FFF1DA" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round" fill="none"/>
  <rect x="40" y="92" width="140" height="14" rx="7" fill="url(#gold)"/>
  <path d="M50 106 L170 106 L160 164 Q110 182 60 164 Z" fill="url(#gold)"/>
  <path d="M36 114 q-14 2 -12 14 M184 114 q14 2 12 14" stroke="url(#gold)" stroke-width="8" stroke-linecap="round" fill="none"/>
  <polygon points="%s" fill="#7A3A22"/>
""" % star(110, 138, 18, 8))

    def line(width=7):
        return 'fill="none" stroke="url(#gold)" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"' % width
    stroke = line()
    badges = {
        "badge_banners": ("#5E4DB0", '<path d="M34 26 L34 88" %s/><path d="M38 28 L80 28 L70 44 L80 60 L38 60 Z" fill="url(#gold)"/>'
                          '<polygon points="%s" fill="#2E2468"/>' % (stroke, star(56, 44, 9, 4))),
        "badge_wish": ("#6A4FC0", '<path d="M24 86 Q44 70 54 60" %s stroke-opacity="0.7"/><polygon points="%s" fill="url(#gold)"/>'
                       % (stroke, star(64, 48, 26, 11))),
        "badge_pity": ("#4F5FC0", '<path d="M30 72 A30 30 0 1 1 82 72" %s stroke-opacity="0.45"/>'
                       '<path d="M30 72 A30 30 0 0 1 74 32" %s/><path d="M56 60 L72 38" %s stroke-width="5"/>'
                       '<circle cx="56" cy="60" r="6" fill="url(#gold)"/><polygon points="%s" fill="url(#gold)"/>'
                       % (stroke, stroke, stroke, star(56, 86, 9, 4))),
        "badge_fifty": ("#7A4DB0", '<circle cx="56" cy="56" r="28" fill="#C9A8FF"/><path d="M56 28 A28 28 0 0 1 56 84 Z" fill="url(#gold)"/>'
                        '<circle cx="56" cy="56" r="28" fill="none" stroke="#FFF4CC" stroke-width="3"/>'),
        "badge_shop": ("#5E4DB0", '<path d="M30 44 L82 44 L78 86 L34 86 Z" fill="url(#gold)"/><path d="M42 46 Q42 26 56 26 Q70 26 70 46" %s stroke-width="5"/>'
                       '<polygon points="%s" fill="#2E2468"/>' % (stroke, star(56, 64, 11, 5))),
        "badge_collection": ("#4D6AB0", '<rect x="26" y="34" width="34" height="46" rx="5" fill="#C9A8FF" transform="rotate(-12 43 57)"/>'
                             '<rect x="48" y="30" width="36" height="50" rx="5" fill="url(#gold)" transform="rotate(8 66 55)"/>'
                             '<polygon points="%s" fill="#2E2468"/>' % star(66, 55, 10, 4.5)),
        "badge_income": ("#3E8A8A", '<path d="M44 30 L62 30 L74 46 L53 84 L32 46 Z" fill="#9FE8FF" stroke="#FFF4CC" stroke-width="2"/>'
                         '<path d="M32 46 L74 46 M44 30 L53 84 M62 30 L53 84" stroke="#3E8A8A" stroke-width="2" fill="none"/>'
                         '<path d="M80 76 L80 40 M70 50 L80 38 L90 50" %s stroke-width="6"/>' % stroke),
        "badge_ingredients": ("#A0643A", '<ellipse cx="46" cy="62" rx="17" ry="22" fill="#FFF1DA"/>'
                              '<path d="M70 88 L70 30" %s stroke-width="5"/><path d="M70 40 q-12 -4 -12 -14 q12 2 12 14 M70 40 q12 -4 12 -14 q-12 2 -12 14 '
                              'M70 56 q-12 -4 -12 -14 q12 2 12 14 M70 56 q12 -4 12 -14 q-12 2 -12 14" fill="url(#gold)"/>' % stroke),
        "badge_recipes": ("#8A5A3A", '<path d="M34 30 L74 30 Q84 30 84 40 L84 84 L44 84 Q34 84 34 74 Z" fill="#FFF1DA"/>'
                          '<path d="M44 44 L74 44 M44 56 L74 56 M44 68 L64 68" stroke="#8A5A3A" stroke-width="4" stroke-linecap="round"/>'
                          '<path d="M28 76 Q28 86 40 86" %s stroke-width="5"/>' % stroke),
        "badge_cooking": ("#6A4FC0", '<path d="M24 70 A32 32 0 0 1 88 70" fill="none" stroke="#C9BEEF" stroke-opacity="0.5" stroke-width="10"/>'
                          '<path d="M40 44 A32 32 0 0 1 72 44" fill="none" stroke="#8EE07A" stroke-width="10"/>'
                          '<path d="M50 39.5 A32 32 0 0 1 62 39.5" fill="none" stroke="#FFD36B" stroke-width="10"/>'
                          '<path d="M56 72 L60 34" %s stroke-width="5"/><circle cx="56" cy="72" r="7" fill="url(#gold)"/>' % stroke),
        "badge_points": ("#3A7A5A", '<polygon points="%s" fill="url(#gold)"/><circle cx="82" cy="32" r="5" fill="#FFF4CC"/>'
                         '<circle cx="30" cy="80" r="4" fill="#FFF4CC"/>' % star(56, 58, 30, 9, points=4)),
        "badge_bonus": ("#B04D7A", '<circle cx="48" cy="42" r="14" fill="url(#gold)"/><path d="M22 86 Q22 62 48 62 Q74 62 74 86 Z" fill="url(#gold)"/>'
                        '<path d="M84 40 L84 64 M72 52 L96 52" %s stroke-width="6"/>' % stroke),
        "badge_dish": ("#A0643A", '<path d="M26 72 Q26 40 56 40 Q86 40 86 72 Z" fill="url(#gold)"/><rect x="20" y="72" width="72" height="8" rx="4" fill="#FFF1DA"/>'
                       '<circle cx="56" cy="36" r="5" fill="url(#gold)"/><path d="M40 60 Q44 50 52 48" stroke="#FFF4CC" stroke-width="3" fill="none" stroke-linecap="round"/>'),
        "buff_chance_up": ("#B0903A", '<polygon points="%s" fill="url(#gold)"/><path d="M84 78 L84 46 M74 56 L84 44 L94 56" %s stroke-width="6"/>'
                           % (star(46, 58, 26, 11), stroke)),
        "buff_passive_factor": ("#3E8A8A", '<ellipse cx="50" cy="76" rx="22" ry="8" fill="url(#gold)"/><ellipse cx="50" cy="64" rx="22" ry="8" fill="url(#gold)" stroke="#8A5E1C" stroke-width="1.5"/>'
                                '<ellipse cx="50" cy="52" rx="22" ry="8" fill="url(#gold)" stroke="#8A5E1C" stroke-width="1.5"/>'
                                '<path d="M84 78 L84 34 M74 44 L84 32 L94 44" %s stroke-width="6"/>' % stroke),
        "buff_banner_refresh": ("#5E4DB0", '<path d="M30 52 A26 26 0 0 1 78 40" %s/><path d="M82 60 A26 26 0 0 1 34 72" %s/>'
                                '<path d="M80 24 L80 42 L62 42" %s stroke-width="6"/><path d="M32 88 L32 70 L50 70" %s stroke-width="6"/>'
                                % (stroke, stroke, stroke, stroke)),
        "buff_sell_food": ("#8A7A3A", '<circle cx="50" cy="58" r="24" fill="url(#gold)" stroke="#8A5E1C" stroke-width="2"/>'
                           '<circle cx="50" cy="58" r="16" fill="none" stroke="#8A5E1C" stroke-width="2"/>'
                           '<path d="M70 30 L90 30 L90 50 L76 64" fill="none" stroke="#FFF1DA" stroke-width="5" stroke-linejoin="round"/>'
                           '<circle cx="84" cy="36" r="3" fill="#FFF1DA"/>'),
        "buff_stop_banner_timer": ("#4D6AB0", '<path d="M30 26 L70 26 M30 86 L70 86" %s/><path d="M34 28 Q34 50 50 56 Q34 62 34 84 L66 84 Q66 62 50 56 Q66 50 66 28 Z" fill="url(#gold)" opacity="0.9"/>'
                                   '<path d="M82 40 L82 72 M94 40 L94 72" stroke="#FFF4CC" stroke-width="6" stroke-linecap="round"/>' % stroke),
        "buff_universal": ("#7A4DB0", '<circle cx="56" cy="56" r="32" fill="none" stroke="#C9A8FF" stroke-width="5"/>'
                           '<path d="M24 56 A32 32 0 0 1 56 24" fill="none" stroke="#8EE07A" stroke-width="5"/>'
                           '<path d="M88 56 A32 32 0 0 1 56 88" fill="none" stroke="#9FE8FF" stroke-width="5"/>'
                           '<polygon points="%s" fill="url(#gold)"/>' % star(56, 58, 22, 9)),
    }
    for name, (accent, glyph) in badges.items():
        badge(name, accent, glyph)


if __name__ == "__main__":
    main()
