// The saved state: what the load restores and what a save writes (against
// the in-memory store), the banner pictures, clearing the progress, the
// translations of the history, the collection and the shop; the save file
// on disk (one transaction, damaged files moved aside, backups); and a real
// round trip through the program.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "save/save_file.h"
#include "save/save_manager.h"
#include "scene/game_scene.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

// Sizes of the little scene below.
constexpr std::size_t kFiveStarCharacters = 2;
constexpr std::size_t kFourStarCharacters = 2;
constexpr std::size_t kFourStarWeapons = 32;  // 30 of the collection's own, then 2 of the catalogue
constexpr std::size_t kFiveStarWeapons = 1;

// A language file with every key the little scene reads, each text being
// `tag` + ":" + its key.
std::string LanguageFile(const std::string& tag) {
    std::string text = "# " + tag + "\n";
    const auto add = [&text, &tag](const std::string& key) { text += key + "=" + tag + ":" + key + "\n"; };
    for (const char* word : {"WISHONE", "WISHMORE", "CHARACTER", "WEAPON", "MIN", "STANDARTWISH", "EVENTWISH"}) {
        add(word);
    }
    for (int i = 0; i < 14; ++i) add("FIVESTARCHARACTER" + std::to_string(i));
    for (int i = 0; i < 3; ++i) add("WISHHISTORY" + std::to_string(i));
    for (int i = 0; i < 2; ++i) add("FOURSTARCHARACTER" + std::to_string(i));
    for (int i = 0; i < 2; ++i) add("FOURSTARWEAPON" + std::to_string(i));
    add("FIVESTARWEAPON0");
    return text;
}

// A small scene: the wallet, the wish's counters, two banner sets, the
// collection with covers and level texts, the menu's language dropdown, the
// history and the shop, all wired to one save manager.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        data.Write("Languages/en.txt", LanguageFile("en"));
        data.Write("Languages/ru.txt", LanguageFile("ru"));
        engine.Logger().echoToStderr = false;
        engine.Root().CreateChild("Translator");

        money.Aurelites = 1600;
        money.AurelitesCount = &engine.Root().CreateChild("AurelitesCount")->AddText();
        money.StandartGacha = 3;
        money.EventGacha = 4;
        money.IngridientsMoney = 55;  // the load sets it from the store, 0 when absent
        wish.RareGarant = 1;
        wish.LegendaryGarant = 2;
        wish.LegendaryWeapon = 3;
        wish.StandartLegendary = 4;

        Object* bannerRow = engine.Root().CreateChild("Banners");
        for (int kind = 0; kind < 4; ++kind) {
            banners.ButtonBanner.push_back(&bannerRow->CreateChild("Button" + std::to_string(kind))->AddImage());
        }
        banners.Banner = bannerRow->CreateChild("Banner");
        banners.Banner->AddImage();
        banners.En = Pic("standard_en");
        banners.Ru = Pic("standard_ru");
        banners.ButtonActive = Pic("standard_on");
        banners.ButtonNotActive = Pic("standard_off");
        for (int set = 0; set < 2; ++set) {
            Banners::CurrentBanner record;
            for (int kind = 0; kind < 3; ++kind) {
                const std::string name = std::to_string(set) + "_" + std::to_string(kind);
                record.Eng.push_back(Pic("en_" + name));
                record.Ru.push_back(Pic("ru_" + name));
                record.ButtonBannerActive.push_back(Pic("on_" + name));
                record.ButtonBannerNotActive.push_back(Pic("off_" + name));
            }
            banners.currentBanners.push_back(record);
        }

        collection.characters.resize(2);
        for (std::size_t n = 0; n < kFiveStarCharacters; ++n) {
            collection.characters[0].characters.push_back(Character("Five" + std::to_string(n)));
        }
        for (std::size_t n = 0; n < kFourStarCharacters; ++n) {
            collection.characters[1].characters.push_back(Character("Four" + std::to_string(n)));
        }
        for (std::size_t j = 0; j < kFourStarWeapons; ++j) {
            collection.weapons.FourStarWeapon.push_back(Weapon("FourWeapon" + std::to_string(j)));
        }
        for (std::size_t k = 0; k < kFiveStarWeapons; ++k) {
            collection.weapons.FiveStarWeapon.push_back(Weapon("FiveWeapon" + std::to_string(k)));
        }
        collection.CharacterAurelites = &engine.Root().CreateChild("CharacterIncome")->AddText();
        collection.WeaponAurelites = &engine.Root().CreateChild("WeaponIncome")->AddText();

        dropdown = &engine.Root().CreateChild("LanguageChoose")->AddDropdown();
        dropdown->options = {"English", "Russian"};
        menu.LanguageChoose = dropdown;

        languagesController.languagesManager = &languagesManager;
        save.languagesManager = &languagesManager;
        save.languagesController = &languagesController;
        save.myMoney = &money;
        save.wish = &wish;
        save.banners = &banners;
        save.collection = &collection;
        save.buttonController = &menu;
        save.history = &history;
        save.shopWish = &shop;
    }

    const Picture* Pic(const std::string& name) {
        pictures.push_back(std::make_unique<Picture>(Picture{name, "", 1, 1}));
        return pictures.back().get();
    }

    template <typename Entry>
    Entry Entry0(const std::string& name) {
        Entry entry;
        entry.Name = name;
        Object* card = engine.Root().CreateChild("Card" + name);
        entry.Locked = card->CreateChild("Locked");
        entry.ConstaText = &card->CreateChild("Level")->AddText();
        entry.ConstaText->text = "scene";
        return entry;
    }
    Collection::ShablonCharacter Character(const std::string& name) {
        return Entry0<Collection::ShablonCharacter>(name);
    }
    Collection::Shablon Weapon(const std::string& name) { return Entry0<Collection::Shablon>(name); }

    std::string BigPicture() const {
        const Picture* shown = banners.Banner->GetImage()->picture;
        return shown != nullptr ? shown->name : "none";
    }
    std::string ButtonPicture(int kind) const {
        const Picture* shown = banners.ButtonBanner[static_cast<std::size_t>(kind)]->picture;
        return shown != nullptr ? shown->name : "none";
    }

    TempFolder data;
    MemoryStore store;
    Engine engine{data.Path().string(), EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    std::vector<std::unique_ptr<Picture>> pictures;
    MyMoney money{engine};
    Wish wish{engine};
    Banners banners{engine};
    Collection collection{engine};
    ButtonController menu{engine};
    History history{engine};
    ShopWish shop;
    LanguagesManager1 languagesManager{engine};
    LanguagesController languagesController{engine};
    SaveManager save{engine};
    Dropdown* dropdown = nullptr;
};

// --- the load ------------------------------------------------------------------

TEST_F(SaveTest, AnEmptyStoreIsAFirstRun) {
    dropdown->SetValue(1);
    collection.Bonus = 2.5f;
    save.Load();

    EXPECT_EQ(store.GetString(store_keys::kSelectedLanguage), "en");
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(money.IngridientsMoney, 0);
    EXPECT_EQ(money.Aurelites, 1600);
    EXPECT_EQ(money.StandartGacha, 3);
    EXPECT_EQ(money.EventGacha, 4);
    EXPECT_EQ(wish.RareGarant, 1);
    EXPECT_EQ(wish.LegendaryGarant, 2);
    EXPECT_EQ(wish.LegendaryWeapon, 3);
    EXPECT_EQ(wish.StandartLegendary, 4);
    EXPECT_EQ(banners.BannerNumber, 0);
    for (const Collection::Character& group : collection.characters) {
        for (const Collection::ShablonCharacter& entry : group.characters) {
            EXPECT_TRUE(entry.Locked->ActiveSelf()) << entry.Name;
            EXPECT_EQ(entry.ConstaText->text, "scene") << entry.Name;
        }
    }
    EXPECT_TRUE(collection.weapons.FourStarWeapon[0].Locked->ActiveSelf());
    // The income is recomputed with the factor back at 1.
    EXPECT_FLOAT_EQ(collection.Bonus, 1.0f);
    EXPECT_EQ(collection.CharacterAurelites->text, collection.IncomeText(0));
    EXPECT_EQ(ErrorLines(engine.Logger()), 0) << engine.Logger().Lines().front().text;
    // Loading writes nothing durable; only the pause and quit save.
    EXPECT_EQ(store.SaveCount(), 0);
}

TEST_F(SaveTest, StoredValuesGoBackIntoTheirFields) {
    const struct {
        const char* key;
        int value;
        std::function<int()> field;
    } cases[] = {
        {"MyAurelites", 12345, [this] { return money.Aurelites; }},
        {"StandartGacha", 7, [this] { return money.StandartGacha; }},
        {"EventGacha", 0, [this] { return money.EventGacha; }},
        {"MyIngridientsPoint", 42, [this] { return money.IngridientsMoney; }},
        {"RareGarant", 9, [this] { return wish.RareGarant; }},
        {"LegendaryGarant", 74, [this] { return wish.LegendaryGarant; }},
        {"LegendaryWeapon", 1, [this] { return wish.LegendaryWeapon; }},
        {"StandartLegendary", 70, [this] { return wish.StandartLegendary; }},
        {"BannerNumber", 1, [this] { return banners.BannerNumber; }},
    };
    for (const auto& c : cases) store.SetInt(c.key, c.value);
    save.Load();
    for (const auto& c : cases) EXPECT_EQ(c.field(), c.value) << c.key;
    // The wallet display and the banner pictures follow at once.
    EXPECT_EQ(money.AurelitesCount->text, "12345");
    EXPECT_EQ(ButtonPicture(0), "on_1_0");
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
         [this] { return &collection.characters[0].characters[1]; }, nullptr, "C0", false},
        {"four-star character at C2", "CharacterPlusAurelites1Index0", "CharacterC_Count1Index0", 24, 2,
         [this] { return &collection.characters[1].characters[0]; }, nullptr, "C2", true},
        {"four-star weapon at P3", "FourWeaponPlusAurelites31", "FourWeaponC_Count31", 8, 3, nullptr,
         [this] { return &collection.weapons.FourStarWeapon[31]; }, "P3", true},
        {"five-star weapon without a level key", "FiveWeaponPlusAurelites0", "", 22, 0, nullptr,
         [this] { return &collection.weapons.FiveStarWeapon[0]; }, "P0", false},
    };
    for (const auto& c : cases) {
        store.SetInt(c.incomeKey, c.income);
        if (!c.levelKey.empty()) store.SetInt(c.levelKey, c.level);
    }
    // A level without its income key is not read: the entry stays unowned.
    store.SetInt("CharacterC_Count1Index1", 5);
    save.Load();

    for (const auto& c : cases) {
        if (c.character) {
            const Collection::ShablonCharacter& e = *c.character();
            EXPECT_EQ(e.PlusAurelites, c.income) << c.what;
            EXPECT_EQ(e.C, c.level) << c.what;
            EXPECT_EQ(e.ConstaText->text, c.text) << c.what;
            EXPECT_FALSE(e.Locked->ActiveSelf()) << c.what;
            EXPECT_EQ(e.Dublicate, c.duplicate) << c.what;
        } else {
            const Collection::Shablon& e = *c.weapon();
            EXPECT_EQ(e.PlusAurelites, c.income) << c.what;
            EXPECT_EQ(e.C, c.level) << c.what;
            EXPECT_EQ(e.ConstaText->text, c.text) << c.what;
            EXPECT_FALSE(e.Locked->ActiveSelf()) << c.what;
            EXPECT_EQ(e.Dublicate, c.duplicate) << c.what;
        }
    }
    const Collection::ShablonCharacter& unowned = collection.characters[1].characters[1];
    EXPECT_EQ(unowned.C, 0);
    EXPECT_TRUE(unowned.Locked->ActiveSelf());
    // The income totals are those of the restored entries.
    EXPECT_EQ(collection.CharacterPlusAurelites, 8 + 24);
    EXPECT_EQ(collection.WeaponPlusAurelites, 8 + 22);
}

TEST_F(SaveTest, KeysBeyondTheTablesAndOfTheWrongKindAreLeftAlone) {
    store.SetInt("CharacterPlusAurelites0Index9", 8);  // no such entry any more
    store.SetInt("FourWeaponPlusAurelites99", 16);
    store.SetString("MyAurelites", "lots");  // text where a number belongs
    save.Load();
    EXPECT_EQ(money.Aurelites, 1600);
    EXPECT_TRUE(engine.Logger().Contains("MyAurelites"));
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(store.GetInt("CharacterPlusAurelites0Index9"), 8);
    EXPECT_EQ(store.GetInt("FourWeaponPlusAurelites99"), 16);
}

TEST_F(SaveTest, ABannerSetOutsideTheTableFallsBackToTheScenesWithALogLine) {
    for (const int stored : {2, -1, 1000}) {
        store.SetInt(store_keys::kBannerNumber, stored);
        banners.BannerNumber = 1;
        engine.Logger().Clear();
        save.Load();
        EXPECT_EQ(banners.BannerNumber, 1) << stored;
        EXPECT_TRUE(engine.Logger().Contains("banner set " + std::to_string(stored))) << stored;
        EXPECT_EQ(ErrorLines(engine.Logger()), 1) << stored;
    }
}

TEST_F(SaveTest, StoredRussianShowsRussianTextsDropdownAndBanners) {
    store.SetString(store_keys::kSelectedLanguage, "ru");
    int commands = 0;
    dropdown->onValueChanged.push_back([&commands](int) { ++commands; });
    save.Load();
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(commands, 0) << "showing the stored choice is not a choice of the player";
    EXPECT_EQ(money.WishOne, "ru:WISHONE");
    EXPECT_EQ(BigPicture(), "ru_0_0");
    EXPECT_EQ(store.GetString(store_keys::kSelectedLanguage), "ru");
}

// --- the banner pictures -----------------------------------------------------------

TEST_F(SaveTest, BannersUpdateShowsTheCurrentSetInTheStoredLanguage) {
    const struct {
        const char* language;
        int set;
        int kind;
        const char* big;
        std::vector<std::string> buttons;
    } cases[] = {
        {"en", 0, 0, "en_0_0", {"on_0_0", "off_0_1", "off_0_2", "standard_off"}},
        {"ru", 1, 2, "ru_1_2", {"off_1_0", "off_1_1", "on_1_2", "standard_off"}},
        {"en", 1, 3, "standard_en", {"off_1_0", "off_1_1", "off_1_2", "standard_on"}},
        {"ru", 0, 3, "standard_ru", {"off_0_0", "off_0_1", "off_0_2", "standard_on"}},
        // Any other language changes the buttons only.
        {"de", 1, 1, "untouched", {"off_1_0", "on_1_1", "off_1_2", "standard_off"}},
    };
    for (const auto& c : cases) {
        store.SetString(store_keys::kSelectedLanguage, c.language);
        banners.BannerNumber = c.set;
        banners.ButtonNumber = c.kind;
        banners.Banner->GetImage()->picture = Pic("untouched");
        save.BannersUpdate();
        EXPECT_EQ(BigPicture(), c.big) << c.language << " " << c.set << " " << c.kind;
        for (int kind = 0; kind < 4; ++kind) {
            EXPECT_EQ(ButtonPicture(kind), c.buttons[static_cast<std::size_t>(kind)])
                << c.language << " " << c.set << " " << c.kind << " button " << kind;
        }
    }
}

// --- saving ----------------------------------------------------------------------------

TEST_F(SaveTest, SaveWritesEveryValueAndOnlyOwnedEntries) {
    save.Load();
    money.Aurelites = 320;
    money.StandartGacha = 11;
    money.EventGacha = 12;
    money.IngridientsMoney = 5;
    wish.RareGarant = 6;
    wish.LegendaryGarant = 61;
    wish.LegendaryWeapon = 1;
    wish.StandartLegendary = 33;
    banners.BannerNumber = 1;
    collection.characters[1].characters[1].PlusAurelites = 16;
    collection.characters[1].characters[1].C = 1;
    collection.weapons.FourStarWeapon[30].PlusAurelites = 8;
    collection.weapons.FiveStarWeapon[0].PlusAurelites = 66;
    collection.weapons.FiveStarWeapon[0].C = 2;
    ASSERT_TRUE(save.Save());

    const std::map<std::string, StoreValue> expected = {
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
    EXPECT_EQ(store.All(), expected);
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(SaveTest, PauseAndQuitSaveOnceTheLoadRanAndResumeWritesNothing) {
    engine.NotifyPause();
    EXPECT_EQ(store.SaveCount(), 0) << "before the load there is nothing to save";
    save.Load();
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
    save.Load();
    engine.NotifyQuit();
    EXPECT_EQ(store.SaveCount(), 4);
}

TEST_F(SaveTest, ASavedGameLoadsBackIntoAFreshScene) {
    save.Load();
    money.Aurelites = 999;
    wish.LegendaryGarant = 40;
    banners.BannerNumber = 1;
    Collection::ShablonCharacter& owned = collection.characters[0].characters[0];
    owned.PlusAurelites = 8 * 8;
    owned.C = 6;
    store.SetString(store_keys::kSelectedLanguage, "ru");
    engine.NotifyQuit();

    // A new scene on the same store.
    MemoryStore& kept = store;
    Engine fresh(data.Path().string(), EngineServices{&kept, nullptr, nullptr, nullptr, 1});
    fresh.Logger().echoToStderr = false;
    MyMoney freshMoney(fresh);
    Wish freshWish(fresh);
    Banners freshBanners(fresh);
    freshBanners.currentBanners.resize(2);
    Collection freshCollection(fresh);
    freshCollection.characters.resize(1);
    freshCollection.characters[0].characters.resize(1);
    SaveManager reloaded(fresh);
    reloaded.myMoney = &freshMoney;
    reloaded.wish = &freshWish;
    reloaded.banners = &freshBanners;
    reloaded.collection = &freshCollection;
    reloaded.Load();
    EXPECT_EQ(freshMoney.Aurelites, 999);
    EXPECT_EQ(freshWish.LegendaryGarant, 40);
    EXPECT_EQ(freshBanners.BannerNumber, 1);
    EXPECT_EQ(freshCollection.characters[0].characters[0].C, 6);
    EXPECT_EQ(freshCollection.characters[0].characters[0].PlusAurelites, 64);
    EXPECT_TRUE(freshCollection.characters[0].characters[0].Dublicate);
    EXPECT_EQ(kept.GetString(store_keys::kSelectedLanguage), "ru");
}

TEST_F(SaveTest, ClearingProgressEmptiesTheStoreAndRebuildsWithoutSaving) {
    save.Load();
    store.SetInt(store_keys::kRated, 1);
    ASSERT_TRUE(save.Save());
    save.ClearProgress();
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(store.SaveCount(), 2) << "the empty store is made durable";
    EXPECT_TRUE(engine.ReloadRequested());
    // The old scene's quit before the rebuild writes nothing back.
    engine.NotifyQuit();
    EXPECT_TRUE(store.All().empty());
}

// --- the translations of the history, the collection and the shop ---------------------

TEST_F(SaveTest, LanguageReachesHistoryCollectionAndShop) {
    for (const char* language : {"ru", "en"}) {
        store.SetString(store_keys::kSelectedLanguage, language);
        save.LoadTranslate();
        const std::string tag = std::string(language) + ":";
        EXPECT_EQ(history.Wish, (std::vector<std::string>{tag + "WISHHISTORY0", tag + "WISHHISTORY1",
                                                           tag + "WISHHISTORY2"}));
        EXPECT_EQ(shop.StandartWishName, tag + "STANDARTWISH");
        EXPECT_EQ(shop.EventWishName, tag + "EVENTWISH");
        EXPECT_EQ(collection.Min, tag + "MIN");
        EXPECT_EQ(collection.characters[0].characters[1].Name, tag + "FIVESTARCHARACTER1");
        EXPECT_EQ(collection.characters[1].characters[0].Name, tag + "FOURSTARCHARACTER0");
        EXPECT_EQ(collection.weapons.FiveStarWeapon[0].Name, tag + "FIVESTARWEAPON0");
        // The collection's own four-star weapons keep their names; the ones
        // after them take the catalogue's from position 0.
        EXPECT_EQ(collection.weapons.FourStarWeapon[0].Name, "FourWeapon0");
        EXPECT_EQ(collection.weapons.FourStarWeapon[29].Name, "FourWeapon29");
        EXPECT_EQ(collection.weapons.FourStarWeapon[30].Name, tag + "FOURSTARWEAPON0");
        EXPECT_EQ(collection.weapons.FourStarWeapon[31].Name, tag + "FOURSTARWEAPON1");
    }
    EXPECT_EQ(ErrorLines(engine.Logger()), 0) << engine.Logger().Lines().front().text;
}

// --- the save file on disk ------------------------------------------------------------

const auto kNoon = std::chrono::system_clock::from_time_t(1700000000);

TEST(SaveFile, ASaveCutOffHalfWayLeavesThePreviousSaveWhole) {
    TempFolder folder;
    const std::string path = (folder.Path() / "save.db").string();
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
        Engine engine("", EngineServices{store.get(), nullptr, nullptr, nullptr, 1});
        MyMoney money(engine);
        Wish wish(engine);
        SaveManager save(engine);
        save.myMoney = &money;
        save.wish = &wish;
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

TEST(SaveFile, AFolderThatCannotBeWrittenIsAnErrorAndTheGameGoesOn) {
    TempFolder folder;
    folder.Write("plain-file", "x");
    // The save's folder would have to be made inside a plain file.
    OpenedSave opened = OpenSaveFile((folder.Path() / "plain-file" / "save.db").string(), kNoon);
    ASSERT_NE(opened.store, nullptr);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_TRUE(opened.movedTo.empty());
    EXPECT_EQ(ReadFile(folder.Path() / "plain-file"), "x");

    Engine engine("", EngineServices{opened.store.get(), nullptr, nullptr, nullptr, 1});
    engine.Logger().echoToStderr = false;
    MyMoney money(engine);
    SaveManager save(engine);
    save.myMoney = &money;
    save.Load();
    money.Aurelites = 5;
    engine.NotifyQuit();
    EXPECT_EQ(ErrorLines(engine.Logger()), 2) << "no language manager, and the failed save";
    EXPECT_TRUE(engine.Logger().Contains("could not be saved"));
    // The game still holds the values.
    EXPECT_EQ(opened.store->GetInt("MyAurelites"), 5);
}

TEST(SaveFile, ASaveFolderThatVanishedFailsTheSaveWithALogLine) {
    TempFolder folder;
    const fs::path inner = folder.Path() / "inner";
    std::unique_ptr<SqliteStore> store = SqliteStore::Open((inner / "save.db").string());
    Engine engine("", EngineServices{store.get(), nullptr, nullptr, nullptr, 1});
    engine.Logger().echoToStderr = false;
    MyMoney money(engine);
    SaveManager save(engine);
    save.myMoney = &money;
    fs::remove_all(inner);
    EXPECT_FALSE(save.Save());
    EXPECT_TRUE(engine.Logger().Contains("could not be saved"));
}

// --- backups ------------------------------------------------------------------------------

TEST(SaveBackup, EveryKeyRoundTrips) {
    const std::map<std::string, StoreValue> values = {
        {"SelectedLanguage_", std::string("ru")}, {"MyAurelites", 2147483647LL},
        {"RareGarant", -3LL}, {"CharacterPlusAurelites1Index12", 8LL}, {"Rated", 1LL}};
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

// --- the real game ---------------------------------------------------------------------------

// Builds and starts the game's own scene on a fresh store: every text the
// load reads must be in both language files.
TEST(GameSave, TheGamesScenesLoadInBothLanguagesWithoutAMissingText) {
    const std::string dataDir = WD_TEST_DATA_DIR;
    if (!fs::exists(fs::path(dataDir) / "scene/main.json")) GTEST_SKIP() << "no game data in " << dataDir;
    for (const char* language : {"en", "ru"}) {
        MemoryStore store;
        store.SetString(store_keys::kSelectedLanguage, language);
        const std::unique_ptr<GameScene> scene = StartGameScene(GameSceneOptions(&store, 1));
        for (const Log::Line& line : scene->GetEngine().Logger().Lines()) {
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

    // Nothing to export without a save file; wrong combinations are refused.
    EXPECT_EQ(Run("--save " + Quoted(folder.Path() / "none.db") + " --export-save " + Quoted(again)).status, 1);
    EXPECT_FALSE(fs::exists(folder.Path() / "none.db"));
    EXPECT_EQ(Run(Save() + "--export-save a.json --import-save b.json").status, 2);
    EXPECT_EQ(Run(Save() + "--export-save a.json --console").status, 2);
}

}  // namespace
}  // namespace wd
