// The kitchen on the console: its state, its tables (read-only), its links
// and every operation, the timed tasks included.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitchen/cook_controller.h"
#include "platform/automation.h"
#include "platform/engine.h"

namespace wd {

namespace {

// Registration name of the controller and prefix of its error texts. As a plain char pointer it
// has to be wrapped in std::string before "." can be appended, which is why the messages build
// std::string(kName) first.
const char* const kName = "CookController";

using Args = std::vector<std::string>;

// An empty link becomes JSON null, so a listing can show a record without a card and a reader can
// tell that from a card whose name is empty. Both arms are wrapped in Json because a string and
// nullptr share no common type for the conditional.
Json NameOf(const Object* object) { return object != nullptr ? Json(object->Name()) : Json(nullptr); }

// Keeps table order and length, so entry 2 of the output describes entry 2 of the table.
Json PictureList(const std::vector<const Picture*>& pictures) {
    Json list = Json::array();
    for (const Picture* picture : pictures) list.push_back(Automation::PictureName(picture));
    return list;
}

// Serves both needIngridients and needRecepts of a dish, which share one record type. A dish that
// needs nothing yields [] and not null, because the list starts as an explicit array.
Json NeedsJson(const std::vector<CookController::NeedIngridients>& needs) {
    Json list = Json::array();
    for (const CookController::NeedIngridients& need : needs) {
        list.push_back({{"count", need.count}, {"index", need.index}});
    }
    return list;
}

// The nested braces make one object per card, so ids 4 and 7 come out as [{"id":4},{"id":7}].
// Cards stay in their table order, so the place in the list is the card's position.
Json CardIds(const std::vector<CookController::IngridientsCard>& cards) {
    Json list = Json::array();
    for (const CookController::IngridientsCard& card : cards) list.push_back({{"id", card.id}});
    return list;
}

// Builds a fresh snapshot on each read; changing the result does not touch the dishes. Links and
// pictures go out as names, since a pointer means nothing to a script.
Json DishesJson(const std::vector<CookController::Dish>& dishes) {
    Json list = Json::array();
    for (const CookController::Dish& dish : dishes) {
        const CookController::CountDishes& held = dish.countDishes;
        // Copies are keyed by quality here, while the writable countDishes fields set up in
        // Register use a bare array in the order Bad, Good, Best. Writing [5,2,0] there shows up
        // here as BadDish 5, GoodDish 2, BestDish 0.
        list.push_back({{"Name", dish.Name},
                        {"countDishes",
                         {{"BestDish", held.BestDish}, {"GoodDish", held.GoodDish}, {"BadDish", held.BadDish}}},
                        {"needIngridients", NeedsJson(dish.needIngridients)},
                        {"needRecepts", NeedsJson(dish.needRecepts)},
                        {"sprites",
                         {{"Suspicious", Automation::PictureName(dish.sprites.Suspicious)},
                          {"Common", Automation::PictureName(dish.sprites.Common)},
                          {"Delicious", Automation::PictureName(dish.sprites.Delicious)}}},
                        {"Card", NameOf(dish.Card)},
                        {"index", dish.index},
                        {"star_", StarIndex(dish.star_)},
                        {"typeBaff_", BuffIndex(dish.typeBaff_)},
                        {"Unlocked", dish.Unlocked},
                        {"PurchaisedDish", dish.PurchaisedDish},
                        {"Rotate", Automation::ShortestDecimal(dish.Rotate)}});
    }
    return list;
}

// The card and the cost stay nested under ingridientSettings, mirroring the struct, so a script
// reads the price one level deeper than the Cost of a recept.
Json IngridientsJson(const std::vector<CookController::Ingridients>& ingridients) {
    Json list = Json::array();
    for (const CookController::Ingridients& g : ingridients) {
        list.push_back({{"Name", g.Name},
                        {"Description", g.Description},
                        {"count", g.count},
                        {"index", g.index},
                        {"Image", Automation::PictureName(g.Image)},
                        {"ingridientSettings",
                         {{"Card", NameOf(g.ingridientSettings.Card)}, {"cost", g.ingridientSettings.cost}}},
                        {"star_", StarIndex(g.star_)}});
    }
    return list;
}

Json ReceptsJson(const std::vector<CookController::Recept>& recepts) {
    Json list = Json::array();
    for (const CookController::Recept& r : recepts) {
        // typeCost_ is written as the enum's raw number, so reordering its enumerators changes
        // what scripts read here.
        list.push_back({{"Name", r.Name},
                        {"Count", r.Count},
                        {"Index", r.Index},
                        {"Cost", r.Cost},
                        {"Card", NameOf(r.Card)},
                        {"IngridientImage", Automation::PictureName(r.IngridientImage)},
                        {"star_", StarIndex(r.star_)},
                        {"typeCost_", static_cast<int>(r.typeCost_)}});
    }
    return list;
}

// The Card name printed here is the word that ChooseCharacterBonus takes. An entry whose Card is
// null prints null and cannot be picked that way.
Json BonusesJson(const std::vector<CookController::CharacterBonus>& bonuses) {
    Json list = Json::array();
    for (const CookController::CharacterBonus& b : bonuses) {
        list.push_back({{"Card", NameOf(b.Card)},
                        {"typeBaff_", BuffIndex(b.typeBaff_)},
                        {"star_", StarIndex(b.star_)},
                        {"procent", b.procent},
                        {"Index", b.Index},
                        {"Available", b.Available},
                        {"CharacterFace", Automation::PictureName(b.CharacterFace)},
                        {"Type", Automation::PictureName(b.Type)}});
    }
    return list;
}

// Takes the member as a pointer so that two record types with differently named text members share
// one loop. Each record contributes one entry holding that member as JSON, and the names of the
// records' other members are lost.
template <typename Record, typename Member>
Json TextLists(const std::vector<Record>& records, Member member) {
    Json list = Json::array();
    for (const Record& record : records) list.push_back(Json(record.*member));
    return list;
}

// Uses the same ToHex form that ColorField gives when a single colour is read.
Json ColorList(const std::vector<Color>& colors) {
    Json list = Json::array();
    for (const Color& color : colors) list.push_back(color.ToHex());
    return list;
}

// Binds a colour member by reference, so reads and writes reach the controller's own value after
// this function has returned. The field name is captured by copy because the write handler needs
// it later for its message.
void ColorField(Automation& console, const std::string& field, Color& color) {
    console.Field(
        kName, field, [&color] { return Json(color.ToHex()); },
        [&color, field](const Json& value) {
            // The type is tested before get, because asking a JSON number for a string throws the
            // library's own exception. This way a number such as 5 and an unparsable string both
            // end as nullopt and get the same message, and the colour keeps its old value.
            const std::optional<Color> parsed =
                value.is_string() ? ParseColor(value.get<std::string>()) : std::nullopt;
            if (!parsed) {
                throw AutomationError(std::string(kName) + "." + field + " takes a colour such as \"#F2C05C\", not " +
                                      value.dump());
            }
            color = *parsed;
        });
}

// A position in one of the kitchen's tables: every later operation reads the
// entry there, so it must exist.
template <typename Record>
void PositionField(Automation& console, const std::string& field, int& position, const std::vector<Record>& table) {
    // Both the position and the table are held by reference. The limit is therefore worked out at
    // the time of a write and follows the table's current size, but both objects must outlive the
    // console's use of the field.
    console.Field(
        kName, field, [&position] { return Json(position); },
        [&position, &table, field](const Json& value) {
            // The size is made signed before subtracting. An empty table then gives -1, which
            // refuses all positions, where unsigned arithmetic would wrap to a huge limit. With 12
            // entries the limit is 11.
            const long long last = static_cast<long long>(table.size()) - 1;
            // The range is checked as long long before narrowing to int. Otherwise 4294967296
            // could be cut down to 0 and pass as the first entry. A value such as 2.0 is refused
            // too, since it is stored as a float.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > last) {
                throw AutomationError("field \"" + std::string(kName) + "." + field + "\" takes a position from 0 to " +
                                      std::to_string(last) + ", not " + value.dump());
            }
            position = value.get<int>();
        });
}

// The one word of an operation that takes a command or a key.
const std::string& WordArg(const Args& args, const std::string& operation, const char* what) {
    // Both a missing word and a second word are refused; what the word means is left to the method
    // that receives it.
    if (args.size() != 1) {
        throw AutomationError(std::string(kName) + "." + operation + " takes one word: " + what);
    }
    return args[0];
}

}  // namespace

// Publishes the controller on the console by name. The handlers keep this or references to
// members, so the controller must stay at its address while the console can still call them. The
// dishes must be loaded beforehand, because the per-dish fields are created from the table as it
// stands during this call.
void CookController::Register(Automation& console) {
    const std::string name = kName;

    // State.
    ColorField(console, "NotChoosedFilter", NotChoosedFilter);
    console.BoolField(name, "NeedMoreIngridietns", NeedMoreIngridietns);
    console.BoolField(name, "NoSound", NoSound);
    console.BoolField(name, "MyFood", MyFood);
    // Reading casts the enum while writing maps 0 to Ingridients and 1 to Recepts by hand. The two
    // agree as long as the enumerators keep those values, so a reordering would make a script read
    // back a different number than it wrote.
    console.Field(
        name, "PanelType", [this] { return Json(static_cast<int>(PanelType)); },
        [this](const Json& value) {
            if (!value.is_number_integer() || (value.get<long long>() != 0 && value.get<long long>() != 1)) {
                throw AutomationError("field \"CookController.PanelType\" takes 0 (ingredients) or 1 (recipes), not " +
                                      value.dump());
            }
            PanelType = value.get<int>() == 0 ? TypeBuyPanel::Ingridients : TypeBuyPanel::Recepts;
        });
    // Each index is paired with the table it points into. A new index field needs the matching
    // table here, or the limit would be checked against the wrong size.
    PositionField(console, "IndexFood", IndexFood, dishes);
    PositionField(console, "IndexIngridients", IndexIngridients, ingridients);
    PositionField(console, "IndexRecepts", IndexRecepts, recept);
    // SwapInt and CostDish are plain numbers and not table positions, so they are bound without a
    // table to check against.
    console.IntField(name, "SwapInt", SwapInt);
    PositionField(console, "IndexCharacterBonus", IndexCharacterBonus, characterBonus);
    console.IntField(name, "CostDish", CostDish);
    console.StringField(name, "typeFiltr", typeFiltr);
    console.StringField(name, "typeDishFilter", typeDishFilter);
    console.BoolField(name, "Good", Good);
    console.BoolField(name, "Best", Best);
    // Private, but what a script needs to see the advert rule and the tab
    // opening at work.
    console.Field(name, "CountClick", [this] { return Json(CountClick); });
    console.Field(name, "FoodPanel", [this] { return Json(FoodPanel); });

    // Texts.
    console.Field(name, "TranslateText", [this] { return Json(TranslateText); });
    console.Field(name, "TranslateFilter", [this] { return Json(TranslateFilter); });
    console.Field(name, "TranslateCookResult", [this] { return Json(TranslateCookResult); });
    // The member pointer picks the text out of each record, so the result is a list of the Text
    // values in table order without the key "Text".
    console.Field(name, "CharacterBonusText",
                  [this] { return TextLists(CharacterBonusText, &TranslateBonusCharacterText::Text); });
    console.Field(name, "textForbonus", [this] { return TextLists(textForbonus, &TextForbonus::TextBonus); });

    // Game tables.
    console.Field(name, "dishes", [this] { return DishesJson(dishes); });
    // The copies held of each dish, [Bad, Good, Best], settable so that a
    // script can start from a stocked kitchen instead of cooking every copy.
    for (CookController::Dish& dish : dishes) {
        // The name is built from the dish's own index and not its place in the loop: index 3 gives
        // countDishes3. Indexes have to be unique for each dish to have a field of its own.
        const std::string field = "countDishes" + std::to_string(dish.index);
        console.Field(
            name, field,
            [&dish] { return Json::array({dish.countDishes.BadDish, dish.countDishes.GoodDish, dish.countDishes.BestDish}); },
            [&dish, field](const Json& value) {
                // The array test comes first because a JSON object can also have three members,
                // and value[0] below needs an array. The size test then rules out [] and short
                // lists, for which all_of alone could succeed.
                const bool counts = value.is_array() && value.size() == 3 &&
                                    std::all_of(value.begin(), value.end(), [](const Json& count) {
                                        // The limits are tested as long long, both ends included,
                                        // so the later conversions to int cannot overflow.
                                        return count.is_number_integer() && count.get<long long>() >= 0 &&
                                               count.get<long long>() <= 1000000;
                                    });
                if (!counts) {
                    throw AutomationError("field \"CookController." + field +
                                          "\" takes [Bad,Good,Best], three counts from 0 to 1000000, not " +
                                          value.dump());
                }
                // Assignment starts after all three counts have passed, so a refused list such as
                // [4,0,-1] leaves the dish exactly as it was.
                dish.countDishes.BadDish = value[0].get<int>();
                dish.countDishes.GoodDish = value[1].get<int>();
                dish.countDishes.BestDish = value[2].get<int>();
            });
    }
    console.Field(name, "ingridients", [this] { return IngridientsJson(ingridients); });
    console.Field(name, "recept", [this] { return ReceptsJson(recept); });
    console.Field(name, "characterBonus", [this] { return BonusesJson(characterBonus); });
    console.Field(name, "TypeDish", [this] { return PictureList(TypeDish); });

    // Per rarity and per quality.
    console.Field(name, "BgSprite", [this] { return PictureList(BgSprite); });
    console.Field(name, "miniBgSprite", [this] { return PictureList(miniBgSprite); });
    console.Field(name, "BigBGSprite", [this] { return PictureList(BigBGSprite); });
    console.Field(name, "ColorForPanel", [this] { return ColorList(ColorForPanel); });
    console.Field(name, "LvlIcons", [this] { return PictureList(LvlIcons); });

    // Colours and pictures of the screen.
    ColorField(console, "Black", Black);
    ColorField(console, "Choosed", Choosed);
    ColorField(console, "NotChoosed", NotChoosed);
    console.Field(name, "AurelitesImage", [this] { return Automation::PictureName(AurelitesImage); });
    console.Field(name, "IngridientsImage", [this] { return Automation::PictureName(IngridientsImage); });
    console.Field(name, "ArrowCommon", [this] { return Automation::PictureName(ArrowCommon); });
    console.Field(name, "ArrowShadow", [this] { return Automation::PictureName(ArrowShadow); });
    // What each need card shows: MiniButtons buys the item at that position.
    console.Field(name, "ingridientsCard", [this] { return CardIds(ingridientsCard); });
    console.Field(name, "ReceptCard", [this] { return CardIds(ReceptCard); });
    console.Field(name, "ConfirmMenuIngridientsCard", [this] { return CardIds(ConfirmMenuIngridientsCard); });

    // Links.
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "baffCookController", baffCookController, "BaffCookController");
    console.Reference(name, "buyCookPanel", buyCookPanel, "BuyCookPanel");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "cookSoundController", cookSoundController, "CookSoundController");
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "collection", collection, "Collection");
    console.Reference(name, "baffTimer", baffTimer, "BaffTimer");
    console.Reference(name, "AdController", AdController, "InitAd");

    // Operations without arguments.
    const auto op = [&console, &name](const char* operation, std::function<void()> run) {
        console.Op(name, operation, [run = std::move(run)](const Args&) { run(); });
    };
    op("SceneCreated", [this] { SceneCreated(); });
    op("FilterCounts", [this] { FilterCounts(); });
    op("DescriptionUpdate", [this] { DescriptionUpdate(); });
    op("UnlockFood", [this] { UnlockFood(); });
    op("CookButton", [this] { CookButton(); });
    op("LastCookButton", [this] { LastCookButton(); });
    op("Stop", [this] { Stop(); });
    op("CloseDishCookedPanel", [this] { CloseDishCookedPanel(); });
    // Perehod, AnimationRefresh and MinusSound are timed, so what they return is handed to the
    // engine's task list. The untimed operations around them are plain calls.
    op("Perehod", [this] { engine_.Tasks().Start(this, Perehod()); });
    op("AnimationRefresh", [this] { engine_.Tasks().Start(this, AnimationRefresh()); });
    op("MinusSound", [this] { engine_.Tasks().Start(this, MinusSound()); });
    op("Swap", [this] { Swap(); });
    op("CloseButtonController", [this] { CloseButtonController(); });
    op("ShowAd", [this] { ShowAd(); });

    // Operations with a number.
    const auto intOp = [&console, &name](const char* operation, std::function<void(int)> run) {
        const std::string what = name + "." + operation;
        console.Op(name, operation,
                   [run = std::move(run), what](const Args& args) { run(Automation::IntArg(args, 0, what)); });
    };
    intOp("Food", [this](int id) { Food(id); });
    intOp("Ingridient", [this](int id) { Ingridient(id); });
    intOp("Recepts", [this](int id) { Recepts(id); });
    intOp("MiniButtons", [this](int id) { MiniButtons(id); });
    intOp("ChooseDishApply", [this](int id) { ChooseDishApply(id); });
    intOp("DescriptionChooseDish", [this](int id) { DescriptionChooseDish(id); });

    // Operations with a word.
    console.Op(name, "ChooseFilter", [this](const Args& args) {
        ChooseFilter(WordArg(args, "ChooseFilter", "a filter name such as AllFood"));
    });
    console.Op(name, "RefreshSystemMin", [this](const Args& args) {
        RefreshSystemMin(WordArg(args, "RefreshSystemMin", "a filter name, Ingridient or Recept"));
    });
    console.Op(name, "RefreshSystemMax", [this](const Args& args) {
        RefreshSystemMax(WordArg(args, "RefreshSystemMax", "a filter name, Ingridient or Recept"));
    });
    console.Op(name, "ButtonController", [this](const Args& args) {
        ButtonController(WordArg(args, "ButtonController", "a command such as Food"));
    });
    // Needs both words, in this order: "FilterClose 0.333" starts Timer with the step FilterClose
    // and 0.333 seconds. The count is checked first because args[0] is read directly.
    console.Op(name, "Timer", [this](const Args& args) {
        if (args.size() != 2) {
            throw AutomationError("CookController.Timer: expected a step and seconds, e.g. \"FilterClose 0.333\"");
        }
        engine_.Tasks().Start(this, Timer(args[0], Automation::SecondsArg(args, 1, "CookController.Timer")));
    });
    // A card passes itself; on the console it is named.
    console.Op(name, "ChooseCharacterBonus", [this](const Args& args) {
        const std::string& card = WordArg(args, "ChooseCharacterBonus", "the name of a bonus card");
        // Cards are compared by exact name in table order, so the first of two cards with the same
        // name wins. Entries without a card are skipped before Name is called on them.
        for (const CharacterBonus& bonus : characterBonus) {
            if (bonus.Card != nullptr && bonus.Card->Name() == card) {
                ChooseCharacterBonus(bonus.Card);
                // Leaving here keeps the error below for the case where the whole table, possibly
                // empty, held no match.
                return;
            }
        }
        throw AutomationError("CookController.ChooseCharacterBonus: no bonus card is named \"" + card + "\"");
    });
}

}  // namespace wd
