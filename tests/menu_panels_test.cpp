// The main screen's panels: the two collection panels that exclude each
// other and close after their animation, the plain panels with their sounds,
// the history with the parts of the main screen it hides, the two-tap
// advertising bonus, the language choice, the outside links, clearing the
// progress and the rating panel's one-time reward; and the wiring of the
// panels, the language dropdown and the links file. All on the game's own
// scene.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "records/history.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "test_support.h"
#include "wish/my_money.h"

namespace wd {
namespace {

using namespace test_support;
namespace slot = wd::menu;

// The scene with the disclaimer closed, before any command: nothing counted,
// no sound since the start-up's own.
class PanelsTest : public ::testing::Test {
protected:
    // Aurelites gets a known amount for the tests that compare it afterwards. The number of sounds
    // is read last, so that Sounds() starts from 0 for the test.
    PanelsTest() {
        menu().Menu[slot::kDisclaimerPanel]->SetActive(false);
        money().Aurelites = 100;
        soundsAtStart_ = audio().PlayCount();
    }

    // These ask the fixture on each call instead of keeping a reference, so they still reach the
    // right objects after a test has called Restart.
    ButtonController& menu() { return *fixture.game().buttonController; }
    MyMoney& money() { return *fixture.game().myMoney; }
    History& history() { return *fixture.game().history; }
    Engine& engine() { return fixture.engine(); }
    MemoryStore& store() { return fixture.store; }
    // Casting to a reference throws when the engine runs on another kind of audio, so a wrong
    // set-up fails at once instead of giving odd counts. The same goes for system() below.
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(engine().Audio()); }
    RecordingSystem& system() { return dynamic_cast<RecordingSystem&>(engine().Os()); }
    // Read through the engine's console and not from a member of the controller. A missing value
    // is not a number, so get<int> would throw.
    int ClickCount() { return engine().Console().Get("ButtonController.ClickCount").get<int>(); }
    int RewAdClick() { return engine().Console().Get("ButtonController.RewAdClick").get<int>(); }

    // Looks at the object's own switch alone; a panel counts as shown here even if a parent is
    // hidden.
    bool Shown(std::size_t panel) { return menu().Menu[panel]->ActiveSelf(); }
    const std::string& LastSound() { return audio().LastClip(); }
    int Sounds() { return audio().PlayCount() - soundsAtStart_; }
    // The empty string stands for no current clip, which lets a test state that an animation was
    // never started.
    std::string Playing(std::size_t panel) {
        const AnimationClip* clip = menu().Menu[panel]->GetAnimation()->Current();
        return clip != nullptr ? clip->name : "";
    }

    GameFixture fixture;

private:
    int soundsAtStart_ = 0;
};

// The steps bracket the two delays: the main screen goes between 0.1 and 0.2 seconds after
// opening, and the panel between 0.4 and 0.45 seconds after closing. A change to either animation
// or delay needs these steps changed too.
TEST_F(PanelsTest, CharactersPanelCoversTheMainScreenAndGoesAfterItsAnimation) {
    menu().ButtonClick("CharactersOpen");
    EXPECT_TRUE(Shown(slot::kCharactersPanel));
    EXPECT_EQ(Playing(slot::kCharactersPanel), "CharacterPanelOpen");
    EXPECT_EQ(LastSound(), "open_panel");
    engine().Advance(0.1);
    EXPECT_TRUE(Shown(slot::kMainContent)) << "the main screen stays until the panel covers it";
    engine().Advance(0.1);
    EXPECT_FALSE(Shown(slot::kMainContent));

    menu().ButtonClick("CharactersClose");
    // The main screen is back at once, before any time passes, because the panel sliding away
    // would otherwise uncover nothing.
    EXPECT_TRUE(Shown(slot::kMainContent));
    EXPECT_EQ(Playing(slot::kCharactersPanel), "CharacterPanelClose");
    EXPECT_EQ(LastSound(), "close_panel");
    engine().Advance(0.4);
    EXPECT_TRUE(Shown(slot::kCharactersPanel)) << "hidden only once its closing animation has run";
    engine().Advance(0.05);
    EXPECT_FALSE(Shown(slot::kCharactersPanel));
}

TEST_F(PanelsTest, WeaponsPanelLeavesTheMainScreenShown) {
    menu().ButtonClick("WeaponsOpen");
    EXPECT_TRUE(Shown(slot::kWeaponsPanel));
    EXPECT_EQ(Playing(slot::kWeaponsPanel), "CharacterPanelOpen");
    EXPECT_EQ(LastSound(), "open_panel");
    // Far beyond the 0.2 seconds after which the characters panel hides the main screen, so a
    // delayed hiding would have shown by now.
    engine().Advance(1.0);
    EXPECT_TRUE(Shown(slot::kMainContent));

    menu().ButtonClick("WeaponsClose");
    EXPECT_EQ(Playing(slot::kWeaponsPanel), "CharacterPanelClose");
    EXPECT_EQ(LastSound(), "close_panel");
    // The same 0.45 seconds as for the characters panel, since both play the same closing clip.
    engine().Advance(0.45);
    EXPECT_FALSE(Shown(slot::kWeaponsPanel));
    EXPECT_TRUE(Shown(slot::kMainContent));
}

// At most one collection panel is open: opening the other does nothing.
struct Exclusion {
    const char* open;   // the panel already open
    const char* other;  // the command that must do nothing
    std::size_t otherPanel;
};

// PanelsTest gives the scene and the parameter interface the pair of commands, so the test below
// runs on a fresh scene for each pair.
class CollectionExclusionTest : public PanelsTest, public ::testing::WithParamInterface<Exclusion> {};

TEST_P(CollectionExclusionTest, TheOtherPanelStaysClosed) {
    const Exclusion& c = GetParam();
    menu().ButtonClick(c.open);
    // Lets the first panel settle before the state is noted: after 0.2 seconds the characters
    // panel has hidden the main screen, while the weapons panel leaves it shown.
    engine().Advance(0.2);
    const int sounds = Sounds();
    const bool mainShown = Shown(slot::kMainContent);
    menu().ButtonClick(c.other);
    // Longer than either delay of the panels, so an effect that the refused command had merely
    // postponed would show up here.
    engine().Advance(0.5);
    EXPECT_FALSE(Shown(c.otherPanel));
    EXPECT_EQ(Playing(c.otherPanel), "");
    EXPECT_EQ(Sounds(), sounds);
    // Compared with the noted state and not with a fixed value, as it is hidden in one direction
    // and shown in the other.
    EXPECT_EQ(Shown(slot::kMainContent), mainShown);
}

// Both directions are run, because a guard in one command says nothing about the other.
INSTANTIATE_TEST_SUITE_P(Panels, CollectionExclusionTest,
                         ::testing::Values(Exclusion{"CharactersOpen", "WeaponsOpen", slot::kWeaponsPanel},
                                           Exclusion{"WeaponsOpen", "CharactersOpen", slot::kCharactersPanel}));

TEST_F(PanelsTest, PlainPanelsOpenAndCloseWithTheirSounds) {
    struct Case {
        const char* command;
        std::size_t panel;
        bool shown;
        const char* sound;  // "" for none
    };
    // The rows go in pairs, opening and then closing. The loop also checks that the other panels
    // are hidden, so a panel left open by one pair would fail the next.
    const Case cases[] = {
        {"OpenBuyWish", slot::kShopPanel, true, "open_panel"},
        {"CloseBuyWish", slot::kShopPanel, false, "close_panel"},
        {"SettingsOpen", slot::kSettingsPanel, true, "open_panel"},
        {"SettingsClose", slot::kSettingsPanel, false, "close_panel"},
        {"ThxOpen", slot::kThanksPanel, true, "open_panel"},
        {"ThxClose", slot::kThanksPanel, false, "close_panel"},
        {"OpenMenuClearProgress", slot::kClearProgressPanel, true, ""},
        {"DeclineClearProgress", slot::kClearProgressPanel, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts from the opposite state, so the command has to change something; a command that
        // did nothing would otherwise pass.
        menu().Menu[c.panel]->SetActive(!c.shown);
        const int sounds = Sounds();
        menu().ButtonClick(c.command);
        EXPECT_EQ(Shown(c.panel), c.shown);
        if (*c.sound != '\0') {
            // Exactly one more sound: the clip's name alone could be left over from an earlier
            // row.
            EXPECT_EQ(Sounds(), sounds + 1);
            EXPECT_EQ(LastSound(), c.sound);
        } else {
            EXPECT_EQ(Sounds(), sounds);
        }
        // Begins at 1, the slot where the wiring test below finds CharactersPanel, and so leaves
        // out slot 0, which is not among the panels checked there.
        for (std::size_t other = 1; other < slot::kMenuPanels; ++other) {
            if (other != c.panel) {
                EXPECT_FALSE(Shown(other)) << "panel " << other;
            }
        }
    }
}

TEST_F(PanelsTest, HistoryOpensOnItsFirstPageAndHidesTheBannerChoice) {
    // Values away from the first page, so that the 1 and 0 below can only come from opening.
    // PageNumber counts from 1 and Page from 0.
    history().PageNumber = 4;
    history().Page = 18;
    menu().ButtonClick("OpenHistory");
    EXPECT_TRUE(Shown(slot::kHistoryPanel));
    EXPECT_EQ(history().PageNumber, 1);
    EXPECT_EQ(history().Page, 0);
    EXPECT_EQ(LastSound(), "open_panel");
    // Without this count an empty list would let both loops below pass without checking anything.
    ASSERT_EQ(menu().WishMenuClosePanels.size(), 4u);
    for (const Object* part : menu().WishMenuClosePanels) EXPECT_FALSE(part->ActiveSelf()) << part->Name();

    menu().ButtonClick("CloseHistory");
    EXPECT_FALSE(Shown(slot::kHistoryPanel));
    EXPECT_EQ(LastSound(), "close_panel");
    for (const Object* part : menu().WishMenuClosePanels) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
}

// The bonus on the main screen as the scene has it: the wallet's plus
// button, its confirmation and the wallet's animation.
class AdvertBonusTest : public PanelsTest {
protected:
    std::string AdClip() {
        const AnimationClip* clip = menu().ADBonusAnim->Current();
        return clip != nullptr ? clip->name : "";
    }
    // Tells whether the button takes taps, which is separate from its being shown: the buttons
    // rest while still visible.
    static bool Enabled(const Object* object) { return object->GetButton()->interactable; }

    // Read after the base class has built the scene, so menu() already answers. They belong to
    // that scene and would not follow a restart.
    Object* adButton = menu().ADBonusButton;
    Object* adZone = menu().AdTriggerZone;
};

TEST_F(AdvertBonusTest, ThePlusButtonShowsTheConfirmationWhoseTapAsksForTheAdvert) {
    ASSERT_TRUE(adButton->ActiveInHierarchy());
    ASSERT_FALSE(adZone->ActiveSelf());
    // Calls the handler that the scene's wiring put on the button, where the other tests send the
    // command by name; this covers the wiring as well.
    adButton->GetButton()->onClick();
    engine().Advance(1.1);  // the animation shows it; the buttons rest a second
    EXPECT_TRUE(adZone->ActiveInHierarchy());
    adZone->GetButton()->onClick();
    // The plus tap had raised the count to 1. The confirming tap brings it back to 0, so the next
    // tap on the plus starts a new round.
    EXPECT_EQ(RewAdClick(), 0);
    engine().Advance(0.3);
    EXPECT_FALSE(adZone->ActiveSelf()) << "the confirmation closes whatever the advert does";
    // Nothing is loaded this early: nothing shown, nothing pending.
    EXPECT_EQ(engine().Console().Get("InitAd.typeDonate"), nullptr);
}

// RewAdClick goes 0, 1, 0: the first tap shows the confirmation, the second closes it and asks for
// the advert. The rest between them keeps a quick double tap from doing both.
TEST_F(AdvertBonusTest, TakesTwoTapsAndRestsItsButtonsForASecond) {
    menu().ButtonClick("PlusAurelites");
    EXPECT_EQ(RewAdClick(), 1);
    EXPECT_EQ(AdClip(), "ADConfirm");
    EXPECT_FALSE(Enabled(adButton));
    EXPECT_FALSE(Enabled(adZone));
    // 0.9 seconds, then 0.2 more: the buttons must wake between 0.9 and 1.1 seconds after the tap.
    engine().Advance(0.9);
    EXPECT_FALSE(Enabled(adButton)) << "a second tap within the second finds the buttons disabled";
    engine().Advance(0.2);
    EXPECT_TRUE(Enabled(adButton));
    EXPECT_TRUE(Enabled(adZone));

    // Sent by name, and the same command as the first tap: the count alone decides what it does.
    menu().ButtonClick("PlusAurelites");
    EXPECT_EQ(RewAdClick(), 0);
    EXPECT_EQ(AdClip(), "CloseADConfirm");
    EXPECT_FALSE(Enabled(adButton));
    EXPECT_EQ(Sounds(), 0) << "the advertising bonus makes no click sound";
}

// Closing puts the count back to 0 without the second tap; were it left at 1, the next tap on the
// plus would count as the confirming one.
TEST_F(AdvertBonusTest, ClosingTheConfirmation) {
    menu().ButtonClick("ClosePlusAurelites");  // nothing shown: nothing happens
    EXPECT_EQ(AdClip(), "");
    EXPECT_EQ(RewAdClick(), 0);

    menu().ButtonClick("PlusAurelites");
    menu().ButtonClick("ClosePlusAurelites");
    EXPECT_EQ(RewAdClick(), 0);
    EXPECT_EQ(AdClip(), "CloseADConfirm");
}

TEST_F(PanelsTest, LanguageChoiceIsStoredAndAppliedAtOnce) {
    // The dropdown sends the command itself (see the wiring below); taken
    // off here so that the command under test is the only one.
    Dropdown& dropdown = *menu().LanguageChoose;
    // With the listener gone, SetValue below moves the dropdown and nothing else. If it were left
    // on, the change would already have applied the language and the command would prove nothing.
    dropdown.onValueChanged.clear();
    LanguagesManager1& languages = *fixture.game().languagesManager;
    struct Case {
        int entry;
        const char* stored;
        const char* label;
    };
    // The scene starts in English, so each of the three rows is a real change, and the last shows
    // that Russian can be chosen a second time.
    for (const Case& c : {Case{1, "ru", "Одно желание"}, Case{0, "en", "Single Wish"},
                          Case{1, "ru", "Одно желание"}}) {
        SCOPED_TRACE(c.entry);
        dropdown.SetValue(c.entry);
        menu().ButtonClick("LanguageChoose");
        EXPECT_EQ(store().GetString("SelectedLanguage_"), c.stored);
        EXPECT_EQ(money().WishOne, c.label);
        // Checks that a dictionary is loaded after the change and not just that the label was set.
        EXPECT_EQ(languages.Fields.count("WISHMORE"), 1u);
    }
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(PanelsTest, OutsideLinksOpenTheirAddressAndNothingElse) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ZarvelWiki", "https://wiki.wishes-dishes.example/"},
        {"HoneyOmrik", "https://codex.wishes-dishes.example/?lang=EN"},
        {"Alphacoders", "https://wallpapers.wishes-dishes.example/"},
        {"VK", "https://community.wishes-dishes.example/"},
        {"RateApp", "https://store.wishes-dishes.example/wishes-dishes"},
    };
    for (const auto& [command, address] : cases) {
        SCOPED_TRACE(command);
        menu().ButtonClick(command);
        // ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(system().opened.empty());
        EXPECT_EQ(system().opened.back(), address);
    }
    // As many addresses as commands, so no command opened two.
    EXPECT_EQ(system().opened.size(), cases.size());
    EXPECT_EQ(Sounds(), 0);
    // RateApp sent as a plain button command opens the store page and pays nothing. The reward and
    // the Rated mark belong to ReviewGame("Rate"), tested below.
    EXPECT_EQ(money().Aurelites, 100);
    EXPECT_FALSE(store().HasKey("Rated"));

    // A command whose address is not set opens nothing and says so.
    menu().Links.erase("VK");
    menu().ButtonClick("VK");
    EXPECT_EQ(system().opened.size(), cases.size());
    EXPECT_TRUE(engine().Logger().Contains("\"VK\""));
}

// Rated in the store is what makes the payment happen once: it is set with the first payment and
// read again by the next start, so clearing the store makes the reward available again.
TEST_F(PanelsTest, RatingPaysOncePerSavedState) {
    menu().ReviewGame("OpenRate");
    EXPECT_TRUE(menu().ReviewGamePanel->ActiveSelf());
    menu().ReviewGame("CloseRate");
    EXPECT_FALSE(menu().ReviewGamePanel->ActiveSelf());

    menu().ReviewGame("OpenRate");
    // Emptied by hand so that a text found afterwards proves the redraw; otherwise the old label
    // would still be there.
    money().RollOne->text.clear();
    menu().ReviewGame("Rate");
    // The 100 from the fixture plus the reward, so 16100: it is added to the balance and does not
    // replace it.
    EXPECT_EQ(money().Aurelites, 100 + 16000);
    EXPECT_FALSE(money().RollOne->text.empty()) << "the wallet is redrawn";
    EXPECT_EQ(system().opened, std::vector<std::string>{"https://store.wishes-dishes.example/wishes-dishes"});
    EXPECT_FALSE(menu().ReviewGamePanel->ActiveSelf());
    EXPECT_FALSE(menu().ReviewGameButton->ActiveSelf());
    EXPECT_EQ(store().GetInt("Rated"), 1);

    menu().ReviewGame("Rate");
    EXPECT_EQ(money().Aurelites, 100 + 16000) << "the reward is paid once";
    // An unknown command must pass without an effect on the count checked next.
    menu().ReviewGame("Nonsense");
    EXPECT_EQ(ClickCount(), 0) << "the rating panel counts no clicks";

    // The next start of the scene keeps the rating button hidden.
    fixture.Restart();
    EXPECT_FALSE(menu().ReviewGameButton->ActiveSelf());
}

TEST_F(PanelsTest, AcceptingClearsTheStoreAndRestartsTheScene) {
    store().SetInt("MyAurelites", 5);
    store().SetInt("Rated", 1);
    menu().ButtonClick("OpenMenuClearProgress");
    menu().ButtonClick("AcceptClearProgress");
    // Nothing at all is left in the store at this moment, which also rules out a late save that
    // would bring the old progress back.
    EXPECT_TRUE(store().All().empty());
    // The command only asks for the reload and the scene is still the old one, so its panel and
    // its click count can be read below.
    EXPECT_TRUE(engine().ReloadRequested());
    EXPECT_FALSE(Shown(slot::kClearProgressPanel));
    // Opening is the first click, accepting the second and the clearing that it sets off the
    // third.
    EXPECT_EQ(ClickCount(), 3) << "the clearing is a click of its own";

    // Declining leaves everything as it was.
    engine().ClearReloadRequest();
    // The store was emptied above, so there has to be something again for declining to leave
    // alone.
    store().SetInt("MyAurelites", 5);
    menu().ButtonClick("OpenMenuClearProgress");
    menu().ButtonClick("DeclineClearProgress");
    EXPECT_EQ(store().GetInt("MyAurelites"), 5);
    EXPECT_FALSE(engine().ReloadRequested());
}

// ---------------------------------------------------------------------------
// Wiring: the whole scene built from a copy of the game's data with one file
// changed.

constexpr const char* kGoodLinks = R"({
  "ZarvelWiki": "https://wiki.test/",
  "HoneyOmrik": "https://codex.test/?lang=EN",
  "Alphacoders": "http://walls.test/",
  "VK": "https://community.test/",
  "RateApp": "https://store.test/game"
})";

class PanelsWiringTest : public ::testing::Test {
protected:
    // CopyGameData fills the folder and returns the path of the copy, so folder must be built
    // before data. Members are built in the order of their declaration, which is why folder stands
    // first at the end of the class.
    PanelsWiringTest() : data(CopyGameData(folder)) {}

    // The options of the usual game scene with just the data folder exchanged, so a build that
    // fails does so because of the copied files.
    SceneOptions Options() const {
        SceneOptions options = GameSceneOptions();
        options.dataDir = data.string();
        return options;
    }
    void Write(const std::string& relative, const std::string& text) const { WriteFile(data / relative, text); }
    std::string Read(const std::string& relative) const { return ReadFile(data / relative); }
    // The file with its one `from` replaced by `to`.
    std::string Changed(const std::string& relative, const std::string& from, const std::string& to) const {
        std::string text = Read(relative);
        const std::size_t at = text.find(from);
        // Reports a row whose text no longer occurs in the file; without it such a row would write
        // the file back unchanged and seem to test something.
        EXPECT_NE(at, std::string::npos) << from << " in " << relative;
        // EXPECT does not stop the function, and replace at npos would throw out_of_range. The
        // unchanged text is returned instead.
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    // The DataError that building the scene stops with; "" when it builds.
    std::string BuildError() const {
        // Catches DataError alone. Any other exception leaves the function and fails the test, so
        // a crash while building cannot pass for a clear message.
        try {
            GameScene::Build(Options());
        } catch (const DataError& error) {
            return error.what();
        }
        return "";
    }

    TempFolder folder;
    std::filesystem::path data;
};

TEST_F(PanelsWiringTest, SetsThePanelsTheLinksAndTheDropdown) {
    Write("settings/links.json", kGoodLinks);
    std::unique_ptr<GameScene> scene;
    // The scene is declared outside, because the macro puts its statement in a block of its own.
    // StartGameScene is used here and Build in BuildError, as this test needs the started game
    // with its language stored.
    ASSERT_NO_THROW(scene = StartGameScene(Options()));
    Controllers& game = scene->GetControllers();
    ButtonController& menu = *game.buttonController;
    const std::vector<std::string> names = {"CharactersPanel", "WeaponsPanel",  "ShopPanel",
                                            "HistoryPanel",    "SettingsPanel", "ThanksPanel",
                                            "ClearProgressPanel"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names start at slot 1 of Menu, hence the offset: names[0], CharactersPanel, is Menu[1].
        // ASSERT guards the pointer used next.
        ASSERT_NE(menu.Menu[i + 1], nullptr);
        EXPECT_EQ(menu.Menu[i + 1]->Name(), names[i]);
    }
    EXPECT_EQ(menu.ReviewGamePanel->Name(), "ReviewGamePanel");
    EXPECT_EQ(menu.SettingsButton->Name(), "SettingsButton");
    EXPECT_EQ(menu.WishMenuClosePanels.size(), 4u);
    // One address of the replaced file is enough to show that it was read; it also shows that
    // plain http is accepted.
    EXPECT_EQ(menu.Links.at("Alphacoders"), "http://walls.test/");
    EXPECT_EQ(menu.history, game.history.get());

    // The player's choice in the dropdown is the command...
    Engine& engine = scene->GetEngine();
    KeyValueStore& store = engine.Store();
    ASSERT_EQ(store.GetString("SelectedLanguage_"), "en");
    // The listener from the wiring sends the command, which stores "ru" and counts one click.
    menu.LanguageChoose->SetValue(1);
    EXPECT_EQ(store.GetString("SelectedLanguage_"), "ru");
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 1);
    // ...showing the language already stored is not.
    store.SetString("SelectedLanguage_", "en");
    // The dropdown really moves from 1 to 0 and its listener runs, but "en" is already stored, so
    // no command follows and the count stays at 1. Otherwise showing the stored language would
    // count as a click.
    menu.LanguageChoose->SetValue(0);
    EXPECT_EQ(engine.Console().Get("ButtonController.ClickCount"), 1);
}

TEST_F(PanelsWiringTest, BadLinksFileIsAClearError) {
    struct Case {
        const char* name;
        std::string file;
        const char* message;  // part of the error
    };
    const std::string good = kGoodLinks;
    // Makes a broken file by one replacement in the good one, so each row differs from valid input
    // in a single place. The text to replace must occur in kGoodLinks: replace would throw for
    // npos.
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
        Write("settings/links.json", c.file);
        const std::string message = BuildError();
        // The message must name the file as well as the link at fault. The search is
        // case-sensitive, so the row with "Vk" asks for the unknown name and is not satisfied by
        // the missing "VK".
        EXPECT_NE(message.find("links.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(PanelsWiringTest, MissingPanelsAndWidgetsAreClearErrors) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        const char* message;  // part of the error
    };
    // The from texts have to match the files character by character, down to line breaks and
    // indentation. The last row removes just the animation line, so the panel is still there under
    // its name and its missing animation is the only fault.
    const Case cases[] = {
        {"a panel renamed", "scene/panels.json", "\"name\": \"ThanksPanel\"", "\"name\": \"Thanks\"", "ThanksPanel"},
        {"one language in the dropdown", "scene/panels.json", "\"options\": [\"English\", \"Русский\"]",
         "\"options\": [\"English\"]", "LanguageChoose"},
        {"the weapons panel without its sliding animation", "scene/collection.json",
         "\"name\": \"WeaponsPanel\",\n      \"active\": false,\n      \"size\": [1920, 1080],\n"
         "      \"animation\": {\"clips\": [\"CharacterPanelOpen\", \"CharacterPanelClose\"]},",
         "\"name\": \"WeaponsPanel\",\n      \"active\": false,\n      \"size\": [1920, 1080],", "WeaponsPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one copy of the data, so the file is kept here and put back at the end of
        // the row; otherwise the faults would pile up and the message could be about an earlier
        // one.
        const std::string original = Read(c.file);
        Write(c.file, Changed(c.file, c.from, c.to));
        const std::string message = BuildError();
        // The message says which controller lacks something and which object it is, so both parts
        // are searched for.
        EXPECT_NE(message.find("ButtonController"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        Write(c.file, original);
    }
    // Shows that the untouched copy does build, so the errors above came from the changes and not
    // from the copying.
    EXPECT_EQ(BuildError(), "") << "the copy is whole again";
}

}  // namespace
}  // namespace wd
