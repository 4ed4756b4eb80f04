// The saved state: what the load restores and what a save writes (against
// the in-memory store), the banner pictures, clearing the progress, the
// translations of the history, the collection and the shop; the save file
// on disk (one transaction, damaged files moved aside, backups); and a real
// round trip through the program.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kitchen/cook_controller.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "records/history.h"
#include "save/save_file.h"
#include "save/save_manager.h"
#include "scene/game_scene.h"
#include "scene/links.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

// The game's own scene on an in-memory store, started as on a first run.
// A test presets keys in fixture.store and restarts the scene to load them,
// as the next run of the game would.
class SaveTest : public ::testing::Test {
protected:
    Engine& engine() { return fixture.engine(); }
    MemoryStore& store() { return fixture.store; }
    SaveManager& save() { return *fixture.game().saveManager; }
    MyMoney& money() { return *fixture.game().myMoney; }
    Wish& wish() { return *fixture.game().wish; }
    Banners& banners() { return *fixture.game().banners; }
    Collection& collection() { return *fixture.game().collection; }
    History& history() { return *fixture.game().history; }
    ShopWish& shop() { return *fixture.game().shopWish; }
    Dropdown& dropdown() { return *fixture.game().buttonController->LanguageChoose; }

    // The pictures shown, by name without their folder ("set0_kind0_en").
    static std::string Shown(const Picture* picture) {
        if (picture == nullptr) return "none";
        const std::string& name = picture->name;
        return name.substr(name.find('/') + 1);
    }
    std::string BigPicture() { return Shown(banners().Banner->GetImage()->picture); }
    std::string ButtonPicture(int kind) { return Shown(banners().ButtonBanner[static_cast<std::size_t>(kind)]->picture); }

    GameFixture fixture;
};

// --- the links ---------------------------------------------------------------------

// --- the load ------------------------------------------------------------------

TEST_F(SaveTest, AnEmptyStoreIsAFirstRun) {
    // The start on an empty store chose English and wrote nothing durable:
    // only the pause and quit save.
    EXPECT_EQ(store().All(), (std::map<std::string, StoreValue>{{"SelectedLanguage_", std::string("en")}}));
    EXPECT_EQ(store().SaveCount(), 0);
    EXPECT_EQ(dropdown().Value(), 0);
    EXPECT_EQ(ErrorLines(engine().Logger()), 0);

    // A load on an empty store keeps every value that has no key, but puts
    // back the language, the ingredients and the income factor. (The
    // dropdown's choice switches the game to Russian on the way.)
    dropdown().SetValue(1);
    store().DeleteAll();
    collection().Bonus = 2.5f;
    money().IngridientsMoney = 55;
    money().Aurelites = 1600;
    money().StandartGacha = 3;
    money().EventGacha = 4;
    wish().RareGarant = 1;
    wish().LegendaryGarant = 2;
    wish().LegendaryWeapon = 3;
    wish().StandartLegendary = 4;
    banners().BannerNumber = 1;
    for (Collection::Character& group : collection().characters) {
        for (Collection::ShablonCharacter& entry : group.characters) entry.ConstaText->text = "scene";
    }
    engine().Logger().Clear();
    save().Load();

    EXPECT_EQ(store().GetString(store_keys::kSelectedLanguage), "en");
    EXPECT_EQ(dropdown().Value(), 0);
    EXPECT_EQ(money().IngridientsMoney, 0);
    EXPECT_EQ(money().Aurelites, 1600);
    EXPECT_EQ(money().StandartGacha, 3);
    EXPECT_EQ(money().EventGacha, 4);
    EXPECT_EQ(wish().RareGarant, 1);
    EXPECT_EQ(wish().LegendaryGarant, 2);
    EXPECT_EQ(wish().LegendaryWeapon, 3);
    EXPECT_EQ(wish().StandartLegendary, 4);
    EXPECT_EQ(banners().BannerNumber, 1);
    for (const Collection::Character& group : collection().characters) {
        for (const Collection::ShablonCharacter& entry : group.characters) {
            EXPECT_TRUE(entry.Locked->ActiveSelf()) << entry.Name;
            EXPECT_EQ(entry.ConstaText->text, "scene") << entry.Name;
        }
    }
    EXPECT_TRUE(collection().weapons.FourStarWeapon[0].Locked->ActiveSelf());
    // The income is recomputed with the factor back at 1.
    EXPECT_FLOAT_EQ(collection().Bonus, 1.0f);
    EXPECT_EQ(collection().CharacterAurelites->text, "<color=#ABE22E>0</color> / min.");
    EXPECT_EQ(ErrorLines(engine().Logger()), 0) << engine().Logger().Lines().front().text;
    EXPECT_EQ(store().SaveCount(), 0);
}

TEST_F(SaveTest, StoredValuesGoBackIntoTheirFields) {
    const struct {
        const char* key;
        int value;
        std::function<int()> field;
    } cases[] = {
        {"MyAurelites", 12345, [this] { return money().Aurelites; }},
        {"StandartGacha", 7, [this] { return money().StandartGacha; }},
        {"EventGacha", 0, [this] { return money().EventGacha; }},
        {"MyIngridientsPoint", 42, [this] { return money().IngridientsMoney; }},
        {"RareGarant", 9, [this] { return wish().RareGarant; }},
        {"LegendaryGarant", 74, [this] { return wish().LegendaryGarant; }},
        {"LegendaryWeapon", 1, [this] { return wish().LegendaryWeapon; }},
        {"StandartLegendary", 70, [this] { return wish().StandartLegendary; }},
        {"BannerNumber", 1, [this] { return banners().BannerNumber; }},
    };
    for (const auto& c : cases) store().SetInt(c.key, c.value);
    fixture.Restart();
    for (const auto& c : cases) EXPECT_EQ(c.field(), c.value) << c.key;
    // The wallet display and the banner pictures follow at once.
    EXPECT_EQ(money().AurelitesCount->text, "12345");
    EXPECT_EQ(ButtonPicture(0), "set1_kind0_button_on");
}

TEST_F(SaveTest, OwnedEntriesComeBackWithLevelTextCoverAndDuplicateMark) {
    const struct {
        const char* what;
        std::string incomeKey;
        std::string levelKey;  // empty: no level stored
        int income;
        int level;
        std::function<Collection::ShablonCharacter*()> character;
        std::function<Collection::Shablon*()> weapon;
        const char* text;
        bool duplicate;
    } cases[] = {
        {"five-star character at C0", "CharacterPlusAurelites0Index1", "CharacterC_Count0Index1", 8, 0,
         [this] { return &collection().characters[0].characters[1]; }, nullptr, "C0", false},
        {"four-star character at C2", "CharacterPlusAurelites1Index0", "CharacterC_Count1Index0", 24, 2,
         [this] { return &collection().characters[1].characters[0]; }, nullptr, "C2", true},
        {"four-star weapon at P3", "FourWeaponPlusAurelites31", "FourWeaponC_Count31", 8, 3, nullptr,
         [this] { return &collection().weapons.FourStarWeapon[31]; }, "P3", true},
        {"five-star weapon without a level key", "FiveWeaponPlusAurelites0", "", 22, 0, nullptr,
         [this] { return &collection().weapons.FiveStarWeapon[0]; }, "P0", false},
    };
    for (const auto& c : cases) {
        store().SetInt(c.incomeKey, c.income);
        if (!c.levelKey.empty()) store().SetInt(c.levelKey, c.level);
    }
    // A level without its income key is not read: the entry stays unowned.
    store().SetInt("CharacterC_Count1Index1", 5);
    fixture.Restart();

    for (const auto& c : cases) {
        const auto check = [&c](const auto& e) {
            EXPECT_EQ(e.PlusAurelites, c.income) << c.what;
            EXPECT_EQ(e.C, c.level) << c.what;
            EXPECT_EQ(e.ConstaText->text, c.text) << c.what;
            EXPECT_FALSE(e.Locked->ActiveSelf()) << c.what;
            EXPECT_EQ(e.Dublicate, c.duplicate) << c.what;
        };
        if (c.character) {
            check(*c.character());
        } else {
            check(*c.weapon());
        }
    }
    const Collection::ShablonCharacter& unowned = collection().characters[1].characters[1];
    EXPECT_EQ(unowned.C, 0);
    EXPECT_TRUE(unowned.Locked->ActiveSelf());
    // The income totals are those of the restored entries.
    EXPECT_EQ(collection().CharacterPlusAurelites, 8 + 24);
    EXPECT_EQ(collection().WeaponPlusAurelites, 8 + 22);
}

TEST_F(SaveTest, KeysBeyondTheTablesAndOfTheWrongKindAreLeftAlone) {
    // The game has 16 five-star characters and 45 four-star weapon entries.
    store().SetInt("CharacterPlusAurelites0Index16", 8);  // no such entry any more
    store().SetInt("FourWeaponPlusAurelites45", 16);
    store().SetString("MyAurelites", "lots");  // text where a number belongs
    fixture.Restart();
    EXPECT_EQ(money().Aurelites, 16000);  // what a new player starts with
    EXPECT_TRUE(engine().Logger().Contains("MyAurelites"));
    ASSERT_TRUE(save().Save());
    EXPECT_EQ(store().GetInt("CharacterPlusAurelites0Index16"), 8);
    EXPECT_EQ(store().GetInt("FourWeaponPlusAurelites45"), 16);
}

// Values no game can reach (a wallet below 0, a counter past its pity, a
// level past the top, an owned entry without income) are named in the log
// and not loaded; the scene's values stay.
TEST_F(SaveTest, ValuesTheGameCannotHaveAreLoggedAndNotLoaded) {
    store().SetInt(store_keys::kAurelites, -5);
    store().SetInt(store_keys::kLegendaryGarant, 1000);
    store().SetInt(store_keys::FourWeaponPlusAurelites(30), 8);
    store().SetInt(store_keys::FourWeaponLevel(30), 9);
    store().SetInt(store_keys::CharacterPlusAurelites(1, 0), 0);
    store().SetInt(store_keys::kStandartLegendary, 70);  // the last one before the pity: kept
    fixture.Restart();
    EXPECT_EQ(money().Aurelites, 16000);
    EXPECT_EQ(wish().LegendaryGarant, 0);
    EXPECT_EQ(wish().StandartLegendary, 70);
    EXPECT_EQ(collection().weapons.FourStarWeapon[30].C, 0);
    EXPECT_EQ(collection().weapons.FourStarWeapon[30].PlusAurelites, 8);
    EXPECT_TRUE(collection().characters[1].characters[0].Locked->ActiveSelf());
    EXPECT_EQ(ErrorLines(engine().Logger()), 4);
    for (const char* key : {"MyAurelites", "LegendaryGarant", "FourWeaponC_Count30", "CharacterPlusAurelites1Index0"}) {
        EXPECT_TRUE(engine().Logger().Contains(std::string("\"") + key + "\"")) << key;
    }
}

// Amounts at the top of their range, as a save may hold them, stay there:
// the income sums, the wallet plus a payment and the 5-star threshold never
// wrap to a negative amount that the next save would keep.
TEST_F(SaveTest, AmountsNearTheTopStopThereInsteadOfWrapping) {
    constexpr int kTop = std::numeric_limits<int>::max();
    store().SetInt(store_keys::CharacterPlusAurelites(0, 0), kTop - 5);
    store().SetInt(store_keys::CharacterPlusAurelites(1, 0), kTop - 5);
    store().SetInt(store_keys::FourWeaponPlusAurelites(30), kTop);
    store().SetInt(store_keys::FiveWeaponPlusAurelites(0), 22);
    store().SetInt(store_keys::kAurelites, kTop - 100);
    fixture.Restart();
    EXPECT_EQ(collection().CharacterPlusAurelites, kTop);
    EXPECT_EQ(collection().WeaponPlusAurelites, kTop);
    EXPECT_EQ(collection().CharacterAurelites->text.find('-'), std::string::npos) << collection().CharacterAurelites->text;
    EXPECT_EQ(collection().WeaponAurelites->text.find('-'), std::string::npos) << collection().WeaponAurelites->text;
    engine().Advance(9.5);  // the first payment
    EXPECT_EQ(money().Aurelites, kTop);
    ASSERT_TRUE(save().Save());
    EXPECT_EQ(store().GetInt(store_keys::kAurelites), kTop);

    const struct {
        int counter;
        int bonus;
        int threshold;
    } thresholds[] = {{89, 0, 5 * 89 - 60}, {kTop, 0, kTop}, {89, kTop, kTop}, {0, kTop, kTop}, {kTop, kTop, kTop}};
    for (const auto& t : thresholds) {
        EXPECT_EQ(Wish::Threshold(t.counter, t.bonus), t.threshold) << t.counter << " " << t.bonus;
    }
}

TEST_F(SaveTest, ABannerSetOutsideTheTableFallsBackToTheScenesWithALogLine) {
    // The game has 10 banner sets.
    for (const int stored : {10, -1, 1000}) {
        store().SetInt(store_keys::kBannerNumber, stored);
        fixture.Restart();
        EXPECT_EQ(banners().BannerNumber, 0) << stored;
        EXPECT_TRUE(engine().Logger().Contains("The saved banner set " + std::to_string(stored) +
                                               " is not one of the 10 banner sets: banner set 0 is shown instead"))
            << stored;
        EXPECT_EQ(ErrorLines(engine().Logger()), 1) << stored;

        // A later load leaves the set that is shown as it is.
        banners().BannerNumber = 1;
        engine().Logger().Clear();
        save().Load();
        EXPECT_EQ(banners().BannerNumber, 1) << stored;
        EXPECT_TRUE(engine().Logger().Contains("banner set 1 is shown instead")) << stored;
        EXPECT_EQ(ErrorLines(engine().Logger()), 1) << stored;
    }
}

TEST_F(SaveTest, StoredRussianShowsRussianTextsDropdownAndBanners) {
    store().SetString(store_keys::kSelectedLanguage, "ru");
    fixture.Restart();
    EXPECT_EQ(dropdown().Value(), 1);
    EXPECT_EQ(money().WishOne, "Одно желание");
    EXPECT_EQ(BigPicture(), "set0_kind0_ru");
    EXPECT_EQ(store().GetString(store_keys::kSelectedLanguage), "ru");

    // Showing the stored choice is not a choice of the player: the
    // dropdown's listeners are not told.
    int commands = 0;
    dropdown().onValueChanged.push_back([&commands](int) { ++commands; });
    store().SetString(store_keys::kSelectedLanguage, "en");
    save().Load();
    EXPECT_EQ(dropdown().Value(), 0);
    EXPECT_EQ(commands, 0);
}

// --- the banner pictures -----------------------------------------------------------

TEST_F(SaveTest, BannersUpdateShowsTheCurrentSetInTheStoredLanguage) {
    const Picture untouched{"untouched", "", 1, 1};
    const struct {
        const char* language;
        int set;
        int kind;
        const char* big;
        std::vector<std::string> buttons;
    } cases[] = {
        {"en", 0, 0, "set0_kind0_en",
         {"set0_kind0_button_on", "set0_kind1_button_off", "set0_kind2_button_off", "standard_button_off"}},
        {"ru", 1, 2, "set1_kind2_ru",
         {"set1_kind0_button_off", "set1_kind1_button_off", "set1_kind2_button_on", "standard_button_off"}},
        {"en", 1, 3, "standard_en",
         {"set1_kind0_button_off", "set1_kind1_button_off", "set1_kind2_button_off", "standard_button_on"}},
        {"ru", 0, 3, "standard_ru",
         {"set0_kind0_button_off", "set0_kind1_button_off", "set0_kind2_button_off", "standard_button_on"}},
        // Any other language changes the buttons only.
        {"de", 1, 1, "untouched",
         {"set1_kind0_button_off", "set1_kind1_button_on", "set1_kind2_button_off", "standard_button_off"}},
    };
    for (const auto& c : cases) {
        store().SetString(store_keys::kSelectedLanguage, c.language);
        banners().BannerNumber = c.set;
        banners().ButtonNumber = c.kind;
        banners().Banner->GetImage()->picture = &untouched;
        save().BannersUpdate();
        EXPECT_EQ(BigPicture(), c.big) << c.language << " " << c.set << " " << c.kind;
        for (int kind = 0; kind < 4; ++kind) {
            EXPECT_EQ(ButtonPicture(kind), c.buttons[static_cast<std::size_t>(kind)])
                << c.language << " " << c.set << " " << c.kind << " button " << kind;
        }
    }
}

// --- saving ----------------------------------------------------------------------------

TEST_F(SaveTest, SaveWritesEveryValueAndOnlyOwnedEntries) {
    money().Aurelites = 320;
    money().StandartGacha = 11;
    money().EventGacha = 12;
    money().IngridientsMoney = 5;
    wish().RareGarant = 6;
    wish().LegendaryGarant = 61;
    wish().LegendaryWeapon = 1;
    wish().StandartLegendary = 33;
    banners().BannerNumber = 1;
    collection().characters[1].characters[1].PlusAurelites = 16;
    collection().characters[1].characters[1].C = 1;
    collection().weapons.FourStarWeapon[30].PlusAurelites = 8;
    collection().weapons.FiveStarWeapon[0].PlusAurelites = 66;
    collection().weapons.FiveStarWeapon[0].C = 2;
    CookController& kitchen = *fixture.game().cookController;
    kitchen.dishes[4].countDishes.BestDish = 2;
    kitchen.dishes[4].countDishes.BadDish = 1;
    kitchen.dishes[5].Unlocked = true;
    kitchen.ingridients[3].count = 7;
    kitchen.recept[2].Count = 1;
    ASSERT_TRUE(save().Save());

    std::map<std::string, StoreValue> expected = {
        {"SelectedLanguage_", std::string("en")},
        {"MyAurelites", 320LL},
        {"StandartGacha", 11LL},
        {"EventGacha", 12LL},
        {"MyIngridientsPoint", 5LL},
        {"RareGarant", 6LL},
        {"LegendaryGarant", 61LL},
        {"LegendaryWeapon", 1LL},
        {"StandartLegendary", 33LL},
        {"BannerNumber", 1LL},
        {"CharacterPlusAurelites1Index1", 16LL},
        {"CharacterC_Count1Index1", 1LL},
        {"FourWeaponPlusAurelites30", 8LL},
        {"FourWeaponC_Count30", 0LL},
        {"FiveWeaponPlusAurelites0", 66LL},
        {"FiveWeaponC_Count0", 2LL},
    };
    // Every dish's three counts, zeros included; the unlocked mark only for
    // unlocked dishes (the first three are unlocked at a first start).
    for (std::size_t d = 0; d < kitchen.dishes.size(); ++d) {
        const std::string dish = "DishesCount" + std::to_string(d);
        expected[dish + "Bad"] = d == 4 ? 1LL : 0LL;
        expected[dish + "Good"] = 0LL;
        expected[dish + "Best"] = d == 4 ? 2LL : 0LL;
        if (d <= 2 || d == 5) expected["DishesUnlocked" + std::to_string(d)] = 1LL;
    }
    for (std::size_t i = 0; i < kitchen.ingridients.size(); ++i) {
        expected["IngridientsCount" + std::to_string(i)] = i == 3 ? 7LL : 0LL;
    }
    for (std::size_t r = 0; r < kitchen.recept.size(); ++r) {
        expected["ReceptsCount" + std::to_string(r)] = r == 2 ? 1LL : 0LL;
    }
    EXPECT_EQ(store().All(), expected);
    EXPECT_EQ(store().SaveCount(), 1);
}

TEST(SaveNotifications, PauseAndQuitSaveOnceTheLoadRanAndResumeWritesNothing) {
    // The game's scene, built but not started: nothing is loaded yet.
    MemoryStore store;
    const std::unique_ptr<GameScene> scene = GameScene::Build(GameSceneOptions(&store, 1));
    Engine& engine = scene->GetEngine();
    engine.Logger().echoToStderr = false;
    engine.NotifyPause();
    EXPECT_EQ(store.SaveCount(), 0) << "before the load there is nothing to save";
    engine.NotifyResume();

    scene->Start();
    MyMoney& money = *scene->GetControllers().myMoney;
    money.Aurelites = 77;
    engine.NotifyPause();
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.GetInt("MyAurelites"), 77);
    engine.NotifyResume();
    EXPECT_EQ(store.SaveCount(), 1);
    engine.NotifyPause();
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.GetInt("MyAurelites"), 77);
    money.Aurelites = 78;
    engine.NotifyQuit();
    EXPECT_EQ(store.SaveCount(), 3);
    EXPECT_EQ(store.GetInt("MyAurelites"), 78);
    // A second load does not make the notifications save twice.
    scene->GetControllers().saveManager->Load();
    engine.NotifyQuit();
    EXPECT_EQ(store.SaveCount(), 4);
}

TEST_F(SaveTest, ASavedGameLoadsBackIntoAFreshScene) {
    money().Aurelites = 999;
    wish().LegendaryGarant = 40;
    banners().BannerNumber = 1;
    Collection::ShablonCharacter& owned = collection().characters[0].characters[0];
    owned.PlusAurelites = 8 * 8;
    owned.C = 6;
    store().SetString(store_keys::kSelectedLanguage, "ru");
    engine().NotifyQuit();

    fixture.Restart();
    EXPECT_EQ(money().Aurelites, 999);
    EXPECT_EQ(wish().LegendaryGarant, 40);
    EXPECT_EQ(banners().BannerNumber, 1);
    const Collection::ShablonCharacter& loaded = collection().characters[0].characters[0];
    EXPECT_EQ(loaded.C, 6);
    EXPECT_EQ(loaded.PlusAurelites, 64);
    EXPECT_TRUE(loaded.Dublicate);
    EXPECT_EQ(store().GetString(store_keys::kSelectedLanguage), "ru");
}

TEST_F(SaveTest, ClearingProgressEmptiesTheStoreAndRebuildsWithoutSaving) {
    store().SetInt(store_keys::kRated, 1);
    ASSERT_TRUE(save().Save());
    save().ClearProgress();
    EXPECT_TRUE(store().All().empty());
    EXPECT_EQ(store().SaveCount(), 2) << "the empty store is made durable";
    EXPECT_TRUE(engine().ReloadRequested());
    // The old scene's quit before the rebuild writes nothing back.
    engine().NotifyQuit();
    EXPECT_TRUE(store().All().empty());
}

// --- the translations of the history, the collection and the shop ---------------------

TEST_F(SaveTest, LanguageReachesHistoryCollectionAndShop) {
    const struct {
        const char* language;
        std::vector<std::string> history;
        const char* standardWish;
        const char* eventWish;
        const char* min;
        const char* fiveStarCharacter1;
        const char* fourStarCharacter0;
        const char* fiveStarWeapon0;
        const char* fourStarWeapon0;
        const char* fourStarWeapon1;
    } cases[] = {
        {"ru", {"Желание события персонажа", "Стандартное желание", "Желание события оружия"},
         "Стандартное желание", "Событийное желание", "мин", "Корвейн", "Тиббет", "Рассекатель зари",
         "Серебряная клятва", "Лук песни ветра"},
        {"en", {"Character Event Wish", "Standard Wish", "Weapon Event Wish"}, "Standard Wish", "Event Wish",
         "min", "Corvane", "Tibbet", "Dawnsplitter", "Silver Oath", "Windsong Bow"},
    };
    for (const auto& c : cases) {
        store().SetString(store_keys::kSelectedLanguage, c.language);
        save().LoadTranslate();
        EXPECT_EQ(history().Wish, c.history) << c.language;
        EXPECT_EQ(shop().StandartWishName, c.standardWish);
        EXPECT_EQ(shop().EventWishName, c.eventWish);
        EXPECT_EQ(collection().Min, c.min);
        EXPECT_EQ(collection().characters[0].characters[1].Name, c.fiveStarCharacter1);
        EXPECT_EQ(collection().characters[1].characters[0].Name, c.fourStarCharacter0);
        EXPECT_EQ(collection().weapons.FiveStarWeapon[0].Name, c.fiveStarWeapon0);
        // The collection's own four-star weapons keep their names; the ones
        // after them take the catalogue's from position 0.
        EXPECT_EQ(collection().weapons.FourStarWeapon[0].Name, "Wayworn Saber");
        EXPECT_EQ(collection().weapons.FourStarWeapon[29].Name, "Retired Zweihander");
        EXPECT_EQ(collection().weapons.FourStarWeapon[30].Name, c.fourStarWeapon0);
        EXPECT_EQ(collection().weapons.FourStarWeapon[31].Name, c.fourStarWeapon1);
    }
    EXPECT_EQ(ErrorLines(engine().Logger()), 0) << engine().Logger().Lines().front().text;
}

// --- the save file on disk ------------------------------------------------------------

const auto kNoon = std::chrono::system_clock::from_time_t(1700000000);

TEST(SaveFile, ASaveCutOffHalfWayLeavesThePreviousSaveWhole) {
    TempFolder folder;
    const std::string path = (folder.Path() / "save.db").string();
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
        const std::unique_ptr<GameScene> scene = StartGameScene(GameSceneOptions(store.get(), 1));
        MyMoney& money = *scene->GetControllers().myMoney;
        Wish& wish = *scene->GetControllers().wish;
        SaveManager& save = *scene->GetControllers().saveManager;
        money.Aurelites = 100;
        wish.RareGarant = 3;
        ASSERT_TRUE(save.Save());
        money.Aurelites = 200;
        wish.RareGarant = 4;
        store->SetInt("SomethingNew", 1);
        save.Save();  // into the store's memory...
        store->SetInt("MyAurelites", 300);
        store->SimulateInterruptedSave(2);  // ...and a second save killed half-way
    }
    const std::unique_ptr<SqliteStore> reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("MyAurelites"), 200);
    EXPECT_EQ(reopened->GetInt("RareGarant"), 4);
    EXPECT_EQ(reopened->GetInt("SomethingNew"), 1);
}

TEST(SaveFile, DamagedOrForeignFilesAreMovedAsideAndTheGameStartsAfresh) {
    const std::string garbage(4096, '\x5a');
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"garbage", [&garbage](const std::string& path) { std::ofstream(path, std::ios::binary) << garbage; }},
        {"another program's database",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = (folder.Path() / "save.db").string();
        c.make(path);
        const std::string before = ReadFile(path);

        OpenedSave opened = OpenSaveFile(path, kNoon);
        ASSERT_NE(opened.store, nullptr) << c.what;
        EXPECT_FALSE(opened.error.empty()) << c.what;
        EXPECT_NE(opened.error.find(opened.movedTo), std::string::npos) << c.what << ": " << opened.error;
        EXPECT_EQ(opened.movedTo, DamagedSaveName(path, kNoon).substr(0, opened.movedTo.size())) << c.what;
        EXPECT_NE(opened.movedTo.find("save.db.damaged-2023111"), std::string::npos) << opened.movedTo;
        EXPECT_EQ(ReadFile(opened.movedTo), before) << c.what << ": the damaged file is kept as it was";
        // A first run, and its saves work.
        EXPECT_TRUE(opened.store->All().empty()) << c.what;
        opened.store->SetInt("MyAurelites", 5);
        EXPECT_TRUE(opened.store->Save()) << c.what;
        opened.store.reset();
        EXPECT_EQ(SqliteStore::Open(path)->GetInt("MyAurelites"), 5) << c.what;

        // Damaged again in the same second: a second name, the first kept.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << garbage;
        const OpenedSave again = OpenSaveFile(path, kNoon);
        EXPECT_EQ(again.movedTo, opened.movedTo + "-2") << c.what;
        EXPECT_EQ(ReadFile(opened.movedTo), before) << c.what;
    }
}


TEST(SaveFile, ASaveThatCannotBeWrittenIsAnErrorAndTheGameGoesOn) {
    const struct {
        const char* what;
        // The store to play with, on a save file in `folder` that cannot be written.
        std::function<std::unique_ptr<KeyValueStore>(const TempFolder& folder)> open;
    } cases[] = {
        {"a folder that cannot be made",
         [](const TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
             folder.Write("plain-file", "x");
             // The save's folder would have to be made inside a plain file.
             OpenedSave opened = OpenSaveFile((folder.Path() / "plain-file" / "save.db").string(), kNoon);
             EXPECT_FALSE(opened.error.empty());
             EXPECT_TRUE(opened.movedTo.empty());
             EXPECT_EQ(ReadFile(folder.Path() / "plain-file"), "x");
             return std::move(opened.store);
         }},
        {"a save folder that vanished",
         [](const TempFolder& folder) -> std::unique_ptr<KeyValueStore> {
             const fs::path inner = folder.Path() / "inner";
             std::unique_ptr<SqliteStore> store = SqliteStore::Open((inner / "save.db").string());
             fs::remove_all(inner);
             return store;
         }},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        const std::unique_ptr<KeyValueStore> store = c.open(folder);
        ASSERT_NE(store, nullptr) << c.what;
        const std::unique_ptr<GameScene> scene = StartGameScene(GameSceneOptions(store.get(), 1));
        Engine& engine = scene->GetEngine();
        scene->GetControllers().myMoney->Aurelites = 5;
        engine.NotifyQuit();
        EXPECT_EQ(ErrorLines(engine.Logger()), 1) << c.what << ": the failed save";
        EXPECT_TRUE(engine.Logger().Contains("could not be saved")) << c.what;
        EXPECT_FALSE(scene->GetControllers().saveManager->Save()) << c.what;
        // The game still holds the values.
        EXPECT_EQ(store->GetInt("MyAurelites"), 5) << c.what;
    }
}

// Files that are not this process's to touch: a lock that another program
// keeps on the file, another copy of the game that owns it, a save from a
// newer version. None of them is damage: the file is refused exactly as it
// is, nothing is moved aside, and once the other party is gone it opens.
TEST(SaveFile, AFileInUseLockedOrFromANewerVersionIsRefusedAndLeftAsItIs) {
    const struct {
        const char* what;
        const char* says;
        // Makes the file unavailable; the returned call makes it available again.
        std::function<std::function<void()>(const std::string& path)> block;
    } cases[] = {
        {"locked by another program", "locked by another program",
         [](const std::string& path) -> std::function<void()> {
             sqlite3* db = nullptr;
             EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
             return [db] {
                 sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
             };
         }},
        {"owned by another copy of the game", "in use by another copy of the game",
         [](const std::string& path) -> std::function<void()> {
             auto other = std::make_shared<OpenedSave>(OpenSaveFile(path, kNoon));
             EXPECT_NE(other->store, nullptr);
             return [other] { other->store.reset(); };
         }},
        {"from a newer version", "newer version",
         [](const std::string& path) -> std::function<void()> {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "UPDATE meta SET value = '2' WHERE name = 'version'", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return [path] {
                 sqlite3* again = nullptr;
                 sqlite3_open(path.c_str(), &again);
                 sqlite3_exec(again, "UPDATE meta SET value = '1' WHERE name = 'version'", nullptr, nullptr, nullptr);
                 sqlite3_close(again);
             };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder / "save.db";
        {
            std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
            store->SetInt("MyAurelites", 777);
            ASSERT_TRUE(store->Save());
        }
        const std::function<void()> release = c.block(path);
        const std::string before = ReadFile(path);

        const OpenedSave refused = OpenSaveFile(path, kNoon, std::chrono::milliseconds(50));
        EXPECT_TRUE(refused.refused);
        EXPECT_EQ(refused.store, nullptr);
        EXPECT_NE(refused.error.find(path), std::string::npos) << refused.error;
        EXPECT_NE(refused.error.find(c.says), std::string::npos) << refused.error;
        EXPECT_TRUE(refused.movedTo.empty());
        EXPECT_EQ(ReadFile(path), before);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        }

        release();
        const OpenedSave opened = OpenSaveFile(path, kNoon, std::chrono::milliseconds(50));
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_TRUE(opened.error.empty()) << opened.error;
        EXPECT_EQ(opened.store->GetInt("MyAurelites"), 777);
    }
}

// The ownership dies with its process, even one killed outright: the child
// owns the save until it is killed, and then the save is free at once.
TEST(SaveFile, TheOwnershipOfASaveEndsWithAKilledProcess) {
    TempFolder folder;
    const std::string path = folder / "save.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const OpenedSave owned = OpenSaveFile(path, kNoon);
        const char byte = owned.store != nullptr ? 'y' : 'n';
        static_cast<void>(write(ready[1], &byte, 1));
        for (;;) pause();
    }
    char byte = 0;
    const bool owned = read(ready[0], &byte, 1) == 1 && byte == 'y';
    const OpenedSave whileOwned = OpenSaveFile(path, kNoon);
    // Killed whatever was seen, so that no child outlives the test.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(owned) << "the child could not open the save";
    EXPECT_TRUE(whileOwned.refused) << whileOwned.error;

    const OpenedSave afterwards = OpenSaveFile(path, kNoon);
    EXPECT_FALSE(afterwards.refused) << afterwards.error;
    EXPECT_NE(afterwards.store, nullptr);
}

// Rows of the save file with text where a whole number belongs, in the value
// or in the kind (edited by hand, or written by some other tool), are named
// in the log and loaded as nothing, not as 0: the wallet keeps what a new
// player has.
TEST(SaveFile, AValueOfTheWrongTypeInTheFileIsLoggedAndTheDefaultKept) {
    TempFolder folder;
    const std::string path = folder / "save.db";
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
        store->SetInt("MyAurelites", 5);
        store->SetInt("EventGacha", 3);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET int_value = 'lots' WHERE key = 'MyAurelites';"
                               "UPDATE kv SET kind = 'number' WHERE key = 'EventGacha'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
    const std::unique_ptr<GameScene> scene = StartGameScene(GameSceneOptions(store.get(), 1));
    EXPECT_EQ(scene->GetControllers().myMoney->Aurelites, 16000);
    EXPECT_EQ(scene->GetControllers().myMoney->EventGacha, 20);
    EXPECT_EQ(ErrorLines(scene->GetEngine().Logger()), 2);
    EXPECT_TRUE(scene->GetEngine().Logger().Contains("\"MyAurelites\""));
    EXPECT_TRUE(scene->GetEngine().Logger().Contains("\"EventGacha\""));
}

// --- backups ------------------------------------------------------------------------------

TEST(SaveBackup, EveryKeyRoundTrips) {
    const std::map<std::string, StoreValue> values = {
        {"SelectedLanguage_", std::string("ru")}, {"MyAurelites", 2147483647LL},
        {"RareGarant", 12LL}, {"CharacterPlusAurelites1Index12", 8LL}, {"Rated", 1LL},
        {"SomeLaterKey", -3LL}};
    EXPECT_EQ(ReadBackup(BackupText(values)), values);
    EXPECT_TRUE(ReadBackup(BackupText({})).empty());
}

TEST(SaveBackup, AnythingElseIsRefusedSayingWhy) {
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "not JSON"},
        {"SQLite format 3", "not JSON"},
        {R"([1, 2])", "not a save backup"},
        {R"({"keys": {}})", "not a save backup"},
        {R"({"format": "other", "version": 1, "keys": {}})", "not a save backup"},
        {R"({"format": "wishes-dishes-save", "keys": {}})", "version"},
        {R"({"format": "wishes-dishes-save", "version": 2, "keys": {}})", "newer version"},
        {R"({"format": "wishes-dishes-save", "version": 1})", "keys"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": [], "x": 1})", "unknown entry"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"MyAurelites": "10"}})", "MyAurelites"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"MyAurelites": 1.5}})", "MyAurelites"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"MyAurelites": 99999999999}})",
         "out of range"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"MyAurelites": 18446744073709551615}})",
         "MyAurelites"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"SelectedLanguage_": "de"}})", "\"en\""},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"My Aurelites": 1}})", "My Aurelites"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"": 1}})", "not a key"},
        // Values the game never has.
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"MyAurelites": -1}})",
         "\"MyAurelites\" holds -1, which the game never has: it must be 0 or more"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"LegendaryGarant": 90}})",
         "\"LegendaryGarant\" holds 90, which the game never has: it must be from 0 to 89"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"StandartLegendary": 71}})", "from 0 to 70"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"RareGarant": -2}})", "RareGarant"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"FourWeaponC_Count3": 7}})",
         "\"FourWeaponC_Count3\" holds 7, which the game never has: it must be from 0 to 6"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"CharacterPlusAurelites1Index12": 0}})",
         "it must be 1 or more"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"DishesCount2Best": -4}})", "DishesCount2Best"},
        {R"({"format": "wishes-dishes-save", "version": 1, "keys": {"Rated": 2}})", "it must be 1"},
    };
    for (const auto& c : cases) {
        try {
            ReadBackup(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const BackupError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
}

// Backups made to break the reader: each is refused with a short message
// that shows what it quotes escaped.
TEST(SaveBackup, CraftedBackupsAreRefusedWithAShortPrintableMessage) {
    const std::string head = R"({"format": "wishes-dishes-save", "version": 1, "keys": )";
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "[";
    for (int i = 0; i < 100'000; ++i) deep += "]";
    const std::string huge(10'000'000, 'x');
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {head + R"({"MyAurelites": )" + deep + "}}", "nest more than 100 deep"},
        {deep, "nest more than 100 deep"},
        {head + R"({"MyAurelites": 10, "MyAurelites": 99999}})", "keys: the key \"MyAurelites\" is there twice"},
        {R"({"format": "wishes-dishes-save", "version": 1, "version": 2, "keys": {}})", "\"version\" is there twice"},
        {head + R"({"MyAurelites": ")" + huge + "\"}}", "must hold a whole number"},
        {head + "{\"" + huge + "\": 1}}", "bytes in all"},
        {head + R"({"Evil\u001b]0;owned\u0007": 1}})", "the key \"Evil\\x1b]0;owned\\x07\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            ReadBackup(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const BackupError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message.substr(0, 500);
            EXPECT_LT(message.size(), 300u) << message.substr(0, 500);
            EXPECT_EQ(message.find('\x1b'), std::string::npos);
        }
    }
}

// --- the real game ---------------------------------------------------------------------------

// The game's own scene on a fresh store: every text the load reads must be
// in both language files.
TEST(GameSave, TheGamesScenesLoadInBothLanguagesWithoutAMissingText) {
    for (const char* language : {"en", "ru"}) {
        GameFixture fixture;
        fixture.store.SetString(store_keys::kSelectedLanguage, language);
        fixture.Restart();
        for (const Log::Line& line : fixture.engine().Logger().Lines()) {
            EXPECT_NE(line.level, LogLevel::Error) << language << ": " << line.text;
        }
    }
}

// --- the program, run twice on one save file -------------------------------------------

class SavedProgramTest : public ::testing::Test {
protected:
    // Runs the program with `args` (already quoted for the shell), no display.
    ProgramRun Run(const std::string& args) const { return RunProgram(folder.Path(), args); }
    // Runs a console script on the test's save file.
    ProgramRun Console(const std::string& script) const {
        const fs::path file = folder.Path() / "script.txt";
        std::ofstream(file) << script;
        return Run(Save() + "--seed 1 --console '" + file.string() + "'");
    }
    std::string Save() const { return "--save '" + (folder.Path() / "save.db").string() + "' "; }
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    TempFolder folder;
};

// What the second run must find again: every saved value, read the same way.
constexpr const char* kSavedState =
    "get MyMoney.Aurelites\n"
    "get MyMoney.EventGacha\n"
    "get MyMoney.StandartGacha\n"
    "get Wish.RareGarant\n"
    "get Wish.LegendaryGarant\n"
    "get Wish.LegendaryWeapon\n"
    "get Wish.StandartLegendary\n"
    "get Banners.BannerNumber\n"
    "get ButtonController.LanguageChoose\n"
    "get MyMoney.WishOne\n"
    "get Collection.characters\n"
    "get Collection.weapons\n";

TEST_F(SavedProgramTest, WishAndBuyThenQuitAndEverythingSavedIsBackButTheHistory) {
    const ProgramRun first = Console(std::string("advance 1\n"
                                                 "set MyMoney.Aurelites 3200\n"
                                                 "set MyMoney.EventGacha 10\n"
                                                 "set ButtonController.LanguageChoose 1\n"
                                                 "call Banners.RefreshBanners\n"
                                                 "call ButtonController.ButtonClick 10\n"
                                                 "advance 8\n"
                                                 "call ShopWish.InfoUpgrade\n"
                                                 "set ShopWish.slider 2\n"
                                                 "call ShopWish.Buy\n"
                                                 "expect MyMoney.EventGacha 2\n"
                                                 "expect Banners.BannerNumber 1\n") +
                                     kSavedState + "get History.droppedCharacters\nquit\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The ten-wish owned something, and the history has it.
    EXPECT_NE(first.out.find("\"Locked\":false"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"ThreeStar\""), std::string::npos);

    const ProgramRun second = Console(std::string(kSavedState) + "get History.droppedCharacters\nquit\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const std::string kept = first.out.substr(0, first.out.rfind('\n', first.out.size() - 2) + 1);
    EXPECT_EQ(second.out, kept + "[]\n");
}

// What the kitchen keeps between runs, read back as the second run sees it.
constexpr const char* kKitchenState =
    "get CookController.dishes\n"
    "get CookController.ingridients\n"
    "get CookController.recept\n"
    "get MyMoney.IngridientsMoney\n"
    "get MyMoney.Aurelites\n";

// A kitchen session that changes every kind of kitchen count: ingredients
// bought and partly used, recipes bought and partly spent on an unlock, two
// cookings of different qualities, and the ingredient points they earn.
constexpr const char* kKitchenSession =
    "advance 1\n"
    "click Disclaimer\n"
    "click MainScreen/Content/KitchenButtons/KitchenButton\n"
    "click Dish_starlit_pancakes\n"
    "call CookController.ChooseCharacterBonus BonusCard_char_amarante\n"
    "click NeedIngridientsContent/IngridientsCard0\n"
    "set BuyCookPanel.CountSlider 5\n"
    "click BuyCookPanel/Window/Buy\n"
    "click NeedIngridientsContent/IngridientsCard1\n"
    "set BuyCookPanel.CountSlider 3\n"
    "click BuyCookPanel/Window/Buy\n"
    "click NeedIngridientsContent/IngridientsCard2\n"
    "set BuyCookPanel.CountSlider 2\n"
    "click BuyCookPanel/Window/Buy\n"
    // Stopped inside Best, then left to stop by itself (Bad).
    "click StartMenuRightPanel/StartMenuCookButton\n"
    "advance 0.4\n"
    "click ConfirmDish/CookFoodButton\n"
    "advance 2.75\n"
    "click IngridientsPanel/ButtonCook\n"
    "advance 1.8\n"
    "click DishCooked/Window/DishAcceptButton\n"
    "advance 0.4\n"
    "click ConfirmDish/CookFoodButton\n"
    "advance 4.1\n"
    "advance 1.8\n"
    "click DishCooked/Window/DishAcceptButton\n"
    "advance 0.4\n"
    // 10 points earned, 60 more given: three recipes for 60, two of them
    // spent on Mushroom Skewers.
    "set MyMoney.IngridientsMoney 70\n"
    "click StartPanel/Tabs/ReceptTab\n"
    "click Recept_cottage_page\n"
    "click RightPanelContent/CostPanelDop\n"
    "set BuyCookPanel.CountSlider 3\n"
    "click BuyCookPanel/Window/Buy\n"
    "click StartPanel/Tabs/FoodTab\n"
    "click Dish_mushroom_skewers\n"
    "click StartMenuRightPanel/StartMenuCookButton\n"
    "click PurchasePanel/Window/UnlockButton\n"
    "expect MyMoney.IngridientsMoney 10\n";

// The last `count` lines of a run's output, each read as JSON.
std::vector<nlohmann::json> LastValues(const std::string& out, std::size_t count) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', begin)) {
        lines.push_back(out.substr(begin, end - begin));
        begin = end + 1;
    }
    std::vector<nlohmann::json> values;
    for (std::size_t i = lines.size() >= count ? lines.size() - count : 0; i < lines.size(); ++i) {
        values.push_back(nlohmann::json::parse(lines[i]));
    }
    return values;
}

TEST_F(SavedProgramTest, KitchenCountsUnlockedDishesAndIngredientPointsOutliveAQuit) {
    const ProgramRun first = Console(std::string(kKitchenSession) + kKitchenState + "quit\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<nlohmann::json> played = LastValues(first.out, 5);
    ASSERT_EQ(played.size(), 5u) << first.out;
    // What the session did: 5 flour, 3 eggs, 2 milk bought, two cookings
    // used 4, 2 and 2; one Best and one Bad pancake; 3 recipes bought, 2
    // spent; 70 - 60 points; 5 x 40 + 3 x 50 + 2 x 50 Aurelites paid.
    const nlohmann::json& dishes = played[0];
    EXPECT_EQ(dishes[0]["countDishes"], nlohmann::json({{"BadDish", 1}, {"BestDish", 1}, {"GoodDish", 0}}));
    EXPECT_EQ(dishes[3]["Unlocked"], true);
    EXPECT_EQ(dishes[4]["Unlocked"], false);
    EXPECT_EQ(played[1][0]["count"], 1);
    EXPECT_EQ(played[1][1]["count"], 1);
    EXPECT_EQ(played[1][2]["count"], 0);
    EXPECT_EQ(played[2][0]["Count"], 1);
    EXPECT_EQ(played[3], 10);
    EXPECT_EQ(played[4], 16000 - 450);

    const ProgramRun second = Console(std::string(kKitchenState) + "quit\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const std::vector<nlohmann::json> restored = LastValues(second.out, 5);
    ASSERT_EQ(restored.size(), 5u) << second.out;
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(restored[i], played[i]) << "reading " << i;
}

// Backups made to break the program: refused in a short line, nothing on
// the terminal but what it prints, and the progress kept.
TEST_F(SavedProgramTest, ACraftedBackupIsRefusedInAShortLineAndTheProgressKept) {
    ASSERT_EQ(Console("set MyMoney.Aurelites 4321\nquit\n").status, 0);
    const std::string head = R"({"format": "wishes-dishes-save", "version": 1, "keys": )";
    const fs::path bad = folder.Path() / "bad.json";
    for (const std::string& keys : {"{\"MyAurelites\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
                                    std::string(R"({"MyAurelites": 1, "MyAurelites": 2})"),
                                    std::string(R"({"MyAurelites": 1, "\u001b[2J\u001b]0;owned\u0007": 2})")}) {
        std::ofstream(bad, std::ios::trunc) << head << keys << "}";
        const ProgramRun refused = Run(Save() + "--import-save " + Quoted(bad));
        EXPECT_EQ(refused.status, 1) << keys.substr(0, 80);
        EXPECT_NE(refused.err.find("not changed"), std::string::npos) << refused.err.substr(0, 500);
        EXPECT_LT(refused.err.size(), 400u) << refused.err.substr(0, 500);
        EXPECT_EQ(refused.err.find_first_of("\x1b\x07"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(Console("expect MyMoney.Aurelites 4321\nquit\n").status, 0);
}

TEST_F(SavedProgramTest, ExportAndImportMoveTheProgressAndRefuseWhatIsNotABackup) {
    ASSERT_EQ(Console("set MyMoney.Aurelites 4321\nquit\n").status, 0);
    const fs::path backup = folder.Path() / "backup.json";
    const ProgramRun exported = Run(Save() + "--export-save " + Quoted(backup));
    ASSERT_EQ(exported.status, 0) << exported.err;
    const nlohmann::json saved = nlohmann::json::parse(ReadFile(backup));
    EXPECT_EQ(saved["keys"]["MyAurelites"], 4321);
    EXPECT_EQ(saved["keys"]["SelectedLanguage_"], "en");

    // Refused, with the save unchanged.
    const fs::path bad = folder.Path() / "bad.json";
    nlohmann::json wrong = saved;
    wrong["keys"]["MyAurelites"] = "plenty";
    for (const std::string& text : {std::string("not json"), wrong.dump(), std::string("{}")}) {
        std::ofstream(bad, std::ios::trunc) << text;
        const ProgramRun refused = Run(Save() + "--import-save " + Quoted(bad));
        EXPECT_EQ(refused.status, 1) << text;
        EXPECT_EQ(refused.err.rfind("error: ", 0), 0u) << refused.err;
        EXPECT_NE(refused.err.find("not changed"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(Run(Save() + "--import-save " + Quoted(folder.Path() / "missing.json")).status, 1);
    const fs::path again = folder.Path() / "again.json";
    ASSERT_EQ(Run(Save() + "--export-save " + Quoted(again)).status, 0);
    EXPECT_EQ(ReadFile(again), ReadFile(backup));

    // Accepted: the store is replaced (keys not in the backup are gone).
    nlohmann::json moved = saved;
    moved["keys"] = {{"MyAurelites", 999}, {"SelectedLanguage_", "ru"}};
    std::ofstream(bad, std::ios::trunc) << moved.dump();
    const ProgramRun imported = Run(Save() + "--import-save " + Quoted(bad));
    ASSERT_EQ(imported.status, 0) << imported.err;
    const ProgramRun check =
        Console("expect MyMoney.Aurelites 999\nexpect ButtonController.LanguageChoose 1\nquit\n");
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    // Nothing to export without a save file, nor from an empty one, which
    // stays empty; wrong combinations are refused.
    EXPECT_EQ(Run("--save " + Quoted(folder.Path() / "none.db") + " --export-save " + Quoted(again)).status, 1);
    EXPECT_FALSE(fs::exists(folder.Path() / "none.db"));
    std::ofstream(folder.Path() / "empty.db").close();
    const ProgramRun empty = Run("--save " + Quoted(folder.Path() / "empty.db") + " --export-save " +
                                 Quoted(folder.Path() / "empty.json"));
    EXPECT_EQ(empty.status, 1) << empty.out;
    EXPECT_NE(empty.err.find("empty"), std::string::npos) << empty.err;
    EXPECT_EQ(fs::file_size(folder.Path() / "empty.db"), 0u);
    EXPECT_FALSE(fs::exists(folder.Path() / "empty.json"));
    EXPECT_EQ(Run(Save() + "--export-save a.json --import-save b.json").status, 2);
    EXPECT_EQ(Run(Save() + "--export-save a.json --console").status, 2);
}

// While one copy of the game owns the save, a second copy and an import
// both name the file in use and stop; the save is exactly as it was, so the
// first copy's next save cannot undo an import. Exporting only reads, so it
// goes on.
TEST_F(SavedProgramTest, ASecondCopyOnTheSameSaveIsRefusedAndChangesNothing) {
    ASSERT_EQ(Console("set MyMoney.Aurelites 4321\nquit\n").status, 0);
    const std::string save = (folder.Path() / "save.db").string();
    const fs::path backup = folder.Path() / "backup.json";
    ASSERT_EQ(Run(Save() + "--export-save " + Quoted(backup)).status, 0);
    nlohmann::json other = nlohmann::json::parse(ReadFile(backup));
    other["keys"]["MyAurelites"] = 5;
    std::ofstream(backup, std::ios::trunc) << other.dump();

    {
        OpenedSave running = OpenSaveFile(save, std::chrono::system_clock::now());
        ASSERT_NE(running.store, nullptr) << running.error;
        const std::string before = ReadFile(save);
        for (const ProgramRun& second :
             {Run(Save() + "--import-save " + Quoted(backup)), Console("set MyMoney.Aurelites 1\nquit\n"),
              Run(Save() + "--screenshot " + Quoted(folder.Path() / "x.png"))}) {
            EXPECT_EQ(second.status, 1) << second.out << second.err;
            EXPECT_NE(second.err.find(save), std::string::npos) << second.err;
            EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
        }
        EXPECT_FALSE(fs::exists(folder.Path() / "x.png"));
        EXPECT_EQ(ReadFile(save), before);
        const ProgramRun exported = Run(Save() + "--export-save " + Quoted(folder.Path() / "copy.json"));
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(running.store->GetInt("MyAurelites"), 4321);
    }
    ASSERT_EQ(Run(Save() + "--import-save " + Quoted(backup)).status, 0);
    EXPECT_EQ(Console("expect MyMoney.Aurelites 5\nquit\n").status, 0);
}

}  // namespace
}  // namespace wd
