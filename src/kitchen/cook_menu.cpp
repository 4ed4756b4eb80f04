// The kitchen's command table with its four tabs, leaving the kitchen, the
// click counter of the interstitial advert and the choice of the bonus
// character.
#include <cstddef>
#include <string>
#include <vector>

#include "ads/init_ad.h"
#include "buffs/baff_cook_controller.h"
#include "buffs/baff_timer.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_browse.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "records/collection.h"
#include "shop/banners.h"

namespace wd {

namespace {

using SoundType = CookSoundController::SoundType;

// Counted clicks that bring up an interstitial advert.
constexpr int kClicksPerAdvert = 50;
// Counted from the moment the closing clip starts, so a longer clip needs a larger value here or
// the panel vanishes before the clip has ended.
constexpr float kCharacterPanelCloseSeconds = 0.292f;
// The main menu's settings button rests this long after the kitchen closes.
constexpr float kSettingsRestSeconds = 1.0f;
// The bonus cards' sizes, chosen and not, in layout units.
constexpr Vec2 kChosenCardSize{848.6748f, 125.67961f};
constexpr Vec2 kCardSize{785.81f, 116.37f};

void PlaySound(CookController& kitchen, SoundType type) { kitchen.cookSoundController->SoundController(type); }

// Tabs: 0 the normal look, 1 the selected look, 2 tinted while selected.
void SelectTab(const CookController& kitchen, const std::vector<Object*>& tab) {
    // Entries 0 to 2 are indexed unchecked, so the vector of a tab must hold at least three
    // objects, and the third needs an image to tint.
    tab[0]->SetActive(false);
    tab[1]->SetActive(true);
    ImageOf(*tab[2]).tint = kitchen.Black;
}

// Undoes SelectTab. Nothing remembers which tab was selected before, so each tab function calls
// this for the three others.
void NormalTab(const std::vector<Object*>& tab) {
    tab[0]->SetActive(true);
    tab[1]->SetActive(false);
    ImageOf(*tab[2]).tint = Color::White();
}

// The dish tab shows the needs; the ingredient, recipe and my-dishes tabs hide them.
void ShowNeeds(CookController& kitchen, bool shown) {
    kitchen.NeedText->SetActive(shown);
    kitchen.NeedIngridientsContent->SetActive(shown);
}

// Prices go with the two lists of things to buy, ingredients and recipes; both dish tabs hide
// them.
void ShowPrices(CookController& kitchen, bool shown) {
    kitchen.CostPanel->SetActive(shown);
    kitchen.CostPanelDop->SetActive(shown);
}

// The dish tab. FoodPanel is set by the caller before this runs, so that
// the filter re-applied here plays no filter sound.
void FoodTab(CookController& kitchen) {
    for (CookController::Dish& dish : kitchen.dishes) {
        if (dish.NameFood != nullptr) dish.NameFood->text = dish.Name;  // my-dishes put the counts there
        // The my-dishes view hides every dish not held, and no filter or
        // ordering touches a purchased dish's card: without this it would
        // stay away from the dish list for the rest of the game.
        if (dish.PurchaisedDish && dish.Card != nullptr) dish.Card->SetActive(true);
    }
    kitchen.MyFood = false;
    PlaySound(kitchen, SoundType::SwapCookMenu);
    // The two dish tabs share AllFoodPanel and differ in this pair of buttons: cooking here,
    // applying in MyFoodTab. The ingredient and recipe tabs leave the pair as it was.
    kitchen.StartMenuApplyButton->SetActive(false);
    kitchen.StartMenuCookButton->SetActive(true);
    SelectTab(kitchen, kitchen.FoodButton);
    NormalTab(kitchen.IngridientsButton);
    NormalTab(kitchen.ReceptButton);
    NormalTab(kitchen.MyFoodButton);

    kitchen.AllReceptsPanel->SetActive(false);
    kitchen.AllIngridientsPanel->SetActive(false);
    kitchen.AllFoodPanel->SetActive(true);
    ShowPrices(kitchen, false);
    ShowNeeds(kitchen, true);
    SetButtonEnabled(*kitchen.FilterButton, true);
    SetButtonEnabled(*kitchen.SwapButton, true);
    // BuildMyFood shows the empty text and hides the right panel when no cooked dish is held, so
    // both are put back when the dish list returns.
    kitchen.EmptyText->SetActive(false);
    kitchen.StartMenuRightPanel->SetActive(true);

    // The ingredient and recipe tabs overwrite typeFiltr with their own key, while typeDishFilter
    // keeps the player's last dish filter. Passing it here brings that filter back and points
    // typeFiltr at the dishes again.
    kitchen.ChooseFilter(kitchen.typeDishFilter);
    cook_browse::FirstDishChoose(kitchen);
}

void IngridientTab(CookController& kitchen) {
    kitchen.LockedPanel->SetActive(false);
    for (CookController::Ingridients& ingridient : kitchen.ingridients) {
        ingridient.ingridientSettings.NameIngridient->text = ingridient.Name;
    }
    kitchen.MyFood = false;
    PlaySound(kitchen, SoundType::SwapCookMenu);
    SelectTab(kitchen, kitchen.IngridientsButton);
    NormalTab(kitchen.FoodButton);
    NormalTab(kitchen.ReceptButton);
    NormalTab(kitchen.MyFoodButton);

    kitchen.AllReceptsPanel->SetActive(false);
    kitchen.AllFoodPanel->SetActive(false);
    kitchen.AllIngridientsPanel->SetActive(true);
    ShowPrices(kitchen, true);
    // Off because ChooseFilter would order the dishes and select one of them while the ingredient
    // list is open.
    SetButtonEnabled(*kitchen.FilterButton, false);
    SetButtonEnabled(*kitchen.SwapButton, true);
    ShowNeeds(kitchen, false);
    // No dish filter applies here: the label names all dishes.
    kitchen.FilterName->text = cook_browse::FilterLabel(kitchen, 1);

    // OpenBuyPanel and MiniButtons decide by PanelType which item to buy, so it has to follow the
    // tab.
    kitchen.PanelType = TypeBuyPanel::Ingridients;
    kitchen.StartMenuRightPanel->SetActive(true);
    // The ordering stores this key in typeFiltr, which Swap passes on later, so from here on the
    // swap button turns the ingredient list. The current direction is kept, and the filter panel
    // is closed along the way.
    cook_browse::OrderList(kitchen, "Ingridient");
    cook_browse::FirstIngridientChoose(kitchen);
}

void ReceptTab(CookController& kitchen) {
    kitchen.LockedPanel->SetActive(false);
    kitchen.MyFood = false;
    PlaySound(kitchen, SoundType::SwapCookMenu);
    SelectTab(kitchen, kitchen.ReceptButton);
    NormalTab(kitchen.FoodButton);
    NormalTab(kitchen.IngridientsButton);
    NormalTab(kitchen.MyFoodButton);

    kitchen.AllReceptsPanel->SetActive(true);
    kitchen.AllFoodPanel->SetActive(false);
    kitchen.AllIngridientsPanel->SetActive(false);
    ShowPrices(kitchen, true);
    SetButtonEnabled(*kitchen.FilterButton, false);
    SetButtonEnabled(*kitchen.SwapButton, true);
    ShowNeeds(kitchen, false);
    kitchen.FilterName->text = cook_browse::FilterLabel(kitchen, 1);

    // Makes OpenBuyPanel use IndexRecepts; with the ingredient value still in place it would open
    // the panel for IndexIngridients.
    kitchen.PanelType = TypeBuyPanel::Recepts;
    kitchen.StartMenuRightPanel->SetActive(true);
    cook_browse::OrderList(kitchen, "Recept");
    cook_browse::FirstReceptChoose(kitchen);
    for (CookController::Recept& recept : kitchen.recept) recept.NameText->text = recept.Name;
}

void MyFoodTab(CookController& kitchen) {
    kitchen.LockedPanel->SetActive(false);
    kitchen.MyFood = true;
    PlaySound(kitchen, SoundType::SwapCookMenu);
    SetButtonEnabled(*kitchen.FilterButton, false);
    // A swap with a dish filter in typeFiltr would run OrderDishes, which shows cards by filter
    // alone and so would bring back dishes the player holds none of.
    SetButtonEnabled(*kitchen.SwapButton, false);
    ShowPrices(kitchen, false);
    kitchen.StartMenuApplyButton->SetActive(true);
    kitchen.StartMenuCookButton->SetActive(false);
    SelectTab(kitchen, kitchen.MyFoodButton);
    NormalTab(kitchen.ReceptButton);
    NormalTab(kitchen.FoodButton);
    NormalTab(kitchen.IngridientsButton);

    ShowNeeds(kitchen, false);
    kitchen.AllReceptsPanel->SetActive(false);
    kitchen.AllFoodPanel->SetActive(true);
    kitchen.AllIngridientsPanel->SetActive(false);
    // Fills the panel shown above and settles the apply button by the result: with no cooked dish
    // held, the button stays visible but is disabled and no dish is selected.
    cook_browse::BuildMyFood(kitchen);
}

// Buys the entry selected in the open list; MiniButtons does the same for a single card. PanelType
// picks which of the two remembered indices is meant.
void OpenBuyPanel(CookController& kitchen) {
    if (kitchen.PanelType == TypeBuyPanel::Recepts) {
        kitchen.buyCookPanel->OpenPanel(kitchen.IndexRecepts);
    } else if (kitchen.PanelType == TypeBuyPanel::Ingridients) {
        kitchen.buyCookPanel->OpenPanel(kitchen.IndexIngridients);
    }
    PlaySound(kitchen, SoundType::OpenFirst);
}

void OpenCharacterPanel(CookController& kitchen) {
    PlaySound(kitchen, SoundType::OpenFirst);
    kitchen.ChooseCharacterPanel->SetActive(true);
    PlayClip(*kitchen.ChooseCharacterPanel, "ChooseCharacterPanelOpen");
    kitchen.ChooseCharacterContent->position = {0, 0};  // the list starts at its top
}

// The panel must stay active while its clip plays, so hiding it is left to the
// "CloseChooseCharacterPanel" step of Timer instead of being done here.
void CloseCharacterPanel(CookController& kitchen, Engine& engine) {
    engine.Tasks().Start(&kitchen, kitchen.Timer("CloseChooseCharacterPanel", kCharacterPanelCloseSeconds));
    PlayClip(*kitchen.ChooseCharacterPanel, "ChooseCharacterPanelClose");
    PlaySound(kitchen, SoundType::Close);
}

// The commands after the four tabs, in the order they are compared; none
// of them counts as a click.
// The confirm button of the quality choice: usable or not.
const Color kUnusable{0.5f, 0.5f, 0.5f, 1.0f};
// With the alpha below, the look of a quality the player holds none of. LackingLook gives the same
// pair to a dish short of ingredients.
const Color kNotHeldTint{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kNotHeldAlpha = 0.5f;

// Tint and enabled state change together so that the button cannot look usable while it is off, or
// the reverse.
void SetYesButtonUsable(CookController& kitchen, bool usable) {
    ImageOf(*kitchen.YesButton).tint = usable ? Color::White() : kUnusable;
    SetButtonEnabled(*kitchen.YesButton, usable);
}

// The count of quality 0 Bad, 1 Good, 2 Best.
int HeldOf(const CookController::CountDishes& counts, int quality) {
    // Whatever is neither 0 nor 1 reads as the best count, so callers must keep to 0 to 2. The
    // loop in OpenChooseDishPanel does, and ChooseDishApply checks its id first.
    return quality == 0 ? counts.BadDish : quality == 1 ? counts.GoodDish : counts.BestDish;
}

// Runs when the panel opens and again before each choice, so the mark of an earlier choice never
// stays beside the new one.
void HideChoiceMarks(CookController& kitchen) {
    for (CookController::ChooseDish& card : kitchen.CardsDish) {
        card.RareDishText->SetActive(false);
        card.ChoosedDish->SetActive(false);
    }
}

// Fills one card per quality for the selected dish and opens with nothing chosen: no marks, and
// the confirm button off until ChooseDishApply turns it on. IndexFood must be a valid position in
// dishes.
void OpenChooseDishPanel(CookController& kitchen) {
    CookController::Dish& dish = kitchen.dishes[kitchen.IndexFood];
    // A sale dish is sold at once, all its copies.
    if (dish.typeBaff_ == TypeBaff::SellFood) {
        kitchen.baffTimer->ButtonController();
        return;
    }
    kitchen.ChooseDishPanel->SetActive(true);
    HideChoiceMarks(kitchen);
    SetYesButtonUsable(kitchen, false);
    // The order has to match the quality numbers used by HeldOf and by the positions in CardsDish:
    // Suspicious is 0, Common 1, Delicious 2.
    const Picture* pictures[3] = {dish.sprites.Suspicious, dish.sprites.Common, dish.sprites.Delicious};
    for (int q = 0; q < 3; ++q) {
        CookController::ChooseDish& card = kitchen.CardsDish[static_cast<std::size_t>(q)];
        const int held = HeldOf(dish.countDishes, q);
        card.FoodImage->picture = pictures[q];
        card.Count->text = std::to_string(held);
        // Each choice card must carry an opacity group in the scene.
        OpacityGroup& group = *card.Card->GetOpacityGroup();
        // Dimming is only a look. If such a card is chosen all the same, ChooseDishApply marks it
        // but keeps the confirm button off.
        group.alpha = held != 0 ? 1.0f : kNotHeldAlpha;
        ImageOf(*card.Card).tint = held != 0 ? Color::White() : kNotHeldTint;
    }
}

// Takes each command that is not a tab, also from code: CookButton sends "PurchasedPanelOpen" for
// a locked dish. A name that matches nothing is ignored.
void PanelCommand(CookController& kitchen, Engine& engine, const std::string& type) {
    if (type == "OpenBuyPanel") {
        OpenBuyPanel(kitchen);
    } else if (type == "FilterController") {
        cook_browse::FilterController(kitchen, engine);
    } else if (type == "CloseWarningPanel") {
        kitchen.WarningPanel->SetActive(false);
    } else if (type == "ChooseCharacterPanelOpen") {
        OpenCharacterPanel(kitchen);
    } else if (type == "ChooseCharacterPanelClose") {
        CloseCharacterPanel(kitchen, engine);
    } else if (type == "PurchasedPanelOpen") {
        kitchen.PurchasePanel->SetActive(true);
    } else if (type == "PurchasedPanelClose") {
        kitchen.PurchasePanel->SetActive(false);
    } else if (type == "ChooseDishPanelOpen") {
        OpenChooseDishPanel(kitchen);
    } else if (type == "ChooseDishPanelClose") {
        kitchen.ChooseDishPanel->SetActive(false);
    } else if (type == "FirstDishChoose") {
        cook_browse::FirstDishChoose(kitchen);
    } else if (type == "FirstIngridientChoose") {
        cook_browse::FirstIngridientChoose(kitchen);
    } else if (type == "FirstReceptChoose") {
        cook_browse::FirstReceptChoose(kitchen);
    }
}

// The offer to switch the bonus character: only when the chosen bonus does
// nothing for this dish, the player owns characters to switch to and one of
// them has a bonus that would.
void ShowSwitchOffer(CookController& kitchen) {
    const BaffCookController& baff = *kitchen.baffCookController;
    Object& offer = *kitchen.SwitchCharacterBaff;
    // CookButton applies the same three conditions when the confirm panel opens, so a change to
    // the rule belongs in both places.
    const bool offered = !kitchen.characterBonus[static_cast<std::size_t>(kitchen.IndexCharacterBonus)].Available &&
                         baff.charactersUnlocked && baff.IHaveAvaibleCharacter;
    offer.SetActive(offered);
    if (offered) PlayDefaultClip(offer);
}

// Besides marking the card, this copies the bonus into the info card of baffCookController: type,
// face, description, name and background.
void ChooseBonusCard(CookController& kitchen, CookController::CharacterBonus& bonus) {
    bonus.Card->size = kChosenCardSize;
    // More than a look: ChooseCharacterBonus compares this tint with Choosed to find the card to
    // reset, so the exact colour must stay on the card.
    ImageOf(*bonus.Card).tint = kitchen.Choosed;
    bonus.ChoosedCardBG->SetActive(true);
    bonus.BaffDescription->color = kitchen.NotChoosed;
    bonus.Name->color = kitchen.NotChoosed;

    BaffCookController::CharacterInfoCard& info = kitchen.baffCookController->characterInfoCard;
    info.Type->picture = bonus.Type;
    info.CharacterFace->picture = bonus.CharacterFace;
    kitchen.baffCookController->DescriptionBaff->text = bonus.BaffDescription->text;
    // The bonus knows its character only by Index, so the name is searched through all groups.
    // Without a match the name shown before stays.
    for (const Collection::Character& group : kitchen.collection->characters) {
        for (const Collection::ShablonCharacter& character : group.characters) {
            if (character.Index == bonus.Index) info.CharacterName->text = character.Name;
        }
    }
    // Only four and five stars set a background here; for another rarity the info card keeps the
    // one it had.
    if (bonus.star_ == Star::Five) {
        info.Background->picture = kitchen.BgSprite[static_cast<std::size_t>(StarIndex(Star::Five))];
    } else if (bonus.star_ == Star::Four) {
        info.Background->picture = kitchen.BgSprite[static_cast<std::size_t>(StarIndex(Star::Four))];
    }
    if (bonus.Available) SetPicture(*bonus.UpIcon, kitchen.ArrowShadow);
    ShowSwitchOffer(kitchen);
}

// Resets only what belongs to this card. The info card is left alone because the newly chosen card
// fills it, and that may happen earlier or later in the same loop.
void UnchooseBonusCard(CookController& kitchen, CookController::CharacterBonus& bonus) {
    bonus.Card->size = kCardSize;
    ImageOf(*bonus.Card).tint = kitchen.NotChoosed;
    bonus.ChoosedCardBG->SetActive(false);
    bonus.BaffDescription->color = kitchen.Choosed;
    bonus.Name->color = kitchen.Choosed;
    if (bonus.Available) SetPicture(*bonus.UpIcon, kitchen.ArrowCommon);
}

}  // namespace

// The four tabs are handled here and go on to the click counter; all other names go to
// PanelCommand and return before it.
void CookController::ButtonController(const std::string& type) {
    if (type == "Food") {
        FoodPanel = true;
        FoodTab(*this);
    } else if (type == "Ingridient") {
        IngridientTab(*this);
    } else if (type == "Recepts") {
        ReceptTab(*this);
    } else if (type == "MyFood") {
        MyFoodTab(*this);
    } else {
        PanelCommand(*this, engine_, type);
        return;
    }
    // A tab counts once itself, after the selections it caused counted theirs.
    ++CountClick;
    ShowAd();
}

// Callers raise CountClick first. At 49 nothing happens; at 50 the advert is requested and
// counting starts again from 0. The test is a lower bound, so a count that has gone past 50 still
// triggers it.
void CookController::ShowAd() {
    if (CountClick < kClicksPerAdvert) return;
    AdController->InterstitialShow();
    CountClick = 0;
}

// The button has two meanings. On the start panel it leaves the kitchen for the main menu; on the
// confirm panel it only steps back to the start panel. With neither panel active it does nothing.
void CookController::CloseButtonController() {
    if (StartPanel->ActiveSelf()) {
        wd::ButtonController& mainMenu = *buttonController;
        SetButtonEnabled(*mainMenu.SettingsButton, false);
        engine_.Tasks().Start(&mainMenu, mainMenu.Timer("SettingsStop", kSettingsRestSeconds));
        KitchenScreen->SetActive(false);
        mainMenu.CanvasMenu[menu::kMainScreen]->SetActive(true);
        mainMenu.VideoBackGround->Play();

        baffTimer->Pause = false;
        // A running stop-banner-timer buff holds the banner countdown until
        // it ends; the income runs again in any case.
        if (baffTimer->StopBannerTimerSeconds <= 0) banners->ButtonController("StartTimer");
        collection->ButtonController("StartTimer");
    } else if (ConfirmDish->ActiveSelf()) {
        ConfirmDish->SetActive(false);
        StartPanel->SetActive(true);
        // The frying sound began with the "Cook" step of Timer and is otherwise stopped when the
        // arrow starts, a step that backing out here never reaches.
        cookSoundController->FryingSource->Stop();
    }
}

// One pass both marks the picked card and resets the former one. Cards are matched by object name,
// so the names must differ, or several cards would be marked and the last would set the index.
// Picking the card already chosen leaves it chosen.
void CookController::ChooseCharacterBonus(Object* card) {
    for (std::size_t i = 0; i < characterBonus.size(); ++i) {
        CharacterBonus& bonus = characterBonus[i];
        if (card->Name() == bonus.Card->Name()) {
            // Must come before ChooseBonusCard, which ends in ShowSwitchOffer; that reads the
            // bonus through this index and would otherwise judge the former character.
            IndexCharacterBonus = static_cast<int>(i);
            ChooseBonusCard(*this, bonus);
        } else if (ImageOf(*bonus.Card).tint == Choosed) {
            // The card chosen before is known by its tint.
            UnchooseBonusCard(*this, bonus);
        }
    }
    PlaySound(*this, SoundType::Select);
    // Goes through the ordinary close command, so the closing clip and sound follow, and the pick
    // itself adds nothing to the advert counter.
    ButtonController("ChooseCharacterPanelClose");
}

// Handles a tap on a quality card. An id outside 0 to 2 only clears the marks and replays the
// panel's clip.
void CookController::ChooseDishApply(int id) {
    HideChoiceMarks(*this);
    if (id >= 0 && id <= 2) {
        const Dish& dish = dishes[IndexFood];
        // With 2 bad, 0 good and 1 best dish held, id 1 turns the confirm button off and id 2
        // turns it on.
        SetYesButtonUsable(*this, HeldOf(dish.countDishes, id) != 0);
        ChooseDish& card = CardsDish[static_cast<std::size_t>(id)];
        card.RareDishText->SetActive(true);
        card.ChoosedDish->SetActive(true);
        baffTimer->ApplyButton(id);
        DescriptionChooseDish(id);
    }
    PlayDefaultClip(*ChooseDishPanel);
}

namespace {

// " <color=Green>{value}</color> ", as every effect number is shown.
std::string Green(const std::string& value) { return " <color=Green>" + value + "</color> "; }

// By rarity One..Five and quality 0 Bad, 1 Good, 2 Best; empty: no text.
using EffectTable = std::vector<std::vector<std::string>>;

// Display text only: rows are rarities, columns qualities, so row 2, column 1 gives "3%" for a
// good three-star dish. Editing an entry changes what the player reads, not what the buff does.
const EffectTable kChanceTexts = {{"0.1%", "0.2%", "0.3%"}, {"1%", "1.5%", "2%"}, {"2%", "3%", " 4%"},
                                  {"5%", "6%", "7%"},       {"8%", "10%", "12%"}};
// One duration per rarity, the same for all three qualities. The passive factor description uses
// this list too.
const std::vector<std::string> kChanceSeconds = {"60", "90", "120", "180", "300"};
// Four rows, so a five-star dish of this type has no text; the size check in DescriptionChooseDish
// relies on the missing row.
const EffectTable kFactorTexts = {{"x1.1", "x1.2", "x1.3"}, {"x1.3", "x1.4", "x1.5"}, {"x1.5", "x1.6", "x1.7"},
                                  {"x2", "x2.1", "x2.2"}};
const EffectTable kRefreshTexts = {{"1", "2", "3"}, {"3", "4", "5"}, {"5", "6", "7"}, {"7", "8", "9"}};
const EffectTable kStopTexts = {{"10", "15", "20"}, {"25", "35", "45"}, {"40", "50", "60"}, {"70", "80", "90"},
                                {"180 - 300", "180 - 300", "180 - 300"}};
// Indexed by quality alone, because the universal text is written only for five-star dishes.
const std::vector<std::string> kUniversalChance = {"8%", "10%", "12%"};
const std::vector<std::string> kUniversalFactor = {"x2.2", "x2.5", "x2.8"};

}  // namespace

// Puts the effect's numbers between the translated pieces of the dish's buff type. The result is
// built aside and reaches the label only if a table covers this rarity and quality.
void CookController::DescriptionChooseDish(int id) {
    const Dish& dish = dishes[IndexFood];
    const std::size_t star = static_cast<std::size_t>(StarIndex(dish.star_));
    const std::size_t q = static_cast<std::size_t>(id);
    // Looked up before the switch, so textForbonus needs an entry for every buff type in TypeBaff
    // order, even for SellFood, which uses no pieces.
    const std::vector<std::string>& T = textForbonus[static_cast<std::size_t>(BuffIndex(dish.typeBaff_))].TextBonus;
    // A negative id has already become a huge value in q, so each case must test this before it
    // indexes a table.
    const bool quality = id >= 0 && id <= 2;
    std::string text;
    bool written = false;
    switch (dish.typeBaff_) {
        case TypeBaff::ChanceUp:
            if (quality && star < kChanceTexts.size()) {
                // A good three-star dish has star 2 and q 1: T[0], "3%", T[1], "120", T[2].
                text = T[0] + Green(kChanceTexts[star][q]) + T[1] + Green(kChanceSeconds[star]) + T[2];
                written = true;
            }
            break;
        case TypeBaff::PassiveFactor:
            if (quality && star < kFactorTexts.size()) {
                text = T[0] + Green(kFactorTexts[star][q]) + T[1] + Green(kChanceSeconds[star]) + T[2];
                written = true;
            }
            break;
        case TypeBaff::BannerRefresh:
            if (quality && star < kRefreshTexts.size()) {
                // Closes with piece 3 and skips 1 and 2, so this type's list needs at least four
                // pieces. A refresh has no duration to show.
                text = T[0] + Green(kRefreshTexts[star][q]) + T[3];
                written = true;
            }
            break;
        case TypeBaff::StopBannerTimer:
            if (quality && star < kStopTexts.size()) {
                text = T[0] + Green(kStopTexts[star][q]) + T[1];
                written = true;
            }
            break;
        case TypeBaff::Universal:
            if (quality && dish.star_ == Star::Five) {
                // The 300 is written out and equals the five-star entry of kChanceSeconds; keep
                // the two in step.
                text = T[0] + Green(kUniversalChance[q]) + T[1] + Green(kUniversalFactor[q]) + T[2] + " 300 " + T[3];
                written = true;
            }
            break;
        case TypeBaff::SellFood:
            // No text is needed: OpenChooseDishPanel hands such a dish to baffTimer without
            // opening the panel.
            break;
    }
    // Where no table applies, the label keeps its former text instead of being blanked.
    if (written) Description->text = text;
    // Comes after the text is set, because the fitter has to measure the new description to give
    // the right panel its height.
    engine_.Tasks().Start(this, Timer("RefreshDescription", 0.0f));
}

}  // namespace wd
