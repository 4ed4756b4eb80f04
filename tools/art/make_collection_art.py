#!/usr/bin/env python3
"""Builds the collection's art, table and scene file from the catalogue."""
import json, os, re  # noqa: E401
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
cat = json.load(open(f'{ROOT}/data/tables/catalogue.json'))
ART = f'{ROOT}/assets/pictures/collection'
os.makedirs(ART, exist_ok=True)

def inner(path):
    s = open(path).read()
    m = re.search(r'<svg[^>]*>(.*)</svg>', s, re.S)
    return m.group(1)

RARITY = {
    5: dict(top='#7A4E1E', bottom='#2A1A10', rim1='#FFE7A3', rim2='#D9A441', rim3='#8A5E1C', glow='#FFC56B'),
    4: dict(top='#4B3288', bottom='#1A1238', rim1='#E6D4FF', rim2='#A57CF0', rim3='#5B3AA8', glow='#C39BFF'),
}

def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f'{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="#3A2410" stroke-width="0.8" stroke-opacity="0.5"/>'

def card(w, h, stars, art_svg, art_view, aspect, plate_h):
    c = RARITY[stars]
    win_h = h - plate_h - 12
    stars_svg = ''.join(star(w/2 + (i - (stars-1)/2) * 17, h - plate_h - 10, 7, '#FFD66B') for i in range(stars))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs>
<linearGradient id="cl_bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c['top']}"/><stop offset="1" stop-color="{c['bottom']}"/></linearGradient>
<radialGradient id="cl_glow" cx="0.5" cy="0.38" r="0.6"><stop offset="0" stop-color="{c['glow']}" stop-opacity="0.55"/><stop offset="1" stop-color="{c['glow']}" stop-opacity="0"/></radialGradient>
<linearGradient id="cl_rim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{c['rim1']}"/><stop offset="0.5" stop-color="{c['rim2']}"/><stop offset="1" stop-color="{c['rim3']}"/></linearGradient>
<linearGradient id="cl_plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0B0820" stop-opacity="0.0"/><stop offset="0.35" stop-color="#0B0820" stop-opacity="0.85"/><stop offset="1" stop-color="#07051A" stop-opacity="0.95"/></linearGradient>
<clipPath id="cl_clip"><rect x="7" y="7" width="{w-14}" height="{h-14}" rx="14"/></clipPath>
</defs>
<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="17" fill="url(#cl_bg)"/>
<g clip-path="url(#cl_clip)">
<rect x="0" y="0" width="{w}" height="{h}" fill="url(#cl_glow)"/>
<g opacity="0.35" fill="#FFFFFF"><circle cx="{w*0.18:.0f}" cy="{h*0.12:.0f}" r="1.6"/><circle cx="{w*0.82:.0f}" cy="{h*0.2:.0f}" r="1.2"/><circle cx="{w*0.7:.0f}" cy="{h*0.08:.0f}" r="1"/><circle cx="{w*0.12:.0f}" cy="{h*0.45:.0f}" r="1.1"/><circle cx="{w*0.9:.0f}" cy="{h*0.5:.0f}" r="1.4"/></g>
<svg x="7" y="7" width="{w-14}" height="{win_h}" viewBox="{art_view}" preserveAspectRatio="{aspect}">{art_svg}</svg>
<rect x="0" y="{h - plate_h - 30}" width="{w}" height="{plate_h + 30}" fill="url(#cl_plate)"/>
</g>
{stars_svg}
<rect x="4.5" y="4.5" width="{w-9}" height="{h-9}" rx="16" fill="none" stroke="url(#cl_rim)" stroke-width="5"/>
<rect x="10.5" y="10.5" width="{w-21}" height="{h-21}" rx="11" fill="none" stroke="{c['rim1']}" stroke-opacity="0.35" stroke-width="1.2"/>
</svg>
'''

CW, CH, CPLATE = 200, 300, 50
WW, WH, WPLATE = 210, 270, 58

def write(name, text):
    open(f'{ART}/{name}.svg', 'w').write(text)

# Character cards: the head and shoulders of the catalogue's card art.
char_cards = {}
for stars, key, pic in ((5, 'fiveStarCharacters', 'Card'), (4, 'fourStarCharacters', 'Character')):
    for rec in cat[key]:
        ident = rec['CharacterIdentificator']
        src = f"{ROOT}/assets/pictures/{rec[pic]}.svg"
        name = f'{ident}'
        write(name, card(CW, CH, stars, inner(src), '300 78 300 380', 'xMidYMin slice', CPLATE))
        char_cards[ident] = f'collection/{name}'

# Weapon cards: the whole weapon, upright.
weapon_cards = {}
for stars, key in ((5, 'fiveStarWeapons'), (4, 'fourStarWeapons')):
    for rec in cat[key]:
        ident = rec['WeaponIdentificator']
        src = f"{ROOT}/assets/pictures/{rec['Splash']}.svg"
        m = re.search(r'viewBox="([^"]*)"', open(src).read())
        write(ident, card(WW, WH, stars, inner(src), m.group(1), 'xMidYMid meet', WPLATE))
        weapon_cards[ident] = f'collection/{ident}'

# Covers, shown while an entry is not owned.
def cover(w, h, plate_h):
    cx, cy = w / 2, (h - plate_h) / 2
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs>
<linearGradient id="cv_bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1B1640" stop-opacity="0.93"/><stop offset="1" stop-color="#0A0820" stop-opacity="0.96"/></linearGradient>
<radialGradient id="cv_halo" cx="0.5" cy="{cy/h:.2f}" r="0.4"><stop offset="0" stop-color="#8C7BFF" stop-opacity="0.35"/><stop offset="1" stop-color="#8C7BFF" stop-opacity="0"/></radialGradient>
<linearGradient id="cv_lock" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#CFC6F5"/><stop offset="1" stop-color="#7D72B8"/></linearGradient>
</defs>
<rect x="3" y="3" width="{w-6}" height="{h-6}" rx="17" fill="url(#cv_bg)"/>
<rect x="0" y="0" width="{w}" height="{h}" rx="17" fill="url(#cv_halo)"/>
<g fill="none" stroke="#6E62B0" stroke-opacity="0.35" stroke-width="1.2"><path d="M{cx-60} {cy-70} l120 140 M{cx+60} {cy-70} l-120 140"/></g>
<circle cx="{cx}" cy="{cy}" r="44" fill="#120E30" stroke="#6E62B0" stroke-width="2"/>
<path d="M{cx-13} {cy-4} v-10 a13 13 0 0 1 26 0 v10" fill="none" stroke="url(#cv_lock)" stroke-width="6" stroke-linecap="round"/>
<rect x="{cx-20}" y="{cy-5}" width="40" height="30" rx="6" fill="url(#cv_lock)"/>
<circle cx="{cx}" cy="{cy+8}" r="4.5" fill="#1B1640"/><rect x="{cx-2}" y="{cy+9}" width="4" height="9" rx="2" fill="#1B1640"/>
<rect x="4.5" y="4.5" width="{w-9}" height="{h-9}" rx="16" fill="none" stroke="#5A4FA0" stroke-width="3"/>
</svg>
'''
write('cover_character', cover(CW, CH, CPLATE))
write('cover_weapon', cover(WW, WH, WPLATE))

write('level_badge', '''<svg xmlns="http://www.w3.org/2000/svg" width="72" height="44" viewBox="0 0 72 44">
<defs><linearGradient id="lb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2D2168"/><stop offset="1" stop-color="#140F38"/></linearGradient>
<linearGradient id="lr" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFE7A3"/><stop offset="1" stop-color="#B07F2C"/></linearGradient></defs>
<rect x="2" y="2" width="68" height="40" rx="20" fill="url(#lb)" stroke="url(#lr)" stroke-width="3"/>
<rect x="8" y="6" width="56" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.08"/>
</svg>
''')

write('panel_bg', '''<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">
<defs>
<linearGradient id="pb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1C1450"/><stop offset="0.55" stop-color="#0F0B30"/><stop offset="1" stop-color="#07061A"/></linearGradient>
<radialGradient id="pg" cx="0.5" cy="0.0" r="0.8"><stop offset="0" stop-color="#6A4FD0" stop-opacity="0.45"/><stop offset="1" stop-color="#6A4FD0" stop-opacity="0"/></radialGradient>
<radialGradient id="pg2" cx="0.9" cy="1.0" r="0.6"><stop offset="0" stop-color="#D9A441" stop-opacity="0.18"/><stop offset="1" stop-color="#D9A441" stop-opacity="0"/></radialGradient>
<linearGradient id="pl" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#D9A441" stop-opacity="0"/><stop offset="0.5" stop-color="#FFE7A3"/><stop offset="1" stop-color="#D9A441" stop-opacity="0"/></linearGradient>
</defs>
<rect width="1920" height="1080" fill="url(#pb)"/>
<rect width="1920" height="1080" fill="url(#pg)"/>
<rect width="1920" height="1080" fill="url(#pg2)"/>
<g fill="#FFFFFF">''' + ''.join(
    f'<circle cx="{(i*397)%1920}" cy="{(i*211+57)%1080}" r="{1 + (i%3)*0.6:.1f}" opacity="{0.15 + (i%5)*0.08:.2f}"/>' for i in range(90)) + '''</g>
<rect x="0" y="0" width="1920" height="150" fill="#07061A" fill-opacity="0.35"/>
<rect x="120" y="150" width="1680" height="2" fill="url(#pl)"/>
<path d="M960 143 l8 8 l-8 8 l-8 -8 z" fill="#FFE7A3"/>
</svg>
''')

write('income_pill', '''<svg xmlns="http://www.w3.org/2000/svg" width="520" height="84" viewBox="0 0 520 84">
<defs><linearGradient id="ib" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#231A58"/><stop offset="1" stop-color="#100B30"/></linearGradient>
<linearGradient id="ir" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8A5E1C"/><stop offset="0.5" stop-color="#FFE7A3"/><stop offset="1" stop-color="#8A5E1C"/></linearGradient></defs>
<rect x="3" y="3" width="514" height="78" rx="39" fill="url(#ib)" stroke="url(#ir)" stroke-width="3"/>
<rect x="14" y="9" width="492" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.06"/>
</svg>
''')

write('close_button', '''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
<defs><radialGradient id="cb" cx="0.4" cy="0.3" r="0.85"><stop offset="0" stop-color="#5A4AA8"/><stop offset="0.6" stop-color="#2E2468"/><stop offset="1" stop-color="#1A1440"/></radialGradient>
<linearGradient id="cr" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFE7A3"/><stop offset="0.55" stop-color="#D9A441"/><stop offset="1" stop-color="#8A5E1C"/></linearGradient></defs>
<circle cx="48" cy="48" r="42" fill="url(#cb)" stroke="url(#cr)" stroke-width="4"/>
<path d="M33 33 L63 63 M63 33 L33 63" stroke="#FFE9B0" stroke-width="7" stroke-linecap="round"/>
</svg>
''')

# The table.
RETIRED = ["Wayworn Saber", "Old Guard's Halberd", "Mossy Longbow", "Cracked Grimoire", "Rustbound Claymore",
           "Lantern-Keeper's Staff", "Faded Rapier", "Bent Pilgrim's Pike", "Weathered Warbow", "Smudged Spellbook",
           "Chipped Broadsword", "Drifter's Trident", "Sunbleached Recurve", "Dog-eared Folio", "Hollow Greataxe",
           "Tarnished Falchion", "Splintered Glaive", "Frayed Stringbow", "Dimmed Crystal", "Dented Warhammer",
           "Quiet Dirk", "Patched Spear", "Creaking Crossbow", "Blotted Codex", "Notched Cleaver",
           "Sleepy Scimitar", "Threadbare Lance", "Knotted Yew", "Cloudy Prism", "Retired Zweihander"]
assert len(RETIRED) == 30 and len(set(RETIRED)) == 30

table = {
    "characters": [
        {"Rare": "FiveStar", "entries": [
            {"mirrors": r['CharacterIdentificator'], "card": f"CharactersPanel/Scroll/Grid/{r['CharacterIdentificator']}", "Index": i}
            for i, r in enumerate(cat['fiveStarCharacters'])]},
        {"Rare": "FourStar", "entries": [
            {"mirrors": r['CharacterIdentificator'], "card": f"CharactersPanel/Scroll/Grid/{r['CharacterIdentificator']}",
             "Index": len(cat['fiveStarCharacters']) + i}
            for i, r in enumerate(cat['fourStarCharacters'])]},
    ],
    "FiveStarWeapon": [{"mirrors": r['WeaponIdentificator'], "card": f"WeaponsPanel/Scroll/Grid/{r['WeaponIdentificator']}"}
                       for r in cat['fiveStarWeapons']],
    "FourStarWeapon": [{"Name": n, "card": f"WeaponsPanel/Archive/Retired{i}"} for i, n in enumerate(RETIRED)] +
                      [{"mirrors": r['WeaponIdentificator'], "card": f"WeaponsPanel/Scroll/Grid/{r['WeaponIdentificator']}"}
                       for r in cat['fourStarWeapons']],
}

def dump_table(t):
    out = ['{']
    out.append('  "characters": [')
    for gi, g in enumerate(t['characters']):
        out.append(f'    {{"Rare": "{g["Rare"]}", "entries": [')
        out.append(',\n'.join('      ' + json.dumps(e) for e in g['entries']))
        out.append('    ]}' + (',' if gi + 1 < len(t['characters']) else ''))
    out.append('  ],')
    for key in ('FiveStarWeapon', 'FourStarWeapon'):
        out.append(f'  "{key}": [')
        out.append(',\n'.join('    ' + json.dumps(e, ensure_ascii=False) for e in t[key]))
        out.append('  ]' + (',' if key == 'FiveStarWeapon' else ''))
    out.append('}')
    return '\n'.join(out) + '\n'

open(f'{ROOT}/data/tables/collection.json', 'w').write(dump_table(table))

# The scene.
def entry_card(ident, picture, w, h, plate, level, cover, name_size):
    return {
        "name": ident, "size": [w, h], "image": {"picture": picture},
        "children": [
            {"name": "Level", "position": [w/2 - 44, -h/2 + 30], "size": [72, 44],
             "image": {"picture": "collection/level_badge"},
             "text": {"text": level, "color": "#FFE9B0", "size": 24, "bold": True, "wrap": False}},
            {"name": "Locked", "size": [w, h], "image": {"picture": cover}},
            {"name": "Name", "position": [0, h/2 - plate/2 - 6], "size": [w - 20, plate - 6],
             "text": {"text": "", "color": "#FFFFFF", "size": name_size, "bold": True, "wrap": True}},
        ]}

def panel(root, title_key_text, income_label, items, cell, columns, archive=None):
    w, h = cell
    content_h = 1080 - 190 - 40
    grid_w = columns * w + (columns - 1) * 18
    children = [
        {"name": "Background", "size": [1920, 1080], "image": {"picture": "collection/panel_bg"}},
        {"name": "Header", "position": [0, -465], "size": [1920, 150], "children": [
            {"name": "Title", "position": [-560, -14], "size": [720, 70],
             "text": {"text": title_key_text[0], "color": "#FFE9B0", "size": 56, "bold": True, "align": "left", "wrap": False}},
            {"name": "Hint", "position": [-560, 40], "size": [720, 40],
             "text": {"text": title_key_text[1], "color": "#B9AEE8", "size": 24, "align": "left", "wrap": False}},
            {"name": "Income", "position": [460, 0], "size": [520, 84], "image": {"picture": "collection/income_pill"},
             "children": [
                 {"name": "Icon", "position": [-212, 0], "size": [60, 60], "image": {"picture": "icons/aurelite"}},
                 {"name": "Label", "position": [-92, 0], "size": [170, 50],
                  "text": {"text": income_label, "color": "#B9AEE8", "size": 26, "align": "left", "wrap": False}},
                 {"name": "Value", "position": [110, 0], "size": [230, 50],
                  "text": {"text": "0 / min.", "color": "#FFFFFF", "size": 30, "bold": True, "align": "left", "wrap": False}},
             ]},
            {"name": "Close", "position": [860, 0], "size": [88, 88], "image": {"picture": "collection/close_button"},
             "button": {"action": f"ButtonController.ButtonClick {'CharactersClose' if root == 'CharactersPanel' else 'WeaponsClose'}"}},
        ]},
        {"name": "Scroll", "position": [0, 75], "size": [grid_w + 40, content_h],
         "scroll": {"content": "Grid", "vertical": True, "horizontal": False},
         "children": [
             {"name": "Grid", "size": [grid_w + 40, content_h],
              "layout": {"kind": "grid", "spacing": 18, "padding": 20, "cell": [w, h], "columns": columns},
              "fitter": {"vertical": "preferred"},
              "children": items}
         ]},
    ]
    if archive:
        children.append({"name": "Archive", "active": False, "size": [w, h], "children": archive})
    return {"name": root, "active": False, "size": [1920, 1080],
            "animation": {"clips": ["CharacterPanelOpen", "CharacterPanelClose"]},
            "children": children}

chars = [entry_card(r['CharacterIdentificator'], char_cards[r['CharacterIdentificator']], CW, CH, CPLATE, "C0",
                    "collection/cover_character", 22)
         for r in cat['fiveStarCharacters'] + cat['fourStarCharacters']]
weps = [entry_card(r['WeaponIdentificator'], weapon_cards[r['WeaponIdentificator']], WW, WH, WPLATE, "P0",
                   "collection/cover_weapon", 19)
        for r in cat['fiveStarWeapons'] + cat['fourStarWeapons']]
archive = [entry_card(f"Retired{i}", "collection/cover_weapon", WW, WH, WPLATE, "P0", "collection/cover_weapon", 19)
           for i in range(30)]
for a, n in zip(archive, RETIRED):
    a["children"][2]["text"]["text"] = n

scene = {"objects": [
    panel("CharactersPanel", ("Characters", "Every copy adds income; each duplicate raises the level, up to C6."), "Income", chars, (CW, CH), 8),
    panel("WeaponsPanel", ("Weapons", "Every copy adds income; each duplicate raises the level, up to P6."), "Income", weps, (WW, WH), 8, archive),
]}
open(f'{ROOT}/data/scene/collection.json', 'w').write(json.dumps(scene, indent=2, ensure_ascii=False) + '\n')
print('ok', len(chars), len(weps))
