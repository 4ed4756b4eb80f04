// The language files and their lookup, and applying a language to the game:
// the grammar, the lookup's error lines, the TextTranslators, the language
// switch and the texts poured into the wallet, the catalogue and the wish
// roll's standard pools.
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "scene/data_files.h"
#include "scene/game_scene.h"
#include "scene/links.h"
#include "scene/wire_lang.h"
#include "scene/wiring.h"
#include "shop/banners.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

using namespace test_support;

// Keeps the file's order and its repeated keys, which a map would hide, and drops the line
// numbers, so that a whole parse compares with one literal list.
Entries Pairs(const std::vector<LanguageEntry>& entries) {
    Entries pairs;
    for (const LanguageEntry& e : entries) pairs.emplace_back(e.key, e.value);
    return pairs;
}

// --- the grammar -------------------------------------------------------------

TEST(LanguageFile, Grammar) {
    // The text is what the file holds byte by byte, the entries what must come out in the same
    // order; what names the row when a check fails.
    struct Case {
        const char* what;
        std::string text;
        Entries entries;
    };
    // Mind the two levels of escapes: \\n in a literal is a backslash and an n in the file, \n a
    // real line end. So "A=one\\ntwo\\n\n" is a single line whose value gets two line breaks. The
    // byte order mark stands in a literal of its own, because a hex escape would go on to swallow
    // the A after it as one more hex digit.
    const std::vector<Case> cases = {
        {"unix line ends", "A=one\nB=two\n", {{"A", "one"}, {"B", "two"}}},
        {"windows line ends", "A=one\r\nB=two\r\n", {{"A", "one"}, {"B", "two"}}},
        {"mixed, last line without an end", "A=one\r\nB=two\nC=three", {{"A", "one"}, {"B", "two"}, {"C", "three"}}},
        {"a lone carriage return stays", "A=one\rtwo\nB\rC=x\n", {{"A", "one\rtwo"}, {"B\rC", "x"}}},
        {"only the last \\r of \\r\\r\\n goes", "A=x\r\r\n", {{"A", "x\r"}}},
        {"a comment with = adds nothing", "#A=1\n# B = 2\nC=3\n", {{"C", "3"}}},
        {"a # later in the line is no comment", "A#=1\nB=#2\n", {{"A#", "1"}, {"B", "#2"}}},
        {"blank lines and lines without =", "\n\r\n   \nno equals here\nA=1\n\n", {{"A", "1"}}},
        {"empty value", "A=\nB=\r\n", {{"A", ""}, {"B", ""}}},
        {"= in the value", "A=b=c==\n", {{"A", "b=c=="}}},
        {"spaces kept on both sides", " A = b \n", {{" A ", " b "}}},
        {"empty key", "=x\n", {{"", "x"}}},
        {"backslash-n becomes a line break", "A=one\\ntwo\\n\n", {{"A", "one\ntwo\n"}}},
        {"no other escapes", "A=tab\\t quote\\\" end\\\n", {{"A", "tab\\t quote\\\" end\\"}}},
        {"backslash-n in the key stays", "A\\n=1\n", {{"A\\n", "1"}}},
        {"colour tags pass through", "A=<color=Red>x</color>\n", {{"A", "<color=Red>x</color>"}}},
        {"a leading byte order mark is not part of the key", "\xEF\xBB\xBF" "A=1\n", {{"A", "1"}}},
        {"repeated keys are all read", "A=1\nA=2\n", {{"A", "1"}, {"A", "2"}}},
        {"empty text", "", {}},
    };
    // EXPECT and not ASSERT, so that one failing row does not hide the rows after it.
    for (const Case& c : cases) {
        EXPECT_EQ(Pairs(ReadLanguageEntries(c.text)), c.entries) << c.what;
    }
}

TEST(LanguageFile, EntriesKnowTheirLineWhateverTheLineEnds) {
    const std::vector<LanguageEntry> entries = ReadLanguageEntries("# head\r\n\nA=1\r\nB\rC=2\nD=3");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].line, 4);
    EXPECT_EQ(entries[2].line, 5);
}

// --- loading and looking up --------------------------------------------------

// The game's own scene reading its files from a folder of the test's own, so
// that each test gives the dictionary the lines it is about; the store starts
// empty.
class LanguagesTest : public ::testing::Test {
protected:
    // By now the fixture has started the scene on the game's own files, so its dictionary, its
    // stored values and its log lines are from there. Files() is turned to the test's folder, the
    // store emptied and the log cleared last; a test then writes its files and calls
    // TextToDownload to read them.
    LanguagesTest() {
        fixture.engine().Files() = Resources(data.Path().string());
        store.DeleteAll();
        engine.Logger().Clear();
    }

    // Declared before the fixture, so it is built first and destroyed last: the folder is there as
    // long as the scene that reads from it. The references below are bound to the fixture and so
    // have to come after it.
    TempFolder data;
    GameFixture fixture;
    MemoryStore& store = fixture.store;
    Engine& engine = fixture.engine();
    LanguagesManager1& manager = *fixture.game().languagesManager;
};

// One manager goes from English to Russian and back, which shows that a load replaces the
// dictionary instead of adding to it.
TEST_F(LanguagesTest, LoadsTheStoredLanguageAndEnglishByDefault) {
    data.Write("Languages/en.txt", "# English\r\nHELLO=Hello\r\nONLYEN=only here\r\nBYE=Bye\\nnow\r\n");
    data.Write("Languages/ru.txt", "# Russian\nHELLO=Привет\nBYE=Пока\n");

    // The constructor emptied the store, so this is the answer for no stored code at all, and it
    // comes without an error line, as the count at the end of the test shows.
    EXPECT_EQ(SelectedLanguage(store), "en");
    manager.TextToDownload();
    // Comparing the whole map also proves that the heading comment left no entry and that the
    // carriage returns are gone from the values. The backslash and n of the file have become a
    // real line break.
    EXPECT_EQ(manager.Fields, (std::map<std::string, std::string>{
                                  {"HELLO", "Hello"}, {"ONLYEN", "only here"}, {"BYE", "Bye\nnow"}}));
    // After a load key and value hold the last entry read, here the third line of texts.
    EXPECT_EQ(manager.key, "BYE");
    EXPECT_EQ(manager.value, "Bye\nnow");

    store.SetString(store_keys::kSelectedLanguage, "ru");
    EXPECT_EQ(SelectedLanguage(store), "ru");
    manager.TextToDownload();
    // Nothing of the English file is left behind.
    EXPECT_EQ(manager.Fields,
              (std::map<std::string, std::string>{{"HELLO", "Привет"}, {"BYE", "Пока"}}));
    // The name has no extension, although the file on disk is ru.txt; the error lines quote it in
    // this form.
    EXPECT_EQ(manager.FileName(), "Languages/ru");

    // ONLYEN and the English texts were dropped by the Russian load, so the way back has to read
    // the file again.
    store.SetString(store_keys::kSelectedLanguage, "en");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields.at("HELLO"), "Hello");
    EXPECT_EQ(ErrorLines(engine.Logger()), 0);
}

// Two files made from the same lines must give equal maps. If the carriage return were left on,
// the Windows value of A would end in one after its kept trailing space, and the maps would
// differ.
TEST_F(LanguagesTest, WindowsAndUnixFilesGiveTheSameDictionary) {
    const std::string lines[] = {"# texts", "A = one ", "B=two=2", "", "C=x\\ny"};
    std::string unix, windows;
    for (const std::string& line : lines) {
        unix += line + "\n";
        windows += line + "\r\n";
    }
    data.Write("Languages/en.txt", unix);
    data.Write("Languages/ru.txt", windows);
    manager.TextToDownload();
    const std::map<std::string, std::string> english = manager.Fields;
    // Russian is no more than the second file name here: it holds the same texts with the other
    // line ends.
    store.SetString(store_keys::kSelectedLanguage, "ru");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields, english);
    // Five lines give three entries, since the comment and the blank line add none. The count also
    // keeps two empty maps from passing as equal.
    EXPECT_EQ(english.size(), 3u);
}

// The parser hands over both entries of A; it is the load into Fields that keeps the first and
// writes the line.
TEST_F(LanguagesTest, ARepeatedKeyKeepsTheFirstTextAndIsReported) {
    data.Write("Languages/en.txt", "A=first\nB=b\r\nA=second\n");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields.at("A"), "first");
    EXPECT_EQ(manager.Fields.at("B"), "b");
    // ASSERT, because the next line takes element 0, which must exist.
    ASSERT_EQ(engine.Logger().Lines().size(), 1u);
    const Log::Line& line = engine.Logger().Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.text,
              "The language file Languages/en, line 3: the key [A] is already on line 1; the "
              "text of line 1 is kept");
}

TEST_F(LanguagesTest, AMissingFileLeavesNoTextsOfItsOwnAndTheGameGoesOnInEnglish) {
    data.Write("Languages/en.txt", "A=english\n");
    manager.TextToDownload();
    ASSERT_EQ(manager.Fields.size(), 1u);

    // Drops what the English load may have written, so that the count below belongs to the Russian
    // load alone.
    engine.Logger().Clear();
    store.SetString(store_keys::kSelectedLanguage, "ru");
    manager.TextToDownload();
    EXPECT_TRUE(manager.Fields.empty());
    ASSERT_EQ(engine.Logger().Lines().size(), 1u);
    EXPECT_NE(engine.Logger().Lines()[0].text.find("The language file Languages/ru ("), std::string::npos)
        << engine.Logger().Lines()[0].text;
    // Fields is empty at this point, so the text cannot come from the chosen language: the lookup
    // falls back on the English file.
    EXPECT_EQ(manager.GetTraduction("A"), "english");

    // Without any file there is nothing to show, and each lookup says so.
    std::filesystem::remove(data.Path() / "Languages/en.txt");
    // Russian is still the stored language and now neither file exists. The two lines counted
    // below come from the load and the lookup together, which is why the log is not cleared
    // between them.
    engine.Logger().Clear();
    manager.TextToDownload();
    EXPECT_TRUE(manager.Fields.empty());
    // No value at all, as opposed to an empty string, which is a valid text. A caller can thus
    // tell a missing key from an empty one and keep what it shows.
    EXPECT_EQ(manager.GetTraduction("A"), std::nullopt);
    EXPECT_EQ(engine.Logger().Lines().size(), 2u);
}

// A stored code of neither language reads English (never a file named by
// the code), with one line that names the code.
TEST_F(LanguagesTest, AStoredCodeOfNeitherLanguageReadsEnglish) {
    data.Write("Languages/en.txt", "A=english\n");
    data.Write("Languages/fr.txt", "A=french\n");
    // "fr" has a file that would be found if the code were used as a file name, "../en" would
    // climb out of the folder, and "EN" differs from a known code in case alone. Each ends with
    // the same English dictionary.
    for (const char* code : {"fr", "../en", "", "EN"}) {
        engine.Logger().Clear();
        store.SetString(store_keys::kSelectedLanguage, code);
        manager.TextToDownload();
        EXPECT_EQ(manager.Fields, (std::map<std::string, std::string>{{"A", "english"}})) << code;
        // FileName follows the language really read and not the stored code, so later error lines
        // name the right file.
        EXPECT_EQ(manager.FileName(), "Languages/en") << code;
        ASSERT_EQ(engine.Logger().Lines().size(), 1u) << code;
        EXPECT_EQ(engine.Logger().Lines()[0].text, "The stored language \"" + std::string(code) +
                                                       "\" is neither \"en\" nor \"ru\": the English texts are shown");
    }
}

// A key the Russian file lacks gives the English text, with one line.
TEST_F(LanguagesTest, AKeyTheLanguageLacksGivesTheEnglishText) {
    data.Write("Languages/en.txt", "A=one\nB=two\n");
    data.Write("Languages/ru.txt", "A=один\n");
    store.SetString(store_keys::kSelectedLanguage, "ru");
    manager.TextToDownload();
    // Loading does not compare the two files: the gap in the Russian one is reported when a lookup
    // meets it and not before.
    EXPECT_TRUE(engine.Logger().Lines().empty());
    EXPECT_EQ(manager.GetTraduction("A"), "один");
    EXPECT_EQ(manager.GetTraduction("B"), "two");
    // One line for two lookups: A was found in Russian and wrote nothing, B had to be taken from
    // English.
    ASSERT_EQ(engine.Logger().Lines().size(), 1u);
    EXPECT_EQ(engine.Logger().Lines()[0].text,
              "There is no key with name: [B] in Languages/ru: the English text is shown");
}

// The chosen language is English itself, so there is no other file to fall back on, and the
// message differs from the one for a key that Russian lacks.
TEST_F(LanguagesTest, LookupOfAMissingKeyWritesOneErrorLine) {
    data.Write("Languages/en.txt", "Name=Selene\nEmpty=\n");
    manager.TextToDownload();

    EXPECT_EQ(manager.GetTraduction("Name"), "Selene");
    EXPECT_EQ(manager.GetTraduction("Empty"), "");  // an empty text is a text
    EXPECT_TRUE(engine.Logger().Lines().empty());

    // Keys match exactly: "name" differs from the stored "Name" in case, "Name " in a trailing
    // space. Since the parser keeps spaces around the equals sign, a stray space in a file makes a
    // different key.
    for (const char* missing : {"name", "Name ", "Unknown"}) {
        engine.Logger().Clear();
        EXPECT_EQ(manager.GetTraduction(missing), std::nullopt) << missing;
        ASSERT_EQ(engine.Logger().Lines().size(), 1u);
        EXPECT_EQ(engine.Logger().Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(engine.Logger().Lines()[0].text,
                  "There is no key with name: [" + std::string(missing) + "] in your text files");
    }
}

TEST_F(LanguagesTest, ApplyTranslationSetsTheWidgetOrNamesTheObject) {
    data.Write("Languages/en.txt", "TITLE=Settings\n");
    manager.TextToDownload();
    LanguagesController& controller = *fixture.game().languagesController;

    // A row without a text widget has a null text, and the loop must not compare it; hasText
    // guards that.
    struct Case {
        const char* object;
        bool hasText;
        const char* key;
        const char* text;  // the widget's text afterwards
        const char* log;   // the one error line, or "" for none
    };
    const Case cases[] = {
        {"Title", true, "TITLE", "Settings", ""},
        // No file holds the key: the text it had, never an empty one.
        {"Lost", true, "NOPE", "old", "There is no key with name: [NOPE] in your text files"},
        {"Plain", false, "TITLE", nullptr, "NAMEPlain"},
    };
    for (const Case& c : cases) {
        engine.Logger().Clear();
        // Each row gets a new child of its own, so no translator or text is carried over from the
        // row before.
        Object* object = engine.Root().CreateChild(c.object);
        // A text known beforehand tells a widget left alone from one that was emptied: the row
        // "Lost" must still read "old" after the failed lookup.
        if (c.hasText) object->AddText().text = "old";
        TextTranslator& translator = controller.Attach(*object);
        // Attaching again must find the translator already there. A second one would give the
        // object two keys competing for one widget.
        EXPECT_EQ(&controller.Attach(*object), &translator);  // one per object
        EXPECT_EQ(translator.languagesController, &controller);  // the one that attached it
        // The key is set after Attach, which takes the object alone; ApplyTranslation looks up
        // whatever the key is at the time of the call.
        translator.key = c.key;
        translator.ApplyTranslation();

        if (c.hasText) {
            EXPECT_EQ(object->GetText()->text, c.text) << c.object;
        }
        // For "Plain" this checks that applying a translation adds no text widget to an object
        // that had none.
        EXPECT_EQ(object->GetText() != nullptr, c.hasText) << c.object;
        // Made into a string first, because comparing two char pointers would compare addresses
        // and not characters.
        if (std::string(c.log).empty()) {
            EXPECT_TRUE(engine.Logger().Lines().empty()) << c.object;
        } else {
            ASSERT_EQ(engine.Logger().Lines().size(), 1u) << c.object;
            EXPECT_EQ(engine.Logger().Lines()[0].level, LogLevel::Error);
            EXPECT_EQ(engine.Logger().Lines()[0].text, c.log);
        }
    }
}

// --- applying a language to the game --------------------------------------------

// The game's own scene and language files, started in English on a first
// run; the event wishes are too few for ten, so the ten-wish label is red.
class ApplyLanguageTest : public ::testing::Test {
protected:
    // Setting EventGacha does not redraw the wallet: the labels show the three wishes once
    // LoadTranslate has run. The log is cleared so that the tests count the lines of their own
    // loads.
    ApplyLanguageTest() {
        money.EventGacha = 3;
        engine.Logger().Clear();
    }

    // Stores the code and nothing more. The scene goes on showing the former language until
    // LoadTranslate reads the store and pours the texts out.
    void Choose(const char* code) { store.SetString(store_keys::kSelectedLanguage, code); }

    GameFixture fixture;
    MemoryStore& store = fixture.store;
    Engine& engine = fixture.engine();
    SaveManager& save = *fixture.game().saveManager;
    MyMoney& money = *fixture.game().myMoney;
    Wish& wish = *fixture.game().wish;
    CharactersSplash& catalogue = *fixture.game().charactersSplash;
    LanguagesController& languagesController = *fixture.game().languagesController;
    // A reference to the living dictionary and not a copy, so texts.at gives the text of the
    // language loaded last. An expectation that needs an earlier language has to spell the text
    // out, as the tests below do with "Single Wish".
    const std::map<std::string, std::string>& texts = fixture.game().languagesManager->Fields;
    Object* title = engine.Find("SettingsPanel/Window/Title");  // translated under SETTINGSTITLE
};

// The roll looks a pool entry up in the catalogue by its name, so the catalogue and both pools
// must change language together. The third row goes back to English, to show that no Russian name
// sticks.
TEST_F(ApplyLanguageTest, CatalogueNamesAndStandardPoolsMatchInBothLanguages) {
    const struct {
        const char* code;
        const char* threeStarWeapon0;
        std::vector<std::string> standard;  // the standard pool's characters
    } cases[] = {
        {"en", "Tin Sabre", {"Mirelle", "Tarrek", "Bertrim", "Hestrel", "Odalie", "Corvane"}},
        {"ru", "Оловянная сабля", {"Мирель", "Таррек", "Бертрим", "Хестрель", "Одали", "Корвейн"}},
        {"en", "Tin Sabre", {"Mirelle", "Tarrek", "Bertrim", "Hestrel", "Odalie", "Corvane"}},
    };
    for (const auto& c : cases) {
        Choose(c.code);
        save.LoadTranslate();
        // Every entry takes the text of its own position's key.
        const std::pair<const std::vector<CharactersSplash::Weapon>*, const char*> weapons[] = {
            {&catalogue.threeStarWeapons, "THREEWEAPON"},
            {&catalogue.fourStarWeapons, "FOURSTARWEAPON"},
            {&catalogue.fiveStarWeapons, "FIVESTARWEAPON"}};
        // The key is the word followed by the position, counted from 0: the first three-star
        // weapon takes THREEWEAPON0, which is "Tin Sabre" in English. Reordering the catalogue
        // therefore means renumbering the language files too.
        for (const auto& [list, word] : weapons) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                EXPECT_EQ((*list)[i].WeaponName, texts.at(word + std::to_string(i))) << c.code;
            }
        }
        for (std::size_t i = 0; i < catalogue.fourStarCharacters.size(); ++i) {
            EXPECT_EQ(catalogue.fourStarCharacters[i].CharacterName, texts.at("FOURSTARCHARACTER" + std::to_string(i)));
        }
        for (std::size_t i = 0; i < catalogue.fiveStarCharacters.size(); ++i) {
            EXPECT_EQ(catalogue.fiveStarCharacters[i].CharacterName, texts.at("FIVESTARCHARACTER" + std::to_string(i)));
        }
        // The loops above compare the catalogue with the dictionary, and both could be stale in
        // the same way; this literal pins the real language.
        EXPECT_EQ(catalogue.threeStarWeapons[0].WeaponName, c.threeStarWeapon0);

        // The roll finds pool entries in the catalogue by name.
        EXPECT_EQ(wish.StandartCharacters, c.standard) << c.code;
        // Positions in the catalogue's five-star characters, in pool order. Slot 0 reads position
        // 7, Mirelle or Мирель, and slot 1 position 3, Tarrek or Таррек. The positions are the
        // same in both languages; the names alone change.
        const std::vector<int> standard = {7, 3, 10, 12, 13, 1};
        ASSERT_EQ(wish.StandartCharacters.size(), standard.size());
        for (std::size_t slot = 0; slot < standard.size(); ++slot) {
            EXPECT_EQ(wish.StandartCharacters[slot],
                      catalogue.fiveStarCharacters[static_cast<std::size_t>(standard[slot])].CharacterName)
                << c.code << " slot " << slot;
        }
        // The weapon pool needs no position table: slot i is simply five-star weapon i, for the
        // first ten of them.
        ASSERT_EQ(wish.StandartBanner.size(), 10u);
        for (std::size_t i = 0; i < wish.StandartBanner.size(); ++i) {
            EXPECT_EQ(wish.StandartBanner[i], catalogue.fiveStarWeapons[i].WeaponName);
        }
        EXPECT_EQ(ErrorLines(engine.Logger()), 0) << c.code;
    }
}

// The pool is rebuilt from the table on each load, in the table's order and at its length: seven
// positions give seven names although the usual pool has six. The last position, 3, is Tarrek
// again, as in slot 1 of the usual pool.
TEST_F(ApplyLanguageTest, TheStandardPoolTakesThePositionsOfTheWishTable) {
    wish.StandardCharacterPositions = {0, 15, 2, 4, 5, 6, 3};
    save.LoadTranslate();
    EXPECT_EQ(wish.StandartCharacters,
              (std::vector<std::string>{"Velinne", "Torvin", "Amarante", "Ysmay", "Sabeline", "Taveth", "Tarrek"}));
}

// The roll keeps its candidate lists between requests: a new pool applied
// with the texts must still reach the next 5-star of the standard banner.
TEST_F(ApplyLanguageTest, TheRollDrawsFromThePoolOfTheTextsLastApplied) {
    Banners& banners = *fixture.game().banners;
    banners.ButtonNumber = 3;
    // Gathers the catalogue positions of the five-star characters that sixty single wishes bring.
    // The result is a set, so how often one comes up does not matter.
    const auto standardCharacters = [&] {
        std::set<int> positions;
        for (int request = 0; request < 60; ++request) {
            // Set again before each request, because a roll may change these counters; all sixty
            // requests thus start from the same state. BeforeWish has to run ahead of RollRequest.
            wish.StandartLegendary = 70;
            wish.Wishes = 1;
            wish.BeforeWish();
            wish.RollRequest();
            // TypeNumber and Dropped are parallel lists, and Dropped is a position within the kind
            // that TypeNumber gives. Without this check the position of a weapon could be taken
            // for that of a character.
            if (wish.TypeNumber.at(0) == DropType::FiveCharacter) positions.insert(wish.Dropped.at(0));
        }
        return positions;
    };
    // Equality asks for two things: nothing outside the pool is drawn, and each of its six
    // characters turns up at least once in sixty requests.
    EXPECT_EQ(standardCharacters(), (std::set<int>{7, 3, 10, 12, 13, 1}));
    // Six slots that all hold position 5, not the other way round. Position 5 is not in the usual
    // pool, so a single leftover candidate from the old lists would show in the set.
    wish.StandardCharacterPositions.assign(6, 5);
    save.LoadTranslate();
    EXPECT_EQ(standardCharacters(), (std::set<int>{5}));
}

TEST_F(ApplyLanguageTest, WalletLabelsWordsAndTranslatedWidgetsFollowTheLanguage) {
    struct Case {
        const char* code;
        const char* one;
        const char* more;
        const char* character;
        const char* weapon;
        const char* title;
    };
    const Case cases[] = {
        {"en", "Single Wish\r\n x 1", "Ten Wishes\r\n <color=Red>x 10</color>", "Character", "Weapon",
         "Settings"},
        {"ru", "Одно желание\r\n x 1", "Десять желаний\r\n <color=Red>x 10</color>", "Персонаж", "Оружие",
         "Настройки"},
        {"en", "Single Wish\r\n x 1", "Ten Wishes\r\n <color=Red>x 10</color>", "Character", "Weapon",
         "Settings"},
    };
    for (const Case& c : cases) {
        Choose(c.code);
        save.LoadTranslate();
        save.LoadTranslate();  // twice is the same as once
        // WishOne holds the bare words, and the count is added when the label is drawn: "Single
        // Wish" becomes "Single Wish\r\n x 1".
        EXPECT_EQ(money.WishOne + "\r\n x 1", c.one);
        EXPECT_EQ(money.RollOne->text, c.one);  // redrawn at once
        // Three event wishes do not pay for ten, hence the red tag around the count. It belongs to
        // the drawing and not to the language files, so it is the same in both languages.
        EXPECT_EQ(money.RollMore->text, c.more);
        EXPECT_EQ(wish.CharacterString, c.character);
        EXPECT_EQ(wish.WeaponString, c.weapon);
        EXPECT_EQ(title->GetText()->text, c.title);
        // Changing the language must leave the translator with the controller that attached it.
        EXPECT_EQ(languagesController.TranslatorOf(title)->languagesController, &languagesController);
    }
    EXPECT_EQ(ErrorLines(engine.Logger()), 0);
}

// A stored choice has to survive the start; English is written just when nothing is stored yet.
TEST_F(ApplyLanguageTest, TheLoadAtStartStoresEnglishOnAFirstRunOnly) {
    struct Case {
        const char* stored;  // nullptr: a first run
        const char* after;
        const char* one;
    };
    const Case cases[] = {{nullptr, "en", "Single Wish"}, {"ru", "ru", "Одно желание"}, {"en", "en", "Single Wish"}};
    for (const Case& c : cases) {
        fixture.store.DeleteAll();
        if (c.stored != nullptr) Choose(c.stored);
        fixture.Restart();
        // The default "none" matters: SelectedLanguage answers "en" even for an empty store, so
        // asking it could not show whether the start really stored the code.
        EXPECT_EQ(fixture.store.GetString(store_keys::kSelectedLanguage, "none"), c.after);
        // Reads through the fixture and not through the money member, which was bound to the scene
        // before the restart.
        EXPECT_EQ(fixture.game().myMoney->WishOne, c.one);
    }
}

TEST_F(ApplyLanguageTest, KeysNoFileHoldsKeepTheirEnglishTextsAndAreReported) {
    // A Russian file that lacks the button word, a catalogue name and the
    // translated title, and no English file to fall back on.
    const TempFolder data;
    // The file has two of the keys the game reads, so nearly every lookup of this load fails and
    // the few that succeed must still arrive.
    data.Write("Languages/ru.txt", "WISHMORE=Загадать 10\nTHREEWEAPON0=Клинок\n");
    // Has to come before LoadTranslate, which reads through Files(); the texts on the screen are
    // still those of the game's own English file.
    engine.Files() = Resources(data.Path().string());
    Choose("ru");
    save.LoadTranslate();

    EXPECT_EQ(money.WishOne, "Single Wish");
    EXPECT_EQ(money.WishMore, "Загадать 10");
    EXPECT_EQ(catalogue.threeStarWeapons[0].WeaponName, "Клинок");
    // THREEWEAPON1 is missing, so the entry keeps the name it got at the start. An empty name here
    // would break the lookup by name in the roll.
    EXPECT_EQ(catalogue.threeStarWeapons[1].WeaponName, "Ash Shortbow");
    EXPECT_EQ(title->GetText()->text, "Settings");  // a widget too keeps its English text
    // Looks for single messages instead of counting lines, as the load reports many more missing
    // keys than these three.
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [WISHONE] in your text files"));
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [SETTINGSTITLE] in your text files"));
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [FIVESTARCHARACTER7] in your text files"));
}

// The game's own files with a key gone: from Russian the English text
// comes, from English the last English text, never the Russian one left on
// the screen.
TEST_F(ApplyLanguageTest, AMissingKeyShowsEnglishNeverTheOtherLanguage) {
    const TempFolder folder;
    // The test rewrites language files, so it works on a copy of the game's data and leaves the
    // original as it is.
    const std::filesystem::path copy = CopyGameData(folder);
    // Rewrites one language file without the lines of the given keys; the other lines stay in
    // their order.
    const auto withoutLines = [&](const char* file, std::vector<std::string> keys) {
        std::istringstream in(ReadFile(copy / "Languages" / file));
        std::string kept;
        // getline takes off the line feed alone, so a carriage return stays in the line and
        // Windows line ends survive the rewriting.
        for (std::string line; std::getline(in, line);) {
            bool drop = false;
            // Searching from position 0 and comparing with 0 is a test for how the line begins.
            // The added equals sign keeps WISHONE from also dropping a longer key that starts with
            // it.
            for (const std::string& key : keys) drop = drop || line.rfind(key + "=", 0) == 0;
            if (!drop) kept += line + "\n";
        }
        WriteFile(copy / "Languages" / file, kept);
    };
    engine.Files() = Resources(copy.string());

    withoutLines("ru.txt", {"WISHONE", "SETTINGSTITLE"});
    Choose("ru");
    engine.Logger().Clear();
    save.LoadTranslate();
    EXPECT_EQ(money.WishOne, "Single Wish");
    EXPECT_EQ(title->GetText()->text, "Settings");
    EXPECT_EQ(money.WishMore, texts.at("WISHMORE"));  // the rest is Russian
    // One line for each of the two missing keys; the English texts shown in their place cause no
    // further lines.
    EXPECT_EQ(ErrorLines(engine.Logger()), 2);

    withoutLines("en.txt", {"WISHONE", "SETTINGSTITLE"});
    // Puts the whole Russian file back, so that now the English one lacks the two keys.
    WriteFile(copy / "Languages/ru.txt", ReadFile(WD_TEST_DATA_DIR "/Languages/ru.txt"));
    save.LoadTranslate();
    // ASSERT, because the rest proves something only if the two Russian texts are really on the
    // screen. Otherwise "Single Wish" could be what was left there from before.
    ASSERT_EQ(money.WishOne, texts.at("WISHONE"));
    ASSERT_EQ(title->GetText()->text, texts.at("SETTINGSTITLE"));
    Choose("en");
    save.LoadTranslate();
    // Neither the screen nor en.txt holds this text any more, so it has to come from the English
    // text the game kept from an earlier load.
    EXPECT_EQ(money.WishOne, "Single Wish");
    EXPECT_EQ(title->GetText()->text, "Settings");
}

TEST_F(ApplyLanguageTest, OnlyTheListedWidgetsAreTranslated) {
    struct Case {
        const char* what;
        bool listed;  // the widgets stay in TextToTranslate
        const char* title;
    };
    const Case cases[] = {
        {"listed", true, "Settings"},
        {"empty list: no widget, no error", false, "Title"},
    };
    // A copy, because the loop clears the controller's own list and has to put it back after each
    // row.
    const std::vector<Object*> listed = languagesController.TextToTranslate;
    for (const Case& c : cases) {
        // A marker that is in no language: if it is still there after the load, the widget was not
        // touched.
        title->GetText()->text = "Title";
        if (!c.listed) languagesController.TextToTranslate.clear();
        save.LoadTranslate();
        EXPECT_EQ(title->GetText()->text, c.title) << c.what;
        EXPECT_EQ(ErrorLines(engine.Logger()), 0) << c.what;
        // The wallet's labels are not in TextToTranslate; they get their words through MyMoney, so
        // an empty list must not stop them.
        EXPECT_EQ(money.RollOne->text, "Single Wish\r\n x 1") << c.what;  // the rest still applies
        languagesController.TextToTranslate = listed;
    }
}

// --- wiring ------------------------------------------------------------------------

TEST_F(ApplyLanguageTest, WiringAttachesTheListedTexts) {
    const TempFolder data;
    const Wiring wiring(engine, "scene/main.json");
    Object* disclaimer = engine.Find("Disclaimer/Window/Title");
    ASSERT_NE(disclaimer, nullptr);

    // The keys are given to other widgets than usual, so the texts below can only be right if this
    // table was read and not the game's own.
    data.Write("tables/translated_texts.json",
               R"({"texts": [{"object": "Disclaimer/Window/Title", "key": "SETTINGSTITLE"},)"
               R"( {"object": "SettingsPanel/Window/Title", "key": "WISHONE"}]})");
    // The start already attached the game's list; without this the count below would include it.
    languagesController.TextToTranslate.clear();
    WireLanguages(wiring, data.Path(), languagesController);
    ASSERT_EQ(languagesController.TextToTranslate.size(), 2u);
    EXPECT_EQ(languagesController.TextToTranslate[0], disclaimer);
    EXPECT_EQ(languagesController.TranslatorOf(disclaimer)->key, "SETTINGSTITLE");
    // This title had a translator with SETTINGSTITLE from the start; wiring it again must replace
    // that key.
    EXPECT_EQ(languagesController.TranslatorOf(title)->key, "WISHONE");
    // The folder holds nothing but the table. The texts still come from the game's language files,
    // since Files() was not changed.
    save.LoadTranslate();
    EXPECT_EQ(disclaimer->GetText()->text, "Settings");
    EXPECT_EQ(title->GetText()->text, "Single Wish");

    // Each row has a single defect in otherwise valid input. In the raw string \n is a JSON
    // escape, so that key holds a real line break; such a key, or one with an equals sign, could
    // never be found in a line-based KEY=text file.
    const std::pair<const char*, const char*> broken[] = {
        {"missing object", R"({"texts": [{"object": "Panel/Nothing", "key": "A"}]})"},
        {"listed twice", R"({"texts": [{"object": "Title", "key": "A"}, {"object": "Title", "key": "B"}]})"},
        {"empty key", R"({"texts": [{"object": "Title", "key": ""}]})"},
        {"key with =", R"({"texts": [{"object": "Title", "key": "A=B"}]})"},
        {"key with a line break", R"({"texts": [{"object": "Title", "key": "A\nB"}]})"},
        {"unknown member", R"({"texts": [{"object": "Title", "kee": "A"}]})"},
        {"not JSON", R"({"texts": [)"},
    };
    // The rows below name this object, so it must exist with a text; otherwise they would fail for
    // a missing object and not for the defect they are about.
    engine.Root().CreateChild("Title")->AddText();
    for (const auto& [what, json] : broken) {
        data.Write("tables/translated_texts.json", json);
        // A new controller for each row, because a failing file may have attached some entries
        // before the error, such as the first "Title" of the row listed twice.
        LanguagesController fresh(engine);
        EXPECT_THROW(WireLanguages(wiring, data.Path(), fresh), DataError) << what;
    }

    // Without a list nothing is attached, but the Translator object must be there.
    fs::remove(fs::path(data.Path()) / "tables/translated_texts.json");
    LanguagesController unlisted(engine);
    EXPECT_NO_THROW(WireLanguages(wiring, data.Path(), unlisted));
    EXPECT_TRUE(unlisted.TextToTranslate.empty());
    // Takes away the object the wiring needs even without a list, which leaves its absence as the
    // one difference from the call above.
    engine.Root().RemoveChild(engine.Find("Translator"));
    LanguagesController fresh(engine);
    EXPECT_THROW(WireLanguages(wiring, data.Path(), fresh), DataError);
}

// --- the game's own language files ---------------------------------------------

// Both files parse cleanly and hold a unique name for every catalogue entry
// and every word the game reads, so matching by name works in each language.
TEST(GameLanguageFiles, HoldEveryKeyTheGameReads) {
    const std::string dataDir = WD_TEST_DATA_DIR;
    // The sizes come from the catalogue itself, so an entry added there without a name in both
    // language files fails here.
    const DataFile catalogue(dataDir, "tables/catalogue.json");
    const std::pair<const char*, const char*> arrays[] = {
        {"threeStarWeapons", "THREEWEAPON"},         {"fourStarWeapons", "FOURSTARWEAPON"},
        {"fiveStarWeapons", "FIVESTARWEAPON"},       {"fourStarCharacters", "FOURSTARCHARACTER"},
        {"fiveStarCharacters", "FIVESTARCHARACTER"}};

    GameFixture fixture;
    for (const char* code : {"en", "ru"}) {
        fixture.store.SetString(store_keys::kSelectedLanguage, code);
        fixture.Restart();
        // Taken inside the loop, after Restart, so that they belong to the scene just started and
        // not to the one before.
        Engine& engine = fixture.engine();
        LanguagesManager1& manager = *fixture.game().languagesManager;
        engine.Logger().Clear();
        manager.TextToDownload();
        // A repeated key would write a line, so an empty log also rules out duplicates. front() is
        // reached only when the check fails, and then there is a line to show.
        EXPECT_TRUE(engine.Logger().Lines().empty())
            << code << ": " << engine.Logger().Lines().front().text;

        for (const char* word : {"WISHONE", "WISHMORE", "CHARACTER", "WEAPON"}) {
            EXPECT_EQ(manager.Fields.count(word), 1u) << code << " " << word;
        }
        for (const auto& [array, word] : arrays) {
            // One set per array: a name must be unique among the entries it is searched in, while
            // a weapon and a character may share one.
            std::set<std::string> names;
            const std::size_t size = catalogue.Root().At(array).Size();
            for (std::size_t i = 0; i < size; ++i) {
                const auto found = manager.Fields.find(word + std::to_string(i));
                // ASSERT, because found is dereferenced next.
                ASSERT_NE(found, manager.Fields.end()) << code << " " << word << i;
                EXPECT_FALSE(found->second.empty()) << code << " " << word << i;
                // insert reports false when the name is already in the set, which would make
                // matching by name ambiguous.
                EXPECT_TRUE(names.insert(found->second).second)
                    << code << ": " << word << i << " repeats the name " << found->second;
            }
        }
        const DataFile translated(dataDir, kTranslatedTextsFile);
        const DataNode texts = translated.Root().At("texts");
        for (std::size_t i = 0; i < texts.Size(); ++i) {
            const std::string key = texts.At(i).At("key").String();
            EXPECT_EQ(manager.Fields.count(key), 1u) << code << " " << key;
        }
        // Position 13 is the highest in the standard pool, and counting from 0 it needs fourteen
        // entries.
        EXPECT_GE(catalogue.Root().At("fiveStarCharacters").Size(), 14u)
            << "the standard pool reads 5-star character 13";
    }
}

// Words players read wrong: the rating dialog is titled with the game's own
// title, and the wish screen's skip button says skip, in both languages.
TEST(GameLanguageFiles, TheRatingDialogCarriesTheGamesTitleAndSkipSaysSkip) {
    GameFixture fixture;
    const struct {
        const char* code;
        const char* skip;
    } cases[] = {{"en", "Skip"}, {"ru", "Пропустить"}};
    for (const auto& c : cases) {
        fixture.store.SetString(store_keys::kSelectedLanguage, c.code);
        fixture.Restart();
        Engine& engine = fixture.engine();
        const std::string title = engine.Find("MainScreen/GameTitle")->GetText()->text;
        // Two empty titles would be equal too, so the comparison below is worth something only
        // after this check.
        EXPECT_FALSE(title.empty()) << c.code;
        EXPECT_EQ(engine.Find("ReviewGamePanel/Window/Title")->GetText()->text, title) << c.code;
        EXPECT_EQ(engine.Find("Skip/Label")->GetText()->text, c.skip) << c.code;
    }
}

}  // namespace
}  // namespace wd
