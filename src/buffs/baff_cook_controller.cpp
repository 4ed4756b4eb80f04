/*
 * Connects the player's collection with the kitchen's list of character bonuses. Start picks a
 * default bonus from the owned characters; before a dish is cooked, DescriptionRefresh works out
 * which bonuses fit it and passes on to SortCard, which orders the cards. BonusController later
 * reads the Available flags left by that refresh and rolls for a second dish, so the refresh has
 * to come first and for the same IndexFood. Nearly all the state lives in the CookController and
 * Collection, which must be linked before any of these calls.
 */
#include "buffs/baff_cook_controller.h"

#include <functional>
#include <string>
#include <vector>

#include "kitchen/cook_controller.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "wish/amount.h"

namespace wd {

namespace {

using Bonus = CookController::CharacterBonus;

// A bonus card is offered once its character's income reaches this.
constexpr int kShownIncome = 2;
constexpr int kDrawMax = 100;

// An income above zero is what marks a character as owned. The count runs over the entries of all
// groups, so two owned entries of one group count as two.
int OwnedCharacters(const Collection& collection) {
    int owned = 0;
    for (const Collection::Character& group : collection.characters) {
        for (const Collection::ShablonCharacter& entry : group.characters) {
            if (entry.PlusAurelites > 0) ++owned;
        }
    }
    return owned;
}

// "{0} {1}% {2}" of the texts of one buff type.
std::string BonusDescription(const CookController::TranslateBonusCharacterText& texts, int procent) {
    return texts.Text[0] + " " + std::to_string(procent) + "% " + texts.Text[1];
}

// DescriptionRefresh first puts the "not available" state on all bonuses, and this overwrites it
// for one of them. It leaves the card's own visibility alone, so a bonus can be available while
// its card is hidden.
void MakeAvailable(Bonus& bonus, const CookController::TranslateBonusCharacterText& texts) {
    bonus.Available = true;
    bonus.BaffDescription->text = BonusDescription(texts, bonus.procent);
    bonus.UpIcon->SetActive(true);
}

}  // namespace

BaffCookController::BaffCookController(Engine& engine) : engine_(engine) {}

// If the first owned character has no bonus record, the next owned one is tried. When none has a
// record, IndexCharacterBonus keeps the value it had. The loops run on after a choice is made
// because the owned characters still have to be counted.
void BaffCookController::Start() {
    CookController& kitchen = *cookController;
    int owned = 0;
    bool chosen = false;
    for (const Collection::Character& group : collection->characters) {
        for (const Collection::ShablonCharacter& entry : group.characters) {
            if (entry.PlusAurelites <= 0) continue;
            ++owned;
            if (chosen) continue;
            // The first owned character with a bonus becomes the bonus
            // character; of several records of it the last one stays.
            for (std::size_t i = 0; i < kitchen.characterBonus.size(); ++i) {
                if (kitchen.characterBonus[i].Index != entry.Index) continue;
                kitchen.IndexCharacterBonus = static_cast<int>(i);
                kitchen.ChooseCharacterBonus(kitchen.characterBonus[i].Card);
                chosen = true;
            }
        }
    }
    // The flag is only ever raised here and in RefreshUnlockedCharacter. An owned count below 2
    // leaves it as it was.
    if (owned >= 2) charactersUnlocked = true;
}

void BaffCookController::RefreshUnlockedCharacter() {
    if (OwnedCharacters(*collection) >= 2) charactersUnlocked = true;
}

// Works in three passes: clear all bonuses, mark those of the dish's type, then go through the
// collection to show or hide cards and mark the universal bonuses. The clearing must come first,
// since the later passes only switch things on for matching bonuses. IndexFood has to be a valid
// index into dishes.
void BaffCookController::DescriptionRefresh() {
    CookController& kitchen = *cookController;
    IHaveAvaibleCharacter = false;
    for (Bonus& bonus : kitchen.characterBonus) {
        bonus.Available = false;
        bonus.BaffDescription->text = kitchen.TranslateText[10];
        bonus.UpIcon->SetActive(false);
    }

    // Bonuses of the dish's own type; a universal dish has none of its own.
    const TypeBaff dishType = kitchen.dishes[static_cast<std::size_t>(kitchen.IndexFood)].typeBaff_;
    if (dishType != TypeBaff::Universal) {
        const auto& texts = kitchen.CharacterBonusText[static_cast<std::size_t>(BuffIndex(dishType))];
        for (Bonus& bonus : kitchen.characterBonus) {
            // Ownership is not looked at here, so a bonus of a character the player lacks is
            // marked too. Its card is hidden by the next pass, and SortCard counts a bonus only
            // when its card is active.
            if (bonus.typeBaff_ == dishType && bonus.procent != 0) MakeAvailable(bonus, texts);
        }
    }

    // Only owned characters are offered; universal bonuses work for any dish.
    const auto& universal = kitchen.CharacterBonusText[static_cast<std::size_t>(BuffIndex(TypeBaff::Universal))];
    for (Bonus& bonus : kitchen.characterBonus) {
        for (const Collection::Character& group : collection->characters) {
            for (const Collection::ShablonCharacter& entry : group.characters) {
                if (entry.Index != bonus.Index) continue;
                // With the threshold at 2, an income of 2 shows the card and an income of 1 hides
                // it. A bonus whose Index matches no collection entry keeps its card as it was.
                if (entry.PlusAurelites >= kShownIncome) {
                    bonus.Card->SetActive(true);
                    if (bonus.typeBaff_ == TypeBaff::Universal) MakeAvailable(bonus, universal);
                } else {
                    bonus.Card->SetActive(false);
                }
            }
        }
    }
    SortCard();
}

// Each move puts a card above those moved before it, so the order within a group comes out
// reversed. With universal bonuses A and B and own-type bonuses C and D in the list, the cards end
// as D, C, B, A. IHaveAvaibleCharacter is only set to true here; DescriptionRefresh clears it
// beforehand.
void BaffCookController::SortCard() {
    std::vector<Bonus>& bonuses = cookController->characterBonus;
    // Moving each to the top in turn leaves the dish's own type above the
    // universal ones.
    for (Bonus& bonus : bonuses) {
        if (bonus.Available && bonus.typeBaff_ == TypeBaff::Universal) bonus.Card->SetAsFirstSibling();
    }
    for (Bonus& bonus : bonuses) {
        if (bonus.Available && bonus.typeBaff_ != TypeBaff::Universal) bonus.Card->SetAsFirstSibling();
    }
    for (const Bonus& bonus : bonuses) {
        if (bonus.Available && bonus.Card->ActiveSelf()) IHaveAvaibleCharacter = true;
    }
}

// Gives the second dish in DishReceived[1] when the roll succeeds. The stock count is raised and
// the card's picture set together in each branch, so that the card shows the quality that was
// added. Best is tested before Good, so it decides when both are set.
void BaffCookController::BonusController() {
    CookController& kitchen = *cookController;
    const Bonus& bonus = kitchen.characterBonus[static_cast<std::size_t>(kitchen.IndexCharacterBonus)];
    CookController::CookedDish& card = kitchen.DishReceived[1];
    // A procent of p wins on p + 1 of the 101 draws.
    const bool won = bonus.Available && bonus.procent >= engine_.Rng().Range(0, kDrawMax);
    // With a procent of 20 the draws 0 to 20 win, 21 of 101. An unavailable bonus loses before the
    // generator is asked, so it uses up no random number.
    if (!won) {
        kitchen.BonusText->SetActive(false);
        card.Card->SetActive(false);
        return;
    }

    kitchen.BonusText->SetActive(true);
    card.Card->SetActive(true);
    CookController::Dish& dish = kitchen.dishes[static_cast<std::size_t>(kitchen.IndexFood)];
    if (bonus.typeBaff_ == TypeBaff::Universal) {
        // A universal bonus always gives the plainest dish.
        RaiseAmount(dish.countDishes.BadDish, 1);
        card.Dish->picture = dish.sprites.Suspicious;
    } else if (kitchen.Best) {
        RaiseAmount(dish.countDishes.BestDish, 1);
        card.Dish->picture = dish.sprites.Delicious;
    } else if (kitchen.Good) {
        RaiseAmount(dish.countDishes.GoodDish, 1);
        card.Dish->picture = dish.sprites.Common;
    } else {
        RaiseAmount(dish.countDishes.BadDish, 1);
        card.Dish->picture = dish.sprites.Suspicious;
    }
}

// The task uses this controller and its kitchen again after the wait, so both must still exist
// then. It calls Stop without testing whether the arrow is still moving.
Task BaffCookController::AutoStopCooking() {
    co_await Wait{kAutoStopSeconds};
    cookController->Stop();
}

void BaffCookController::Register(Automation& console) {
    const std::string name = "BaffCookController";
    console.BoolField(name, "charactersUnlocked", charactersUnlocked);
    console.BoolField(name, "IHaveAvaibleCharacter", IHaveAvaibleCharacter);
    console.IntField(name, "Chance", Chance);
    console.Field(
        name, "typeBaff_", [this] { return Json(BuffIndex(typeBaff_)); },
        [this](const Json& value) {
            // The type is tested first, so text or a fraction such as 1.5 is refused before it is
            // read as an integer. The range is tested on the wide value, before it is narrowed and
            // cast to TypeBaff.
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() >= kBuffTypes) {
                throw AutomationError("field \"BaffCookController.typeBaff_\" takes a buff type from 0 to " +
                                      std::to_string(kBuffTypes - 1) + ", not " + value.dump());
            }
            typeBaff_ = static_cast<TypeBaff>(value.get<int>());
        });
    // The card of the bonus character, as the kitchen last filled it.
    console.Field(name, "characterInfoCard", [this] {
        const CharacterInfoCard& card = characterInfoCard;
        return Json{{"CharacterFace", Automation::PictureName(card.CharacterFace->picture)},
                    {"Type", Automation::PictureName(card.Type->picture)},
                    {"Background", Automation::PictureName(card.Background->picture)},
                    {"CharacterName", card.CharacterName->text}};
    });
    console.Field(name, "DescriptionBaff", [this] { return Json(DescriptionBaff->text); });

    console.Reference(name, "cookController", cookController, "CookController");
    console.Reference(name, "collection", collection, "Collection");

    // The helper borrows name only while Register runs, but moves the function into the stored
    // closure, which outlives this call. Arguments given on the console are ignored by these
    // operations.
    const auto op = [&console, &name](const char* operation, std::function<void()> run) {
        console.Op(name, operation, [run = std::move(run)](const std::vector<std::string>&) { run(); });
    };
    op("Start", [this] { Start(); });
    op("RefreshUnlockedCharacter", [this] { RefreshUnlockedCharacter(); });
    op("DescriptionRefresh", [this] { DescriptionRefresh(); });
    op("SortCard", [this] { SortCard(); });
    op("BonusController", [this] { BonusController(); });
    // AutoStopCooking is a coroutine, so it is handed to the engine's tasks to be carried through
    // its wait, and the operation returns without waiting for the stop.
    op("AutoStopCooking", [this] { engine_.Tasks().Start(this, AutoStopCooking()); });
}

}  // namespace wd
