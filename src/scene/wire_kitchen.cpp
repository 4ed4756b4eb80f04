/*
 * Reads the kitchen table and binds it to the scene. The cooking screen, purchase panel, sounds,
 * bonus card, banner switch and timing zones have a Wire function each, and each opens the table
 * for itself. Objects turns the paths and media names in the table into pointers and reports a
 * failure on the entry concerned, while small converters check numbers before they become enums,
 * positions or lengths. WireCookController reads ingredients and recipes, then the dishes that
 * point into them, then the card rows that must be long enough for those dishes. The zones section
 * is checked there and turned into triggers by WireCookTriggers.
 */
#include "scene/wire_kitchen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "buffs/baff_cook_controller.h"
#include "buffs/baff_timer.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "kitchen/cook_trigger.h"
#include "scene/data_files.h"
#include "scene/wire_collection.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kCookWho = "the kitchen (CookController)";
constexpr const char* kBuyWho = "the kitchen's purchase panel (BuyCookPanel)";
constexpr const char* kSoundWho = "the kitchen's sounds (CookSoundController)";
constexpr const char* kBonusWho = "the kitchen's bonus character (BaffCookController)";
constexpr const char* kSwitchWho = "the banner switch (BaffTimer)";
// The best banner-refresh dish offers nine sets other than the current one.
constexpr std::size_t kLeastSwitchEntries = 10;
constexpr const char* kTriggerWho = "the kitchen's timing zones (CookTrigger)";

// Both name tables serve error messages and follow the numbering of their enums, so an entry's
// place matters: rarities run from 0 One to 4 Five, buff types from 0 ChanceUp to 5 Universal.
constexpr const char* kRarityNames[kRarities] = {"One", "Two", "Three", "Four", "Five"};
constexpr const char* kBuffNames[kBuffTypes] = {"ChanceUp",  "PassiveFactor",   "BannerRefresh",
                                                "SellFood",  "StopBannerTimer", "Universal"};

// The fragments each buff type's description reads, by TypeBaff: the
// descriptions index them without looking.
constexpr int kBonusFragments[kBuffTypes] = {3, 3, 4, 2, 2, 4};
// The fixed captions of the kitchen read TranslateText up to entry 14.
constexpr int kTranslateTexts = 15;
// The filter label's prefix, the all-dishes filter, then one per buff type.
constexpr int kTranslateFilters = 2 + kBuffTypes;
// One button for all dishes plus one per buff type makes 7, while the filter texts number 8
// because the label's prefix comes first. Button 0 therefore corresponds to text 1.
constexpr int kFilterButtons = 1 + kBuffTypes;
// Tabs: normal look, selected look, the icon tinted while selected.
constexpr std::size_t kTabParts = 3;
// The cooked dish and the bonus dish.
constexpr std::size_t kDishReceived = 2;
// CookSoundController::SoundController plays Button[0..8] and Other[0].
constexpr std::size_t kButtonSounds = 9;
constexpr std::size_t kOtherSounds = 1;
// The character bonus is a chance in percent.
constexpr int kMaxProcent = 100;

// Lists the top-level sections that the functions below read. WireCookController checks the root
// against it on behalf of all of them, so a new section needs its name here as well as the code
// that reads it.
const std::vector<std::string> kTableKeys = {
    "dishes", "ingridients", "recept", "characterBonus", "TypeDish", "LvlIcons", "BgSprite", "miniBgSprite",
    "BigBGSprite", "ColorForPanel", "colours", "AurelitesImage", "IngridientsImage", "ArrowCommon", "ArrowShadow",
    "zones", "arrow", "textTables", "sounds", "clips", "wiring", "texts"};

// The keys allowed under wiring.CookController. A new field needs an entry here and a line in
// WireCookController; kClipUses also refers to fields by these keys.
const std::vector<std::string> kCookFields = {
    "FoodButton", "IngridientsButton", "ReceptButton", "MyFoodButton", "(own object)", "BlackPanel",
    "CloseButton", "UpperPanels", "StartPanel", "WarningPanel", "WarningText", "PurchasePanel",
    "AllFoodPanel", "AllIngridientsPanel", "AllReceptsPanel", "EmptyText", "FilterPanel", "FilterButton",
    "SwapButton", "FilterName", "StartMenuRightPanel", "RightPanelContent", "FoodImage", "Bg", "UpperPanel",
    "NameFood", "IHave", "Description", "NeedText", "NeedIngridientsContent", "LockedPanel", "CostPanel",
    "CostPanelDop", "CountCost", "TypeCount", "StartMenuCookButton", "CookButtonText", "StartMenuApplyButton",
    "ApplyButtonText", "ConfirmDish", "IHaveDish", "LeftPanel", "RightPanel", "CookFoodButton",
    "SwitchCharacterBaff", "IngridientsPanel", "Arrow", "ButtonCook", "DishCooked", "IndicatorIcon",
    "IndicatorText", "BonusText", "DishAcceptButton", "ChooseDishPanel", "YesButton", "ChooseCharacterPanel",
    "ChooseCharacterContent", "Stars", "filterButtons", "ingridientsCard", "ReceptCard", "cookedDish",
    "ConfirmMenuIngridientsCard", "IngridientsKotel", "Zone", "DishReceived", "CardsDish", "characterCard"};

// The clips the kitchen's rules play, the CookController field whose object
// plays each, and whether it is played by its name or as the default clip.
struct ClipUse {
    // The key in the table's clips section. For a clip played by name it is also the name the clip
    // must have.
    const char* rule;
    // A key under wiring.CookController; the object it names must have an animation player.
    const char* field;
    // When true, the player must hold a clip called rule. When false, the table may give another
    // name, as long as it is the player's default clip.
    bool byName;
};
// The fields used here are ones that WireCookController reads with WithAnimation. "(own object)"
// appears twice because one player holds both of its clips.
constexpr ClipUse kClipUses[] = {
    {"KotelAnim", "(own object)", true},
    {"CookArrowAnimation", "(own object)", true},
    {"FilterMenuOpenAnimation", "FilterPanel", true},
    {"FilterMenuCloseAnimation", "FilterPanel", true},
    {"ChooseCharacterPanelOpen", "ChooseCharacterPanel", true},
    {"ChooseCharacterPanelClose", "ChooseCharacterPanel", true},
    {"BlackPanel", "BlackPanel", false},
    {"DishCooked", "DishCooked", false},
    {"ChooseDishPanel", "ChooseDishPanel", false},
    {"SwitchCharacterBaff", "SwitchCharacterBaff", false},
    {"PurchasePanelShake", "PurchasePanel", false},
};

std::string Count(std::size_t n) { return std::to_string(n); }

// Called ahead of loops and lookups that rely on a fixed length, so the code after it can index
// the list without testing its size again.
void Exactly(const DataNode& list, std::size_t count, const std::string& what) {
    if (list.Size() != count) list.Fail("needs exactly " + Count(count) + " " + what + ", has " + Count(list.Size()));
}

// For lists that may be longer than needed. The reason is passed along because the least length
// often comes from another part of the table, which the number alone would not tell.
void AtLeast(const DataNode& list, std::size_t count, const std::string& what, const std::string& why) {
    if (list.Size() < count) {
        list.Fail("needs at least " + Count(count) + " " + what + " (" + why + "), has " + Count(list.Size()));
    }
}

// The objects and media a table entry names. Every failure names the entry
// and who needs it: the path alone would not say which record is wrong.
class Objects {
public:
    Objects(const Wiring& wiring, const char* who) : wiring_(wiring), who_(who) {}

    // The widget lookups below go through this one, so a wrong path and a missing widget give
    // different messages. It never returns null: a failed lookup ends in node.Fail.
    Object* Need(const DataNode& node) const {
        const std::string path = node.String();
        Object* object = wiring_.GetEngine().Root().Find(path);
        if (object == nullptr) node.Fail(who_ + " needs an object \"" + path + "\" in the scene");
        return object;
    }

    // Marked noreturn so that callers can go on using the pointer they have just tested, without
    // an else branch.
    [[noreturn]] void Lacks(const DataNode& node, const std::string& widget) const {
        node.Fail(who_ + " needs " + widget + " on \"" + node.String() + "\"");
    }

    Text* NeedText(const DataNode& node) const {
        Text* text = Need(node)->GetText();
        if (text == nullptr) Lacks(node, "a text widget");
        return text;
    }

    Image* NeedImage(const DataNode& node) const {
        Image* image = Need(node)->GetImage();
        if (image == nullptr) Lacks(node, "an image widget");
        return image;
    }

    // The With functions test for a widget but return the object, for fields that keep an Object*.
    // The matching Need functions return the widget itself.
    Object* WithText(const DataNode& node) const {
        NeedText(node);
        return Need(node);
    }

    Object* WithImage(const DataNode& node) const {
        NeedImage(node);
        return Need(node);
    }

    Object* WithButton(const DataNode& node) const {
        Object* object = Need(node);
        if (object->GetButton() == nullptr) Lacks(node, "a button");
        return object;
    }

    Object* WithAnimation(const DataNode& node) const {
        Object* object = Need(node);
        if (object->GetAnimation() == nullptr) Lacks(node, "an animation player");
        return object;
    }

    // Cards whose look is an image tint under an opacity group.
    Object* WithImageAndOpacity(const DataNode& node) const {
        // WithImage has already checked the path and the image, so what is left to test is the
        // opacity group.
        Object* object = WithImage(node);
        if (object->GetOpacityGroup() == nullptr) Lacks(node, "an opacity group");
        return object;
    }

    Object* WithTrigger(const DataNode& node) const {
        Object* object = Need(node);
        if (object->GetTrigger() == nullptr) Lacks(node, "a trigger zone");
        return object;
    }

    SoundSource* NeedSound(const DataNode& node) const {
        SoundSource* sound = Need(node)->GetSound();
        if (sound == nullptr) Lacks(node, "a sound source");
        return sound;
    }

    // Keeps the order of the table, so place r in the result belongs to entry r. Callers rely on
    // this for one object per rarity and for the parts of a tab.
    std::vector<Object*> List(const DataNode& list, std::size_t count, const std::string& what) const {
        Exactly(list, count, what);
        std::vector<Object*> objects;
        for (std::size_t i = 0; i < count; ++i) objects.push_back(Need(list.At(i)));
        return objects;
    }

    // Pictures and sounds are found by name among the loaded media and not by a path in the scene,
    // so their messages point to the data folder and leave out who asked.
    const Picture* PictureOf(const DataNode& node) const {
        const std::string name = node.String();
        const Picture* picture = wiring_.FindPicture(name);
        if (picture == nullptr) node.Fail("no picture \"" + name + "\" (data/pictures)");
        return picture;
    }

    // The count can come from a neighbouring list: WireSwitchBanners passes the number of card
    // parts or of preview images, so that each picture has the image it belongs to.
    std::vector<const Picture*> Pictures(const DataNode& list, std::size_t count, const std::string& what) const {
        Exactly(list, count, what);
        std::vector<const Picture*> pictures;
        for (std::size_t i = 0; i < count; ++i) pictures.push_back(PictureOf(list.At(i)));
        return pictures;
    }

    const SoundClip* SoundOf(const DataNode& node) const {
        const std::string name = node.String();
        const SoundClip* clip = wiring_.GetEngine().Media().FindSound(name);
        if (clip == nullptr) node.Fail("no sound \"" + name + "\" (data/sounds)");
        return clip;
    }

    // Lets CheckListCards word its own failure in the same way as the lookups of this class.
    const std::string& Who() const { return who_; }

private:
    // Kept by reference, so an Objects must not outlive the Wiring it was made from; the functions
    // below use it as a local.
    const Wiring& wiring_;
    // Held as a string because the messages join it with literals by +, which two bare character
    // pointers do not allow.
    std::string who_;
};

Star Rarity(const DataNode& node) {
    const int value = node.Int();
    // Tested before the cast, because the rarity is later used as an index: CheckSweep picks one
    // of the five zone sets with it. 4 becomes Five, 5 is refused.
    if (value < 0 || value >= kRarities) node.Fail(std::to_string(value) + " is no rarity (0 One .. 4 Five)");
    return static_cast<Star>(value);
}

TypeBaff Buff(const DataNode& node) {
    const int value = node.Int();
    // A buff type also serves as an index, for instance into kBuffNames in ReadDishes, so a number
    // outside the range has to stop here.
    if (value < 0 || value >= kBuffTypes) {
        node.Fail(std::to_string(value) + " is no buff type (0 ChanceUp .. 5 Universal)");
    }
    return static_cast<TypeBaff>(value);
}

TypeCost Currency(const DataNode& node) {
    const int value = node.Int();
    if (value != 0 && value != 1) node.Fail(std::to_string(value) + " is no currency (0 Aurelites, 1 ingredient points)");
    return static_cast<TypeCost>(value);
}

// Selections keep a position and later steps index the tables by the
// identifier, so the two have to agree.
int Position(const DataNode& node, std::size_t position) {
    const int value = node.Int();
    // The third entry of a table must carry 2. Inserting or removing an entry in the middle
    // therefore means renumbering all that follow, along with the needs of the dishes that point
    // to them.
    if (value < 0 || static_cast<std::size_t>(value) != position) {
        node.Fail("is " + std::to_string(value) + "; it must equal the entry's position, " + Count(position));
    }
    return value;
}

int Price(const DataNode& node) {
    const int value = node.Int();
    // Zero is refused along with negative numbers, so no ingredient or recipe can be free.
    if (value <= 0) node.Fail("must be more than 0, is " + std::to_string(value));
    return value;
}

// The number in the table is a length: callers create that many empty strings. More than the least
// is accepted. The callers pass a least of 2 or more, so a negative number never reaches the cast.
std::size_t Sized(const DataNode& node, int least, const std::string& why) {
    const int value = node.Int();
    if (value < least) node.Fail("must be at least " + std::to_string(least) + " (" + why + "), is " + std::to_string(value));
    return static_cast<std::size_t>(value);
}

// Buff types and rarities for which the descriptions or the buffs have no
// entry: such a dish would show the previous dish's text or apply nothing.
// A stop-banner-timer dish of rarity Five announces "180 - 300" seconds, no
// one duration, so it is refused too; a chance-up dish of rarity Five applies
// what it announces (8, 10 or 12 % for 300 seconds).
bool Described(TypeBaff type, Star star) {
    // There is no default branch, so a compiler can warn when a new TypeBaff is left out. The
    // return after the switch handles values that are none of the listed ones.
    switch (type) {
        case TypeBaff::BannerRefresh:
        case TypeBaff::SellFood:
        case TypeBaff::PassiveFactor:
        case TypeBaff::StopBannerTimer:
            return star != Star::Five;
        case TypeBaff::Universal:
            // The reverse of the group above: a Universal dish of rarity Four is refused, while a
            // SellFood dish of rarity Four is accepted.
            return star == Star::Five;
        case TypeBaff::ChanceUp:
            return true;
    }
    return false;
}

// Reads one need list of a dish. The index is a position in the ingredient or recipe table, so
// records has to be the final size of that table. An empty list is accepted and gives no needs.
std::vector<CookController::NeedIngridients> Needs(const DataNode& list, std::size_t records, const char* what) {
    std::vector<CookController::NeedIngridients> needs;
    for (std::size_t j = 0; j < list.Size(); ++j) {
        const DataNode node = list.At(j);
        node.OnlyKeys({"index", "count"});
        CookController::NeedIngridients need;
        need.index = node.At("index").Int();
        // In a table of 12 records the valid indexes are 0 to 11, and 12 already fails.
        if (need.index < 0 || static_cast<std::size_t>(need.index) >= records) {
            node.At("index").Fail(std::to_string(need.index) + " is no " + what + " (the table has " + Count(records) + ")");
        }
        need.count = node.At("count").Int();
        // Zero passes, and the need then still takes up a card in the row of need cards.
        if (need.count < 0) node.At("count").Fail("must not be negative, is " + std::to_string(need.count));
        needs.push_back(need);
    }
    return needs;
}

// A list's cards, with the entries naming them.
struct ListCard {
    // Kept beside the object because the cards are checked after their whole table has been read,
    // and the failure still has to name the entry.
    DataNode node;
    Object* card;
};

// The list operations order and filter a list by the children of its
// content (the first child of the first child of the panel's first child)
// and find its cards by name.
void CheckListCards(const Objects& objects, const DataNode& panelNode, const Object& panel,
                    const std::vector<ListCard>& cards) {
    const Object* content = &panel;
    // Three steps down from the panel: child, grandchild, content. A level without children fails
    // at once, so content is not null after the loop.
    for (int depth = 0; depth < 3; ++depth) {
        content = content->ChildCount() > 0 ? content->Child(0) : nullptr;
        if (content == nullptr) {
            panelNode.Fail(objects.Who() + " needs \"" + panelNode.String() +
                           "\" to hold its list as the first child of its first child of its first child");
        }
    }
    std::set<std::string> names;
    for (const ListCard& entry : cards) {
        // This compares the direct parent, so a card nested deeper inside the content is refused
        // as well as one in another list.
        if (entry.card->Parent() != content) {
            entry.node.Fail("the card \"" + entry.node.String() + "\" is not in the list \"" + content->Path() + "\"");
        }
        // The set is local to one call, so a dish card and a recipe card may share a name; two
        // cards within one list may not.
        if (!names.insert(entry.card->Name()).second) {
            entry.node.Fail("the card name \"" + entry.card->Name() + "\" is used twice in its list");
        }
    }
}

CookController::IngridientsCard NeedCard(const Objects& objects, const DataNode& node) {
    node.OnlyKeys({"Card", "IngridientImage", "Count"});
    CookController::IngridientsCard card;
    card.Card = objects.WithImage(node.At("Card"));
    card.IngridientImage = objects.NeedImage(node.At("IngridientImage"));
    card.Count = objects.NeedText(node.At("Count"));
    return card;
}

// The least is a lower bound and all cards in the table are kept: with a least of 4 and six cards
// listed, six come back. Callers use the size of the result as the least length of a related row.
std::vector<CookController::IngridientsCard> NeedCards(const Objects& objects, const DataNode& list,
                                                       std::size_t least, const std::string& why) {
    AtLeast(list, least, "cards", why);
    std::vector<CookController::IngridientsCard> cards;
    for (std::size_t i = 0; i < list.Size(); ++i) cards.push_back(NeedCard(objects, list.At(i)));
    return cards;
}

// One layout serves three cards: the cooked dish and the two in DishReceived.
CookController::CookedDish DishCard(const Objects& objects, const DataNode& node) {
    node.OnlyKeys({"Card", "Dish", "Background", "Type", "NameDish", "Stars"});
    CookController::CookedDish card;
    card.Card = objects.Need(node.At("Card"));
    card.Dish = objects.NeedImage(node.At("Dish"));
    card.Background = objects.NeedImage(node.At("Background"));
    card.Type = objects.NeedImage(node.At("Type"));
    card.NameDish = objects.NeedText(node.At("NameDish"));
    card.Stars = objects.List(node.At("Stars"), kRarities, "stars (one per rarity)");
    return card;
}

// Read once per quality, in the order Bad, Good, Best that CardsDish takes from the table. The
// card itself needs an opacity group besides its image.
CookController::ChooseDish QualityCard(const Objects& objects, const DataNode& node) {
    node.OnlyKeys({"Card", "ChoosedDish", "Count", "RareDishText", "FoodImage", "Background", "TypeDish", "Star"});
    CookController::ChooseDish card;
    card.Card = objects.WithImageAndOpacity(node.At("Card"));
    card.ChoosedDish = objects.Need(node.At("ChoosedDish"));
    card.Count = objects.NeedText(node.At("Count"));
    card.RareDishText = objects.Need(node.At("RareDishText"));
    card.FoodImage = objects.NeedImage(node.At("FoodImage"));
    card.Background = objects.NeedImage(node.At("Background"));
    card.TypeDish = objects.NeedImage(node.At("TypeDish"));
    card.Star = objects.List(node.At("Star"), kRarities, "stars (one per rarity)");
    return card;
}

// Returns the table and also fills cards with each entry's node and card object. Whether those
// cards lie in the right list is left to CheckListCards, which needs them all together.
std::vector<CookController::Ingridients> ReadIngridients(const Objects& objects, const DataNode& list,
                                                         std::vector<ListCard>& cards) {
    std::vector<CookController::Ingridients> out;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode node = list.At(i);
        node.OnlyKeys({"key", "index", "star_", "Image", "ingridientSettings", "ChoosedPanel"});
        CookController::Ingridients item;
        // The value is dropped; the call is here for its check that the entry has a key and that
        // the key is text.
        node.At("key").String();
        item.index = Position(node.At("index"), i);
        item.star_ = Rarity(node.At("star_"));
        item.Image = objects.PictureOf(node.At("Image"));
        const DataNode settings = node.At("ingridientSettings");
        settings.OnlyKeys({"Card", "NameIngridient", "cost"});
        item.ingridientSettings.Card = objects.Need(settings.At("Card"));
        item.ingridientSettings.NameIngridient = objects.NeedText(settings.At("NameIngridient"));
        item.ingridientSettings.cost = Price(settings.At("cost"));
        item.ChoosedPanel = objects.Need(node.At("ChoosedPanel"));
        cards.push_back({settings.At("Card"), item.ingridientSettings.Card});
        out.push_back(std::move(item));
    }
    return out;
}

// Works like ReadIngridients, except that each recipe states the currency of its price, which
// ingredients do not.
std::vector<CookController::Recept> ReadRecepts(const Objects& objects, const DataNode& list,
                                                std::vector<ListCard>& cards) {
    std::vector<CookController::Recept> out;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode node = list.At(i);
        node.OnlyKeys({"key", "Index", "star_", "Cost", "typeCost_", "IngridientImage", "Card", "ChoosedPanel",
                       "NameText"});
        CookController::Recept item;
        node.At("key").String();
        item.Index = Position(node.At("Index"), i);
        item.star_ = Rarity(node.At("star_"));
        item.Cost = Price(node.At("Cost"));
        item.typeCost_ = Currency(node.At("typeCost_"));
        item.IngridientImage = objects.PictureOf(node.At("IngridientImage"));
        item.Card = objects.Need(node.At("Card"));
        item.ChoosedPanel = objects.Need(node.At("ChoosedPanel"));
        item.NameText = objects.NeedText(node.At("NameText"));
        cards.push_back({node.At("Card"), item.Card});
        out.push_back(std::move(item));
    }
    return out;
}

// Takes the sizes of the other two tables, not the tables themselves, as that is enough to check
// the needs. Both must have been read in full before this is called.
std::vector<CookController::Dish> ReadDishes(const Objects& objects, const DataNode& list, std::size_t ingridients,
                                             std::size_t recepts, std::vector<ListCard>& cards) {
    std::vector<CookController::Dish> out;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode node = list.At(i);
        node.OnlyKeys({"key", "index", "star_", "typeBaff_", "needIngridients", "needRecepts", "sprites", "Rotate",
                       "Unlocked", "PurchaisedDish", "Card", "BlackPanel", "ChoosedPanel", "NameFood"});
        CookController::Dish dish;
        node.At("key").String();
        dish.index = Position(node.At("index"), i);
        dish.star_ = Rarity(node.At("star_"));
        dish.typeBaff_ = Buff(node.At("typeBaff_"));
        // Type 1 with rarity 4 is a PassiveFactor dish of rarity Five and fails, while type 0 with
        // rarity 4, a ChanceUp dish of rarity Five, passes.
        if (!Described(dish.typeBaff_, dish.star_)) {
            node.Fail(std::string("a ") + kBuffNames[BuffIndex(dish.typeBaff_)] + " dish of rarity " +
                      kRarityNames[StarIndex(dish.star_)] + " has no description nor buff amount");
        }
        dish.needIngridients = Needs(node.At("needIngridients"), ingridients, "ingredient");
        dish.needRecepts = Needs(node.At("needRecepts"), recepts, "recipe");
        const DataNode sprites = node.At("sprites");
        sprites.OnlyKeys({"Suspicious", "Common", "Delicious"});
        dish.sprites.Suspicious = objects.PictureOf(sprites.At("Suspicious"));
        dish.sprites.Common = objects.PictureOf(sprites.At("Common"));
        dish.sprites.Delicious = objects.PictureOf(sprites.At("Delicious"));
        // An angle in degrees, added by CheckSweep to the centre of each zone in the set of the
        // dish's rarity. It shifts the whole set, so the zones keep their distances from one
        // another.
        dish.Rotate = static_cast<float>(node.At("Rotate").Number());
        dish.Unlocked = node.At("Unlocked").Bool();
        dish.PurchaisedDish = node.At("PurchaisedDish").Bool();
        dish.Card = objects.WithImageAndOpacity(node.At("Card"));
        dish.BlackPanel = objects.Need(node.At("BlackPanel"));
        dish.ChoosedPanel = objects.Need(node.At("ChoosedPanel"));
        dish.NameFood = objects.NeedText(node.At("NameFood"));
        cards.push_back({node.At("Card"), dish.Card});
        out.push_back(std::move(dish));
    }
    return out;
}

// The Index values of the collection's characters.
std::set<int> CollectionIndexes(const std::string& dataDir) {
    // Reads the table itself and not a wired Collection, so the kitchen does not depend on
    // WireCollection having run first. Repeated values simply merge in the set here;
    // WireCollection is what refuses them.
    const DataFile file(dataDir, kCollectionTableFile);
    const DataNode groups = file.Root().At("characters");
    std::set<int> indexes;
    for (std::size_t g = 0; g < groups.Size(); ++g) {
        const DataNode entries = groups.At(g).At("entries");
        for (std::size_t n = 0; n < entries.Size(); ++n) indexes.insert(entries.At(n).At("Index").Int());
    }
    return indexes;
}

std::vector<CookController::CharacterBonus> ReadBonuses(const Objects& objects, const DataNode& list,
                                                        const std::set<int>& characters) {
    // A bonus is tied to its character by Index and not by its place in the list. Unlike the
    // ingredient, recipe and dish tables, this one may therefore be in any order and leave
    // characters out.
    std::vector<CookController::CharacterBonus> out;
    std::set<int> indexes;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode node = list.At(i);
        node.OnlyKeys({"character", "Index", "typeBaff_", "star_", "procent", "CharacterFace", "Type", "Card",
                       "ChoosedCardBG", "UpIcon", "BaffDescription", "Name"});
        CookController::CharacterBonus bonus;
        // Read for its check alone, as with the key of a dish; the record identifies the character
        // by Index.
        node.At("character").String();
        bonus.Index = node.At("Index").Int();
        if (characters.count(bonus.Index) == 0) {
            node.At("Index").Fail(std::to_string(bonus.Index) + " is no character of the collection (" +
                                  std::string(kCollectionTableFile) + ")");
        }
        if (!indexes.insert(bonus.Index).second) {
            node.At("Index").Fail("the character " + std::to_string(bonus.Index) + " already has a bonus");
        }
        bonus.typeBaff_ = Buff(node.At("typeBaff_"));
        bonus.star_ = Rarity(node.At("star_"));
        bonus.procent = node.At("procent").Int();
        if (bonus.procent < 0 || bonus.procent > kMaxProcent) {
            node.At("procent").Fail("must be 0 to 100, is " + std::to_string(bonus.procent));
        }
        bonus.CharacterFace = objects.PictureOf(node.At("CharacterFace"));
        bonus.Type = objects.PictureOf(node.At("Type"));
        bonus.Card = objects.WithImage(node.At("Card"));
        // The card's button passes its name and the choice finds the card by it.
        if (!names.insert(bonus.Card->Name()).second) {
            node.At("Card").Fail("the card name \"" + bonus.Card->Name() + "\" is used by another bonus");
        }
        bonus.ChoosedCardBG = objects.Need(node.At("ChoosedCardBG"));
        bonus.UpIcon = objects.WithImage(node.At("UpIcon"));
        bonus.BaffDescription = objects.NeedText(node.At("BaffDescription"));
        bonus.Name = objects.NeedText(node.At("Name"));
        out.push_back(std::move(bonus));
    }
    return out;
}

std::vector<Color> Colours(const DataNode& list, std::size_t count, const std::string& what) {
    Exactly(list, count, what);
    std::vector<Color> colours;
    for (std::size_t i = 0; i < count; ++i) colours.push_back(list.At(i).ColorValue());
    return colours;
}

// The language file reads as many numbered keys as each table has entries.
void SizeTexts(const DataNode& tables, CookController& kitchen) {
    // This step sets lengths and leaves the strings empty. As assign replaces the old contents,
    // texts from an earlier wiring are wiped too, and the language file has to be applied
    // afterwards.
    tables.OnlyKeys({"TranslateText", "TranslateFilter", "TranslateCookResult", "CharacterBonusText", "textForbonus"});
    kitchen.TranslateText.assign(Sized(tables.At("TranslateText"), kTranslateTexts, "the kitchen's captions"), "");

    const DataNode filters = tables.At("TranslateFilter");
    // An exact number, unlike TranslateText, which may be longer: one prefix, one text for all
    // dishes and six for the buff types make 8.
    if (filters.Int() != kTranslateFilters) {
        filters.Fail("must be 8 (the prefix, all dishes, then the six buff types), is " + std::to_string(filters.Int()));
    }
    kitchen.TranslateFilter.assign(kTranslateFilters, "");

    const DataNode results = tables.At("TranslateCookResult");
    if (results.Int() != kQualities) results.Fail("must be 3 (Bad, Good, Best), is " + std::to_string(results.Int()));
    kitchen.TranslateCookResult.assign(kQualities, "");

    const DataNode bonusTexts = tables.At("CharacterBonusText");
    Exactly(bonusTexts, kBuffTypes, "entries (one per buff type)");
    // The outer list gets its one entry per buff type first, so the loop below can address entry t
    // directly.
    kitchen.CharacterBonusText.assign(kBuffTypes, {});
    for (std::size_t t = 0; t < kBuffTypes; ++t) {
        kitchen.CharacterBonusText[t].Text.assign(
            Sized(bonusTexts.At(t), 2, "the text before and after the percentage"), "");
    }

    const DataNode fragments = tables.At("textForbonus");
    Exactly(fragments, kBuffTypes, "entries (one per buff type)");
    kitchen.textForbonus.assign(kBuffTypes, {});
    // The least length differs by type. A length of 3 is enough for types 0 and 1, which need 3,
    // but too short for type 2, which needs 4; types 3 and 4 manage with 2.
    for (std::size_t t = 0; t < kBuffTypes; ++t) {
        kitchen.textForbonus[t].TextBonus.assign(
            Sized(fragments.At(t), kBonusFragments[t], std::string("the fragments a ") + kBuffNames[t] +
                                                            " description reads"),
            "");
    }
}

// The arrow stops by itself at the end of its sweep, which has to be
// outside every zone, and a zone beyond the sweep could never be hit.
void CheckSweep(const DataNode& root, const DataNode& dishes, const std::vector<CookController::Dish>& table) {
    const DataNode arrow = root.At("arrow");
    arrow.OnlyKeys({"object", "sweepDegrees", "secondsOneWay", "tipRadius"});
    // Measured to each side of angle 0, so the arrow covers the range from -sweep to +sweep.
    const double sweep = arrow.At("sweepDegrees").Number();
    const DataNode zones = root.At("zones");
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A dish is checked against the zone set of its own rarity, since that is the one its
        // Rotate applies to. The index relies on the caller having checked that there is a set for
        // each rarity.
        const DataNode triggers = zones.At(static_cast<std::size_t>(StarIndex(table[i].star_))).At("triggers");
        for (std::size_t t = 0; t < triggers.Size(); ++t) {
            // With centre 30, width 20 and a sweep of 90, a Rotate of 40 gives 70 + 10 = 80 and
            // passes. A Rotate of 50 gives 80 + 10 = 90 and fails, since touching the end is
            // refused too. The absolute value below treats both sides alike: a Rotate of -110 also
            // comes to 90.
            const double centre = triggers.At(t).At("centre").Number() + table[i].Rotate;
            const double half = triggers.At(t).At("width").Number() / 2;
            if (std::abs(centre) + half >= sweep) {
                // The failure is put on the dish's Rotate and not on the zone, because the same
                // zone may suit the other dishes of that rarity.
                dishes.At(i).At("Rotate").Fail("turns the zone \"" + triggers.At(t).At("object").String() +
                                               "\" to the end of the arrow's sweep (" + std::to_string(sweep) +
                                               " degrees each side) or beyond");
            }
        }
    }
}

void WireTabs(const Objects& objects, const DataNode& node, std::vector<Object*>& tab) {
    tab = objects.List(node, kTabParts, "objects (normal look, selected look, icon)");
    // Part 2 is the icon that gets tinted, so it needs an image while the two looks need none.
    // List has already made sure that three entries exist.
    objects.WithImage(node.At(2));
}

}  // namespace

// The order of the sections matters. Panels, zone sets and the arrow are bound first because later
// checks compare with them; the tables come next, and the rows whose length depends on the dishes
// come after those. Lists are replaced or cleared before filling, so a second call does not double
// them. A failure throws midway and leaves the fields set up to then.
void WireCookController(const Wiring& wiring, const std::string& dataDir, CookController& kitchen) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode root = file.Root();
    root.OnlyKeys(kTableKeys);
    const Objects objects(wiring, kCookWho);
    const DataNode w = root.At("wiring").At("CookController");
    w.OnlyKeys(kCookFields);

    // --- the screen -----------------------------------------------------------
    WireTabs(objects, w.At("FoodButton"), kitchen.FoodButton);
    WireTabs(objects, w.At("IngridientsButton"), kitchen.IngridientsButton);
    WireTabs(objects, w.At("ReceptButton"), kitchen.ReceptButton);
    WireTabs(objects, w.At("MyFoodButton"), kitchen.MyFoodButton);
    // The player of this object has to hold KotelAnim and CookArrowAnimation. That is checked in
    // WireCookSounds; here the presence of a player is enough.
    kitchen.KitchenScreen = objects.WithAnimation(w.At("(own object)"));
    kitchen.BlackPanel = objects.WithAnimation(w.At("BlackPanel"));
    kitchen.CloseButton = objects.Need(w.At("CloseButton"));
    kitchen.UpperPanels = objects.Need(w.At("UpperPanels"));
    kitchen.StartPanel = objects.Need(w.At("StartPanel"));
    kitchen.WarningPanel = objects.Need(w.At("WarningPanel"));
    kitchen.WarningText = objects.NeedText(w.At("WarningText"));
    kitchen.PurchasePanel = objects.WithAnimation(w.At("PurchasePanel"));
    kitchen.AllFoodPanel = objects.Need(w.At("AllFoodPanel"));
    kitchen.AllIngridientsPanel = objects.Need(w.At("AllIngridientsPanel"));
    kitchen.AllReceptsPanel = objects.Need(w.At("AllReceptsPanel"));
    kitchen.EmptyText = objects.WithText(w.At("EmptyText"));
    kitchen.FilterPanel = objects.WithAnimation(w.At("FilterPanel"));
    kitchen.FilterButton = objects.WithButton(w.At("FilterButton"));
    kitchen.SwapButton = objects.WithButton(w.At("SwapButton"));
    kitchen.FilterName = objects.NeedText(w.At("FilterName"));
    kitchen.StartMenuRightPanel = objects.Need(w.At("StartMenuRightPanel"));
    kitchen.RightPanelContent = objects.Need(w.At("RightPanelContent"));
    const SizeFitter* fitter = kitchen.RightPanelContent->GetSizeFitter();
    // A fitter with any other vertical mode fails in the same way as a missing one. The null test
    // has to stay first, as the mode is read through the pointer.
    if (fitter == nullptr || fitter->verticalFit != SizeFitter::Fit::PreferredSize) {
        objects.Lacks(w.At("RightPanelContent"), "a vertical size fitter");
    }
    kitchen.FoodImage = objects.NeedImage(w.At("FoodImage"));
    kitchen.Bg = objects.NeedImage(w.At("Bg"));
    kitchen.UpperPanel = objects.NeedImage(w.At("UpperPanel"));
    kitchen.NameFood = objects.NeedText(w.At("NameFood"));
    kitchen.IHave = objects.NeedText(w.At("IHave"));
    kitchen.Description = objects.NeedText(w.At("Description"));
    kitchen.NeedText = objects.WithText(w.At("NeedText"));
    kitchen.NeedIngridientsContent = objects.Need(w.At("NeedIngridientsContent"));
    kitchen.LockedPanel = objects.Need(w.At("LockedPanel"));
    kitchen.CostPanel = objects.Need(w.At("CostPanel"));
    kitchen.CostPanelDop = objects.Need(w.At("CostPanelDop"));
    kitchen.CountCost = objects.NeedText(w.At("CountCost"));
    kitchen.TypeCount = objects.NeedImage(w.At("TypeCount"));
    kitchen.StartMenuCookButton = objects.Need(w.At("StartMenuCookButton"));
    kitchen.CookButtonText = objects.NeedText(w.At("CookButtonText"));
    kitchen.StartMenuApplyButton = objects.WithButton(w.At("StartMenuApplyButton"));
    kitchen.ApplyButtonText = objects.NeedText(w.At("ApplyButtonText"));
    kitchen.ConfirmDish = objects.Need(w.At("ConfirmDish"));
    kitchen.IHaveDish = objects.NeedText(w.At("IHaveDish"));
    kitchen.LeftPanel = objects.Need(w.At("LeftPanel"));
    kitchen.RightPanel = objects.Need(w.At("RightPanel"));
    kitchen.CookFoodButton = objects.Need(w.At("CookFoodButton"));
    kitchen.SwitchCharacterBaff = objects.WithAnimation(w.At("SwitchCharacterBaff"));
    kitchen.IngridientsPanel = objects.Need(w.At("IngridientsPanel"));
    // The zones report the other object by name, and only "Arrow" counts.
    kitchen.Arrow = objects.WithTrigger(w.At("Arrow"));
    if (kitchen.Arrow->Name() != "Arrow") {
        w.At("Arrow").Fail("the timing zones only count an object named \"Arrow\", not \"" + kitchen.Arrow->Name() + "\"");
    }
    kitchen.ButtonCook = objects.Need(w.At("ButtonCook"));
    kitchen.DishCooked = objects.WithAnimation(w.At("DishCooked"));
    kitchen.IndicatorIcon = objects.WithImage(w.At("IndicatorIcon"));
    kitchen.IndicatorText = objects.NeedText(w.At("IndicatorText"));
    kitchen.BonusText = objects.WithText(w.At("BonusText"));
    kitchen.DishAcceptButton = objects.Need(w.At("DishAcceptButton"));
    kitchen.ChooseDishPanel = objects.WithAnimation(w.At("ChooseDishPanel"));
    kitchen.YesButton = objects.WithImage(w.At("YesButton"));
    // The button needs an image and a button widget. The line above stores the object, and this
    // call is made for its check alone.
    objects.WithButton(w.At("YesButton"));
    kitchen.ChooseCharacterPanel = objects.WithAnimation(w.At("ChooseCharacterPanel"));
    kitchen.ChooseCharacterContent = objects.Need(w.At("ChooseCharacterContent"));
    kitchen.Stars = objects.List(w.At("Stars"), kRarities, "stars (one per rarity)");
    // Place r is the set of rarity r. The zones section further down has to name the same objects
    // in the same order.
    kitchen.Zone = objects.List(w.At("Zone"), kRarities, "zone sets (one per rarity)");

    const DataNode filterList = w.At("filterButtons");
    Exactly(filterList, kFilterButtons, "filter buttons (all dishes, then one per buff type)");
    // Emptied before the loop because push_back would otherwise add to the buttons of an earlier
    // wiring. DishReceived, CardsDish and IngridientsKotel are cleared for the same reason.
    kitchen.filterButtons.clear();
    for (std::size_t i = 0; i < filterList.Size(); ++i) {
        const DataNode node = filterList.At(i);
        node.OnlyKeys({"WhiteBG", "CountFilterDishes", "NameFilter"});
        CookController::FilterButtons button;
        button.WhiteBG = objects.Need(node.At("WhiteBG"));
        button.CountFilterDishes = objects.NeedText(node.At("CountFilterDishes"));
        button.NameFilter = objects.NeedText(node.At("NameFilter"));
        kitchen.filterButtons.push_back(button);
    }

    kitchen.cookedDish = DishCard(objects, w.At("cookedDish"));
    const DataNode received = w.At("DishReceived");
    // Fixed at two because the places have set meanings: 0 is the dish just cooked and 1 the bonus
    // dish.
    Exactly(received, kDishReceived, "cards (the cooked dish, the bonus dish)");
    kitchen.DishReceived.clear();
    for (std::size_t i = 0; i < received.Size(); ++i) kitchen.DishReceived.push_back(DishCard(objects, received.At(i)));
    const DataNode quality = w.At("CardsDish");
    Exactly(quality, kQualities, "cards (Bad, Good, Best)");
    kitchen.CardsDish.clear();
    for (std::size_t i = 0; i < quality.Size(); ++i) kitchen.CardsDish.push_back(QualityCard(objects, quality.At(i)));

    const DataNode character = w.At("characterCard");
    character.OnlyKeys({"Background", "CharacterImage", "Name"});
    kitchen.characterCard.Background = objects.NeedImage(character.At("Background"));
    kitchen.characterCard.CharacterImage = objects.NeedImage(character.At("CharacterImage"));
    kitchen.characterCard.Name = objects.NeedText(character.At("Name"));

    // --- the tables -------------------------------------------------------------
    std::vector<ListCard> ingridientCards;
    // One collection per list panel, since a card must lie in its own panel's content and card
    // names are unique within each panel separately.
    std::vector<ListCard> receptCards;
    std::vector<ListCard> dishCards;
    // Ingredients and recipes have to be read before the dishes, whose needs are checked against
    // the sizes of these two tables.
    kitchen.ingridients = ReadIngridients(objects, root.At("ingridients"), ingridientCards);
    kitchen.recept = ReadRecepts(objects, root.At("recept"), receptCards);
    const DataNode dishes = root.At("dishes");
    kitchen.dishes = ReadDishes(objects, dishes, kitchen.ingridients.size(), kitchen.recept.size(), dishCards);
    // The panels were bound in the screen section, and a lookup that fails throws, so the pointers
    // can be dereferenced here.
    CheckListCards(objects, w.At("AllFoodPanel"), *kitchen.AllFoodPanel, dishCards);
    CheckListCards(objects, w.At("AllIngridientsPanel"), *kitchen.AllIngridientsPanel, ingridientCards);
    CheckListCards(objects, w.At("AllReceptsPanel"), *kitchen.AllReceptsPanel, receptCards);
    kitchen.characterBonus = ReadBonuses(objects, root.At("characterBonus"), CollectionIndexes(dataDir));

    // Need cards are filled by position, one per need of the selected dish;
    // a locked dish shows its recipes on both rows.
    std::size_t longest = 0;
    // One maximum over both kinds of need. A dish with 3 ingredients and 2 recipes and another
    // with 1 and 4 give 4, and each row below must then have at least 4 places. Without dishes it
    // stays 0 and the rows may be empty.
    for (const CookController::Dish& dish : kitchen.dishes) {
        longest = std::max({longest, dish.needIngridients.size(), dish.needRecepts.size()});
    }
    const std::string longestWhy = "the longest need list of a dish";
    kitchen.ingridientsCard = NeedCards(objects, w.At("ingridientsCard"), longest, longestWhy);
    // Must be read after ingridientsCard, whose real size counts: with a longest need of 4 but six
    // ingredient cards in the table, six recipe cards are required.
    kitchen.ReceptCard = NeedCards(objects, w.At("ReceptCard"),
                                   std::max(longest, kitchen.ingridientsCard.size()),
                                   longestWhy + ", and as many as ingridientsCard");
    // Uses the same least length as the need cards, but its entries are plain objects with an
    // image and have no count text.
    const DataNode kotel = w.At("IngridientsKotel");
    AtLeast(kotel, longest, "images", longestWhy);
    kitchen.IngridientsKotel.clear();
    for (std::size_t i = 0; i < kotel.Size(); ++i) kitchen.IngridientsKotel.push_back(objects.WithImage(kotel.At(i)));
    // Linked to the images above in the same way: eight entries in IngridientsKotel call for at
    // least eight cards here, even if no dish needs that many. The images therefore have to be
    // read first.
    kitchen.ConfirmMenuIngridientsCard =
        NeedCards(objects, w.At("ConfirmMenuIngridientsCard"), std::max(longest, kitchen.IngridientsKotel.size()),
                  longestWhy + ", and as many as IngridientsKotel");

    // These lists hold one picture per buff type, quality or rarity, in the order of those
    // numbers. A missing entry would shift the ones after it, which is why the length must match
    // exactly.
    kitchen.TypeDish = objects.Pictures(root.At("TypeDish"), kBuffTypes, "pictures (one per buff type)");
    kitchen.LvlIcons = objects.Pictures(root.At("LvlIcons"), kQualities, "pictures (Bad, Good, Best)");
    kitchen.BgSprite = objects.Pictures(root.At("BgSprite"), kRarities, "pictures (one per rarity)");
    kitchen.miniBgSprite = objects.Pictures(root.At("miniBgSprite"), kRarities, "pictures (one per rarity)");
    kitchen.BigBGSprite = objects.Pictures(root.At("BigBGSprite"), kRarities, "pictures (one per rarity)");
    kitchen.ColorForPanel = Colours(root.At("ColorForPanel"), kRarities, "colours (one per rarity)");
    const DataNode colours = root.At("colours");
    colours.OnlyKeys({"NotChoosedFilter", "Choosed", "NotChoosed", "Black"});
    kitchen.NotChoosedFilter = colours.At("NotChoosedFilter").ColorValue();
    kitchen.Choosed = colours.At("Choosed").ColorValue();
    kitchen.NotChoosed = colours.At("NotChoosed").ColorValue();
    kitchen.Black = colours.At("Black").ColorValue();
    kitchen.AurelitesImage = objects.PictureOf(root.At("AurelitesImage"));
    kitchen.IngridientsImage = objects.PictureOf(root.At("IngridientsImage"));
    kitchen.ArrowCommon = objects.PictureOf(root.At("ArrowCommon"));
    kitchen.ArrowShadow = objects.PictureOf(root.At("ArrowShadow"));
    // Has to come before the language file is applied to the kitchen, because the lengths set here
    // decide how many numbered keys are read.
    SizeTexts(root.At("textTables"), kitchen);

    // The zone sets of the table are the ones the cooking turns and shows.
    const DataNode zones = root.At("zones");
    Exactly(zones, kRarities, "zone sets (one per rarity)");
    for (std::size_t r = 0; r < kRarities; ++r) {
        const DataNode set = zones.At(r);
        set.OnlyKeys({"Zone", "triggers"});
        // Each zone set is named twice in the table, under wiring and under zones. The pointers
        // are compared, so the two entries must lead to the same object. WireCookTriggers builds
        // its triggers from the zones section; with a different object there, the hits would
        // belong to a set other than the one on screen.
        if (objects.Need(set.At("Zone")) != kitchen.Zone[r]) {
            set.At("Zone").Fail("must be the zone set of rarity " + std::string(kRarityNames[r]) + ", \"" +
                                w.At("Zone").At(r).String() + "\" (wiring.CookController.Zone)");
        }
    }
    // The sweep angle is read from this same section, so the section has to describe the arrow
    // that the kitchen moves.
    if (objects.Need(root.At("arrow").At("object")) != kitchen.Arrow) {
        root.At("arrow").At("object").Fail("must be the kitchen's arrow, \"" + w.At("Arrow").String() + "\"");
    }
    // Has to follow the exact count of the zones above, since CheckSweep picks a set by rarity
    // without testing the length.
    CheckSweep(root, dishes, kitchen.dishes);

    // The fixed texts are translated by key; each object needs a text.
    const DataNode texts = root.At("texts");
    // Nothing is kept from this pass: it makes a wrong object path or an empty key fail during
    // loading, with the entry named.
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        const DataNode entry = texts.At(i);
        entry.OnlyKeys({"object", "key"});
        objects.NeedText(entry.At("object"));
        if (entry.At("key").String().empty()) entry.At("key").Fail("the key is empty");
    }
}

// Opens the table for itself and checks the keys of its own section; the keys of the root are
// checked in WireCookController.
void WireBuyCookPanel(const Wiring& wiring, const std::string& dataDir, BuyCookPanel& panel) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode w = file.Root().At("wiring").At("BuyCookPanel");
    w.OnlyKeys({"BuyPanel", "CountSlider", "MinCount", "MaxCount", "CostText", "CountText", "TypeMoney", "RarityBG",
                "BuyObject", "NameObject", "DescriptionObject", "Stars"});
    const Objects objects(wiring, kBuyWho);
    panel.BuyPanel = objects.Need(w.At("BuyPanel"));

    const DataNode sliderNode = w.At("CountSlider");
    Object* sliderObject = objects.Need(sliderNode);
    Slider* slider = sliderObject->GetSlider();
    // The slider chooses a count, so one that can stop between whole numbers is refused just like
    // a missing one. The null test comes first because the second test uses the pointer.
    if (slider == nullptr || !slider->WholeNumbers()) objects.Lacks(sliderNode, "a slider of whole numbers");
    // Drawn like the shop's slider, from these two children.
    Object* fill = sliderObject->Find("Fill");
    // The panel keeps the image of "Fill" but the object "Handle", so for the handle being present
    // is enough.
    if (fill == nullptr || fill->GetImage() == nullptr || sliderObject->Find("Handle") == nullptr) {
        objects.Lacks(sliderNode, "the children \"Fill\" (with an image) and \"Handle\"");
    }
    panel.CountSlider = slider;
    panel.SliderFill = fill->GetImage();
    panel.SliderHandle = sliderObject->Find("Handle");
    BuyCookPanel* buy = &panel;
    // The handler keeps a raw pointer, so the panel must stay at its address for as long as the
    // slider can report changes. The new value is ignored, as SliderUpdate takes no argument.
    // Handlers are added and not replaced: wiring the same slider twice would call SliderUpdate
    // twice per change.
    slider->onValueChanged.push_back([buy](float) { buy->SliderUpdate(); });

    panel.MinCount = objects.NeedText(w.At("MinCount"));
    panel.MaxCount = objects.NeedText(w.At("MaxCount"));
    panel.CostText = objects.NeedText(w.At("CostText"));
    panel.CountText = objects.NeedText(w.At("CountText"));
    panel.TypeMoney = objects.NeedImage(w.At("TypeMoney"));
    panel.RarityBG = objects.NeedImage(w.At("RarityBG"));
    panel.BuyObject = objects.NeedImage(w.At("BuyObject"));
    panel.NameObject = objects.NeedText(w.At("NameObject"));
    panel.DescriptionObject = objects.NeedText(w.At("DescriptionObject"));
    panel.Stars = objects.List(w.At("Stars"), kRarities, "stars (one per rarity)");
    // One entry, the recipes' description, filled by the language file.
    panel.TranslateText.assign(1, "");
}

// Does two things: it binds the kitchen's sounds and sound sources, then compares the table's
// clips section with the animation players in the scene. The second part stores nothing, and it
// reads the CookController wiring from the table, so it does not need WireCookController to have
// run.
void WireCookSounds(const Wiring& wiring, const std::string& dataDir, CookSoundController& sounds) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode root = file.Root();
    const Objects objects(wiring, kSoundWho);

    const DataNode table = root.At("sounds");
    table.OnlyKeys({"DishSound", "Button", "Other"});
    // Keeps the order of the table. The kitchen plays sounds by their place in these lists, so the
    // exact count guards against an index past the end.
    const auto clips = [&objects](const DataNode& list, std::size_t count, const std::string& what) {
        Exactly(list, count, what);
        std::vector<const SoundClip*> out;
        for (std::size_t i = 0; i < count; ++i) out.push_back(objects.SoundOf(list.At(i)));
        return out;
    };
    sounds.DishSound = clips(table.At("DishSound"), kQualities, "sounds (Bad, Good, Best)");
    sounds.Button = clips(table.At("Button"), kButtonSounds, "sounds");
    sounds.Other = clips(table.At("Other"), kOtherSounds, "sound (the ingredients dropping)");

    const DataNode w = root.At("wiring").At("CookSoundController");
    w.OnlyKeys({"CookSource", "FryingSource", "TimerSound"});
    sounds.CookSource = objects.NeedSound(w.At("CookSource"));
    // The frying and the ticking are started and stopped as loops of their own.
    sounds.FryingSource = objects.NeedSound(w.At("FryingSource"));
    // The clip and the loop flag have to come from the scene data, as nothing here sets them. The
    // same holds for the timer's source below.
    if (sounds.FryingSource->clip == nullptr || !sounds.FryingSource->loop) {
        objects.Lacks(w.At("FryingSource"), "a looping sound source with a clip");
    }
    sounds.TimerSound = objects.NeedSound(w.At("TimerSound"));
    if (sounds.TimerSound->clip == nullptr || !sounds.TimerSound->loop) {
        objects.Lacks(w.At("TimerSound"), "a looping sound source with a clip");
    }

    // The kitchen's rules play their clips by the names of the first column
    // of `clips`, or as the player's default clip.
    const DataNode clipTable = root.At("clips");
    // The allowed keys are taken from kClipUses, and the loop below asks for each of them. A new
    // row there is thus permitted and required in the table at the same time.
    std::vector<std::string> rules;
    for (const ClipUse& use : kClipUses) rules.emplace_back(use.rule);
    clipTable.OnlyKeys(rules);
    const DataNode cook = root.At("wiring").At("CookController");
    // A second Objects with another name, so that a missing animation player is reported as needed
    // by the kitchen and not by its sounds.
    const Objects players(wiring, kCookWho);
    for (const ClipUse& use : kClipUses) {
        const DataNode entry = clipTable.At(use.rule);
        const std::string clip = entry.String();
        const DataNode where = cook.At(use.field);
        const AnimationPlayer* player = players.WithAnimation(where)->GetAnimation();
        // A clip played by name is looked up under a fixed string, so the entry for KotelAnim has
        // to read "KotelAnim" and the player has to hold a clip of that name. For the others the
        // name is free, but it has to match the player's default clip; a player without a default
        // clip fails too.
        if (use.byName) {
            if (clip != use.rule) entry.Fail("the kitchen plays this clip by the name \"" + std::string(use.rule) + "\"");
            if (player->FindClip(clip) == nullptr) {
                entry.Fail(std::string(kCookWho) + " needs the animation player of \"" + where.String() +
                           "\" to hold the clip \"" + clip + "\"");
            }
        } else if (player->DefaultClip() == nullptr || player->DefaultClip()->name != clip) {
            entry.Fail(std::string(kCookWho) + " needs the animation player of \"" + where.String() +
                       "\" to play \"" + clip + "\" as its default clip");
        }
    }
}

// Binds the single info card and the description text. The bonuses themselves are read by
// ReadBonuses into CookController and are not touched here.
void WireCharacterBonus(const Wiring& wiring, const std::string& dataDir, BaffCookController& bonus) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode w = file.Root().At("wiring").At("BaffCookController");
    w.OnlyKeys({"characterInfoCard", "DescriptionBaff"});
    const Objects objects(wiring, kBonusWho);
    const DataNode card = w.At("characterInfoCard");
    card.OnlyKeys({"CharacterFace", "Type", "Background", "CharacterName"});
    bonus.characterInfoCard.CharacterFace = objects.NeedImage(card.At("CharacterFace"));
    bonus.characterInfoCard.Type = objects.NeedImage(card.At("Type"));
    bonus.characterInfoCard.Background = objects.NeedImage(card.At("Background"));
    bonus.characterInfoCard.CharacterName = objects.NeedText(card.At("CharacterName"));
    bonus.DescriptionBaff = objects.NeedText(w.At("DescriptionBaff"));
}

void WireSwitchBanners(const Wiring& wiring, const std::string& dataDir, BaffTimer& timer) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode w = file.Root().At("wiring").At("BaffTimer");
    w.OnlyKeys({"SwitchPanel", "BannerImages", "ChooseBannerContent", "switchBannerButtons"});
    const Objects objects(wiring, kSwitchWho);
    timer.SwitchPanel = objects.Need(w.At("SwitchPanel"));
    timer.ChooseBannerContent = objects.Need(w.At("ChooseBannerContent"));
    // The number of preview images is free, but it sets how many English and Russian banners each
    // entry below must list, so this list is read before the entries.
    const DataNode images = w.At("BannerImages");
    timer.BannerImages.clear();
    for (std::size_t i = 0; i < images.Size(); ++i) timer.BannerImages.push_back(objects.NeedImage(images.At(i)));
    const DataNode list = w.At("switchBannerButtons");
    if (list.Size() < kLeastSwitchEntries) list.Fail("needs at least 10 entries, one per banner set");
    timer.switchBannerButtons.clear();
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode node = list.At(i);
        node.OnlyKeys({"CardsSwitch", "SeparationLane", "Cards", "ActiveCard", "NotActive", "EnBanners", "RuBanners"});
        BaffTimer::SwitchBannerButton entry;
        entry.CardsSwitch = objects.Need(node.At("CardsSwitch"));
        // Two different paths can end in objects of the same name, so the name is compared and not
        // the path.
        if (!names.insert(entry.CardsSwitch->Name()).second) node.At("CardsSwitch").Fail("another entry's card has this name");
        entry.SeparationLane = objects.Need(node.At("SeparationLane"));
        const DataNode cards = node.At("Cards");
        for (std::size_t j = 0; j < cards.Size(); ++j) entry.Cards.push_back(objects.NeedImage(cards.At(j)));
        // Pictures belong to images by position. With three card parts and two preview images, an
        // entry needs three active and three inactive pictures, then two banners for each
        // language.
        entry.ActiveCard = objects.Pictures(node.At("ActiveCard"), cards.Size(), "pictures, one per card part");
        entry.NotActive = objects.Pictures(node.At("NotActive"), cards.Size(), "pictures, one per card part");
        entry.EnBanners = objects.Pictures(node.At("EnBanners"), images.Size(), "pictures, one per preview image");
        entry.RuBanners = objects.Pictures(node.At("RuBanners"), images.Size(), "pictures, one per preview image");
        timer.switchBannerButtons.push_back(std::move(entry));
    }
}

// Creates one CookTrigger per zone in the table and connects the zone's events to it. The vector
// owns the triggers while the zones keep bare pointers to them, so it must not be emptied or
// destroyed as long as the zones can report anything.
void WireCookTriggers(const Wiring& wiring, const std::string& dataDir,
                      std::vector<std::unique_ptr<CookTrigger>>& triggers) {
    const DataFile file(dataDir, kKitchenTableFile);
    const DataNode zones = file.Root().At("zones");
    Exactly(zones, kRarities, "zone sets (one per rarity)");
    const Objects objects(wiring, kTriggerWho);
    triggers.clear();
    // Declared outside the loop over the rarities, so a zone cannot be used twice within a set nor
    // shared between two sets.
    std::set<const Object*> bound;
    for (std::size_t r = 0; r < kRarities; ++r) {
        const Object* set = objects.Need(zones.At(r).At("Zone"));
        const DataNode list = zones.At(r).At("triggers");
        for (std::size_t t = 0; t < list.Size(); ++t) {
            const DataNode node = list.At(t);
            node.OnlyKeys({"object", "type", "centre", "width"});
            Object* zone = objects.WithTrigger(node.At("object"));
            // Turning the set to the dish's angle has to turn its zones.
            const Object* above = zone->Parent();
            while (above != nullptr && above != set) above = above->Parent();
            // The climb starts at the zone's parent and ends in null once it runs past the top.
            // Zones may therefore sit at any depth inside the set, but the set cannot be a zone of
            // its own.
            if (above == nullptr) node.At("object").Fail("is not inside its zone set \"" + set->Path() + "\"");
            // A zone holds one enter and one leave handler.
            if (!bound.insert(zone).second) node.At("object").Fail("the zone is already a timing zone");
            // Past the check that follows, just two values are possible, so the choice further
            // down can treat whatever is not "Good" as Best.
            const std::string type = node.At("type").String();
            if (type != "Good" && type != "Best") node.At("type").Fail("\"" + type + "\" is not \"Good\" or \"Best\"");
            // Written as a negated comparison so that a width that is not a number fails as well;
            // width <= 0 would let it through.
            if (!(node.At("width").Number() > 0)) node.At("width").Fail("must be more than 0");
            // Read for its check alone. Neither centre nor width is handed to the trigger;
            // CheckSweep is where the two numbers are used.
            node.At("centre").Number();

            // Each trigger is allocated by itself, so its address stays the same when the vector
            // grows. The handlers below capture that address.
            triggers.push_back(std::make_unique<CookTrigger>(
                *zone, type == "Good" ? CookTrigger::Type::Good : CookTrigger::Type::Best));
            CookTrigger* trigger = triggers.back().get();
            TriggerZone* events = zone->GetTrigger();
            // Assigned and not appended, so wiring a zone again replaces the handlers that pointed
            // to its earlier trigger. The name of the other object is passed on unchanged, and the
            // trigger decides whether it counts.
            events->onEnter = [trigger](const std::string& other) { trigger->OnEnter(other); };
            events->onLeave = [trigger](const std::string& other) { trigger->OnLeave(other); };
        }
    }
}

}  // namespace wd
