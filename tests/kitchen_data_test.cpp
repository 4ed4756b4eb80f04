/*
 * Checks the kitchen's data by loading it the way the game does and looking at the objects that
 * come out. Every test goes through the Kitchen fixture, whose constructor builds the scene and
 * wires the controllers, so bad data shows up as a DataError thrown while it is constructed. The
 * first two tests use the game's own files: one compares wired values with known entries, the
 * other fires zone events and reads the flags they set. The last one breaks a single thing per
 * case in a temporary copy and checks the error text. The expected counts, names and indexes
 * mirror the game's tables, so a change to that data has to be matched here.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "buffs/baff_cook_controller.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "kitchen/cook_trigger.h"
#include "scene/data_files.h"
#include "scene/scene_builder.h"
#include "scene/wire_kitchen.h"
#include "scene/wiring.h"
#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace test_support;

// Relative to a data folder: it is joined to the game's folder and to the temporary one, and is
// also passed as it stands to SceneBuilder and Wiring.
constexpr const char* kKitchenScene = "scene/kitchen.json";

// A file that is missing or malformed makes the parser throw. WireError calls this outside its try
// block, so such a failure ends the test instead of being returned as a wiring error.
Json ReadJson(const fs::path& file) { return Json::parse(std::ifstream(file)); }

// The object of the scene file at `path` ("KitchenScreen/BuyCookPanel/...").
Json& SceneObject(Json& scene, const std::string& path) {
    // The pointers go into the caller's document and nothing is copied, so an edit made through
    // the returned reference changes the scene that WireError then writes out.
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        // The first name is looked up among the top-level objects, each later one among the
        // children of the previous match. For "A/B" the loop finds A in "objects", then B in A's
        // "children". An object without that key makes at() throw.
        if (found != nullptr) list = &found->at("children");
        // Cleared at each level, otherwise a name missing here would leave the parent as the
        // result and the case would edit the wrong object without notice.
        found = nullptr;
        for (Json& object : *list) {
            // The scan doesn't stop at a match, so among siblings of the same name the last one is
            // taken.
            if (object.at("name") == name) found = &object;
        }
        // Deliberately not a DataError: a path that no longer fits the scene fails the test as an
        // exception and can't pass for the error a case expects.
        if (found == nullptr) throw std::runtime_error("the test's scene has no " + path);
    }
    return *found;
}

// The kitchen's screen built on its own from the game's media, and its
// controllers wired from the tables of `dataDir`: what the scene does once
// it includes the kitchen.
struct Kitchen {
    // The steps depend on their order: the media are registered before the scene is built, and the
    // scene has to stand under the root before the Wire functions look up its objects. A DataError
    // from any step leaves the constructor, and the members already constructed are destroyed.
    explicit Kitchen(const std::string& dataDir)
        : engine(dataDir, {}), cook(engine), buy(engine), sounds(engine), bonus(engine) {
        engine.Logger().echoToStderr = false;
        // Pictures, sounds and clips come from the game's folder even when dataDir is a temporary
        // one. WireError therefore writes JSON files only, and its cases on clips change the
        // scene's animation players, not the clips themselves.
        engine.Media().AddPictures(std::string(WD_TEST_DATA_DIR) + "/pictures");
        engine.Media().AddSounds(std::string(WD_TEST_DATA_DIR) + "/sounds");
        LoadClips(WD_TEST_DATA_DIR, engine.Media());
        SceneBuilder(engine, dataDir).Build(kKitchenScene, engine.Root());
        const Wiring wiring(engine, kKitchenScene);
        WireCookController(wiring, dataDir, cook);
        WireBuyCookPanel(wiring, dataDir, buy);
        WireCookSounds(wiring, dataDir, sounds);
        WireCharacterBonus(wiring, dataDir, bonus);
        WireCookTriggers(wiring, dataDir, triggers);
    }

    // Must stay the first member. Members are constructed in declaration order and destroyed in
    // reverse, so the engine exists before the controllers that are constructed with it and
    // outlives them and the triggers.
    Engine engine;
    CookController cook;
    BuyCookPanel buy;
    CookSoundController sounds;
    BaffCookController bonus;
    std::vector<std::unique_ptr<CookTrigger>> triggers;
};

// The kitchen's tables and scene file in a folder of the test's own, each
// changed as the case says, wired; the error, if any.
std::string WireError(const std::function<void(Json&)>& changeTable, const std::function<void(Json&)>& changeScene) {
    // Declared before the try block, so the folder is still there while the Kitchen inside it is
    // built and destroyed.
    const TempFolder folder;
    const fs::path game = WD_TEST_DATA_DIR;
    // Both documents are read afresh on every call, so one case's edits never leak into the next.
    Json table = ReadJson(game / kKitchenTableFile);
    Json scene = ReadJson(game / kKitchenScene);
    // A case that leaves one side as {} gives an empty std::function, and calling that would
    // throw, hence the tests here and on the next line.
    if (changeTable) changeTable(table);
    if (changeScene) changeScene(scene);
    folder.Write(kKitchenTableFile, table.dump(1));
    folder.Write(kKitchenScene, scene.dump(1));
    // Copied unchanged because the kitchen's bonuses are checked against the collection: the case
    // with Index 99 expects to hear that it is no character there.
    folder.Write("tables/collection.json", ReadFile(game / "tables/collection.json"));
    try {
        // Construction is the whole check; the object is dropped at once.
        Kitchen kitchen(folder.Path().string());
    } catch (const DataError& error) {
        // Only DataError is turned into text. Any other exception passes through to the test and
        // fails it.
        return error.what();
    }
    // Stands for "wired without an error". The caller looks for a file prefix, which an empty
    // string lacks, so a broken table that is accepted counts as a failure.
    return "";
}

TEST(KitchenData, TheGamesKitchenWiresWithEveryTableAndObject) {
    Kitchen kitchen(WD_TEST_DATA_DIR);
    const CookController& cook = kitchen.cook;

    // The size checks before indexing are ASSERTs: they stop the test, where an EXPECT would go on
    // and read past the end, here at dishes[17].
    ASSERT_EQ(cook.dishes.size(), 18u);
    const CookController::Dish& feast = cook.dishes[16];
    EXPECT_EQ(feast.star_, Star::Five);
    EXPECT_EQ(feast.typeBaff_, TypeBaff::Universal);
    std::vector<std::pair<int, int>> needs;
    // Flattened to pairs of index and count so that one comparison covers length, order and
    // values. {6, 2} reads as two of ingredient 6.
    for (const auto& need : feast.needIngridients) needs.emplace_back(need.index, need.count);
    EXPECT_EQ(needs, (std::vector<std::pair<int, int>>{{6, 2}, {8, 2}, {9, 2}, {4, 2}}));
    ASSERT_EQ(cook.dishes[17].needRecepts.size(), 2u);
    EXPECT_EQ(cook.dishes[17].needRecepts[1].index, 7);
    EXPECT_EQ(cook.dishes[17].needRecepts[1].count, 3);
    // Compared with what the media library itself returns for the name, so the test shows that the
    // table's picture name was resolved to that same picture.
    EXPECT_EQ(cook.dishes[0].sprites.Common, kitchen.engine.Media().FindPicture("kitchen/dishes/starlit_pancakes_common"));
    EXPECT_EQ(cook.dishes[1].Rotate, -20.0f);
    EXPECT_EQ(cook.dishes[1].Card->Name(), "Dish_rice_porridge");
    // Dishes with both values are checked, here and for PurchaisedDish, so a flag stuck at one
    // default can't pass.
    EXPECT_TRUE(cook.dishes[2].Unlocked);
    EXPECT_FALSE(cook.dishes[3].Unlocked);
    EXPECT_FALSE(cook.dishes[16].PurchaisedDish);
    EXPECT_TRUE(cook.dishes[17].PurchaisedDish);
    ASSERT_EQ(cook.ingridients.size(), 12u);
    EXPECT_EQ(cook.ingridients[6].ingridientSettings.cost, 150);
    ASSERT_EQ(cook.recept.size(), 8u);
    EXPECT_EQ(cook.recept[0].typeCost_, TypeCost::IngridientsPoint);
    EXPECT_EQ(cook.recept[7].Cost, 3500);
    ASSERT_EQ(cook.characterBonus.size(), 28u);
    EXPECT_EQ(cook.characterBonus[21].Index, 21);
    EXPECT_EQ(cook.characterBonus[21].typeBaff_, TypeBaff::Universal);
    EXPECT_EQ(cook.Choosed.ToHex(), "#FFE3A0");
    EXPECT_EQ(cook.ColorForPanel[0].ToHex(), "#8D98B4");
    EXPECT_EQ(cook.Arrow->Name(), "Arrow");
    EXPECT_EQ(cook.Zone[3]->Name(), "Zone3");

    // The language file reads as many keys as these tables hold.
    EXPECT_EQ(cook.TranslateText.size(), 15u);
    EXPECT_EQ(cook.TranslateFilter.size(), 8u);
    EXPECT_EQ(cook.TranslateCookResult.size(), 3u);
    // The number of text fragments for each buff type, in order. The entry at position 2 is 4, and
    // the broken case that lowers it to 3 expects "must be at least 4".
    std::vector<std::size_t> fragments;
    for (const auto& type : cook.textForbonus) fragments.push_back(type.TextBonus.size());
    EXPECT_EQ(fragments, (std::vector<std::size_t>{3, 3, 4, 2, 2, 4}));
    ASSERT_EQ(cook.CharacterBonusText.size(), 6u);
    EXPECT_EQ(cook.CharacterBonusText[5].Text.size(), 2u);

    EXPECT_EQ(kitchen.sounds.Button.size(), 9u);
    EXPECT_EQ(kitchen.sounds.Other[0], kitchen.engine.Media().FindSound("kitchen_drop"));
    // Exactly one listener: wiring the slider twice would make this 2.
    EXPECT_EQ(kitchen.buy.CountSlider->onValueChanged.size(), 1u);
    EXPECT_NE(kitchen.bonus.characterInfoCard.CharacterName, nullptr);
    ASSERT_EQ(kitchen.triggers.size(), 10u);
}

// Enter and leave of each zone reach its own CookTrigger: a Best zone sets
// only Best while the arrow is inside, and other objects change nothing.
TEST(KitchenData, EachZonesEventsReachItsTimingZone) {
    Kitchen kitchen(WD_TEST_DATA_DIR);
    // The assertions below read Good and Best from kitchen.cook, so each trigger is pointed at
    // that controller before any event is fired.
    for (const auto& trigger : kitchen.triggers) trigger->cookController = &kitchen.cook;
    Object* best = kitchen.engine.Root().Find("KitchenScreen/ConfirmDish/IngridientsPanel/Dial/Zone2/BestZone");
    ASSERT_NE(best, nullptr);
    int bestZones = 0;
    // Compares addresses, not names, since other dials' zones may share the name BestZone. The sum
    // has to be 1: with 0 no trigger listens to this object, with 2 its events would be handled
    // twice.
    for (const auto& trigger : kitchen.triggers) bestZones += &trigger->Zone() == best ? 1 : 0;
    EXPECT_EQ(bestZones, 1);

    // Events are fired by calling the zone's callbacks directly with the other object's name, so
    // no arrow has to move.
    TriggerZone& zone = *best->GetTrigger();
    // Any name but "Arrow" has to be ignored, so Best stays false after this call.
    zone.onEnter("GoodZone");
    EXPECT_FALSE(kitchen.cook.Best);
    zone.onEnter("Arrow");
    EXPECT_TRUE(kitchen.cook.Best);
    EXPECT_FALSE(kitchen.cook.Good);
    zone.onLeave("Arrow");
    EXPECT_FALSE(kitchen.cook.Best);

    // The Good zone of the same dial: entering it must set Good and leave Best as the earlier
    // leave event left it.
    kitchen.engine.Root().Find("KitchenScreen/ConfirmDish/IngridientsPanel/Dial/Zone2/GoodZone")->GetTrigger()->onEnter("Arrow");
    EXPECT_TRUE(kitchen.cook.Good);
    EXPECT_FALSE(kitchen.cook.Best);
}

TEST(KitchenData, BrokenTablesAndObjectsNameTheFileAndTheEntry) {
    // Either function may be empty, which leaves that document as the game has it. The expected
    // text is a part of the message, not all of it.
    struct Case {
        std::function<void(Json&)> table;
        std::function<void(Json&)> scene;
        const char* expected;
    };
    // Every message has to start with this, including those caused by an edit to the scene,
    // because it is the table's entry that names the object. It is also the same for a temporary
    // folder, whose real path must not appear here.
    const std::string file = "data/tables/kitchen.json: ";
    const std::string dial = "KitchenScreen/ConfirmDish/IngridientsPanel/Dial/";
    // Many values sit just past a limit: with 12 ingredients the last index is 11, so 12 is
    // refused. Enumerations count from 0, so star_ 4 is reported as rarity Five and 5 is no
    // rarity. On an array erase(n) removes the element at that position, on an object erase("key")
    // removes the key. Keys must be spelled as in the table, since operator[] adds an absent key
    // instead of failing; the "Unlocked " case, with its trailing space, uses this to get an
    // unknown key.
    const Case cases[] = {
        // Needs, identifiers and enumerations.
        {[](Json& j) { j["dishes"][3]["needIngridients"][0]["index"] = 12; }, {},
         "dishes[3].needIngridients[0].index: 12 is no ingredient"},
        {[](Json& j) { j["dishes"][5]["needRecepts"][1]["index"] = -1; }, {},
         "dishes[5].needRecepts[1].index: -1 is no recipe"},
        {[](Json& j) { j["dishes"][1]["needIngridients"][0]["count"] = -2; }, {},
         "dishes[1].needIngridients[0].count: must not be negative"},
        {[](Json& j) { j["recept"][2]["Index"] = 5; }, {}, "recept[2].Index: is 5; it must equal"},
        {[](Json& j) { j["ingridients"][1]["index"] = 0; }, {}, "ingridients[1].index: is 0"},
        {[](Json& j) { j["dishes"][4]["index"] = 3; }, {}, "dishes[4].index: is 3"},
        {[](Json& j) { j["dishes"][0]["star_"] = 5; }, {}, "dishes[0].star_: 5 is no rarity"},
        {[](Json& j) { j["dishes"][2]["typeBaff_"] = 6; }, {}, "dishes[2].typeBaff_: 6 is no buff type"},
        {[](Json& j) { j["recept"][0]["typeCost_"] = 2; }, {}, "recept[0].typeCost_: 2 is no currency"},
        {[](Json& j) { j["dishes"][0]["Unlocked "] = true; }, {}, "dishes[0]: unknown key \"Unlocked \""},
        // Combinations without a description.
        {[](Json& j) { j["dishes"][3]["star_"] = 4; }, {}, "dishes[3]: a BannerRefresh dish of rarity Five"},
        {[](Json& j) { j["dishes"][16]["star_"] = 3; }, {}, "dishes[16]: a Universal dish of rarity Four"},
        {[](Json& j) { j["dishes"][7]["star_"] = 4; }, {}, "dishes[7]: a SellFood dish of rarity Five"},
        {[](Json& j) { j["dishes"][4]["star_"] = 4; }, {}, "dishes[4]: a StopBannerTimer dish of rarity Five"},
        // Prices, pictures, colours.
        {[](Json& j) { j["ingridients"][4]["ingridientSettings"]["cost"] = 0; }, {},
         "ingridients[4].ingridientSettings.cost: must be more than 0"},
        {[](Json& j) { j["recept"][1]["Cost"] = -5; }, {}, "recept[1].Cost: must be more than 0"},
        {[](Json& j) { j["dishes"][7]["sprites"]["Delicious"] = "kitchen/dishes/none"; }, {},
         "dishes[7].sprites.Delicious: no picture \"kitchen/dishes/none\""},
        {[](Json& j) { j["BgSprite"].erase(4); }, {}, "BgSprite: needs exactly 5 pictures"},
        {[](Json& j) { j["TypeDish"].erase(0); }, {}, "TypeDish: needs exactly 6 pictures"},
        {[](Json& j) { j["ColorForPanel"][1] = "#12345"; }, {}, "ColorForPanel[1]: \"#12345\" is not a colour"},
        // Text tables.
        {[](Json& j) { j["textTables"]["TranslateFilter"] = 7; }, {}, "textTables.TranslateFilter: must be 8"},
        {[](Json& j) { j["textTables"]["TranslateText"] = 14; }, {}, "textTables.TranslateText: must be at least 15"},
        {[](Json& j) { j["textTables"]["textForbonus"][2] = 3; }, {},
         "textTables.textForbonus[2]: must be at least 4"},
        {[](Json& j) { j["textTables"]["CharacterBonusText"].erase(5); }, {},
         "textTables.CharacterBonusText: needs exactly 6"},
        // Table lengths of the screen.
        {[](Json& j) { j["wiring"]["CookController"]["filterButtons"].erase(6); }, {},
         "wiring.CookController.filterButtons: needs exactly 7"},
        {[](Json& j) { j["wiring"]["CookController"]["ingridientsCard"].erase(3); }, {},
         "wiring.CookController.ingridientsCard: needs at least 4 cards"},
        {[](Json& j) { j["wiring"]["CookController"]["ConfirmMenuIngridientsCard"].erase(3); }, {},
         "wiring.CookController.ConfirmMenuIngridientsCard: needs at least 4 cards"},
        {[](Json& j) { j["wiring"]["CookController"]["DishReceived"].erase(1); }, {},
         "wiring.CookController.DishReceived: needs exactly 2"},
        // Cards of the lists and of the bonus choice.
        {[](Json& j) { j["dishes"][2]["Card"] = "KitchenScreen/ChooseDishPanel/Window/CardsDish0"; }, {},
         "dishes[2].Card: the card \"KitchenScreen/ChooseDishPanel/Window/CardsDish0\" is not in the list"},
        {[](Json& j) { j["recept"][1]["Card"] = j["recept"][0]["Card"]; }, {},
         "recept[1].Card: the card name \"Recept_cottage_page\" is used twice"},
        {[](Json& j) { j["characterBonus"][5]["Index"] = 99; }, {},
         "characterBonus[5].Index: 99 is no character of the collection"},
        {[](Json& j) { j["characterBonus"][3]["Card"] = j["characterBonus"][2]["Card"]; }, {},
         "characterBonus[3].Card: the card name \"BonusCard_char_amarante\" is used by another bonus"},
        // Objects and the widgets the kitchen's steps need.
        {[](Json& j) { j["wiring"]["CookController"]["BlackPanel"] = "KitchenScreen/NoSuchPanel"; }, {},
         "wiring.CookController.BlackPanel: the kitchen (CookController) needs an object \"KitchenScreen/NoSuchPanel\""},
        {[](Json& j) { j["wiring"]["CookController"]["WarningText"] = "KitchenScreen/WarningPanel"; }, {},
         "wiring.CookController.WarningText: the kitchen (CookController) needs a text widget"},
        {{}, [](Json& s) { SceneObject(s, "KitchenScreen/StartPanel/StartMenuRightPanel/Viewport/RightPanelContent").erase("fitter"); },
         "wiring.CookController.RightPanelContent: the kitchen (CookController) needs a vertical size fitter"},
        {{}, [dial](Json& s) { SceneObject(s, dial + "Arrow")["name"] = "Needle"; },
         "wiring.CookController.Arrow: the kitchen (CookController) needs an object"},
        {[dial](Json& j) { j["wiring"]["CookController"]["Arrow"] = dial + "Zone0/GoodZone"; }, {},
         "wiring.CookController.Arrow: the timing zones only count an object named \"Arrow\""},
        {{}, [](Json& s) { SceneObject(s, "KitchenScreen/BuyCookPanel/Window/CountSlider")["slider"]["whole"] = false; },
         "wiring.BuyCookPanel.CountSlider: the kitchen's purchase panel (BuyCookPanel) needs a slider of whole numbers"},
        {[](Json& j) { j["wiring"]["BaffCookController"]["DescriptionBaff"] = "KitchenScreen/BlackPanel"; }, {},
         "wiring.BaffCookController.DescriptionBaff: the kitchen's bonus character (BaffCookController) needs a text"},
        // Sounds and clips.
        {[](Json& j) { j["sounds"]["Button"].erase(8); }, {}, "sounds.Button: needs exactly 9"},
        {[](Json& j) { j["sounds"]["DishSound"][1] = "kitchen_none"; }, {},
         "sounds.DishSound[1]: no sound \"kitchen_none\""},
        {{}, [](Json& s) { SceneObject(s, "KitchenScreen/Sounds/FryingSource")["sound"].erase("clip"); },
         "wiring.CookSoundController.FryingSource: the kitchen's sounds (CookSoundController) needs a looping"},
        {{}, [](Json& s) { SceneObject(s, "KitchenScreen/StartPanel/FilterPanel")["animation"]["clips"].erase(1); },
         "clips.FilterMenuCloseAnimation: the kitchen (CookController) needs the animation player of "
         "\"KitchenScreen/StartPanel/FilterPanel\" to hold the clip"},
        {{}, [](Json& s) { SceneObject(s, "KitchenScreen/PurchasePanel")["animation"] = {{"clips", {"BlackPanel"}}}; },
         "clips.PurchasePanelShake: the kitchen (CookController) needs the animation player of "
         "\"KitchenScreen/PurchasePanel\" to play \"PurchasePanelShake\" as its default clip"},
        // Zones.
        {[](Json& j) { j["zones"][1]["triggers"][0]["type"] = "Fine"; }, {},
         "zones[1].triggers[0].type: \"Fine\" is not \"Good\" or \"Best\""},
        {[dial](Json& j) { j["zones"][2]["triggers"][1]["object"] = dial + "Zone3/BestZone"; }, {},
         "zones[2].triggers[1].object: is not inside its zone set"},
        {[](Json& j) { j["zones"][0]["Zone"] = j["zones"][1]["Zone"]; }, {},
         "zones[0].Zone: must be the zone set of rarity One"},
        {[](Json& j) { j["dishes"][0]["Rotate"] = 60; }, {}, "dishes[0].Rotate: turns the zone"},
    };
    // The checks are EXPECTs, so one failing case doesn't hide the rest, and each prints its
    // expected text because the cases have no names.
    for (const Case& c : cases) {
        const std::string error = WireError(c.table, c.scene);
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test: it yields 0 or npos.
        EXPECT_EQ(error.rfind(file, 0), 0u) << "expected: " << c.expected << "\ngot: " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot: " << error;
    }
}

}  // namespace
}  // namespace wd
