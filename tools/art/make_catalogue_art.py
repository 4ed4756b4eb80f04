#!/usr/bin/env python3
"""Writes the wish catalogue of Wishes & Dishes from the tables below:

  assets/pictures/characters/<id>_card.svg, <id>_splash.svg
  assets/pictures/weapons/<id>.svg
  assets/pictures/elements/<element>.svg
  assets/pictures/weapon_types/<type>.svg
  assets/pictures/banners/...                 (big pictures en/ru and buttons)
  data/tables/catalogue.json, data/tables/banners.json
  data/Languages/en.txt, ru.txt               (only the catalogue block, see LANGUAGE_BLOCK)

The SVGs are committed as sources; the build only renders them. Run from
anywhere:  python3 tools/art/make_catalogue_art.py
Then check the result:  python3 tools/art/check_catalogue.py
Standard library only.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True      # keep the source tree free of caches

import banners_art  # noqa: E402
import icons  # noqa: E402
import weapons_art  # noqa: E402
from figure import figure  # noqa: E402
from svgkit import rad, svg_document  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")

# --------------------------------------------------------------------------------------
# elements: id, names, colours, particles of the splash

ELEMENTS = {
    "cinder": dict(en="Cinder", ru="Жар", main="#FF6A3D", light="#FFC27A", particle="embers"),
    "tide": dict(en="Tide", ru="Прилив", main="#2F8FE8", light="#8FD4FF", particle="bubbles"),
    "gale": dict(en="Gale", ru="Шквал", main="#2FBF9C", light="#A8F5DF", particle="wind"),
    "spark": dict(en="Spark", ru="Искра", main="#9B6BFF", light="#D9C2FF", particle="sparks"),
    "rime": dict(en="Rime", ru="Иней", main="#6FB8E8", light="#E2F6FF", particle="snow"),
    "crag": dict(en="Crag", ru="Утёс", main="#C98B3C", light="#F3D28A", particle="shards"),
    "thorn": dict(en="Thorn", ru="Терн", main="#4FAF3F", light="#C6F29A", particle="petals"),
}

# --------------------------------------------------------------------------------------
# characters. Look keys (all optional except hair, eye, outfit):
#   sex f/m, kid, skin (see figure.SKINS), head (head scale)
#   hair, hair2 (tips), back (long wavy bob mane spiky short crop), bangs (swept short spiky parted
#   side blunt curly), locks (none short chin long chest), crown (tufts), extra (ponytail twintails
#   longtail bun twinbuns braid), hood (colour)
#   eye, eyes (round sharp sleepy wide closed), brows (soft stern), mouth (smile open smirk flat cat),
#   ears (elf)
#   outfit, outfit2 (lower garment), trim, accent, gem, top (dress tunic robe coat armor vest),
#   lower (skirt short long robe trousers shorts), sleeves (long short none flare), sleeve_colour,
#   legs, boots, boot_top, belt, pauldrons, metal, cape, cape_inner, scarf, wings (feather crystal),
#   gloves
#   pose (left arm, right arm) from figure.POSES, item (orb staff book lantern blade fan, hand -1/1)
#   acc: horns halo crown flower hat beret headband goggles feather fins ribbon hairpin glasses
#        earrings circlet

FIVE_STAR_CHARACTERS = [
    dict(id="char_velinne", en="Velinne", ru="Велинна", element="tide",
         look=dict(sex="f", skin="fair", hair="#7DB6F0", hair2="#2C4C9C", eye="#27B0C8", back="wavy",
                   bangs="swept", locks="long", outfit="#2F5FA8", outfit2="#E8F0FA", trim="#F2D27A",
                   top="dress", lower="skirt", sleeves="flare", pose=("down", "raise"), item=("orb", 1),
                   acc=["fins", "hairpin"], accent="#7AD0E0", boots="#2F4F90")),
    dict(id="char_corvane", en="Corvane", ru="Корвейн", element="crag",
         look=dict(sex="m", skin="tan", hair="#4A3426", hair2="#21160F", eye="#D9A035", back="crop",
                   bangs="short", locks="none", crown="tufts", outfit="#6B5A44", outfit2="#3A3128",
                   trim="#E0B25A", top="armor", lower="trousers", pauldrons=True, metal="#C9B48A",
                   cape="#9A6A2E", pose=("hip", "down"), item=("blade", 1), brows="stern", mouth="flat",
                   eyes="sharp", boots="#3A2A1E")),
    dict(id="char_amarante", en="Amarante", ru="Амаранта", element="thorn",
         look=dict(sex="f", skin="rose", hair="#F39AC0", hair2="#B8487E", eye="#4FAF5A", back="long",
                   bangs="swept", locks="chin", extra="braid", outfit="#3E8A4A", outfit2="#2C5E36",
                   trim="#F6D98A", top="dress", lower="long", sleeves="short", pose=("chest", "low"),
                   item=("staff", 1), acc=["flower"], accent="#F27AA8", mouth="smile")),
    dict(id="char_tarrek", en="Tarrek", ru="Таррек", element="cinder",
         look=dict(sex="m", skin="warm", hair="#E0452E", hair2="#7A1812", eye="#FFB23A", back="spiky",
                   bangs="spiky", locks="none", crown="tufts", outfit="#2A2230", outfit2="#1C1820", trim="#FF8A3A",
                   accent="#C8342A", top="coat", lower="trousers", gloves="#3A2A2A", pose=("hip", "raise"),
                   item=("orb", 1), brows="stern", mouth="smirk", eyes="sharp", scarf="#D8402E",
                   boots="#2A1E1E")),
    dict(id="char_ysmay", en="Ysmay", ru="Исмэй", element="rime",
         look=dict(sex="f", skin="fair", hair="#F2F6FF", hair2="#9FB4D8", eye="#5AA6E8", back="bob",
                   bangs="blunt", locks="chin", outfit="#CFE6F8", outfit2="#8CB8E0", trim="#FFFFFF",
                   accent="#6FA8DC", top="robe", lower="long", sleeves="flare", pose=("front", "chest"),
                   item=("fan", -1), acc=["circlet"], eyes="sleepy", mouth="flat", wings="crystal")),
    dict(id="char_sabeline", en="Sabeline", ru="Сабелина", element="spark",
         look=dict(sex="f", skin="rose", hair="#A77CF2", hair2="#4E2C9A", eye="#F2C14E", back="short",
                   bangs="swept", locks="short", extra="twintails", outfit="#F4F0FA", outfit2="#5A3AA8",
                   trim="#F2C14E", accent="#FF7AB8", top="vest", shirt="#F4F0FA", lower="short",
                   sleeves="short", pose=("raise", "hip"), item=("book", -1), acc=["hairpin"], mouth="open",
                   eyes="wide", legs="#3A2A5A", boots="#5A3AA8")),
    dict(id="char_taveth", en="Taveth", ru="Тавет", element="gale",
         look=dict(sex="m", skin="olive", hair="#3FBFA8", hair2="#1C6A62", eye="#7AE0C0", back="crop",
                   bangs="side", locks="short", extra="ponytail", outfit="#EEF3EA", outfit2="#3E6A5A",
                   trim="#E8C46A", accent="#2F8A74", top="tunic", lower="trousers", cape="#2F8A74",
                   cape_inner="#D8F2E6", pose=("cast", "down"), acc=["feather"], ears="elf", mouth="smirk",
                   eyes="sharp", boots="#4A3A2A")),
    dict(id="char_mirelle", en="Mirelle", ru="Мирель", element="gale",
         look=dict(sex="f", skin="fair", hair="#F4E3A0", hair2="#B89A4A", eye="#3FBF9C", back="long",
                   bangs="parted", locks="long", outfit="#7FCFB0", outfit2="#E8F6EE", trim="#F2D27A",
                   accent="#3A7A6A", top="dress", lower="skirt", sleeves="long", pose=("down", "low"),
                   item=("staff", 1), acc=["hat"], cape="#3A7A6A", cape_len=760, boots="#5A4A3A")),
    dict(id="char_marisande", en="Marisande", ru="Марисанда", element="cinder",
         look=dict(sex="f", skin="warm", hair="#FFC45A", hair2="#D9702A", eye="#E0502E", back="long",
                   bangs="side", locks="chin", extra="bun", outfit="#C8342A", outfit2="#8A1E2A",
                   trim="#F6D27A", accent="#F6D27A", top="dress", lower="long", sleeves="flare",
                   pose=("low", "chest"), item=("lantern", -1), acc=["crown", "earrings"], mouth="smile")),
    dict(id="char_daxen", en="Daxen", ru="Даксен", element="spark",
         look=dict(sex="m", skin="deep", hair="#F2F2FA", hair2="#9A8AC8", eye="#B58CFF", back="spiky",
                   bangs="spiky", locks="none", crown="tufts", outfit="#3A2A66", outfit2="#221A3A", trim="#C9A6FF",
                   accent="#7A5AD8", top="coat", lower="trousers", pose=("hip", "cast"), item=("orb", 1),
                   acc=["goggles"], mouth="open", eyes="round", gloves="#221A3A", boots="#1E1830")),
    dict(id="char_bertrim", en="Bertrim", ru="Бертрим", element="thorn",
         look=dict(sex="m", skin="olive", hair="#C8C8C0", hair2="#7A7A72", eye="#6A9A3A", back="crop",
                   bangs="short", locks="short", outfit="#4E6A3A", outfit2="#3A4E2C", trim="#D9C27A",
                   accent="#8A6A3A", top="robe", lower="robe", sleeves="flare", pose=("down", "front"),
                   item=("staff", -1), acc=["glasses"], hood="#5E7A44", eyes="closed", mouth="smile",
                   staff_colour="#6A4A2A")),
    dict(id="char_quenby", en="Quenby", ru="Квенби", element="gale",
         look=dict(sex="f", kid=True, head=1.05, skin="rose", hair="#D9823A", hair2="#8A4218", eye="#3FBF9C",
                   back="bob", bangs="curly", locks="short", outfit="#F2C14E", outfit2="#3E7A6A",
                   trim="#FFFFFF", accent="#2FBF9C", top="tunic", lower="shorts", sleeves="short",
                   pose=("up", "hip"), acc=["beret"], scarf="#2FBF9C", mouth="open", eyes="wide",
                   legs="#FBD3C2", boots="#8A5A3A", brooch=False)),
    dict(id="char_hestrel", en="Hestrel", ru="Хестрель", element="tide",
         look=dict(sex="m", skin="fair", hair="#BFD6EE", hair2="#5A7AA8", eye="#3A8AD8", back="long",
                   bangs="parted", locks="chest", outfit="#1E3A6A", outfit2="#16284A", trim="#E8D08A",
                   accent="#4A8AD0", top="robe", lower="robe", sleeves="flare", pose=("chest", "down"),
                   item=("book", -1), acc=["earrings"], eyes="sleepy", mouth="flat")),
    dict(id="char_odalie", en="Odalie", ru="Одали", element="crag",
         look=dict(sex="f", skin="deep", hair="#2A1E1A", hair2="#120C0A", eye="#E8B04A", back="short",
                   bangs="short", locks="short", extra="twinbuns", outfit="#D9A35B", outfit2="#5A4030",
                   trim="#FFE2A0", accent="#A0522D", top="tunic", lower="shorts", sleeves="none",
                   pose=("hip", "raise"), item=("blade", 1), acc=["headband"], gloves="#5A4030",
                   legs="#3A2A22", boots="#5A4030", mouth="smirk", pauldrons=True, brooch=False)),
    dict(id="char_ilvana", en="Ilvana", ru="Ильвана", element="tide",
         look=dict(sex="f", skin="tan", hair="#1E5A6A", hair2="#0A2230", eye="#5AE0E8", back="wavy",
                   bangs="side", locks="long", outfit="#F4FAFA", outfit2="#2A8AA0", trim="#7AE0E8",
                   accent="#2A8AA0", top="dress", lower="long", sleeves="none", pose=("low", "raise"),
                   item=("lantern", 1), acc=["halo", "earrings"], mouth="smile", eyes="sleepy")),
    dict(id="char_torvin", en="Torvin", ru="Торвин", element="rime",
         look=dict(sex="m", skin="rose", hair="#9AD0F0", hair2="#3A6A9A", eye="#A8E0FF", back="crop",
                   bangs="swept", locks="short", crown="tufts", outfit="#E8EEF6", outfit2="#3A4A6A",
                   trim="#8AC8F0", accent="#3A6A9A", top="coat", lower="trousers", pose=("down", "front"),
                   item=("blade", -1), ears="elf", scarf="#6FB8E8", mouth="flat", brows="stern",
                   boots="#2A3448")),
]

FOUR_STAR_CHARACTERS = [
    dict(id="char_tibbet", en="Tibbet", ru="Тиббет", element="cinder",
         look=dict(sex="m", kid=True, head=1.05, skin="warm", hair="#8A4E2A", hair2="#4A2414", eye="#E07A2E",
                   back="crop", bangs="curly", locks="short", outfit="#FFFFFF", outfit2="#C8503A",
                   trim="#F2C14E", accent="#C8503A", top="vest", shirt="#F6E6D0", lower="shorts",
                   sleeves="short", pose=("hip", "up"), item=("orb", 1), acc=["headband"], mouth="open",
                   eyes="wide", legs="#F1C29E", boots="#6A3A22")),
    dict(id="char_maelis", en="Maelis", ru="Маэлис", element="tide",
         look=dict(sex="f", skin="fair", hair="#2A3A7A", hair2="#141C40", eye="#4AA8E8", back="short",
                   bangs="swept", locks="chin", extra="ponytail", outfit="#F4F6FA", outfit2="#2A4A8A",
                   trim="#2A4A8A", accent="#E04A4A", top="tunic", lower="skirt", sleeves="short",
                   pose=("down", "hip"), item=("blade", -1), acc=["hairpin"], legs="#F4F6FA",
                   boots="#2A3A6A")),
    dict(id="char_idony", en="Idony", ru="Идони", element="thorn",
         look=dict(sex="f", skin="rose", hair="#A8482A", hair2="#5A1E12", eye="#5AA84A", back="short",
                   bangs="parted", locks="chin", extra="braid", outfit="#6AA84A", outfit2="#7A5A3A",
                   trim="#F6E6B0", accent="#F2A0B0", top="tunic", lower="skirt", sleeves="long",
                   pose=("front", "down"), item=("book", -1), acc=["flower"], boots="#5A3A22")),
    dict(id="char_fenwick", en="Fenwick", ru="Фенвик", element="gale",
         look=dict(sex="m", skin="fair", hair="#E0C07A", hair2="#9A7A3A", eye="#3A9A7A", back="crop",
                   bangs="short", locks="none", crown="tufts", outfit="#8A5A3A", outfit2="#4A3A2E",
                   trim="#E8C46A", accent="#5A3A22", top="coat", lower="trousers", pose=("raise", "hip"),
                   acc=["goggles"], scarf="#C8402E", mouth="open", boots="#3A2A1E")),
    dict(id="char_zelie", en="Zelie", ru="Зели", element="spark",
         look=dict(sex="f", skin="fair", hair="#E04AA8", hair2="#8A1E6A", eye="#9A6AFF", back="bob",
                   bangs="blunt", locks="chin", outfit="#6A3AB8", outfit2="#3A2270", trim="#F2C14E",
                   accent="#E04AA8", top="dress", lower="skirt", sleeves="short", pose=("chest", "raise"),
                   item=("orb", 1), acc=["hairpin"], mouth="cat", legs="#2A1E3A", boots="#3A2270")),
    dict(id="char_bodrin", en="Bodrin", ru="Бодрин", element="crag",
         look=dict(sex="m", skin="deep", hair="#E07A3A", hair2="#8A3A1A", eye="#E8B04A", back="crop",
                   bangs="spiky", locks="none", crown="tufts", outfit="#4A5A6A", outfit2="#2E3844",
                   trim="#D9A35B", top="armor", lower="trousers", pauldrons=True, metal="#A8B8C8",
                   scarf="#D9A35B", pose=("hip", "hip"), brows="stern", mouth="open", eyes="round",
                   boots="#2A323C")),
    dict(id="char_ilka", en="Ilka", ru="Илка", element="rime",
         look=dict(sex="f", skin="fair", hair="#D8C8F2", hair2="#8A78B8", eye="#7AB8F0", back="long",
                   bangs="swept", locks="long", outfit="#F4F8FF", outfit2="#A8C8E8", trim="#7AB8F0",
                   accent="#5A8AC8", top="robe", lower="long", sleeves="flare", pose=("down", "low"),
                   item=("staff", 1), hood="#F4F8FF", eyes="sleepy", mouth="flat", staff_colour="#A8C8E8")),
    dict(id="char_rusk", en="Rusk", ru="Раск", element="cinder",
         look=dict(sex="m", skin="tan", hair="#2A1E22", hair2="#C8342A", eye="#FF7A3A", back="spiky",
                   bangs="spiky", locks="none", crown="tufts", outfit="#5A1E1E", outfit2="#2A1C1C", trim="#F2A03A",
                   accent="#2A1C1C", top="coat", lower="trousers", pose=("hip", "down"), gloves="#2A1C1C",
                   brows="stern", mouth="smirk", eyes="sharp", boots="#1E1616")),
    dict(id="char_tamsel", en="Tamsel", ru="Тамзель", element="tide",
         look=dict(sex="m", skin="rose", hair="#F2D88A", hair2="#B8923A", eye="#3A7AC8", back="crop",
                   bangs="swept", locks="short", outfit="#2A5A8A", outfit2="#3A3A4A", trim="#E8D08A",
                   accent="#E8D08A", top="vest", shirt="#F4F0E6", lower="trousers", sleeves="long",
                   sleeve_colour="#F4F0E6", pose=("front", "down"), item=("book", -1), acc=["glasses"],
                   mouth="smile", boots="#3A2A22")),
    dict(id="char_nimbra", en="Nimbra", ru="Нимбра", element="gale",
         look=dict(sex="f", skin="olive", hair="#8AE0C0", hair2="#2A8A74", eye="#2FBF9C", back="short",
                   bangs="swept", locks="chin", extra="twinbuns", outfit="#F4FAF4", outfit2="#3AA88A",
                   trim="#3AA88A", accent="#F2C14E", top="dress", lower="skirt", sleeves="flare",
                   pose=("low", "chest"), item=("fan", 1), mouth="open", eyes="closed", boots="#2A6A5A")),
    dict(id="char_orwen", en="Orwen", ru="Орвен", element="thorn",
         look=dict(sex="m", skin="olive", hair="#1E3A2A", hair2="#0E1E14", eye="#8AD05A", back="crop",
                   bangs="side", locks="short", extra="ponytail", outfit="#5A4A2E", outfit2="#3A3220",
                   trim="#8AC05A", accent="#3A6A2A", top="tunic", lower="trousers", sleeves="long",
                   cape="#3A6A2A", pose=("down", "hip"), acc=["beret"], eyes="sharp", mouth="flat",
                   boots="#2A2218")),
    dict(id="char_saffi", en="Saffi", ru="Саффи", element="rime",
         look=dict(sex="f", kid=True, head=1.05, skin="rose", hair="#FFFFFF", hair2="#B8C8E0", eye="#5AB8F0",
                   back="bob", bangs="curly", locks="short", outfit="#8AC8F0", outfit2="#F4F8FF",
                   trim="#FFFFFF", accent="#E07AA8", top="coat", lower="short", pose=("chest", "up"),
                   acc=["beret"], scarf="#E07AA8", eyes="closed", mouth="open", legs="#E8EEF8",
                   boots="#5A7AA8")),
]

# --------------------------------------------------------------------------------------
# weapons. Kind picks the silhouette of its type (see weapons_art.py); colours are
# metal, accent, gem.

WEAPON_TYPES = ["Bow", "Catalyst", "Claymore", "Polearm", "Sword"]

FIVE_STAR_WEAPONS = [
    dict(id="w5_dawnsplitter", en="Dawnsplitter", ru="Рассекатель зари", type="Sword",
         art=dict(kind="broad", metal="#FFF4D8", accent="#E8B04A", gem="#FF7A3A")),
    dict(id="w5_moonthread", en="Moonthread Longbow", ru="Лук лунной нити", type="Bow",
         art=dict(kind="crescent", metal="#E8EEFF", accent="#9AB0F0", gem="#C8E0FF")),
    dict(id="w5_lantern_of_wishes", en="Lantern of Wishes", ru="Фонарь желаний", type="Catalyst",
         art=dict(kind="lantern", metal="#F6D27A", accent="#C8862A", gem="#FFB0D0")),
    dict(id="w5_mountains_oath", en="Mountain's Oath", ru="Клятва гор", type="Claymore",
         art=dict(kind="cleaver", metal="#E0D2B0", accent="#8A5A2A", gem="#F3D28A")),
    dict(id="w5_comet_lance", en="Comet Lance", ru="Копьё кометы", type="Polearm",
         art=dict(kind="spear", metal="#E8F0FF", accent="#5A6AD8", gem="#9AD8FF")),
    dict(id="w5_starfall_edge", en="Starfall Edge", ru="Клинок звездопада", type="Sword",
         art=dict(kind="curved", metal="#E6E0FF", accent="#7A5AD8", gem="#D9C2FF")),
    dict(id="w5_skylarks_lament", en="Skylark's Lament", ru="Плач жаворонка", type="Bow",
         art=dict(kind="wing", metal="#F0FFF8", accent="#2FBF9C", gem="#A8F5DF")),
    dict(id="w5_codex_of_tides", en="Codex of Tides", ru="Кодекс приливов", type="Catalyst",
         art=dict(kind="tome", metal="#2F5FA8", accent="#F2D27A", gem="#8FD4FF")),
    dict(id="w5_hearthfire_greatblade", en="Hearthfire Greatblade", ru="Двуручник очага", type="Claymore",
         art=dict(kind="flame", metal="#FFE0C0", accent="#C8342A", gem="#FFC27A")),
    dict(id="w5_verdant_crown", en="Verdant Crown Glaive", ru="Глефа зелёного венца", type="Polearm",
         art=dict(kind="glaive", metal="#F0FFE8", accent="#4FAF3F", gem="#C6F29A")),
]

FOUR_STAR_WEAPONS = [
    dict(id="w4_silver_oath", en="Silver Oath", ru="Серебряная клятва", type="Sword",
         art=dict(kind="straight", metal="#E8ECF4", accent="#5A6A8A", gem="#9AB8FF")),
    dict(id="w4_windsong", en="Windsong Bow", ru="Лук песни ветра", type="Bow",
         art=dict(kind="recurve", metal="#D8F2E6", accent="#3A8A74", gem="#A8F5DF")),
    dict(id="w4_ember_almanac", en="Ember Almanac", ru="Альманах углей", type="Catalyst",
         art=dict(kind="tome", metal="#8A2A22", accent="#F2A03A", gem="#FFC27A")),
    dict(id="w4_anvil_of_dusk", en="Anvil of Dusk", ru="Наковальня сумерек", type="Claymore",
         art=dict(kind="cleaver", metal="#B8B0C8", accent="#4A3A6A", gem="#B58CFF")),
    dict(id="w4_tidecaller", en="Tidecaller Spear", ru="Копьё зова прилива", type="Polearm",
         art=dict(kind="trident", metal="#D8ECFF", accent="#2F6FA8", gem="#8FD4FF")),
    dict(id="w4_harbour_cutlass", en="Harbour Cutlass", ru="Портовая сабля", type="Sword",
         art=dict(kind="curved", metal="#E0E4EC", accent="#8A5A2A", gem="#E8D08A")),
    dict(id="w4_sparrowshot", en="Sparrowshot", ru="Воробьиный выстрел", type="Bow",
         art=dict(kind="recurve", metal="#F0E0C8", accent="#8A4A2A", gem="#F2A03A")),
    dict(id="w4_pearl_of_hush", en="Pearl of Hush", ru="Жемчужина тишины", type="Catalyst",
         art=dict(kind="orb", metal="#E8E0F4", accent="#8A7AB8", gem="#F4F0FF")),
    dict(id="w4_pinebreaker", en="Pinebreaker", ru="Сокрушитель сосен", type="Claymore",
         art=dict(kind="broad", metal="#D0D8C8", accent="#3A5A2A", gem="#8AD05A")),
    dict(id="w4_lanternpike", en="Lanternpike", ru="Фонарная пика", type="Polearm",
         art=dict(kind="spear", metal="#F0E4C8", accent="#C8862A", gem="#FFD27A")),
    dict(id="w4_thornwhisper", en="Thornwhisper", ru="Шёпот терна", type="Sword",
         art=dict(kind="leaf", metal="#E0F0D8", accent="#4A7A3A", gem="#F27AA8")),
    dict(id="w4_frostline", en="Frostline", ru="Линия инея", type="Bow",
         art=dict(kind="crescent", metal="#E8F6FF", accent="#6FA8DC", gem="#E2F6FF")),
    dict(id="w4_stargazers_orb", en="Stargazer's Orb", ru="Сфера звездочёта", type="Catalyst",
         art=dict(kind="orb", metal="#2A2A5A", accent="#F2D27A", gem="#9AB8FF")),
    dict(id="w4_ironbloom", en="Ironbloom Greatsword", ru="Железный цвет", type="Claymore",
         art=dict(kind="flame", metal="#D8D0D8", accent="#A8486A", gem="#FF9AC0")),
    dict(id="w4_gale_halberd", en="Gale Halberd", ru="Алебарда шквала", type="Polearm",
         art=dict(kind="halberd", metal="#E0F0EC", accent="#2F8A74", gem="#A8F5DF")),
]

THREE_STAR_WEAPONS = [
    dict(id="w3_tin_sabre", en="Tin Sabre", ru="Оловянная сабля", type="Sword",
         art=dict(kind="curved", metal="#C8CCD4", accent="#6A5A4A", gem=None)),
    dict(id="w3_ash_shortbow", en="Ash Shortbow", ru="Ясеневый лук", type="Bow",
         art=dict(kind="recurve", metal="#C8A878", accent="#6A4A2A", gem=None)),
    dict(id="w3_pocket_grimoire", en="Pocket Grimoire", ru="Карманный гримуар", type="Catalyst",
         art=dict(kind="tome", metal="#5A4A3A", accent="#C8B08A", gem=None)),
    dict(id="w3_iron_greatsword", en="Iron Greatsword", ru="Железный двуручник", type="Claymore",
         art=dict(kind="broad", metal="#B8BCC4", accent="#5A4A3A", gem=None)),
    dict(id="w3_watchmans_pike", en="Watchman's Pike", ru="Пика дозорного", type="Polearm",
         art=dict(kind="spear", metal="#C0C4CC", accent="#6A4A2A", gem=None)),
    dict(id="w3_apprentice_blade", en="Apprentice Blade", ru="Клинок ученика", type="Sword",
         art=dict(kind="straight", metal="#D0D4DC", accent="#4A5A7A", gem=None)),
    dict(id="w3_hunters_recurve", en="Hunter's Recurve", ru="Охотничий лук", type="Bow",
         art=dict(kind="crescent", metal="#A88A62", accent="#4A3A2A", gem=None)),
    dict(id="w3_glass_marble", en="Glass Marble Orb", ru="Стеклянная сфера", type="Catalyst",
         art=dict(kind="orb", metal="#A8B0B8", accent="#6A7A8A", gem=None)),
    dict(id="w3_woodcutters_greatblade", en="Woodcutter's Greatblade", ru="Двуручник лесоруба",
         type="Claymore", art=dict(kind="cleaver", metal="#B0B4BC", accent="#7A5A3A", gem=None)),
    dict(id="w3_farmhands_spear", en="Farmhand's Spear", ru="Копьё пахаря", type="Polearm",
         art=dict(kind="trident", metal="#B8BCC0", accent="#7A6A4A", gem=None)),
    dict(id="w3_wayfarers_shortsword", en="Wayfarer's Shortsword", ru="Короткий меч скитальца",
         type="Sword", art=dict(kind="leaf", metal="#C8CCD0", accent="#5A4A3A", gem=None)),
    dict(id="w3_reed_bow", en="Reed Bow", ru="Тростниковый лук", type="Bow",
         art=dict(kind="wing", metal="#C8B890", accent="#5A6A3A", gem=None)),
    dict(id="w3_bronze_broadblade", en="Bronze Broadblade", ru="Бронзовый палаш", type="Claymore",
         art=dict(kind="flame", metal="#C8A070", accent="#5A3A22", gem=None)),
]

# --------------------------------------------------------------------------------------
# banner sets: two character event banners (a five-star headliner, three four-stars
# shared by both) and the weapon banner (two five-star weapons, five four-star ones).

BANNER_SETS = [
    dict(banner1="char_velinne", banner2="char_daxen",
         fours=["char_maelis", "char_zelie", "char_bodrin"],
         weapons=["w5_dawnsplitter", "w5_mountains_oath"],
         weapon_fours=["w4_silver_oath", "w4_windsong", "w4_ember_almanac", "w4_anvil_of_dusk", "w4_tidecaller"],
         names=[("Song of the Drowned Moon", "Песнь утонувшей луны"),
                ("Thunder Over Glass", "Гром над стеклом"),
                ("Oaths of Dawn and Stone", "Клятвы зари и камня")]),
    dict(banner1="char_marisande", banner2="char_taveth",
         fours=["char_tibbet", "char_fenwick", "char_ilka"],
         weapons=["w5_moonthread", "w5_comet_lance"],
         weapon_fours=["w4_harbour_cutlass", "w4_sparrowshot", "w4_pearl_of_hush", "w4_pinebreaker",
                       "w4_lanternpike"],
         names=[("Crown of Hearth and Ember", "Корона очага и углей"),
                ("Where the Wild Wind Goes", "Куда уходит вольный ветер"),
                ("Threads of the Night Sky", "Нити ночного неба")]),
    dict(banner1="char_ysmay", banner2="char_amarante",
         fours=["char_idony", "char_tamsel", "char_rusk"],
         weapons=["w5_lantern_of_wishes", "w5_starfall_edge"],
         weapon_fours=["w4_thornwhisper", "w4_frostline", "w4_stargazers_orb", "w4_ironbloom",
                       "w4_gale_halberd"],
         names=[("A Hush of Falling Snow", "Тишина падающего снега"),
                ("The Garden That Remembers", "Сад, который помнит"),
                ("Lanterns Under Starfall", "Фонари под звездопадом")]),
    dict(banner1="char_sabeline", banner2="char_torvin",
         fours=["char_nimbra", "char_orwen", "char_saffi"],
         weapons=["w5_mountains_oath", "w5_skylarks_lament"],
         weapon_fours=["w4_silver_oath", "w4_sparrowshot", "w4_stargazers_orb", "w4_pinebreaker",
                       "w4_tidecaller"],
         names=[("Storm in a Teacup", "Буря в чашке чая"),
                ("The Long Winter Watch", "Долгий зимний дозор"),
                ("Stone and Skylark", "Камень и жаворонок")]),
    dict(banner1="char_ilvana", banner2="char_quenby",
         fours=["char_maelis", "char_fenwick", "char_nimbra"],
         weapons=["w5_comet_lance", "w5_codex_of_tides"],
         weapon_fours=["w4_harbour_cutlass", "w4_windsong", "w4_pearl_of_hush", "w4_anvil_of_dusk",
                       "w4_lanternpike"],
         names=[("Lantern of the Deep Tide", "Фонарь глубокого прилива"),
                ("Kites Above the Rooftops", "Воздушные змеи над крышами"),
                ("Comets and Currents", "Кометы и течения")]),
    dict(banner1="char_taveth", banner2="char_ysmay",
         fours=["char_bodrin", "char_idony", "char_saffi"],
         weapons=["w5_starfall_edge", "w5_hearthfire_greatblade"],
         weapon_fours=["w4_thornwhisper", "w4_sparrowshot", "w4_ember_almanac", "w4_ironbloom",
                       "w4_gale_halberd"],
         names=[("Feather on the Gale", "Перо на ветру"),
                ("Frostlight Reverie", "Грёзы морозного света"),
                ("Starfall and Hearthfire", "Звездопад и огонь очага")]),
    dict(banner1="char_amarante", banner2="char_sabeline",
         fours=["char_zelie", "char_tibbet", "char_orwen"],
         weapons=["w5_skylarks_lament", "w5_verdant_crown"],
         weapon_fours=["w4_silver_oath", "w4_frostline", "w4_pearl_of_hush", "w4_pinebreaker",
                       "w4_tidecaller"],
         names=[("Petals in the Rain", "Лепестки под дождём"),
                ("Sparks of a Bright Idea", "Искры светлой мысли"),
                ("Birdsong and Green Crowns", "Птичья песнь и зелёные венцы")]),
    dict(banner1="char_torvin", banner2="char_velinne",
         fours=["char_rusk", "char_ilka", "char_tamsel"],
         weapons=["w5_codex_of_tides", "w5_dawnsplitter"],
         weapon_fours=["w4_harbour_cutlass", "w4_windsong", "w4_stargazers_orb", "w4_anvil_of_dusk",
                       "w4_gale_halberd"],
         names=[("Watcher of the White Pass", "Страж белого перевала"),
                ("Tidesong Encore", "Песнь прилива: на бис"),
                ("Pages of the Sea at Dawn", "Страницы моря на заре")]),
    dict(banner1="char_quenby", banner2="char_marisande",
         fours=["char_nimbra", "char_bodrin", "char_idony"],
         weapons=["w5_hearthfire_greatblade", "w5_moonthread"],
         weapon_fours=["w4_thornwhisper", "w4_sparrowshot", "w4_ember_almanac", "w4_ironbloom",
                       "w4_lanternpike"],
         names=[("Little Gusts, Big Dreams", "Маленький ветер, большие мечты"),
                ("Ember Crown Reprise", "Корона углей: возвращение"),
                ("Moonthread and Hearthfire", "Лунная нить и огонь очага")]),
    dict(banner1="char_daxen", banner2="char_ilvana",
         fours=["char_fenwick", "char_zelie", "char_maelis"],
         weapons=["w5_verdant_crown", "w5_lantern_of_wishes"],
         weapon_fours=["w4_silver_oath", "w4_frostline", "w4_pearl_of_hush", "w4_pinebreaker",
                       "w4_gale_halberd"],
         names=[("Overcharge Festival", "Фестиваль разряда"),
                ("Halo Over Quiet Water", "Сияние над тихой водой"),
                ("Crowns and Lanterns", "Венцы и фонари")]),
]

STANDARD_BANNER = dict(name=("Starlit Promise", "Звёздное обещание"),
                       characters=["char_mirelle", "char_corvane", "char_hestrel"])
STANDARD_WEAPON_POOL_SIZE = 10

# the standard pool reads these five-star positions; they never headline an event banner
STANDARD_POSITIONS = [7, 3, 10, 12, 13, 1]

# --------------------------------------------------------------------------------------
# language block written into data/Languages/<code>.txt

BLOCK_BEGIN = "# --- wish catalogue: written by tools/art/make_catalogue_art.py, edit the tables there ---"
BLOCK_END = "# --- end of the wish catalogue ---"

WORDS = {
    "en": {"WISHONE": "Single Wish", "WISHMORE": "Ten Wishes", "CHARACTER": "Character", "WEAPON": "Weapon"},
    "ru": {"WISHONE": "Одно желание", "WISHMORE": "Десять желаний", "CHARACTER": "Персонаж",
           "WEAPON": "Оружие"},
}

LANGUAGE_ARRAYS = [
    ("THREEWEAPON", THREE_STAR_WEAPONS, "Three-star weapons", "Трёхзвёздочное оружие"),
    ("FOURSTARWEAPON", FOUR_STAR_WEAPONS, "Four-star weapons", "Четырёхзвёздочное оружие"),
    ("FIVESTARWEAPON", FIVE_STAR_WEAPONS, "Five-star weapons", "Пятизвёздочное оружие"),
    ("FOURSTARCHARACTER", FOUR_STAR_CHARACTERS, "Four-star characters", "Четырёхзвёздочные персонажи"),
    ("FIVESTARCHARACTER", FIVE_STAR_CHARACTERS, "Five-star characters", "Пятизвёздочные персонажи"),
]


def language_block(code):
    lines = [BLOCK_BEGIN, "# Wish buttons and the history's item types"]
    for key in ("WISHONE", "WISHMORE", "CHARACTER", "WEAPON"):
        lines.append("%s=%s" % (key, WORDS[code][key]))
    for key, items, title_en, _title_ru in LANGUAGE_ARRAYS:
        lines.append("")
        lines.append("# %s, by catalogue position" % title_en)
        for i, item in enumerate(items):
            lines.append("%s%d=%s" % (key, i, item[code]))
    lines.append(BLOCK_END)
    return lines


def write_language(code):
    path = os.path.join(ROOT, "data", "Languages", code + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    block = language_block(code)
    old = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read().split("\n")
        if old and old[-1] == "":
            old.pop()
    if BLOCK_BEGIN in old and BLOCK_END in old:
        begin, end = old.index(BLOCK_BEGIN), old.index(BLOCK_END)
        lines = old[:begin] + block + old[end + 1:]
    else:
        header = ["# Wishes & Dishes: %s texts. One entry per line: KEY=text; lines that start with # are notes."
                  % ("English" if code == "en" else "Russian"), ""]
        lines = (old + [""] if old else header) + block
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# --------------------------------------------------------------------------------------
# pictures

def write_svg(rel, text):
    path = os.path.join(PICTURES, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return len(text.encode("utf-8"))


def element_of(character):
    el = dict(ELEMENTS[character["element"]])
    el["id"] = character["element"]
    return el


def splash_svg(character, seed):
    el = element_of(character)
    defs, body = figure(character["look"], el, "f")
    back_defs, back = icons.element_backdrop(el, seed, (450, 520), 440, "b")
    return svg_document(900, 1000, back_defs + defs, back + body)


def card_svg(character, seed):
    el = element_of(character)
    defs, body = figure(character["look"], el, "f")
    glow = rad("cardglow", [(0, el["light"], 0.55), (0.6, el["main"], 0.22), (1, el["main"], 0)],
               cx=0.5, cy=0.45, r=0.55)
    back = '<rect x="300" y="70" width="300" height="960" fill="url(#cardglow)"/>'
    return svg_document(240, 768, [glow] + defs, back + body, view_box="300 70 300 960")


def all_characters():
    return FIVE_STAR_CHARACTERS + FOUR_STAR_CHARACTERS


def all_weapons():
    return THREE_STAR_WEAPONS + FOUR_STAR_WEAPONS + FIVE_STAR_WEAPONS


def weapon_rarity(weapon):
    return int(weapon["id"][1])


def character_by_id(cid):
    for c in all_characters():
        if c["id"] == cid:
            return c
    raise KeyError(cid)


def weapon_by_id(wid):
    for w in all_weapons():
        if w["id"] == wid:
            return w
    raise KeyError(wid)


def make_pictures(sizes):
    for i, c in enumerate(all_characters()):
        sizes["characters/%s_splash" % c["id"]] = write_svg("characters/%s_splash" % c["id"], splash_svg(c, i + 1))
        sizes["characters/%s_card" % c["id"]] = write_svg("characters/%s_card" % c["id"], card_svg(c, i + 1))
    for eid, el in ELEMENTS.items():
        sizes["elements/" + eid] = write_svg("elements/" + eid, icons.element_icon(eid, el))
    for t in WEAPON_TYPES:
        sizes["weapon_types/" + t.lower()] = write_svg("weapon_types/" + t.lower(), icons.weapon_type_icon(t))
    for w in all_weapons():
        sizes["weapons/" + w["id"]] = write_svg("weapons/" + w["id"],
                                                weapons_art.weapon_svg(w, weapon_rarity(w)))
    ctx = dict(element_of=element_of, character_by_id=character_by_id, weapon_by_id=weapon_by_id,
               weapon_rarity=weapon_rarity, elements=ELEMENTS)
    for s, banner_set in enumerate(BANNER_SETS):
        for kind in range(3):
            for lang in ("en", "ru"):
                rel = "banners/set%d_kind%d_%s" % (s, kind, lang)
                sizes[rel] = write_svg(rel, banners_art.banner_svg(banner_set, s, kind, lang, ctx))
            for on in (True, False):
                rel = "banners/set%d_kind%d_button_%s" % (s, kind, "on" if on else "off")
                sizes[rel] = write_svg(rel, banners_art.button_svg(banner_set, kind, on, ctx))
    for lang in ("en", "ru"):
        rel = "banners/standard_" + lang
        sizes[rel] = write_svg(rel, banners_art.standard_svg(STANDARD_BANNER, lang, ctx))
    for on in (True, False):
        rel = "banners/standard_button_" + ("on" if on else "off")
        sizes[rel] = write_svg(rel, banners_art.standard_button_svg(STANDARD_BANNER, on, ctx))


# --------------------------------------------------------------------------------------
# tables

def weapon_record(w):
    return {"WeaponIdentificator": w["id"], "type": w["type"], "Splash": "weapons/" + w["id"]}


def catalogue():
    return {
        "threeStarWeapons": [weapon_record(w) for w in THREE_STAR_WEAPONS],
        "fourStarWeapons": [weapon_record(w) for w in FOUR_STAR_WEAPONS],
        "fiveStarWeapons": [weapon_record(w) for w in FIVE_STAR_WEAPONS],
        "fourStarCharacters": [{"CharacterIdentificator": c["id"], "Character": "characters/%s_card" % c["id"],
                                "CharacterSplash": "characters/%s_splash" % c["id"],
                                "Element": "elements/" + c["element"]} for c in FOUR_STAR_CHARACTERS],
        "fiveStarCharacters": [{"CharacterIdentificator": c["id"], "Card": "characters/%s_card" % c["id"],
                                "Splash": "characters/%s_splash" % c["id"],
                                "Element": "elements/" + c["element"]} for c in FIVE_STAR_CHARACTERS],
    }


def banners():
    sets = []
    for s, b in enumerate(BANNER_SETS):
        sets.append({
            "NameBanner1": b["names"][0][0], "NameBanner2": b["names"][1][0], "NameBanner3": b["names"][2][0],
            "banner1": [b["banner1"]] + b["fours"],
            "banner2": [b["banner2"]] + b["fours"],
            "weaponBanner": b["weapons"] + b["weapon_fours"],
            "Eng": ["banners/set%d_kind%d_en" % (s, k) for k in range(3)],
            "Ru": ["banners/set%d_kind%d_ru" % (s, k) for k in range(3)],
            "ButtonBannerActive": ["banners/set%d_kind%d_button_on" % (s, k) for k in range(3)],
            "ButtonBannerNotActive": ["banners/set%d_kind%d_button_off" % (s, k) for k in range(3)],
        })
    return {
        "StandartBannerSize": STANDARD_WEAPON_POOL_SIZE,
        "standard": {"En": "banners/standard_en", "Ru": "banners/standard_ru",
                     "ButtonActive": "banners/standard_button_on",
                     "ButtonNotActive": "banners/standard_button_off"},
        "sets": sets,
    }


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(compact_json(data) + "\n")


def compact_json(data, indent=0):
    """Pretty JSON with one record per line, so that the tables stay readable."""
    pad = "  " * indent
    if isinstance(data, dict):
        if all(not isinstance(v, (dict, list)) or _flat_list(v) for v in data.values()) and indent >= 2:
            line = json.dumps(data, ensure_ascii=False)
            if len(line) <= 150:
                return line
        items = ['%s  %s: %s' % (pad, json.dumps(k), compact_json(v, indent + 1)) for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(data, list):
        if _flat_list(data):
            return json.dumps(data, ensure_ascii=False)
        items = ["%s  %s" % (pad, compact_json(v, indent + 1)) for v in data]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(data, ensure_ascii=False)


def _flat_list(v):
    return isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v)


def main():
    only_tables = "--tables" in sys.argv
    sizes = {}
    if not only_tables:
        make_pictures(sizes)
    write_json("data/tables/catalogue.json", catalogue())
    write_json("data/tables/banners.json", banners())
    for code in ("en", "ru"):
        write_language(code)
    if sizes:
        biggest = max(sizes, key=sizes.get)
        print("wrote %d pictures, the biggest %s (%d bytes)" % (len(sizes), biggest, sizes[biggest]))
    print("wrote data/tables/catalogue.json, data/tables/banners.json, data/Languages/en.txt, ru.txt")


if __name__ == "__main__":
    main()
