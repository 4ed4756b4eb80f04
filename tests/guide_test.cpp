// The guide: the main screen's help button opens its topic menu with its
// sound, sparkles and clip; a topic shows its page in the scrolling view
// after the selection clip, scrolled to its start; closing a page returns to
// the topic menu, closing the guide to the main screen. Also the guide's
// wiring, and that its pages tell the game's own numbers in both languages.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "localisation/languages_manager.h"
#include "menu/guide_manager.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "save/save_manager.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "test_support.h"

namespace wd {
namespace {

using namespace test_support;

class GuideTest : public ::testing::Test {
protected:
    GuideTest() { soundsAtStart_ = audio().PlayCount(); }

    GuideManager& guide() { return *fixture.game().guideManager; }
    Engine& engine() { return fixture.engine(); }
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(engine().Audio()); }
    Object& Root() { return guide().animation->Owner(); }
    Object& Find(const std::string& path) { return *engine().Root().Find(path); }
    void Click(const std::string& path) { Find(path).GetButton()->onClick(); }

    std::string Playing() {
        const AnimationClip* clip = guide().animation->Current();
        return clip != nullptr ? clip->name : "";
    }
    int Sounds() { return audio().PlayCount() - soundsAtStart_; }
    const std::string& LastSound() { return audio().LastClip(); }
    bool AllSparkling() {
        for (const ParticleEffect* effect : guide().OpenPanelParticle) {
            if (!effect->IsPlaying()) return false;
        }
        return true;
    }
    float Scrolled() { return guide().ContentPanels->Parent()->GetScrollView()->position.y; }
    // What the player sees of the guide: its root, topic menu, scrolling
    // view and the two pages, and the main screen.
    std::vector<bool> Shown() {
        GuideManager& g = guide();
        return {Root().ActiveSelf(), g.OpenPanelMenu->ActiveSelf(), g.ScrollView->ActiveSelf(),
                g.GuideGamePlay->ActiveSelf(), g.GuideEat->ActiveSelf(), g.WishMenu->ActiveSelf(),
                g.MaskMainMenu->ActiveSelf()};
    }

    GameFixture fixture;

private:
    int soundsAtStart_ = 0;
};

TEST_F(GuideTest, TheHelpButtonOpensTheTopicMenuOverTheMainScreen) {
    ASSERT_FALSE(Root().ActiveSelf());
    // A page left open from before, as after closing the guide from a page's
    // topic menu and opening it again.
    guide().ScrollView->SetActive(true);
    guide().GuideEat->SetActive(true);

    Click("MainScreen/GuideButton");
    EXPECT_TRUE(Root().ActiveSelf());
    EXPECT_TRUE(guide().OpenPanelMenu->ActiveSelf());
    EXPECT_TRUE(guide().MaskMainMenu->ActiveSelf());
    EXPECT_FALSE(guide().WishMenu->ActiveSelf());
    EXPECT_EQ(Playing(), "OpenGuideMenu");
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(LastSound(), "guide_open");
    EXPECT_GE(guide().OpenPanelParticle.size(), 1u);
    EXPECT_TRUE(AllSparkling());

    engine().Advance(1.0 / 60);
    EXPECT_FALSE(guide().ScrollView->ActiveSelf());
    EXPECT_FALSE(guide().GuideEat->ActiveSelf());
    EXPECT_FALSE(guide().GuideGamePlay->ActiveSelf());
    EXPECT_TRUE(guide().OpenPanelMenu->ActiveSelf());
}

struct Topic {
    const char* card;   // the topic menu's button
    const char* close;  // the page's own close command
    const char* clip;   // played when the page shows
    bool food;
};

class GuideTopicTest : public GuideTest, public ::testing::WithParamInterface<Topic> {
protected:
    Object& Page() { return GetParam().food ? *guide().GuideEat : *guide().GuideGamePlay; }
    Object& OtherPage() { return GetParam().food ? *guide().GuideGamePlay : *guide().GuideEat; }
};

TEST_P(GuideTopicTest, ATopicShowsItsPageFromItsStartAfterTheSelectionClip) {
    guide().OpenPanel();
    engine().Advance(1);
    guide().ContentPanels->Parent()->GetScrollView()->position.y = 0.7f;  // read halfway before
    const int sounds = Sounds();

    Click(std::string("GuidePanel/TopicMenu/") + GetParam().card);
    EXPECT_EQ(Sounds(), sounds + 1);
    EXPECT_EQ(LastSound(), "guide_select");
    EXPECT_EQ(Playing(), "SelectGuideMenu");
    EXPECT_EQ(Scrolled(), 0.0f);

    // The topic menu stays while the selection clip plays...
    engine().Advance(GuideManager::kPageSeconds - 0.02);
    EXPECT_TRUE(guide().OpenPanelMenu->ActiveSelf());
    EXPECT_FALSE(Page().ActiveSelf());
    EXPECT_FALSE(guide().ScrollView->ActiveSelf());
    // ...and gives way to the page.
    engine().Advance(0.04);
    EXPECT_TRUE(guide().ScrollView->ActiveInHierarchy());
    EXPECT_TRUE(Page().ActiveInHierarchy());
    EXPECT_FALSE(OtherPage().ActiveSelf());
    EXPECT_FALSE(guide().OpenPanelMenu->ActiveSelf());
    EXPECT_EQ(Playing(), GetParam().clip);
    EXPECT_EQ(Sounds(), sounds + 2);
    EXPECT_EQ(LastSound(), "guide_page");
    EXPECT_EQ(Scrolled(), 0.0f);
}

TEST_P(GuideTopicTest, ClosingThePageReturnsToTheTopicMenuWithItsSoundAndSparkles) {
    guide().OpenPanel();
    Click(std::string("GuidePanel/TopicMenu/") + GetParam().card);
    engine().Advance(1);
    // Sparkles long burnt out by now.
    engine().Advance(5);
    ASSERT_FALSE(AllSparkling());
    const int sounds = Sounds();

    const std::string page = GetParam().food ? "GuideEat" : "GuideGamePlay";
    const std::string back = "GuidePanel/Pages/Viewport/ContentPanels/" + page + "/Footer/BackButton";
    const std::string close = "GuidePanel/Pages/Viewport/ContentPanels/" + page + "/Header/CloseButton";
    for (const std::string& button : {back, close}) {
        EXPECT_EQ(Find(button).GetButton()->action, std::string("GuideManager.ButtonController ") + GetParam().close);
    }
    Click(back);
    EXPECT_FALSE(Page().ActiveSelf());
    EXPECT_FALSE(guide().ScrollView->ActiveSelf());
    EXPECT_TRUE(guide().OpenPanelMenu->ActiveSelf());
    EXPECT_EQ(Playing(), "OpenGuideMenu");
    EXPECT_EQ(Sounds(), sounds + 1);
    EXPECT_EQ(LastSound(), "guide_open");
    EXPECT_TRUE(AllSparkling());

    // The header's close button sends the same command.
    Click(std::string("GuidePanel/TopicMenu/") + GetParam().card);
    engine().Advance(1);
    ASSERT_TRUE(Page().ActiveSelf());
    Click(close);
    EXPECT_FALSE(Page().ActiveSelf());
    EXPECT_TRUE(guide().OpenPanelMenu->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GuideTopicTest,
    ::testing::Values(Topic{"GamePlayTopic", "GuideGamePlayClose", "GuideGamePlayOpen", false},
                      Topic{"EatTopic", "GuideEatClose", "EatOpenAnim", true}),
    [](const ::testing::TestParamInfo<Topic>& topic) { return topic.param.food ? "Food" : "Gameplay"; });

TEST_F(GuideTest, ClosingTheGuideBringsBackTheMainScreenAndLeavesTheMask) {
    guide().OpenPanel();
    engine().Advance(1);
    Click("GuidePanel/TopicMenu/CloseButton");
    EXPECT_TRUE(guide().WishMenu->ActiveSelf());
    EXPECT_FALSE(Root().ActiveSelf());
    // The mask is the guide root's own: it goes with the root, untouched.
    EXPECT_TRUE(guide().MaskMainMenu->ActiveSelf());
    EXPECT_FALSE(guide().MaskMainMenu->ActiveInHierarchy());
    // And the main screen's buttons are the player's again.
    EXPECT_TRUE(Find("MainScreen/GuideButton").ActiveInHierarchy());
}

TEST_F(GuideTest, TwoTopicsInQuickSuccessionShowBothUntilTheMenuOpensAgain) {
    guide().OpenPanel();
    engine().Advance(1);
    guide().ButtonController("GuideEatOpen");
    engine().Advance(0.3);
    guide().ButtonController("GuideGamePlayOpen");
    engine().Advance(1);
    EXPECT_TRUE(guide().GuideEat->ActiveSelf());
    EXPECT_TRUE(guide().GuideGamePlay->ActiveSelf());
    EXPECT_EQ(Playing(), "GuideGamePlayOpen");

    guide().ButtonController("GuideEatClose");
    engine().Advance(1.0 / 60);
    EXPECT_FALSE(guide().GuideEat->ActiveSelf());
    EXPECT_FALSE(guide().GuideGamePlay->ActiveSelf());
    EXPECT_FALSE(guide().ScrollView->ActiveSelf());
}

TEST_F(GuideTest, OtherCommandsAndStepsChangeNothing) {
    guide().OpenPanel();
    engine().Advance(1);
    const std::vector<bool> before = Shown();
    const int sounds = Sounds();
    const std::string clip = Playing();
    const auto unchanged = [&](const std::string& what) {
        engine().Advance(1);
        EXPECT_EQ(Shown(), before) << what;
        EXPECT_EQ(Sounds(), sounds) << what;
        EXPECT_EQ(Playing(), clip) << what;
    };
    for (const char* type : {"", "OpenPanel", "guideeatopen", "CloseScrollPanels", "GuideEatOpen "}) {
        guide().ButtonController(type);
        unchanged(std::string("command \"") + type + '"');
    }
    for (const char* type : {"", "CloseGuidePanel", "GuideEatClose", "guideeatopen"}) {
        engine().Tasks().Start(&guide(), guide().Timer(type, 0));
        unchanged(std::string("step \"") + type + '"');
    }
    // A console call without a command is no command either.
    engine().Console().Call("GuideManager.ButtonController", {});
    EXPECT_EQ(Shown(), before);
    EXPECT_THROW(engine().Console().Call("GuideManager.Timer", {"GuideEatOpen", "soon"}), AutomationError);
}

// The pages tell a new player the game's own rules: the numbers they quote
// are those the game runs on, in both languages.
TEST_F(GuideTest, PagesQuoteTheGamesNumbersInBothLanguages) {
    const struct {
        const char* key;
        std::vector<std::string> numbers;
    } facts[] = {
        {"GUIDESHOPTEXT", {std::to_string(ShopWish::kWishPrice)}},
        {"GUIDEBANNERSTEXT", {std::to_string(Banners::kSetSeconds + 1)}},
        {"GUIDEINCOMETEXT",
         {std::to_string(Collection::kCharacterIncome), std::to_string(Collection::kFiveWeaponIncome),
          std::to_string(Collection::kTimerStart - 1)}},
        {"GUIDECOLLECTIONTEXT",
         {"C" + std::to_string(Collection::kMaxLevel), "P" + std::to_string(Collection::kMaxLevel)}},
        {"GUIDEPITYTEXT", {"90", "71", "10", "60", "61"}},
    };
    for (const char* code : {"en", "ru"}) {
        fixture.store.SetString(store_keys::kSelectedLanguage, code);
        fixture.Restart();
        const auto& fields = fixture.game().languagesManager->Fields;
        for (const auto& fact : facts) {
            const auto text = fields.find(fact.key);
            ASSERT_NE(text, fields.end()) << code << " " << fact.key;
            for (const std::string& number : fact.numbers) {
                EXPECT_NE(text->second.find(number), std::string::npos)
                    << code << " " << fact.key << " lacks " << number;
            }
        }
        // The pages' widgets carry the language's texts.
        EXPECT_EQ(fixture.game().guideManager->GuideEat->Find("Header/Title")->GetText()->text,
                  fields.at("GUIDEFOODTITLE"));
    }
}

// A page that sends the player to a button calls it what the button says.
TEST_F(GuideTest, PagesNameTheButtonsByTheirOwnLabelsInBothLanguages) {
    const struct {
        const char* page;
        const char* label;
    } mentions[] = {
        {"GUIDEWISHTEXT", "WISHSKIP"},         {"GUIDESHOPTEXT", "SHOPBUY"},
        {"GUIDERECIPESTEXT", "KITCHENUNLOCK"}, {"GUIDECOOKINGTEXT", "KITCHENCOOKNOW"},
        {"GUIDECOOKINGTEXT", "KITCHENSTOP"},   {"GUIDEBUFFSTEXT", "KITCHENAPPLY"},
    };
    for (const char* code : {"en", "ru"}) {
        fixture.store.SetString(store_keys::kSelectedLanguage, code);
        fixture.Restart();
        const auto& fields = fixture.game().languagesManager->Fields;
        for (const auto& mention : mentions) {
            ASSERT_TRUE(fields.count(mention.page) && fields.count(mention.label))
                << code << " " << mention.page << " " << mention.label;
            const std::string& label = fields.at(mention.label);
            EXPECT_NE(fields.at(mention.page).find(label), std::string::npos)
                << code << " " << mention.page << " does not say \"" << label << "\"";
        }
    }
}

// --- wiring -------------------------------------------------------------------

// The DataError that building the scene stops with once `from` in the
// guide's scene file reads `to`; "" when it builds.
std::string BuildErrorWith(const std::string& from, const std::string& to) {
    TempFolder folder;
    const std::filesystem::path data = CopyGameData(folder);
    const std::filesystem::path file = data / "scene/guide.json";
    std::string text = ReadFile(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    WriteFile(file, text);
    SceneOptions options = GameSceneOptions();
    options.dataDir = data.string();
    try {
        GameScene::Build(options);
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

TEST(GuideWiring, AMissingPieceStopsTheStartNamingIt) {
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {", \"EatOpenAnim\"]", "]", "the clip \"EatOpenAnim\""},
        {"\"scroll\": {\"content\": \"ContentPanels\"", "\"scroll\": {\"content\": \"GuideEat\"",
         "a scroll view on \"GuidePanel/Pages/Viewport\""},
        {"\"name\": \"GuideSound\"", "\"name\": \"Sound\"", "\"GuidePanel/GuideSound\""},
    };
    for (const auto& c : cases) {
        const std::string error = BuildErrorWith(c.from, c.to);
        EXPECT_NE(error.find("the guide (GuideManager)"), std::string::npos) << c.from << ": " << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.from << ": " << error;
    }
}

}  // namespace
}  // namespace wd
