// The collection: copies entered from a wish request, levels and covers,
// the income sums and texts, the income task on the virtual clock, the
// duplicate marker of the result cards, all on the game's own scene; and the
// wiring of the entries from broken tables, on a small scene of its own.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "localisation/languages_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "scene/data_files.h"
#include "scene/links.h"
#include "scene/wire_collection.h"
#include "scene/wiring.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

class CollectionTest : public ::testing::Test {
protected:
    // Sets the wish's current request to these results.
    void SetResults(const std::vector<std::pair<std::string, int>>& results) {
        wish.TypeNumber.clear();
        wish.Dropped.clear();
        for (const auto& [tag, d] : results) {
            wish.TypeNumber.push_back(DropTypeOfTag(tag).value());
            wish.Dropped.push_back(d);
        }
    }
    // Enters one request with these results.
    void Request(const std::vector<std::pair<std::string, int>>& results) {
        SetResults(results);
        collection.Upgrade();
    }

    // The first 4-star character of the game's catalogue.
    Collection::ShablonCharacter& Tibbet() { return collection.characters[1].characters[0]; }

    test_support::GameFixture fixture;
    Wish& wish = *fixture.game().wish;
    MyMoney& money = *fixture.game().myMoney;
    CharactersSplash& splash = *fixture.game().charactersSplash;
    Collection& collection = *fixture.game().collection;
};

TEST_F(CollectionTest, EachCopyOfACharacterUnlocksThenLevelsUpToC6ThenOnlyAddsIncome) {
    struct Step {
        int copies;  // copies so far
        int income, level;
        bool duplicate;
        const char* text;
    };
    const std::vector<Step> steps{
        {1, 8, 0, false, "C0"},  // the first copy keeps the scene's text
        {2, 16, 1, true, "C1"},  {3, 24, 2, true, "C2"}, {7, 56, 6, true, "C6"},
        {8, 64, 6, true, "C6"},  {12, 96, 6, true, "C6"},
    };
    ASSERT_EQ(Tibbet().Name, "Tibbet");
    EXPECT_TRUE(Tibbet().Locked->ActiveSelf());
    int copies = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("copy " + std::to_string(step.copies));
        while (copies < step.copies) {
            Request({{"FourCharacter", 0}});
            ++copies;
        }
        EXPECT_FALSE(Tibbet().Locked->ActiveSelf());
        EXPECT_EQ(Tibbet().PlusAurelites, step.income);
        EXPECT_EQ(Tibbet().C, step.level);
        EXPECT_EQ(Tibbet().Dublicate, step.duplicate);
        EXPECT_EQ(Tibbet().ConstaText->text, step.text);
        EXPECT_EQ(collection.CharacterPlusAurelites, step.income);
    }
    // Nobody else was touched.
    EXPECT_TRUE(collection.characters[1].characters[1].Locked->ActiveSelf());
    EXPECT_EQ(collection.characters[1].characters[1].PlusAurelites, 0);
}

TEST_F(CollectionTest, EveryKindFindsItsOwnListAndIncrement) {
    struct Entry {
        int income;
        std::string text;
    };
    const auto of = [](const auto& entry) { return Entry{entry.PlusAurelites, entry.ConstaText->text}; };
    struct Case {
        const char* tag;
        int d;
        int secondCopyIncome;
        const char* levelText;
        std::function<Entry()> entry;  // the entry the result belongs to
    };
    Collection::Weapon& weapons = collection.weapons;
    std::vector<Collection::Character>& characters = collection.characters;
    const std::vector<Case> cases{
        // The catalogue's 4-star weapons follow the 30 retired ones.
        {"FourWeapon", 0, 16, "P1", [&] { return of(weapons.FourStarWeapon[30]); }},
        {"FiveWeapon", 0, 44, "P1", [&] { return of(weapons.FiveStarWeapon[0]); }},
        {"FourCharacter", 1, 16, "C1", [&] { return of(characters[1].characters[1]); }},
        {"FiveCharacter", 0, 16, "C1", [&] { return of(characters[0].characters[0]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Request({{c.tag, c.d}, {c.tag, c.d}});
        // Two copies in one request: unlocked and at level 1.
        const Entry entry = c.entry();
        EXPECT_EQ(entry.income, c.secondCopyIncome);
        EXPECT_EQ(entry.text, c.levelText);
        EXPECT_EQ(IsWeapon(DropTypeOfTag(c.tag).value()), entry.text[0] == 'P');
    }
    EXPECT_EQ(collection.WeaponPlusAurelites, 60);
    EXPECT_EQ(collection.CharacterPlusAurelites, 32);
    // The retired weapons ahead of the catalogue's are never reached.
    EXPECT_EQ(weapons.FourStarWeapon[0].PlusAurelites, 0);
    EXPECT_TRUE(weapons.FourStarWeapon[0].Locked->ActiveSelf());
    EXPECT_EQ(weapons.FourStarWeapon[29].PlusAurelites, 0);
}

TEST_F(CollectionTest, ThreeStarsAndUnknownNamesChangeNothing) {
    splash.fourStarCharacters[0].CharacterName = "Someone Else";
    const int pastTheWeapons = static_cast<int>(splash.fourStarWeapons.size());
    Request({{"Three", 0}, {"FourCharacter", 0}, {"FourWeapon", pastTheWeapons}});
    for (const auto& group : collection.characters) {
        for (const auto& entry : group.characters) {
            EXPECT_EQ(entry.PlusAurelites, 0) << entry.Name;
            EXPECT_TRUE(entry.Locked->ActiveSelf()) << entry.Name;
        }
    }
    EXPECT_EQ(collection.WeaponPlusAurelites, 0);
    EXPECT_EQ(collection.CharacterAurelites->text, "<color=#ABE22E>0</color> / min.");
}

TEST_F(CollectionTest, IncomeTextsApplyTheBonusToBothAndThePaymentToCharactersOnly) {
    Request({{"FourCharacter", 0}, {"FourCharacter", 0}, {"FourWeapon", 0}});
    ASSERT_EQ(collection.CharacterPlusAurelites, 16);
    ASSERT_EQ(collection.WeaponPlusAurelites, 8);
    collection.Bonus = 1.5f;
    collection.PlusAurelites();
    EXPECT_EQ(collection.CharacterAurelites->text, "<color=#ABE22E>144</color> / min.");
    EXPECT_EQ(collection.WeaponAurelites->text, "<color=#ABE22E>72</color> / min.");

    // The income task started with the scene, and the clock has not moved.
    ASSERT_EQ(fixture.engine().Now(), 0.0);
    money.Aurelites = 100;
    fixture.engine().Advance(8.5);
    EXPECT_EQ(money.Aurelites, 100) << "the first payment falls at 9 seconds";
    fixture.engine().Advance(0.6);
    EXPECT_EQ(money.Aurelites, 132);
    EXPECT_EQ(collection.timerForAurelites, 10);
    fixture.engine().Advance(9.0);
    EXPECT_EQ(money.Aurelites, 164);
    EXPECT_EQ(fixture.engine().Tasks().RunningCount(&collection), 1);
}

TEST_F(CollectionTest, StoppingKeepsTheCounterAndStartingGoesOnFromIt) {
    money.Aurelites = 0;
    Request({{"FiveWeapon", 0}});
    // The income task started with the scene.
    fixture.engine().Advance(6.05);
    ASSERT_EQ(collection.timerForAurelites, 4);
    collection.ButtonController("StopTimer");
    fixture.engine().Advance(30);
    EXPECT_EQ(money.Aurelites, 0);
    EXPECT_EQ(collection.timerForAurelites, 4);

    collection.ButtonController("Other");  // does nothing
    EXPECT_EQ(fixture.engine().Tasks().RunningCount(&collection), 0);
    collection.ButtonController("StartTimer");
    fixture.engine().Advance(2.9);
    EXPECT_EQ(money.Aurelites, 0);
    fixture.engine().Advance(0.2);
    EXPECT_EQ(money.Aurelites, 22);
}

// The result cards of a ten-wish mark the items that the collection holds
// more than once, after the whole request has been entered. The requests go
// through the wish, as after a roll, so the marker also shows that the wish
// and the reveal reach the same collection.
TEST_F(CollectionTest, ResultCardsShowTheMarkerForItemsHeldMoreThanOnce) {
    const auto wishRecords = [this](const std::vector<std::pair<std::string, int>>& results) {
        SetResults(results);
        wish.HistoryRecord();
    };
    wishRecords({{"FiveWeapon", 0}});  // Dawnsplitter, owned once before this ten-wish
    // Two Maelis in this request, a second Dawnsplitter, a first Silver Oath,
    // and three-stars, which are never marked.
    wishRecords({{"Three", 0}, {"FourCharacter", 1}, {"FiveWeapon", 0}, {"FourWeapon", 0}, {"FourCharacter", 1},
                 {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}});
    splash.CardsRefresh();
    // Card order: Dawnsplitter, Maelis, Silver Oath, Maelis, then the three-stars.
    const std::vector<bool> marked{true, true, false, true, false, false, false, false, false, false};
    ASSERT_EQ(splash.cardsInfo.size(), marked.size());
    for (std::size_t j = 0; j < marked.size(); ++j) {
        EXPECT_EQ(splash.cardsInfo[j].Dublicate->ActiveSelf(), marked[j]) << "card " << j;
    }
}

// The wiring, on a small scene, catalogue and table of its own.
class CollectionWiringTest : public ::testing::Test {
protected:
    // The retired 4-star weapons that come before the catalogue's.
    static constexpr int kRetired = 30;

    static CharactersSplash::Weapon Weapon(const std::string& name) {
        CharactersSplash::Weapon weapon;
        weapon.WeaponName = name;
        weapon.WeaponIdentificator = "id_" + name;
        weapon.Sword = true;
        return weapon;
    }

    CollectionWiringTest()
        : engine("", EngineServices{.audio = &audio, .seed = 1}), splash(engine), languages(engine) {
        splash.fourStarWeapons = {Weapon("Gale Bow")};
        splash.fiveStarWeapons = {Weapon("Star Claymore")};
        splash.fourStarCharacters.resize(1);
        splash.fourStarCharacters[0].CharacterIdentificator = "mira";
        splash.fiveStarCharacters.resize(1);
        splash.fiveStarCharacters[0].CharacterIdentificator = "selene";
        std::vector<std::string> cards{"c5", "c4", "w5", "w4"};
        for (int i = 0; i < kRetired; ++i) cards.push_back("old" + std::to_string(i));
        for (const std::string& card : cards) {
            Object* object = engine.Root().CreateChild(card);
            object->CreateChild("Locked");
            object->CreateChild("Level")->AddText().text = "X0";
            object->CreateChild("Name")->AddText();
        }
        // A card without its level text.
        Object* bare = engine.Root().CreateChild("bare");
        bare->CreateChild("Locked");
        bare->CreateChild("Name")->AddText();
        for (const char* panel : {"CharactersPanel", "WeaponsPanel"}) {
            engine.Root().CreateChild(panel)->CreateChild("Header")->CreateChild("Income")->CreateChild("Value")->AddText();
        }
    }

    // A table with the retired weapons and then `fourStarWeapons`.
    static std::string Table(const std::string& fourStarWeapons) {
        std::string list;
        for (int i = 0; i < kRetired; ++i) {
            if (i > 0) list += ",";
            list += R"({"Name": "Old )" + std::to_string(i) + R"(", "card": "old)" + std::to_string(i) + R"("})";
        }
        if (!fourStarWeapons.empty()) list += "," + fourStarWeapons;
        return R"({"characters": [
              {"Rare": "5", "entries": [{"mirrors": "selene", "card": "c5", "Index": 3}]},
              {"Rare": "4", "entries": [{"mirrors": "mira", "card": "c4", "Index": 4}]}],
            "FiveStarWeapon": [{"mirrors": "id_Star Claymore", "card": "w5"}],
            "FourStarWeapon": [)" + list + "]}";
    }

    // Wires the collection from `table`; the error, or "" when it wired.
    std::string Wire(const std::string& table) {
        dir.Write("tables/collection.json", table);
        try {
            WireCollection(Wiring(engine, "scene/main.json"), dir.Path().string(), wired, splash, languages);
        } catch (const DataError& error) {
            return error.what();
        }
        return "";
    }

    SilentAudio audio;
    Engine engine;
    CharactersSplash splash;
    LanguagesController languages;
    Collection wired{engine};
    test_support::TempFolder dir;
};

TEST_F(CollectionWiringTest, RetiredWeaponsComeFirstAndMirroredEntriesFollowTheCatalogue) {
    ASSERT_EQ(Wire(Table(R"({"mirrors": "id_Gale Bow", "card": "w4"})")), "");
    ASSERT_EQ(wired.weapons.FourStarWeapon.size(), 31u);
    EXPECT_EQ(wired.weapons.FourStarWeapon[29].Name, "Old 29");
    EXPECT_EQ(engine.Root().Find("old29/Name")->GetText()->text, "Old 29");
    EXPECT_EQ(wired.characters[1].characters[0].Index, 4);
    // Every entry has its card's cover and level text: the collection
    // unlocks and levels them without looking.
    EXPECT_EQ(wired.weapons.FourStarWeapon[30].Locked, engine.Root().Find("w4/Locked"));
    EXPECT_EQ(wired.weapons.FourStarWeapon[30].ConstaText, engine.Root().Find("w4/Level")->GetText());
    EXPECT_EQ(wired.weapons.FiveStarWeapon[0].Locked, engine.Root().Find("w5/Locked"));
    EXPECT_EQ(wired.characters[0].characters[0].ConstaText, engine.Root().Find("c5/Level")->GetText());
    for (const Collection::Shablon& entry : wired.weapons.FourStarWeapon) {
        EXPECT_NE(entry.Locked, nullptr) << entry.Name;
        EXPECT_NE(entry.ConstaText, nullptr) << entry.Name;
    }
    // The mirrored cards show their names in the language of the moment,
    // under the catalogue's keys.
    std::vector<std::string> keys;
    for (Object* object : languages.TextToTranslate) keys.push_back(languages.TranslatorOf(object)->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"FIVESTARCHARACTER0", "FOURSTARCHARACTER0", "FIVESTARWEAPON0",
                                              "FOURSTARWEAPON0"}));
}

TEST_F(CollectionWiringTest, BadEntriesAreClearErrors) {
    struct Case {
        std::string fourStarWeapons;
        std::string message;
    };
    const std::vector<Case> cases{
        {R"({"mirrors": "id_Tide Spear", "card": "w4"})", "must mirror catalogue record 0"},
        {"", "needs 30 named entries and then one entry per catalogue record (1)"},
        {R"({"mirrors": "id_Gale Bow", "card": "nowhere"})", "nowhere/Locked"},
        {R"({"mirrors": "id_Gale Bow", "card": "bare"})", "bare/Level"},
        {R"({"mirrors": "id_Gale Bow", "card": "old3"})", "is used twice"},
        {R"({"Name": "Gale Bow", "card": "w4"})", "takes its name from the language file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string error = Wire(Table(c.fourStarWeapons));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The table is at fault, even where the scene lacks what it names.
        EXPECT_EQ(error.rfind("data/tables/collection.json: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace wd
