// The language files and their lookup, and applying a language to the game:
// the grammar, the lookup's error lines, the TextTranslators, the language
// switch and the texts poured into the wallet, the catalogue and the wish
// roll's standard pools.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "scene/data_files.h"
#include "scene/wire_lang.h"
#include "scene/wiring.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

using namespace test_support;

Entries Pairs(const std::vector<LanguageEntry>& entries) {
    Entries pairs;
    for (const LanguageEntry& e : entries) pairs.emplace_back(e.key, e.value);
    return pairs;
}

// --- the grammar -------------------------------------------------------------

TEST(LanguageFile, Grammar) {
    struct Case {
        const char* what;
        std::string text;
        Entries entries;
    };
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

class LanguagesTest : public ::testing::Test {
protected:
    LanguagesTest() { engine.Logger().echoToStderr = false; }

    TempFolder data;
    MemoryStore store;
    Engine engine{data.Path(), EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    LanguagesManager1 manager{engine};
};

TEST_F(LanguagesTest, LoadsTheStoredLanguageAndEnglishByDefault) {
    data.Write("Languages/en.txt", "# English\r\nHELLO=Hello\r\nONLYEN=only here\r\nBYE=Bye\\nnow\r\n");
    data.Write("Languages/ru.txt", "# Russian\nHELLO=Привет\nBYE=Пока\n");

    EXPECT_EQ(SelectedLanguage(store), "en");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields, (std::map<std::string, std::string>{
                                  {"HELLO", "Hello"}, {"ONLYEN", "only here"}, {"BYE", "Bye\nnow"}}));
    EXPECT_EQ(manager.key, "BYE");
    EXPECT_EQ(manager.value, "Bye\nnow");

    store.SetString(store_keys::kSelectedLanguage, "ru");
    EXPECT_EQ(SelectedLanguage(store), "ru");
    manager.TextToDownload();
    // Nothing of the English file is left behind.
    EXPECT_EQ(manager.Fields,
              (std::map<std::string, std::string>{{"HELLO", "Привет"}, {"BYE", "Пока"}}));
    EXPECT_EQ(manager.FileName(), "Languages/ru");

    store.SetString(store_keys::kSelectedLanguage, "en");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields.at("HELLO"), "Hello");
    EXPECT_EQ(ErrorLines(engine.Logger()), 0);
}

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
    store.SetString(store_keys::kSelectedLanguage, "ru");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields, english);
    EXPECT_EQ(english.size(), 3u);
}

TEST_F(LanguagesTest, ARepeatedKeyKeepsTheFirstTextAndIsReported) {
    data.Write("Languages/en.txt", "A=first\nB=b\r\nA=second\n");
    manager.TextToDownload();
    EXPECT_EQ(manager.Fields.at("A"), "first");
    EXPECT_EQ(manager.Fields.at("B"), "b");
    ASSERT_EQ(engine.Logger().Lines().size(), 1u);
    const Log::Line& line = engine.Logger().Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.text,
              "The language file Languages/en, line 3: the key [A] is already on line 1; the "
              "text of line 1 is kept");
}

TEST_F(LanguagesTest, AMissingFileLeavesNoTextsAndTheGameGoesOn) {
    data.Write("Languages/en.txt", "A=stale\n");
    manager.TextToDownload();
    ASSERT_EQ(manager.Fields.size(), 1u);

    for (const char* code : {"ru", "fr", "../en"}) {
        engine.Logger().Clear();
        store.SetString(store_keys::kSelectedLanguage, code);
        manager.TextToDownload();
        EXPECT_TRUE(manager.Fields.empty()) << code;
        ASSERT_EQ(engine.Logger().Lines().size(), 1u) << code;
        EXPECT_NE(engine.Logger().Lines()[0].text.find("The language file Languages/" +
                                                       std::string(code) + " ("),
                  std::string::npos)
            << engine.Logger().Lines()[0].text;
        EXPECT_EQ(manager.GetTraduction("A"), std::nullopt);
    }
}

TEST_F(LanguagesTest, LookupOfAMissingKeyWritesOneErrorLine) {
    data.Write("Languages/en.txt", "Name=Selene\nEmpty=\n");
    manager.TextToDownload();

    EXPECT_EQ(manager.GetTraduction("Name"), "Selene");
    EXPECT_EQ(manager.GetTraduction("Empty"), "");  // an empty text is a text
    EXPECT_TRUE(engine.Logger().Lines().empty());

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
    LanguagesController controller(engine);
    controller.languagesManager = &manager;

    struct Case {
        const char* object;
        bool hasText;
        const char* key;
        const char* text;  // the widget's text afterwards
        const char* log;   // the one error line, or "" for none
    };
    const Case cases[] = {
        {"Title", true, "TITLE", "Settings", ""},
        {"Lost", true, "NOPE", "", "There is no key with name: [NOPE] in your text files"},
        {"Plain", false, "TITLE", nullptr, "NAMEPlain"},
    };
    for (const Case& c : cases) {
        engine.Logger().Clear();
        Object* object = engine.Root().CreateChild(c.object);
        if (c.hasText) object->AddText().text = "old";
        TextTranslator& translator = controller.Attach(*object);
        EXPECT_EQ(&controller.Attach(*object), &translator);  // one per object
        translator.key = c.key;
        translator.languagesController = &controller;
        translator.ApplyTranslation();

        if (c.hasText) {
            EXPECT_EQ(object->GetText()->text, c.text) << c.object;
        }
        EXPECT_EQ(object->GetText() != nullptr, c.hasText) << c.object;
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

// A small catalogue with names from the language files: three of each kind
// except the 5-star characters, which the standard pool reads up to position 13.
class ApplyLanguageTest : public ::testing::Test {
protected:
    static constexpr int kWeapons = 3;
    static constexpr int kFiveStarCharacters = 14;

    ApplyLanguageTest() {
        engine.Logger().echoToStderr = false;
        data.Write("Languages/en.txt", LanguageFile("en", "Make a wish", "Make ten wishes",
                                                    "Character", "Weapon", "Settings"));
        data.Write("Languages/ru.txt", LanguageFile("ru", "Загадать", "Загадать 10",
                                                    "Персонаж", "Оружие", "Настройки"));

        catalogue.threeStarWeapons.resize(kWeapons);
        catalogue.fourStarWeapons.resize(kWeapons);
        catalogue.fiveStarWeapons.resize(kWeapons);
        catalogue.fourStarCharacters.resize(kWeapons);
        catalogue.fiveStarCharacters.resize(kFiveStarCharacters);
        wish.StandartBanner.resize(kWeapons);

        money.RollOne = &rollOne;
        money.RollMore = &rollMore;
        money.EventGacha = 3;

        engine.Root().CreateChild("Translator");
        title = engine.Root().CreateChild("Title");
        title->AddText().text = "Title";
        languagesController.languagesManager = &manager;
        languagesController.Attach(*title).key = "SETTINGS";
        languagesController.TextToTranslate.push_back(title);

        save.languagesManager = &manager;
        save.languagesController = &languagesController;
        save.myMoney = &money;
        save.wish = &wish;
        save.charactersSplash = &catalogue;
    }

    // Every key the game reads, each text marked with the language.
    static std::string LanguageFile(const std::string& code, const std::string& one,
                                    const std::string& more, const std::string& character,
                                    const std::string& weapon, const std::string& settings) {
        std::string text = "WISHONE=" + one + "\nWISHMORE=" + more + "\nCHARACTER=" + character +
                           "\nWEAPON=" + weapon + "\nSETTINGS=" + settings + "\n";
        for (const char* word : {"THREEWEAPON", "FOURSTARWEAPON", "FIVESTARWEAPON", "FOURSTARCHARACTER"}) {
            for (int i = 0; i < kWeapons; ++i) {
                text += word + std::to_string(i) + "=" + code + " " + word + " " + std::to_string(i) + "\n";
            }
        }
        for (int i = 0; i < kFiveStarCharacters; ++i) {
            text += "FIVESTARCHARACTER" + std::to_string(i) + "=" + code + " hero " + std::to_string(i) + "\n";
        }
        return text;
    }

    void Choose(const char* code) { store.SetString(store_keys::kSelectedLanguage, code); }

    TempFolder data;
    MemoryStore store;
    Engine engine{data.Path(), EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    LanguagesManager1 manager{engine};
    LanguagesController languagesController{engine};
    SaveManager save{engine};
    MyMoney money{engine};
    Wish wish{engine};
    CharactersSplash catalogue{engine};
    Text rollOne, rollMore;
    Object* title = nullptr;
};

TEST_F(ApplyLanguageTest, CatalogueNamesAndStandardPoolsMatchInBothLanguages) {
    for (const char* code : {"en", "ru", "en"}) {
        Choose(code);
        save.LoadTranslate();
        const std::string prefix = std::string(code) + " ";
        const std::pair<const std::vector<CharactersSplash::Weapon>*, const char*> weapons[] = {
            {&catalogue.threeStarWeapons, "THREEWEAPON"},
            {&catalogue.fourStarWeapons, "FOURSTARWEAPON"},
            {&catalogue.fiveStarWeapons, "FIVESTARWEAPON"}};
        for (const auto& [list, word] : weapons) {
            for (int i = 0; i < kWeapons; ++i) {
                EXPECT_EQ((*list)[i].WeaponName, prefix + word + " " + std::to_string(i));
            }
        }
        for (int i = 0; i < kWeapons; ++i) {
            EXPECT_EQ(catalogue.fourStarCharacters[i].CharacterName,
                      prefix + "FOURSTARCHARACTER " + std::to_string(i));
        }
        for (int i = 0; i < kFiveStarCharacters; ++i) {
            EXPECT_EQ(catalogue.fiveStarCharacters[i].CharacterName, prefix + "hero " + std::to_string(i));
        }

        // The roll finds pool entries in the catalogue by name.
        const std::vector<int> standard = {7, 3, 10, 12, 13, 1};
        ASSERT_EQ(wish.StandartCharacters.size(), standard.size());
        for (std::size_t slot = 0; slot < standard.size(); ++slot) {
            EXPECT_EQ(wish.StandartCharacters[slot],
                      catalogue.fiveStarCharacters[standard[slot]].CharacterName)
                << code << " slot " << slot;
        }
        ASSERT_EQ(wish.StandartBanner.size(), static_cast<std::size_t>(kWeapons));
        for (int i = 0; i < kWeapons; ++i) {
            EXPECT_EQ(wish.StandartBanner[i], catalogue.fiveStarWeapons[i].WeaponName);
        }
        EXPECT_EQ(ErrorLines(engine.Logger()), 0) << code;
    }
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
        {"en", "Make a wish\r\n x 1", "Make ten wishes\r\n <color=Red>x 10</color>", "Character",
         "Weapon", "Settings"},
        {"ru", "Загадать\r\n x 1", "Загадать 10\r\n <color=Red>x 10</color>", "Персонаж", "Оружие",
         "Настройки"},
        {"en", "Make a wish\r\n x 1", "Make ten wishes\r\n <color=Red>x 10</color>", "Character",
         "Weapon", "Settings"},
    };
    for (const Case& c : cases) {
        Choose(c.code);
        save.LoadTranslate();
        save.LoadTranslate();  // twice is the same as once
        EXPECT_EQ(money.WishOne + "\r\n x 1", c.one);
        EXPECT_EQ(rollOne.text, c.one);  // redrawn at once
        EXPECT_EQ(rollMore.text, c.more);
        EXPECT_EQ(wish.CharacterString, c.character);
        EXPECT_EQ(wish.WeaponString, c.weapon);
        EXPECT_EQ(title->GetText()->text, c.title);
        EXPECT_EQ(languagesController.TranslatorOf(title)->languagesController, &languagesController);
    }
    EXPECT_EQ(ErrorLines(engine.Logger()), 0);
}

TEST_F(ApplyLanguageTest, TheLoadAtStartStoresEnglishOnAFirstRunOnly) {
    struct Case {
        const char* stored;  // nullptr: a first run
        const char* after;
        const char* one;
    };
    const Case cases[] = {{nullptr, "en", "Make a wish"}, {"ru", "ru", "Загадать"}, {"en", "en", "Make a wish"}};
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.stored != nullptr) Choose(c.stored);
        save.Load();
        EXPECT_EQ(store.GetString(store_keys::kSelectedLanguage, "none"), c.after);
        EXPECT_EQ(money.WishOne, c.one);
    }
}

TEST_F(ApplyLanguageTest, KeysMissingFromTheFileKeepTheTextsAndAreReported) {
    save.LoadTranslate();
    // A Russian file that lacks the button word, a catalogue name and the
    // translated title.
    data.Write("Languages/ru.txt", "WISHMORE=Загадать 10\nTHREEWEAPON0=Клинок\n");
    Choose("ru");
    engine.Logger().Clear();
    save.LoadTranslate();

    EXPECT_EQ(money.WishOne, "Make a wish");
    EXPECT_EQ(money.WishMore, "Загадать 10");
    EXPECT_EQ(catalogue.threeStarWeapons[0].WeaponName, "Клинок");
    EXPECT_EQ(catalogue.threeStarWeapons[1].WeaponName, "en THREEWEAPON 1");
    EXPECT_EQ(title->GetText()->text, "");  // a widget's missing key empties it
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [WISHONE] in your text files"));
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [SETTINGS] in your text files"));
    EXPECT_TRUE(engine.Logger().Contains("There is no key with name: [FIVESTARCHARACTER7] in your text files"));
}

TEST_F(ApplyLanguageTest, WidgetTranslationNeedsTheTranslatorObject) {
    struct Case {
        const char* what;
        bool translatorObject;
        bool listed;  // the title is in TextToTranslate
        const char* title;
        int errors;
    };
    const Case cases[] = {
        {"listed", true, true, "Settings", 0},
        {"empty list: no widget, no error", true, false, "Title", 0},
        {"no Translator object", false, true, "Title", 1},
    };
    for (const Case& c : cases) {
        title->GetText()->text = "Title";
        engine.Logger().Clear();
        if (!c.translatorObject) engine.Root().RemoveChild(engine.Find("Translator"));
        if (!c.listed) languagesController.TextToTranslate.clear();
        save.LoadTranslate();
        EXPECT_EQ(title->GetText()->text, c.title) << c.what;
        EXPECT_EQ(ErrorLines(engine.Logger()), c.errors) << c.what;
        EXPECT_EQ(rollOne.text, "Make a wish\r\n x 1") << c.what;  // the rest still applies
        languagesController.TextToTranslate = {title};
        if (engine.Find("Translator") == nullptr) engine.Root().CreateChild("Translator");
    }
}

// --- wiring ------------------------------------------------------------------------

TEST_F(ApplyLanguageTest, WiringAttachesTheListedTexts) {
    engine.Root().CreateChild("Panel")->CreateChild("Caption")->AddText();
    languagesController.TextToTranslate.clear();
    LanguagesController wired(engine);
    SaveManager saveManager(engine);
    const Wiring wiring(engine, "scene/main.json");

    data.Write("tables/translated_texts.json",
               R"({"texts": [{"object": "Panel/Caption", "key": "SETTINGS"}, {"object": "Title", "key": "WISHONE"}]})");
    WireLanguages(wiring, data.Path(), manager, wired, saveManager, money, wish, catalogue);
    ASSERT_EQ(wired.TextToTranslate.size(), 2u);
    EXPECT_EQ(wired.TextToTranslate[0], engine.Find("Panel/Caption"));
    EXPECT_EQ(wired.TranslatorOf(wired.TextToTranslate[0])->key, "SETTINGS");
    EXPECT_EQ(wired.TranslatorOf(title)->key, "WISHONE");
    saveManager.LoadTranslate();
    EXPECT_EQ(engine.Find("Panel/Caption")->GetText()->text, "Settings");
    EXPECT_EQ(title->GetText()->text, "Make a wish");

    const std::pair<const char*, const char*> broken[] = {
        {"missing object", R"({"texts": [{"object": "Panel/Nothing", "key": "A"}]})"},
        {"listed twice", R"({"texts": [{"object": "Title", "key": "A"}, {"object": "Title", "key": "B"}]})"},
        {"empty key", R"({"texts": [{"object": "Title", "key": ""}]})"},
        {"key with =", R"({"texts": [{"object": "Title", "key": "A=B"}]})"},
        {"key with a line break", R"({"texts": [{"object": "Title", "key": "A\nB"}]})"},
        {"unknown member", R"({"texts": [{"object": "Title", "kee": "A"}]})"},
        {"not JSON", R"({"texts": [)"},
    };
    for (const auto& [what, json] : broken) {
        data.Write("tables/translated_texts.json", json);
        LanguagesController fresh(engine);
        EXPECT_THROW(WireLanguages(wiring, data.Path(), manager, fresh, saveManager, money, wish, catalogue),
                     DataError)
            << what;
    }

    engine.Root().RemoveChild(engine.Find("Translator"));
    fs::remove(fs::path(data.Path()) / "tables/translated_texts.json");
    LanguagesController fresh(engine);
    EXPECT_THROW(WireLanguages(wiring, data.Path(), manager, fresh, saveManager, money, wish, catalogue),
                 DataError);
}

// --- the game's own language files ---------------------------------------------

// Both files parse cleanly and hold a unique name for every catalogue entry
// and every word the game reads, so matching by name works in each language.
TEST(GameLanguageFiles, HoldEveryKeyTheGameReads) {
    const std::string dataDir = WD_TEST_DATA_DIR;
    if (!fs::exists(fs::path(dataDir) / "tables/catalogue.json") ||
        !fs::exists(fs::path(dataDir) / "Languages/en.txt")) {
        GTEST_SKIP() << "the catalogue or the language files are not in " << dataDir;
    }
    const DataFile catalogue(dataDir, "tables/catalogue.json");
    const std::pair<const char*, const char*> arrays[] = {
        {"threeStarWeapons", "THREEWEAPON"},         {"fourStarWeapons", "FOURSTARWEAPON"},
        {"fiveStarWeapons", "FIVESTARWEAPON"},       {"fourStarCharacters", "FOURSTARCHARACTER"},
        {"fiveStarCharacters", "FIVESTARCHARACTER"}};

    for (const char* code : {"en", "ru"}) {
        MemoryStore store;
        store.SetString(store_keys::kSelectedLanguage, code);
        Engine engine(dataDir, EngineServices{&store, nullptr, nullptr, nullptr, 1});
        engine.Logger().echoToStderr = false;
        LanguagesManager1 manager(engine);
        manager.TextToDownload();
        EXPECT_TRUE(engine.Logger().Lines().empty())
            << code << ": " << engine.Logger().Lines().front().text;

        for (const char* word : {"WISHONE", "WISHMORE", "CHARACTER", "WEAPON"}) {
            EXPECT_EQ(manager.Fields.count(word), 1u) << code << " " << word;
        }
        for (const auto& [array, word] : arrays) {
            std::set<std::string> names;
            const std::size_t size = catalogue.Root().At(array).Size();
            for (std::size_t i = 0; i < size; ++i) {
                const auto found = manager.Fields.find(word + std::to_string(i));
                ASSERT_NE(found, manager.Fields.end()) << code << " " << word << i;
                EXPECT_FALSE(found->second.empty()) << code << " " << word << i;
                EXPECT_TRUE(names.insert(found->second).second)
                    << code << ": " << word << i << " repeats the name " << found->second;
            }
        }
        if (fs::exists(fs::path(dataDir) / kTranslatedTextsFile)) {
            const DataFile translated(dataDir, kTranslatedTextsFile);
            const DataNode texts = translated.Root().At("texts");
            for (std::size_t i = 0; i < texts.Size(); ++i) {
                const std::string key = texts.At(i).At("key").String();
                EXPECT_EQ(manager.Fields.count(key), 1u) << code << " " << key;
            }
        }
        EXPECT_GE(catalogue.Root().At("fiveStarCharacters").Size(), 14u)
            << "the standard pool reads 5-star character 13";
    }
}

}  // namespace
}  // namespace wd
