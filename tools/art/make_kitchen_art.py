#!/usr/bin/env python3
"""Writes the kitchen of Wishes & Dishes from the tables below:

  assets/pictures/kitchen/**.svg          every picture of the kitchen screen
  data/tables/kitchen.json                the kitchen's game tables (see docs/KITCHEN_DATA.md)
  data/scene/kitchen.json                 the kitchen screen, root object "KitchenScreen"
  data/animations/*.json                  the kitchen's clips (named as the controllers play them)
  data/Languages/en.txt, ru.txt           only the kitchen block, between KITCHEN_BEGIN and KITCHEN_END
  docs/KITCHEN_DATA.md                    only the tables between DOC_BEGIN and DOC_END

The SVGs are committed as sources; the build only renders them. Run from
anywhere:  python3 tools/art/make_kitchen_art.py
Then check the result:  python3 tools/art/check_kitchen.py
Standard library only.
"""

import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True      # keep the source tree free of caches

from svgkit import dark, light, lin, mix, num, rad, sparkle_path, star_path, svg_document  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")
ART = "kitchen"                       # picture names start with this folder

# ======================================================================================
# game tables
# ======================================================================================

STARS = ["One", "Two", "Three", "Four", "Five"]
BUFFS = ["ChanceUp", "PassiveFactor", "BannerRefresh", "SellFood", "StopBannerTimer", "Universal"]
FILTERS = ["AllFood"] + BUFFS

# rarity look: main colour, light, dark; the tint of the detail panel's upper bar
RARITY = [
    dict(main="#7F8CA8", light="#D5DCEC", dark="#333B52", panel="#8D98B4"),   # One
    dict(main="#4FA66A", light="#C6F0CF", dark="#1E4A2C", panel="#5CB877"),   # Two
    dict(main="#3F7FD0", light="#B8D8FF", dark="#1A3563", panel="#4F8FE0"),   # Three
    dict(main="#9A62D6", light="#E6D4FF", dark="#45226F", panel="#A77BE0"),   # Four
    dict(main="#E0A83A", light="#FFF0B8", dark="#7A4E1E", panel="#F0BC4E"),   # Five
]

COLOURS = {
    "NotChoosedFilter": "#C9BEEF",  # names of the filters not chosen
    "Choosed": "#FFE3A0",           # tint of the chosen bonus card; text of the others
    "NotChoosed": "#24194F",        # tint of the other bonus cards; text on a chosen card or filter
    "Black": "#1A1030",             # tab icon tint of the selected tab
}

# ingredients: key, rarity (0..2), price in Aurelites, English, Russian, description en, ru
INGREDIENTS = [
    ("flour", 0, 40, "Moonmill Flour", "Мука лунного помола",
     "Soft white flour ground at night. The base of pancakes, pies and dumplings.",
     "Мягкая белая мука, смолотая ночью. Основа блинчиков, пирогов и пельменей."),
    ("egg", 0, 50, "Hen's Egg", "Куриное яйцо",
     "A fresh brown egg from the farm behind the hill.",
     "Свежее коричневое яйцо с фермы за холмом."),
    ("milk", 0, 50, "Meadow Milk", "Луговое молоко",
     "A jug of creamy milk. Good for puddings and porridge.",
     "Кувшин сливочного молока. Хорош для пудингов и каши."),
    ("rice", 0, 40, "Pearl Rice", "Жемчужный рис",
     "Round grains that cook up soft and sticky.",
     "Круглые зёрна, которые развариваются мягкими и липкими."),
    ("honey", 1, 120, "Amber Honey", "Янтарный мёд",
     "Thick golden honey that glows a little in the dark.",
     "Густой золотой мёд, который слегка светится в темноте."),
    ("mushroom", 1, 110, "Forest Mushroom", "Лесной гриб",
     "A plump mushroom with a speckled cap, picked at dawn.",
     "Пухлый гриб с крапчатой шляпкой, собранный на рассвете."),
    ("fish", 1, 150, "Silver Trout", "Серебристая форель",
     "A shining fish from the cold river. Cook it the same day.",
     "Блестящая рыба из холодной реки. Готовьте её в тот же день."),
    ("berries", 1, 100, "Dusk Berries", "Сумеречные ягоды",
     "Sweet violet berries that ripen only after sunset.",
     "Сладкие фиолетовые ягоды, которые созревают только после заката."),
    ("starfruit", 2, 320, "Starfruit", "Звёздный плод",
     "A rare fruit shaped like a star. It tastes like a clear night.",
     "Редкий плод в форме звезды. На вкус как ясная ночь."),
    ("sunspice", 2, 300, "Sunspice", "Солнечная пряность",
     "A pinch of warm red spice. A little goes a long way.",
     "Щепотка тёплой красной пряности. Хватает совсем чуть-чуть."),
    ("butter", 0, 45, "Churned Butter", "Сливочное масло",
     "A pale yellow block of butter, churned this morning. It makes pastry soft.",
     "Бледно-жёлтый брусок масла, сбитого этим утром. С ним тесто выходит мягким."),
    ("moon_sugar", 2, 280, "Moon Sugar", "Лунный сахар",
     "Pale blue crystals that shimmer like frost and melt slowly on the tongue.",
     "Бледно-голубые кристаллы мерцают, как иней, и медленно тают на языке."),
]

# recipes: key, rarity (1..4), price, currency (0 Aurelites, 1 ingredient points), English, Russian
RECIPES = [
    ("cottage_page", 1, 20, 1, "Cottage Cookbook Page", "Домашняя страница"),
    ("street_notes", 1, 400, 0, "Street Food Notes", "Заметки об уличной еде"),
    ("baker_secret", 2, 40, 1, "Baker's Secret", "Секрет пекаря"),
    ("harbour_recipes", 2, 900, 0, "Harbour Recipes", "Рецепты гавани"),
    ("festival_menu", 3, 80, 1, "Festival Menu", "Праздничное меню"),
    ("royal_scroll", 3, 1800, 0, "Royal Kitchen Scroll", "Королевский свиток"),
    ("starlight_book", 4, 150, 1, "Starlight Cookbook", "Звёздная книга"),
    ("banquet_folio", 4, 3500, 0, "Celestial Banquet Folio", "Фолиант небесного пира"),
]

ING = {k[0]: i for i, k in enumerate(INGREDIENTS)}
REC = {k[0]: i for i, k in enumerate(RECIPES)}

# dishes: key, rarity, buff, ingredients {key: count}, recipes {key: count}, Rotate, unlocked,
#         English, Russian, look (see dish_art)
DISHES = [
    ("starlit_pancakes", 0, "ChanceUp", {"flour": 2, "egg": 1, "milk": 1}, {"cottage_page": 1}, 0, True,
     "Starlit Pancakes", "Звёздные блинчики", "pancakes"),
    ("rice_porridge", 0, "PassiveFactor", {"rice": 2, "milk": 1}, {"cottage_page": 1}, -20, True,
     "Sweet Rice Porridge", "Сладкая рисовая каша", "porridge"),
    ("egg_fried_rice", 0, "SellFood", {"rice": 2, "egg": 1}, {"street_notes": 1}, 25, True,
     "Egg Fried Rice", "Жареный рис с яйцом", "friedrice"),
    ("mushroom_skewers", 0, "BannerRefresh", {"mushroom": 2}, {"cottage_page": 2}, -35, False,
     "Mushroom Skewers", "Грибные шашлычки", "skewers"),
    ("milk_pudding", 0, "StopBannerTimer", {"milk": 2, "egg": 1}, {"street_notes": 1}, 15, False,
     "Milk Pudding", "Молочный пудинг", "pudding"),
    ("berry_tart", 1, "ChanceUp", {"flour": 2, "berries": 2, "egg": 1}, {"cottage_page": 1, "baker_secret": 1}, 30,
     False, "Dusk Berry Tart", "Тарт с сумеречными ягодами", "tart"),
    ("honey_glazed_fish", 1, "PassiveFactor", {"fish": 1, "honey": 1, "rice": 1},
     {"baker_secret": 1, "street_notes": 1}, -25, False, "Honey-Glazed Trout", "Форель в медовой глазури", "fish"),
    ("fish_pie", 1, "SellFood", {"fish": 1, "flour": 2}, {"harbour_recipes": 1}, 10, False,
     "Fisherman's Pie", "Рыбацкий пирог", "pie"),
    ("moon_cake", 2, "ChanceUp", {"flour": 2, "starfruit": 1, "honey": 1}, {"festival_menu": 1, "baker_secret": 1},
     -15, False, "Moon Cakes", "Лунные пряники", "mooncake"),
    ("seafood_risotto", 2, "PassiveFactor", {"rice": 2, "fish": 2, "mushroom": 1}, {"royal_scroll": 1}, 35, False,
     "Harbour Risotto", "Ризотто по-портовому", "risotto"),
    ("spiced_hotpot", 2, "StopBannerTimer", {"mushroom": 2, "fish": 1, "sunspice": 1},
     {"festival_menu": 1, "harbour_recipes": 1}, -30, False, "Spiced Hotpot", "Пряный котелок", "hotpot"),
    ("royal_layer_cake", 2, "SellFood", {"flour": 2, "egg": 2, "berries": 1, "butter": 1}, {"royal_scroll": 1, "harbour_recipes": 1},
     20, False, "Royal Layer Cake", "Королевский слоёный торт", "cake"),
    ("starfruit_parfait", 3, "ChanceUp", {"starfruit": 2, "berries": 2, "milk": 2, "moon_sugar": 1},
     {"starlight_book": 1, "festival_menu": 1}, -10, False, "Starfruit Parfait", "Парфе со звёздным плодом",
     "parfait"),
    ("golden_roast", 3, "PassiveFactor", {"fish": 2, "sunspice": 2, "honey": 2}, {"banquet_folio": 1, "royal_scroll": 1},
     25, False, "Golden Roast Trout", "Золотая форель", "roast"),
    ("comet_dumplings", 3, "BannerRefresh", {"flour": 3, "mushroom": 2, "sunspice": 1},
     {"starlight_book": 1, "royal_scroll": 1}, -35, False, "Comet Dumplings", "Пельмени «Комета»", "dumplings"),
    ("frost_sorbet", 3, "StopBannerTimer", {"berries": 2, "honey": 2, "starfruit": 1, "milk": 1},
     {"banquet_folio": 1, "festival_menu": 1}, 5, False, "Frozen Night Sorbet", "Сорбет «Морозная ночь»", "sorbet"),
    ("celestial_feast", 4, "Universal", {"fish": 2, "starfruit": 2, "sunspice": 2, "honey": 2},
     {"starlight_book": 2, "banquet_folio": 2}, -20, False, "Celestial Feast", "Небесный пир", "feast"),
    ("wishing_star_stew", 4, "Universal", {"rice": 2, "mushroom": 2, "starfruit": 2, "sunspice": 2},
     {"starlight_book": 1, "banquet_folio": 3}, 15, False, "Wishing Star Stew", "Рагу «Звезда желаний»", "stew"),
]

# dishes flagged PurchaisedDish: the filters and the ordering of the dish list leave their cards
# as the scene placed them (shown, in their look, after every ordered card)
PURCHASED = {"wishing_star_stew"}

# Good and Best zones per rarity: angular centre and width in degrees, measured on the dial
# with the zone set unturned (0 = straight up, positive = counter-clockwise, like "rotation").
ZONES = [
    [("Good", 0, 50), ("Best", 0, 16)],
    [("Good", 0, 40), ("Best", 4, 12)],
    [("Good", 0, 32), ("Best", -5, 9)],
    [("Good", -2, 24), ("Best", 4, 7)],
    [("Good", 0, 18), ("Best", -3, 5)],
]
SWEEP = 80           # the arrow sweeps from +SWEEP to -SWEEP degrees and back
SWEEP_SECONDS = 2.5  # one way
DIAL = 560           # dial picture and zone objects, square
TIP = 215            # radius of the arrow's trigger point
ZONE_DEPTH = 120     # radial depth of a zone's trigger box

# character bonus: character identificator -> (buff, percent); five-star characters carry
# the universal bonuses and the bigger chances
BONUS = {
    "char_velinne": ("ChanceUp", 25), "char_corvane": ("Universal", 10), "char_amarante": ("PassiveFactor", 25),
    "char_tarrek": ("StopBannerTimer", 30), "char_ysmay": ("BannerRefresh", 30), "char_sabeline": ("SellFood", 30),
    "char_taveth": ("Universal", 12), "char_mirelle": ("ChanceUp", 30), "char_marisande": ("PassiveFactor", 30),
    "char_daxen": ("SellFood", 25), "char_bertrim": ("StopBannerTimer", 25), "char_quenby": ("Universal", 15),
    "char_hestrel": ("BannerRefresh", 25), "char_odalie": ("ChanceUp", 20), "char_ilvana": ("PassiveFactor", 20),
    "char_torvin": ("SellFood", 20),
    "char_tibbet": ("ChanceUp", 15), "char_maelis": ("PassiveFactor", 15), "char_idony": ("BannerRefresh", 15),
    "char_fenwick": ("SellFood", 15), "char_zelie": ("StopBannerTimer", 15), "char_bodrin": ("Universal", 5),
    "char_ilka": ("ChanceUp", 10), "char_rusk": ("PassiveFactor", 10), "char_tamsel": ("SellFood", 10),
    "char_nimbra": ("StopBannerTimer", 10), "char_orwen": ("BannerRefresh", 10), "char_saffi": ("Universal", 5),
}

# ======================================================================================
# texts
# ======================================================================================

BUFF_NAMES = {
    "en": ["Chance up", "Income boost", "Banner switch", "For sale", "Timer stop", "Universal"],
    "ru": ["Шанс выше", "Рост дохода", "Смена баннеров", "На продажу", "Стоп-таймер", "Универсальные"],
}

TEXTS = {
    "en": {
        "DESCRIPTIONRECEPT": "A page of kitchen wisdom. Collect enough recipes to unlock a new dish for good.",
        "TRANSLATECOOKRESULT": ["A bit suspicious...", "Tasty!", "Delicious!"],
        "COOKCONTROLLERTRANSLATEFILTER": ["Filter", "All dishes"] + BUFF_NAMES["en"],
        "COOKCONTROLLERTRANSLATETEXT": [
            "Owned:", "Ingredients", "Recipes to unlock", "Cook", "Buy", "Price",
            "You don't have enough ingredients for this dish. Tap a red card to buy what is missing.",
            "Quality", "Unlock", "Cook", "No bonus for this dish.",
            "You can switch the banners again in", "seconds.", "Use", "Sell all"],
        "CHARACTERBONUS": [
            ["Chance-up dishes:", "chance of an extra one."],
            ["Income dishes:", "chance of an extra one."],
            ["Banner-switch dishes:", "chance of an extra one."],
            ["Dishes for sale:", "chance of an extra one."],
            ["Timer-stop dishes:", "chance of an extra one."],
            ["Any dish:", "chance of a spare, slightly burnt one."]],
        "FORBONUS": [
            ["Raises the chance of a 5-star wish by", "for", "seconds."],
            ["Boosts passive Aurelite income to", "for", "seconds."],
            ["Lets you switch the banners to one of", "–", "", "offered sets."],
            ["Sells for", "Aurelites."],
            ["Stops the banner countdown for", "seconds."],
            ["Raises the chance of a 5-star wish by", "and boosts passive income to", "for", "seconds."]],
    },
    "ru": {
        "DESCRIPTIONRECEPT": "Страница кулинарной мудрости. Соберите достаточно рецептов, чтобы навсегда открыть новое блюдо.",
        "TRANSLATECOOKRESULT": ["Подозрительно...", "Вкусно!", "Восхитительно!"],
        "COOKCONTROLLERTRANSLATEFILTER": ["Фильтр", "Все блюда"] + BUFF_NAMES["ru"],
        "COOKCONTROLLERTRANSLATETEXT": [
            "В наличии:", "Ингредиенты", "Рецепты для открытия", "Готовить", "Купить", "Цена",
            "Для этого блюда не хватает ингредиентов. Нажмите на красную карточку, чтобы докупить недостающее.",
            "Качество", "Открыть", "Готовить", "Для этого блюда бонуса нет.",
            "Сменить баннеры снова можно через", "сек.", "Применить", "Продать все"],
        "CHARACTERBONUS": [
            ["Блюда «Шанс выше»: с вероятностью", "будет ещё одно."],
            ["Блюда «Рост дохода»: с вероятностью", "будет ещё одно."],
            ["Блюда «Смена баннеров»: с вероятностью", "будет ещё одно."],
            ["Блюда на продажу: с вероятностью", "будет ещё одно."],
            ["Блюда «Стоп-таймер»: с вероятностью", "будет ещё одно."],
            ["Любое блюдо: с вероятностью", "будет ещё одно, слегка подгоревшее."]],
        "FORBONUS": [
            ["Повышает шанс 5-звёздного желания на", "в течение", "секунд."],
            ["Поднимает пассивный доход аурелитов до", "в течение", "секунд."],
            ["Позволяет сменить баннеры на один из", "–", "", "предложенных наборов."],
            ["Продаётся за", "аурелитов."],
            ["Останавливает таймер баннеров на", "секунд."],
            ["Повышает шанс 5-звёздного желания на", "и поднимает пассивный доход до", "на", "секунд."]],
    },
}

# fixed texts of the kitchen screen: key -> (en, ru); the objects that show them are in FIXED_TEXTS
FIXED = {
    "KITCHENTITLE": ("Kitchen", "Кухня"),
    "KITCHENTABFOOD": ("Dishes", "Блюда"),
    "KITCHENTABINGRIDIENTS": ("Ingredients", "Ингредиенты"),
    "KITCHENTABRECEPTS": ("Recipes", "Рецепты"),
    "KITCHENTABMYFOOD": ("My dishes", "Мои блюда"),
    "KITCHENEMPTY": ("You have no cooked dishes yet.\nCook something in the Dishes tab!",
                     "Готовых блюд пока нет.\nПриготовьте что-нибудь во вкладке «Блюда»!"),
    "KITCHENLOCKED": ("Locked", "Закрыто"),
    "KITCHENPRICE": ("Price", "Цена"),
    "KITCHENBUY": ("Buy", "Купить"),
    "KITCHENCONFIRMTITLE": ("Ready to cook?", "Готовим?"),
    "KITCHENNEEDED": ("This will use:", "Понадобится:"),
    "KITCHENBONUSTITLE": ("Bonus character", "Бонусный персонаж"),
    "KITCHENBONUSHINT": ("Tap the card to pick another character", "Нажмите на карточку, чтобы выбрать другого"),
    "KITCHENSWITCHOFFER": ("A better bonus is waiting!", "Есть бонус получше!"),
    "KITCHENCOOKNOW": ("Cook!", "Готовить!"),
    "KITCHENSTOPHINT": ("Stop the arrow in a zone: green is Good, gold is Best",
                        "Остановите стрелку в зоне: зелёная — хорошо, золотая — отлично"),
    "KITCHENSTOP": ("Stop!", "Стоп!"),
    "KITCHENRESULTTITLE": ("Dish cooked!", "Блюдо готово!"),
    "KITCHENBONUSDISH": ("Your bonus character cooked one more!", "Бонусный персонаж приготовил ещё одно!"),
    "KITCHENACCEPT": ("Nice!", "Отлично!"),
    "KITCHENCHOOSETITLE": ("Which one will you use?", "Какое блюдо использовать?"),
    "KITCHENQUALITYBAD": ("Suspicious", "Сомнительное"),
    "KITCHENQUALITYGOOD": ("Tasty", "Вкусное"),
    "KITCHENQUALITYBEST": ("Delicious", "Восхитительное"),
    "KITCHENAPPLY": ("Use it", "Использовать"),
    "KITCHENCHARACTERSTITLE": ("Choose a bonus character", "Выберите бонусного персонажа"),
    "KITCHENWARNINGTITLE": ("Hold on!", "Минутку!"),
    "KITCHENOK": ("OK", "Понятно"),
    "KITCHENUNLOCKTITLE": ("Unlock this dish", "Открыть блюдо"),
    "KITCHENUNLOCKTEXT": ("Spend these recipes to unlock the dish for good. Tap a card to buy more.",
                          "Потратьте эти рецепты, чтобы открыть блюдо навсегда. Нажмите на карточку, чтобы докупить."),
    "KITCHENUNLOCK": ("Unlock", "Открыть"),
    "KITCHENBUYTITLE": ("Purchase", "Покупка"),
    "KITCHENAMOUNT": ("Amount", "Количество"),
    "KITCHENCANCEL": ("Cancel", "Отмена"),
    "KITCHENSWITCHTITLE": ("Choose the next banners", "Выберите следующие баннеры"),
    "KITCHENSWITCHAPPLY": ("Switch", "Сменить"),
    "KITCHENSET": ("Banner set", "Набор баннеров"),
}
# the names on the filter buttons: all dishes, then the buff types
FIXED.update({"KITCHENFILTER%d" % k: (en, ru) for k, (en, ru) in
              enumerate(zip(["All dishes"] + BUFF_NAMES["en"], ["Все блюда"] + BUFF_NAMES["ru"]))})
FIXED_TEXTS = []   # (object path, key), filled while the scene is built


def dish_name(lang, d):
    return d[7] if lang == "en" else d[8]


# ======================================================================================
# pictures
# ======================================================================================

written = []


def write_svg(name, text):
    path = os.path.join(PICTURES, ART, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    written.append(name)
    return ART + "/" + name


def P(name):
    """The picture name of a kitchen picture."""
    return ART + "/" + name


# -------------------------------------------------------------------- shared pieces

def shadow_filter(fid="sh", blur=3, dy=3, opacity=0.5):
    return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/><feOffset dy="%s" result="b"/>'
            '<feFlood flood-color="#0A0620" flood-opacity="%s"/><feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % (fid, blur, dy, opacity))


def gold_rim(gid="rim"):
    return lin(gid, [(0, "#FFF2C4"), (0.5, "#D9A441"), (1, "#8A5E1C")], 0, 0, 1, 1)


def window(w, h, title_bar=True, rx=28):
    """A dialog window: deep indigo body, gold rim, a soft glow at the top."""
    defs = [lin("wb", [(0, "#2A1F66"), (0.5, "#181046"), (1, "#0D0A2A")]), gold_rim(),
            rad("wg", [(0, "#7A5CE0", 0.45), (1, "#7A5CE0", 0)], cx=0.5, cy=0, r=0.7)]
    body = ['<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="url(#wb)"/>' % (w - 8, h - 8, rx),
            '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="url(#wg)"/>' % (w - 8, h - 8, rx)]
    for i in range(26):
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="%s"/>'
                    % (num(30 + (i * 337) % (w - 60)), num(30 + (i * 191) % (h - 60)), num(0.8 + (i % 3) * 0.5),
                       num(0.12 + (i % 4) * 0.05)))
    if title_bar:
        body.append('<path d="M%d 96H%d" stroke="#D9A441" stroke-opacity="0.6" stroke-width="2"/>' % (60, w - 60))
        body.append('<path d="M%s 88l8 8l-8 8l-8-8z" fill="#FFE7A3"/>' % num(w / 2))
    body.append('<rect x="5" y="5" width="%d" height="%d" rx="%d" fill="none" stroke="url(#rim)" stroke-width="6"/>'
                % (w - 10, h - 10, rx - 1))
    body.append('<rect x="14" y="14" width="%d" height="%d" rx="%d" fill="none" stroke="#FFE7A3" '
                'stroke-opacity="0.3" stroke-width="1.5"/>' % (w - 28, h - 28, rx - 8))
    return svg_document(w, h, defs, "".join(body))


def pill_button(w, h, top, mid, bottom, rim_top, text_shadow=False):
    defs = [lin("bb", [(0, top), (0.5, mid), (1, bottom)]),
            lin("gl", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.02)]),
            lin("br", [(0, rim_top), (1, dark(bottom, 0.3))])]
    r = h / 2 - 6
    body = ('<rect x="6" y="10" width="%d" height="%d" rx="%s" fill="#0A0620" opacity="0.45"/>'
            '<rect x="6" y="4" width="%d" height="%d" rx="%s" fill="url(#bb)" stroke="url(#br)" stroke-width="4"/>'
            '<rect x="%d" y="10" width="%d" height="%s" rx="%s" fill="url(#gl)"/>'
            % (w - 12, h - 14, num(r), w - 12, h - 14, num(r), 20, w - 40, num((h - 14) * 0.42),
               num((h - 14) * 0.21)))
    return svg_document(w, h, defs, body)


def round_button(d, glyph, top="#5A4AA8", bottom="#1A1440"):
    defs = [rad("cb", [(0, top), (0.6, mix(top, bottom, 0.5)), (1, bottom)], cx=0.4, cy=0.3, r=0.85), gold_rim("cr")]
    c = d / 2
    s = d * 0.58 / 64
    body = ('<circle cx="%s" cy="%s" r="%s" fill="url(#cb)" stroke="url(#cr)" stroke-width="4"/>'
            '<g transform="translate(%s %s) scale(%s)" fill="#FFFFFF">%s</g>'
            % (num(c), num(c), num(c - 5), num(c - 32 * s), num(c - 32 * s), num(s), glyph))
    return svg_document(d, d, defs, body)


def five_star(cx, cy, r, fill="#FFD66B"):
    return ('<path d="%s" fill="%s" stroke="#5A3A10" stroke-width="1" stroke-opacity="0.5"/>'
            % (star_path(cx, cy, r, r * 0.45), fill))


# -------------------------------------------------------------------- backgrounds and panels

def kitchen_background():
    defs = [lin("sky", [(0, "#1C1450"), (0.6, "#120C38"), (1, "#07061A")]),
            rad("lamp", [(0, "#FFC56B", 0.35), (1, "#FFC56B", 0)], cx=0.5, cy=0.1, r=0.6),
            lin("wall", [(0, "#2A1E5C"), (1, "#140E36")]),
            lin("counter", [(0, "#5A3A2A"), (0.2, "#3E271C"), (1, "#1E120C")]),
            lin("win", [(0, "#0B1B4A"), (1, "#2A3A8A")])]
    out = ['<rect width="1920" height="1080" fill="url(#sky)"/>',
           # tiled wall
           '<rect y="0" width="1920" height="820" fill="url(#wall)"/>']
    for y in range(0, 820, 64):
        for x in range((y // 64 % 2) * 32 - 32, 1920, 64):
            out.append('<rect x="%d" y="%d" width="60" height="60" rx="6" fill="#FFFFFF" opacity="0.025"/>' % (x, y))
    # two night windows with stars and a moon
    for wx in (120, 1520):
        out.append('<rect x="%d" y="120" width="280" height="360" rx="140" fill="url(#win)" stroke="#D9A441" '
                   'stroke-width="8"/>' % wx)
        out.append('<path d="M%d 130V480M%d 300H%d" stroke="#D9A441" stroke-width="6"/>' % (wx + 140, wx, wx + 280))
        for i in range(14):
            out.append('<circle cx="%d" cy="%d" r="%s" fill="#FFFFFF" opacity="0.7"/>'
                       % (wx + 30 + (i * 73) % 220, 170 + (i * 47) % 290, num(1 + (i % 3) * 0.7)))
    out.append('<circle cx="1600" cy="210" r="34" fill="#FFF0C8"/><circle cx="1614" cy="200" r="30" fill="#16215A"/>')
    # shelves with jars
    for sx, sy in ((520, 250), (1000, 250), (520, 470), (1000, 470)):
        out.append('<rect x="%d" y="%d" width="400" height="14" rx="4" fill="#6A4530"/>' % (sx, sy))
        for j in range(5):
            colour = ["#E07A5F", "#81B29A", "#F2CC8F", "#9A62D6", "#3F7FD0"][(j + sx // 100) % 5]
            h = 40 + (j * 17 + sx) % 40
            out.append('<rect x="%d" y="%d" width="48" height="%d" rx="10" fill="%s" opacity="0.55"/>'
                       '<rect x="%d" y="%d" width="40" height="10" rx="3" fill="#D9C3A0" opacity="0.6"/>'
                       % (sx + 20 + j * 76, sy - h, h, colour, sx + 24 + j * 76, sy - h - 8))
    out.append('<rect width="1920" height="1080" fill="url(#lamp)"/>')
    # counter along the bottom
    out.append('<rect y="820" width="1920" height="260" fill="url(#counter)"/>')
    out.append('<rect y="812" width="1920" height="16" fill="#8A5E3C"/>')
    out.append('<rect y="0" width="1920" height="1080" fill="#07061A" opacity="0.35"/>')
    return svg_document(1920, 1080, defs, "".join(out))


def list_frame(w, h):
    defs = [lin("lf", [(0, "#1E1650", 0.92), (1, "#0C0926", 0.95)]), gold_rim()]
    body = ('<rect x="3" y="3" width="%d" height="%d" rx="24" fill="url(#lf)"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="23" fill="none" stroke="url(#rim)" stroke-width="4" '
            'stroke-opacity="0.85"/>' % (w - 6, h - 6, w - 8, h - 8))
    return svg_document(w, h, defs, body)


def upper_bar():
    """White bar, tinted per rarity by ColorForPanel."""
    defs = [lin("ub", [(0, "#FFFFFF"), (1, "#C8C8D8")]), lin("gl", [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])]
    body = ('<rect x="2" y="2" width="656" height="96" rx="20" fill="url(#ub)"/>'
            '<rect x="12" y="8" width="636" height="30" rx="14" fill="url(#gl)"/>'
            '<rect x="3" y="3" width="654" height="94" rx="19" fill="none" stroke="#FFFFFF" stroke-width="3"/>')
    return svg_document(660, 100, defs, body)


def top_bar():
    defs = [lin("tb", [(0, "#0B0824", 0.95), (1, "#1C1450", 0.85)]),
            lin("tl", [(0, "#D9A441", 0), (0.5, "#FFE7A3"), (1, "#D9A441", 0)], 0, 0, 1, 0)]
    body = '<rect width="1920" height="110" fill="url(#tb)"/><rect y="106" width="1920" height="4" fill="url(#tl)"/>'
    return svg_document(1920, 110, defs, body)


def dim():
    return svg_document(16, 16, [], '<rect width="16" height="16" fill="#050212" opacity="0.72"/>')


def black():
    return svg_document(16, 16, [], '<rect width="16" height="16" fill="#000000"/>')


# -------------------------------------------------------------------- rarity backgrounds and card frames

def rarity_bg(r, w, h, kind):
    c = RARITY[r]
    defs = [lin("rb", [(0, light(c["main"], 0.25)), (0.5, c["main"]), (1, c["dark"])]),
            rad("rg", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)], cx=0.5, cy=0.3, r=0.6),
            lin("rr", [(0, c["light"]), (1, c["dark"])], 0, 0, 1, 1)]
    rx = 14 if kind == "mini" else 24
    out = ['<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="url(#rb)"/>' % (w - 6, h - 6, rx),
           '<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="url(#rg)"/>' % (w - 6, h - 6, rx)]
    # a soft pattern of little stars, more for higher rarities
    for i in range(6 + r * 4):
        x = 12 + (i * 97 + r * 31) % (w - 24)
        y = 12 + (i * 61 + r * 17) % (h - 24)
        out.append('<path d="%s" fill="#FFFFFF" opacity="0.22"/>' % sparkle_path(x, y, 3 + (i % 3) * (w / 160)))
    out.append('<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="none" stroke="url(#rr)" stroke-width="%s"/>'
               % (w - 8, h - 8, rx - 1, 3 if kind == "mini" else 5))
    return svg_document(w, h, defs, "".join(out))


def card_frame(r, w, h):
    """Dish, ingredient and recipe cards in the lists: a rarity frame with a name plate."""
    c = RARITY[r]
    defs = [lin("cb", [(0, "#2A1F66"), (1, "#120D36")]),
            rad("cg", [(0, c["main"], 0.7), (1, c["main"], 0.05)], cx=0.5, cy=0.38, r=0.55),
            lin("cr", [(0, c["light"]), (0.5, c["main"]), (1, c["dark"])], 0, 0, 1, 1),
            lin("cp", [(0, "#0B0820", 0), (0.4, "#0B0820", 0.8), (1, "#07051A", 0.95)])]
    body = ('<rect x="3" y="3" width="%d" height="%d" rx="18" fill="url(#cb)"/>'
            '<rect x="3" y="3" width="%d" height="%d" rx="18" fill="url(#cg)"/>'
            '<rect x="3" y="%d" width="%d" height="%d" rx="18" fill="url(#cp)"/>'
            '<rect x="4.5" y="4.5" width="%d" height="%d" rx="17" fill="none" stroke="url(#cr)" stroke-width="5"/>'
            % (w - 6, h - 6, w - 6, h - 6, h - 92, w - 6, 89, w - 9, h - 9))
    stars = "".join(five_star(w / 2 + (i - r / 2) * 15, h - 84, 6) for i in range(r + 1))
    return svg_document(w, h, defs, body + stars)


def cooked_card():
    """Frame over the rarity background of a cooked-dish card (confirm panel, result)."""
    defs = [gold_rim(), lin("cp", [(0, "#0B0820", 0), (0.45, "#0B0820", 0.8), (1, "#07051A", 0.95)])]
    body = ('<rect x="3" y="330" width="354" height="107" rx="22" fill="url(#cp)"/>'
            '<rect x="5" y="5" width="350" height="430" rx="24" fill="none" stroke="url(#rim)" stroke-width="7"/>'
            '<rect x="15" y="15" width="330" height="410" rx="16" fill="none" stroke="#FFE7A3" stroke-opacity="0.35" '
            'stroke-width="1.5"/>')
    return svg_document(360, 440, defs, body)


def plain_card(w, h):
    """A light card for tinting (bonus cards, filter rows): white with a soft rim."""
    defs = [lin("pc", [(0, "#FFFFFF"), (1, "#D8D4EC")]), lin("pg", [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])]
    body = ('<rect x="3" y="3" width="%d" height="%d" rx="20" fill="url(#pc)"/>'
            '<rect x="10" y="7" width="%d" height="%s" rx="14" fill="url(#pg)"/>'
            '<rect x="3.5" y="3.5" width="%d" height="%d" rx="19.5" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
            % (w - 6, h - 6, w - 20, num(h * 0.35), w - 7, h - 7))
    return svg_document(w, h, defs, body)


def highlight(w, h, colour="#FFE7A3", rx=20):
    defs = ['<filter id="gl" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>']
    body = ('<rect x="9" y="9" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="10" '
            'filter="url(#gl)"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="5"/>'
            % (w - 18, h - 18, rx, colour, w - 12, h - 12, rx, light(colour, 0.5)))
    return svg_document(w, h, defs, body)


def white_bg(w, h):
    defs = [lin("wb", [(0, "#FFF6D8"), (1, "#F0C86A")])]
    return svg_document(w, h, defs, '<rect x="3" y="3" width="%d" height="%d" rx="%d" fill="url(#wb)"/>'
                        % (w - 6, h - 6, (h - 6) // 2))


def lock_overlay(w, h):
    cx, cy = w / 2, h / 2 - 30
    defs = [lin("lo", [(0, "#1B1640", 0.55), (1, "#0A0820", 0.7)]), lin("lk", [(0, "#CFC6F5"), (1, "#7D72B8")])]
    body = ('<rect x="3" y="3" width="%d" height="%d" rx="18" fill="url(#lo)"/>'
            '<circle cx="%s" cy="%s" r="40" fill="#120E30" stroke="#6E62B0" stroke-width="2"/>'
            '<path d="M%s %sv-10a13 13 0 0 1 26 0v10" fill="none" stroke="url(#lk)" stroke-width="6" '
            'stroke-linecap="round"/>'
            '<rect x="%s" y="%s" width="40" height="30" rx="6" fill="url(#lk)"/>'
            '<circle cx="%s" cy="%s" r="4.5" fill="#1B1640"/>'
            % (w - 6, h - 6, num(cx), num(cy), num(cx - 13), num(cy - 4), num(cx - 20), num(cy - 5), num(cx),
               num(cy + 8)))
    return svg_document(w, h, defs, body)


def locked_badge():
    defs = [lin("lb", [(0, "#2D2168", 0.92), (1, "#140F38", 0.92)]), lin("lk", [(0, "#CFC6F5"), (1, "#7D72B8")])]
    body = ('<rect x="3" y="3" width="254" height="74" rx="37" fill="url(#lb)" stroke="#8C7BFF" stroke-width="3"/>'
            '<path d="M31 36v-8a11 11 0 0 1 22 0v8" fill="none" stroke="url(#lk)" stroke-width="5" '
            'stroke-linecap="round"/><rect x="25" y="35" width="34" height="26" rx="5" fill="url(#lk)"/>')
    return svg_document(260, 80, defs, body)


# -------------------------------------------------------------------- tabs and small buttons

def tab(selected):
    if selected:
        defs = [lin("tb", [(0, "#FFF0B0"), (0.5, "#F5BC45"), (1, "#C77F1E")]),
                lin("tr", [(0, "#FFF6D6"), (1, "#8A5E1C")])]
    else:
        defs = [lin("tb", [(0, "#3A2C80"), (0.5, "#231A58"), (1, "#140F38")]),
                lin("tr", [(0, "#D9A441"), (1, "#5A3A10")])]
    defs.append(lin("gl", [(0, "#FFFFFF", 0.45 if selected else 0.18), (1, "#FFFFFF", 0)]))
    body = ('<rect x="4" y="4" width="242" height="80" rx="22" fill="url(#tb)" stroke="url(#tr)" stroke-width="4"/>'
            '<rect x="14" y="9" width="222" height="28" rx="13" fill="url(#gl)"/>')
    return svg_document(250, 88, defs, body)


GLYPHS = {
    # white glyphs in a 64x64 box
    "dish": ('<path d="M8 40H56A24 20 0 0 1 8 40Z"/><path d="M32 14a3 3 0 1 1 0.1 0M30 17h4v5h-4z"/>'
             '<path d="M12 38a20 18 0 0 1 40 0Z" fill-opacity="0.55"/><rect x="4" y="44" width="56" height="5" rx="2.5"/>'),
    "ingredient": ('<path d="M32 10C44 10 52 22 50 36C48 50 38 56 32 56C26 56 16 50 14 36C12 22 20 10 32 10Z"/>'
                   '<path d="M32 10C30 4 36 2 40 4C38 8 35 10 32 10Z" fill-opacity="0.7"/>'),
    "recipe": ('<path d="M14 8H44L52 16V56H14Z"/><path d="M44 8V16H52" fill-opacity="0.6"/>'
               '<path d="M21 26H45M21 34H45M21 42H37" stroke="#1A1030" stroke-opacity="0.55" stroke-width="3"/>'),
    "mydish": ('<path d="M10 24H54L50 52H14Z"/><path d="M20 24a12 12 0 0 1 24 0" fill="none" stroke="#FFFFFF" '
               'stroke-width="4"/><path d="M32 30l3 6l7 1l-5 5l1 7l-6-3l-6 3l1-7l-5-5l7-1z" fill="#1A1030" '
               'fill-opacity="0.5"/>'),
    "filter": '<path d="M8 12H56L38 34V52L26 58V34Z"/>',
    "swap": ('<path d="M20 8V46H10L24 60L38 46H28V8Z"/><path d="M44 56V18H54L40 4L26 18H36V56Z" fill-opacity="0.7"/>'),
    "plus": '<rect x="27" y="12" width="10" height="40" rx="5"/><rect x="12" y="27" width="40" height="10" rx="5"/>',
    "minus": '<rect x="12" y="27" width="40" height="10" rx="5"/>',
    "close": '<path d="M18 18L46 46M46 18L18 46" stroke="#FFE9B0" stroke-width="8" stroke-linecap="round"/>',
}


def glyph_icon(name, size=64):
    defs = [shadow_filter("sh", 1.5, 1, 0.6)]
    return svg_document(size, size, defs, '<g filter="url(#sh)" fill="#FFFFFF">%s</g>' % GLYPHS[name],
                        view_box="0 0 64 64")


# -------------------------------------------------------------------- buff type icons

BUFF_LOOK = {
    "ChanceUp": ("#FFCB4A", "#A86A10"),
    "PassiveFactor": ("#7FE2FF", "#2A5AB8"),
    "BannerRefresh": ("#C39BFF", "#5B3AA8"),
    "SellFood": ("#8FE08A", "#2A7A34"),
    "StopBannerTimer": ("#FF9A7A", "#A8402A"),
    "Universal": ("#FFF0B8", "#D9A441"),
}


def buff_glyph(buff):
    if buff == "ChanceUp":        # a star with an up arrow
        return ('<path d="%s"/><path d="M46 30V14H40L50 2L60 14H54V30Z"/>' % star_path(28, 38, 22, 10))
    if buff == "PassiveFactor":   # crystal with rising bars
        return ('<path d="M24 6L36 20L24 56L12 20Z"/><path d="M24 6L36 20H12Z" fill-opacity="0.6"/>'
                '<rect x="40" y="40" width="6" height="16" rx="2"/><rect x="48" y="30" width="6" height="26" rx="2"/>'
                '<rect x="56" y="18" width="6" height="38" rx="2"/>')
    if buff == "BannerRefresh":   # two circling arrows around a banner
        return ('<rect x="22" y="20" width="20" height="26" rx="3"/>'
                '<path d="M32 6A26 26 0 0 1 57 24L62 22L58 36L47 28L52 27A20 20 0 0 0 32 12Z"/>'
                '<path d="M32 58A26 26 0 0 1 7 40L2 42L6 28L17 36L12 37A20 20 0 0 0 32 52Z"/>')
    if buff == "SellFood":        # a coin with a dish mark
        return ('<circle cx="32" cy="32" r="24"/><circle cx="32" cy="32" r="17" fill="#1A1030" fill-opacity="0.35"/>'
                '<path d="M20 36H44A12 9 0 0 1 20 36ZM30 24h4v5h-4z" fill="#FFFFFF"/>')
    if buff == "StopBannerTimer":  # an hourglass with a pause bar
        return ('<path d="M14 6H50V12C50 22 38 28 38 32C38 36 50 42 50 52V58H14V52C14 42 26 36 26 32C26 28 14 22 14 12Z"/>'
                '<path d="M22 14H42C40 22 33 25 32 29C31 25 24 22 22 14Z" fill="#1A1030" fill-opacity="0.4"/>'
                '<rect x="52" y="24" width="5" height="18" rx="2"/><rect x="59" y="24" width="5" height="18" rx="2"/>')
    # Universal: a four-point twinkle inside a ring of stars
    out = ['<path d="%s"/>' % sparkle_path(32, 32, 20, 0.22)]
    for i in range(6):
        a = math.radians(i * 60 - 90)
        out.append('<path d="%s"/>' % star_path(32 + 25 * math.cos(a), 32 + 25 * math.sin(a), 6, 2.6))
    return "".join(out)


def buff_icon(buff):
    top, bottom = BUFF_LOOK[buff]
    defs = [rad("bg", [(0, light(top, 0.3)), (0.6, mix(top, bottom, 0.45)), (1, dark(bottom, 0.35))],
                cx=0.4, cy=0.3, r=0.8), gold_rim("rm"), shadow_filter("sh", 1.6, 1, 0.7)]
    body = ('<circle cx="48" cy="48" r="44" fill="url(#bg)" stroke="url(#rm)" stroke-width="4"/>'
            '<ellipse cx="38" cy="24" rx="22" ry="10" fill="#FFFFFF" opacity="0.2"/>'
            '<g transform="translate(18 18) scale(0.94)" fill="#FFFFFF" filter="url(#sh)">%s</g>' % buff_glyph(buff))
    return svg_document(96, 96, defs, body)


def all_filter_icon():
    defs = [rad("bg", [(0, "#8C7BFF"), (1, "#2E2468")], cx=0.4, cy=0.3, r=0.8), gold_rim("rm")]
    body = ['<circle cx="48" cy="48" r="44" fill="url(#bg)" stroke="url(#rm)" stroke-width="4"/>']
    for i, b in enumerate(BUFFS):
        a = math.radians(i * 60 - 90)
        body.append('<circle cx="%s" cy="%s" r="11" fill="%s"/>'
                    % (num(48 + 24 * math.cos(a)), num(48 + 24 * math.sin(a)), BUFF_LOOK[b][0]))
    body.append('<circle cx="48" cy="48" r="9" fill="#FFFFFF"/>')
    return svg_document(96, 96, defs, "".join(body))


# -------------------------------------------------------------------- currency, quality, markers

def ingredient_points_icon():
    defs = [rad("ip", [(0, "#FFF3C8"), (0.55, "#F2A93B"), (1, "#9A4E12")], cx=0.4, cy=0.35, r=0.7),
            rad("gw", [(0, "#FFD27A", 0.6), (1, "#FFD27A", 0)]), shadow_filter("sh", 1.5, 1, 0.6)]
    body = ('<circle cx="48" cy="48" r="46" fill="url(#gw)"/>'
            '<circle cx="48" cy="50" r="34" fill="url(#ip)" stroke="#FFF0C0" stroke-width="3"/>'
            '<g filter="url(#sh)" fill="#FFFFFF"><path d="M30 52H66A18 14 0 0 1 30 52Z"/>'
            '<path d="M40 24C36 30 44 32 40 40M50 22C46 30 54 32 50 40M60 24C56 30 64 32 60 40" fill="none" '
            'stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/></g>')
    return svg_document(96, 96, defs, body)


def quality_icon(q):
    if q == 0:      # a grey cracked plate with smoke
        defs = [rad("q", [(0, "#B8B4C4"), (1, "#4C4858")], cx=0.4, cy=0.35, r=0.75)]
        body = ('<circle cx="48" cy="50" r="38" fill="url(#q)" stroke="#2A2638" stroke-width="3"/>'
                '<path d="M40 14C34 22 46 24 40 32M56 12C50 20 62 24 56 32" fill="none" stroke="#8A8698" '
                'stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
                '<path d="M48 50L58 38L54 60L66 56" fill="none" stroke="#2A2638" stroke-width="3"/>'
                '<circle cx="38" cy="48" r="4" fill="#2A2638"/><circle cx="58" cy="48" r="4" fill="#2A2638"/>'
                '<path d="M36 66Q48 58 60 66" fill="none" stroke="#2A2638" stroke-width="4" stroke-linecap="round"/>')
    elif q == 1:    # a green badge with a check
        defs = [rad("q", [(0, "#C6F0CF"), (0.6, "#4FA66A"), (1, "#1E4A2C")], cx=0.4, cy=0.35, r=0.75)]
        body = ('<circle cx="48" cy="48" r="40" fill="url(#q)" stroke="#E6FFE8" stroke-width="4"/>'
                '<path d="M28 50L42 64L70 34" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" '
                'stroke-linejoin="round"/>')
    else:           # a gold crown with sparkles
        defs = [rad("q", [(0, "#FFF4C2"), (0.5, "#FFCB4A"), (1, "#A86A10")], cx=0.4, cy=0.35, r=0.75),
                rad("gw", [(0, "#FFE59A", 0.8), (1, "#FFE59A", 0)])]
        body = ('<circle cx="48" cy="48" r="47" fill="url(#gw)"/>'
                '<path d="M16 66L12 30L32 46L48 20L64 46L84 30L80 66Z" fill="url(#q)" stroke="#FFF6D6" '
                'stroke-width="3" stroke-linejoin="round"/><rect x="16" y="66" width="64" height="10" rx="4" '
                'fill="#D98A1C"/><circle cx="48" cy="52" r="6" fill="#E0465A"/>'
                '<path d="%s" fill="#FFFFFF"/><path d="%s" fill="#FFFFFF"/>'
                % (sparkle_path(84, 14, 9), sparkle_path(14, 16, 6)))
    return svg_document(96, 96, defs, body)


def up_marker(shadow):
    if shadow:
        defs = [lin("u", [(0, "#6E62B0"), (1, "#2E2468")])]
    else:
        defs = [lin("u", [(0, "#C6FFB0"), (1, "#3FAF4F")])]
    body = ('<path d="M32 6L58 34H42V58H22V34H6Z" fill="url(#u)" stroke="#FFFFFF" stroke-opacity="%s" '
            'stroke-width="3" stroke-linejoin="round"/>' % ("0.3" if shadow else "0.9"))
    return svg_document(64, 64, defs, body)


# -------------------------------------------------------------------- pot, dial, arrow, zones

def pot():
    defs = [lin("pb", [(0, "#6A6E8A"), (0.45, "#3A3C52"), (1, "#16172A")], 0, 0, 1, 0),
            lin("pr", [(0, "#C9CCE0"), (1, "#5A5D78")]),
            rad("soup", [(0, "#FFB35A"), (0.7, "#E0782A"), (1, "#8A3A12")], cx=0.5, cy=0.4, r=0.6),
            rad("fire", [(0, "#FFF2A0"), (0.5, "#FF8A2A"), (1, "#C02A10", 0)], cx=0.5, cy=0.8, r=0.7)]
    body = ('<ellipse cx="260" cy="410" rx="200" ry="26" fill="#000000" opacity="0.4"/>'
            '<path d="M120 420Q150 350 180 420Q210 340 260 420Q310 340 340 420Q370 350 400 420Z" fill="url(#fire)"/>'
            '<path d="M60 170H460L430 360Q420 400 380 400H140Q100 400 90 360Z" fill="url(#pb)" stroke="#0E0F1E" '
            'stroke-width="4"/>'
            '<path d="M80 210H440" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="14"/>'
            '<ellipse cx="260" cy="170" rx="206" ry="40" fill="url(#pr)" stroke="#0E0F1E" stroke-width="4"/>'
            '<ellipse cx="260" cy="172" rx="184" ry="28" fill="url(#soup)"/>'
            '<circle cx="200" cy="168" r="9" fill="#FFD08A" opacity="0.8"/><circle cx="310" cy="176" r="6" '
            'fill="#FFD08A" opacity="0.8"/><circle cx="262" cy="162" r="5" fill="#FFE2B0"/>'
            '<path d="M40 200Q20 200 22 230Q24 256 64 250" fill="none" stroke="#4A4C66" stroke-width="14" '
            'stroke-linecap="round"/><path d="M480 200Q500 200 498 230Q496 256 456 250" fill="none" stroke="#4A4C66" '
            'stroke-width="14" stroke-linecap="round"/>')
    return svg_document(520, 440, defs, body)


def steam():
    defs = ['<filter id="bl" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>']
    body = ('<g filter="url(#bl)" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" opacity="0.5">'
            '<path d="M120 230C90 180 150 150 120 90C100 50 130 30 130 10"/>'
            '<path d="M200 230C170 170 230 140 200 80"/><path d="M280 230C250 190 310 150 280 100C265 70 290 50 285 30"/>'
            '</g>')
    return svg_document(400, 240, defs, body)


def dial():
    c = DIAL / 2
    defs = [rad("db", [(0, "#2A1F66"), (0.8, "#140F38"), (1, "#0A0820")]), gold_rim(),
            lin("track", [(0, "#4A3C8A"), (1, "#241A58")])]
    out = ['<circle cx="%s" cy="%s" r="%s" fill="url(#db)" stroke="url(#rim)" stroke-width="8"/>' % (c, c, c - 6)]
    r_out, r_in = TIP + ZONE_DEPTH / 2 - 20, TIP - ZONE_DEPTH / 2 + 20

    def ring(a0, a1, ro, ri):
        # angles in the game's sense: 0 up, positive counter-clockwise
        p = []
        for a, rr in ((a0, ro), (a1, ro), (a1, ri), (a0, ri)):
            t = math.radians(a)
            p.append((c - rr * math.sin(t), c - rr * math.cos(t)))
        large = 1 if abs(a1 - a0) > 180 else 0
        return ('M%s %sA%s %s 0 %d 0 %s %sL%s %sA%s %s 0 %d 1 %s %sZ'
                % (num(p[0][0]), num(p[0][1]), num(ro), num(ro), large, num(p[1][0]), num(p[1][1]),
                   num(p[2][0]), num(p[2][1]), num(ri), num(ri), large, num(p[3][0]), num(p[3][1])))
    # the arc the arrow sweeps (drawn from the right end to the left end, counter-clockwise)
    out.append('<path d="%s" fill="url(#track)" stroke="#8C7BFF" stroke-opacity="0.5" stroke-width="2"/>'
               % ring(-SWEEP - 4, SWEEP + 4, r_out, r_in))
    for a in range(-SWEEP, SWEEP + 1, 10):
        t = math.radians(a)
        x1, y1 = c - (r_out + 8) * math.sin(t), c - (r_out + 8) * math.cos(t)
        x2, y2 = c - (r_out + 22) * math.sin(t), c - (r_out + 22) * math.cos(t)
        out.append('<path d="M%s %sL%s %s" stroke="#FFE7A3" stroke-width="%s" stroke-opacity="0.7"/>'
                   % (num(x1), num(y1), num(x2), num(y2), 4 if a % 40 == 0 else 2))
    for i in range(16):
        out.append('<circle cx="%s" cy="%s" r="1.4" fill="#FFFFFF" opacity="0.35"/>'
                   % (num(c + (i * 53) % 260 - 130), num(c + 40 + (i * 37) % 150)))
    return svg_document(DIAL, DIAL, defs, "".join(out)), ring


def zone_picture(kind, width):
    """A ring segment of `width` degrees centred straight up, on the dial's square."""
    c = DIAL / 2
    _, ring = dial()
    r_out, r_in = TIP + ZONE_DEPTH / 2 - 20, TIP - ZONE_DEPTH / 2 + 20
    if kind == "Good":
        defs = [rad("z", [(0, "#9CFF9A", 0.95), (1, "#2FA84A", 0.85)], cx=c, cy=c, r=r_out, user=True)]
        ro, ri, stroke = r_out, r_in, "#E6FFE8"
    else:
        defs = [rad("z", [(0, "#FFF6C8"), (0.8, "#FFCB4A"), (1, "#D98A1C")], cx=c, cy=c, r=r_out + 8, user=True)]
        ro, ri, stroke = r_out + 8, r_in - 8, "#FFFFFF"
    body = '<path d="%s" fill="url(#z)" stroke="%s" stroke-width="3"/>' % (ring(-width / 2, width / 2, ro, ri), stroke)
    return svg_document(DIAL, DIAL, defs, body)


def arrow():
    """The needle points up from the picture's centre (the dial's centre); the lower half is empty."""
    h = DIAL
    c = h / 2
    defs = [lin("ar", [(0, "#FFF6D6"), (0.5, "#FF6A3D"), (1, "#A8301A")], 0, 0, 1, 0), shadow_filter("sh", 3, 3, 0.6)]
    body = ('<g filter="url(#sh)"><path d="M24 %s L32 %s L24 %s L16 %s Z" fill="url(#ar)" stroke="#3A1008" '
            'stroke-width="2"/></g>'
            '<circle cx="24" cy="%s" r="22" fill="#2E2468" stroke="#FFE7A3" stroke-width="5"/>'
            '<circle cx="24" cy="%s" r="8" fill="#FFE7A3"/>'
            % (num(c - TIP - 34), num(c - 12), num(c + 10), num(c - 12), num(c), num(c)))
    return svg_document(48, h, defs, body)


# -------------------------------------------------------------------- ingredients and recipes

def ingredient_art(key, r):
    c = RARITY[r]
    defs = [shadow_filter("sh", 2.5, 3, 0.55)]
    g = ""
    if key == "flour":
        defs.append(lin("a", [(0, "#FFF8EC"), (1, "#D8C8A8")]))
        g = ('<path d="M34 44Q30 30 44 26H84Q98 30 94 44L100 106Q100 114 92 114H36Q28 114 28 106Z" fill="url(#a)" '
             'stroke="#8A7450" stroke-width="3"/><path d="M40 26Q64 14 88 26" fill="none" stroke="#8A7450" '
             'stroke-width="3"/><path d="M48 70Q64 58 80 70Q64 84 48 70Z" fill="#C8A870"/>'
             '<path d="M64 48V92" stroke="#C8A870" stroke-width="3"/>')
    elif key == "egg":
        defs.append(rad("a", [(0, "#FFF0DC"), (0.7, "#E0A870"), (1, "#A86A3A")], cx=0.38, cy=0.3, r=0.75))
        g = ('<path d="M64 14C88 14 102 52 102 76C102 100 86 114 64 114C42 114 26 100 26 76C26 52 40 14 64 14Z" '
             'fill="url(#a)" stroke="#7A4A22" stroke-width="3"/><ellipse cx="50" cy="46" rx="9" ry="14" '
             'fill="#FFFFFF" opacity="0.45"/>')
    elif key == "milk":
        defs.append(lin("a", [(0, "#FFFFFF"), (1, "#CFE0F0")], 0, 0, 1, 0))
        g = ('<path d="M42 12H86V28L98 46V108Q98 116 90 116H38Q30 116 30 108V46L42 28Z" fill="url(#a)" '
             'stroke="#5A7090" stroke-width="3"/><path d="M30 60H98V92H30Z" fill="#3F7FD0"/>'
             '<path d="M50 76Q64 64 78 76" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
             '<rect x="40" y="8" width="48" height="10" rx="3" fill="#E07A5F"/>')
    elif key == "rice":
        defs.append(lin("a", [(0, "#E07A5F"), (1, "#8A3A22")]))
        g = ['<path d="M18 62H110Q106 108 64 110Q22 108 18 62Z" fill="url(#a)" stroke="#5A2012" stroke-width="3"/>',
             '<ellipse cx="64" cy="62" rx="46" ry="12" fill="#FFFDF4"/>']
        for i in range(22):
            x = 28 + (i * 37) % 72
            y = 40 + (i * 13) % 22
            g.append('<ellipse cx="%d" cy="%d" rx="6" ry="3.5" fill="#FFFFFF" stroke="#D8D0B8" stroke-width="1" '
                     'transform="rotate(%d %d %d)"/>' % (x, y, (i * 47) % 180, x, y))
        g = "".join(g)
    elif key == "honey":
        defs.append(lin("a", [(0, "#FFE07A"), (1, "#D98A1C")]))
        g = ('<path d="M36 34H92V100Q92 114 78 114H50Q36 114 36 100Z" fill="url(#a)" stroke="#7A4A0C" '
             'stroke-width="3"/><rect x="32" y="22" width="64" height="16" rx="5" fill="#A86A3A" stroke="#5A3410" '
             'stroke-width="2"/><path d="M40 38Q46 56 52 38Q58 60 66 38Q74 52 80 38" fill="#FFF0A8" opacity="0.8"/>'
             '<path d="M50 70l8-5l8 5v9l-8 5l-8-5z" fill="none" stroke="#A86A10" stroke-width="3"/>')
    elif key == "mushroom":
        defs.append(rad("a", [(0, "#FF9A7A"), (1, "#A8301A")], cx=0.4, cy=0.3, r=0.8))
        g = ('<path d="M52 64H76L80 108Q80 114 64 114Q48 114 48 108Z" fill="#F4E8D0" stroke="#8A7450" '
             'stroke-width="3"/><path d="M14 66Q14 20 64 18Q114 20 114 66Q90 74 64 72Q38 74 14 66Z" fill="url(#a)" '
             'stroke="#5A1A0C" stroke-width="3"/><circle cx="44" cy="42" r="7" fill="#FFF4E0"/>'
             '<circle cx="74" cy="34" r="5" fill="#FFF4E0"/><circle cx="90" cy="52" r="6" fill="#FFF4E0"/>')
    elif key == "fish":
        defs.append(lin("a", [(0, "#E8F4FF"), (0.5, "#8FB8D8"), (1, "#4A6A90")]))
        g = ('<path d="M16 66Q40 30 82 40L110 22L104 66L110 108L82 92Q40 102 16 66Z" fill="url(#a)" '
             'stroke="#2A3A58" stroke-width="3"/><circle cx="34" cy="62" r="5" fill="#1A1030"/>'
             '<path d="M56 50Q64 66 56 82M70 48Q78 66 70 86" fill="none" stroke="#FFFFFF" stroke-width="3" '
             'opacity="0.6"/><path d="M30 76Q44 82 60 80" stroke="#E07A8F" stroke-width="4" fill="none"/>')
    elif key == "berries":
        defs.append(rad("a", [(0, "#E6B8FF"), (0.6, "#8A3AD6"), (1, "#3A1070")], cx=0.35, cy=0.3, r=0.7))
        g = ['<path d="M64 18Q70 34 60 44M64 18Q86 20 92 36" fill="none" stroke="#3F7A2A" stroke-width="4"/>',
             '<path d="M66 20Q84 6 96 16Q82 28 66 20Z" fill="#4FAF3F"/>']
        for x, y, rr in ((44, 74, 22), (80, 70, 20), (62, 96, 20), (58, 52, 16)):
            g.append('<circle cx="%d" cy="%d" r="%d" fill="url(#a)" stroke="#2A0850" stroke-width="2.5"/>'
                     '<circle cx="%d" cy="%d" r="%s" fill="#FFFFFF" opacity="0.5"/>' % (x, y, rr, x - rr // 3,
                                                                                         y - rr // 3, num(rr / 5)))
        g = "".join(g)
    elif key == "starfruit":
        defs.append(rad("a", [(0, "#FFFBD0"), (0.6, "#FFD24A"), (1, "#C78A10")], cx=0.45, cy=0.4, r=0.7))
        defs.append(rad("gw", [(0, "#FFE59A", 0.7), (1, "#FFE59A", 0)]))
        g = ('<circle cx="64" cy="64" r="58" fill="url(#gw)"/><path d="%s" fill="url(#a)" stroke="#8A5A0C" '
             'stroke-width="3" stroke-linejoin="round"/><path d="%s" fill="#FFFFFF" opacity="0.5"/>'
             % (star_path(64, 68, 50, 24), star_path(64, 68, 16, 7)))
    elif key == "sunspice":
        defs.append(rad("a", [(0, "#FF9A5A"), (0.7, "#D8301A"), (1, "#7A1008")], cx=0.4, cy=0.35, r=0.7))
        g = ('<ellipse cx="64" cy="100" rx="46" ry="14" fill="#6A4530"/><path d="M22 98Q40 40 64 36Q88 40 106 98Z" '
             'fill="url(#a)" stroke="#5A0C04" stroke-width="3"/><path d="M64 24l4 8l9 1l-6 6l2 9l-9-4l-9 4l2-9l-6-6l9-1z" '
             'fill="#FFD24A"/><circle cx="50" cy="70" r="3" fill="#FFD08A"/><circle cx="74" cy="62" r="3" '
             'fill="#FFD08A"/><circle cx="82" cy="82" r="3" fill="#FFD08A"/>')
    elif key == "butter":
        # a block of butter on a small blue dish, a curl shaved off its top
        defs.append(lin("a", [(0, "#FFF6C0"), (1, "#F2C94C")]))
        defs.append(lin("b", [(0, "#FFE69A"), (1, "#D9A62A")], 0, 0, 1, 0))
        g = ('<ellipse cx="64" cy="96" rx="54" ry="16" fill="#3F7FD0" stroke="#1F3F70" stroke-width="3"/>'
             '<ellipse cx="64" cy="92" rx="44" ry="10" fill="#CFE0F0"/>'
             '<path d="M26 58L58 44L104 56L104 88L72 100L26 88Z" fill="url(#b)" stroke="#8A6410" '
             'stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M26 58L58 44L104 56L72 70Z" fill="url(#a)" stroke="#8A6410" stroke-width="3" '
             'stroke-linejoin="round"/><path d="M72 70V100" stroke="#8A6410" stroke-width="3"/>'
             '<path d="M50 56Q58 46 68 52Q62 58 54 58Z" fill="#FFFBE0" stroke="#C8A040" stroke-width="2"/>'
             '<path d="M36 62L60 72" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>')
    elif key == "moon_sugar":
        # a glass bowl of pale blue sugar crystals under a crescent moon
        defs.append(lin("a", [(0, "#F4FBFF"), (1, "#9CC8F0")]))
        defs.append(rad("gw", [(0, "#D8ECFF", 0.7), (1, "#D8ECFF", 0)]))
        g = ['<circle cx="64" cy="64" r="58" fill="url(#gw)"/>',
             '<path d="M86 14A18 18 0 1 0 104 40A14 14 0 1 1 86 14Z" fill="#FFE59A" stroke="#C78A10" '
             'stroke-width="2"/>',
             '<path d="M20 66H108Q104 110 64 112Q24 110 20 66Z" fill="#6A8AD0" fill-opacity="0.55" '
             'stroke="#2A3A78" stroke-width="3"/>']
        for i, (x, y, sz) in enumerate(((34, 60, 9), (48, 52, 11), (64, 56, 10), (80, 50, 12), (94, 60, 9),
                                        (42, 66, 8), (58, 64, 9), (74, 64, 8), (88, 68, 7), (54, 44, 8))):
            g.append('<path d="M%d %dl%s %sl%s %sl-%s %sZ" fill="url(#a)" stroke="#4A6AB0" stroke-width="1.5" '
                     'transform="rotate(%d %d %d)"/>' % (x - sz, y, num(sz), num(-sz), num(sz), num(sz), num(sz),
                                                         num(sz), (i * 29) % 90, x, y))
        g.append('<ellipse cx="64" cy="66" rx="44" ry="6" fill="none" stroke="#2A3A78" stroke-width="2"/>'
                 '<path d="M32 80Q40 100 58 104" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.5"/>'
                 '<path d="M100 86l2 5l5 2l-5 2l-2 5l-2-5l-5-2l5-2z" fill="#FFFFFF"/>')
        g = "".join(g)
    body = ('<circle cx="64" cy="66" r="56" fill="%s" opacity="0.25"/><g filter="url(#sh)">%s</g>'
            % (c["light"], g))
    return svg_document(128, 128, defs, body)


def recipe_art(i, r):
    c = RARITY[r]
    defs = [lin("pp", [(0, "#FFF8E6"), (1, "#E8D4A8")]), lin("rb", [(0, light(c["main"], 0.3)), (1, c["dark"])]),
            shadow_filter("sh", 2.5, 3, 0.55)]
    book = i % 2 == 1
    if book:
        g = ('<path d="M14 30Q40 20 64 30V112Q40 102 14 112Z" fill="url(#pp)" stroke="#6A4A2A" stroke-width="3"/>'
             '<path d="M114 30Q88 20 64 30V112Q88 102 114 112Z" fill="url(#pp)" stroke="#6A4A2A" stroke-width="3"/>'
             '<path d="M24 46H54M24 58H54M24 70H48M74 46H104M74 58H104M74 70H98" stroke="#8A7450" '
             'stroke-width="3" opacity="0.6"/><rect x="58" y="24" width="12" height="94" rx="3" fill="url(#rb)"/>')
    else:
        g = ('<rect x="28" y="22" width="72" height="90" rx="6" fill="url(#pp)" stroke="#6A4A2A" stroke-width="3"/>'
             '<rect x="20" y="14" width="88" height="16" rx="8" fill="url(#rb)"/><rect x="20" y="104" width="88" '
             'height="16" rx="8" fill="url(#rb)"/>'
             '<path d="M40 44H88M40 56H88M40 68H78" stroke="#8A7450" stroke-width="3" opacity="0.6"/>')
    g += ('<path d="M44 84H84A20 14 0 0 1 44 84Z" fill="%s"/><path d="%s" fill="#FFD66B" stroke="#5A3A10" '
          'stroke-width="1"/>' % (c["main"], star_path(96, 96, 13, 6)))
    body = '<circle cx="64" cy="66" r="56" fill="%s" opacity="0.25"/><g filter="url(#sh)">%s</g>' % (c["light"], g)
    return svg_document(128, 128, defs, body)


# -------------------------------------------------------------------- dishes

DISH_LOOK = {
    # look: vessel, food colours (main, second, accent)
    "pancakes": ("plate", "#E8A858", "#FFF0C8", "#9A62D6"),
    "porridge": ("bowl", "#FFF4E0", "#E8D4A8", "#E0A83A"),
    "friedrice": ("bowl", "#F4D880", "#FFF8E0", "#4FAF3F"),
    "skewers": ("plate", "#B8744A", "#E8C8A0", "#4FAF3F"),
    "pudding": ("plate", "#FFF0C8", "#C8782A", "#E0465A"),
    "tart": ("plate", "#E8B870", "#8A3AD6", "#E6B8FF"),
    "fish": ("plate", "#E89A4A", "#FFE07A", "#4FAF3F"),
    "pie": ("plate", "#D89A50", "#F4D08A", "#8A5A2A"),
    "mooncake": ("plate", "#C8843A", "#F4C070", "#FFD24A"),
    "risotto": ("bowl", "#FFF0C8", "#E89A7A", "#4FAF3F"),
    "hotpot": ("pot", "#D8401A", "#FF9A5A", "#F4E8D0"),
    "cake": ("plate", "#FFF0F4", "#E07A8F", "#8A3AD6"),
    "parfait": ("glass", "#FFF0C8", "#9A62D6", "#FFD24A"),
    "roast": ("plate", "#D8862A", "#FFD24A", "#D8401A"),
    "dumplings": ("plate", "#FFF8EC", "#E8D8B8", "#3F7FD0"),
    "sorbet": ("glass", "#B8D8FF", "#E6D4FF", "#7FE2FF"),
    "feast": ("plate", "#E0A83A", "#FFF0B8", "#D8401A"),
    "stew": ("pot", "#C8702A", "#FFD24A", "#9A62D6"),
}


def vessel_back(kind):
    if kind == "plate":
        return ('<ellipse cx="128" cy="172" rx="108" ry="40" fill="url(#ves)" stroke="#8A8AA8" stroke-width="3"/>'
                '<ellipse cx="128" cy="168" rx="78" ry="26" fill="#FFFFFF" opacity="0.5"/>')
    if kind == "bowl":
        return '<ellipse cx="128" cy="124" rx="92" ry="26" fill="#5A4A7A"/>'
    if kind == "pot":
        return ('<ellipse cx="128" cy="122" rx="96" ry="26" fill="#2A2C40"/>'
                '<path d="M26 128Q10 128 12 146Q14 160 36 156M230 128Q246 128 244 146Q242 160 220 156" fill="none" '
                'stroke="#3A3C52" stroke-width="10" stroke-linecap="round"/>')
    return ""   # glass


def vessel_front(kind):
    if kind == "bowl":
        return ('<path d="M36 124H220Q214 200 128 206Q42 200 36 124Z" fill="url(#ves)" stroke="#6A6A8A" '
                'stroke-width="3"/><path d="M60 150Q128 170 196 150" fill="none" stroke="%s" stroke-width="8" '
                'opacity="0.6"/>' % "#3F7FD0")
    if kind == "pot":
        return ('<path d="M32 124H224L214 196Q210 210 194 210H62Q46 210 42 196Z" fill="#3A3C52" stroke="#16172A" '
                'stroke-width="3"/><path d="M44 140H212" stroke="#FFFFFF" stroke-opacity="0.15" stroke-width="8"/>')
    if kind == "glass":
        return ('<path d="M76 40H180L160 150Q156 160 140 162V196H168V210H88V196H116V162Q100 160 96 150Z" '
                'fill="#FFFFFF" fill-opacity="0.22" stroke="#E6F4FF" stroke-width="3"/>')
    return ""


def food(look, main, second, accent):
    """The food on or in the vessel, drawn for a 256x256 picture."""
    if look == "pancakes":
        out = []
        for i in range(4):
            y = 160 - i * 18
            out.append('<ellipse cx="128" cy="%d" rx="70" ry="20" fill="%s" stroke="#8A5A2A" stroke-width="2.5"/>'
                       '<ellipse cx="128" cy="%d" rx="64" ry="14" fill="%s"/>' % (y, dark(main, 0.25), y - 4, main))
        out.append('<path d="M96 92Q128 80 160 92Q150 110 128 104Q106 110 96 92Z" fill="#FFE07A"/>'
                   '<rect x="116" y="74" width="24" height="16" rx="3" fill="#FFF8E0"/>')
        return "".join(out)
    if look in ("porridge", "friedrice", "risotto"):
        out = ['<ellipse cx="128" cy="122" rx="86" ry="22" fill="%s"/>' % main,
               '<path d="M56 120Q128 70 200 120Z" fill="%s"/>' % main]
        for i in range(14):
            x = 70 + (i * 41) % 116
            y = 100 + (i * 17) % 24
            colour = second if i % 3 else accent
            out.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, 4 + i % 3, colour))
        if look == "porridge":
            out.append('<path d="M100 98Q128 86 156 98" stroke="#E0A83A" stroke-width="6" fill="none" '
                       'stroke-linecap="round"/>')
        return "".join(out)
    if look == "skewers":
        out = []
        for k, y in enumerate((136, 160)):
            out.append('<path d="M36 %dL220 %d" stroke="#8A5A2A" stroke-width="5" stroke-linecap="round"/>'
                       % (y - 6 + k * 4, y + 6 - k * 4))
            for j in range(4):
                x = 70 + j * 38
                out.append('<ellipse cx="%d" cy="%d" rx="18" ry="14" fill="%s" stroke="#5A3010" stroke-width="2"/>'
                           '<ellipse cx="%d" cy="%d" rx="8" ry="5" fill="%s"/>'
                           % (x, y, main if j % 2 == 0 else second, x - 4, y - 5, light(main, 0.4)))
        return "".join(out)
    if look == "pudding":
        return ('<path d="M86 160L96 90H160L170 160Z" fill="%s" stroke="#A8782A" stroke-width="3"/>'
                '<path d="M96 90H160L156 112Q128 120 100 112Z" fill="%s"/>'
                '<circle cx="128" cy="80" r="12" fill="%s"/>' % (main, second, accent))
    if look in ("tart", "pie"):
        out = ['<path d="M50 150L62 118H194L206 150Q128 176 50 150Z" fill="%s" stroke="#8A5A2A" stroke-width="3"/>'
               % dark(main, 0.15),
               '<ellipse cx="128" cy="118" rx="66" ry="20" fill="%s"/>' % (second if look == "tart" else main)]
        if look == "tart":
            for i in range(9):
                x = 82 + (i * 23) % 92
                y = 110 + (i * 7) % 14
                out.append('<circle cx="%d" cy="%d" r="8" fill="%s" stroke="#3A1070" stroke-width="1.5"/>'
                           % (x, y, accent if i % 2 else second))
        else:
            out.append('<path d="M78 116L178 116M90 106L166 128M90 128L166 106" stroke="%s" stroke-width="6" '
                       'stroke-linecap="round"/>' % light(main, 0.3))
        return "".join(out)
    if look == "fish" or look == "roast":
        out = ['<path d="M52 140Q88 104 150 112L196 92L190 140L196 184L150 164Q88 176 52 140Z" fill="%s" '
               'stroke="#6A3A10" stroke-width="3"/>' % main,
               '<path d="M84 130Q120 122 156 132" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
               % second, '<circle cx="72" cy="136" r="5" fill="#1A1030"/>']
        if look == "roast":
            for i in range(5):
                out.append('<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (60 + i * 34, 176 - (i % 2) * 8, accent))
        return "".join(out)
    if look == "mooncake":
        out = []
        for x, y in ((92, 142), (164, 142), (128, 112)):
            out.append('<ellipse cx="%d" cy="%d" rx="38" ry="16" fill="%s"/>'
                       '<rect x="%d" y="%d" width="76" height="22" fill="%s"/>'
                       '<ellipse cx="%d" cy="%d" rx="38" ry="16" fill="%s" stroke="#8A5A1A" stroke-width="2"/>'
                       '<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>'
                       % (x, y + 22, dark(main, 0.2), x - 38, y, main, x, y, second,
                          star_path(x, y, 12, 5), dark(main, 0.2)))
        return "".join(out)
    if look in ("hotpot", "stew"):
        out = ['<ellipse cx="128" cy="124" rx="90" ry="22" fill="%s"/>' % main]
        for i in range(10):
            x = 60 + (i * 29) % 136
            y = 116 + (i * 11) % 16
            out.append('<ellipse cx="%d" cy="%d" rx="%d" ry="7" fill="%s"/>'
                       % (x, y, 9 + i % 3 * 3, second if i % 2 else accent))
        return "".join(out)
    if look == "cake":
        return ('<path d="M64 160V102Q128 86 192 102V160Q128 176 64 160Z" fill="%s" stroke="#A85A6A" stroke-width="3"/>'
                '<path d="M64 122Q128 138 192 122M64 142Q128 158 192 142" stroke="%s" stroke-width="8" fill="none"/>'
                '<ellipse cx="128" cy="102" rx="64" ry="16" fill="%s"/>'
                '<circle cx="108" cy="94" r="7" fill="%s"/><circle cx="128" cy="90" r="7" fill="%s"/>'
                '<circle cx="148" cy="94" r="7" fill="%s"/>' % (main, second, light(second, 0.6), accent, second,
                                                                accent))
    if look in ("parfait", "sorbet"):
        out = ['<path d="M82 48H174L160 146Q128 158 96 146Z" fill="%s"/>' % main,
               '<path d="M86 80H170L166 104H90Z" fill="%s"/>' % second]
        if look == "parfait":
            out.append('<path d="M88 112H168L164 130H92Z" fill="%s"/>' % accent)
            out.append('<path d="%s" fill="#FFD24A" stroke="#8A5A0C" stroke-width="2"/>' % star_path(128, 40, 22, 10))
        else:
            for x in (104, 128, 152):
                out.append('<circle cx="%d" cy="46" r="22" fill="%s" stroke="#FFFFFF" stroke-width="2"/>'
                           % (x, second if x == 128 else main))
            out.append('<circle cx="128" cy="22" r="8" fill="%s"/>' % accent)
        return "".join(out)
    if look == "dumplings":
        out = []
        for x, y in ((84, 146), (128, 154), (172, 146), (106, 118), (150, 118)):
            out.append('<path d="M%d %dQ%d %d %d %dQ%d %d %d %dZ" fill="%s" stroke="#A8987A" stroke-width="2.5"/>'
                       '<path d="M%d %dQ%d %d %d %d" fill="none" stroke="%s" stroke-width="2"/>'
                       % (x - 28, y + 10, x, y - 34, x + 28, y + 10, x, y + 20, x - 28, y + 10, main,
                          x - 16, y - 8, x, y - 16, x + 16, y - 8, second))
        out.append('<path d="%s" fill="%s" opacity="0.8"/>' % (star_path(128, 96, 10, 4), accent))
        return "".join(out)
    if look == "feast":
        out = ['<path d="M48 150Q84 108 150 116L200 98L194 150L200 196L150 174Q84 186 48 150Z" fill="%s" '
               'stroke="#6A3A10" stroke-width="3"/>' % main]
        for x, y, colour in ((70, 180, "#4FAF3F"), (104, 190, accent), (170, 188, "#FFD24A"), (200, 172, "#4FAF3F")):
            out.append('<circle cx="%d" cy="%d" r="10" fill="%s"/>' % (x, y, colour))
        out.append('<path d="%s" fill="#FFD24A" stroke="#8A5A0C" stroke-width="2"/>' % star_path(128, 100, 26, 12))
        out.append('<path d="%s" fill="%s"/>' % (star_path(128, 100, 10, 4.5), second))
        return "".join(out)
    return ""


def dish_art(look, variant):
    vessel, main, second, accent = DISH_LOOK[look]
    defs = [lin("ves", [(0, "#FFFFFF"), (1, "#B8B8D0")]), shadow_filter("sh", 3, 4, 0.5),
            ('<filter id="dull" x="-10%" y="-10%" width="120%" height="120%">'
             '<feColorMatrix type="matrix" values="0.30 0.35 0.10 0 -0.04  0.28 0.34 0.10 0 -0.05  '
             '0.26 0.30 0.12 0 -0.05  0 0 0 1 0"/></filter>'),
            '<filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>',
            rad("halo", [(0, "#FFF0B8", 0.9), (0.45, "#FFCB4A", 0.45), (1, "#FFCB4A", 0)])]
    dish = vessel_back(vessel) + food(look, main, second, accent) + vessel_front(vessel)
    out = []
    if variant == "delicious":
        out.append('<circle cx="128" cy="128" r="126" fill="url(#halo)"/>')
        for i in range(10):
            a = math.radians(i * 36)
            out.append('<path d="M128 128L%s %sL%s %sZ" fill="#FFF6C8" opacity="0.25"/>'
                       % (num(128 + 130 * math.cos(a - 0.08)), num(128 + 130 * math.sin(a - 0.08)),
                          num(128 + 130 * math.cos(a + 0.08)), num(128 + 130 * math.sin(a + 0.08))))
    out.append('<ellipse cx="128" cy="206" rx="100" ry="16" fill="#000000" opacity="0.3"/>')
    if variant == "suspicious":
        out.append('<g filter="url(#sh)"><g filter="url(#dull)">%s</g></g>' % dish)
        # burnt spots and grey smoke
        for i in range(7):
            x = 78 + (i * 37) % 100
            y = 108 + (i * 23) % 50
            out.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#1A1410" opacity="0.55"/>'
                       % (x, y, 8 + i % 3 * 4, 5 + i % 2 * 3))
        out.append('<g filter="url(#blur)" fill="none" stroke="#6A6878" stroke-width="14" stroke-linecap="round" '
                   'opacity="0.85"><path d="M96 96C80 70 112 54 96 26"/><path d="M150 92C136 66 168 48 150 18"/></g>')
        out.append('<path d="M178 62l6 4l-6 4l-6-4z" fill="#2A2638"/><path d="M172 60q-6-8 0-10M184 60q6-8 0-10" '
                   'fill="none" stroke="#8A8698" stroke-width="2"/>')
    else:
        out.append('<g filter="url(#sh)">%s</g>' % dish)
        # steam
        out.append('<g filter="url(#blur)" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" '
                   'opacity="0.4"><path d="M104 84C94 66 114 54 104 36"/><path d="M152 84C142 66 162 54 152 36"/></g>')
    if variant == "delicious":
        # garnish and sparkles
        out.append('<path d="M150 92Q170 70 190 78Q176 100 150 92Z" fill="#4FCF5F" stroke="#1E6A2C" stroke-width="2"/>'
                   '<path d="M150 92Q160 70 146 56Q138 80 150 92Z" fill="#7FE07A" stroke="#1E6A2C" stroke-width="2"/>')
        for x, y, s in ((40, 56, 14), (214, 48, 11), (210, 150, 9), (50, 170, 8), (128, 24, 10)):
            out.append('<path d="%s" fill="#FFFFFF"/>' % sparkle_path(x, y, s))
    return svg_document(256, 256, defs, "".join(out))


# -------------------------------------------------------------------- character faces

def character_face(ident):
    src = os.path.join(PICTURES, "characters", ident + "_card.svg")
    text = open(src, encoding="utf-8").read()
    inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    m = re.search(r'viewBox="([\d.\-]+) ([\d.\-]+) ([\d.\-]+) ([\d.\-]+)"', text)
    x0, y0, w0 = float(m.group(1)), float(m.group(2)), float(m.group(3))
    # the head sits in the upper part of the card art: a square of 0.74 of the art's width
    side = w0 * 0.74
    view = "%s %s %s %s" % (num(x0 + (w0 - side) / 2), num(y0 + 105), num(side), num(side))
    defs = [lin("fb", [(0, "#3A2C80"), (1, "#140F38")]), gold_rim("fr"),
            '<clipPath id="fc"><circle cx="64" cy="64" r="58"/></clipPath>']
    body = ('<circle cx="64" cy="64" r="60" fill="url(#fb)"/>'
            '<g clip-path="url(#fc)"><svg x="6" y="6" width="116" height="116" viewBox="%s" '
            'preserveAspectRatio="xMidYMin slice">%s</svg></g>'
            '<circle cx="64" cy="64" r="60" fill="none" stroke="url(#fr)" stroke-width="5"/>' % (view, inner))
    return svg_document(128, 128, defs, body)


# -------------------------------------------------------------------- banner switch entries

def switch_entry(active):
    if active:
        defs = [lin("se", [(0, "#FFF0B0"), (0.5, "#F5BC45"), (1, "#C77F1E")])]
        stroke = "#FFF6D6"
    else:
        defs = [lin("se", [(0, "#3A2C80"), (1, "#140F38")])]
        stroke = "#8A6A3A"
    body = ('<rect x="3" y="3" width="754" height="114" rx="22" fill="url(#se)" stroke="%s" stroke-width="4"/>'
            % stroke)
    return svg_document(760, 120, defs, body)


def separation_lane():
    defs = [lin("sl", [(0, "#D9A441", 0), (0.5, "#FFE7A3"), (1, "#D9A441", 0)], 0, 0, 1, 0)]
    return svg_document(700, 8, defs, '<rect y="3" width="700" height="2" fill="url(#sl)"/>')


def write_pictures(catalogue):
    pics = {}
    pics["background"] = write_svg("ui/background", kitchen_background())
    pics["list_frame"] = write_svg("ui/list_frame", list_frame(1060, 760))
    pics["detail_panel"] = write_svg("ui/detail_panel", list_frame(700, 920))
    pics["upper_bar"] = write_svg("ui/upper_bar", upper_bar())
    pics["top_bar"] = write_svg("ui/top_bar", top_bar())
    pics["dim"] = write_svg("ui/dim", dim())
    pics["black"] = write_svg("ui/black", black())
    for name, (w, h) in {"window_wide": (1300, 800), "window": (1000, 760), "window_small": (900, 560),
                         "window_tall": (980, 940), "window_side": (760, 840), "window_filter": (540, 680)}.items():
        pics[name] = write_svg("ui/" + name, window(w, h))
    pics["button_gold"] = write_svg("ui/button_gold", pill_button(420, 110, "#FFF0B0", "#F5BC45", "#C77F1E",
                                                                  "#FFF6D6"))
    pics["button_violet"] = write_svg("ui/button_violet", pill_button(420, 110, "#B79CFF", "#7A5CE0", "#3A2C80",
                                                                      "#E6D4FF"))
    pics["button_green"] = write_svg("ui/button_green", pill_button(420, 110, "#C6F0CF", "#4FA66A", "#1E4A2C",
                                                                    "#E6FFE8"))
    pics["button_stop"] = write_svg("ui/button_stop", pill_button(320, 120, "#FFC2A8", "#E0563A", "#7A1A0C",
                                                                  "#FFE2D6"))
    pics["switch_offer"] = write_svg("ui/switch_offer", pill_button(460, 84, "#C6FFB0", "#3FAF4F", "#1E4A2C",
                                                                    "#E6FFE8"))
    for g in ("plus", "minus", "close", "filter", "swap"):
        pics["round_" + g] = write_svg("ui/round_" + g, round_button(96, GLYPHS[g]))
    pics["tab_normal"] = write_svg("tabs/tab_normal", tab(False))
    pics["tab_selected"] = write_svg("tabs/tab_selected", tab(True))
    for g in ("dish", "ingredient", "recipe", "mydish"):
        pics["tab_" + g] = write_svg("tabs/icon_" + g, glyph_icon(g))
    pics["filter_row"] = write_svg("ui/filter_row", plain_card(480, 76))
    pics["white_bg"] = write_svg("ui/white_bg", white_bg(480, 76))
    pics["bonus_card"] = write_svg("cards/bonus_card", plain_card(850, 126))
    pics["bonus_chosen"] = write_svg("cards/bonus_chosen", highlight(870, 146, "#FFE7A3", 26))
    pics["choosed_panel"] = write_svg("cards/choosed_panel", highlight(240, 280))
    pics["choosed_dish"] = write_svg("cards/choosed_dish", highlight(340, 440, "#FFE7A3", 26))
    pics["lock_overlay"] = write_svg("cards/lock_overlay", lock_overlay(240, 280))
    pics["locked_badge"] = write_svg("ui/locked_badge", locked_badge())
    pics["cooked_card"] = write_svg("cards/cooked_card", cooked_card())
    pics["choose_card"] = write_svg("cards/choose_card", plain_card(340, 440))
    for r in range(5):
        pics["card_%d" % r] = write_svg("cards/card_%d" % r, card_frame(r, 240, 280))
        pics["bg_%d" % r] = write_svg("rarity/bg_%d" % r, rarity_bg(r, 400, 320, "normal"))
        pics["big_%d" % r] = write_svg("rarity/big_%d" % r, rarity_bg(r, 360, 440, "big"))
        pics["mini_%d" % r] = write_svg("rarity/mini_%d" % r, rarity_bg(r, 130, 160, "mini"))
    for b in BUFFS:
        pics["buff_" + b] = write_svg("buffs/" + b, buff_icon(b))
    pics["buff_AllFood"] = write_svg("buffs/AllFood", all_filter_icon())
    pics["ingredient_points"] = write_svg("icons/ingredient_points", ingredient_points_icon())
    for q, name in enumerate(("bad", "good", "best")):
        pics["quality_%d" % q] = write_svg("quality/" + name, quality_icon(q))
    pics["arrow_common"] = write_svg("ui/up_common", up_marker(False))
    pics["arrow_shadow"] = write_svg("ui/up_shadow", up_marker(True))
    pics["pot"] = write_svg("cooking/pot", pot())
    pics["steam"] = write_svg("cooking/steam", steam())
    pics["dial"] = write_svg("cooking/dial", dial()[0])
    pics["arrow"] = write_svg("cooking/arrow", arrow())
    for r, zones in enumerate(ZONES):
        for kind, _centre, width in zones:
            pics["zone_%s_%d" % (kind, r)] = write_svg("cooking/zone_%s_%d" % (kind.lower(), r),
                                                       zone_picture(kind, width))
    for i, (key, r, *_rest) in enumerate(INGREDIENTS):
        pics["ing_" + key] = write_svg("ingredients/" + key, ingredient_art(key, r))
    for i, (key, r, *_rest) in enumerate(RECIPES):
        pics["rec_" + key] = write_svg("recipes/" + key, recipe_art(i, r))
    for d in DISHES:
        for variant in ("suspicious", "common", "delicious"):
            pics["dish_%s_%s" % (d[0], variant)] = write_svg("dishes/%s_%s" % (d[0], variant),
                                                             dish_art(d[9], variant))
    for ident in BONUS:
        pics["face_" + ident] = write_svg("faces/" + ident, character_face(ident))
    pics["switch_on"] = write_svg("switch/entry_on", switch_entry(True))
    pics["switch_off"] = write_svg("switch/entry_off", switch_entry(False))
    pics["separation_lane"] = write_svg("switch/separation_lane", separation_lane())
    return pics


# ======================================================================================
# scene
# ======================================================================================

TABLE = None         # the kitchen table once built, for the documentation
WIRING = {}          # controller -> field -> object path (or list of paths, or record list)


def wire(controller, field, value):
    WIRING.setdefault(controller, {})[field] = value


def obj(name, pos=(0, 0), size=(100, 100), active=True, children=None, **widgets):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["position"] = [round(pos[0], 2), round(pos[1], 2)]
    o["size"] = [round(size[0], 2), round(size[1], 2)]
    for key in ("rotation", "scale"):
        if key in widgets:
            o[key] = widgets.pop(key)
    o.update(widgets)
    if children:
        o["children"] = children
    return o


def img(picture=None, tint=None, **extra):
    d = {}
    if picture:
        d["picture"] = picture
    if tint:
        d["tint"] = tint
    d.update(extra)
    return d


def txt(text, size=28, color="#FFFFFF", align="center", bold=False, wrap=False):
    d = {"text": text, "color": color, "size": size, "align": align}
    if bold:
        d["bold"] = True
    d["wrap"] = wrap
    return d


def fixed(path, key, size=28, color="#FFFFFF", align="center", bold=False, wrap=False, lang_index=0):
    """A text translated by key; its English text stands in the scene."""
    FIXED_TEXTS.append((path, key))
    return txt(FIXED[key][lang_index], size, color, align, bold, wrap)


def button(action):
    return {"action": action}


# The buff panel's buttons call BaffTimer's operations (the scene refuses an
# action that names no operation).
BUFF_PANEL_ACTIONS = True


def buff_button(action, **extra):
    return dict({"action": action} if BUFF_PANEL_ACTIONS else {}, **extra)


def stars_row(prefix, count, spacing, star_size, y=0, active=False):
    return [obj("Star%d" % i, ((i - (count - 1) / 2) * spacing, y), (star_size, star_size), active,
                image=img("rarity/star")) for i in range(count)]


def mini_card(path, name, action=None, r=0):
    """An IngridientsCard: Card (image: miniBgSprite) with IngridientImage and Count."""
    o = obj(name, (0, 0), (130, 160), image=img(P("rarity/mini_%d" % r)),
            children=[obj("IngridientImage", (0, -16), (100, 100), image=img(P("ingredients/flour"))),
                      obj("Count", (0, 58), (124, 36), text=txt("0 / 0", 24, bold=True))])
    if action:
        o["button"] = button(action)
    rec = {"Card": path, "IngridientImage": path + "/IngridientImage", "Count": path + "/Count"}
    return o, rec


def cooked_dish_card(path, name, pos, active=True):
    """A CookedDish: Card with Background (rarity), Dish, Type, NameDish, Stars."""
    o = obj(name, pos, (360, 440), active, image=img(P("rarity/big_0")), children=[
        obj("Background", (0, 0), (360, 440), image=img(P("rarity/big_0"))),
        obj("Dish", (0, -40), (280, 280), image=img(P("dishes/starlit_pancakes_common"))),
        obj("Frame", (0, 0), (360, 440), image=img(P("cards/cooked_card"))),
        obj("Type", (130, -170), (72, 72), image=img(P("buffs/ChanceUp"))),
        obj("NameDish", (0, 150), (330, 64), text=txt("", 28, bold=True, wrap=True)),
        obj("Stars", (0, 104), (260, 36), children=stars_row("", 5, 38, 34)),
    ])
    rec = {"Card": path, "Dish": path + "/Dish", "Background": path + "/Background", "Type": path + "/Type",
           "NameDish": path + "/NameDish", "Stars": [path + "/Stars/Star%d" % i for i in range(5)]}
    return o, rec


def build_scene(collection):
    K = "KitchenScreen"
    C = "CookController"
    cards_food, cards_ing, cards_rec = [], [], []
    dish_records = []
    # ---------------------------------------------------------------- browsing view
    SP = K + "/StartPanel"
    list_paths = {}

    def list_panel(name, cards, active):
        path = SP + "/" + name
        list_paths[name] = path
        return obj(name, (-390, 125), (1060, 760), active, children=[
            obj("Frame", (0, 0), (1060, 760), image=img(P("ui/list_frame")), children=[
                obj("Scroll", (0, 0), (1040, 740), scroll={"content": "Content", "vertical": True,
                                                            "horizontal": False},
                    children=[obj("Content", (0, 0), (1040, 740),
                                  layout={"kind": "grid", "spacing": 16, "padding": 18, "cell": [240, 280],
                                          "columns": 4},
                                  fitter={"vertical": "preferred"}, children=cards)])])])

    for i, d in enumerate(DISHES):
        key, r, buff, ings, recs, rotate, unlocked = d[:7]
        name = "Dish_" + key
        path = SP + "/AllFoodPanel/Frame/Scroll/Content/" + name
        cards_food.append(obj(name, (0, 0), (240, 280), image=img(P("cards/card_%d" % r)), opacity={"alpha": 1},
                              button=button("CookController.Food %d" % i), children=[
            obj("Picture", (0, -26), (190, 190), image=img(P("dishes/%s_common" % key))),
            obj("NameFood", (0, 100), (224, 60), text=txt(d[7], 22, bold=True, wrap=True)),
            obj("BlackPanel", (0, 0), (240, 280), not unlocked, image=img(P("cards/lock_overlay"))),
            obj("ChoosedPanel", (0, 0), (240, 280), False, image=img(P("cards/choosed_panel")))]))
        dish_records.append({"Card": path, "BlackPanel": path + "/BlackPanel", "ChoosedPanel": path + "/ChoosedPanel",
                             "NameFood": path + "/NameFood"})
    ing_records = []
    for i, g in enumerate(INGREDIENTS):
        name = "Ingridient_" + g[0]
        path = SP + "/AllIngridientsPanel/Frame/Scroll/Content/" + name
        cards_ing.append(obj(name, (0, 0), (240, 280), image=img(P("cards/card_%d" % g[1])),
                             button=button("CookController.Ingridient %d" % i), children=[
            obj("Picture", (0, -26), (170, 170), image=img(P("ingredients/" + g[0]))),
            obj("NameIngridient", (0, 100), (224, 60), text=txt(g[3], 22, bold=True, wrap=True)),
            obj("ChoosedPanel", (0, 0), (240, 280), False, image=img(P("cards/choosed_panel")))]))
        ing_records.append({"Card": path, "NameIngridient": path + "/NameIngridient",
                            "ChoosedPanel": path + "/ChoosedPanel"})
    rec_records = []
    for i, rc in enumerate(RECIPES):
        name = "Recept_" + rc[0]
        path = SP + "/AllReceptsPanel/Frame/Scroll/Content/" + name
        cards_rec.append(obj(name, (0, 0), (240, 280), image=img(P("cards/card_%d" % rc[1])),
                             button=button("CookController.Recepts %d" % i), children=[
            obj("Picture", (0, -26), (170, 170), image=img(P("recipes/" + rc[0]))),
            obj("NameText", (0, 100), (224, 60), text=txt(rc[4], 22, bold=True, wrap=True)),
            obj("ChoosedPanel", (0, 0), (240, 280), False, image=img(P("cards/choosed_panel")))]))
        rec_records.append({"Card": path, "NameText": path + "/NameText", "ChoosedPanel": path + "/ChoosedPanel"})

    def tab_obj(name, field, icon, key, action, x, selected):
        path = SP + "/Tabs/" + name
        wire(C, field, [path + "/Normal", path + "/Selected", path + "/Icon"])
        return obj(name, (x, 0), (250, 88), button=button(action), children=[
            obj("Normal", (0, 0), (250, 88), not selected, image=img(P("tabs/tab_normal")), children=[
                obj("Label", (30, 0), (180, 60), text=fixed(path + "/Normal/Label", key, 24, "#FFFFFF", bold=True))]),
            obj("Selected", (0, 0), (250, 88), selected, image=img(P("tabs/tab_selected")), children=[
                obj("Label", (30, 0), (180, 60),
                    text=fixed(path + "/Selected/Label", key, 24, "#2A1A08", bold=True))]),
            obj("Icon", (-92, 0), (52, 52), image=img(P("tabs/icon_" + icon),
                                                      tint=COLOURS["Black"] if selected else None))])

    tabs = obj("Tabs", (-390, -385), (1060, 88), children=[
        tab_obj("FoodTab", "FoodButton", "dish", "KITCHENTABFOOD", "CookController.ButtonController Food", -405, True),
        tab_obj("IngridientsTab", "IngridientsButton", "ingredient", "KITCHENTABINGRIDIENTS",
                "CookController.ButtonController Ingridient", -141, False),
        tab_obj("ReceptTab", "ReceptButton", "recipe", "KITCHENTABRECEPTS",
                "CookController.ButtonController Recepts", 123, False),
        tab_obj("MyFoodTab", "MyFoodButton", "mydish", "KITCHENTABMYFOOD",
                "CookController.ButtonController MyFood", 387, False)])

    # need cards of the detail panel
    need_cards, need_recs = [], []
    RP = SP + "/StartMenuRightPanel"
    RC = RP + "/Viewport/RightPanelContent"
    for p in range(4):
        path = RC + "/NeedIngridientsContent/IngridientsCard%d" % p
        o, rec = mini_card(path, "IngridientsCard%d" % p, "CookController.MiniButtons %d" % p)
        need_cards.append(o)
        need_recs.append(rec)

    detail = obj("StartMenuRightPanel", (560, 60), (700, 920), image=img(P("ui/detail_panel")), children=[
        obj("Viewport", (0, -50), (680, 800), scroll={"content": "RightPanelContent", "vertical": True,
                                                       "horizontal": False}, children=[
            obj("RightPanelContent", (0, 0), (680, 800),
                layout={"kind": "column", "spacing": 12, "padding": 10, "center": True},
                fitter={"vertical": "preferred"}, children=[
                obj("UpperPanel", (0, 0), (660, 100), image=img(P("ui/upper_bar"), tint=RARITY[0]["panel"]),
                    children=[obj("NameFood", (0, -14), (620, 50), text=txt("", 34, "#1A1030", bold=True)),
                              obj("Stars", (0, 30), (260, 34), children=stars_row("", 5, 40, 32))]),
                obj("Bg", (0, 0), (400, 320), image=img(P("rarity/bg_0")), children=[
                    obj("FoodImage", (0, 0), (290, 290), image=img(P("dishes/starlit_pancakes_common"))),
                    obj("LockedPanel", (0, 120), (260, 80), False, image=img(P("ui/locked_badge")), children=[
                        obj("Label", (22, 0), (180, 60),
                            text=fixed(RC + "/Bg/LockedPanel/Label", "KITCHENLOCKED", 28, "#E6DCFF", bold=True))])]),
                obj("IHave", (0, 0), (640, 40), text=txt("", 28, "#FFE3A0", bold=True)),
                obj("Description", (0, 0), (640, 60), text=txt("", 26, "#E6DCFF", wrap=True),
                    fitter={"vertical": "preferred"}),
                obj("NeedText", (0, 0), (640, 40), text=txt("", 28, "#FFE3A0", bold=True)),
                obj("NeedIngridientsContent", (0, 0), (640, 160), layout={"kind": "row", "spacing": 14,
                                                                          "padding": 0, "center": True},
                    children=need_cards),
                obj("CostPanel", (0, 0), (640, 60), False, children=[
                    obj("Caption", (-120, 0), (220, 50),
                        text=fixed(RC + "/CostPanel/Caption", "KITCHENPRICE", 28, "#D6CCF5", "right")),
                    obj("CountCost", (50, 0), (120, 50), text=txt("0", 34, bold=True, align="right")),
                    obj("TypeCount", (150, 0), (56, 56), image=img("icons/aurelite"))]),
                obj("CostPanelDop", (0, 0), (420, 110), False, image=img(P("ui/button_violet")),
                    button=button("CookController.ButtonController OpenBuyPanel"), children=[
                    obj("Label", (0, -4), (380, 60),
                        text=fixed(RC + "/CostPanelDop/Label", "KITCHENBUY", 34, bold=True))]),
            ])]),
        obj("StartMenuCookButton", (0, 395), (420, 110), image=img(P("ui/button_gold")),
            button=button("CookController.CookButton"), children=[
            obj("CookButtonText", (0, -4), (380, 60), text=txt("Cook", 36, "#2A1A08", bold=True))]),
        obj("StartMenuApplyButton", (0, 395), (420, 110), False, image=img(P("ui/button_green")),
            button=button("CookController.ButtonController ChooseDishPanelOpen"), children=[
            obj("ApplyButtonText", (0, -4), (380, 60), text=txt("Use", 36, bold=True))]),
    ])

    filter_bar = [
        obj("FilterButton", (-880, -300), (72, 72), image=img(P("ui/round_filter")),
            button=button("CookController.ButtonController FilterController")),
        obj("FilterName", (-540, -300), (580, 56), text=txt("Filter / All dishes", 30, "#FFE3A0", "left", True)),
        obj("SwapButton", (100, -300), (72, 72), image=img(P("ui/round_swap")), button=button("CookController.Swap")),
    ]
    filter_rows = []
    filter_recs = []
    FP = SP + "/FilterPanel/Window"
    for k, f in enumerate(FILTERS):
        path = FP + "/FilterButton%d" % k
        filter_rows.append(obj("FilterButton%d" % k, (0, -246 + k * 82), (480, 76),
                               image=img(P("ui/filter_row"), tint="#2E2468"),
                               button=button("CookController.ChooseFilter " + f), children=[
            obj("WhiteBG", (0, 0), (480, 76), k == 0, image=img(P("ui/white_bg"))),
            obj("Icon", (-196, 0), (60, 60), image=img(P("buffs/" + f))),
            obj("NameFilter", (-10, 0), (300, 50),
                text=fixed(path + "/NameFilter", "KITCHENFILTER%d" % k, 28,
                           COLOURS["NotChoosed"] if k == 0 else COLOURS["NotChoosedFilter"], "left", True)),
            obj("CountFilterDishes", (186, 0), (70, 50), text=txt("0", 28, "#FFFFFF", "right", True))]))
        filter_recs.append({"WhiteBG": path + "/WhiteBG", "CountFilterDishes": path + "/CountFilterDishes",
                            "NameFilter": path + "/NameFilter"})
    filter_panel = obj("FilterPanel", (-560, 120), (540, 680), False,
                       animation={"clips": ["FilterMenuOpenAnimation", "FilterMenuCloseAnimation"]},
                       children=[obj("Window", (0, 0), (540, 680), image=img(P("ui/window_filter")),
                                     children=filter_rows)])

    wallet = obj("Wallet", (420, -478), (700, 80), children=[
        obj("Aurelites", (-180, 0), (320, 72), image=img("collection/income_pill"), children=[
            obj("Icon", (-120, 0), (56, 56), image=img("icons/aurelite")),
            obj("Value", (30, 0), (220, 50), text=txt("16000", 32, bold=True, align="left"))]),
        obj("IngridientsPoints", (180, 0), (320, 72), image=img("collection/income_pill"), children=[
            obj("Icon", (-120, 0), (56, 56), image=img(P("icons/ingredient_points"))),
            obj("Value", (30, 0), (220, 50), text=txt("0", 32, bold=True, align="left"))])])

    start_panel = obj("StartPanel", (0, 0), (1920, 1080), children=[
        obj("Title", (-700, -478), (460, 80), text=fixed(SP + "/Title", "KITCHENTITLE", 58, "#FFE9B0", "left", True)),
        wallet, tabs] + filter_bar + [
        list_panel("AllFoodPanel", cards_food, True),
        list_panel("AllIngridientsPanel", cards_ing, False),
        list_panel("AllReceptsPanel", cards_rec, False),
        obj("EmptyText", (-390, 60), (900, 200), False,
            text=fixed(SP + "/EmptyText", "KITCHENEMPTY", 34, "#D6CCF5", wrap=True)),
        detail, filter_panel])

    # ---------------------------------------------------------------- confirm panel and cooking
    CD = K + "/ConfirmDish"
    cooked, cooked_rec = cooked_dish_card(CD + "/LeftPanel/CookedDish", "CookedDish", (0, -80))
    confirm_cards, confirm_recs = [], []
    for p in range(4):
        path = CD + "/LeftPanel/Ingridients/ConfirmMenuIngridientsCard%d" % p
        o, rec = mini_card(path, "ConfirmMenuIngridientsCard%d" % p)
        confirm_cards.append(o)
        confirm_recs.append(rec)
    left = obj("LeftPanel", (-440, 40), (760, 840), image=img(P("ui/window_side")), children=[
        obj("Title", (0, -368), (680, 64), text=fixed(CD + "/LeftPanel/Title", "KITCHENCONFIRMTITLE", 42, "#FFE9B0",
                                                      bold=True)),
        cooked,
        obj("IHaveDish", (0, 170), (600, 44), text=txt("", 28, "#FFE3A0", bold=True)),
        obj("NeededCaption", (0, 218), (600, 40),
            text=fixed(CD + "/LeftPanel/NeededCaption", "KITCHENNEEDED", 26, "#D6CCF5")),
        obj("Ingridients", (0, 320), (600, 160), layout={"kind": "row", "spacing": 14, "padding": 0,
                                                         "center": True}, children=confirm_cards)])
    RPn = CD + "/RightPanel"
    right = obj("RightPanel", (480, -30), (760, 700), image=img(P("ui/window_side")), children=[
        obj("Title", (0, -306), (680, 64), text=fixed(RPn + "/Title", "KITCHENBONUSTITLE", 42, "#FFE9B0", bold=True)),
        obj("CharacterInfoCard", (0, -100), (400, 300), image=img(P("rarity/bg_3")),
            button=button("CookController.ButtonController ChooseCharacterPanelOpen"), children=[
            obj("Background", (0, 0), (400, 300), image=img(P("rarity/bg_3"))),
            obj("CharacterFace", (0, -26), (190, 190), image=img(P("faces/char_tibbet"))),
            obj("Type", (150, -100), (72, 72), image=img(P("buffs/ChanceUp"))),
            obj("CharacterName", (0, 106), (380, 56), text=txt("", 32, bold=True))]),
        obj("DescriptionBaff", (0, 112), (680, 80), text=txt("", 28, "#E6DCFF", wrap=True)),
        obj("Hint", (0, 176), (680, 40), text=fixed(RPn + "/Hint", "KITCHENBONUSHINT", 24, "#B9AEE8")),
        obj("SwitchCharacterBaff", (0, 268), (460, 84), False, image=img(P("ui/switch_offer")),
            animation={"clips": ["SwitchCharacterBaff"], "default": "SwitchCharacterBaff"},
            button=button("CookController.ButtonController ChooseCharacterPanelOpen"), children=[
            obj("Arrow", (-180, -2), (52, 52), image=img(P("ui/up_common"))),
            obj("Label", (30, -2), (360, 56), text=fixed(RPn + "/SwitchCharacterBaff/Label", "KITCHENSWITCHOFFER",
                                                         28, bold=True))])])

    kotel_drops = []
    IP = CD + "/IngridientsPanel"
    for p in range(4):
        kotel_drops.append(obj("IngridientsKotel%d" % p, (-150 + p * 100, -330), (110, 110),
                               image=img(P("ingredients/flour"))))
    zone_objs = []
    zone_table = []
    DP = IP + "/Dial"
    for r, zones in enumerate(ZONES):
        children = []
        recs = []
        for kind, centre, width in zones:
            half = math.radians(width / 2)
            box_w = max(2.0, 2 * TIP * math.sin(half) - 4)   # the arrow's trigger point has radius 2
            children.append(obj(kind + "Zone", (0, 0), (DIAL, DIAL), rotation=centre,
                                image=img(P("cooking/zone_%s_%d" % (kind.lower(), r))),
                                trigger={"shape": "box", "offset": [0, -TIP], "size": [round(box_w, 2), ZONE_DEPTH]}))
            recs.append({"object": DP + "/Zone%d/%sZone" % (r, kind), "type": kind, "centre": centre, "width": width})
        zone_objs.append(obj("Zone%d" % r, (0, 0), (DIAL, DIAL), False, children=children))
        zone_table.append({"Zone": DP + "/Zone%d" % r, "triggers": recs})
    pot_view = obj("IngridientsPanel", (0, 0), (1920, 1080), False, children=[
        obj("KotelGroup", (-440, 120), (520, 440), children=[
            obj("Steam", (0, -300), (400, 240), image=img(P("cooking/steam")), opacity={"alpha": 0.6}),
            obj("Kotel", (0, 0), (520, 440), image=img(P("cooking/pot"))),
            obj("Drops", (0, 0), (520, 440), children=kotel_drops)]),
        obj("Dial", (420, 0), (DIAL, DIAL), image=img(P("cooking/dial")), children=zone_objs + [
            obj("Arrow", (0, 0), (48, DIAL), rotation=SWEEP, image=img(P("cooking/arrow")),
                trigger={"shape": "circle", "offset": [0, -TIP], "radius": 2})]),
        obj("ButtonCook", (420, 380), (320, 120), image=img(P("ui/button_stop")),
            button=button("CookController.Stop"), children=[
            obj("Label", (0, -4), (280, 70), text=fixed(IP + "/ButtonCook/Label", "KITCHENSTOP", 44, bold=True))])])

    confirm = obj("ConfirmDish", (0, 0), (1920, 1080), False, children=[
        left, right,
        obj("CookFoodButton", (480, 430), (420, 110), image=img(P("ui/button_gold")),
            button=button("CookController.LastCookButton"), children=[
            obj("Label", (0, -4), (380, 60), text=fixed(CD + "/CookFoodButton/Label", "KITCHENCOOKNOW", 38, "#2A1A08",
                                                        bold=True))]),
        pot_view])

    upper = obj("UpperPanels", (0, -485), (1920, 110), False, image=img(P("ui/top_bar")), children=[
        obj("Hint", (0, 0), (1700, 60), text=fixed(K + "/UpperPanels/Hint", "KITCHENSTOPHINT", 32, "#FFE9B0",
                                                   bold=True))])

    # ---------------------------------------------------------------- result panel
    DC = K + "/DishCooked"
    rec0o, rec0 = cooked_dish_card(DC + "/Window/DishReceived0", "DishReceived0", (-210, 10))
    rec1o, rec1 = cooked_dish_card(DC + "/Window/DishReceived1", "DishReceived1", (210, 10), active=False)
    result = obj("DishCooked", (0, 0), (1920, 1080), False, image=img(P("ui/dim")),
                 animation={"clips": ["DishCooked"], "default": "DishCooked"}, children=[
        obj("Window", (0, 0), (1300, 880), image=img(P("ui/window_wide")), children=[
            obj("Title", (0, -390), (1100, 64), text=fixed(DC + "/Window/Title", "KITCHENRESULTTITLE", 44, "#FFE9B0",
                                                           bold=True)),
            obj("IndicatorIcon", (-300, -250), (96, 96), image=img(P("quality/good"))),
            obj("IndicatorText", (0, -250), (900, 60), text=txt("", 40, bold=True)),
            rec0o, rec1o,
            obj("BonusText", (0, 260), (1100, 44), False,
                text=fixed(DC + "/Window/BonusText", "KITCHENBONUSDISH", 28, "#C6FFB0", bold=True)),
            obj("DishAcceptButton", (0, 350), (420, 110), image=img(P("ui/button_gold")),
                button=button("CookController.CloseDishCookedPanel"), children=[
                obj("Label", (0, -4), (380, 60), text=fixed(DC + "/Window/DishAcceptButton/Label", "KITCHENACCEPT", 36,
                                                            "#2A1A08", bold=True))])])])

    # ---------------------------------------------------------------- quality choice
    CH = K + "/ChooseDishPanel"
    choose_cards, choose_recs = [], []
    qkeys = ["KITCHENQUALITYBAD", "KITCHENQUALITYGOOD", "KITCHENQUALITYBEST"]
    qpics = ["suspicious", "common", "delicious"]
    for q in range(3):
        path = CH + "/Window/CardsDish%d" % q
        choose_cards.append(obj("CardsDish%d" % q, (-380 + q * 380, 10), (340, 440), image=img(P("cards/choose_card"),
                                tint="#2E2468"), opacity={"alpha": 1},
                                button=button("CookController.ChooseDishApply %d" % q), children=[
            obj("Background", (0, 0), (330, 430), image=img(P("rarity/big_%d" % (q * 2)))),
            obj("FoodImage", (0, -40), (260, 260), image=img(P("dishes/starlit_pancakes_" + qpics[q]))),
            obj("TypeDish", (120, -170), (64, 64), image=img(P("buffs/ChanceUp"))),
            obj("Stars", (0, 96), (260, 36), children=stars_row("", 5, 38, 34)),
            obj("Count", (0, 150), (300, 56), text=txt("0", 40, bold=True)),
            obj("RareDishText", (0, -250), (340, 50), False,
                text=fixed(path + "/RareDishText", qkeys[q], 30, "#FFE9B0", bold=True)),
            obj("ChoosedDish", (0, 0), (340, 440), False, image=img(P("cards/choosed_dish")))]))
        choose_recs.append({"Card": path, "ChoosedDish": path + "/ChoosedDish", "Count": path + "/Count",
                            "RareDishText": path + "/RareDishText", "FoodImage": path + "/FoodImage",
                            "Background": path + "/Background", "TypeDish": path + "/TypeDish",
                            "Star": [path + "/Stars/Star%d" % i for i in range(5)]})
    choose = obj("ChooseDishPanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")),
                 animation={"clips": ["ChooseDishPanel"], "default": "ChooseDishPanel"}, children=[
        obj("Window", (0, 0), (1300, 800), image=img(P("ui/window_wide")), children=[
            obj("Title", (0, -352), (1100, 64), text=fixed(CH + "/Window/Title", "KITCHENCHOOSETITLE", 44, "#FFE9B0",
                                                           bold=True))] + choose_cards + [
            obj("YesButton", (0, 330), (420, 110), image=img(P("ui/button_green"), tint="#808080"),
                button=buff_button("BaffTimer.ButtonController", interactable=False), children=[
                obj("Label", (0, -4), (380, 60), text=fixed(CH + "/Window/YesButton/Label", "KITCHENAPPLY", 36,
                                                            bold=True))]),
            obj("CloseButton", (590, -340), (88, 88), image=img(P("ui/round_close")),
                button=button("CookController.ButtonController ChooseDishPanelClose"))])])

    # ---------------------------------------------------------------- bonus character list
    CC = K + "/ChooseCharacterPanel"
    content_path = CC + "/Window/Scroll/ChooseCharacterContent"
    idents = {}
    for group, g in enumerate(collection["characters"]):
        for e in g["entries"]:
            idents[e["mirrors"]] = (e["Index"], 4 if group == 0 else 3)   # group 0: the five-star characters
    bonus_cards, bonus_recs, bonus_table = [], [], []
    for ident, (buff, procent) in BONUS.items():
        index, star = idents[ident]
        name = "BonusCard_" + ident
        path = content_path + "/" + name
        bonus_cards.append(obj(name, (0, 0), (785.81, 116.37), image=img(P("cards/bonus_card"),
                                                                         tint=COLOURS["NotChoosed"]),
                               button=button("CookController.ChooseCharacterBonus " + name), children=[
            obj("ChoosedCardBG", (0, 0), (830, 142), False, image=img(P("cards/bonus_chosen"))),
            obj("Face", (-330, 0), (100, 100), image=img(P("faces/" + ident))),
            obj("TypeIcon", (-250, 0), (56, 56), image=img(P("buffs/" + buff))),
            obj("Name", (-20, -26), (380, 44), text=txt("", 28, COLOURS["Choosed"], "left", True)),
            obj("BaffDescription", (60, 22), (540, 56), text=txt("", 22, COLOURS["Choosed"], "left", wrap=True)),
            obj("UpIcon", (350, 0), (56, 56), False, image=img(P("ui/up_common")))]))
        bonus_table.append({"character": ident, "Index": index, "typeBaff_": BUFFS.index(buff), "star_": star,
                            "procent": procent, "CharacterFace": P("faces/" + ident), "Type": P("buffs/" + buff),
                            "Card": path, "ChoosedCardBG": path + "/ChoosedCardBG", "UpIcon": path + "/UpIcon",
                            "BaffDescription": path + "/BaffDescription", "Name": path + "/Name"})
    characters = obj("ChooseCharacterPanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")),
                     animation={"clips": ["ChooseCharacterPanelOpen", "ChooseCharacterPanelClose"]},
                     children=[obj("Window", (0, 0), (980, 940), image=img(P("ui/window_tall")), children=[
                         obj("Title", (0, -418), (800, 64),
                             text=fixed(CC + "/Window/Title", "KITCHENCHARACTERSTITLE", 40, "#FFE9B0", bold=True)),
                         obj("Scroll", (0, 50), (900, 800), scroll={"content": "ChooseCharacterContent",
                                                                    "vertical": True, "horizontal": False},
                             children=[obj("ChooseCharacterContent", (0, 0), (900, 800),
                                           layout={"kind": "column", "spacing": 10, "padding": 14, "center": True},
                                           fitter={"vertical": "preferred"}, children=bonus_cards)]),
                         obj("CloseButton", (430, -420), (88, 88), image=img(P("ui/round_close")),
                             button=button("CookController.ButtonController ChooseCharacterPanelClose"))])])

    # ---------------------------------------------------------------- warning, unlock dialog, purchase
    WP = K + "/WarningPanel"
    warning = obj("WarningPanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")), children=[
        obj("Window", (0, 0), (900, 560), image=img(P("ui/window_small")), children=[
            obj("Title", (0, -232), (760, 64), text=fixed(WP + "/Window/Title", "KITCHENWARNINGTITLE", 42, "#FFE9B0",
                                                          bold=True)),
            obj("WarningText", (0, -20), (780, 260), text=txt("", 30, "#E6DCFF", wrap=True)),
            obj("OkButton", (0, 190), (420, 110), image=img(P("ui/button_gold")),
                button=button("CookController.ButtonController CloseWarningPanel"), children=[
                obj("Label", (0, -4), (380, 60), text=fixed(WP + "/Window/OkButton/Label", "KITCHENOK", 36, "#2A1A08",
                                                            bold=True))])])])
    PP = K + "/PurchasePanel"
    recept_cards, recept_recs = [], []
    for p in range(4):
        path = PP + "/Window/ReceptRow/ReceptCard%d" % p
        o, rec = mini_card(path, "ReceptCard%d" % p, "CookController.MiniButtons %d" % p, 1)
        o["active"] = False
        recept_cards.append(o)
        recept_recs.append(rec)
    purchase = obj("PurchasePanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")),
                   animation={"clips": ["PurchasePanelShake"], "default": "PurchasePanelShake"},
                   children=[obj("Window", (0, 0), (1000, 760), image=img(P("ui/window")), children=[
                       obj("Title", (0, -332), (800, 64),
                           text=fixed(PP + "/Window/Title", "KITCHENUNLOCKTITLE", 42, "#FFE9B0", bold=True)),
                       obj("Text", (0, -200), (860, 110),
                           text=fixed(PP + "/Window/Text", "KITCHENUNLOCKTEXT", 28, "#E6DCFF", wrap=True)),
                       obj("ReceptRow", (0, 0), (600, 160), layout={"kind": "row", "spacing": 14, "padding": 0,
                                                                     "center": True}, children=recept_cards),
                       obj("UnlockButton", (0, 250), (420, 110), image=img(P("ui/button_gold")),
                           button=button("CookController.UnlockFood"), children=[
                           obj("Label", (0, -4), (380, 60), text=fixed(PP + "/Window/UnlockButton/Label",
                                                                       "KITCHENUNLOCK", 36, "#2A1A08", bold=True))]),
                       obj("CloseButton", (440, -330), (88, 88), image=img(P("ui/round_close")),
                           button=button("CookController.ButtonController PurchasedPanelClose"))])])

    BP = K + "/BuyCookPanel"
    BW = BP + "/Window"
    buy = obj("BuyCookPanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")), children=[
        obj("Window", (0, 0), (1000, 840), image=img(P("ui/window")), children=[
            obj("Title", (0, -370), (800, 64), text=fixed(BW + "/Title", "KITCHENBUYTITLE", 42, "#FFE9B0", bold=True)),
            obj("RarityBG", (-290, -80), (300, 366), image=img(P("rarity/big_0")), children=[
                obj("BuyObject", (0, -20), (220, 220), image=img(P("ingredients/flour"))),
                obj("Stars", (0, 140), (240, 34), children=stars_row("", 5, 40, 32))]),
            obj("NameObject", (170, -220), (560, 56), text=txt("", 36, "#FFFFFF", "left", True)),
            obj("DescriptionObject", (170, -110), (560, 150), text=txt("", 26, "#E6DCFF", "left", wrap=True)),
            obj("CostRow", (170, 10), (560, 64), children=[
                obj("Caption", (-170, 0), (220, 50), text=fixed(BW + "/CostRow/Caption", "KITCHENPRICE", 28,
                                                               "#D6CCF5", "left")),
                obj("CostText", (40, 0), (200, 56), text=txt("0", 38, "#FFFFFF", "right", True)),
                obj("TypeMoney", (180, 0), (56, 56), image=img("icons/aurelite"))]),
            obj("AmountCaption", (-250, 140), (300, 44), text=fixed(BW + "/AmountCaption", "KITCHENAMOUNT", 28,
                                                                    "#D6CCF5", "left")),
            obj("CountText", (0, 140), (200, 56), text=txt("1", 40, "#FFFFFF", bold=True)),
            obj("Minus", (-420, 215), (80, 80), image=img(P("ui/round_minus")),
                button=button("BuyCookPanel.ButtonController Minus")),
            obj("CountSlider", (0, 215), (660, 72), slider={"min": 1, "max": 1, "value": 1, "whole": True}, children=[
                obj("Track", (0, 0), (660, 32), image=img("shop/slider_track")),
                obj("Fill", (0, 0), (660, 32), image=img("shop/slider_fill", fill="horizontal", fillAmount=1)),
                obj("Handle", (330, 0), (72, 72), image=img("shop/slider_handle"))]),
            obj("Plus", (420, 215), (80, 80), image=img(P("ui/round_plus")),
                button=button("BuyCookPanel.ButtonController Plus")),
            obj("MinCount", (-330, 264), (100, 30), text=txt("1", 24, "#B9AEE8", "left")),
            obj("MaxCount", (330, 264), (100, 30), text=txt("1", 24, "#B9AEE8", "right")),
            obj("Cancel", (-220, 328), (380, 90), image=img(P("ui/button_violet")),
                button=button("BuyCookPanel.ButtonController Cancel"), children=[
                obj("Label", (0, -4), (340, 56), text=fixed(BW + "/Cancel/Label", "KITCHENCANCEL", 32, bold=True))]),
            obj("Buy", (220, 328), (380, 90), image=img(P("ui/button_gold")),
                button=button("BuyCookPanel.ButtonController Buy"), children=[
                obj("Label", (0, -4), (340, 56), text=fixed(BW + "/Buy/Label", "KITCHENBUY", 32, "#2A1A08",
                                                            bold=True))])])])

    # ---------------------------------------------------------------- banner switch (BaffTimer)
    SW = K + "/SwitchPanel"
    banners = json.load(open(os.path.join(ROOT, "data", "tables", "banners.json"), encoding="utf-8"))
    switch_children, switch_table = [], []
    for s, bset in enumerate(banners["sets"]):
        card = "SwitchCard%d" % s
        lane = "SeparationLane%d" % s
        cpath = SW + "/Window/Scroll/ChooseBannerContent/" + card
        thumbs = [obj("Thumb%d" % k, (-110 + k * 150, 0), (136, 50),
                      image=img("banners/set%d_kind%d_button_off" % (s, k))) for k in range(3)]
        switch_children.append(obj(card, (0, 0), (760, 120), image=img(P("switch/entry_off")),
                                   button=buff_button("BaffTimer.SelectChooseBanner " + card), children=[
            obj("Label", (-250, 0), (220, 50), text=txt(str(s + 1), 40, "#FFE9B0", bold=True))] + thumbs))
        switch_children.append(obj(lane, (0, 0), (700, 8), image=img(P("switch/separation_lane"))))
        switch_table.append({"CardsSwitch": cpath, "SeparationLane": SW + "/Window/Scroll/ChooseBannerContent/" + lane,
                             "Cards": [cpath], "ActiveCard": [P("switch/entry_on")],
                             "NotActive": [P("switch/entry_off")],
                             "EnBanners": ["banners/set%d_kind%d_en" % (s, k) for k in range(3)],
                             "RuBanners": ["banners/set%d_kind%d_ru" % (s, k) for k in range(3)]})
    switch = obj("SwitchPanel", (0, 0), (1920, 1080), False, image=img(P("ui/dim")), children=[
        obj("Window", (0, 0), (1800, 940), image=img(P("ui/window_wide")), children=[
            obj("Title", (0, -418), (1400, 64), text=fixed(SW + "/Window/Title", "KITCHENSWITCHTITLE", 42, "#FFE9B0",
                                                           bold=True)),
            obj("BannerImages", (-440, -20), (800, 720), children=[
                obj("BannerImage%d" % k, (0, -240 + k * 240), (420, 224), image=img("banners/set0_kind%d_en" % k))
                for k in range(3)]),
            obj("Scroll", (420, -20), (800, 720), scroll={"content": "ChooseBannerContent", "vertical": True,
                                                          "horizontal": False}, children=[
                obj("ChooseBannerContent", (0, 0), (800, 720),
                    layout={"kind": "column", "spacing": 8, "padding": 10, "center": True},
                    fitter={"vertical": "preferred"}, children=switch_children)]),
            obj("ApplyButton", (420, 395), (420, 110), image=img(P("ui/button_gold")),
                button=buff_button("BaffTimer.SwapBannerController Apply"), children=[
                obj("Label", (0, -4), (380, 60), text=fixed(SW + "/Window/ApplyButton/Label", "KITCHENSWITCHAPPLY",
                                                            36, "#2A1A08", bold=True))]),
            obj("CloseButton", (850, -420), (88, 88), image=img(P("ui/round_close")),
                button=buff_button("BaffTimer.PanelController CloseSwitchBannersPanel"))])])

    sounds = obj("Sounds", (0, 0), (10, 10), children=[
        obj("CookSource", (0, 0), (10, 10), sound={"volume": 1.0, "loop": False}),
        obj("FryingSource", (0, 0), (10, 10), sound={"clip": "kitchen_frying", "volume": 0.8, "loop": True}),
        obj("TimerSound", (0, 0), (10, 10), sound={"clip": "kitchen_ticking", "volume": 1.0, "loop": True})])

    root = obj(K, (0, 0), (1920, 1080), False,
               animation={"clips": ["KotelAnim", "CookArrowAnimation"]}, children=[
        obj("Background", (0, 0), (1920, 1080), image=img(P("ui/background"))),
        start_panel, confirm, upper,
        obj("CloseButton", (880, -478), (88, 88), image=img(P("ui/round_close")),
            button=button("CookController.CloseButtonController")),
        result, choose, characters, switch, purchase, buy, warning,
        obj("BlackPanel", (0, 0), (1920, 1080), False, image=img(P("ui/black")), opacity={"alpha": 0},
            animation={"clips": ["BlackPanel"], "default": "BlackPanel"}),
        sounds])

    # ---------------------------------------------------------------- the field -> path map
    w = lambda f, v: wire(C, f, v)  # noqa: E731
    w("(own object)", K)
    for f, p in [("BlackPanel", K + "/BlackPanel"), ("CloseButton", K + "/CloseButton"),
                 ("UpperPanels", K + "/UpperPanels"), ("StartPanel", SP), ("WarningPanel", WP),
                 ("WarningText", WP + "/Window/WarningText"), ("PurchasePanel", PP),
                 ("AllFoodPanel", SP + "/AllFoodPanel"), ("AllIngridientsPanel", SP + "/AllIngridientsPanel"),
                 ("AllReceptsPanel", SP + "/AllReceptsPanel"), ("EmptyText", SP + "/EmptyText"),
                 ("FilterPanel", SP + "/FilterPanel"), ("FilterButton", SP + "/FilterButton"),
                 ("SwapButton", SP + "/SwapButton"), ("FilterName", SP + "/FilterName"),
                 ("StartMenuRightPanel", RP), ("RightPanelContent", RC), ("FoodImage", RC + "/Bg/FoodImage"),
                 ("Bg", RC + "/Bg"), ("UpperPanel", RC + "/UpperPanel"), ("NameFood", RC + "/UpperPanel/NameFood"),
                 ("IHave", RC + "/IHave"), ("Description", RC + "/Description"), ("NeedText", RC + "/NeedText"),
                 ("NeedIngridientsContent", RC + "/NeedIngridientsContent"), ("LockedPanel", RC + "/Bg/LockedPanel"),
                 ("CostPanel", RC + "/CostPanel"), ("CostPanelDop", RC + "/CostPanelDop"),
                 ("CountCost", RC + "/CostPanel/CountCost"), ("TypeCount", RC + "/CostPanel/TypeCount"),
                 ("StartMenuCookButton", RP + "/StartMenuCookButton"),
                 ("CookButtonText", RP + "/StartMenuCookButton/CookButtonText"),
                 ("StartMenuApplyButton", RP + "/StartMenuApplyButton"),
                 ("ApplyButtonText", RP + "/StartMenuApplyButton/ApplyButtonText"),
                 ("ConfirmDish", CD), ("IHaveDish", CD + "/LeftPanel/IHaveDish"), ("LeftPanel", CD + "/LeftPanel"),
                 ("RightPanel", CD + "/RightPanel"), ("CookFoodButton", CD + "/CookFoodButton"),
                 ("SwitchCharacterBaff", CD + "/RightPanel/SwitchCharacterBaff"), ("IngridientsPanel", IP),
                 ("Arrow", DP + "/Arrow"), ("ButtonCook", IP + "/ButtonCook"), ("DishCooked", DC),
                 ("IndicatorIcon", DC + "/Window/IndicatorIcon"), ("IndicatorText", DC + "/Window/IndicatorText"),
                 ("BonusText", DC + "/Window/BonusText"), ("DishAcceptButton", DC + "/Window/DishAcceptButton"),
                 ("ChooseDishPanel", CH), ("YesButton", CH + "/Window/YesButton"),
                 ("ChooseCharacterPanel", CC), ("ChooseCharacterContent", content_path)]:
        w(f, p)
    w("Stars", [RC + "/UpperPanel/Stars/Star%d" % i for i in range(5)])
    w("filterButtons", filter_recs)
    w("ingridientsCard", need_recs)
    w("ReceptCard", recept_recs)
    w("cookedDish", cooked_rec)
    w("ConfirmMenuIngridientsCard", confirm_recs)
    w("IngridientsKotel", [IP + "/KotelGroup/Drops/IngridientsKotel%d" % p for p in range(4)])
    w("Zone", [z["Zone"] for z in zone_table])
    w("DishReceived", [rec0, rec1])
    w("CardsDish", choose_recs)
    w("characterCard",
      {"Background": RPn + "/CharacterInfoCard/Background", "CharacterImage": RPn + "/CharacterInfoCard/CharacterFace",
       "Name": RPn + "/CharacterInfoCard/CharacterName"})
    wire("BaffCookController", "characterInfoCard",
         {"CharacterFace": RPn + "/CharacterInfoCard/CharacterFace", "Type": RPn + "/CharacterInfoCard/Type",
          "Background": RPn + "/CharacterInfoCard/Background", "CharacterName": RPn + "/CharacterInfoCard/CharacterName"})
    wire("BaffCookController", "DescriptionBaff", RPn + "/DescriptionBaff")
    wire("BuyCookPanel", "BuyPanel", BP)
    for f, p in [("CountSlider", BW + "/CountSlider"), ("MinCount", BW + "/MinCount"), ("MaxCount", BW + "/MaxCount"),
                 ("CostText", BW + "/CostRow/CostText"), ("CountText", BW + "/CountText"),
                 ("TypeMoney", BW + "/CostRow/TypeMoney"), ("RarityBG", BW + "/RarityBG"),
                 ("BuyObject", BW + "/RarityBG/BuyObject"), ("NameObject", BW + "/NameObject"),
                 ("DescriptionObject", BW + "/DescriptionObject")]:
        wire("BuyCookPanel", f, p)
    wire("BuyCookPanel", "Stars", [BW + "/RarityBG/Stars/Star%d" % i for i in range(5)])
    wire("CookSoundController", "CookSource", K + "/Sounds/CookSource")
    wire("CookSoundController", "FryingSource", K + "/Sounds/FryingSource")
    wire("CookSoundController", "TimerSound", K + "/Sounds/TimerSound")
    wire("BaffTimer", "SwitchPanel", SW)
    wire("BaffTimer", "BannerImages", [SW + "/Window/BannerImages/BannerImage%d" % k for k in range(3)])
    wire("BaffTimer", "ChooseBannerContent", SW + "/Window/Scroll/ChooseBannerContent")
    wire("BaffTimer", "switchBannerButtons", switch_table)

    scene = {"objects": [root]}
    return scene, dish_records, ing_records, rec_records, bonus_table, zone_table


# ======================================================================================
# clips
# ======================================================================================

def clips():
    IP = "ConfirmDish/IngridientsPanel"
    out = {}
    kotel = [{"path": IP + "/KotelGroup/Kotel", "property": "rotation",
              "keys": [[0, 0], [0.55, 0], [0.65, 3], [0.8, -3], [0.95, 2], [1.1, -1], [1.25, 0]]},
             {"path": IP + "/KotelGroup/Steam", "property": "opacity", "keys": [[0, 0.3], [0.7, 0.3], [1.2, 0.9]]},
             {"path": IP + "/KotelGroup/Steam", "property": "y", "keys": [[0, -280], [1.4, -320]]}]
    for p in range(4):
        t0 = 0.1 + p * 0.12
        path = IP + "/KotelGroup/Drops/IngridientsKotel%d" % p
        kotel.append({"path": path, "property": "y", "keys": [[0, -330], [t0, -330], [t0 + 0.45, -150]]})
        kotel.append({"path": path, "property": "rotation", "keys": [[0, 0], [t0 + 0.45, 180 - p * 90]]})
        kotel.append({"path": path, "property": "opacity", "keys": [[0, 1], [t0 + 0.35, 1], [t0 + 0.5, 0]]})
    out["KotelAnim"] = {"length": 1.4, "loop": False, "tracks": kotel}
    out["CookArrowAnimation"] = {"length": 2 * SWEEP_SECONDS, "loop": True, "tracks": [
        {"path": IP + "/Dial/Arrow", "property": "rotation",
         "keys": [[0, SWEEP], [SWEEP_SECONDS, -SWEEP], [2 * SWEEP_SECONDS, SWEEP]]}]}
    out["FilterMenuOpenAnimation"] = {"length": 0.25, "loop": False, "tracks": [
        {"path": "Window", "property": "opacity", "keys": [[0, 0], [0.2, 1]]},
        {"path": "Window", "property": "y", "keys": [[0, -40], [0.25, 0]]},
        {"path": "Window", "property": "scaleY", "keys": [[0, 0.85], [0.25, 1]]}]}
    out["FilterMenuCloseAnimation"] = {"length": 0.333, "loop": False, "tracks": [
        {"path": "Window", "property": "opacity", "keys": [[0, 1], [0.3, 0]]},
        {"path": "Window", "property": "y", "keys": [[0, 0], [0.333, -40]]},
        {"path": "Window", "property": "scaleY", "keys": [[0, 1], [0.333, 0.85]]}]}
    out["ChooseCharacterPanelOpen"] = {"length": 0.3, "loop": False, "tracks": [
        {"path": "", "property": "opacity", "keys": [[0, 0], [0.2, 1]]},
        {"path": "Window", "property": "scaleX", "keys": [[0, 0.9], [0.3, 1]]},
        {"path": "Window", "property": "scaleY", "keys": [[0, 0.9], [0.3, 1]]}]}
    out["ChooseCharacterPanelClose"] = {"length": 0.292, "loop": False, "tracks": [
        {"path": "", "property": "opacity", "keys": [[0, 1], [0.292, 0]]},
        {"path": "Window", "property": "scaleX", "keys": [[0, 1], [0.292, 0.9]]},
        {"path": "Window", "property": "scaleY", "keys": [[0, 1], [0.292, 0.9]]}]}
    out["ChooseDishPanel"] = {"length": 0.3, "loop": False, "tracks": [
        {"path": "Window/YesButton", "property": "scaleX", "keys": [[0, 1], [0.12, 1.08], [0.3, 1]]},
        {"path": "Window/YesButton", "property": "scaleY", "keys": [[0, 1], [0.12, 1.08], [0.3, 1]]}]}
    out["BlackPanel"] = {"length": 0.333, "loop": False, "tracks": [
        {"path": "", "property": "opacity", "keys": [[0, 0], [0.166, 1], [0.333, 0]]}]}
    out["DishCooked"] = {"length": 0.6, "loop": False, "tracks": [
        {"path": "", "property": "opacity", "keys": [[0, 0], [0.2, 1]]},
        {"path": "Window", "property": "scaleX", "keys": [[0, 0.7], [0.3, 1.05], [0.45, 1]]},
        {"path": "Window", "property": "scaleY", "keys": [[0, 0.7], [0.3, 1.05], [0.45, 1]]},
        {"path": "Window/IndicatorIcon", "property": "rotation", "keys": [[0, -30], [0.4, 10], [0.6, 0]]}]}
    out["SwitchCharacterBaff"] = {"length": 1.2, "loop": True, "tracks": [
        {"path": "", "property": "scaleX", "keys": [[0, 1], [0.6, 1.06], [1.2, 1]]},
        {"path": "", "property": "scaleY", "keys": [[0, 1], [0.6, 1.06], [1.2, 1]]},
        {"path": "Arrow", "property": "y", "keys": [[0, -2], [0.6, -12], [1.2, -2]]}]}
    out["PurchasePanelShake"] = {"length": 0.4, "loop": False, "tracks": [
        {"path": "Window", "property": "x", "keys": [[0, 0], [0.05, -24], [0.1, 22], [0.15, -18], [0.2, 14],
                                                      [0.25, -8], [0.3, 4], [0.4, 0]]}]}
    return out


# ======================================================================================
# tables, language block, writing
# ======================================================================================

KITCHEN_BEGIN = "# --- kitchen: written by tools/art/make_kitchen_art.py, edit the tables there ---"
KITCHEN_END = "# --- end of the kitchen ---"


def language_block(lang):
    t = TEXTS[lang]
    li = 0 if lang == "en" else 1
    out = [KITCHEN_BEGIN, "# Recipe description (the purchase panel and the detail panel)",
           "DESCRIPTIONRECEPT=" + t["DESCRIPTIONRECEPT"], "# Cooking results by quality: bad, good, best"]
    out += ["TRANSLATECOOKRESULT%d=%s" % (i, s) for i, s in enumerate(t["TRANSLATECOOKRESULT"])]
    out.append("# Filter label prefix, all dishes, then the six buff types")
    out += ["COOKCONTROLLERTRANSLATEFILTER%d=%s" % (i, s) for i, s in enumerate(t["COOKCONTROLLERTRANSLATEFILTER"])]
    out.append("# Captions and messages of the kitchen, by position")
    out += ["COOKCONTROLLERTRANSLATETEXT%d=%s" % (i, s) for i, s in enumerate(t["COOKCONTROLLERTRANSLATETEXT"])]
    out.append("# Character bonus descriptions by buff type: text, the percentage, text")
    for i, pair in enumerate(t["CHARACTERBONUS"]):
        out += ["CHARACTERBONUS%dTEXT%d=%s" % (i, j, s) for j, s in enumerate(pair)]
    out.append("# Fragments of the dish descriptions by buff type; the numbers go between them")
    for i, frags in enumerate(t["FORBONUS"]):
        out += ["TEXT%dFORBONUS%d=%s" % (i, j, s) for j, s in enumerate(frags)]
    out.append("# Dishes, by table position")
    out += ["DISHNAME%d=%s" % (i, dish_name(lang, d)) for i, d in enumerate(DISHES)]
    out.append("# Ingredients and their descriptions, by table position")
    for i, g in enumerate(INGREDIENTS):
        out.append("INGRIDIENT%d=%s" % (i, g[3] if lang == "en" else g[4]))
        out.append("DESCRIPTIONINGRIDIENT%d=%s" % (i, g[5] if lang == "en" else g[6]))
    out.append("# Recipes, by table position")
    out += ["RECEPTNAME%d=%s" % (i, r[4] if lang == "en" else r[5]) for i, r in enumerate(RECIPES)]
    out.append("# Fixed texts of the kitchen screen (objects: data/tables/kitchen.json, \"texts\")")
    out += ["%s=%s" % (k, v[li].replace("\n", "\\n")) for k, v in FIXED.items()]
    out.append(KITCHEN_END)
    return "\n".join(out) + "\n"


def write_language(lang):
    path = os.path.join(ROOT, "data", "Languages", lang + ".txt")
    text = open(path, encoding="utf-8").read()
    block = language_block(lang)
    if KITCHEN_BEGIN in text:
        start = text.index(KITCHEN_BEGIN)
        end = text.index(KITCHEN_END, start) + len(KITCHEN_END) + 1
        text = text[:start] + block + text[end:]
    else:
        if not text.endswith("\n"):
            text += "\n"
        text += "\n" + block
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def dump(value, indent=0):
    """JSON with one record per line inside lists of records, so that the tables stay readable."""
    pad = "  " * indent
    if isinstance(value, dict) and indent < 2:
        items = ['%s  "%s": %s' % (pad, k, dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], (dict, list)) and indent < 3:
        items = [pad + "  " + json.dumps(v, ensure_ascii=False) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


DOC_BEGIN = "<!-- written by tools/art/make_kitchen_art.py: begin -->"
DOC_END = "<!-- written by tools/art/make_kitchen_art.py: end -->"


def doc_tables(scene):
    out = []

    def cell(value):
        if isinstance(value, str):
            return "`%s`" % value
        if isinstance(value, list) and all(isinstance(v, str) for v in value):
            if len(value) > 1 and all(re.sub(r"\d+", "#", v) == re.sub(r"\d+", "#", value[0]) for v in value):
                return "%d entries: `%s` ... `%s`" % (len(value), value[0], value[-1])
            return "<br>".join("%d: `%s`" % (i, v) for i, v in enumerate(value))
        return None

    for controller, fields in WIRING.items():
        out.append("### %s\n" % controller)
        out.append("| field | object path (or picture) |")
        out.append("|---|---|")
        records = []
        for field, value in fields.items():
            c = cell(value)
            if c is not None:
                out.append("| `%s` | %s |" % (field, c))
            else:
                records.append((field, value))
        out.append("")
        for field, value in records:
            recs = value if isinstance(value, list) else [value]
            if isinstance(value, list):
                out.append("`%s`: %d records in order; entry 0 is shown, the others differ only in the number in "
                           "their paths:\n" % (field, len(recs)))
            else:
                out.append("`%s`: one record:\n" % field)
            out.append("| record field | %s |" % ("entry 0" if isinstance(value, list) else "object path"))
            out.append("|---|---|")
            for k, v in recs[0].items():
                out.append("| `%s` | %s |" % (k, cell(v) or "`%s`" % json.dumps(v)))
            out.append("")
    t = TABLE
    out.append("### Dishes (`CookController.dishes`)\n")
    out.append("Card objects: `Card` = `KitchenScreen/StartPanel/AllFoodPanel/Frame/Scroll/Content/Dish_<key>`, "
               "with `BlackPanel`, `ChoosedPanel` and `NameFood` as its children of those names. Needs are "
               "`position x count`.\n")
    out.append("| index | key | rarity | buff | ingredients | recipes | Rotate | Unlocked |")
    out.append("|---|---|---|---|---|---|---|---|")
    for d in t["dishes"]:
        out.append("| %d | %s | %s | %s | %s | %s | %s | %s |" % (
            d["index"], d["key"], STARS[d["star_"]], BUFFS[d["typeBaff_"]],
            ", ".join("%d x%d" % (e["index"], e["count"]) for e in d["needIngridients"]),
            ", ".join("%d x%d" % (e["index"], e["count"]) for e in d["needRecepts"]), d["Rotate"],
            "yes" if d["Unlocked"] else "no"))
    out.append("\n### Ingredients (`CookController.ingridients`)\n")
    out.append("`ingridientSettings.Card` = `KitchenScreen/StartPanel/AllIngridientsPanel/Frame/Scroll/Content/"
               "Ingridient_<key>`, with its children `NameIngridient` and `ChoosedPanel`.\n")
    out.append("| index | key | rarity | price (Aurelites) |")
    out.append("|---|---|---|---|")
    for g in t["ingridients"]:
        out.append("| %d | %s | %s | %d |" % (g["index"], g["key"], STARS[g["star_"]], g["ingridientSettings"]["cost"]))
    out.append("\n### Recipes (`CookController.recept`)\n")
    out.append("`Card` = `KitchenScreen/StartPanel/AllReceptsPanel/Frame/Scroll/Content/Recept_<key>`, with its "
               "children `NameText` and `ChoosedPanel`.\n")
    out.append("| Index | key | rarity | price | currency |")
    out.append("|---|---|---|---|---|")
    for r in t["recept"]:
        out.append("| %d | %s | %s | %d | %s |" % (r["Index"], r["key"], STARS[r["star_"]], r["Cost"],
                                                  ["Aurelites", "ingredient points"][r["typeCost_"]]))
    out.append("\n### Character bonuses (`CookController.characterBonus`)\n")
    out.append("`Card` = `KitchenScreen/ChooseCharacterPanel/Window/Scroll/ChooseCharacterContent/BonusCard_<character>`,"
               " with its children `ChoosedCardBG`, `UpIcon`, `BaffDescription` and `Name`; pictures "
               "`kitchen/faces/<character>` and `kitchen/buffs/<buff>`.\n")
    out.append("| position | character | Index | rarity | buff | procent |")
    out.append("|---|---|---|---|---|---|")
    for i, c in enumerate(t["characterBonus"]):
        out.append("| %d | %s | %d | %s | %s | %d |" % (i, c["character"], c["Index"], STARS[c["star_"]],
                                                      BUFFS[c["typeBaff_"]], c["procent"]))
    out.append("")
    out.append("### Buttons and the operations they call\n")
    out.append("| object | action |")
    out.append("|---|---|")

    def walk(o, path, acc):
        a = o.get("button", {}).get("action")
        if a:
            acc.append((path, a))
        for c in o.get("children", []):
            walk(c, path + "/" + c["name"], acc)
    acc = []
    walk(scene["objects"][0], scene["objects"][0]["name"], acc)
    grouped = {}
    for path, a in acc:
        key = (re.sub(r"\d+", "#", path), re.sub(r"\d+$", "#", a))
        if "/Content/" in path:
            key = (re.sub(r"/Content/[^/]+$", "/Content/<card>", path), re.sub(r" \d+$", " <table position>", a))
        if "/ChooseCharacterContent/" in path:
            key = (re.sub(r"/ChooseCharacterContent/[^/]+$", "/ChooseCharacterContent/<card>", path),
                   "CookController.ChooseCharacterBonus <the card's own name>")
        if "/ChooseBannerContent/" in path:
            key = (re.sub(r"/ChooseBannerContent/[^/]+$", "/ChooseBannerContent/SwitchCard<set>", path),
                   "BaffTimer.SelectChooseBanner <the card's own name>")
        grouped.setdefault(key, []).append(path)
    for (path, action), members in grouped.items():
        if len(members) == 1:
            out.append("| `%s` | `%s` |" % (members[0], acc[[m for m, _ in acc].index(members[0])][1]))
        else:
            out.append("| `%s` (%d objects) | `%s`%s |" % (path, len(members), action, " (`#` = the number in the "
                                                                   "object's name)" if "#" in action else ""))
    out.append("")
    return "\n".join(out)


def write_docs(scene):
    path = os.path.join(ROOT, "docs", "KITCHEN_DATA.md")
    if not os.path.exists(path):
        return
    text = open(path, encoding="utf-8").read()
    if DOC_BEGIN not in text:
        return
    start = text.index(DOC_BEGIN) + len(DOC_BEGIN)
    end = text.index(DOC_END)
    text = text[:start] + "\n" + doc_tables(scene) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    collection = json.load(open(os.path.join(ROOT, "data", "tables", "collection.json"), encoding="utf-8"))
    pics = write_pictures(None)
    scene, dish_cards, ing_cards, rec_cards, bonus, zones = build_scene(collection)

    dishes = []
    for i, d in enumerate(DISHES):
        key, r, buff, ings, recs, rotate, unlocked = d[:7]
        dishes.append({"key": key, "index": i, "star_": r, "typeBaff_": BUFFS.index(buff),
                       "needIngridients": [{"index": ING[k], "count": c} for k, c in ings.items()],
                       "needRecepts": [{"index": REC[k], "count": c} for k, c in recs.items()],
                       "sprites": {"Suspicious": P("dishes/%s_suspicious" % key), "Common": P("dishes/%s_common" % key),
                                   "Delicious": P("dishes/%s_delicious" % key)},
                       "Rotate": rotate, "Unlocked": unlocked, "PurchaisedDish": key in PURCHASED, **dish_cards[i]})
    ingridients = []
    for i, g in enumerate(INGREDIENTS):
        ingridients.append({"key": g[0], "index": i, "star_": g[1], "Image": P("ingredients/" + g[0]),
                            "ingridientSettings": {"Card": ing_cards[i]["Card"],
                                                   "NameIngridient": ing_cards[i]["NameIngridient"], "cost": g[2]},
                            "ChoosedPanel": ing_cards[i]["ChoosedPanel"]})
    recept = []
    for i, rc in enumerate(RECIPES):
        recept.append({"key": rc[0], "Index": i, "star_": rc[1], "Cost": rc[2], "typeCost_": rc[3],
                       "IngridientImage": P("recipes/" + rc[0]), **rec_cards[i]})
    table = {
        "dishes": dishes,
        "ingridients": ingridients,
        "recept": recept,
        "characterBonus": bonus,
        "TypeDish": [P("buffs/" + b) for b in BUFFS],
        "LvlIcons": [P("quality/bad"), P("quality/good"), P("quality/best")],
        "BgSprite": [P("rarity/bg_%d" % r) for r in range(5)],
        "miniBgSprite": [P("rarity/mini_%d" % r) for r in range(5)],
        "BigBGSprite": [P("rarity/big_%d" % r) for r in range(5)],
        "ColorForPanel": [RARITY[r]["panel"] for r in range(5)],
        "colours": COLOURS,
        "AurelitesImage": "icons/aurelite",
        "IngridientsImage": P("icons/ingredient_points"),
        "ArrowCommon": P("ui/up_common"),
        "ArrowShadow": P("ui/up_shadow"),
        "zones": zones,
        "arrow": {"object": WIRING["CookController"]["Arrow"], "sweepDegrees": SWEEP, "secondsOneWay": SWEEP_SECONDS,
                  "tipRadius": TIP},
        "textTables": {"TranslateText": 15, "TranslateFilter": 8, "TranslateCookResult": 3,
                       "CharacterBonusText": [2] * 6, "textForbonus": [len(f) for f in TEXTS["en"]["FORBONUS"]]},
        "sounds": {"DishSound": ["kitchen_dish_bad", "kitchen_dish_good", "kitchen_dish_best"],
                   "Button": ["kitchen_open_filter", "kitchen_swap_filter", "kitchen_select", "kitchen_click",
                              "kitchen_cook", "kitchen_tab", "kitchen_buy", "kitchen_close", "kitchen_open"],
                   "Other": ["kitchen_drop"]},
        "clips": {name: name for name in clips()},
        "wiring": WIRING,
        "texts": [{"object": o, "key": k} for o, k in FIXED_TEXTS],
    }
    global TABLE
    TABLE = table
    with open(os.path.join(ROOT, "data", "tables", "kitchen.json"), "w", encoding="utf-8") as f:
        f.write(dump(table) + "\n")
    with open(os.path.join(ROOT, "data", "scene", "kitchen.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
    for name, clip in clips().items():
        with open(os.path.join(ROOT, "data", "animations", "%s.json" % name), "w", encoding="utf-8") as f:
            f.write(json.dumps(clip, indent=1) + "\n")
    for lang in ("en", "ru"):
        write_language(lang)
    write_docs(scene)
    print("kitchen: %d pictures, %d dishes, %d ingredients, %d recipes, %d bonus cards, %d texts"
          % (len(written), len(dishes), len(ingridients), len(recept), len(bonus), len(FIXED_TEXTS)))


if __name__ == "__main__":
    main()
