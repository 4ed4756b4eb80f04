#!/usr/bin/env python3
"""Checks the wish catalogue data against the rules the game relies on:

- data/tables/catalogue.json: the five arrays, their records and counts,
  identificators unique across all arrays, weapon types, every type present in
  each weapon rarity (where the count allows);
- data/tables/banners.json: every featured entry names an item of the right
  rarity, at least two weapons per weapon banner, three pictures per kind, the
  standard weapon pool no longer than the five-star weapons;
- every picture named has its SVG source under assets/pictures (and stays
  small, and parses);
- data/Languages/en.txt and ru.txt: every key the catalogue needs is present in
  both, no key twice, display names unique within their array.

Exit status 0 when all is well, 1 with one line per problem otherwise.
Standard library only:  python3 tools/art/check_catalogue.py
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")
WEAPON_TYPES = ["Bow", "Catalyst", "Claymore", "Polearm", "Sword"]
STANDARD_POSITIONS = [7, 3, 10, 12, 13, 1]
MAX_SVG_BYTES = 30 * 1024

EXPECTED_COUNTS = {"fiveStarCharacters": 16, "fourStarCharacters": 12, "fiveStarWeapons": 10,
                   "fourStarWeapons": 15, "threeStarWeapons": 13}
WEAPON_FIELDS = ["WeaponIdentificator", "type", "Splash"]
CHARACTER_FIELDS = {"fourStarCharacters": ["CharacterIdentificator", "Character", "CharacterSplash", "Element"],
                    "fiveStarCharacters": ["CharacterIdentificator", "Card", "Splash", "Element"]}
LANGUAGE_KEYS = {"threeStarWeapons": "THREEWEAPON", "fourStarWeapons": "FOURSTARWEAPON",
                 "fiveStarWeapons": "FIVESTARWEAPON", "fourStarCharacters": "FOURSTARCHARACTER",
                 "fiveStarCharacters": "FIVESTARCHARACTER"}
WORD_KEYS = ["WISHONE", "WISHMORE", "CHARACTER", "WEAPON"]


class Report:
    def __init__(self):
        self.problems = []

    def __call__(self, where, message):
        self.problems.append("%s: %s" % (where, message))


def load_json(rel, report):
    path = os.path.join(ROOT, rel)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        report(rel, "cannot be read: %s" % error)
        return None


def parse_language(text):
    """The language file grammar: lines cut at \\r\\n or \\n, '#' lines are notes,
    the key is everything before the first '=', nothing is trimmed."""
    entries, repeated = {}, []
    for line in text.replace("\r\n", "\n").split("\n"):
        if line.startswith("#") or "=" not in line:
            continue
        key, value = line.split("=", 1)
        if key in entries:
            repeated.append(key)
        entries[key] = value.replace("\\n", "\n")
    return entries, repeated


def check_picture(name, where, report, seen):
    if not isinstance(name, str) or not name:
        report(where, "picture name missing")
        return
    if name in seen:
        return
    seen.add(name)
    path = os.path.join(PICTURES, name + ".svg")
    if not os.path.isfile(path):
        report(where, "picture %s has no source assets/pictures/%s.svg" % (name, name))
        return
    size = os.path.getsize(path)
    if size > MAX_SVG_BYTES:
        report(where, "picture %s is %d bytes, over %d" % (name, size, MAX_SVG_BYTES))
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        report(where, "picture %s is not well-formed SVG: %s" % (name, error))
        return
    if not (root.get("width") and root.get("height")):
        report(where, "picture %s has no width and height" % name)


def check_catalogue(cat, report, seen_pictures):
    ids = {}
    for array, count in EXPECTED_COUNTS.items():
        records = cat.get(array)
        if not isinstance(records, list):
            report("catalogue.json", "%s is missing or not an array" % array)
            continue
        if len(records) != count:
            report("catalogue.json", "%s has %d records, expected %d" % (array, len(records), count))
        fields = WEAPON_FIELDS if array.endswith("Weapons") else CHARACTER_FIELDS[array]
        for i, record in enumerate(records):
            where = "catalogue.json %s[%d]" % (array, i)
            if not isinstance(record, dict):
                report(where, "not an object")
                continue
            for field in fields:
                if not isinstance(record.get(field), str) or not record.get(field):
                    report(where, "field %s missing or empty" % field)
            extra = set(record) - set(fields)
            if extra:
                report(where, "unknown fields %s" % ", ".join(sorted(extra)))
            ident = record.get(fields[0])
            if isinstance(ident, str):
                if not ident.isascii() or " " in ident:
                    report(where, "identificator %r is not a plain ASCII key" % ident)
                if ident in ids:
                    report(where, "identificator %s also used by %s" % (ident, ids[ident][0]))
                ids[ident] = ("%s[%d]" % (array, i), array)
            if array.endswith("Weapons"):
                if record.get("type") not in WEAPON_TYPES:
                    report(where, "type %r is not one of %s" % (record.get("type"), ", ".join(WEAPON_TYPES)))
            for field in fields[1:]:
                if field != "type":
                    check_picture(record.get(field), where, report, seen_pictures)
        if array.endswith("Weapons"):
            types = {r.get("type") for r in records if isinstance(r, dict)}
            if len(records) >= len(WEAPON_TYPES) and types != set(WEAPON_TYPES):
                report("catalogue.json", "%s lacks the types %s" % (array, ", ".join(sorted(set(WEAPON_TYPES) - types))))
    five = cat.get("fiveStarCharacters") or []
    if len(five) <= max(STANDARD_POSITIONS):
        report("catalogue.json", "fiveStarCharacters needs at least %d records for the standard pool"
               % (max(STANDARD_POSITIONS) + 1))
    return ids


def check_banners(ban, ids, cat, report, seen_pictures):
    def rarity_of(ident):
        return ids.get(ident, (None, None))[1]

    size = ban.get("StandartBannerSize")
    five_weapons = len(cat.get("fiveStarWeapons") or [])
    if not isinstance(size, int) or size < 1 or size > five_weapons:
        report("banners.json", "StandartBannerSize %r must be 1 to %d" % (size, five_weapons))
    standard = ban.get("standard")
    if not isinstance(standard, dict):
        report("banners.json", "standard is missing")
    else:
        for field in ("En", "Ru", "ButtonActive", "ButtonNotActive"):
            check_picture(standard.get(field), "banners.json standard.%s" % field, report, seen_pictures)
    sets = ban.get("sets")
    if not isinstance(sets, list) or not sets:
        report("banners.json", "sets is missing or empty")
        return
    standard_ids = set()
    for pos in STANDARD_POSITIONS:
        if pos < len(cat.get("fiveStarCharacters") or []):
            standard_ids.add(cat["fiveStarCharacters"][pos].get("CharacterIdentificator"))
    for s, record in enumerate(sets):
        where = "banners.json sets[%d]" % s
        if not isinstance(record, dict):
            report(where, "not an object")
            continue
        for field in ("NameBanner1", "NameBanner2", "NameBanner3"):
            if not isinstance(record.get(field), str) or not record.get(field):
                report(where, "%s missing" % field)
        for banner in ("banner1", "banner2"):
            entries = record.get(banner)
            if not isinstance(entries, list) or not entries:
                report(where, "%s missing or empty" % banner)
                continue
            if rarity_of(entries[0]) != "fiveStarCharacters":
                report(where, "%s[0] %r is not a five-star character" % (banner, entries[0]))
            elif entries[0] in standard_ids:
                report(where, "%s[0] %s is a standard character" % (banner, entries[0]))
            for j, ident in enumerate(entries[1:], 1):
                if rarity_of(ident) != "fourStarCharacters":
                    report(where, "%s[%d] %r is not a four-star character" % (banner, j, ident))
            if len(set(entries)) != len(entries):
                report(where, "%s names an item twice" % banner)
        if isinstance(record.get("banner1"), list) and isinstance(record.get("banner2"), list) \
                and record["banner1"][:1] == record["banner2"][:1]:
            report(where, "both character banners feature %s" % record["banner1"][:1])
        entries = record.get("weaponBanner")
        if not isinstance(entries, list) or len(entries) < 2:
            report(where, "weaponBanner needs at least two entries")
        else:
            for j, ident in enumerate(entries):
                want = "fiveStarWeapons" if j < 2 else "fourStarWeapons"
                if rarity_of(ident) != want:
                    report(where, "weaponBanner[%d] %r is not in %s" % (j, ident, want))
            if len(set(entries)) != len(entries):
                report(where, "weaponBanner names an item twice")
        for field in ("Eng", "Ru", "ButtonBannerActive", "ButtonBannerNotActive"):
            pictures = record.get(field)
            if not isinstance(pictures, list) or len(pictures) != 3:
                report(where, "%s needs three pictures" % field)
                continue
            for k, name in enumerate(pictures):
                check_picture(name, "%s %s[%d]" % (where, field, k), report, seen_pictures)


def check_languages(cat, report):
    for code in ("en", "ru"):
        rel = "data/Languages/%s.txt" % code
        try:
            with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                text = f.read()
        except (OSError, UnicodeDecodeError) as error:
            report(rel, "cannot be read: %s" % error)
            continue
        if text.startswith("\ufeff"):
            report(rel, "starts with a byte order mark, which would become part of the first key")
        entries, repeated = parse_language(text)
        for key in repeated:
            report(rel, "key %s appears more than once" % key)
        for key in WORD_KEYS:
            if not entries.get(key):
                report(rel, "key %s missing or empty" % key)
        for array, prefix in LANGUAGE_KEYS.items():
            names = {}
            for i in range(len(cat.get(array) or [])):
                key = "%s%d" % (prefix, i)
                value = entries.get(key)
                if not value:
                    report(rel, "key %s missing or empty" % key)
                    continue
                if value != value.strip():
                    report(rel, "key %s has blanks around its text" % key)
                if value in names:
                    report(rel, "%s and %s both read %r" % (names[value], key, value))
                names[value] = key


def _transform(text):
    """The affine map of an SVG transform made of translate and scale steps."""
    a, tx, ty = 1.0, 0.0, 0.0  # x' = a*x + tx, y' = a*y + ty
    steps = re.findall(r"(translate|scale)\(([^)]*)\)", text)
    for kind, args in reversed(steps):
        values = [float(v) for v in args.replace(",", " ").split()]
        if kind == "translate":
            tx, ty = tx + values[0], ty + (values[1] if len(values) > 1 else 0.0)
        else:
            a, tx, ty = a * values[0], tx * values[0], ty * values[0]
    return lambda x, y: (a * x + tx, a * y + ty)


def check_button_faces(report):
    """Every character that a banner button can show has its face inside the
    button, not cut by its edge: the face's middle, taken through the
    figure's own placement (a child is drawn smaller and lower) and the
    button's, must fall in the button's middle band."""
    import banners_art
    import figure as figure_art
    import make_catalogue_art

    for character in make_catalogue_art.FIVE_STAR_CHARACTERS:
        look = character["look"]
        _defs, body = figure_art.figure(look, {"main": "#888888", "light": "#CCCCCC", "dark": "#444444",
                                               "glow": "#FFFFFF"}, "t", with_filter=False)
        own = re.match(r'<g stroke-linejoin="round" stroke-linecap="round"><g transform="([^"]*)">', body)
        x, y = figure_art.FACE_CENTRE
        if own:
            x, y = _transform(own.group(1))(x, y)
        x, y = _transform(banners_art.button_figure_transform(look))(x, y)
        if not (150 <= x <= 270 and 30 <= y <= 80):
            report("banner button of %s" % character["id"],
                   "the face's middle lands at (%.0f, %.0f) of the %dx%d button" % (x, y, banners_art.BW, banners_art.BH))


def main():
    report = Report()
    cat = load_json("data/tables/catalogue.json", report)
    ban = load_json("data/tables/banners.json", report)
    seen = set()
    if isinstance(cat, dict):
        ids = check_catalogue(cat, report, seen)
        if isinstance(ban, dict):
            check_banners(ban, ids, cat, report, seen)
        check_languages(cat, report)
    check_button_faces(report)
    for problem in report.problems:
        print(problem)
    if report.problems:
        print("%d problem(s)" % len(report.problems))
        return 1
    print("catalogue, banners and language files are consistent (%d pictures checked)" % len(seen))
    return 0


if __name__ == "__main__":
    sys.exit(main())
