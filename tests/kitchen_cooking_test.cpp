// Cooking a dish on the game's own scene: the quality from the timing zones,
// the automatic stop, what a cooking uses and earns, the result panel and
// cooking again; the character bonus; the kitchen's sounds.
//
// The arrow's path and the zones' shapes are scene data, so the tests put the
// arrow into zones through the zones' own enter and leave events and stop it
// before another frame can move it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buffs/baff_cook_controller.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "kitchen/cook_trigger.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "records/collection.h"
#include "test_support.h"
#include "wish/my_money.h"

namespace wd {
namespace {

using Dish = CookController::Dish;
using Sound = CookSoundController::SoundType;

// The colour an ingredient card's count takes once the stock no longer covers the need; a count
// that still covers it is white.
const Color kRed{1, 0, 0, 1};

// Remembers every clip played and the volume it started at.
class RecordingAudio final : public AudioDevice {
public:
    // The handle is the number of clips recorded so far, so the first play returns 1 and none
    // returns 0. Clearing played starts the numbering again.
    int Play(const SoundClip& clip, float volume, bool) override {
        played.push_back(clip.name);
        volumes.push_back(volume);
        return static_cast<int>(played.size());
    }
    void Stop(int) override {}
    // Later volume changes are dropped, so volumes holds only what each clip started with. A fade
    // has to be read from the SoundSource itself.
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }

    // Play appends to both vectors together, so the same position in each describes one play.
    // Clearing only one of them breaks that pairing.
    std::vector<std::string> played;
    std::vector<float> volumes;
};

// The kitchen open on the dish tab with one dish selected: the first dish,
// unlocked, of rarity Four, turned by 30 degrees, needing 2 of the first
// ingredient and 1 of the second, 5 of each held, none cooked yet. No bonus
// record works for it, so no bonus dish comes unless a test sets one up.
struct Kitchen {
    // Must stay the first member: the references below are initialised from it in declaration
    // order and stay valid only as long as it lives.
    test_support::GameFixture fixture;
    Engine& engine = fixture.engine();
    CookController& kitchen = *fixture.game().cookController;
    BaffCookController& bonus = *fixture.game().baffCookController;
    MyMoney& money = *fixture.game().myMoney;

    Kitchen() {
        Dish& d = dish();
        d.Unlocked = true;
        d.star_ = Star::Four;
        d.Rotate = 30.0f;
        d.typeBaff_ = TypeBaff::PassiveFactor;
        d.countDishes = {};
        // Each need is an amount followed by the ingredient's own index field, which is not its
        // position in the ingridients list.
        d.needIngridients = {{2, kitchen.ingridients[0].index}, {1, kitchen.ingridients[1].index}};
        kitchen.ingridients[0].count = 5;
        kitchen.ingridients[1].count = 5;
        // Any type would do here except the dish's own PassiveFactor and Universal, since a record
        // of either could become available for this dish.
        for (CookController::CharacterBonus& record : kitchen.characterBonus) record.typeBaff_ = TypeBaff::ChanceUp;

        kitchen.KitchenScreen->SetActive(true);
        kitchen.ButtonController("Food");
        // The dish is selected last, once its data and the stocks are set. A test that changes
        // them afterwards and needs the selection to reflect it calls Food again.
        kitchen.Food(d.index);
    }

    Dish& dish() { return kitchen.dishes[0]; }

    // From the detail panel's cook button to the first frame of the arrow.
    void StartArrow() {
        // The half second lets the switch to the confirm panel finish before the second press. The
        // 1.5 seconds after that press are the wait before the stop button opens, so a test can
        // call Stop right after this returns.
        kitchen.CookButton();
        engine.Advance(0.5);
        kitchen.LastCookButton();
        engine.Advance(1.5);
    }

    // Returns the first match in the game's list, or null when the scene has no zone of that type.
    // The game keeps ownership of the zone.
    CookTrigger* FirstZone(CookTrigger::Type type) {
        for (const std::unique_ptr<CookTrigger>& zone : fixture.game().cookTriggers) {
            if (zone->type == type) return zone.get();
        }
        return nullptr;
    }

    // The arrow inside exactly the zones asked for, as the zones report it.
    void PutArrow(bool inGood, bool inBest) {
        // The arrow may already have entered zones on its way, so leaving every zone clears both
        // flags first. After that one zone of each type is enough, because the flags are kept per
        // type on the controller and not per zone.
        for (const std::unique_ptr<CookTrigger>& zone : fixture.game().cookTriggers) zone->OnLeave("Arrow");
        if (inGood) FirstZone(CookTrigger::Type::Good)->OnEnter("Arrow");
        if (inBest) FirstZone(CookTrigger::Type::Best)->OnEnter("Arrow");
    }

    bool Enabled(const Object* object) const { return object->GetButton()->interactable; }
};

// --- the timing zones and the quality -------------------------------------

TEST(CookingZones, OnlyTheArrowSetsAndClearsAFlag) {
    Kitchen k;
    for (const CookTrigger::Type type : {CookTrigger::Type::Good, CookTrigger::Type::Best}) {
        CookTrigger* zone = k.FirstZone(type);
        ASSERT_NE(zone, nullptr) << "the scene has no zone of type " << static_cast<int>(type);
        const bool best = type == CookTrigger::Type::Best;
        // References, so the same steps check both types: flag is the one this zone controls and
        // other is the one it must leave alone.
        bool& flag = best ? k.kitchen.Best : k.kitchen.Good;
        const bool& other = best ? k.kitchen.Good : k.kitchen.Best;
        // Both flags start cleared, so a true value further down can only come from the events
        // sent here.
        k.kitchen.Good = k.kitchen.Best = false;

        // Near misses such as another case, a trailing space or a longer name beginning with Arrow
        // must not count: the whole name has to match.
        for (const char* name : {"arrow", "Arrow ", "ArrowCommon", "Pot", ""}) {
            SCOPED_TRACE(std::string("object \"") + name + "\"");
            zone->OnEnter(name);
            EXPECT_FALSE(flag);
        }
        zone->OnEnter("Arrow");
        EXPECT_TRUE(flag);
        EXPECT_FALSE(other);  // the two flags are independent
        // Another object leaving while the arrow is still inside must not clear the flag.
        zone->OnLeave("Pot");
        EXPECT_TRUE(flag);
        zone->OnLeave("Arrow");
        EXPECT_FALSE(flag);
    }
}

TEST(Cooking, TheZonesTheArrowStopsInDecideTheQuality) {
    struct Case {
        bool inGood;
        bool inBest;
        int quality;
    };
    const Case cases[] = {
        {false, false, kBadDish},
        {true, false, kGoodDish},
        {false, true, kBestDish},
        {true, true, kBestDish},  // Best wins where the zones overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Good " + std::to_string(c.inGood) + ", Best " + std::to_string(c.inBest));
        // A new kitchen for each case, so the dish counts start at zero and exactly one of them is
        // 1 after the stop.
        Kitchen k;
        // Points are compared as a difference, because the scene's starting amount is not set by
        // these tests.
        const int pointsBefore = k.money.IngridientsMoney;
        k.StartArrow();
        ASSERT_NE(k.FirstZone(CookTrigger::Type::Good), nullptr);
        ASSERT_NE(k.FirstZone(CookTrigger::Type::Best), nullptr);
        k.PutArrow(c.inGood, c.inBest);
        k.kitchen.Stop();

        const Dish& d = k.dish();
        const std::size_t q = static_cast<std::size_t>(c.quality);
        EXPECT_EQ(d.countDishes.BadDish, c.quality == kBadDish ? 1 : 0);
        EXPECT_EQ(d.countDishes.GoodDish, c.quality == kGoodDish ? 1 : 0);
        EXPECT_EQ(d.countDishes.BestDish, c.quality == kBestDish ? 1 : 0);
        // Listed from bad to good to best, so the quality constant serves as the index here, as it
        // does for LvlIcons and TranslateCookResult.
        const Picture* pictures[] = {d.sprites.Suspicious, d.sprites.Common, d.sprites.Delicious};
        // Card 0 of DishReceived shows the cooked dish; card 1 is kept for the bonus dish.
        EXPECT_EQ(k.kitchen.DishReceived[0].Dish->picture, pictures[q]);
        EXPECT_EQ(k.kitchen.IndicatorIcon->GetImage()->picture, k.kitchen.LvlIcons[q]);
        EXPECT_EQ(k.kitchen.IndicatorText->text, k.kitchen.TranslateCookResult[q]);
        EXPECT_TRUE(k.kitchen.DishCooked->ActiveSelf());
        // Every cooking earns the same points, whatever its quality.
        EXPECT_EQ(k.money.IngridientsMoney, pointsBefore + 5);
    }
}

TEST(Cooking, ADishOfRarityFourUsesTheFourthZoneSetTurnedByItsAngle) {
    Kitchen k;
    k.kitchen.CookButton();
    // Zone sets are indexed by rarity less one, so Four selects index 3, and every other set has
    // to be hidden or its zones would take part as well.
    for (std::size_t r = 0; r < k.kitchen.Zone.size(); ++r) {
        EXPECT_EQ(k.kitchen.Zone[r]->ActiveSelf(), r == 3) << "zone set " << r;
    }
    // The angle is the dish's Rotate value. It is read from the world transform after a float
    // rotation, hence the small tolerance.
    EXPECT_NEAR(k.kitchen.Zone[3]->WorldTransform().RotationDegrees(), 30.0f, 1e-3f);
    EXPECT_EQ(k.kitchen.cookedDish.Background->picture, k.kitchen.BgSprite[3]);

    k.engine.Advance(0.5);
    k.kitchen.LastCookButton();
    k.engine.Advance(1.5);
    k.kitchen.Stop();
    EXPECT_EQ(k.kitchen.DishReceived[0].Background->picture, k.kitchen.BigBGSprite[3]);
    // The second card gets its background even though no bonus dish is given in this test, so it
    // is ready if one comes.
    EXPECT_EQ(k.kitchen.DishReceived[1].Background->picture, k.kitchen.BigBGSprite[3]);
    EXPECT_EQ(k.kitchen.DishReceived[0].Type->picture, k.kitchen.TypeDish[BuffIndex(TypeBaff::PassiveFactor)]);
}

TEST(Cooking, TheDishCardsNameTheDishAndShowItsStars) {
    Kitchen k;  // a dish of rarity Four: four stars
    k.kitchen.CookButton();
    // Counts the star objects that are switched on, so a card with too many stars fails just like
    // one with too few.
    const auto shownStars = [](const CookController::CookedDish& card) {
        int shown = 0;
        for (const Object* star : card.Stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(k.kitchen.cookedDish.NameDish->text, k.dish().Name);
    EXPECT_EQ(shownStars(k.kitchen.cookedDish), 4);
    k.engine.Advance(0.5);
    k.kitchen.LastCookButton();
    k.engine.Advance(1.5);
    k.kitchen.Stop();
    // Both result cards are filled in by the stop, the bonus card included, although this cooking
    // earns no bonus dish.
    for (const CookController::CookedDish& card : k.kitchen.DishReceived) {
        EXPECT_EQ(card.NameDish->text, k.dish().Name);
        EXPECT_EQ(shownStars(card), 4);
    }
}

// --- timing -----------------------------------------------------------------

TEST(Cooking, TheArrowStopsByItselfFourSecondsAfterTheSecondCookButton) {
    Kitchen k;
    k.kitchen.CookButton();
    k.engine.Advance(0.5);
    k.kitchen.LastCookButton();

    // The stop button waits for the arrow.
    EXPECT_FALSE(k.Enabled(k.kitchen.ButtonCook));
    // The button opens 1.5 seconds after the press. The checks bracket that moment: still closed
    // at 1.49 and open at 1.51.
    k.engine.Advance(1.49);
    EXPECT_FALSE(k.Enabled(k.kitchen.ButtonCook));
    k.engine.Advance(0.02);
    EXPECT_TRUE(k.Enabled(k.kitchen.ButtonCook));

    k.engine.Advance(2.47);  // 3.98 s after the press
    EXPECT_FALSE(k.kitchen.DishCooked->ActiveSelf());
    EXPECT_EQ(k.dish().countDishes.Total(), 0);
    // This brings the time since the press to 4.02 seconds, just past the limit, where the dish is
    // booked without any call to Stop.
    k.engine.Advance(0.04);
    EXPECT_TRUE(k.kitchen.DishCooked->ActiveSelf());
    EXPECT_EQ(k.dish().countDishes.Total(), 1);

    // Another five seconds show that the automatic stop happens once and does not book a second
    // dish.
    k.engine.Advance(5.0);
    EXPECT_EQ(k.dish().countDishes.Total(), 1);
}

TEST(Cooking, APlayersStopCancelsTheAutomaticOne) {
    Kitchen k;
    k.StartArrow();
    k.engine.Advance(1.0);
    k.kitchen.Stop();
    EXPECT_EQ(k.dish().countDishes.Total(), 1);
    // No task owned by the bonus controller may still be running once Stop returns, or a later
    // stop could cook the dish again.
    EXPECT_EQ(k.engine.Tasks().RunningCount(&k.bonus), 0);

    // StartArrow spent 1.5 seconds after the press and the test 1 more, so this reaches 5.5
    // seconds, well past the automatic stop at 4.
    k.engine.Advance(3.0);
    EXPECT_EQ(k.dish().countDishes.Total(), 1);
    EXPECT_EQ(k.kitchen.ingridients[0].count, 3);  // used once, not twice
}

TEST(Cooking, TheAcceptButtonIgnoresPressesForItsFirstSeventeenTenths) {
    Kitchen k;
    k.StartArrow();
    k.kitchen.Stop();
    EXPECT_FALSE(k.Enabled(k.kitchen.DishAcceptButton));
    // Brackets the 1.7 second wait: the button is still closed at 1.68 and open at 1.72.
    k.engine.Advance(1.68);
    EXPECT_FALSE(k.Enabled(k.kitchen.DishAcceptButton));
    k.engine.Advance(0.04);
    EXPECT_TRUE(k.Enabled(k.kitchen.DishAcceptButton));
}

// --- what a cooking uses, and what comes after ----------------------------

TEST(Cooking, UsesExactlyItsNeedsAndReturnsToTheConfirmPanelWhileTheyLast) {
    Kitchen k;
    // The scene may have only two ingredients. The fallback 0 is then never compared, because the
    // check below has the same condition.
    const int otherHeld = k.kitchen.ingridients.size() > 2 ? k.kitchen.ingridients[2].count : 0;

    k.StartArrow();
    k.kitchen.Stop();
    // From 5 held of each, a need of 2 leaves 3 and a need of 1 leaves 4.
    EXPECT_EQ(k.kitchen.ingridients[0].count, 3);
    EXPECT_EQ(k.kitchen.ingridients[1].count, 4);
    if (k.kitchen.ingridients.size() > 2) {
        EXPECT_EQ(k.kitchen.ingridients[2].count, otherHeld);  // not a need: untouched
    }
    // The card reads held amount, then needed amount, and is already updated when Stop returns.
    EXPECT_EQ(k.kitchen.ingridientsCard[0].Count->text, "3 / 2");
    EXPECT_EQ(k.kitchen.ingridientsCard[0].Count->color, Color::White());
    EXPECT_FALSE(k.kitchen.NeedMoreIngridietns);

    // 3 and 4 still cover a cooking: accepting goes straight back to the
    // confirm panel of the same dish, not to the browsing view.
    k.engine.Advance(2.0);
    // The two seconds before this call outlast the 1.7 seconds in which the accept button ignores
    // presses, so it comes when a player could make it.
    k.kitchen.CloseDishCookedPanel();
    k.engine.Advance(0.5);
    EXPECT_TRUE(k.kitchen.ConfirmDish->ActiveSelf());
    EXPECT_FALSE(k.kitchen.StartPanel->ActiveSelf());
    EXPECT_FALSE(k.kitchen.DishCooked->ActiveSelf());
    EXPECT_FALSE(k.kitchen.BlackPanel->ActiveSelf());

    // The second cooking leaves 1 of a need of 2.
    k.kitchen.LastCookButton();
    // The confirm panel is already open, so the second cooking starts from LastCookButton alone,
    // without going through CookButton again.
    k.engine.Advance(1.5);
    k.kitchen.Stop();
    EXPECT_EQ(k.kitchen.ingridients[0].count, 1);
    EXPECT_EQ(k.kitchen.ingridientsCard[0].Count->text, "1 / 2");
    EXPECT_EQ(k.kitchen.ingridientsCard[0].Count->color, kRed);
    // The second ingredient went from 4 to 3 and still covers its need of 1. One ingredient
    // running short is enough to set NeedMoreIngridietns.
    EXPECT_EQ(k.kitchen.ingridientsCard[1].Count->color, Color::White());
    EXPECT_TRUE(k.kitchen.NeedMoreIngridietns);

    k.engine.Advance(2.0);
    k.kitchen.CloseDishCookedPanel();
    k.engine.Advance(0.5);
    // With the first ingredient short, accepting leads to the browsing view and not to the confirm
    // panel, where another cooking could be started.
    EXPECT_TRUE(k.kitchen.StartPanel->ActiveSelf());
    EXPECT_FALSE(k.kitchen.ConfirmDish->ActiveSelf());
    EXPECT_FALSE(k.kitchen.DishCooked->ActiveSelf());
    EXPECT_EQ(k.dish().countDishes.Total(), 2);
}

TEST(Cooking, TheCookButtonRefusesALockedOrAnIncompleteDish) {
    struct Case {
        bool locked;
        int held;  // of the first ingredient, of which 2 are needed
        bool unlockDialog;
        bool warning;
    };
    const Case cases[] = {
        {true, 5, true, false},
        {true, 0, true, false},  // a locked dish never counts as lacking
        {false, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("locked " + std::to_string(c.locked) + ", held " + std::to_string(c.held));
        Kitchen k;
        k.dish().Unlocked = !c.locked;
        k.kitchen.ingridients[0].count = c.held;
        // The kitchen selected the dish when it was built, so it is selected again after the lock
        // and the stock have changed.
        k.kitchen.Food(k.dish().index);
        // Both dialogs are closed by hand, so one found open afterwards was opened by the cook
        // button.
        k.kitchen.PurchasePanel->SetActive(false);
        k.kitchen.WarningPanel->SetActive(false);
        // A refused press must leave the view as it was, so the panels are compared with their
        // state just before it and not with fixed values.
        const bool browsing = k.kitchen.StartPanel->ActiveSelf();
        const bool confirming = k.kitchen.ConfirmDish->ActiveSelf();
        const bool fading = k.kitchen.BlackPanel->ActiveSelf();

        k.kitchen.CookButton();
        EXPECT_EQ(k.kitchen.BlackPanel->ActiveSelf(), fading);  // no fade begins
        // Half a second is enough for an accepted press to reach the confirm panel, so a refusal
        // that changes panels late would show up here.
        k.engine.Advance(0.5);
        EXPECT_EQ(k.kitchen.PurchasePanel->ActiveSelf(), c.unlockDialog);
        EXPECT_EQ(k.kitchen.WarningPanel->ActiveSelf(), c.warning);
        if (c.warning) {
            EXPECT_EQ(k.kitchen.WarningText->text, k.kitchen.TranslateText[6]);
        }
        EXPECT_EQ(k.kitchen.StartPanel->ActiveSelf(), browsing);
        EXPECT_EQ(k.kitchen.ConfirmDish->ActiveSelf(), confirming);
        EXPECT_EQ(k.kitchen.ingridients[0].count, c.held);
    }
}

// --- the character bonus ------------------------------------------------------

// Bonus records that match nothing: no collection entry has their Index and
// their type is one that no test gives its dish, so each test sets up only
// the records it looks at.
void NeutralBonuses(Kitchen& k) {
    // Counting down from -1000 gives each record an Index of its own: -1000, -1001 and so on.
    int index = -1000;
    for (CookController::CharacterBonus& record : k.kitchen.characterBonus) {
        record.Index = index--;
        record.typeBaff_ = TypeBaff::BannerRefresh;
        // Not zero, because a record at 0 percent is unavailable whatever its type, and here the
        // type alone should rule it out.
        record.procent = 50;
    }
}

// Every character entry of the collection, none owned; the first one with
// an Index of its own, kOwnIndex.
constexpr int kOwnIndex = 4242;
// Flattens the groups into one list in collection order, the order in which the first owned
// character is looked for. The pointers refer to entries inside the collection, so they hold only
// while its containers are not resized.
std::vector<Collection::ShablonCharacter*> CharacterEntries(Kitchen& k) {
    std::vector<Collection::ShablonCharacter*> entries;
    for (Collection::Character& group : k.fixture.game().collection->characters) {
        for (Collection::ShablonCharacter& entry : group.characters) {
            // PlusAurelites doubles as the ownership mark: zero means the character is not owned.
            entry.PlusAurelites = 0;
            entries.push_back(&entry);
        }
    }
    if (!entries.empty()) entries[0]->Index = kOwnIndex;
    return entries;
}

TEST(CharacterBonus, TheFirstOwnedCharacterIsTheDefaultAndTwoUnlockTheSwitch) {
    Kitchen k;
    NeutralBonuses(k);
    std::vector<Collection::ShablonCharacter*> entries = CharacterEntries(k);
    ASSERT_GE(entries.size(), 2u);
    ASSERT_GE(k.kitchen.characterBonus.size(), 2u);
    // Record 1 and not 0, so that the expected choice cannot be mistaken for an index that merely
    // stayed at zero.
    k.kitchen.characterBonus[1].Index = kOwnIndex;
    entries[0]->PlusAurelites = 8;
    k.bonus.charactersUnlocked = false;

    k.bonus.Start();
    EXPECT_EQ(k.kitchen.IndexCharacterBonus, 1);
    EXPECT_FALSE(k.bonus.charactersUnlocked);  // one owned character cannot switch

    // With still only one owned character a refresh changes nothing; the flag is set on the next
    // refresh, after a second character is owned.
    k.bonus.RefreshUnlockedCharacter();
    EXPECT_FALSE(k.bonus.charactersUnlocked);
    entries[1]->PlusAurelites = 8;
    k.bonus.RefreshUnlockedCharacter();
    EXPECT_TRUE(k.bonus.charactersUnlocked);

    entries[0]->PlusAurelites = 0;
    entries[1]->PlusAurelites = 0;
    k.bonus.RefreshUnlockedCharacter();
    EXPECT_TRUE(k.bonus.charactersUnlocked);  // never cleared
}

TEST(CharacterBonus, OnlyTheFirstOwnedCharacterWithABonusIsChosen) {
    Kitchen k;
    NeutralBonuses(k);
    std::vector<Collection::ShablonCharacter*> entries = CharacterEntries(k);
    ASSERT_GE(entries.size(), 3u);
    ASSERT_GE(k.kitchen.characterBonus.size(), 3u);
    // The first entry is not owned; the second and the third are, with
    // bonus records 2 and 1.
    entries[1]->Index = kOwnIndex + 1;
    entries[2]->Index = kOwnIndex + 2;
    // The pairing is crossed on purpose. Going through the collection in order meets entry 1 first
    // and gives record 2, while going through the records in order would give record 1. Record 0
    // belongs to entry 0, which is not owned and must be skipped.
    k.kitchen.characterBonus[2].Index = kOwnIndex + 1;
    k.kitchen.characterBonus[1].Index = kOwnIndex + 2;
    k.kitchen.characterBonus[0].Index = kOwnIndex;
    entries[1]->PlusAurelites = 8;
    entries[2]->PlusAurelites = 16;
    k.bonus.charactersUnlocked = false;

    k.bonus.Start();
    EXPECT_EQ(k.kitchen.IndexCharacterBonus, 2);
    EXPECT_TRUE(k.bonus.charactersUnlocked);
}

TEST(CharacterBonus, AvailabilityFollowsTheDishTypeAndTheOwnedCharacters) {
    struct Case {
        const char* what;
        TypeBaff dishType;
        TypeBaff bonusType;
        int procent;
        int income;  // the character's PlusAurelites
        bool available;
        bool cardShown;
        bool offered;  // IHaveAvaibleCharacter
    };
    // Three rules meet in these rows. A record of the dish's own type is available at any percent
    // above zero, even when the character is not owned. A universal one also needs an income of at
    // least 2. The card's visibility follows the income alone, and a bonus is offered only when
    // its record is available and its card is shown, so the unowned row is available but not
    // offered.
    const Case cases[] = {
        {"own type, owned", TypeBaff::ChanceUp, TypeBaff::ChanceUp, 10, 8, true, true, true},
        {"own type, at 0 %", TypeBaff::ChanceUp, TypeBaff::ChanceUp, 0, 8, false, true, false},
        {"own type, not owned", TypeBaff::ChanceUp, TypeBaff::ChanceUp, 10, 0, true, false, false},
        {"another type", TypeBaff::ChanceUp, TypeBaff::SellFood, 10, 8, false, true, false},
        {"universal, owned", TypeBaff::StopBannerTimer, TypeBaff::Universal, 10, 2, true, true, true},
        {"universal, for a universal dish", TypeBaff::Universal, TypeBaff::Universal, 10, 8, true, true, true},
        {"universal, income below 2", TypeBaff::ChanceUp, TypeBaff::Universal, 10, 1, false, false, false},
        {"a universal dish has no type of its own", TypeBaff::Universal, TypeBaff::ChanceUp, 10, 8, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kitchen k;
        NeutralBonuses(k);
        std::vector<Collection::ShablonCharacter*> entries = CharacterEntries(k);
        ASSERT_FALSE(entries.empty());
        CookController::CharacterBonus& record = k.kitchen.characterBonus[0];
        record.typeBaff_ = c.bonusType;
        record.procent = c.procent;
        record.Index = kOwnIndex;
        entries[0]->PlusAurelites = c.income;
        // The dish is not selected again after this, so DescriptionRefresh has to read its type at
        // the time of the call.
        k.dish().typeBaff_ = c.dishType;

        k.bonus.DescriptionRefresh();
        EXPECT_EQ(record.Available, c.available);
        EXPECT_EQ(record.Card->ActiveSelf(), c.cardShown);
        EXPECT_EQ(record.UpIcon->ActiveSelf(), c.available);
        EXPECT_EQ(k.bonus.IHaveAvaibleCharacter, c.offered);
        // The texts are looked up by the bonus's type, not the dish's. An available record at 10
        // percent reads as the first text, then 10%, then the second text; an unavailable one
        // shows the same fixed text whatever the reason.
        const std::size_t texts = static_cast<std::size_t>(BuffIndex(c.bonusType));
        const std::string expected = c.available ? k.kitchen.CharacterBonusText[texts].Text[0] + " " +
                                                       std::to_string(c.procent) + "% " +
                                                       k.kitchen.CharacterBonusText[texts].Text[1]
                                                 : k.kitchen.TranslateText[10];
        EXPECT_EQ(record.BaffDescription->text, expected);
        for (std::size_t i = 1; i < k.kitchen.characterBonus.size(); ++i) {
            EXPECT_FALSE(k.kitchen.characterBonus[i].Available) << "record " << i;
        }
    }
}

TEST(CharacterBonus, TheDishsOwnBonusesComeFirstThenTheUniversalOnes) {
    Kitchen k;
    NeutralBonuses(k);
    std::vector<CookController::CharacterBonus>& records = k.kitchen.characterBonus;
    std::vector<Collection::ShablonCharacter*> entries = CharacterEntries(k);
    ASSERT_GE(records.size(), 5u);
    ASSERT_FALSE(entries.empty());
    entries[0]->PlusAurelites = 8;
    k.dish().typeBaff_ = TypeBaff::ChanceUp;
    // Own and universal types alternate, so the sorted order differs from the record order.
    // SellFood fits neither group, and its position is not checked.
    const TypeBaff types[] = {TypeBaff::ChanceUp, TypeBaff::Universal, TypeBaff::ChanceUp, TypeBaff::Universal,
                              TypeBaff::SellFood};
    for (std::size_t i = 0; i < 5; ++i) {
        records[i].typeBaff_ = types[i];
        records[i].Index = kOwnIndex;
        // Child positions can only be compared when all the cards hang under one parent.
        ASSERT_EQ(records[i].Card->Parent(), records[0].Card->Parent()) << "the bonus cards share one list";
    }

    k.bonus.DescriptionRefresh();
    const Object* list = records[0].Card->Parent();
    // Within each group the later record comes first: records 0 and 2 of the dish's own type end
    // up as 2, 0, and the universal records 1 and 3 follow as 3, 1.
    EXPECT_EQ(list->Child(0), records[2].Card);
    EXPECT_EQ(list->Child(1), records[0].Card);
    EXPECT_EQ(list->Child(2), records[3].Card);
    EXPECT_EQ(list->Child(3), records[1].Card);
    EXPECT_TRUE(k.bonus.IHaveAvaibleCharacter);
}

// The chosen record available for the dish, with `procent`.
CookController::CharacterBonus& ChosenBonus(Kitchen& k, TypeBaff type, int procent) {
    // Sets Available directly and skips DescriptionRefresh, so a test can call BonusController
    // alone without owned characters or matching indexes. The reference lets the caller change the
    // record further.
    CookController::CharacterBonus& record = k.kitchen.characterBonus[0];
    k.kitchen.IndexCharacterBonus = 0;
    record.typeBaff_ = type;
    record.procent = procent;
    record.Available = true;
    return record;
}

TEST(CharacterBonus, TheBonusDishFollowsTheQualityExceptForUniversalBonuses) {
    struct Case {
        TypeBaff bonusType;
        bool best;
        bool good;
        int quality;
    };
    const Case cases[] = {
        {TypeBaff::PassiveFactor, true, true, kBestDish},
        {TypeBaff::PassiveFactor, false, true, kGoodDish},
        {TypeBaff::PassiveFactor, false, false, kBadDish},
        {TypeBaff::Universal, true, false, kBadDish},  // always the plainest
        {TypeBaff::Universal, false, true, kBadDish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(BuffIndex(c.bonusType)) + ", Best " + std::to_string(c.best) +
                     ", Good " + std::to_string(c.good));
        Kitchen k;
        // At 100 percent every draw from Range(0, 100) wins, so the generator needs no seed here.
        ChosenBonus(k, c.bonusType, 100);
        k.kitchen.Best = c.best;
        k.kitchen.Good = c.good;
        // Called without a cooking before it, so the single dish counted below is the bonus dish
        // itself.
        k.bonus.BonusController();

        const Dish& d = k.dish();
        EXPECT_EQ(d.countDishes.BestDish, c.quality == kBestDish ? 1 : 0);
        EXPECT_EQ(d.countDishes.GoodDish, c.quality == kGoodDish ? 1 : 0);
        EXPECT_EQ(d.countDishes.BadDish, c.quality == kBadDish ? 1 : 0);
        const Picture* pictures[] = {d.sprites.Suspicious, d.sprites.Common, d.sprites.Delicious};
        EXPECT_EQ(k.kitchen.DishReceived[1].Dish->picture, pictures[static_cast<std::size_t>(c.quality)]);
        EXPECT_TRUE(k.kitchen.DishReceived[1].Card->ActiveSelf());
        EXPECT_TRUE(k.kitchen.BonusText->ActiveSelf());
    }
}

TEST(CharacterBonus, APercentOfPWinsOnTheDrawsZeroToP) {
    Kitchen k;
    ChosenBonus(k, TypeBaff::PassiveFactor, 10);
    int wins = 0;
    int losses = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        // A second generator with the same seed predicts the draw. This holds only while
        // BonusController takes its roll as the first draw after the reseed.
        Random probe(seed);
        const int draw = probe.Range(0, 100);
        k.engine.Rng().Reseed(seed);
        // One kitchen serves all 300 rounds and its counts add up, so a win is seen as an increase
        // of one over the count before the round.
        const int before = k.dish().countDishes.Total();
        k.bonus.BonusController();
        const bool won = k.dish().countDishes.Total() == before + 1;
        // The limit is inclusive: at 10 percent a draw of 10 wins and a draw of 11 loses, so the
        // eleven values from 0 to 10 win.
        EXPECT_EQ(won, draw <= 10) << "draw " << draw;
        // The card must also be hidden again when a loss follows a win.
        EXPECT_EQ(k.kitchen.DishReceived[1].Card->ActiveSelf(), won);
        (won ? wins : losses) += 1;
    }
    // Makes sure the seeds produced both outcomes; otherwise the loop could pass having checked
    // only one side of the limit.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST(CharacterBonus, AnUnavailableBonusGivesNothingAndDrawsNothing) {
    Kitchen k;
    ChosenBonus(k, TypeBaff::PassiveFactor, 100).Available = false;
    // Card and text are switched on first, so finding them off shows that BonusController hides
    // them itself.
    k.kitchen.DishReceived[1].Card->SetActive(true);
    k.kitchen.BonusText->SetActive(true);

    // Both generators start from the same seed. Had BonusController drawn even once, the engine's
    // next value would be the second of the sequence while the probe still gives the first.
    Random probe(7);
    k.engine.Rng().Reseed(7);
    k.bonus.BonusController();
    EXPECT_EQ(k.dish().countDishes.Total(), 0);
    EXPECT_FALSE(k.kitchen.DishReceived[1].Card->ActiveSelf());
    EXPECT_FALSE(k.kitchen.BonusText->ActiveSelf());
    // The next roll of the game is the one it would have been.
    EXPECT_EQ(k.engine.Rng().Range(0, 100), probe.Range(0, 100));
}

TEST(CharacterBonus, ACookingWithAnAvailableBonusBooksBothDishes) {
    Kitchen k;
    NeutralBonuses(k);
    std::vector<Collection::ShablonCharacter*> entries = CharacterEntries(k);
    ASSERT_FALSE(entries.empty());
    entries[0]->PlusAurelites = 8;
    CookController::CharacterBonus& record = k.kitchen.characterBonus[0];
    record.Index = kOwnIndex;
    record.typeBaff_ = TypeBaff::PassiveFactor;  // the dish's own type
    record.procent = 100;
    k.kitchen.IndexCharacterBonus = 0;

    // Available is not set by the test: the first cook button inside StartArrow works it out from
    // the record's type, percent and owned character.
    k.StartArrow();
    EXPECT_TRUE(record.Available);  // decided by the cook button, for this dish
    k.PutArrow(true, false);
    k.kitchen.Stop();
    // One dish comes from the cooking and one from the bonus. The bonus is certain at 100 percent
    // and, not being universal, takes the same Good quality.
    EXPECT_EQ(k.dish().countDishes.GoodDish, 2);
    EXPECT_TRUE(k.kitchen.DishReceived[1].Card->ActiveSelf());
}

// --- sounds ---------------------------------------------------------------------

TEST(CookingSounds, EveryKindPlaysItsClipOnceOnTheMainSource) {
    // Before the scene, so that they outlive its sources.
    RecordingAudio main;
    RecordingAudio frying;
    RecordingAudio ticking;
    Kitchen k;
    CookSoundController& sound = *k.fixture.game().cookSoundController;
    // Each source gets a recorder of its own, so a clip played on the wrong source is noticed and
    // not just a wrong clip.
    sound.CookSource->SetDevice(&main);
    sound.FryingSource->SetDevice(&frying);
    sound.TimerSound->SetDevice(&ticking);

    const struct {
        Sound type;
        const SoundClip* clip;
    } cases[] = {
        {Sound::BadDish, sound.DishSound[0]},     {Sound::GoodDish, sound.DishSound[1]},
        {Sound::BestDish, sound.DishSound[2]},    {Sound::SwapCookMenu, sound.Button[5]},
        {Sound::SwapFilter, sound.Button[1]},     {Sound::KotelDrop, sound.Other[0]},
        {Sound::Select, sound.Button[2]},         {Sound::Click, sound.Button[3]},
        {Sound::Cook, sound.Button[4]},           {Sound::OpenFilter, sound.Button[0]},
        {Sound::BuySound, sound.Button[6]},       {Sound::Close, sound.Button[7]},
        {Sound::OpenFirst, sound.Button[8]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.type)));
        // Cleared for each kind, so the comparison below demands exactly one clip and catches a
        // second one played along with it.
        main.played.clear();
        sound.SoundController(c.type);
        EXPECT_EQ(main.played, std::vector<std::string>{c.clip->name});
    }
    EXPECT_TRUE(frying.played.empty());
    EXPECT_TRUE(ticking.played.empty());

    // The ticking has a source and a clip of its own, and keeps its volume.
    main.played.clear();
    // An unusual volume, so that a reset to full or to zero when the ticking starts would be
    // noticed.
    sound.TimerSound->volume = 0.3f;
    sound.SoundController(Sound::TimerSound);
    EXPECT_TRUE(main.played.empty());
    ASSERT_EQ(ticking.played.size(), 1u);
    EXPECT_EQ(ticking.played[0], sound.TimerSound->clip->name);
    EXPECT_FLOAT_EQ(ticking.volumes[0], 0.3f);

    // A value outside the known kinds must be ignored: the main recorder was cleared above and has
    // to stay empty.
    sound.SoundController(static_cast<Sound>(99));
    EXPECT_TRUE(main.played.empty());
}

TEST(CookingSounds, TheTickingStartsWithTheArrowAndFadesWithinASecondOfTheStop) {
    Kitchen k;
    SoundSource& ticking = *k.fixture.game().cookSoundController->TimerSound;
    // Starting from silence shows that beginning the arrow restores the full volume; otherwise
    // every cooking after the first would tick unheard.
    ticking.volume = 0.0f;  // as a previous cooking left it
    k.StartArrow();
    EXPECT_FLOAT_EQ(ticking.volume, 1.0f);

    k.kitchen.Stop();
    // The checks bracket the end of the fade: still above 0.08 at 0.95 seconds after the stop and
    // at or below it at 1.05. The last volume need not be exactly zero, so a tiny step below zero
    // is accepted too.
    k.engine.Advance(0.95);
    EXPECT_GT(ticking.volume, 0.08f);
    k.engine.Advance(0.1);
    EXPECT_LE(ticking.volume, 0.08f);
    EXPECT_GE(ticking.volume, -0.01f);
}

}  // namespace
}  // namespace wd
