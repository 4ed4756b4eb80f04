// The wish shop: what the panel shows for a wallet, the slider and its
// buttons, buying, and the shop's panel as the scene builds it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "scene/data_files.h"
#include "scene/links.h"
#include "scene/scene_builder.h"
#include "scene/wire_shop.h"
#include "scene/wiring.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"

namespace wd {
namespace {

// Remembers the name of every clip played.
class RecordingAudio final : public AudioDevice {
public:
    int Play(const SoundClip& clip, float, bool) override {
        played.push_back(clip.name);
        return static_cast<int>(played.size());
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }

    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& clip : played) count += clip == name ? 1 : 0;
        return count;
    }

    std::vector<std::string> played;
};

const Color kRed{1, 0, 0, 1};

std::string PictureOf(const Image* image) { return image->picture != nullptr ? image->picture->name : "(none)"; }

// The shop of the game's own scene: its panel with a slider 560 pixels wide,
// its fill and handle. The menu's sound plays through a recording device,
// and the amount sound gets a name of its own ("amount") so that a wrong
// slot of the menu's sounds shows; the bought sound is the game's "coin".
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        shop.StandartWishName = "Standard Wish";
        shop.EventWishName = "Event Wish";
        menu.Sound->SetDevice(&audio);
        menu.Click[menu::kShopAmountSound] = &amountClip;
        // No wishes held: the tests count what a purchase adds.
        money.StandartGacha = 0;
        money.EventGacha = 0;
        // The shop's rules on a slider that moves freely, as they leave it
        // open; the scene's own slider snaps to whole wishes (tested below).
        shop.slider->SetWholeNumbers(false);
    }

    // The shop opened with `aurelites` on banner kind `kind`.
    void Open(int aurelites, int kind = 0) {
        money.Aurelites = aurelites;
        banners.ButtonNumber = kind;
        panel->SetActive(true);
        shop.InfoUpgrade();
    }

    // Declared before the scene, which plays through them until it goes.
    RecordingAudio audio;
    SoundClip amountClip{"amount", "", 0.1};
    test_support::GameFixture fixture;
    Engine& engine = fixture.engine();
    MyMoney& money = *fixture.game().myMoney;
    Banners& banners = *fixture.game().banners;
    ButtonController& menu = *fixture.game().buttonController;
    ShopWish& shop = *fixture.game().shopWish;
    Object* panel = menu.Menu.at(menu::kShopPanel);
};

TEST_F(ShopTest, OpeningShowsWhatTheWalletCanPay) {
    struct Case {
        int aurelites;
        int allCountWish;
        const char* maxWish;
        const char* allCost;
        bool red;
        const char* myCountWish;
        float min, max, value;
    };
    const Case cases[] = {
        {16000, 100, "100", "16000", false, "100", 1, 100, 100},
        {1599, 9, "9", "1440", false, "9", 1, 9, 9},
        {320, 2, "2", "320", false, "2", 1, 2, 2},
        {319, 1, "1", "160", false, "1", 0.9f, 1, 1},
        {160, 1, "1", "160", false, "1", 0.9f, 1, 1},
        {159, 0, "1", "160", true, "0", 0.9f, 1, 1},
        {0, 0, "1", "160", true, "0", 0.9f, 1, 1},
        {-400, 0, "1", "160", true, "0", 0.9f, 1, 1},  // a wallet in debt
    };
    // Each wallet on a fresh panel, after the panel was opened with many
    // wishes, and after it was opened with none: what was shown before must
    // not linger.
    for (const int before : {-1, 16000, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("Aurelites " + std::to_string(c.aurelites) + " after " + std::to_string(before));
            if (before >= 0) Open(before);
            Open(c.aurelites);
            EXPECT_EQ(shop.AllCountWish, c.allCountWish);
            EXPECT_EQ(shop.MaxWish->text, c.maxWish);
            EXPECT_EQ(shop.AllCost->text, c.allCost);
            EXPECT_EQ(shop.AllCost->color, c.red ? kRed : Color::White());
            EXPECT_EQ(shop.MyCountWish->text, c.myCountWish);
            EXPECT_FLOAT_EQ(shop.slider->Min(), c.min);
            EXPECT_FLOAT_EQ(shop.slider->Max(), c.max);
            EXPECT_FLOAT_EQ(shop.slider->Value(), c.value);
            // The handle stands at the value and the fill reaches it.
            EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, 280);
            EXPECT_FLOAT_EQ(shop.SliderFill->fillAmount, 1);
        }
    }
    EXPECT_EQ(money.Aurelites, -400);  // opening never touches the wallet
}

TEST_F(ShopTest, SellsTheWishKindOfTheSelectedBanner) {
    struct Case {
        int kind;
        const char* picture;
        const char* name;
        int standard, event;  // wishes after buying two
    };
    const Case cases[] = {
        {0, "icons/wish_event", "Event Wish", 0, 2},
        {1, "icons/wish_event", "Event Wish", 0, 2},
        {2, "icons/wish_event", "Event Wish", 0, 2},  // the weapon banner too
        {3, "icons/wish_standard", "Standard Wish", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("banner kind " + std::to_string(c.kind));
        money.StandartGacha = 0;
        money.EventGacha = 0;
        Open(320, c.kind);
        EXPECT_EQ(PictureOf(shop.Wish), c.picture);
        EXPECT_EQ(shop.WishName->text, c.name);
        shop.Buy();
        EXPECT_EQ(money.Aurelites, 0);
        EXPECT_EQ(money.StandartGacha, c.standard);
        EXPECT_EQ(money.EventGacha, c.event);
    }
}

TEST_F(ShopTest, BuyingPaysForTheWholeWishesTheSliderStandsAt) {
    struct Case {
        const char* what;
        int aurelites;
        float value;  // set after opening
        int aureliteAfter;
        int wishesAfter;
        bool closed;
    };
    const Case cases[] = {
        {"all nine", 1599, 9, 159, 9, true},
        {"three of nine", 1599, 3, 1119, 3, true},
        {"a part of a wish is not bought", 1599, 3.7f, 1119, 3, true},
        {"the one affordable wish", 319, 1, 159, 1, true},
        {"none affordable, slider at one: refused", 159, 1, 159, 0, false},
        {"none affordable, slider at 0.9: nothing bought, panel closed", 159, 0.9f, 159, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        money.EventGacha = 0;
        audio.played.clear();
        Open(c.aurelites);
        shop.slider->SetValue(c.value);
        shop.Buy();
        EXPECT_EQ(money.Aurelites, c.aureliteAfter);
        EXPECT_EQ(money.EventGacha, c.wishesAfter);
        EXPECT_EQ(panel->ActiveSelf(), !c.closed);
        EXPECT_EQ(audio.Count("coin"), c.closed ? 1 : 0);
    }
}

TEST_F(ShopTest, BuyingRedrawsTheWallet) {
    Open(1000);
    shop.slider->SetValue(2);
    shop.Buy();
    EXPECT_EQ(money.AurelitesCount->text, "680");
}

TEST_F(ShopTest, PlusAndMinusMoveTheSliderWithinItsBounds) {
    struct Step {
        const char* type;
        float value;
        const char* count;
        const char* cost;
        int clicks;  // one for the button, one more when the value moved
    };
    Open(800);  // five wishes, the slider at 5
    const Step steps[] = {
        {"Plus", 5, "5", "800", 1},  {"Minus", 4, "4", "640", 2}, {"Minus", 3, "3", "480", 2},
        {"Plus", 4, "4", "640", 2},  {"Nope", 4, "4", "640", 1},  {"plus", 4, "4", "640", 1},
        {"Minus", 3, "3", "480", 2}, {"Minus", 2, "2", "320", 2}, {"Minus", 1, "1", "160", 2},
        {"Minus", 1, "1", "160", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        audio.played.clear();
        shop.Buttons(step.type);
        EXPECT_FLOAT_EQ(shop.slider->Value(), step.value);
        EXPECT_EQ(shop.MyCountWish->text, step.count);
        EXPECT_EQ(shop.AllCost->text, step.cost);
        EXPECT_EQ(audio.played, std::vector<std::string>(static_cast<std::size_t>(step.clicks), "amount"));
    }
    // At the minimum the handle stands at the left end, the fill is empty.
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, -280);
    EXPECT_FLOAT_EQ(shop.SliderFill->fillAmount, 0);
}

TEST_F(ShopTest, WithOneWishTheSliderReadsZeroOrOne) {
    Open(200);
    shop.Buttons("Minus");
    EXPECT_FLOAT_EQ(shop.slider->Value(), 0.9f);
    EXPECT_EQ(shop.MyCountWish->text, "0.9");
    EXPECT_EQ(shop.AllCost->text, "0");
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, -280);
    shop.Buy();  // buys nothing, costs nothing
    EXPECT_EQ(money.Aurelites, 200);
    EXPECT_EQ(money.EventGacha, 0);
    EXPECT_FALSE(panel->ActiveSelf());

    Open(200);
    EXPECT_FLOAT_EQ(shop.slider->Value(), 0.9f);  // the bounds are the same: the value stays
    shop.Buttons("Plus");
    EXPECT_EQ(shop.MyCountWish->text, "1");
    EXPECT_EQ(shop.AllCost->text, "160");
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, 280);
}

// The scene's slider snaps to whole wishes wherever it is dragged, and the
// buy button takes no click while the wallet pays for none.
TEST(ShopScene, TheSliderSnapsToWholeWishesAndBuyIsOffWithoutOne) {
    test_support::GameFixture fixture;
    ShopWish& shop = *fixture.game().shopWish;
    MyMoney& money = *fixture.game().myMoney;
    const Object* buy = fixture.engine().Find(std::string(kShopWindow) + "/BuyButton");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(shop.BuyButton, buy->GetButton());
    const struct {
        int aurelites;
        float drag;  // where along the track
        const char* shown;
        bool buys;
    } cases[] = {
        {1599, 0.45f, "5", true}, {1599, 0.43f, "4", true}, {22 * 160, 0.7f, "16", true},
        {319, 0.3f, "1", true},   {159, 0.5f, "0", false},  {0, 1.0f, "0", false},
    };
    for (const auto& c : cases) {
        money.Aurelites = c.aurelites;
        shop.InfoUpgrade();
        if (c.buys) shop.slider->SetNormalized(c.drag);
        EXPECT_EQ(shop.slider->Value(), std::round(shop.slider->Value())) << c.aurelites;
        EXPECT_EQ(shop.MyCountWish->text, c.shown) << c.aurelites;
        EXPECT_EQ(shop.BuyButton->interactable, c.buys) << c.aurelites;
    }
}

TEST_F(ShopTest, TheConsoleSetsTheSliderLikeADrag) {
    Automation& console = engine.Console();
    Open(1599);
    console.Set("ShopWish.slider", Json(4));
    EXPECT_EQ(shop.MyCountWish->text, "4");
    EXPECT_EQ(console.Get("ShopWish.slider"), Json(4.0));
    console.Set("ShopWish.slider", Json(50));  // kept within the bounds
    EXPECT_EQ(console.Get("ShopWish.slider"), Json(9.0));
    EXPECT_THROW(console.Set("ShopWish.slider", Json("many")), AutomationError);
    console.Call("ShopWish.Buttons", {"Minus"});
    console.Call("ShopWish.Buy", {});
    EXPECT_EQ(money.Aurelites, 1599 - 8 * 160);
    EXPECT_EQ(console.Get("ShopWish.EventWish"), Json("icons/wish_event"));
    EXPECT_THROW(console.Call("ShopWish.Buttons", {}), AutomationError);
}

TEST_F(ShopTest, TheBuiltPanelSellsWishesThroughItsButtons) {
    ASSERT_EQ(engine.Find("ShopPanel"), panel);
    EXPECT_FALSE(panel->ActiveSelf());  // hidden at start
    EXPECT_EQ(banners.WishShopImage, shop.Wish);
    EXPECT_EQ(shop.StandartWish, engine.Media().FindPicture("icons/wish_standard"));

    const auto click = [&](const std::string& path) {
        Object* object = engine.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetButton(), nullptr) << path;
        object->GetButton()->onClick();
    };
    const std::string window = kShopWindow;
    money.Aurelites = 1000;
    banners.ButtonNumber = 3;
    panel->SetActive(true);
    shop.InfoUpgrade();
    EXPECT_EQ(PictureOf(shop.Wish), "icons/wish_standard");
    click(window + "/MinusButton");
    click(window + "/MinusButton");
    EXPECT_EQ(shop.MyCountWish->text, "4");
    click(window + "/PlusButton");
    EXPECT_EQ(shop.AllCost->text, "800");
    // Dragging the slider redraws the texts.
    shop.slider->SetNormalized(0.0f);
    EXPECT_EQ(shop.MyCountWish->text, "1");
    click(window + "/BuyButton");
    EXPECT_EQ(money.Aurelites, 840);
    EXPECT_EQ(money.StandartGacha, 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

// The shop's wiring on a scene that lacks pieces of its panel.
class ShopSceneTest : public ::testing::Test {
protected:
    ShopSceneTest() { engine.Media().AddPictures(std::string(WD_TEST_DATA_DIR) + "/pictures"); }

    Engine engine{"", {}};
    ShopWish shop;
};

TEST_F(ShopSceneTest, AMissingPieceOfThePanelIsNamed) {
    Wiring wiring(engine, "scene/shop.json");
    try {
        WireShop(wiring, shop);
        FAIL() << "an empty scene was accepted";
    } catch (const DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("ShopPanel/Window/WishHalo/WishShopImage"), std::string::npos) << message;
        EXPECT_NE(message.find("ShopWish"), std::string::npos) << message;
    }

    // A slider object without its slider.
    engine.Root().CreateChild("Empty");
    SceneBuilder(engine, WD_TEST_DATA_DIR).Build("scene/shop.json", *engine.Find("Empty"));
    Object* slider = engine.Find("ShopPanel/Window/AmountSlider");
    ASSERT_NE(slider, nullptr);
    slider->SetName("Gone");
    Object* plain = engine.Find("ShopPanel/Window")->CreateChild("AmountSlider");
    plain->CreateChild("Fill")->AddImage();
    plain->CreateChild("Handle");
    try {
        WireShop(wiring, shop);
        FAIL() << "a slider without its widget was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("needs a slider on \"ShopPanel/Window/AmountSlider\""),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace wd
