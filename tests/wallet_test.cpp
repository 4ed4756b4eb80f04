// The wallet display: amounts, the wish counter of the selected banner kind
// and the labels of the two wish buttons.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"

namespace wd {
namespace {

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        money.Wishes = &wishes;
        money.AurelitesCount = &aurelites;
        money.AurelitesCountCookMenu = &aurelitesKitchen;
        money.RollOne = &rollOne;
        money.RollMore = &rollMore;
        money.IngridientsMoneyText = &ingredients;
        money.wishImage = &wishImage;
        money.wishImageButton1 = &button1;
        money.wishImageButton2 = &button2;
        money.banners = &banners;
        money.shopWish = &shop;
        shop.StandartWish = &standardWish;
        shop.EventWish = &eventWish;
    }

    MemoryStore store;
    Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    MyMoney money{engine};
    Banners banners;
    ShopWish shop;
    Picture standardWish{"ui/standard_wish", "", 64, 64};
    Picture eventWish{"ui/event_wish", "", 64, 64};
    Text wishes, aurelites, aurelitesKitchen, rollOne, rollMore, ingredients;
    Image wishImage, button1, button2;
};

TEST_F(WalletTest, ButtonLabelsTurnRedWhenTheWishesDoNotReach) {
    struct Case {
        int kind;
        int held;   // of the kind the banner spends
        int other;  // of the other kind
        const char* one;
        const char* more;
    };
    const Case cases[] = {
        {0, 0, 50, "Pray\r\n <color=Red>x 1</color>", "Pray ten\r\n <color=Red>x 10</color>"},
        {0, 9, 0, "Pray\r\n x 1", "Pray ten\r\n <color=Red>x 10</color>"},
        {2, 10, 0, "Pray\r\n x 1", "Pray ten\r\n x 10"},
        {3, 0, 50, "Pray\r\n <color=Red>x 1</color>", "Pray ten\r\n <color=Red>x 10</color>"},
        {3, 9, 0, "Pray\r\n x 1", "Pray ten\r\n <color=Red>x 10</color>"},
        {3, 10, 0, "Pray\r\n x 1", "Pray ten\r\n x 10"},
        {1, -2, 99, "Pray\r\n <color=Red>x 1</color>", "Pray ten\r\n <color=Red>x 10</color>"},
    };
    money.WishOne = "Pray";
    money.WishMore = "Pray ten";
    for (const Case& c : cases) {
        banners.ButtonNumber = c.kind;
        money.StandartGacha = c.kind == 3 ? c.held : c.other;
        money.EventGacha = c.kind == 3 ? c.other : c.held;
        money.UpdateInfo();
        EXPECT_EQ(wishes.text, std::to_string(c.held)) << "kind " << c.kind;
        EXPECT_EQ(rollOne.text, c.one) << "kind " << c.kind << ", " << c.held;
        EXPECT_EQ(rollMore.text, c.more) << "kind " << c.kind << ", " << c.held;
    }
}

TEST_F(WalletTest, SwitchingToTheStandardBannerChangesCounterAndIconsOnly) {
    money.EventGacha = 12;
    money.StandartGacha = 3;
    money.Aurelites = 1600;
    money.UpdateInfo();
    EXPECT_EQ(wishes.text, "12");
    EXPECT_EQ(button1.picture, &eventWish);
    EXPECT_EQ(button2.picture, &eventWish);

    banners.ButtonNumber = 3;
    money.UpdateInfo();
    EXPECT_EQ(wishes.text, "3");
    EXPECT_EQ(button1.picture, &standardWish);
    EXPECT_EQ(button2.picture, &standardWish);
    EXPECT_EQ(wishImage.picture, nullptr);  // the banner selection sets that one
    EXPECT_EQ(money.EventGacha, 12);
    EXPECT_EQ(money.StandartGacha, 3);
    EXPECT_EQ(money.Aurelites, 1600);
}

TEST_F(WalletTest, AmountsInPlainDecimal) {
    money.Aurelites = -160;
    money.IngridientsMoney = 1234567;
    money.UpdateInfo();
    EXPECT_EQ(aurelites.text, "-160");
    EXPECT_EQ(aurelitesKitchen.text, "-160");
    EXPECT_EQ(ingredients.text, "1234567");
}

TEST_F(WalletTest, WithoutBannersOrShopTheEventCountShowsAndIconsStay) {
    money.banners = nullptr;
    money.shopWish = nullptr;
    money.EventGacha = 10;
    money.StandartGacha = 0;
    button1.picture = &standardWish;
    money.UpdateInfo();
    EXPECT_EQ(wishes.text, "10");
    EXPECT_EQ(rollOne.text, "Wish\r\n x 1");
    EXPECT_EQ(rollMore.text, "Wish\r\n x 10");
    EXPECT_EQ(button1.picture, &standardWish);
    EXPECT_EQ(button2.picture, nullptr);

    MyMoney bare(engine);  // no widgets at all
    bare.UpdateInfo();
}

TEST_F(WalletTest, ConsoleSetsAmountsAndRedraws) {
    Automation console;
    money.Register(console);
    console.Set("MyMoney.Aurelites", 500);
    console.Set("MyMoney.WishMore", "Ten");
    console.Call("MyMoney.UpdateInfo", {});
    EXPECT_EQ(aurelites.text, "500");
    EXPECT_EQ(rollMore.text, "Ten\r\n <color=Red>x 10</color>");
    EXPECT_EQ(console.Get("MyMoney.IngridientsMoney"), 0);
    EXPECT_THROW(console.Set("MyMoney.EventGacha", "ten"), AutomationError);
}

}  // namespace
}  // namespace wd
