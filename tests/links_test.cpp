// The links between the controllers: every reference a controller registers
// is set by the scene, and one left unset stops the start by name.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "scene/links.h"
#include "test_support.h"

namespace wd {
namespace {

using test_support::GameFixture;

// The start-up check's message with `reference` unlinked for a moment
// (empty when the check passes); the reference is linked back afterwards.
template <typename Target>
std::string MessageWithout(Engine& engine, Target*& reference) {
    // The parameter is a reference to the controller's own pointer field, so clearing it changes
    // the live game. The old value is kept to be put back.
    Target* const linked = reference;
    reference = nullptr;
    std::string message;
    try {
        // When the check passes nothing is thrown and the message stays empty, which the caller's
        // search for the field name then reports as a failure.
        CheckLinks(engine.Console());
    } catch (const DataError& error) {
        message = error.what();
    }
    // Runs after a passed and a refused check alike, since the DataError is swallowed above.
    // Without it the next row would start with two references missing.
    reference = linked;
    return message;
}

// Each row is checked twice: linked, the console must show the target controller, and unlinked,
// the start-up check must name the field. The names are then compared with the console's own list,
// so the table can neither miss a reference nor name one that is not registered.
TEST(Links, EachReferenceShowsItsControllerAndStopsTheStartWhenUnlinked) {
    GameFixture fixture;
    Engine& engine = fixture.engine();
    // The rows below keep references to fields of these controllers, so the fixture has to outlive
    // both tables.
    Controllers& c = fixture.game();
    struct Case {
        // The name under which the console knows the reference, as controller, dot, field. It is
        // also the text looked for in the error message.
        std::string field;
        std::string target;
        // Unlinks the field, runs the check and links it back when called. The std::function hides
        // the pointer type, so references to different controllers fit in one table.
        std::function<std::string()> without;
    };
    // Building a row changes nothing; it only wraps the field for later. The auto parameter is
    // deduced anew for each controller type.
    const auto without = [&engine](auto*& reference) {
        // Capturing the parameter by reference binds to the controller's field, not to a local of
        // the outer lambda, so the closure stays valid after that lambda has returned.
        return [&engine, &reference] { return MessageWithout(engine, reference); };
    };
    // The target column holds the name the console shows for the linked controller, which can
    // differ from the field: AdController shows InitAd, and languagesManager shows
    // LanguagesManager1.
    const std::vector<Case> cases = {
        {"MyMoney.banners", "Banners", without(c.myMoney->banners)},
        {"MyMoney.shopWish", "ShopWish", without(c.myMoney->shopWish)},
        {"Wish.banners", "Banners", without(c.wish->banners)},
        {"Wish.buttonController", "ButtonController", without(c.wish->buttonController)},
        {"Wish.myMoney", "MyMoney", without(c.wish->myMoney)},
        {"Wish.charactersSplash", "CharactersSplash", without(c.wish->charactersSplash)},
        {"Wish.collection", "Collection", without(c.wish->collection)},
        {"Wish.history", "History", without(c.wish->history)},
        {"Banners.myMoney", "MyMoney", without(c.banners->myMoney)},
        {"Banners.shopWish", "ShopWish", without(c.banners->shopWish)},
        {"Banners.buttonController", "ButtonController", without(c.banners->buttonController)},
        {"ShopWish.myMoney", "MyMoney", without(c.shopWish->myMoney)},
        {"ShopWish.buttonController", "ButtonController", without(c.shopWish->buttonController)},
        {"ShopWish.banners", "Banners", without(c.shopWish->banners)},
        {"CharactersSplash.wish", "Wish", without(c.charactersSplash->wish)},
        {"CharactersSplash.buttonController", "ButtonController", without(c.charactersSplash->buttonController)},
        {"CharactersSplash.collection", "Collection", without(c.charactersSplash->collection)},
        {"History.banners", "Banners", without(c.history->banners)},
        {"History.wish", "Wish", without(c.history->wish)},
        {"History.charactersSplash", "CharactersSplash", without(c.history->charactersSplash)},
        {"Collection.wish", "Wish", without(c.collection->wish)},
        {"Collection.charactersSplash", "CharactersSplash", without(c.collection->charactersSplash)},
        {"Collection.myMoney", "MyMoney", without(c.collection->myMoney)},
        {"Collection.baffCookController", "BaffCookController", without(c.collection->baffCookController)},
        {"ButtonController.shopWish", "ShopWish", without(c.buttonController->shopWish)},
        {"ButtonController.wish", "Wish", without(c.buttonController->wish)},
        {"ButtonController.charactersSplash", "CharactersSplash", without(c.buttonController->charactersSplash)},
        {"ButtonController.banners", "Banners", without(c.buttonController->banners)},
        {"ButtonController.myMoney", "MyMoney", without(c.buttonController->myMoney)},
        {"ButtonController.history", "History", without(c.buttonController->history)},
        {"ButtonController.collection", "Collection", without(c.buttonController->collection)},
        {"ButtonController.saveManager", "SaveManager", without(c.buttonController->saveManager)},
        {"ButtonController.AdController", "InitAd", without(c.buttonController->AdController)},
        {"ButtonController.cookController", "CookController", without(c.buttonController->cookController)},
        {"ButtonController.baffTimer", "BaffTimer", without(c.buttonController->baffTimer)},
        {"InitAd.myMoney", "MyMoney", without(c.initAd->myMoney)},
        {"LanguagesController.languagesManager", "LanguagesManager1", without(c.languagesController->languagesManager)},
        {"SaveManager.collection", "Collection", without(c.saveManager->collection)},
        {"SaveManager.myMoney", "MyMoney", without(c.saveManager->myMoney)},
        {"SaveManager.wish", "Wish", without(c.saveManager->wish)},
        {"SaveManager.banners", "Banners", without(c.saveManager->banners)},
        {"SaveManager.charactersSplash", "CharactersSplash", without(c.saveManager->charactersSplash)},
        {"SaveManager.languagesController", "LanguagesController", without(c.saveManager->languagesController)},
        {"SaveManager.languagesManager", "LanguagesManager1", without(c.saveManager->languagesManager)},
        {"SaveManager.shopWish", "ShopWish", without(c.saveManager->shopWish)},
        {"SaveManager.history", "History", without(c.saveManager->history)},
        {"SaveManager.buttonController", "ButtonController", without(c.saveManager->buttonController)},
        {"SaveManager.cookController", "CookController", without(c.saveManager->cookController)},
        {"SaveManager.buyCookPanel", "BuyCookPanel", without(c.saveManager->buyCookPanel)},
        {"CookController.buttonController", "ButtonController", without(c.cookController->buttonController)},
        {"CookController.baffCookController", "BaffCookController", without(c.cookController->baffCookController)},
        {"CookController.buyCookPanel", "BuyCookPanel", without(c.cookController->buyCookPanel)},
        {"CookController.myMoney", "MyMoney", without(c.cookController->myMoney)},
        {"CookController.cookSoundController", "CookSoundController", without(c.cookController->cookSoundController)},
        {"CookController.banners", "Banners", without(c.cookController->banners)},
        {"CookController.collection", "Collection", without(c.cookController->collection)},
        {"CookController.baffTimer", "BaffTimer", without(c.cookController->baffTimer)},
        {"CookController.AdController", "InitAd", without(c.cookController->AdController)},
        {"BuyCookPanel.cookController", "CookController", without(c.buyCookPanel->cookController)},
        {"BuyCookPanel.myMoney", "MyMoney", without(c.buyCookPanel->myMoney)},
        {"BuyCookPanel.cookSoundController", "CookSoundController", without(c.buyCookPanel->cookSoundController)},
        {"BaffCookController.cookController", "CookController", without(c.baffCookController->cookController)},
        {"BaffCookController.collection", "Collection", without(c.baffCookController->collection)},
        {"BaffTimer.cookController", "CookController", without(c.baffTimer->cookController)},
        {"BaffTimer.banners", "Banners", without(c.baffTimer->banners)},
        {"BaffTimer.wish", "Wish", without(c.baffTimer->wish)},
        {"BaffTimer.collection", "Collection", without(c.baffTimer->collection)},
        {"BaffTimer.myMoney", "MyMoney", without(c.baffTimer->myMoney)},
        {"BaffTimer.buttonController", "ButtonController", without(c.baffTimer->buttonController)},
        {"OddsPanel.wish", "Wish", without(c.oddsPanel->wish)},
        {"OddsPanel.banners", "Banners", without(c.oddsPanel->banners)},
        {"OddsPanel.charactersSplash", "CharactersSplash", without(c.oddsPanel->charactersSplash)},
        {"OddsPanel.languagesManager", "LanguagesManager1", without(c.oddsPanel->languagesManager)},
        {"OddsPanel.buttonController", "ButtonController", without(c.oddsPanel->buttonController)},
        {"Test.buttonController", "ButtonController", without(c.test->buttonController)},
        {"Test.charactersSplash", "CharactersSplash", without(c.test->charactersSplash)},
        {"Test.banners", "Banners", without(c.test->banners)},
    };
    // The cooking triggers get a table built at run time because their number comes from the
    // scene. Each name ends in the trigger's position, so the first is
    // CookTrigger.cookController0.
    std::vector<Case> zones;
    for (std::size_t i = 0; i < c.cookTriggers.size(); ++i) {
        zones.push_back({"CookTrigger.cookController" + std::to_string(i), "CookController",
                         without(c.cookTriggers[i]->cookController)});
    }
    const Automation& console = engine.Console();
    // Collects the names from both tables for the comparison with the registered references at the
    // end.
    std::set<std::string> listed;
    // With no triggers the loop below would skip this table without a word, so an empty one ends
    // the test here.
    ASSERT_FALSE(zones.empty());
    // Going through pointers lets one loop serve both tables without copying their rows.
    for (const std::vector<Case>* table : std::initializer_list<const std::vector<Case>*>{&cases, &zones}) {
        for (const Case& test : *table) {
            listed.insert(test.field);
            // Has to come before the unlinking call, as it describes the reference the way the
            // scene set it.
            EXPECT_EQ(console.Get(test.field), test.target) << test.field;
            const std::string message = test.without();
            // The words after the name matter for numbered fields: they keep cookController1 from
            // matching a message about cookController10.
            EXPECT_NE(message.find(test.field + " is not linked"), std::string::npos) << test.field << ": " << message;
        }
    }
    // A reference a controller registers later needs its row here too.
    const std::vector<std::string> registered = console.ReferenceNames();
    // Compared as sets, so order does not matter, but a difference in either direction fails: a
    // registered reference without a row, or a row whose name is not registered.
    EXPECT_EQ(listed, std::set<std::string>(registered.begin(), registered.end()));
    // Confirms that each call above put its reference back and that the scene leaves none unset.
    EXPECT_TRUE(console.UnlinkedReferences().empty());
}

TEST(Links, AReferenceCannotBeSetFromTheConsole) {
    GameFixture fixture;
    // Even null is refused, so the console cannot be used to unlink a controller while the game
    // runs.
    EXPECT_THROW(fixture.engine().Console().Set("Wish.banners", nullptr), AutomationError);
    // The refused call must also leave the link as it was; throwing after the change would fail
    // here.
    EXPECT_EQ(fixture.engine().Console().Get("Wish.banners"), "Banners");
}

TEST(Links, AReferenceLeftUnlinkedStopsTheStartNamingTheControllerAndTheField) {
    GameFixture fixture;
    Controllers& game = fixture.game();
    // As if the list in scene/links.cpp had lost these lines.
    game.wish->history = nullptr;
    // Two references in different controllers are missing at once, so the check has to gather its
    // findings instead of stopping at the first one.
    game.myMoney->banners = nullptr;
    try {
        CheckLinks(fixture.engine().Console());
        // Reached only if the check returns normally. FAIL records the failure and leaves the
        // test, so the last expectation is then skipped.
        FAIL() << "an unlinked reference was accepted";
    } catch (const DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("MyMoney.banners is not linked"), std::string::npos) << message;
        // Only the name is required for the second reference, which leaves the wording of the list
        // after the first one free.
        EXPECT_NE(message.find("Wish.history"), std::string::npos) << message;
        // The message must also point to the source file where the links are made, so whoever
        // reads it knows where to add the missing line.
        EXPECT_NE(message.find("scene/links.cpp"), std::string::npos) << message;
    }
    // The console reports an unset reference as null instead of throwing or giving an empty name.
    // Nothing is linked back here, because the fixture ends with this test.
    EXPECT_EQ(fixture.engine().Console().Get("Wish.history"), nullptr);
}

}  // namespace
}  // namespace wd
