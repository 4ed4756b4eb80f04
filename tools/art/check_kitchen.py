#!/usr/bin/env python3
"""Checks that the kitchen's data holds together:

  data/tables/kitchen.json, data/scene/kitchen.json, data/animations/*.json,
  assets/pictures/**.svg, assets/sounds/*.json, data/Languages/en.txt and ru.txt,
  data/tables/collection.json (the characters of the bonus records).

Prints one line per problem and exits 1 when there is any, 0 otherwise.
  python3 tools/art/check_kitchen.py             check the tree
  python3 tools/art/check_kitchen.py --self-test break copies of the data on purpose and
                                                 make sure every break is reported
Standard library only.
"""

import copy
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Operations the kitchen's buttons may call, with the argument they take: None (no argument),
# a set of words, "int" or "card" (the name of the button's own object).
OPERATIONS = {
    "CookController.ButtonController": {"Food", "Ingridient", "Recepts", "MyFood", "OpenBuyPanel",
                                        "FilterController", "CloseWarningPanel", "ChooseCharacterPanelOpen",
                                        "ChooseCharacterPanelClose", "PurchasedPanelOpen", "PurchasedPanelClose",
                                        "ChooseDishPanelOpen", "ChooseDishPanelClose"},
    "CookController.ChooseFilter": {"AllFood", "ChanceUp", "PassiveFactor", "BannerRefresh", "SellFood",
                                    "StopBannerTimer", "Universal"},
    "CookController.Food": "int", "CookController.Ingridient": "int", "CookController.Recepts": "int",
    "CookController.MiniButtons": "int", "CookController.ChooseDishApply": "int",
    "CookController.ChooseCharacterBonus": "card",
    "CookController.CookButton": None, "CookController.LastCookButton": None, "CookController.Stop": None,
    "CookController.CloseDishCookedPanel": None, "CookController.CloseButtonController": None,
    "CookController.Swap": None, "CookController.UnlockFood": None,
    "BuyCookPanel.ButtonController": {"Cancel", "Buy", "Plus", "Minus"},
    "BaffTimer.ButtonController": None,
    "BaffTimer.SelectChooseBanner": "card",
    "BaffTimer.SwapBannerController": {"Apply", "Close"},
    "BaffTimer.PanelController": {"OpenSwitchBannersPanel", "CloseSwitchBannersPanel"},
}

CLIPS = ["KotelAnim", "CookArrowAnimation", "FilterMenuOpenAnimation", "FilterMenuCloseAnimation",
         "ChooseCharacterPanelOpen", "ChooseCharacterPanelClose"]


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_language(path):
    """key -> value, and the keys that occur more than once (same grammar as the game)."""
    fields, repeats = {}, []
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    for line in re.split(r"\r\n|\n", text):
        if "=" not in line or line.startswith("#"):
            continue
        key, value = line.split("=", 1)
        if key in fields:
            repeats.append(key)
        else:
            fields[key] = value
    return fields, repeats


class Tree:
    """The objects of a scene file by their path ("KitchenScreen/StartPanel/...")."""

    def __init__(self, scene):
        self.by_path = {}
        self.problems = []
        for o in scene["objects"]:
            self._walk(o, o["name"])

    def _walk(self, o, path):
        self.by_path[path] = o
        seen = set()
        for c in o.get("children", []):
            if c["name"] in seen:
                self.problems.append("scene: two children named %r under %s" % (c["name"], path))
            seen.add(c["name"])
            self._walk(c, path + "/" + c["name"])

    def get(self, path):
        return self.by_path.get(path)


def paths_in(value):
    """Every string of a wiring value (a path, a list of paths, records of paths)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from paths_in(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from paths_in(v)


def check(data):
    """data: dict with table, scene, clips {name: clip}, svgs (set of picture names), sounds (set),
    languages {lang: (fields, repeats)}, collection. Returns a list of problems."""
    t, p = data["table"], []
    err = p.append
    pictures, sounds = data["svgs"], data["sounds"]
    tree = Tree(data["scene"])
    p.extend(tree.problems)

    def need_picture(name, where):
        if name not in pictures:
            err("%s: no picture %r (assets/pictures/%s.svg)" % (where, name, name))

    def need_object(path, where, widget=None):
        o = tree.get(path)
        if o is None:
            err("%s: no object %s in data/scene/kitchen.json" % (where, path))
        elif widget and widget not in o:
            err("%s: object %s has no %s" % (where, path, widget))
        return o

    dishes, ings, recs = t["dishes"], t["ingridients"], t["recept"]
    ing_ids = {g["index"] for g in ings}
    rec_ids = {r["Index"] for r in recs}
    if len(ing_ids) != len(ings):
        err("ingridients: two ingredients share an index")
    # ------------------------------------------------------------------ dishes
    for i, d in enumerate(dishes):
        where = "dishes[%d] %s" % (i, d.get("key"))
        if d["index"] != i:
            err("%s: index %d is not its position" % (where, d["index"]))
        r, b = d["star_"], d["typeBaff_"]
        if not 0 <= r <= 4 or not 0 <= b <= 5:
            err("%s: rarity %r or buff type %r out of range" % (where, r, b))
        if (b == 5) != (r == 4):
            err("%s: Universal dishes, and only they, are of rarity Five" % where)
        if not d["needIngridients"]:
            err("%s: needs no ingredients" % where)
        for e in d["needIngridients"]:
            if e["index"] not in ing_ids or e["count"] < 1:
                err("%s: needs ingredient %r x%r, which does not exist" % (where, e["index"], e["count"]))
        for e in d["needRecepts"]:
            if e["index"] not in rec_ids or e["count"] < 1:
                err("%s: needs recipe %r x%r, which does not exist" % (where, e["index"], e["count"]))
        if not d["Unlocked"] and not d["needRecepts"]:
            err("%s: locked, but no recipe unlocks it" % where)
        for q in ("Suspicious", "Common", "Delicious"):
            need_picture(d["sprites"][q], where)
        if len(set(d["sprites"].values())) != 3:
            err("%s: the three qualities share a picture" % where)
        card = need_object(d["Card"], where, "button")
        if card is not None and card.get("button", {}).get("action") != "CookController.Food %d" % d["index"]:
            err("%s: its card does not call CookController.Food %d" % (where, d["index"]))
        for f in ("BlackPanel", "ChoosedPanel", "NameFood"):
            need_object(d[f], where)
        z = t["zones"][r]
        extent = max(abs(tr["centre"]) + tr["width"] / 2 for tr in z["triggers"])
        if abs(d["Rotate"]) + extent >= t["arrow"]["sweepDegrees"]:
            err("%s: turned by %s degrees its zones leave the arrow's sweep" % (where, d["Rotate"]))
    if not any(d["Unlocked"] for d in dishes):
        err("dishes: a new player has no dish to cook")
    longest = max(len(d["needIngridients"]) for d in dishes)
    longest_all = max(max(len(d["needIngridients"]), len(d["needRecepts"])) for d in dishes)
    # ------------------------------------------------------------------ ingredients and recipes
    if len(ings) < 12:
        err("ingridients: %d ingredients; the kitchen wants at least 12" % len(ings))
    needed = {e["index"] for d in dishes for e in d["needIngridients"]}
    for i, g in enumerate(ings):
        where = "ingridients[%d] %s" % (i, g.get("key"))
        if g["index"] not in needed:
            err("%s: no dish needs it" % where)
        if not 0 <= g["star_"] <= 2 or g["ingridientSettings"]["cost"] <= 0:
            err("%s: rarity or price out of range" % where)
        need_picture(g["Image"], where)
        need_object(g["ingridientSettings"]["Card"], where, "button")
        need_object(g["ingridientSettings"]["NameIngridient"], where, "text")
        need_object(g["ChoosedPanel"], where)
    for i, r in enumerate(recs):
        where = "recept[%d] %s" % (i, r.get("key"))
        if r["Index"] != i:
            err("%s: Index %d is not its position" % (where, r["Index"]))
        if not 1 <= r["star_"] <= 4 or r["Cost"] <= 0 or r["typeCost_"] not in (0, 1):
            err("%s: rarity, price or currency out of range" % where)
        need_picture(r["IngridientImage"], where)
        for f in ("Card", "ChoosedPanel", "NameText"):
            need_object(r[f], where)
    # ------------------------------------------------------------------ character bonus
    owners = {}
    for g, group in enumerate(data["collection"]["characters"]):
        for e in group["entries"]:
            owners[e["Index"]] = 4 if g == 0 else 3
    seen = set()
    for i, c in enumerate(t["characterBonus"]):
        where = "characterBonus[%d]" % i
        if c["Index"] not in owners:
            err("%s: no collection character with Index %r" % (where, c["Index"]))
        elif c["star_"] != owners[c["Index"]]:
            err("%s: rarity %r does not match the character's group" % (where, c["star_"]))
        if not 0 <= c["typeBaff_"] <= 5 or not 0 <= c["procent"] <= 100:
            err("%s: buff type or percent out of range" % where)
        seen.add(c["Index"])
        need_picture(c["CharacterFace"], where)
        need_picture(c["Type"], where)
        card = need_object(c["Card"], where, "button")
        if card is not None and card["button"].get("action") != "CookController.ChooseCharacterBonus " + card["name"]:
            err("%s: its card does not pass its own name to ChooseCharacterBonus" % where)
        for f in ("ChoosedCardBG", "UpIcon", "BaffDescription", "Name"):
            need_object(c[f], where)
    for index in owners:
        if index not in seen:
            err("characterBonus: no record for collection character %d" % index)
    # ------------------------------------------------------------------ per-rarity and other tables
    for name, n in (("BgSprite", 5), ("miniBgSprite", 5), ("BigBGSprite", 5), ("ColorForPanel", 5), ("zones", 5),
                    ("TypeDish", 6), ("LvlIcons", 3)):
        if len(t[name]) != n:
            err("%s: %d entries, not %d" % (name, len(t[name]), n))
    for name in ("BgSprite", "miniBgSprite", "BigBGSprite", "TypeDish", "LvlIcons"):
        for pic in t[name]:
            need_picture(pic, name)
    for name in ("AurelitesImage", "IngridientsImage", "ArrowCommon", "ArrowShadow"):
        need_picture(t[name], name)
    for r, z in enumerate(t["zones"]):
        need_object(z["Zone"], "zones[%d]" % r)
        kinds = [tr["type"] for tr in z["triggers"]]
        if "Good" not in kinds or "Best" not in kinds:
            err("zones[%d]: needs a Good and a Best zone" % r)
        for tr in z["triggers"]:
            need_object(tr["object"], "zones[%d]" % r, "trigger")
            if not tr["object"].startswith(z["Zone"] + "/"):
                err("zones[%d]: %s is not inside %s" % (r, tr["object"], z["Zone"]))
    for kind in ("Good", "Best"):
        widths = [next(tr["width"] for tr in z["triggers"] if tr["type"] == kind) for z in t["zones"]]
        if widths != sorted(widths, reverse=True) or len(set(widths)) != 5:
            err("zones: the %s zones do not narrow with every rarity: %s" % (kind, widths))
    arrow = need_object(t["arrow"]["object"], "arrow", "trigger")
    if arrow is not None and arrow["name"] != "Arrow":
        err("arrow: the arrow's object is named %r, not \"Arrow\"" % arrow["name"])
    # ------------------------------------------------------------------ wiring
    wiring = t["wiring"]
    for controller, fields in wiring.items():
        for field, value in fields.items():
            for path in paths_in(value):
                if path.startswith("KitchenScreen"):
                    need_object(path, "wiring %s.%s" % (controller, field))
                else:
                    need_picture(path, "wiring %s.%s" % (controller, field))
    cook = wiring["CookController"]
    for name in ("FoodButton", "IngridientsButton", "ReceptButton", "MyFoodButton"):
        if len(cook[name]) != 3:
            err("wiring CookController.%s: needs 3 objects" % name)
    for name, n in (("filterButtons", 7), ("CardsDish", 3), ("DishReceived", 2), ("Stars", 5), ("Zone", 5)):
        if len(cook[name]) != n:
            err("wiring CookController.%s: %d entries, not %d" % (name, len(cook[name]), n))
    if not (len(cook["ingridientsCard"]) >= longest_all and len(cook["ReceptCard"]) >= len(cook["ingridientsCard"])
            and len(cook["IngridientsKotel"]) >= longest
            and len(cook["ConfirmMenuIngridientsCard"]) >= len(cook["IngridientsKotel"])):
        err("wiring CookController: need cards or pot images are fewer than the longest need list")
    for panel in ("AllFoodPanel", "AllIngridientsPanel", "AllReceptsPanel"):
        o = tree.get(cook[panel])
        for _ in range(3):
            o = o["children"][0] if o and o.get("children") else None
        if o is None or "layout" not in o:
            err("%s: the first child of the first child of the first child is not the list content" % panel)
            continue
        names = [c["name"] for c in o.get("children", [])]
        if len(names) != len(set(names)):
            err("%s: two cards share a name" % panel)
    for table_key, panel, count in (("dishes", "AllFoodPanel", len(dishes)), ("ingridients", "AllIngridientsPanel",
                                    len(ings)), ("recept", "AllReceptsPanel", len(recs))):
        content = cook[panel] + "/Frame/Scroll/Content"
        cards = tree.get(content)
        if cards is not None and len(cards.get("children", [])) != count:
            err("%s: %d cards for %d %s" % (panel, len(cards.get("children", [])), count, table_key))
    # ------------------------------------------------------------------ buttons, clips, sounds of the scene
    for path, o in tree.by_path.items():
        action = o.get("button", {}).get("action")
        if action is not None:
            op, _, arg = action.partition(" ")
            kind = OPERATIONS.get(op, "unknown")
            if kind == "unknown":
                err("scene: %s calls %r, which no kitchen controller offers" % (path, op))
            elif kind is None and arg:
                err("scene: %s passes %r to %s, which takes nothing" % (path, arg, op))
            elif isinstance(kind, set) and arg not in kind:
                err("scene: %s passes %r to %s" % (path, arg, op))
            elif kind == "int" and not arg.isdigit():
                err("scene: %s passes %r to %s, which takes a number" % (path, arg, op))
            elif kind == "card" and arg != o["name"]:
                err("scene: %s passes %r to %s instead of its own name" % (path, arg, op))
        pic = o.get("image", {}).get("picture")
        if pic:
            need_picture(pic, "scene " + path)
        clip = o.get("sound", {}).get("clip")
        if clip and clip not in sounds:
            err("scene %s: no sound %r (assets/sounds/%s.json)" % (path, clip, clip))
        for name in o.get("animation", {}).get("clips", []):
            c = data["clips"].get(name)
            if c is None:
                err("scene %s: no clip %r (data/animations/%s.json)" % (path, name, name))
                continue
            for track in c["tracks"]:
                target = path + ("/" + track["path"] if track["path"] else "")
                if tree.get(target) is None:
                    err("clip %s: track path %r finds nothing below %s" % (name, track["path"], path))
    root = wiring["CookController"]["(own object)"]
    held = tree.get(root).get("animation", {}).get("clips", []) if tree.get(root) else []
    for name in ("KotelAnim", "CookArrowAnimation"):
        if t["clips"].get(name) not in held:
            err("clips: %s is not on the kitchen controller's own object" % name)
    for name in CLIPS:
        if t["clips"].get(name) not in data["clips"]:
            err("clips: no clip for %s" % name)
    for group, n in (("DishSound", 3), ("Button", 9), ("Other", 1)):
        if len(t["sounds"][group]) != n:
            err("sounds.%s: %d clips, not %d" % (group, len(t["sounds"][group]), n))
        for s in t["sounds"][group]:
            if s not in sounds:
                err("sounds.%s: no sound %r" % (group, s))
    # ------------------------------------------------------------------ language keys
    lengths = t["textTables"]
    keys = ["DESCRIPTIONRECEPT"]
    keys += ["TRANSLATECOOKRESULT%d" % i for i in range(lengths["TranslateCookResult"])]
    keys += ["COOKCONTROLLERTRANSLATEFILTER%d" % i for i in range(lengths["TranslateFilter"])]
    keys += ["COOKCONTROLLERTRANSLATETEXT%d" % i for i in range(lengths["TranslateText"])]
    keys += ["CHARACTERBONUS%dTEXT%d" % (i, j) for i, n in enumerate(lengths["CharacterBonusText"]) for j in range(n)]
    keys += ["TEXT%dFORBONUS%d" % (i, j) for i, n in enumerate(lengths["textForbonus"]) for j in range(n)]
    keys += ["DISHNAME%d" % i for i in range(len(dishes))]
    for i in range(len(ings)):
        keys += ["INGRIDIENT%d" % i, "DESCRIPTIONINGRIDIENT%d" % i]
    keys += ["RECEPTNAME%d" % i for i in range(len(recs))]
    keys += [x["key"] for x in t["texts"]]
    fragments_needed = [3, 3, 4, 2, 2, 4]
    for i, n in enumerate(fragments_needed):
        if lengths["textForbonus"][i] < n:
            err("textTables.textForbonus[%d]: %d fragments, the descriptions need %d" % (i, lengths["textForbonus"][i], n))
    if lengths["TranslateText"] < 15 or lengths["TranslateFilter"] != 8 or lengths["TranslateCookResult"] != 3:
        err("textTables: TranslateText, TranslateFilter or TranslateCookResult too short")
    may_be_empty = {"TEXT2FORBONUS2"}   # the banner-switch descriptions never read it
    for lang, (fields, repeats) in data["languages"].items():
        for k in repeats:
            err("%s.txt: key %s occurs more than once" % (lang, k))
        for k in keys:
            if k not in fields:
                err("%s.txt: no key %s" % (lang, k))
            elif not fields[k] and k not in may_be_empty:
                err("%s.txt: key %s is empty" % (lang, k))
    for x in t["texts"]:
        need_object(x["object"], "texts", "text")
    return p


def load_tree():
    svgs = set()
    base = os.path.join(ROOT, "assets", "pictures")
    for folder, _dirs, files in os.walk(base):
        for f in files:
            if f.endswith(".svg"):
                svgs.add(os.path.relpath(os.path.join(folder, f), base)[:-4].replace(os.sep, "/"))
    sounds = {f[:-5] for f in os.listdir(os.path.join(ROOT, "assets", "sounds")) if f.endswith(".json")}
    anim_dir = os.path.join(ROOT, "data", "animations")
    clips = {f[:-5]: load_json(os.path.join(anim_dir, f)) for f in os.listdir(anim_dir) if f.endswith(".json")}
    return {
        "table": load_json(os.path.join(ROOT, "data", "tables", "kitchen.json")),
        "scene": load_json(os.path.join(ROOT, "data", "scene", "kitchen.json")),
        "collection": load_json(os.path.join(ROOT, "data", "tables", "collection.json")),
        "clips": clips, "svgs": svgs, "sounds": sounds,
        "languages": {lang: read_language(os.path.join(ROOT, "data", "Languages", lang + ".txt"))
                      for lang in ("en", "ru")},
    }


def self_test():
    """Each break must be reported with a line containing its word; the clean data must pass."""
    clean = load_tree()
    if check(clean):
        print("self-test: the data in the tree has problems; run without --self-test")
        return 1

    def dish0(d):
        return d["table"]["dishes"][0]

    breaks = [
        ("ingredient", lambda d: dish0(d)["needIngridients"].append({"index": 99, "count": 1})),
        ("recipe", lambda d: d["table"]["dishes"][3]["needRecepts"].__setitem__(0, {"index": 8, "count": 1})),
        ("Universal", lambda d: dish0(d).__setitem__("typeBaff_", 5)),
        ("picture", lambda d: d["svgs"].discard(dish0(d)["sprites"]["Delicious"])),
        ("no key DISHNAME17", lambda d: d["languages"]["ru"][0].pop("DISHNAME17")),
        ("no object", lambda d: d["table"]["wiring"]["CookController"].__setitem__("Arrow", "KitchenScreen/Nope")),
        ("narrow", lambda d: d["table"]["zones"][4]["triggers"][1].__setitem__("width", 30)),
        ("sweep", lambda d: dish0(d).__setitem__("Rotate", 70)),
        ("collection character", lambda d: d["table"]["characterBonus"].pop()),
        ("CookController.Food 0", lambda d: Tree(d["scene"]).get(dish0(d)["Card"])["button"].__setitem__(
            "action", "CookController.Food 5")),
        ("position", lambda d: d["table"]["dishes"].insert(0, d["table"]["dishes"].pop(1))),
        ("at least 12", lambda d: d["table"]["ingridients"].pop()),
        ("no dish needs it", lambda d: [dish["needIngridients"].__setitem__(slice(None), [
            e for e in dish["needIngridients"] if e["index"] != 10]) for dish in d["table"]["dishes"]]),
        ("no kitchen controller", lambda d: d["scene"]["objects"][0]["children"][-2].__setitem__(
            "button", {"action": "CookController.Bake"})),
    ]
    failed = 0
    for word, breaker in breaks:
        data = copy.deepcopy(clean)
        breaker(data)
        problems = check(data)
        if not any(word in line for line in problems):
            failed += 1
            print("self-test: breaking %r was not reported; got: %s" % (word, problems[:3]))
    print("self-test: %d of %d breaks reported" % (len(breaks) - failed, len(breaks)))
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    problems = check(load_tree())
    for line in problems:
        print(line)
    if problems:
        print("%d problem(s)" % len(problems))
        return 1
    print("kitchen data ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
