// The wallet display: amounts, the wish counter of the selected banner kind
// and the labels of the two wish buttons.
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

#include "platform/engine.h"
#include "shop/banners.h"
#include "wish/my_money.h"

namespace wd {
namespace {

// The wallet of the game's own scene; the tests set the amounts and the
// selected banner kind on it and read its widgets.
class WalletTest : public ::testing::Test {
protected:
    // An image without a picture gives "(none)", so a missing icon shows up as a readable mismatch
    // instead of a crash. The image pointer itself must not be null.
    static std::string PictureOf(const Image* image) {
        return image->picture != nullptr ? image->picture->name : "(none)";
    }

    // The fixture owns the scene that the two references point into, so it has to be declared
    // before them.
    test_support::GameFixture fixture;
    MyMoney& money = *fixture.game().myMoney;
    Banners& banners = *fixture.game().banners;
};

TEST_F(WalletTest, ButtonLabelsTurnRedWhenTheWishesDoNotReach) {
    struct Case {
        int kind;
        int held;   // of the kind the banner spends
        int other;  // of the other kind
        const char* one;
        const char* more;
    };
    // The amounts sit on the limits: 9 is enough for one wish but not for ten, and exactly 10 is
    // enough for both. A large amount of the other kind must not help, and a negative one is shown
    // as it is with both labels red.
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
        // Kind 3 spends StandartGacha and the other kinds EventGacha. For {3, 9, 0} the standard
        // count becomes 9 and the event count 0; for {0, 9, 0} it is the reverse.
        money.StandartGacha = c.kind == 3 ? c.held : c.other;
        money.EventGacha = c.kind == 3 ? c.other : c.held;
        money.UpdateInfo();
        EXPECT_EQ(money.Wishes->text, std::to_string(c.held)) << "kind " << c.kind;
        EXPECT_EQ(money.RollOne->text, c.one) << "kind " << c.kind << ", " << c.held;
        EXPECT_EQ(money.RollMore->text, c.more) << "kind " << c.kind << ", " << c.held;
    }
}

TEST_F(WalletTest, SwitchingToTheStandardBannerChangesCounterAndIconsOnly) {
    money.EventGacha = 12;
    money.StandartGacha = 3;
    money.Aurelites = 1600;
    banners.ButtonNumber = 0;
    money.UpdateInfo();
    EXPECT_EQ(money.Wishes->text, "12");
    EXPECT_EQ(PictureOf(money.wishImageButton1), "icons/wish_event");
    EXPECT_EQ(PictureOf(money.wishImageButton2), "icons/wish_event");

    // Cleared as a marker: if UpdateInfo set this icon as it does those of the two buttons, it
    // would no longer be null at the check below.
    money.wishImage->picture = nullptr;
    banners.ButtonNumber = 3;
    money.UpdateInfo();
    EXPECT_EQ(money.Wishes->text, "3");
    EXPECT_EQ(PictureOf(money.wishImageButton1), "icons/wish_standard");
    EXPECT_EQ(PictureOf(money.wishImageButton2), "icons/wish_standard");
    EXPECT_EQ(money.wishImage->picture, nullptr);  // the banner selection sets that one
    // Redrawing only reads the amounts; switching the banner must not spend or convert any of
    // them.
    EXPECT_EQ(money.EventGacha, 12);
    EXPECT_EQ(money.StandartGacha, 3);
    EXPECT_EQ(money.Aurelites, 1600);
}

TEST_F(WalletTest, AmountsInPlainDecimal) {
    // A negative amount keeps its sign on the display and is not raised to zero.
    money.Aurelites = -160;
    money.IngridientsMoney = 1234567;
    money.UpdateInfo();
    EXPECT_EQ(money.AurelitesCount->text, "-160");
}

TEST_F(WalletTest, ConsoleSetsAmountsAndRedraws) {
    Automation& console = fixture.engine().Console();
    console.Set("MyMoney.Aurelites", 500);
    // With the 20 of a new player the label for ten would stay plain, so only the 0 set here can
    // turn it red.
    console.Set("MyMoney.EventGacha", 0);  // a new player holds 20
    console.Set("MyMoney.WishMore", "Ten");
    // The labels are checked after this call, because it is UpdateInfo that writes the new values
    // into the widgets.
    console.Call("MyMoney.UpdateInfo", {});
    EXPECT_EQ(money.AurelitesCount->text, "500");
    EXPECT_EQ(money.RollMore->text, "Ten\r\n <color=Red>x 10</color>");
    EXPECT_EQ(console.Get("MyMoney.IngridientsMoney"), 0);
    // Text for a numeric field is refused with an exception and not converted.
    EXPECT_THROW(console.Set("MyMoney.EventGacha", "ten"), AutomationError);
}

}  // namespace
}  // namespace wd
