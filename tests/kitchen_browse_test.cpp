// The kitchen's browsing view on the game's own scene: the filter counts
// at creation, selecting dishes, ingredients and recipes with the detail
// panel and its descriptions, unlocking a dish, the filters and the order
// of the lists, the my-dishes list, the tabs, the click counter, leaving
// the kitchen and choosing the bonus character.
//
// Each test keeps a few of the scene's dishes, ingredients and recipes
// (with their cards) and gives them the data it needs; dish p gets the
// identifier 100 + p and ingredient p the identifier 10 + p, so that a mix-up
// of identifiers and positions shows.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buffs/baff_cook_controller.h"
#include "buffs/baff_timer.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "shop/banners.h"
#include "test_support.h"

namespace wd {
namespace {

using Need = CookController::NeedIngridients;

// The colour expected on the count of a need the player cannot meet. A met need is white.
const Color kRed{1, 0, 0, 1};
// The tint expected on the card of an unlocked dish that lacks an ingredient.
const Color kBlack{0, 0, 0, 1};

// What a test states about one dish. The defaults make an unlocked one-star dish without needs,
// which is therefore cookable, so an empty {} in a list is a usable row.
struct DishRow {
    TypeBaff type = TypeBaff::ChanceUp;
    Star star = Star::One;
    bool unlocked = true;
    // The amount comes first in a Need: {4, 11} asks for four of the ingredient at position 1,
    // whose identifier is 11.
    std::vector<Need> needs = {};  // by ingredient identifier
};

// What a test states about one ingredient. `cost` is the price of one piece and also feeds the
// cost of a cooking, from which sale values are worked out.
struct IngridientRow {
    int count = 0;
    int cost = 10;
    Star star = Star::One;
};

// What a test states about one recipe. There is no price here, because UseRecepts derives it from
// the position.
struct ReceptRow {
    int count = 0;
    Star star = Star::Two;
    TypeCost currency = TypeCost::Aurelites;
};

// The cards are the children of an object three levels below the list's panel, and their order
// there is the order from the top of the list.
const Object& ListContent(const Object& panel) { return *panel.Child(0)->Child(0)->Child(0); }

// Gives the name of the clip that is current on the object, or an empty string when there is none,
// so a comparison fails cleanly instead of dereferencing null.
std::string PlayingClip(const Object& object) {
    const AnimationClip* clip = object.GetAnimation()->Current();
    return clip != nullptr ? clip->name : "";
}

// Runs the kitchen of a full game scene with its content cut down. The Use... helpers replace the
// kitchen's lists by a few scene entries with known data, and a test then calls the kitchen's
// commands and reads the panel, the card order and the sounds. A helper has to run before the
// command under test, since it changes data without refreshing the view.
class KitchenBrowseTest : public ::testing::Test {
protected:
    // Replaces the game's words by short markers, so an expected string tells which entry was
    // used: "T9" is entry 9 of TranslateText.
    KitchenBrowseTest() {
        kitchen.TranslateText.clear();
        for (int i = 0; i < 15; ++i) kitchen.TranslateText.push_back("T" + std::to_string(i));
        // Entry 0 is the heading and the names follow in the order of the filter buttons, one
        // place later: button 4, the sale dishes, is named by entry 5, "Sell".
        kitchen.TranslateFilter = {"Filter", "All", "Chance", "Factor", "Refresh", "Sell", "Stop", "Universal"};
        kitchen.textForbonus.assign(kBuffTypes, {});
        for (int k = 0; k < kBuffTypes; ++k) {
            const std::string n = std::to_string(k);
            // The letter gives the place of the piece and the digit the buff type, so "b3|" is the
            // second piece of type 3. The bar marks where a piece ends.
            kitchen.textForbonus[static_cast<std::size_t>(k)].TextBonus = {"a" + n + "|", "b" + n + "|",
                                                                            "c" + n + "|", "d" + n + "|"};
        }
        kitchen.buyCookPanel->TranslateText = {"a recipe"};
        ShowList(kitchen.AllFoodPanel);
        // Unless a test says otherwise, ingredient 10 is held five times at a cost of 10, and
        // ingredient 11 is not held and costs 20.
        UseIngridients({{5, 10}, {0, 20}});
    }

    // Keeps the scene's first ingredients that have their cards.
    void UseIngridients(const std::vector<IngridientRow>& rows) {
        std::vector<CookController::Ingridients> kept;
        for (const CookController::Ingridients& ingridient : kitchen.ingridients) {
            // Entries without a highlight panel are passed over, because the tests read that panel
            // after a selection.
            if (kept.size() < rows.size() && ingridient.ChoosedPanel != nullptr) kept.push_back(ingridient);
        }
        // With too few entries the function returns here, before the loop below would index past
        // the end of `kept`.
        ASSERT_EQ(kept.size(), rows.size()) << "the scene has too few ingredients";
        for (std::size_t p = 0; p < rows.size(); ++p) {
            kept[p].index = 10 + static_cast<int>(p);
            kept[p].count = rows[p].count;
            kept[p].ingridientSettings.cost = rows[p].cost;
            kept[p].star_ = rows[p].star;
            kept[p].Name = "Ingridient " + std::to_string(p);
            kept[p].Description = "About ingridient " + std::to_string(p);
        }
        kitchen.ingridients = kept;
    }

    // Keeps the scene's first dishes that have all their card parts; the
    // cards of the others are hidden, so that only the kept ones are seen.
    void UseDishes(const std::vector<DishRow>& rows) {
        // Holds copies of the dishes, but their card pointers still lead to the scene's own
        // objects, so hiding or showing a card acts on the scene. A later call picks from what the
        // earlier one left and so cannot ask for more dishes than that.
        std::vector<CookController::Dish> kept;
        for (CookController::Dish& dish : kitchen.dishes) {
            const bool complete = dish.Card != nullptr && dish.ChoosedPanel != nullptr && dish.NameFood != nullptr &&
                                  dish.BlackPanel != nullptr;
            // A dish that lacks a part, or comes after enough were found, goes to the other branch
            // and has its card hidden.
            if (complete && kept.size() < rows.size()) {
                kept.push_back(dish);
            } else if (dish.Card != nullptr) {
                dish.Card->SetActive(false);
            }
        }
        ASSERT_EQ(kept.size(), rows.size()) << "the scene has too few dishes";
        for (std::size_t p = 0; p < rows.size(); ++p) {
            CookController::Dish& dish = kept[p];
            dish.index = 100 + static_cast<int>(p);
            dish.Name = "Dish " + std::to_string(p);
            dish.typeBaff_ = rows[p].type;
            dish.star_ = rows[p].star;
            dish.Unlocked = rows[p].unlocked;
            // Purchase state, recipe needs and held counts are reset for every kept dish, so a
            // test sets just the ones it is about and nothing carries over from the scene or an
            // earlier case.
            dish.PurchaisedDish = false;
            dish.needIngridients = rows[p].needs;
            dish.needRecepts.clear();
            dish.countDishes = {};
            // The card may have been hidden by an earlier filter or case, so each kept dish starts
            // out visible.
            dish.Card->SetActive(true);
        }
        kitchen.dishes = kept;
    }

    // Keeps the scene's first recipes with their cards; Index is the position.
    void UseRecepts(const std::vector<ReceptRow>& rows) {
        std::vector<CookController::Recept> kept;
        for (const CookController::Recept& recept : kitchen.recept) {
            if (kept.size() < rows.size() && recept.ChoosedPanel != nullptr) kept.push_back(recept);
        }
        ASSERT_EQ(kept.size(), rows.size()) << "the scene has too few recipes";
        for (std::size_t p = 0; p < rows.size(); ++p) {
            kept[p].Index = static_cast<int>(p);
            kept[p].Count = rows[p].count;
            // The price follows the position, so that a mix-up of two recipes shows in the price:
            // recipe 0 costs 30 and recipe 1 costs 31.
            kept[p].Cost = 30 + static_cast<int>(p);
            kept[p].star_ = rows[p].star;
            kept[p].typeCost_ = rows[p].currency;
            kept[p].Name = "Recipe " + std::to_string(p);
        }
        kitchen.recept = kept;
    }

    // Activates the given panel and deactivates the other two, so one list at a time is open.
    void ShowList(Object* list) {
        for (Object* panel : {kitchen.AllFoodPanel, kitchen.AllIngridientsPanel, kitchen.AllReceptsPanel}) {
            panel->SetActive(panel == list);
        }
    }

    // Positions of the kept dishes whose cards are shown, from the top.
    std::vector<int> ShownDishes() const {
        // Walks the cards in the order they stand in the list and looks each one up among the kept
        // dishes by its pointer. The result thus gives the visible order in positions, with hidden
        // and foreign cards left out: {4, 0} means that dish 4 stands above dish 0.
        const Object& content = ListContent(*kitchen.AllFoodPanel);
        std::vector<int> order;
        for (int c = 0; c < content.ChildCount(); ++c) {
            const Object* card = content.Child(c);
            for (std::size_t p = 0; p < kitchen.dishes.size(); ++p) {
                if (card->ActiveSelf() && kitchen.dishes[p].Card == card) order.push_back(static_cast<int>(p));
            }
        }
        return order;
    }

    // The cast to a reference throws if the engine runs on another kind of audio, so a wrong
    // set-up ends the test instead of giving wrong counts.
    SilentAudio& Audio() { return dynamic_cast<SilentAudio&>(fixture.engine().Audio()); }
    // The name of the i-th button sound, to compare with the name of the last clip played.
    std::string ButtonSound(std::size_t i) const { return kitchen.cookSoundController->Button[i]->name; }
    int Adverts() { return adverts.Shows(AdKind::Interstitial); }

    test_support::ScriptedAdverts adverts;  // first: the scene uses it until it goes
    test_support::GameFixture fixture{1, &adverts};
    CookController& kitchen = *fixture.game().cookController;
};

// --- creation ----------------------------------------------------------------

TEST_F(KitchenBrowseTest, SceneCreatedLabelsTheFilterAndCountsDishesOfEveryType) {
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::ChanceUp}, {TypeBaff::SellFood}, {TypeBaff::Universal}});
    kitchen.dishes[2].PurchaisedDish = true;  // counted like any other
    // Starts from another filter, so the test can tell that creation puts "AllFood" back.
    kitchen.typeDishFilter = "SellFood";

    kitchen.SceneCreated();

    EXPECT_EQ(kitchen.typeDishFilter, "AllFood");
    EXPECT_EQ(kitchen.FilterName->text, "Filter / All");
    // The first button counts all four dishes and the others one type each in order: two of
    // ChanceUp, one of SellFood at button 4 and one of Universal at button 6.
    const std::vector<std::string> counts = {"4", "2", "0", "0", "1", "0", "1"};
    ASSERT_EQ(kitchen.filterButtons.size(), counts.size());
    for (std::size_t b = 0; b < counts.size(); ++b) {
        EXPECT_EQ(kitchen.filterButtons[b].CountFilterDishes->text, counts[b]) << "filter button " << b;
    }
}

// --- selections ----------------------------------------------------------------

TEST_F(KitchenBrowseTest, UnlockedDishShowsItsIngridientNeedsInRedWhereOneIsMissing) {
    // With three of ingredient 10 and one of ingredient 11 held, dish 101 has enough of the first,
    // needing two, and lacks the second, needing four. Their different rarities show which card
    // got which background.
    UseIngridients({{3, 10, Star::One}, {1, 10, Star::Three}});
    UseDishes({{}, {TypeBaff::ChanceUp, Star::Two, true, {{4, 11}, {2, 10}}}});
    kitchen.dishes[1].countDishes = {1, 1, 1};
    kitchen.Food(100);  // its highlight must go
    // Set to the other kind first, so the check below proves that selecting an unlocked dish
    // switches the panel to selling ingredients.
    kitchen.PanelType = TypeBuyPanel::Recepts;
    // Both cards are indexed below, so a scene with fewer ends the test here.
    ASSERT_GE(kitchen.ingridientsCard.size(), 2u);

    kitchen.Food(101);

    // IndexFood holds the position in the list, although Food takes the identifier 101.
    EXPECT_EQ(kitchen.IndexFood, 1);
    EXPECT_FALSE(kitchen.dishes[0].ChoosedPanel->ActiveSelf());
    EXPECT_TRUE(kitchen.dishes[1].ChoosedPanel->ActiveSelf());
    EXPECT_TRUE(kitchen.NeedMoreIngridietns);
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Ingridients);
    // The three counts of the dish add up: 1 + 1 + 1 = 3.
    EXPECT_EQ(kitchen.IHaveDish->text, "T0    3");
    EXPECT_EQ(kitchen.IHave->text, "T0 3");
    EXPECT_EQ(kitchen.NeedText->GetText()->text, "T1");
    EXPECT_EQ(kitchen.CookButtonText->text, "T9");
    EXPECT_FALSE(kitchen.LockedPanel->ActiveSelf());

    // Card 0 shows the second ingredient (position 1), card 1 the first.
    const CookController::IngridientsCard& missing = kitchen.ingridientsCard[0];
    EXPECT_TRUE(missing.Card->ActiveSelf());
    EXPECT_EQ(missing.Count->text, "1 / 4");
    EXPECT_EQ(missing.Count->color, kRed);
    // The id of a need card is the position of the ingredient, 1, and not its identifier, 11.
    EXPECT_EQ(missing.id, 1);
    // Backgrounds are indexed from zero, so a three-star ingredient takes entry 2.
    EXPECT_EQ(missing.Card->GetImage()->picture, kitchen.miniBgSprite[2]);
    const CookController::IngridientsCard& enough = kitchen.ingridientsCard[1];
    EXPECT_EQ(enough.Count->text, "3 / 2");
    EXPECT_EQ(enough.Count->color, Color::White());
    EXPECT_EQ(enough.id, 0);
    EXPECT_EQ(enough.Card->GetImage()->picture, kitchen.miniBgSprite[0]);
    // Cards beyond the two needs must be hidden, or they would go on showing the needs of an
    // earlier dish.
    for (std::size_t p = 2; p < kitchen.ingridientsCard.size(); ++p) {
        EXPECT_FALSE(kitchen.ingridientsCard[p].Card->ActiveSelf()) << "need card " << p;
    }
}

TEST_F(KitchenBrowseTest, LockedDishShowsItsRecipeNeedsOnBothRowsAndNeverLacks) {
    // Recipe needs are written amount first, then position: {2, 1} asks for two of recipe 1, of
    // which five are held, and {3, 0} for three of recipe 0, of which one is held.
    UseRecepts({{1, Star::Two}, {5, Star::Four}});
    UseDishes({{TypeBaff::ChanceUp, Star::One, false, {{9, 11}}}});  // lacks an ingredient too
    kitchen.dishes[0].needRecepts = {{2, 1}, {3, 0}};
    ASSERT_GE(kitchen.ReceptCard.size(), 2u);

    kitchen.Food(100);

    // The dish needs nine of an ingredient that is not held, yet the flag stays false: while a
    // dish is locked, its missing ingredients do not count.
    EXPECT_FALSE(kitchen.NeedMoreIngridietns);
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Recepts);
    EXPECT_TRUE(kitchen.LockedPanel->ActiveSelf());
    EXPECT_EQ(kitchen.CookButtonText->text, "T8");
    EXPECT_EQ(kitchen.NeedText->GetText()->text, "T2");
    struct Expected {
        std::string count;
        Color colour;
        int recept;
        Star star;
    };
    const Expected expected[] = {{"5 / 2", Color::White(), 1, Star::Four}, {"1 / 3", kRed, 0, Star::Two}};
    for (std::size_t k = 0; k < 2; ++k) {
        // The same recipe needs must appear on the ingredient row and on the recipe row, so one
        // expectation is checked against both cards.
        for (const CookController::IngridientsCard* card : {&kitchen.ingridientsCard[k], &kitchen.ReceptCard[k]}) {
            EXPECT_TRUE(card->Card->ActiveSelf()) << "row card " << k;
            EXPECT_EQ(card->Count->text, expected[k].count);
            EXPECT_EQ(card->Count->color, expected[k].colour);
            EXPECT_EQ(card->IngridientImage->picture, kitchen.recept[static_cast<std::size_t>(expected[k].recept)].IngridientImage);
            EXPECT_EQ(card->Card->GetImage()->picture, kitchen.miniBgSprite[static_cast<std::size_t>(StarIndex(expected[k].star))]);
        }
        EXPECT_EQ(kitchen.ReceptCard[k].id, expected[k].recept);  // what a need card's purchase buys
    }
}

// Dishes are tried at three and five stars, ingredients at three and four, and recipes at one and
// five. A rarity outside the range of its kind hides the stars and leaves the background and the
// tint alone.
TEST_F(KitchenBrowseTest, RarityShowsStarsBackgroundAndTintWithinEachKindsRange) {
    enum class Kind { Dish, Ingridient, Recept };
    struct Case {
        Kind kind;
        Star star;
        bool shown;  // false: no stars, background and tint as before
    };
    const Case cases[] = {{Kind::Dish, Star::Three, true},       {Kind::Dish, Star::Five, true},
                          {Kind::Ingridient, Star::Three, true}, {Kind::Ingridient, Star::Four, false},
                          {Kind::Recept, Star::One, false},      {Kind::Recept, Star::Five, true}};
    UseDishes({{}});
    UseRecepts({{}});
    // An empty picture whose address serves as a marker: the background still pointing here means
    // the selection did not touch it.
    const Picture before;
    const Color beforeTint{0.5f, 0.5f, 0.5f, 1};
    for (const Case& c : cases) {
        // All three kinds get the rarity of the case, but just one is selected, so the view can
        // take it from that one alone.
        kitchen.dishes[0].star_ = c.star;
        kitchen.ingridients[0].star_ = c.star;
        kitchen.recept[0].star_ = c.star;
        kitchen.Bg->picture = &before;
        kitchen.UpperPanel->tint = beforeTint;
        if (c.kind == Kind::Dish) kitchen.Food(100);
        if (c.kind == Kind::Ingridient) kitchen.Ingridient(10);
        if (c.kind == Kind::Recept) kitchen.Recepts(0);

        const int r = StarIndex(c.star);
        for (int s = 0; s < kRarities; ++s) {
            // Stars light up from the first to the rarity's own: three stars give r = 2, so stars
            // 0, 1 and 2 are on and 3 and 4 are off.
            EXPECT_EQ(kitchen.Stars[static_cast<std::size_t>(s)]->ActiveSelf(), c.shown && s <= r)
                << "star " << s << " of rarity " << r;
        }
        EXPECT_EQ(kitchen.Bg->picture, c.shown ? kitchen.BgSprite[static_cast<std::size_t>(r)] : &before);
        EXPECT_EQ(kitchen.UpperPanel->tint, c.shown ? kitchen.ColorForPanel[static_cast<std::size_t>(r)] : beforeTint);
    }
}

// The ranges in the text depend on buff type and rarity together. Where a type has no text for a
// rarity the old description stays, which the word "before" makes visible. A three-star universal
// dish borrows the pieces of type 4, the stop-timer text, while a five-star one uses its own
// pieces of type 5.
TEST_F(KitchenBrowseTest, DescriptionFollowsTheBuffTypeAndRarity) {
    struct Case {
        TypeBaff type;
        Star star;
        std::string text;
    };
    // The sale range is the cost of one cooking times a factor for the rarity. At four stars the
    // cost of 50 gives 550 - 750, which is 11 to 15 times the cost.
    const Case cases[] = {
        {TypeBaff::ChanceUp, Star::Three, "a0| <color=Green>2% - 4%</color> b0| <color=Green>120</color> c0|"},
        {TypeBaff::PassiveFactor, Star::Five, "a1| <color=Green>x2.2 - x2.8</color> b1| <color=Green>60</color> c1|"},
        {TypeBaff::BannerRefresh, Star::Two, "a2| b2| <color=Green>3</color> b2| <color=Green>5</color> d2|"},
        {TypeBaff::BannerRefresh, Star::Five, "before"},
        // One cooking costs 10 x 1 + 20 x 2 = 50.
        {TypeBaff::SellFood, Star::Four, "a3| <color=Green>550 - 750</color> b3|"},
        {TypeBaff::StopBannerTimer, Star::One, "a4| <color=Green>10 - 20</color> b4|"},
        {TypeBaff::Universal, Star::Three, "a4| <color=Green>40 - 60</color> b4|"},
        {TypeBaff::Universal, Star::Five,
         "a5| <color=Green>8% - 12%</color> b5| <color=Green>x2.2 - x2.8</color> c5| 300 d5|"},
        {TypeBaff::Universal, Star::One, "before"},
    };
    for (const Case& c : cases) {
        UseDishes({{c.type, c.star, true, {{1, 10}, {2, 11}}}});
        // Selects by position without calling Food, so the text below comes from DescriptionUpdate
        // alone.
        kitchen.IndexFood = 0;
        kitchen.Description->text = "before";
        kitchen.DescriptionUpdate();
        EXPECT_EQ(kitchen.Description->text, c.text) << "type " << BuffIndex(c.type) << ", rarity " << StarIndex(c.star);
    }

    // The panel lays itself out again for the new text.
    SizeFitter& fitter = *kitchen.RightPanelContent->GetSizeFitter();
    // Puts the fitter in the other state first. The fit comes back a moment after the update,
    // which is why the engine is advanced before the check.
    fitter.verticalFit = SizeFitter::Fit::Unconstrained;
    kitchen.DescriptionUpdate();
    fixture.engine().Advance(0.1);
    EXPECT_EQ(fitter.verticalFit, SizeFitter::Fit::PreferredSize);
}

// In the player's own list a sale dish shows the exact value of what is held instead of a range,
// and the button offers the sale. Other dishes keep their usual description and get the other
// caption.
TEST_F(KitchenBrowseTest, MyDishesViewOffersTheSaleOfASaleDishAtItsValue) {
    struct Case {
        TypeBaff type;
        Star star;
        int costDish;
        std::string description;
        std::string caption;
    };
    // One cooking costs 10; held 1 bad and 2 good.
    const Case cases[] = {
        {TypeBaff::SellFood, Star::Two, 170, "a3| <color=Green>170</color> b3|", "T14"},  // 10 x (5 + 12)
        {TypeBaff::SellFood, Star::Four, 370, "a3| <color=Green>370</color> b3|", "T14"},  // 10 x (11 + 26)
        {TypeBaff::SellFood, Star::Five, -1, "before", "T14"},  // no value of its own
        {TypeBaff::StopBannerTimer, Star::One, -1, "a4| <color=Green>10 - 20</color> b4|", "T13"},
    };
    for (const Case& c : cases) {
        UseDishes({{c.type, c.star, true, {{1, 10}}}});
        // The second count is the good dishes and the third the bad ones.
        kitchen.dishes[0].countDishes = {0, 2, 1};
        kitchen.MyFood = true;
        // No sale value is negative, so -1 left in place afterwards means that the selection
        // worked out no value.
        kitchen.CostDish = -1;
        kitchen.Description->text = "before";
        kitchen.Food(100);
        EXPECT_EQ(kitchen.CostDish, c.costDish) << "rarity " << StarIndex(c.star);
        EXPECT_EQ(kitchen.Description->text, c.description);
        EXPECT_EQ(kitchen.ApplyButtonText->text, c.caption);
    }
}

// Counts from a save may sit at the top of their range: the sale value stops
// there too rather than wrapping to a negative price.
TEST_F(KitchenBrowseTest, TheSaleValueOfCountsAtTheTopStopsAtTheTop) {
    constexpr int kTop = std::numeric_limits<int>::max();
    UseDishes({{TypeBaff::SellFood, Star::Four, true, {{1, 10}}}});
    // Each count alone is already the largest int, so both their sum and the multiplied price
    // leave the range unless they are capped.
    kitchen.dishes[0].countDishes = {kTop, kTop, kTop};
    kitchen.MyFood = true;
    kitchen.Food(100);
    EXPECT_EQ(kitchen.CostDish, kTop);
    // The total is capped by itself as well, not just the price made from the counts.
    EXPECT_EQ(kitchen.dishes[0].countDishes.Total(), kTop);
}

// Selecting an ingredient or a recipe fills in price, currency, description and number held. What
// the panel sells is decided by the tab, so it must not change here.
TEST_F(KitchenBrowseTest, IngridientAndRecipeShowTheirPriceAndKeepWhatThePanelSells) {
    UseIngridients({{5, 10}, {7, 20}});
    UseRecepts({{}, {4, Star::Three, TypeCost::IngridientsPoint}});
    // Deliberately the kind that does not match the selection below, so that an unwanted switch
    // would show.
    kitchen.PanelType = TypeBuyPanel::Recepts;

    kitchen.Ingridient(11);
    EXPECT_EQ(kitchen.IndexIngridients, 1);
    EXPECT_TRUE(kitchen.ingridients[1].ChoosedPanel->ActiveSelf());
    EXPECT_EQ(kitchen.CountCost->text, "20");
    EXPECT_EQ(kitchen.TypeCount->picture, kitchen.AurelitesImage);
    EXPECT_EQ(kitchen.Description->text, "About ingridient 1");
    EXPECT_EQ(kitchen.IHave->text, "T0 7");
    EXPECT_EQ(kitchen.NameFood->text, "Ingridient 1");
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Recepts);

    kitchen.PanelType = TypeBuyPanel::Ingridients;
    kitchen.Recepts(1);
    EXPECT_EQ(kitchen.IndexRecepts, 1);
    EXPECT_TRUE(kitchen.recept[1].ChoosedPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.recept[0].ChoosedPanel->ActiveSelf());
    EXPECT_EQ(kitchen.CountCost->text, "31");
    // The currency picture follows the recipe's own currency, which differs here from the one
    // shown for the ingredient before.
    EXPECT_EQ(kitchen.TypeCount->picture, kitchen.IngridientsImage);
    EXPECT_EQ(kitchen.Description->text, "a recipe");
    EXPECT_EQ(kitchen.IHave->text, "T0 4");
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Ingridients);
}

TEST_F(KitchenBrowseTest, NoSoundSilencesOnlyTheNextSelection) {
    UseDishes({{}});
    // The flag works once: the next selection uses it up and clears it, so the second call below
    // is heard again.
    kitchen.NoSound = true;
    const int before = Audio().PlayCount();
    kitchen.Food(100);
    EXPECT_EQ(Audio().PlayCount(), before);
    EXPECT_FALSE(kitchen.NoSound);

    kitchen.Food(100);
    EXPECT_EQ(Audio().PlayCount(), before + 1);
    EXPECT_EQ(Audio().LastClip(), ButtonSound(2));
}

TEST_F(KitchenBrowseTest, EveryFiftiethCountedClickShowsAnInterstitial) {
    UseRecepts({{}});
    // Wherever the counter stands, it is 0 right after an advert.
    const int start = Adverts();
    // The counter may stand anywhere when the test starts, so this clicks until an advert appears,
    // which takes at most 50 clicks.
    for (int i = 0; i < 50 && Adverts() == start; ++i) kitchen.Recepts(0);
    ASSERT_EQ(Adverts(), start + 1);

    // From zero, 49 clicks must show nothing new and the 50th one more advert. Counting the advert
    // from above, round 1 goes from start + 1 to start + 2. The second round proves that the
    // counter starts over.
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < 49; ++i) kitchen.Recepts(0);
        EXPECT_EQ(Adverts(), start + round) << "after 49 clicks of round " << round;
        kitchen.Recepts(0);
        EXPECT_EQ(Adverts(), start + round + 1) << "at the 50th click of round " << round;
    }
}

TEST_F(KitchenBrowseTest, UnlockingWithExactlyTheRecipesSpendsThemAndSelectsTheDish) {
    UseRecepts({{2}, {3}});
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::ChanceUp, Star::Two, false, {{1, 10}}}});
    kitchen.dishes[1].needRecepts = {{2, 0}, {3, 1}};
    // Sets the filter while the dish is still locked, so the order at the end shows that unlocking
    // sorted the list again.
    kitchen.ChooseFilter("AllFood");
    kitchen.Food(101);
    // Opens the purchase dialog, which a successful unlock has to close.
    kitchen.ButtonController("PurchasedPanelOpen");

    kitchen.UnlockFood();

    // Two and three recipes were held and exactly as many needed, so both counts reach zero.
    // Having just enough is enough.
    EXPECT_EQ(kitchen.recept[0].Count, 0);
    EXPECT_EQ(kitchen.recept[1].Count, 0);
    EXPECT_TRUE(kitchen.dishes[1].Unlocked);
    EXPECT_FALSE(kitchen.dishes[1].BlackPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.PurchasePanel->ActiveSelf());
    EXPECT_EQ(kitchen.IndexFood, 1);
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Ingridients);
    // The right panel has moved on from recipes to ingredients: five are held and one is needed.
    EXPECT_EQ(kitchen.ingridientsCard[0].Count->text, "5 / 1");
    EXPECT_EQ(ShownDishes(), (std::vector<int>{1, 0}));  // both cookable now, highest position first
}

TEST_F(KitchenBrowseTest, UnlockingWithTooFewRecipesSpendsNothing) {
    UseRecepts({{2}, {2}});
    UseDishes({{TypeBaff::ChanceUp, Star::Two, false}});
    // Recipe 0 is fully covered and recipe 1 is one short. Both counts must stay, so the whole
    // need has to be checked before anything is taken.
    kitchen.dishes[0].needRecepts = {{2, 0}, {3, 1}};
    kitchen.Food(100);
    kitchen.ButtonController("PurchasedPanelOpen");

    kitchen.UnlockFood();

    EXPECT_EQ(kitchen.recept[0].Count, 2);
    EXPECT_EQ(kitchen.recept[1].Count, 2);
    EXPECT_FALSE(kitchen.dishes[0].Unlocked);
    // The dialog stays open after a refusal and plays its default clip.
    EXPECT_TRUE(kitchen.PurchasePanel->ActiveSelf());
    const AnimationPlayer& dialog = *kitchen.PurchasePanel->GetAnimation();
    // Without this check two null pointers would compare equal below and the test would pass with
    // no clip at all.
    ASSERT_NE(dialog.DefaultClip(), nullptr);
    EXPECT_EQ(dialog.Current(), dialog.DefaultClip());
}

// --- filters and order -----------------------------------------------------------

// Ingredient 10 is held, 11 is not.
const std::vector<DishRow> kSellFoodMix = {
    {TypeBaff::SellFood, Star::One, true, {{1, 10}}},   // 0 cookable
    {TypeBaff::SellFood, Star::One, true, {{1, 11}}},   // 1 lacking
    {TypeBaff::SellFood, Star::One, false, {{1, 10}}},  // 2 locked
    {TypeBaff::ChanceUp, Star::One, true, {{1, 10}}},   // 3 another type
    {TypeBaff::SellFood, Star::One, true, {{1, 10}}},   // 4 cookable
    {TypeBaff::SellFood, Star::One, false, {{1, 10}}},  // 5 locked
    {TypeBaff::SellFood, Star::One, true, {{1, 10}, {1, 11}}},  // 6 lacking
};

// The list falls into three groups, cookable, lacking an ingredient and locked, each with the
// highest position first. Swap reverses the order inside each group but leaves the groups where
// they are.
TEST_F(KitchenBrowseTest, FilterShowsCookableThenLackingThenLockedAndSwapTurnsEachGroup) {
    UseDishes(kSellFoodMix);

    kitchen.ChooseFilter("SellFood");

    // Dishes 4 and 0 can be cooked, 6 and 1 need the missing ingredient 11, and 5 and 2 are
    // locked. Dish 3 has another type and is hidden.
    EXPECT_EQ(ShownDishes(), (std::vector<int>{4, 0, 6, 1, 5, 2}));
    EXPECT_FALSE(kitchen.dishes[3].Card->ActiveSelf());
    EXPECT_EQ(kitchen.FilterName->text, "Filter / Sell");
    for (std::size_t b = 0; b < kitchen.filterButtons.size(); ++b) {
        EXPECT_EQ(kitchen.filterButtons[b].WhiteBG->ActiveSelf(), b == 4) << "filter button " << b;
        // The caption of the chosen button takes the colour NotChoosed and the others take
        // NotChoosedFilter, whatever the names suggest.
        EXPECT_EQ(kitchen.filterButtons[b].NameFilter->color, b == 4 ? kitchen.NotChoosed : kitchen.NotChoosedFilter);
    }
    const CookController::Dish& lacking = kitchen.dishes[6];
    // A lacking dish is dimmed and tinted. A locked one keeps its full look and is marked by its
    // black panel instead, so the two groups can be told apart.
    EXPECT_FLOAT_EQ(lacking.Card->GetOpacityGroup()->alpha, 0.5f);
    EXPECT_EQ(lacking.Card->GetImage()->tint, kBlack);
    const CookController::Dish& locked = kitchen.dishes[5];
    EXPECT_FLOAT_EQ(locked.Card->GetOpacityGroup()->alpha, 1.0f);
    EXPECT_EQ(locked.Card->GetImage()->tint, Color::White());
    EXPECT_TRUE(locked.BlackPanel->ActiveSelf());
    EXPECT_EQ(kitchen.IndexFood, 4);  // the first shown card is selected

    // One swap turns the pairs 4, 0 and 6, 1 and 5, 2 around, and a second swap brings the first
    // order back.
    const std::vector<std::vector<int>> afterSwaps = {{0, 4, 1, 6, 2, 5}, {4, 0, 6, 1, 5, 2}};
    for (const std::vector<int>& order : afterSwaps) {
        const int sounds = Audio().PlayCount();
        kitchen.Swap();
        EXPECT_EQ(ShownDishes(), order);
        EXPECT_EQ(kitchen.IndexFood, order[0]);
        // Swapping also selects the new top card, but just one sound may play, so that selection
        // has to be silent.
        EXPECT_EQ(Audio().PlayCount(), sounds + 1);
        EXPECT_EQ(Audio().LastClip(), ButtonSound(1));
    }
}

TEST_F(KitchenBrowseTest, RunningOutOfAnIngridientMovesEveryDishThatNeedsItToTheLackingGroup) {
    UseDishes({{TypeBaff::ChanceUp, Star::One, true, {{1, 10}}},
               {TypeBaff::ChanceUp, Star::One, true, {{2, 11}}},
               {TypeBaff::ChanceUp, Star::One, true, {{1, 10}}}});
    // Ingredient 11 starts at zero by default. Two pieces cover dish 1 exactly, so all three
    // dishes begin in the cookable group.
    kitchen.ingridients[1].count = 2;
    kitchen.ChooseFilter("AllFood");
    EXPECT_EQ(ShownDishes(), (std::vector<int>{2, 1, 0}));

    kitchen.ingridients[0].count = 0;
    // The count was changed directly, so the list is sorted again by hand with the filter in use.
    kitchen.RefreshSystemMax(kitchen.typeFiltr);

    // Dishes 0 and 2 both needed the ingredient that ran out. Dish 1 is now the only cookable one,
    // and the other two follow it in their usual order.
    EXPECT_EQ(ShownDishes(), (std::vector<int>{1, 2, 0}));
}

TEST_F(KitchenBrowseTest, PurchasedDishKeepsItsLookAndEndsBelowTheOrderedCards) {
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::ChanceUp, Star::One, false}, {TypeBaff::ChanceUp, Star::One, false}});
    CookController::Dish& purchased = kitchen.dishes[0];
    // A purchased dish takes no part in filtering or sorting: its card stays visible under a
    // filter that does not match and its look is not updated.
    purchased.PurchaisedDish = true;
    // This cookable dish would get full opacity if the sorting touched it, and it starts at the
    // top, so both the kept 0.5 and the move to the bottom can be seen.
    purchased.Card->GetOpacityGroup()->alpha = 0.5f;
    purchased.Card->SetAsFirstSibling();

    kitchen.ChooseFilter("SellFood");  // none of the three is a sale dish
    EXPECT_TRUE(purchased.Card->ActiveSelf());
    EXPECT_FALSE(kitchen.dishes[1].Card->ActiveSelf());

    kitchen.ChooseFilter("AllFood");
    EXPECT_EQ(ShownDishes(), (std::vector<int>{2, 1, 0}));
    EXPECT_FLOAT_EQ(purchased.Card->GetOpacityGroup()->alpha, 0.5f);  // no look given
}

TEST_F(KitchenBrowseTest, FilterWithoutDishesKeepsTheSelectionAndAnUnknownOneOrdersNothing) {
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::SellFood}});
    kitchen.ChooseFilter("AllFood");
    kitchen.Food(101);

    // No card is left to select, so the earlier selection, position 1, stays instead of being
    // cleared.
    kitchen.ChooseFilter("Universal");  // no dish is universal
    EXPECT_TRUE(ShownDishes().empty());
    EXPECT_EQ(kitchen.IndexFood, 1);

    kitchen.ChooseFilter("AllFood");
    // Selects the lower card on purpose. The filter with the unknown name keeps the order but
    // still selects the top card, which shows as a move from position 0 to 1.
    kitchen.Food(100);
    const std::vector<int> order = ShownDishes();
    ASSERT_EQ(order, (std::vector<int>{1, 0}));
    const int sounds = Audio().PlayCount();
    kitchen.ChooseFilter("Dessert");
    EXPECT_EQ(kitchen.typeDishFilter, "Dessert");
    EXPECT_EQ(ShownDishes(), order);
    // No button stands for an unknown filter, so none of them may stay highlighted.
    for (const CookController::FilterButtons& button : kitchen.filterButtons) EXPECT_FALSE(button.WhiteBG->ActiveSelf());
    EXPECT_EQ(Audio().PlayCount(), sounds + 1);  // the filter sound; the selection is silent
    EXPECT_EQ(kitchen.IndexFood, order[0]);
}

// The player's own list takes dishes with at least one held, in whichever of the three counts, and
// shows the number in place of the name. Filter and swap are switched off there.
TEST_F(KitchenBrowseTest, MyDishesListsHeldDishesByTypeWithTheNumberHeld) {
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::Universal}, {TypeBaff::SellFood}, {TypeBaff::ChanceUp}});
    kitchen.dishes[0].countDishes = {0, 10, 0};
    kitchen.dishes[1].countDishes = {1, 0, 0};
    kitchen.dishes[3].countDishes = {0, 0, 2};

    kitchen.ButtonController("MyFood");

    // The universal dish comes before the two of type ChanceUp, and dish 2 is left out because
    // none is held.
    EXPECT_EQ(ShownDishes(), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(kitchen.dishes[1].NameFood->text, "1");
    EXPECT_EQ(kitchen.dishes[0].NameFood->text, "10");
    EXPECT_FALSE(kitchen.EmptyText->ActiveSelf());
    EXPECT_TRUE(kitchen.StartMenuRightPanel->ActiveSelf());
    EXPECT_TRUE(kitchen.StartMenuApplyButton->GetButton()->interactable);
    // The top card of the list is selected at once, which here is position 1.
    EXPECT_EQ(kitchen.IndexFood, 1);
    EXPECT_FALSE(kitchen.FilterButton->GetButton()->interactable);
    EXPECT_FALSE(kitchen.SwapButton->GetButton()->interactable);

    // The number was written over the name, so going back to the dish tab has to write the name
    // again.
    kitchen.ButtonController("Food");  // the names come back
    EXPECT_EQ(kitchen.dishes[1].NameFood->text, "Dish 1");
}

TEST_F(KitchenBrowseTest, MyDishesWithNothingHeldShowsTheEmptyText) {
    UseDishes({{TypeBaff::ChanceUp}, {TypeBaff::SellFood}});

    kitchen.ButtonController("MyFood");

    // With no card to select, the right panel is hidden and the apply button is switched off, so
    // it cannot act on an old selection.
    EXPECT_TRUE(ShownDishes().empty());
    EXPECT_TRUE(kitchen.EmptyText->ActiveSelf());
    EXPECT_FALSE(kitchen.StartMenuRightPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.StartMenuApplyButton->GetButton()->interactable);
}

TEST_F(KitchenBrowseTest, FilterPanelOpensWithItsSoundAndClosesWhenItsClipHasPlayed) {
    fixture.engine().Advance(1.0);  // nothing of the start-up still pending
    // One command both opens and closes the panel, so the test has to start from a closed one.
    kitchen.FilterPanel->SetActive(false);

    kitchen.ButtonController("FilterController");
    EXPECT_TRUE(kitchen.FilterPanel->ActiveSelf());
    EXPECT_EQ(Audio().LastClip(), ButtonSound(0));
    EXPECT_EQ(PlayingClip(*kitchen.FilterPanel), "FilterMenuOpenAnimation");

    kitchen.ButtonController("FilterController");
    EXPECT_EQ(PlayingClip(*kitchen.FilterPanel), "FilterMenuCloseAnimation");
    // The panel must stay visible while the closing clip plays: it is still there after 0.3 s and
    // gone by 0.35 s.
    fixture.engine().Advance(0.3);
    EXPECT_TRUE(kitchen.FilterPanel->ActiveSelf());
    fixture.engine().Advance(0.05);
    EXPECT_FALSE(kitchen.FilterPanel->ActiveSelf());
}

// --- tabs and commands -------------------------------------------------------------

TEST_F(KitchenBrowseTest, DishTabReappliesTheChosenFilterWithoutTheFilterSound) {
    UseDishes(kSellFoodMix);
    kitchen.ChooseFilter("SellFood");

    kitchen.ButtonController("Ingridient");
    EXPECT_FALSE(kitchen.FilterButton->GetButton()->interactable);
    EXPECT_TRUE(kitchen.SwapButton->GetButton()->interactable);
    EXPECT_EQ(kitchen.FilterName->text, "Filter / All");
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Ingridients);
    EXPECT_TRUE(kitchen.AllIngridientsPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.AllFoodPanel->ActiveSelf());
    EXPECT_EQ(kitchen.IndexIngridients, 1);  // highest position first

    const int sounds = Audio().PlayCount();
    kitchen.ButtonController("Food");
    // Returning sorts the list and selects a card as well, but just the tab's own sound may be
    // heard.
    EXPECT_EQ(Audio().PlayCount(), sounds + 1);
    EXPECT_EQ(Audio().LastClip(), ButtonSound(5));
    EXPECT_EQ(ShownDishes(), (std::vector<int>{4, 0, 6, 1, 5, 2}));
    EXPECT_EQ(kitchen.FilterName->text, "Filter / Sell");
    EXPECT_TRUE(kitchen.FilterButton->GetButton()->interactable);
    EXPECT_TRUE(kitchen.FoodButton[1]->ActiveSelf());
    EXPECT_EQ(kitchen.FoodButton[2]->GetImage()->tint, kitchen.Black);
    EXPECT_FALSE(kitchen.IngridientsButton[1]->ActiveSelf());
    EXPECT_EQ(kitchen.IngridientsButton[2]->GetImage()->tint, Color::White());

    // The filter sound is muted for the return to the tab alone, so choosing a filter afterwards
    // is heard.
    kitchen.ChooseFilter("AllFood");  // a later choice is heard
    EXPECT_EQ(Audio().LastClip(), ButtonSound(1));
}

TEST_F(KitchenBrowseTest, RecipeTabSellsRecipesAndSelectsTheTopRecipe) {
    UseRecepts({{}, {}, {}});

    kitchen.ButtonController("Recepts");

    // Unlike selecting a recipe, opening the recipe tab does change what the panel sells.
    EXPECT_EQ(kitchen.PanelType, TypeBuyPanel::Recepts);
    EXPECT_TRUE(kitchen.AllReceptsPanel->ActiveSelf());
    EXPECT_TRUE(kitchen.CostPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.NeedIngridientsContent->ActiveSelf());
    // As in the other lists the highest position stands on top, so of three recipes number 2 is
    // selected.
    EXPECT_EQ(kitchen.IndexRecepts, 2);
    EXPECT_EQ(kitchen.recept[0].NameText->text, "Recipe 0");
}

TEST_F(KitchenBrowseTest, SmallPanelCommandsShowAndHideTheirPanel) {
    struct Case {
        const char* command;
        // A pointer to a member lets the table name a panel without a kitchen object. It is
        // applied to the test's own kitchen in the loop.
        Object* CookController::*panel;
        bool shown;
    };
    const Case cases[] = {{"PurchasedPanelOpen", &CookController::PurchasePanel, true},
                          {"PurchasedPanelClose", &CookController::PurchasePanel, false},
                          {"CloseWarningPanel", &CookController::WarningPanel, false},
                          {"ChooseDishPanelClose", &CookController::ChooseDishPanel, false},
                          {"ChooseCharacterPanelOpen", &CookController::ChooseCharacterPanel, true}};
    for (const Case& c : cases) {
        Object& panel = *(kitchen.*c.panel);
        // Starts each panel in the opposite state, so a command that does nothing fails.
        panel.SetActive(!c.shown);
        kitchen.ButtonController(c.command);
        EXPECT_EQ(panel.ActiveSelf(), c.shown) << c.command;
    }
    // The last command in the table also puts the character list back to its start position.
    EXPECT_EQ(kitchen.ChooseCharacterContent->position, (Vec2{0, 0}));

    kitchen.PurchasePanel->SetActive(true);
    // The lower-case first letter makes this a different command, so the open panel must stay
    // open.
    kitchen.ButtonController("purchasedPanelClose");  // compared exactly
    EXPECT_TRUE(kitchen.PurchasePanel->ActiveSelf());
}

// Closing the kitchen from its start panel hands control back to the main menu: screen, video,
// buffs and countdowns run again. The banner countdown is the exception, because it stays stopped
// while a stop-banner buff has seconds left.
TEST_F(KitchenBrowseTest, LeavingTheKitchenRestartsTheIncomeAndTheBannerUnlessABuffHoldsIt) {
    struct Case {
        int stopBannerSeconds;
        int bannerTasks;
    };
    // No buff time left means one running banner task, and 30 seconds left means none.
    const Case cases[] = {{0, 1}, {30, 0}};
    Engine& engine = fixture.engine();
    ButtonController& mainMenu = *fixture.game().buttonController;
    for (const Case& c : cases) {
        // As the kitchen was opened: both countdowns stopped, buffs paused.
        fixture.game().banners->ButtonController("StopTimer");
        // Both countdowns must be stopped first, or a task still running from before would pass
        // for a restarted one. This matters again in the second round, after the first has
        // restarted them.
        fixture.game().collection->ButtonController("StopTimer");
        kitchen.KitchenScreen->SetActive(true);
        kitchen.StartPanel->SetActive(true);
        mainMenu.CanvasMenu[menu::kMainScreen]->SetActive(false);
        mainMenu.VideoBackGround->Stop();
        kitchen.baffTimer->Pause = true;
        kitchen.baffTimer->StopBannerTimerSeconds = c.stopBannerSeconds;

        kitchen.CloseButtonController();

        EXPECT_FALSE(kitchen.KitchenScreen->ActiveSelf());
        EXPECT_TRUE(mainMenu.CanvasMenu[menu::kMainScreen]->ActiveSelf());
        EXPECT_TRUE(mainMenu.VideoBackGround->IsPlaying());
        EXPECT_FALSE(kitchen.baffTimer->Pause);
        // Tasks are counted by their owner, so the banners and the collection are checked apart
        // from each other. The collection's task restarts in both cases.
        EXPECT_EQ(engine.Tasks().RunningCount(fixture.game().banners.get()), c.bannerTasks)
            << "stop-banner buff of " << c.stopBannerSeconds << " s";
        EXPECT_EQ(engine.Tasks().RunningCount(fixture.game().collection.get()), 1);
        // The settings button is locked right after leaving and is usable again 1.05 s later.
        EXPECT_FALSE(mainMenu.SettingsButton->GetButton()->interactable);
        engine.Advance(1.05);
        EXPECT_TRUE(mainMenu.SettingsButton->GetButton()->interactable);
    }
}

TEST_F(KitchenBrowseTest, CloseButtonLeavesTheConfirmPanelSilentlyAndIgnoresTheOtherViews) {
    SoundSource& frying = *kitchen.cookSoundController->FryingSource;
    // A looping sound does not end by itself, so its silence afterwards comes from the close
    // button.
    frying.loop = true;
    frying.Play();
    ASSERT_TRUE(frying.IsPlaying());
    kitchen.KitchenScreen->SetActive(true);
    kitchen.StartPanel->SetActive(false);
    kitchen.ConfirmDish->SetActive(true);

    // From the confirm panel the button goes one step back, to the start panel, and the kitchen
    // screen stays open.
    kitchen.CloseButtonController();
    EXPECT_FALSE(kitchen.ConfirmDish->ActiveSelf());
    EXPECT_TRUE(kitchen.StartPanel->ActiveSelf());
    EXPECT_FALSE(frying.IsPlaying());
    EXPECT_TRUE(kitchen.KitchenScreen->ActiveSelf());

    kitchen.StartPanel->SetActive(false);  // cooking or the result: nothing happens
    // Leaving the kitchen would clear this flag, so finding it still set proves that nothing was
    // left.
    kitchen.baffTimer->Pause = true;
    kitchen.CloseButtonController();
    EXPECT_TRUE(kitchen.KitchenScreen->ActiveSelf());
    EXPECT_FALSE(kitchen.StartPanel->ActiveSelf());
    EXPECT_TRUE(kitchen.baffTimer->Pause);
}

TEST_F(KitchenBrowseTest, ChoosingABonusCardMovesTheHighlightAndFillsTheBonusCard) {
    ASSERT_GE(kitchen.characterBonus.size(), 2u);
    CookController::CharacterBonus& first = kitchen.characterBonus[0];
    CookController::CharacterBonus& second = kitchen.characterBonus[1];
    second.BaffDescription->text = "a second bonus";
    second.star_ = Star::Four;
    first.Available = true;
    second.Available = true;
    // The first card is chosen beforehand, so the second choice has a highlight to take away.
    kitchen.ChooseCharacterBonus(first.Card);
    kitchen.ChooseCharacterPanel->SetActive(true);

    kitchen.ChooseCharacterBonus(second.Card);

    EXPECT_EQ(kitchen.IndexCharacterBonus, 1);
    // The chosen card is 1.08 times the common size: 785.81 x 1.08 = 848.6748 in width, and the
    // height grows in the same proportion. The first card must return to exactly the common size.
    EXPECT_EQ(second.Card->size, (Vec2{848.6748f, 125.67961f}));
    EXPECT_TRUE(second.ChoosedCardBG->ActiveSelf());
    // Names and cards use the two colours the opposite way round: the chosen card is tinted
    // Choosed and its name NotChoosed, so the name stands out from its card.
    EXPECT_EQ(second.Name->color, kitchen.NotChoosed);
    EXPECT_EQ(first.Card->size, (Vec2{785.81f, 116.37f}));
    EXPECT_FALSE(first.ChoosedCardBG->ActiveSelf());
    EXPECT_EQ(first.Name->color, kitchen.Choosed);
    // Looks at every bonus and not just the two used here, so a highlight left on a third card
    // would be found.
    int chosen = 0;
    for (const CookController::CharacterBonus& bonus : kitchen.characterBonus) {
        chosen += bonus.Card->GetImage()->tint == kitchen.Choosed ? 1 : 0;
    }
    EXPECT_EQ(chosen, 1);
    const BaffCookController& baff = *kitchen.baffCookController;
    EXPECT_EQ(baff.DescriptionBaff->text, "a second bonus");
    EXPECT_EQ(baff.characterInfoCard.CharacterFace->picture, second.CharacterFace);
    // The second bonus was given four stars, which is entry 3 counting from zero.
    EXPECT_EQ(baff.characterInfoCard.Background->picture, kitchen.BgSprite[3]);
    EXPECT_EQ(second.UpIcon->GetImage()->picture, kitchen.ArrowShadow);
    EXPECT_EQ(first.UpIcon->GetImage()->picture, kitchen.ArrowCommon);

    fixture.engine().Advance(0.35);  // the list closes after its clip
    EXPECT_FALSE(kitchen.ChooseCharacterPanel->ActiveSelf());
}

TEST_F(KitchenBrowseTest, SwitchOfferShowsOnlyWhenTheChosenBonusIsIdleAndAnotherWouldWork) {
    struct Case {
        bool available;
        bool unlocked;
        bool anotherAvailable;
        bool offered;
    };
    // The first case meets all three conditions. Each of the others changes one of them, and that
    // alone must withdraw the offer.
    const Case cases[] = {{false, true, true, true},
                          {true, true, true, false},
                          {false, false, true, false},
                          {false, true, false, false}};
    ASSERT_GE(kitchen.characterBonus.size(), 1u);
    CookController::CharacterBonus& bonus = kitchen.characterBonus[0];
    for (const Case& c : cases) {
        bonus.Available = c.available;
        kitchen.baffCookController->charactersUnlocked = c.unlocked;
        kitchen.baffCookController->IHaveAvaibleCharacter = c.anotherAvailable;
        // Sets the opposite of what is expected, so the choice has to show or hide the offer
        // itself.
        kitchen.SwitchCharacterBaff->SetActive(!c.offered);
        kitchen.ChooseCharacterBonus(bonus.Card);
        EXPECT_EQ(kitchen.SwitchCharacterBaff->ActiveSelf(), c.offered)
            << "available " << c.available << ", unlocked " << c.unlocked << ", another " << c.anotherAvailable;
    }
}

}  // namespace
}  // namespace wd
