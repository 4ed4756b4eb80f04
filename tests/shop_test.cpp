// The wish shop: what the panel shows for a wallet, the slider and its
// buttons, buying, and the shop's panel as the scene builds it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "scene/data_files.h"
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

// The shop with hand-made widgets: a panel of 600 pixels' slider with its
// fill and handle, the menu's sounds (Click[6] "amount", Click[8] "coin").
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        standardWish.name = "standard_wish";
        eventWish.name = "event_wish";
        shop.StandartWish = &standardWish;
        shop.EventWish = &eventWish;
        shop.StandartWishName = "Standard Wish";
        shop.EventWishName = "Event Wish";

        Object& root = engine.Root();
        panel = root.CreateChild("ShopPanel");
        shop.Wish = &panel->CreateChild("Wish")->AddImage();
        shop.AllCost = &panel->CreateChild("AllCost")->AddText();
        shop.MaxWish = &panel->CreateChild("MaxWish")->AddText();
        shop.MyCountWish = &panel->CreateChild("MyCountWish")->AddText();
        shop.WishName = &panel->CreateChild("WishName")->AddText();
        Object* sliderObject = panel->CreateChild("Slider");
        sliderObject->size = {600, 60};
        shop.slider = &sliderObject->AddSlider();
        shop.slider->SetMax(1);
        shop.slider->SetMin(0.9f);
        shop.slider->SetValue(1);
        shop.SliderFill = &sliderObject->CreateChild("Fill")->AddImage();
        shop.SliderHandle = sliderObject->CreateChild("Handle");
        shop.slider->onValueChanged.push_back([this](float) { shop.UpdateSlider(); });

        for (int i = 0; i < 9; ++i) clips.push_back(SoundClip{"click" + std::to_string(i), "", 0.1});
        clips[6].name = "amount";
        clips[8].name = "coin";
        for (const SoundClip& clip : clips) menu.Click.push_back(&clip);
        menu.Sound = &root.CreateChild("MenuSound")->AddSound(&audio);
        menu.Menu.assign(9, nullptr);
        menu.Menu[3] = panel;

        shop.myMoney = &money;
        shop.buttonController = &menu;
        shop.banners = &banners;
    }

    // The shop opened with `aurelites` on banner kind `kind`.
    void Open(int aurelites, int kind = 0) {
        money.Aurelites = aurelites;
        banners.ButtonNumber = kind;
        panel->SetActive(true);
        shop.InfoUpgrade();
    }

    Engine engine{"", {}};
    RecordingAudio audio;
    std::vector<SoundClip> clips;
    Picture standardWish;
    Picture eventWish;
    MyMoney money{engine};
    Banners banners;
    ButtonController menu{engine};
    ShopWish shop;
    Object* panel = nullptr;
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
            EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, 300);
            EXPECT_FLOAT_EQ(shop.SliderFill->fillAmount, 1);
        }
    }
    EXPECT_EQ(money.Aurelites, -400);  // opening never touches the wallet
}

TEST_F(ShopTest, SellsTheWishKindOfTheSelectedBanner) {
    struct Case {
        int kind;
        const Picture* picture;
        const char* name;
        int standard, event;  // wishes after buying two
    };
    const Case cases[] = {
        {0, &eventWish, "Event Wish", 0, 2},
        {1, &eventWish, "Event Wish", 0, 2},
        {2, &eventWish, "Event Wish", 0, 2},  // the weapon banner too
        {3, &standardWish, "Standard Wish", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("banner kind " + std::to_string(c.kind));
        money.StandartGacha = 0;
        money.EventGacha = 0;
        Open(320, c.kind);
        EXPECT_EQ(shop.Wish->picture, c.picture);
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
    Text* walletLabel = &engine.Root().CreateChild("AurelitesCount")->AddText();
    money.AurelitesCount = walletLabel;
    Open(1000);
    shop.slider->SetValue(2);
    shop.Buy();
    EXPECT_EQ(walletLabel->text, "680");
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
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, -300);
    EXPECT_FLOAT_EQ(shop.SliderFill->fillAmount, 0);
}

TEST_F(ShopTest, WithOneWishTheSliderReadsZeroOrOne) {
    Open(200);
    shop.Buttons("Minus");
    EXPECT_FLOAT_EQ(shop.slider->Value(), 0.9f);
    EXPECT_EQ(shop.MyCountWish->text, "0.9");
    EXPECT_EQ(shop.AllCost->text, "0");
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, -300);
    shop.Buy();  // buys nothing, costs nothing
    EXPECT_EQ(money.Aurelites, 200);
    EXPECT_EQ(money.EventGacha, 0);
    EXPECT_FALSE(panel->ActiveSelf());

    Open(200);
    EXPECT_FLOAT_EQ(shop.slider->Value(), 0.9f);  // the bounds are the same: the value stays
    shop.Buttons("Plus");
    EXPECT_EQ(shop.MyCountWish->text, "1");
    EXPECT_EQ(shop.AllCost->text, "160");
    EXPECT_FLOAT_EQ(shop.SliderHandle->position.x, 300);
}

TEST_F(ShopTest, TheConsoleSetsTheSliderLikeADrag) {
    Automation& console = engine.Console();
    shop.Register(console);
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
    EXPECT_EQ(console.Get("ShopWish.EventWish"), Json("event_wish"));
    EXPECT_THROW(console.Call("ShopWish.Buttons", {}), AutomationError);
}

TEST_F(ShopTest, WithoutMenuOrSliderNothingBreaks) {
    shop.buttonController = nullptr;
    shop.slider = nullptr;
    Open(1000);
    EXPECT_EQ(shop.AllCountWish, 6);
    shop.Buttons("Plus");
    shop.Buy();  // no slider: no wish chosen
    EXPECT_EQ(money.Aurelites, 1000);
}

// The shop's own scene file, built as the game builds it.
class ShopSceneTest : public ::testing::Test {
protected:
    ShopSceneTest() {
        engine.Media().AddPictures(std::string(WD_TEST_DATA_DIR) + "/pictures");
        for (const char* name : {"click", "coin"}) engine.Media().AddSound(SoundClip{name, "", 0.1});
        menu.Sound = &engine.Root().CreateChild("MenuSound")->AddSound(&audio);
        for (int i = 0; i < 9; ++i) menu.Click.push_back(engine.Media().FindSound(i == 8 ? "coin" : "click"));
    }

    Engine engine{"", {}};
    SilentAudio audio;
    MyMoney money{engine};
    Banners banners;
    ButtonController menu{engine};
    ShopWish shop;
};

TEST_F(ShopSceneTest, TheBuiltPanelSellsWishesThroughItsButtons) {
    SceneBuilder builder(engine, WD_TEST_DATA_DIR);
    builder.Build("scene/shop.json", engine.Root());
    Wiring wiring(engine, "scene/shop.json");
    WireShop(wiring, shop, money, menu, banners);
    shop.Register(engine.Console());
    menu.Register(engine.Console());
    builder.BindButtons();

    Object* panel = engine.Find("ShopPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());  // hidden at start
    menu.Menu.assign(9, nullptr);
    menu.Menu[3] = panel;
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
    EXPECT_EQ(shop.Wish->picture, shop.StandartWish);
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

TEST_F(ShopSceneTest, AMissingPieceOfThePanelIsNamed) {
    Wiring wiring(engine, "scene/shop.json");
    try {
        WireShop(wiring, shop, money, menu, banners);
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
        WireShop(wiring, shop, money, menu, banners);
        FAIL() << "a slider without its widget was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("needs a slider on \"ShopPanel/Window/AmountSlider\""),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace wd
