// The kitchen's purchase panel on the game's own scene: the quantity range a
// balance allows, the locked panel, paying in the right currency, the price
// of the chosen quantity, and the kitchen view refreshed after a purchase.
#include <string>

#include <gtest/gtest.h>

#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "platform/engine.h"
#include "test_support.h"
#include "wish/my_money.h"

namespace wd {
namespace {

// Plays the purchase panel through the same button commands the game uses and reads the result
// back from widgets, balances and item counts. Each test builds its own Shop, so scene state
// carries over only between steps or cases inside one test. The order of calls matters: price,
// balance and PanelType are set first, OpenPanel then derives the slider range and texts from
// them, and Plus, Minus, Buy or Cancel act on that opened state. The later tests go in through the
// kitchen instead, selecting a dish and pressing its need cards, to cover the way back from a
// purchase to the kitchen view.
const Color kRed{1, 0, 0, 1};

// The kitchen open; `tab` is one of its tab commands.
struct Shop {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and they point into the game it owns.
    test_support::GameFixture fixture;
    CookController& kitchen = *fixture.game().cookController;
    BuyCookPanel& panel = *fixture.game().buyCookPanel;
    MyMoney& money = *fixture.game().myMoney;

    explicit Shop(const std::string& tab) {
        kitchen.KitchenScreen->SetActive(true);
        kitchen.ButtonController(tab);
    }

    // Opens the panel for ingredient 0 at `price` with `aurelites` held.
    void OpenIngredient(int price, int aurelites) {
        // Price, balance and kind are all written before OpenPanel, which works out the affordable
        // range as it opens. Setting PanelType by hand makes item 0 an ingredient whatever kind
        // was open before.
        kitchen.ingridients[0].ingridientSettings.cost = price;
        money.Aurelites = aurelites;
        kitchen.PanelType = TypeBuyPanel::Ingridients;
        panel.OpenPanel(0);
    }

    // Repeats one panel command; with times at 0 it presses nothing, which the drawing test uses
    // for its first case.
    void Press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) panel.ButtonController(button);
    }

    float Quantity() const { return panel.CountSlider->Value(); }
};

// The first shown card of the dish list, as the player sees it from the top.
const Object* FirstShownDishCard(const CookController& kitchen) {
    // Three levels of first children lead from the panel to the object that holds the cards, so
    // this depends on the scene's hierarchy. Child order is taken as the order from the top.
    const Object* content = kitchen.AllFoodPanel->Child(0)->Child(0)->Child(0);
    for (int i = 0; i < content->ChildCount(); ++i) {
        if (content->Child(i)->ActiveSelf()) return content->Child(i);
    }
    // With every card hidden the result is null, so a comparison with a dish's card fails instead
    // of crashing.
    return nullptr;
}

TEST(KitchenPurchase, TheSliderRunsUpToWhatTheBalancePays) {
    struct Case {
        int aurelites;
        int price;
        float max;
        const char* maxText;
    };
    // The maximum is the whole part of balance divided by price. 1199 and 1200 at 300 sit on both
    // sides of a step, giving 3 and 4, and 16000 at 7 gives 2285, because 2285 * 7 is 15995 while
    // 2286 * 7 is 16002.
    const Case cases[] = {
        {1000, 300, 3, "3"},
        {300, 300, 1, "1"},
        {1199, 300, 3, "3"},
        {1200, 300, 4, "4"},
        {16000, 7, 2285, "2285"},
    };
    Shop shop("Ingridient");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aurelites) + " Aurelites at " + std::to_string(c.price));
        shop.OpenIngredient(c.price, c.aurelites);
        EXPECT_TRUE(shop.panel.BuyPanel->ActiveSelf());
        EXPECT_FLOAT_EQ(shop.panel.CountSlider->Min(), 1);
        EXPECT_FLOAT_EQ(shop.panel.CountSlider->Max(), c.max);
        EXPECT_FLOAT_EQ(shop.Quantity(), 1);
        EXPECT_EQ(shop.panel.MinCount->text, "1");
        EXPECT_EQ(shop.panel.MaxCount->text, c.maxText);
        EXPECT_EQ(shop.panel.CountText->text, "1");
        EXPECT_EQ(shop.panel.CostText->text, std::to_string(c.price));
        EXPECT_EQ(shop.panel.CostText->color, Color::White());
        // The top of the slider is affordable, one more is not.
        shop.Press("Plus", static_cast<int>(c.max) + 1);
        // The slider starts at 1, so max - 1 presses reach the top and the two extra ones must
        // have no effect. For a maximum of 3, four presses would otherwise end at 5.
        EXPECT_FLOAT_EQ(shop.Quantity(), c.max);
        EXPECT_LE(static_cast<int>(c.max) * c.price, c.aurelites);
        EXPECT_GT((static_cast<int>(c.max) + 1) * c.price, c.aurelites);
        // Closes the panel so that the next case's check for an open panel tests its own opening.
        shop.Press("Cancel");
    }
}

TEST(KitchenPurchase, TheSliderIsDrawnAtItsValue) {
    Shop shop("Ingridient");
    shop.OpenIngredient(100, 500);  // 1 to 5
    // The handle's parent serves as the track, and its width is the handle's full range of travel.
    const float width = shop.panel.SliderHandle->Parent()->size.x;
    struct Case {
        int presses;
        float along;  // 0 at the minimum, 1 at the maximum
    };
    // The presses add up across cases because the panel stays open: the value goes 1, 3, 5, and 3
    // lies at (3 - 1) / (5 - 1) = 0.5 of the way.
    for (const Case c : {Case{0, 0.0f}, Case{2, 0.5f}, Case{2, 1.0f}}) {
        shop.Press("Plus", c.presses);
        EXPECT_FLOAT_EQ(shop.panel.SliderFill->fillAmount, c.along);
        // The position is measured from the middle of the track, so the minimum is at minus half
        // the width, the midpoint at 0 and the maximum at plus half.
        EXPECT_FLOAT_EQ(shop.panel.SliderHandle->position.x, (c.along - 0.5f) * width);
    }
}

TEST(KitchenPurchase, AnUnaffordableItemLocksThePanel) {
    for (const int before : {0, 5000}) {  // a fresh panel, and one that last sold several
        SCOPED_TRACE("opened before with " + std::to_string(before));
        Shop shop("Ingridient");
        if (before > 0) {
            // 5000 at 300 allows up to 16, and three presses leave the slider at 4. The locked
            // opening that follows must not inherit that quantity or range.
            shop.OpenIngredient(300, before);
            shop.Press("Plus", 3);
            shop.Press("Cancel");
        }
        // Read after the earlier opening, so the comparisons below measure only what the locked
        // panel and the final purchase change.
        const int held = shop.kitchen.ingridients[0].count;

        shop.OpenIngredient(300, 299);
        EXPECT_EQ(shop.panel.CostText->color, kRed);
        EXPECT_EQ(shop.panel.MinCount->text, "1");
        EXPECT_EQ(shop.panel.MaxCount->text, "1");
        EXPECT_EQ(shop.panel.CountText->text, "1");
        // A locked panel still shows a quantity of 1 in its texts while the slider itself stands
        // at 0.
        EXPECT_FLOAT_EQ(shop.Quantity(), 0);

        shop.Press("Plus");
        shop.Press("Buy");
        EXPECT_EQ(shop.money.Aurelites, 299);
        EXPECT_EQ(shop.kitchen.ingridients[0].count, held);
        EXPECT_TRUE(shop.panel.BuyPanel->ActiveSelf());  // nothing happened

        // The same item becomes affordable: the lock goes with it.
        shop.OpenIngredient(300, 300);
        // A balance equal to the price is enough for one, so the panel unlocks at exactly 300 and
        // Buy works without touching the slider.
        EXPECT_EQ(shop.panel.CostText->color, Color::White());
        shop.Press("Buy");
        EXPECT_EQ(shop.money.Aurelites, 0);
        EXPECT_EQ(shop.kitchen.ingridients[0].count, held + 1);
    }
}

TEST(KitchenPurchase, BuyingTakesTheQuantityTimesThePriceAndAddsTheQuantity) {
    Shop shop("Ingridient");
    // A known starting count makes the totals exact: 4 held and 3 bought gives 7, and 3 * 300
    // leaves 100 of the 1000.
    shop.kitchen.ingridients[0].count = 4;
    shop.OpenIngredient(300, 1000);
    shop.Press("Plus", 2);
    EXPECT_EQ(shop.panel.CountText->text, "3");
    EXPECT_EQ(shop.panel.CostText->text, "900");
    shop.Press("Buy");
    EXPECT_EQ(shop.money.Aurelites, 100);
    EXPECT_EQ(shop.kitchen.ingridients[0].count, 7);
    EXPECT_FALSE(shop.panel.BuyPanel->ActiveSelf());
    EXPECT_EQ(shop.money.AurelitesCount->text, "100");  // the wallet is redrawn

    // The price is that of the quantity now chosen, whatever was chosen or
    // bought before, and the bounds hold the slider.
    shop.OpenIngredient(50, 1000);
    // At 50 each the top is 20, so neither bound interferes: 1 + 7 - 6 = 2, which costs 100 and
    // brings the count from 7 to 9.
    shop.Press("Plus", 7);
    shop.Press("Minus", 6);
    EXPECT_EQ(shop.panel.CostText->text, "100");
    shop.Press("Buy");
    EXPECT_EQ(shop.money.Aurelites, 900);
    EXPECT_EQ(shop.kitchen.ingridients[0].count, 9);

    shop.OpenIngredient(50, 900);
    // Already at the minimum, so the presses must not take the quantity to 0 or below.
    shop.Press("Minus", 3);
    EXPECT_FLOAT_EQ(shop.Quantity(), 1);
    shop.Press("Cancel");
    EXPECT_FALSE(shop.panel.BuyPanel->ActiveSelf());
    EXPECT_EQ(shop.money.Aurelites, 900);
    EXPECT_EQ(shop.kitchen.ingridients[0].count, 9);
}

TEST(KitchenPurchase, ARecipeIsPaidInItsOwnCurrency) {
    struct Case {
        TypeCost currency;
        int aurelitesAfter;
        int pointsAfter;
    };
    // Two units at 50 cost 100 in either currency. Only the balance the recipe names may drop:
    // points from 120 to 20, or Aurelites from 1000 to 900.
    const Case cases[] = {
        {TypeCost::IngridientsPoint, 1000, 20},
        {TypeCost::Aurelites, 900, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency == TypeCost::Aurelites ? "Aurelites" : "ingredient points");
        Shop shop("Recepts");
        CookController::Recept& recipe = shop.kitchen.recept[0];
        recipe.typeCost_ = c.currency;
        recipe.Cost = 50;
        recipe.Count = 1;
        shop.money.Aurelites = 1000;
        shop.money.IngridientsMoney = 120;
        // Here the tab command alone has to select recipes, unlike OpenIngredient, which sets the
        // kind itself. With another kind, OpenPanel(0) would open the wrong item.
        ASSERT_EQ(shop.kitchen.PanelType, TypeBuyPanel::Recepts);

        shop.panel.OpenPanel(0);
        const bool points = c.currency == TypeCost::IngridientsPoint;
        EXPECT_EQ(shop.panel.TypeMoney->picture, points ? shop.kitchen.IngridientsImage : shop.kitchen.AurelitesImage);
        // The two balances give different limits, 120 / 50 = 2 and 1000 / 50 = 20, so a range
        // computed from the wrong currency shows up here.
        EXPECT_EQ(shop.panel.MaxCount->text, points ? "2" : "20");
        EXPECT_EQ(shop.panel.DescriptionObject->text, shop.panel.TranslateText[0]);
        shop.Press("Plus");
        shop.Press("Buy");
        EXPECT_EQ(shop.money.Aurelites, c.aurelitesAfter);
        EXPECT_EQ(shop.money.IngridientsMoney, c.pointsAfter);
        EXPECT_EQ(recipe.Count, 3);
    }
}

TEST(KitchenPurchase, TheRarityShownIsTheItemsWithinItsKindsRange) {
    struct Case {
        TypeBuyPanel kind;
        Star star;
        int starsShown;  // 0: no rarity shown
    };
    // Ingredients show one to three stars and recipes two to five. A rarity outside its kind's
    // range shows neither stars nor a background.
    const Case cases[] = {
        {TypeBuyPanel::Ingridients, Star::One, 1},  {TypeBuyPanel::Ingridients, Star::Three, 3},
        {TypeBuyPanel::Ingridients, Star::Four, 0}, {TypeBuyPanel::Recepts, Star::One, 0},
        {TypeBuyPanel::Recepts, Star::Two, 2},      {TypeBuyPanel::Recepts, Star::Five, 5},
    };
    Shop shop("Ingridient");
    for (const Case& c : cases) {
        const int rarity = StarIndex(c.star);
        SCOPED_TRACE((c.kind == TypeBuyPanel::Recepts ? "recipe of rarity " : "ingredient of rarity ") +
                     std::to_string(rarity));
        // Both kinds get the same rarity, so what differs between cases with equal stars comes
        // from PanelType alone.
        shop.kitchen.ingridients[0].star_ = c.star;
        shop.kitchen.recept[0].star_ = c.star;
        // Cleared before each opening, so a background left by the previous case cannot pass for a
        // fresh one, and a case without rarity must leave it null.
        shop.panel.RarityBG->picture = nullptr;
        shop.kitchen.PanelType = c.kind;
        shop.panel.OpenPanel(0);
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(shop.panel.Stars[static_cast<std::size_t>(s)]->ActiveSelf(), s < c.starsShown) << "star " << s;
        }
        EXPECT_EQ(shop.panel.RarityBG->picture,
                  c.starsShown > 0 ? shop.kitchen.BigBGSprite[static_cast<std::size_t>(rarity)] : nullptr);
        shop.Press("Cancel");
    }
}

TEST(KitchenPurchase, ANeedCardOpensWhatItShows) {
    Shop shop("Food");
    CookController& kitchen = shop.kitchen;
    ASSERT_GE(kitchen.ingridients.size(), 2u);
    CookController::Dish& dish = kitchen.dishes[0];
    // Each need pairs an amount with the item's own index field, which is not its position in the
    // list.
    dish.needIngridients = {{1, kitchen.ingridients[0].index}, {1, kitchen.ingridients[1].index}};
    dish.needRecepts = {{1, kitchen.recept.back().Index}};

    // An unlocked dish's cards show its ingredients...
    dish.Unlocked = true;
    // The dish is selected again after Unlocked changes, because the cards are filled for the
    // state it has at selection.
    kitchen.Food(dish.index);
    kitchen.MiniButtons(1);
    EXPECT_TRUE(shop.panel.BuyPanel->ActiveSelf());
    EXPECT_EQ(shop.panel.NameObject->text, kitchen.ingridients[1].Name);
    shop.Press("Cancel");

    // ...a locked dish's its recipes.
    dish.Unlocked = false;
    kitchen.Food(dish.index);
    kitchen.MiniButtons(0);
    EXPECT_EQ(shop.panel.NameObject->text, kitchen.recept.back().Name);
}

TEST(KitchenPurchase, BuyingWhatADishLacksReselectsItAndMovesItUp) {
    Shop shop("Food");
    CookController& kitchen = shop.kitchen;
    ASSERT_GE(kitchen.dishes.size(), 2u);
    // Every dish cookable without needs but the last, which lacks one unit
    // of the first ingredient. With the highest position first, the last
    // dish heads the list once it can be cooked.
    CookController::Ingridients& lacking = kitchen.ingridients[0];
    // None held and one needed makes this ingredient the only thing that keeps the last dish from
    // being cooked.
    lacking.count = 0;
    lacking.ingridientSettings.cost = 10;
    for (CookController::Dish& d : kitchen.dishes) {
        d.Unlocked = true;
        d.PurchaisedDish = false;
        d.needIngridients.clear();
    }
    CookController::Dish& dish = kitchen.dishes.back();
    dish.needIngridients = {{1, lacking.index}};
    ASSERT_EQ(kitchen.SwapInt, 0);
    // Filter and selection come after the edits to the dishes, so the list and the cards are built
    // from the edited data.
    kitchen.ChooseFilter("AllFood");
    kitchen.Food(dish.index);
    // Together with the next check this fixes the starting state: the dish is not yet on top and
    // is short of an ingredient. Without it, the same checks after the purchase could pass with
    // nothing having changed.
    ASSERT_NE(FirstShownDishCard(kitchen), dish.Card);
    ASSERT_TRUE(kitchen.NeedMoreIngridietns);

    shop.money.Aurelites = 1000;
    kitchen.MiniButtons(0);
    // From here the test calls neither Food nor ChooseFilter, so the selection, card text and list
    // order checked below must all be refreshed by the purchase itself.
    shop.Press("Buy");
    EXPECT_EQ(lacking.count, 1);
    EXPECT_EQ(shop.money.Aurelites, 990);
    EXPECT_EQ(kitchen.IndexFood, static_cast<int>(kitchen.dishes.size()) - 1);
    EXPECT_FALSE(kitchen.NeedMoreIngridietns);
    EXPECT_EQ(kitchen.ingridientsCard[0].Count->text, "1 / 1");
    EXPECT_EQ(FirstShownDishCard(kitchen), dish.Card);
    EXPECT_FALSE(kitchen.NoSound);  // the refreshing selection used it up
}

}  // namespace
}  // namespace wd
