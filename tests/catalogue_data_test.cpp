/*
 * Starts the game scene from its data tables and checks both outcomes: the tables as they are must
 * pass, and deliberately damaged ones must stop the start. For the second, a helper copies the
 * data to a temporary folder, changes one JSON table there, points the scene options at the copy
 * and returns the text of the DataError raised. Each case pairs a table and a change with a piece
 * of the message it should cause. The game's own data is left untouched, and no change carries
 * over to the next case.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace test_support;

// A copy of the game's data with one table changed, built as the game would.
std::string BuildWithChange(const std::string& table, const std::function<void(Json&)>& change) {
    // Declared first so that it outlives the scene start, which reads from the copy inside it.
    const TempFolder folder;
    const fs::path copy = CopyGameData(folder);
    const fs::path file = copy / "tables" / table;
    // The stream is a temporary that closes at the end of this statement, before the same file is
    // opened for writing.
    Json json = Json::parse(std::ifstream(file));
    change(json);
    // Also a temporary stream: it is flushed and closed here, so the start below reads the
    // complete changed table.
    std::ofstream(file) << json.dump(1);

    SceneOptions options = GameSceneOptions();
    options.dataDir = copy.string();
    // Stays empty when the scene starts without complaint. Exceptions other than DataError are not
    // caught and fail the test.
    std::string error;
    try {
        StartGameScene(options);
    } catch (const DataError& e) {
        error = e.what();
    }
    return error;
}

TEST(CatalogueData, TheGamesTablesMeetEveryRuleOfTheRoll) {
    const auto scene = StartGameScene(GameSceneOptions());
    const Controllers& game = scene->GetControllers();
    const CharactersSplash& catalogue = *game.charactersSplash;
    // The sizes are lower bounds, so the catalogue may grow. Rare and the standard positions are
    // compared exactly, and changing them in the tables means changing them here.
    EXPECT_GE(catalogue.fiveStarCharacters.size(), 16u);
    EXPECT_GE(catalogue.fourStarCharacters.size(), 12u);
    EXPECT_GE(catalogue.fiveStarWeapons.size(), 10u);
    EXPECT_GE(catalogue.fourStarWeapons.size(), 15u);
    EXPECT_GE(catalogue.threeStarWeapons.size(), 13u);
    EXPECT_GE(game.wish->banner1.size(), 10u);
    EXPECT_EQ(game.wish->Rare, 57);
    EXPECT_EQ(game.wish->StandardCharacterPositions, (std::vector<int>{7, 3, 10, 12, 13, 1}));
    // Every weapon type is there, catalysts among them.
    int types[5] = {};
    for (const auto* list : {&catalogue.threeStarWeapons, &catalogue.fourStarWeapons, &catalogue.fiveStarWeapons}) {
        for (const CharactersSplash::Weapon& w : *list) {
            // Slots 0 to 3 are bow, catalyst, claymore and polearm; a weapon with none of those
            // flags counts in slot 4.
            ++types[w.Bow ? 0 : w.Catalyst ? 1 : w.Claymore ? 2 : w.Polearm ? 3 : 4];
        }
    }
    for (int count : types) EXPECT_GT(count, 0);
    EXPECT_NO_THROW(game.wish->CheckTables());
}

TEST(CatalogueData, BrokenTablesStopTheStartWithTheFileAndTheEntry) {
    struct Case {
        const char* table;
        std::function<void(Json&)> change;
        // A fragment of the message, not all of it: some cases include the file path, others begin
        // at the entry.
        const char* expected;
    };
    // The changes cover duplicates, unknown names, short lists and numbers beyond either end of
    // their range. In the last case entry 4 receives the value of entry 1, which is 3, so the
    // message must name position 3 and both entries.
    const Case cases[] = {
        {"catalogue.json",
         [](Json& j) { j["fourStarWeapons"][2]["WeaponIdentificator"] = j["threeStarWeapons"][0]["WeaponIdentificator"]; },
         "data/tables/catalogue.json: fourStarWeapons[2].WeaponIdentificator: the identificator"},
        {"catalogue.json", [](Json& j) { j["fiveStarWeapons"][0]["type"] = "Spoon"; },
         "fiveStarWeapons[0].type: \"Spoon\" is not one of"},
        {"catalogue.json", [](Json& j) { j["fiveStarCharacters"][1]["Splash"] = "characters/nobody"; },
         "fiveStarCharacters[1].Splash: no picture \"characters/nobody\""},
        {"catalogue.json",
         [](Json& j) { j["fiveStarCharacters"] = Json::array({j["fiveStarCharacters"][0]}); },
         "fiveStarCharacters: needs at least 14"},
        {"banners.json", [](Json& j) { j["sets"][3]["banner1"][0] = j["sets"][3]["banner1"][1]; },
         "data/tables/banners.json: sets[3].banner1[0]: "},
        {"banners.json", [](Json& j) { j["sets"][0]["weaponBanner"] = Json::array({j["sets"][0]["weaponBanner"][0]}); },
         "sets[0].weaponBanner: needs 2 featured 5-star weapon"},
        {"banners.json", [](Json& j) { j["sets"][9]["banner2"][2] = "char_nobody"; },
         "sets[9].banner2[2]: no catalogue record \"char_nobody\""},
        {"banners.json", [](Json& j) { j["StandartBannerSize"] = 99; }, "StandartBannerSize: must be 1 to"},
        {"wish.json", [](Json& j) { j["Rare"] = 2000; }, "data/tables/wish.json: Rare: must be 0 to 1001"},
        {"wish.json", [](Json& j) { j["StandardCharacterPositions"][2] = 99; },
         "data/tables/wish.json: StandardCharacterPositions[2]: 99 is no position of fiveStarCharacters"},
        {"wish.json", [](Json& j) { j["StandardCharacterPositions"][0] = -1; },
         "StandardCharacterPositions[0]: -1 is no position of fiveStarCharacters"},
        {"wish.json", [](Json& j) { j["StandardCharacterPositions"].erase(5); },
         "data/tables/wish.json: StandardCharacterPositions: needs at least 6"},
        {"wish.json", [](Json& j) { j["StandardCharacterPositions"][4] = j["StandardCharacterPositions"][1]; },
         "StandardCharacterPositions[4]: position 3 is already at StandardCharacterPositions[1]"},
    };
    for (const Case& c : cases) {
        const std::string error = BuildWithChange(c.table, c.change);
        // A broken table that is accepted gives an empty text, which contains none of the expected
        // fragments, so it fails here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot: " << error;
    }
}

}  // namespace
}  // namespace wd
