// The main screen's panels: the two collection panels that exclude each
// other and close after their animation, the plain panels with their sounds,
// the history with the parts of the main screen it hides, the two-tap
// advertising bonus, the language choice, the outside links, clearing the
// progress and the rating panel's one-time reward; and the wiring of the
// panels, the language dropdown and the links file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "records/history.h"
#include "save/save_manager.h"
#include "scene/data_files.h"
#include "scene/wire_menu.h"
#include "scene/wiring.h"
#include "test_support.h"
#include "wish/my_money.h"

namespace wd {
namespace {

using namespace test_support;

// Two tiny language files: enough to see which one the texts came from.
TempFolder& LanguageFiles() {
    static TempFolder dir;
    static bool written = false;
    if (!written) {
        dir.Write("Languages/en.txt", "WISHONE=Wish\nWISHMORE=Wishes\n");
        dir.Write("Languages/ru.txt", "WISHONE=Молитва\nWISHMORE=Молитвы\n");
        written = true;
    }
    return dir;
}

SoundClip NamedClip(const std::string& name) {
    SoundClip clip;
    clip.name = name;
    return clip;
}

class PanelsTest : public ::testing::Test {
protected:
    PanelsTest() {
        Object& root = engine.Root();
        for (int i = 0; i < 9; ++i) {
            Object* panel = root.CreateChild("Panel" + std::to_string(i));
            panel->SetActive(i == 0);
            menu.Menu.push_back(panel);
        }
        for (AnimationClip* clip : {&openClip, &closeClip, &confirmClip, &unconfirmClip}) clip->length = 0.3;
        openClip.name = "CharacterPanelOpen";
        closeClip.name = "CharacterPanelClose";
        confirmClip.name = "ADConfirm";
        unconfirmClip.name = "CloseADConfirm";
        for (std::size_t i = 1; i <= 2; ++i) {
            menu.Menu[i]->AddAnimation().AddClip(&openClip);
            menu.Menu[i]->GetAnimation()->AddClip(&closeClip);
        }

        for (int i = 0; i < 9; ++i) clicks.push_back(NamedClip("click" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) closes.push_back(NamedClip("close" + std::to_string(i)));
        for (const SoundClip& clip : clicks) menu.Click.push_back(&clip);
        for (const SoundClip& clip : closes) menu.Close.push_back(&clip);
        menu.Sound = &root.CreateChild("MenuSound")->AddSound(&audio);

        for (const char* name : {"BannerButtons", "WishButtons", "MenuButtons"}) {
            menu.WishMenuClosePanels.push_back(root.CreateChild(name));
        }
        adButton = root.CreateChild("ADBonusButton");
        adButton->AddButton();
        adZone = root.CreateChild("AdTriggerZone");
        adZone->AddButton();
        menu.ADBonusButton = adButton;
        menu.AdTriggerZone = adZone;
        Object* adAnim = root.CreateChild("ADBonusAnim");
        menu.ADBonusAnim = &adAnim->AddAnimation();
        menu.ADBonusAnim->AddClip(&confirmClip);
        menu.ADBonusAnim->AddClip(&unconfirmClip);

        menu.ReviewGamePanel = root.CreateChild("ReviewGamePanel");
        menu.ReviewGamePanel->SetActive(false);
        menu.ReviewGameButton = root.CreateChild("ReviewGameButton");
        Object* language = root.CreateChild("LanguageChoose");
        menu.LanguageChoose = &language->AddDropdown();
        menu.LanguageChoose->options = {"English", "Русский"};
        menu.Links = {{"ZarvelWiki", "https://wiki.test/"},
                      {"HoneyOmrik", "https://codex.test/?lang=EN"},
                      {"Alphacoders", "https://walls.test/"},
                      {"VK", "https://community.test/"},
                      {"RateApp", "https://store.test/game"}};

        money.RollOne = &rollOne;
        money.RollMore = &rollMore;
        money.Aurelites = 100;
        menu.myMoney = &money;
        menu.history = &history;
        menu.saveManager = &save;
        languages.Fields.clear();
        save.languagesManager = &languages;
        save.myMoney = &money;
        store.SetString("SelectedLanguage_", "en");
        menu.Register(engine.Console());
    }

    bool Shown(std::size_t panel) const { return menu.Menu[panel]->ActiveSelf(); }
    const std::string& LastSound() const { return audio.LastClip(); }
    int Sounds() const { return audio.PlayCount(); }
    std::string Playing(std::size_t panel) const {
        const AnimationClip* clip = menu.Menu[panel]->GetAnimation()->Current();
        return clip != nullptr ? clip->name : "";
    }
    bool Enabled(const Object* object) const { return object->GetButton()->interactable; }

    MemoryStore store;
    SilentAudio audio;
    RecordingSystem system;
    Engine engine{LanguageFiles().Path(),
                  EngineServices{.store = &store, .audio = &audio, .system = &system, .seed = 3}};
    ButtonController menu{engine};
    MyMoney money{engine};
    History history{engine};
    SaveManager save{engine};
    LanguagesManager1 languages{engine};
    Text rollOne;
    Text rollMore;
    AnimationClip openClip, closeClip, confirmClip, unconfirmClip;
    std::vector<SoundClip> clicks;
    std::vector<SoundClip> closes;
    Object* adButton = nullptr;
    Object* adZone = nullptr;
};

TEST_F(PanelsTest, CharactersPanelCoversTheMainScreenAndGoesAfterItsAnimation) {
    menu.ButtonClick("CharactersOpen");
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Playing(1), "CharacterPanelOpen");
    EXPECT_EQ(LastSound(), "click2");
    engine.Advance(0.1);
    EXPECT_TRUE(Shown(0)) << "the main screen stays until the panel covers it";
    engine.Advance(0.1);
    EXPECT_FALSE(Shown(0));

    menu.ButtonClick("CharactersClose");
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Playing(1), "CharacterPanelClose");
    EXPECT_EQ(LastSound(), "close1");
    engine.Advance(0.4);
    EXPECT_TRUE(Shown(1)) << "hidden only once its closing animation has run";
    engine.Advance(0.05);
    EXPECT_FALSE(Shown(1));
}

TEST_F(PanelsTest, WeaponsPanelLeavesTheMainScreenShown) {
    menu.ButtonClick("WeaponsOpen");
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Playing(2), "CharacterPanelOpen");
    EXPECT_EQ(LastSound(), "click2");
    engine.Advance(1.0);
    EXPECT_TRUE(Shown(0));

    menu.ButtonClick("WeaponsClose");
    EXPECT_EQ(Playing(2), "CharacterPanelClose");
    EXPECT_EQ(LastSound(), "close1");
    engine.Advance(0.45);
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(0));
}

// At most one collection panel is open: opening the other does nothing.
struct Exclusion {
    const char* open;   // the panel already open
    const char* other;  // the command that must do nothing
    std::size_t otherPanel;
};

class CollectionExclusionTest : public PanelsTest, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(CollectionExclusionTest, TheOtherPanelStaysClosed) {
    const Exclusion& c = GetParam();
    menu.ButtonClick(c.open);
    engine.Advance(0.2);
    const int sounds = Sounds();
    const bool mainShown = Shown(0);
    menu.ButtonClick(c.other);
    engine.Advance(0.5);
    EXPECT_FALSE(Shown(c.otherPanel));
    EXPECT_EQ(Playing(c.otherPanel), "");
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(Shown(0), mainShown);
}

INSTANTIATE_TEST_SUITE_P(Panels, CollectionExclusionTest,
                         ::testing::Values(Exclusion{"CharactersOpen", "WeaponsOpen", 2},
                                           Exclusion{"WeaponsOpen", "CharactersOpen", 1}));

TEST_F(PanelsTest, PlainPanelsOpenAndCloseWithTheirSounds) {
    struct Case {
        const char* command;
        std::size_t panel;
        bool shown;
        const char* sound;  // "" for none
    };
    const Case cases[] = {
        {"OpenBuyWish", 3, true, "click2"},     {"CloseBuyWish", 3, false, "close1"},
        {"SettingsOpen", 5, true, "click2"},    {"SettingsClose", 5, false, "close1"},
        {"ThxOpen", 6, true, "click2"},         {"ThxClose", 6, false, "close1"},
        {"OpenMenuClearProgress", 7, true, ""}, {"DeclineClearProgress", 7, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        menu.Menu[c.panel]->SetActive(!c.shown);
        const int sounds = Sounds();
        menu.ButtonClick(c.command);
        EXPECT_EQ(Shown(c.panel), c.shown);
        if (*c.sound != '\0') {
            EXPECT_EQ(Sounds(), sounds + 1);
            EXPECT_EQ(LastSound(), c.sound);
        } else {
            EXPECT_EQ(Sounds(), sounds);
        }
        for (std::size_t other = 1; other < 9; ++other) {
            if (other != c.panel) {
                EXPECT_FALSE(Shown(other)) << "panel " << other;
            }
        }
    }
}

TEST_F(PanelsTest, HistoryOpensOnItsFirstPageAndHidesTheBannerChoice) {
    history.PageNumber = 4;
    history.Page = 18;
    menu.ButtonClick("OpenHistory");
    EXPECT_TRUE(Shown(4));
    EXPECT_EQ(history.PageNumber, 1);
    EXPECT_EQ(history.Page, 0);
    EXPECT_EQ(LastSound(), "click2");
    for (const Object* part : menu.WishMenuClosePanels) EXPECT_FALSE(part->ActiveSelf()) << part->Name();

    menu.ButtonClick("CloseHistory");
    EXPECT_FALSE(Shown(4));
    EXPECT_EQ(LastSound(), "close1");
    for (const Object* part : menu.WishMenuClosePanels) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
}

TEST_F(PanelsTest, AdvertBonusTakesTwoTapsAndRestsItsButtonsForASecond) {
    menu.ButtonClick("PlusAurelites");
    EXPECT_EQ(engine.Console().Get("ButtonController.RewAdClick"), 1);
    EXPECT_EQ(menu.ADBonusAnim->Current()->name, "ADConfirm");
    EXPECT_FALSE(Enabled(adButton));
    EXPECT_FALSE(Enabled(adZone));
    engine.Advance(0.9);
    EXPECT_FALSE(Enabled(adButton)) << "a second tap within the second finds the buttons disabled";
    engine.Advance(0.2);
    EXPECT_TRUE(Enabled(adButton));
    EXPECT_TRUE(Enabled(adZone));

    menu.ButtonClick("PlusAurelites");
    EXPECT_EQ(engine.Console().Get("ButtonController.RewAdClick"), 0);
    EXPECT_EQ(menu.ADBonusAnim->Current()->name, "CloseADConfirm");
    EXPECT_FALSE(Enabled(adButton));
    EXPECT_EQ(Sounds(), 0) << "the advertising bonus makes no click sound";
}

TEST_F(PanelsTest, ClosingTheAdvertConfirmation) {
    menu.ButtonClick("ClosePlusAurelites");  // nothing shown: nothing happens
    EXPECT_EQ(menu.ADBonusAnim->Current(), nullptr);
    EXPECT_EQ(engine.Console().Get("ButtonController.RewAdClick"), 0);

    menu.ButtonClick("PlusAurelites");
    menu.ButtonClick("ClosePlusAurelites");
    EXPECT_EQ(engine.Console().Get("ButtonController.RewAdClick"), 0);
    EXPECT_EQ(menu.ADBonusAnim->Current()->name, "CloseADConfirm");
}

TEST_F(PanelsTest, LanguageChoiceIsStoredAndAppliedAtOnce) {
    struct Case {
        int entry;
        const char* stored;
        const char* label;
    };
    for (const Case& c : {Case{1, "ru", "Молитва"}, Case{0, "en", "Wish"}, Case{1, "ru", "Молитва"}}) {
        SCOPED_TRACE(c.entry);
        menu.LanguageChoose->SetValue(c.entry);
        menu.ButtonClick("LanguageChoose");
        EXPECT_EQ(store.GetString("SelectedLanguage_"), c.stored);
        EXPECT_EQ(money.WishOne, c.label);
        EXPECT_EQ(languages.Fields.count("WISHMORE"), 1u);
    }
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(PanelsTest, OutsideLinksOpenTheirAddressAndNothingElse) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ZarvelWiki", "https://wiki.test/"},     {"HoneyOmrik", "https://codex.test/?lang=EN"},
        {"Alphacoders", "https://walls.test/"},   {"VK", "https://community.test/"},
        {"RateApp", "https://store.test/game"},
    };
    for (const auto& [command, address] : cases) {
        SCOPED_TRACE(command);
        menu.ButtonClick(command);
        ASSERT_FALSE(system.opened.empty());
        EXPECT_EQ(system.opened.back(), address);
    }
    EXPECT_EQ(system.opened.size(), cases.size());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(money.Aurelites, 100);
    EXPECT_FALSE(store.HasKey("Rated"));

    // A command whose address is not set opens nothing and says so.
    menu.Links.erase("VK");
    menu.ButtonClick("VK");
    EXPECT_EQ(system.opened.size(), cases.size());
    EXPECT_TRUE(engine.Logger().Contains("\"VK\""));
}

TEST_F(PanelsTest, RatingPaysOncePerSavedState) {
    menu.ReviewGame("OpenRate");
    EXPECT_TRUE(menu.ReviewGamePanel->ActiveSelf());
    menu.ReviewGame("CloseRate");
    EXPECT_FALSE(menu.ReviewGamePanel->ActiveSelf());

    menu.ReviewGame("OpenRate");
    menu.ReviewGame("Rate");
    EXPECT_EQ(money.Aurelites, 100 + 16000);
    EXPECT_EQ(rollOne.text.empty(), false) << "the wallet is redrawn";
    EXPECT_EQ(system.opened, std::vector<std::string>{"https://store.test/game"});
    EXPECT_FALSE(menu.ReviewGamePanel->ActiveSelf());
    EXPECT_FALSE(menu.ReviewGameButton->ActiveSelf());
    EXPECT_EQ(store.GetInt("Rated"), 1);

    menu.ReviewGame("Rate");
    EXPECT_EQ(money.Aurelites, 100 + 16000) << "the reward is paid once";
    menu.ReviewGame("Nonsense");
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 0) << "the rating panel counts no clicks";

    // The next start of the scene keeps the rating button hidden.
    ButtonController next(engine);
    Object* button = engine.Root().CreateChild("NextReviewGameButton");
    next.ReviewGameButton = button;
    next.Start();
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(PanelsTest, AcceptingClearsTheStoreAndRestartsTheScene) {
    store.SetInt("MyAurelites", 5);
    store.SetInt("Rated", 1);
    menu.ButtonClick("OpenMenuClearProgress");
    menu.ButtonClick("AcceptClearProgress");
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(engine.ReloadRequested());
    EXPECT_FALSE(Shown(7));
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 3) << "the clearing is a click of its own";

    // Declining leaves everything as it was.
    engine.ClearReloadRequest();
    store.SetInt("MyAurelites", 5);
    menu.ButtonClick("OpenMenuClearProgress");
    menu.ButtonClick("DeclineClearProgress");
    EXPECT_EQ(store.GetInt("MyAurelites"), 5);
    EXPECT_FALSE(engine.ReloadRequested());
}

// ---------------------------------------------------------------------------
// Wiring

constexpr const char* kGoodLinks = R"({
  "ZarvelWiki": "https://wiki.test/",
  "HoneyOmrik": "https://codex.test/?lang=EN",
  "Alphacoders": "http://walls.test/",
  "VK": "https://community.test/",
  "RateApp": "https://store.test/game"
})";

class PanelsWiringTest : public ::testing::Test {
protected:
    PanelsWiringTest() {
        openClip.name = "CharacterPanelOpen";
        closeClip.name = "CharacterPanelClose";
        Object& root = engine.Root();
        for (const char* name : {"CharactersPanel", "WeaponsPanel"}) {
            AnimationPlayer& animation = root.CreateChild(name)->AddAnimation();
            animation.AddClip(&openClip);
            animation.AddClip(&closeClip);
        }
        for (const char* name : {"ShopPanel", "HistoryPanel", "ThanksPanel", "ClearProgressPanel",
                                 "ReviewGamePanel"}) {
            root.CreateChild(name);
        }
        Object* window = root.CreateChild("SettingsPanel")->CreateChild("Window");
        dropdown = &window->CreateChild("LanguageChoose")->AddDropdown();
        dropdown->options = {"English", "Русский"};
        Object* content = root.CreateChild("MainScreen")->CreateChild("Content");
        content->CreateChild("BannerButtons");
        content->CreateChild("WishButtons");
        Object* buttons = content->CreateChild("MenuButtons");
        buttons->CreateChild("ReviewGameButton")->AddButton();
        buttons->CreateChild("SettingsButton")->AddButton();
        menu.Menu.assign(9, nullptr);
        store.SetString("SelectedLanguage_", "en");
        menu.Register(engine.Console());
    }

    void Wire() { WireMenuPanels(Wiring(engine, "scene/main.json"), data.Path(), {menu, history, save}); }

    TempFolder data;
    MemoryStore store;
    SilentAudio audio;
    RecordingSystem system;
    Engine engine{"", EngineServices{.store = &store, .audio = &audio, .system = &system, .seed = 3}};
    ButtonController menu{engine};
    History history{engine};
    SaveManager save{engine};
    AnimationClip openClip, closeClip;
    Dropdown* dropdown = nullptr;
};

TEST_F(PanelsWiringTest, SetsThePanelsTheLinksAndTheDropdown) {
    data.Write("settings/links.json", kGoodLinks);
    ASSERT_NO_THROW(Wire());
    const std::vector<std::string> names = {"CharactersPanel", "WeaponsPanel",  "ShopPanel",
                                            "HistoryPanel",    "SettingsPanel", "ThanksPanel",
                                            "ClearProgressPanel"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(menu.Menu[i + 1], nullptr);
        EXPECT_EQ(menu.Menu[i + 1]->Name(), names[i]);
    }
    EXPECT_EQ(menu.ReviewGamePanel->Name(), "ReviewGamePanel");
    EXPECT_EQ(menu.SettingsButton->Name(), "SettingsButton");
    EXPECT_EQ(menu.WishMenuClosePanels.size(), 3u);
    EXPECT_EQ(menu.Links.at("Alphacoders"), "http://walls.test/");
    EXPECT_EQ(menu.history, &history);

    // The player's choice in the dropdown is the command...
    dropdown->SetValue(1);
    EXPECT_EQ(store.GetString("SelectedLanguage_"), "ru");
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 1);
    // ...showing the language already stored is not.
    store.SetString("SelectedLanguage_", "en");
    dropdown->SetValue(0);
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 1);
}

TEST_F(PanelsWiringTest, BadLinksFileIsAClearError) {
    struct Case {
        const char* name;
        std::string file;
        const char* message;  // part of the error
    };
    const std::string good = kGoodLinks;
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const Case cases[] = {
        {"a shell command", with("https://community.test/", "file:///bin/sh"), "VK"},
        {"no host", with("https://wiki.test/", "https://"), "ZarvelWiki"},
        {"a space", with("https://store.test/game", "https://store.test/a b"), "RateApp"},
        {"a missing link", with("\"VK\": \"https://community.test/\",", ""), "VK"},
        {"an unknown link", with("\"VK\"", "\"Vk\""), "Vk"},
        {"not a string", with("\"http://walls.test/\"", "7"), "Alphacoders"},
        {"not JSON", "{\"VK\": ", "links.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Write("settings/links.json", c.file);
        try {
            Wire();
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("links.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST_F(PanelsWiringTest, MissingPanelsAndWidgetsAreClearErrors) {
    data.Write("settings/links.json", kGoodLinks);
    engine.Root().Find("ThanksPanel")->SetName("Thanks");
    EXPECT_THROW(Wire(), DataError);
    engine.Root().Find("Thanks")->SetName("ThanksPanel");

    dropdown->options = {"English"};
    EXPECT_THROW(Wire(), DataError);
    dropdown->options = {"English", "Русский"};

    // The weapons panel without its sliding animation.
    engine.Root().Find("WeaponsPanel")->SetName("OldWeaponsPanel");
    engine.Root().CreateChild("WeaponsPanel");
    EXPECT_THROW(Wire(), DataError);
}

}  // namespace
}  // namespace wd
