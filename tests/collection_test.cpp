// The collection: copies entered from a wish request, levels and covers,
// the income sums and texts, the income task on the virtual clock, the
// duplicate marker of the result cards, and the wiring of the entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/languages_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "scene/data_files.h"
#include "scene/wire_collection.h"
#include "scene/wiring.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

CharactersSplash::Weapon Weapon(const std::string& name) {
    CharactersSplash::Weapon weapon;
    weapon.WeaponName = name;
    weapon.WeaponIdentificator = "id_" + name;
    weapon.Sword = true;
    return weapon;
}

class CollectionTest : public ::testing::Test {
protected:
    CollectionTest()
        : engine("", EngineServices{.audio = &audio, .seed = 1}), splash(engine), wish(engine), money(engine),
          collection(engine) {
        splash.threeStarWeapons = {Weapon("Iron Twig")};
        splash.fourStarWeapons = {Weapon("Gale Bow"), Weapon("Tide Spear")};
        splash.fiveStarWeapons = {Weapon("Star Claymore")};
        splash.fourStarCharacters.resize(2);
        splash.fourStarCharacters[0].CharacterName = "Mira";
        splash.fourStarCharacters[1].CharacterName = "Tobin";
        splash.fiveStarCharacters.resize(1);
        splash.fiveStarCharacters[0].CharacterName = "Selene";

        collection.wish = &wish;
        collection.charactersSplash = &splash;
        collection.myMoney = &money;
        collection.characters.resize(2);
        collection.characters[0].characters = {Character("Selene", 0)};
        collection.characters[1].characters = {Character("Mira", 1), Character("Tobin", 2)};
        // A retired weapon ahead of the catalogue's, as in the game.
        collection.weapons.FourStarWeapon = {WeaponEntry("Old Knife"), WeaponEntry("Gale Bow"),
                                             WeaponEntry("Tide Spear")};
        collection.weapons.FiveStarWeapon = {WeaponEntry("Star Claymore")};
        collection.WeaponAurelites = &engine.Root().CreateChild("WeaponIncome")->AddText();
        collection.CharacterAurelites = &engine.Root().CreateChild("CharacterIncome")->AddText();
        collection.Min = "min";
    }

    Object* Card(const std::string& name, const char* level, Text*& text) {
        Object* card = engine.Root().CreateChild(name);
        text = &card->CreateChild("Level")->AddText();
        text->text = level;
        return card->CreateChild("Locked");
    }
    Collection::ShablonCharacter Character(const std::string& name, int index) {
        Collection::ShablonCharacter entry;
        entry.Name = name;
        entry.Index = index;
        entry.Locked = Card("char_" + name, "C0", entry.ConstaText);
        return entry;
    }
    Collection::Shablon WeaponEntry(const std::string& name) {
        Collection::Shablon entry;
        entry.Name = name;
        entry.Locked = Card("weapon_" + name, "P0", entry.ConstaText);
        return entry;
    }

    // Enters one request with these results.
    void Request(const std::vector<std::pair<std::string, int>>& results) {
        wish.TypeNumber.clear();
        wish.Dropped.clear();
        for (const auto& [tag, d] : results) {
            wish.TypeNumber.push_back(tag);
            wish.Dropped.push_back(d);
        }
        collection.Upgrade();
    }

    Collection::ShablonCharacter& Mira() { return collection.characters[1].characters[0]; }

    SilentAudio audio;
    Engine engine;
    CharactersSplash splash;
    Wish wish;
    MyMoney money;
    Collection collection;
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
    EXPECT_TRUE(Mira().Locked->ActiveSelf());
    int copies = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("copy " + std::to_string(step.copies));
        while (copies < step.copies) {
            Request({{"FourCharacter", 0}});
            ++copies;
        }
        EXPECT_FALSE(Mira().Locked->ActiveSelf());
        EXPECT_EQ(Mira().PlusAurelites, step.income);
        EXPECT_EQ(Mira().C, step.level);
        EXPECT_EQ(Mira().Dublicate, step.duplicate);
        EXPECT_EQ(Mira().ConstaText->text, step.text);
        EXPECT_EQ(collection.CharacterPlusAurelites, step.income);
    }
    // Nobody else was touched.
    EXPECT_TRUE(collection.characters[1].characters[1].Locked->ActiveSelf());
    EXPECT_EQ(collection.characters[1].characters[1].PlusAurelites, 0);
}

TEST_F(CollectionTest, EveryKindFindsItsOwnListAndIncrement) {
    struct Case {
        const char* tag;
        int d;
        int secondCopyIncome;
        const char* levelText;
    };
    const std::vector<Case> cases{
        {"FourWeapon", 0, 16, "P1"},
        {"FiveWeapon", 0, 44, "P1"},
        {"FourCharacter", 1, 16, "C1"},
        {"FiveCharacter", 0, 16, "C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Request({{c.tag, c.d}, {c.tag, c.d}});
        const std::string tag = c.tag;
        const bool weapon = tag.find("Weapon") != std::string::npos;
        int income = 0;
        std::string text;
        if (tag == "FourWeapon") {
            income = collection.weapons.FourStarWeapon[1].PlusAurelites;
            text = collection.weapons.FourStarWeapon[1].ConstaText->text;
        } else if (tag == "FiveWeapon") {
            income = collection.weapons.FiveStarWeapon[0].PlusAurelites;
            text = collection.weapons.FiveStarWeapon[0].ConstaText->text;
        } else if (tag == "FourCharacter") {
            income = collection.characters[1].characters[1].PlusAurelites;
            text = collection.characters[1].characters[1].ConstaText->text;
        } else {
            income = collection.characters[0].characters[0].PlusAurelites;
            text = collection.characters[0].characters[0].ConstaText->text;
        }
        // Two copies in one request: unlocked and at level 1.
        EXPECT_EQ(income, c.secondCopyIncome);
        EXPECT_EQ(text, c.levelText);
        EXPECT_EQ(weapon, text[0] == 'P');
    }
    EXPECT_EQ(collection.WeaponPlusAurelites, 16 + 44);
    EXPECT_EQ(collection.CharacterPlusAurelites, 16 + 16);
    // The retired weapon ahead of the catalogue's is never reached.
    EXPECT_EQ(collection.weapons.FourStarWeapon[0].PlusAurelites, 0);
    EXPECT_TRUE(collection.weapons.FourStarWeapon[0].Locked->ActiveSelf());
}

TEST_F(CollectionTest, ThreeStarsAndUnknownNamesChangeNothing) {
    splash.fourStarCharacters[0].CharacterName = "Someone Else";
    Request({{"Three", 0}, {"FourCharacter", 0}, {"FourWeapon", 7}});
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

    money.Aurelites = 100;
    collection.Start();
    engine.Advance(8.5);
    EXPECT_EQ(money.Aurelites, 100) << "the first payment falls at 9 seconds";
    engine.Advance(0.6);
    EXPECT_EQ(money.Aurelites, 132);
    EXPECT_EQ(collection.timerForAurelites, 10);
    engine.Advance(9.0);
    EXPECT_EQ(money.Aurelites, 164);
    EXPECT_EQ(engine.Tasks().RunningCount(&collection), 1);
}

TEST_F(CollectionTest, StoppingKeepsTheCounterAndStartingGoesOnFromIt) {
    Request({{"FiveWeapon", 0}});
    collection.Start();
    engine.Advance(6.05);
    ASSERT_EQ(collection.timerForAurelites, 4);
    collection.ButtonController("StopTimer");
    engine.Advance(30);
    EXPECT_EQ(money.Aurelites, 0);
    EXPECT_EQ(collection.timerForAurelites, 4);

    collection.ButtonController("Other");  // does nothing
    EXPECT_EQ(engine.Tasks().RunningCount(&collection), 0);
    collection.ButtonController("StartTimer");
    engine.Advance(2.9);
    EXPECT_EQ(money.Aurelites, 0);
    engine.Advance(0.2);
    EXPECT_EQ(money.Aurelites, 22);
}

// The result cards of a ten-wish mark the items that the collection holds
// more than once, after the whole request has been entered.
class DuplicateMarkerTest : public CollectionTest {
protected:
    DuplicateMarkerTest() {
        splash.wish = &wish;
        splash.collection = &collection;
        for (int i = 0; i < 10; ++i) {
            CharactersSplash::CardsInfo card;
            Object* root = engine.Root().CreateChild("Card" + std::to_string(i));
            for (int s = 0; s < 3; ++s) card.Star.push_back(root->CreateChild("Star" + std::to_string(s)));
            card.CardImage = root->CreateChild("Picture");
            card.CardImage->AddImage();
            card.Card = root->CreateChild("Background");
            card.Card->AddImage();
            card.Dublicate = root->CreateChild("Dublicate");
            card.Type = &root->CreateChild("Type")->AddImage();
            splash.cardsInfo.push_back(card);
        }
    }
};

TEST_F(DuplicateMarkerTest, CardsShowTheMarkerForItemsHeldMoreThanOnce) {
    Request({{"FiveWeapon", 0}});  // owned once before this ten-wish
    // Two Tobins in this request, a second Star Claymore, a first Gale Bow,
    // and three-stars, which are never marked.
    Request({{"Three", 0}, {"FourCharacter", 1}, {"FiveWeapon", 0}, {"FourWeapon", 0}, {"FourCharacter", 1},
             {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}});
    splash.CardsRefresh();
    // Card order: Star Claymore, Tobin, Gale Bow, Tobin, then the three-stars.
    const std::vector<bool> marked{true, true, false, true, false, false, false, false, false, false};
    for (std::size_t j = 0; j < marked.size(); ++j) {
        EXPECT_EQ(splash.cardsInfo[j].Dublicate->ActiveSelf(), marked[j]) << "card " << j;
    }

    // Without a collection no card is marked.
    splash.collection = nullptr;
    Request({{"FiveWeapon", 0}, {"FourCharacter", 1}, {"Three", 0}, {"Three", 0}, {"Three", 0},
             {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}, {"Three", 0}});
    splash.CardsRefresh();
    for (const auto& card : splash.cardsInfo) EXPECT_FALSE(card.Dublicate->ActiveSelf());
}

// The wiring, on a small scene and table of its own.
class CollectionWiringTest : public CollectionTest {
protected:
    CollectionWiringTest() : languages(engine) {
        splash.fourStarWeapons = {Weapon("Gale Bow")};
        splash.fiveStarWeapons = {Weapon("Star Claymore")};
        splash.fourStarCharacters.resize(1);
        splash.fourStarCharacters[0].CharacterIdentificator = "mira";
        splash.fiveStarCharacters[0].CharacterIdentificator = "selene";
        std::vector<std::string> cards{"c5", "c4", "w5", "w4"};
        for (int i = 0; i < Collection::kRetiredFourStarWeapons; ++i) cards.push_back("old" + std::to_string(i));
        for (const std::string& card : cards) {
            Object* object = engine.Root().CreateChild(card);
            object->CreateChild("Locked");
            object->CreateChild("Level")->AddText().text = "X0";
            object->CreateChild("Name")->AddText();
        }
        for (const char* panel : {"CharactersPanel", "WeaponsPanel"}) {
            engine.Root().CreateChild(panel)->CreateChild("Header")->CreateChild("Income")->CreateChild("Value")->AddText();
        }
    }

    // A table with the retired weapons and then `fourStarWeapons`.
    static std::string Table(const std::string& fourStarWeapons) {
        std::string list;
        for (int i = 0; i < Collection::kRetiredFourStarWeapons; ++i) {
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

    // Wires a fresh collection from `table`; the error, or "" when it wired.
    std::string Wire(const std::string& table) {
        dir.Write("tables/collection.json", table);
        try {
            WireCollection(Wiring(engine, "scene/main.json"), dir.Path().string(),
                           CollectionParts{wired, wish, splash, money, languages});
        } catch (const DataError& error) {
            return error.what();
        }
        return "";
    }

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
    EXPECT_EQ(wish.collection, &wired);
    EXPECT_EQ(splash.collection, &wired);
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
        {R"({"mirrors": "id_Gale Bow", "card": "old3"})", "is used twice"},
        {R"({"Name": "Gale Bow", "card": "w4"})", "takes its name from the language file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string error = Wire(Table(c.fourStarWeapons));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace wd
