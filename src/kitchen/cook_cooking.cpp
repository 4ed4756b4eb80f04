// Cooking one dish: the confirm panel, the pot, the sweeping arrow, the
// result, and the kitchen's timed steps. Also the purchases started from a
// need card.
#include <stdexcept>
#include <string>

#include "buffs/baff_cook_controller.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_browse.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "wish/my_money.h"
#include "wish/amount.h"

namespace wd {

namespace {

using Sound = CookSoundController::SoundType;

// Ingredient points earned by every cooking, whatever its quality.
constexpr int kPointsPerCooking = 5;

// The arrow starts this long after the pot's step begins, so the pot clip
// can finish first.
constexpr double kArrowDelaySeconds = 0.875;
constexpr float kCookSeconds = 0.166f;
constexpr float kArrowStepSeconds = 0.625f;
constexpr float kAcceptLockSeconds = 1.7f;
constexpr double kFadeSeconds = 0.333;
// One frame is enough for a clip's first pose to be written.
constexpr double kPoseSeconds = 0.001;
constexpr double kRelayoutSeconds = 0.003;
constexpr double kFadeStepSeconds = 0.1;
constexpr float kFadeStep = 0.1f;
constexpr float kSilentVolume = 0.08f;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A dish card names the dish and shows a star per rarity step, like the
// detail panel, so that the result reads without the list behind it.
void ShowNameAndStars(CookController::CookedDish& card, const CookController::Dish& dish) {
    card.NameDish->text = dish.Name;
    const std::size_t shown = static_cast<std::size_t>(StarIndex(dish.star_)) + 1;
    for (std::size_t i = 0; i < card.Stars.size(); ++i) card.Stars[i]->SetActive(i < shown);
}

// A need card's count, red while the player holds too few for one cooking.
void ShowNeed(Text& count, int held, int needed) {
    count.text = cook_browse::NeedCount(held, needed);
    count.color = held < needed ? kRed : Color::White();
}

// Whether the ingredients held cover one more cooking of `dish`.
bool CanCookAgain(const CookController::Dish& dish, const std::vector<CookController::Ingridients>& ingridients) {
    for (const CookController::NeedIngridients& need : dish.needIngridients) {
        for (const CookController::Ingridients& held : ingridients) {
            if (held.index == need.index && held.count < need.count) return false;
        }
    }
    return true;
}

const Picture* PictureOfQuality(const CookController::Sprites& sprites, int quality) {
    if (quality == kBestDish) return sprites.Delicious;
    if (quality == kGoodDish) return sprites.Common;
    return sprites.Suspicious;
}

int& CountOfQuality(CookController::CountDishes& counts, int quality) {
    if (quality == kBestDish) return counts.BestDish;
    if (quality == kGoodDish) return counts.GoodDish;
    return counts.BadDish;
}

Sound SoundOfQuality(int quality) {
    if (quality == kBestDish) return Sound::BestDish;
    if (quality == kGoodDish) return Sound::GoodDish;
    return Sound::BadDish;
}

// The list order follows the holdings, which a cooking has just changed.
void Reorder(CookController& kitchen) {
    const std::string key = kitchen.typeFiltr;
    if (kitchen.SwapInt == 1) {
        kitchen.RefreshSystemMin(key);
    } else if (kitchen.SwapInt == 0) {
        kitchen.RefreshSystemMax(key);
    }
}

// Turns `object` to `degrees` on screen, whatever its parents are turned by.
void SetScreenRotation(Object& object, float degrees) {
    const float parentTurn = object.Parent() != nullptr ? object.Parent()->WorldTransform().RotationDegrees() : 0.0f;
    object.rotation = degrees - parentTurn;
}

}  // namespace

void CookController::CookButton() {
    cookSoundController->SoundController(Sound::Cook);
    const Dish& dish = dishes[static_cast<std::size_t>(IndexFood)];
    if (!dish.Unlocked) {
        ButtonController("PurchasedPanelOpen");
        return;
    }
    if (NeedMoreIngridietns) {
        WarningPanel->SetActive(true);
        WarningText->text = TranslateText[6];
        return;
    }

    const std::string held = std::to_string(dish.countDishes.Total());
    IHaveDish->text = TranslateText[0] + "    " + held;
    IHave->text = TranslateText[0] + " " + held;

    baffCookController->DescriptionRefresh();

    BlackPanel->SetActive(true);
    AnimationOf(*BlackPanel).Play();
    engine_.Tasks().Start(this, Perehod());
    engine_.Tasks().Start(this, Timer("Cook", kCookSeconds));

    cookedDish.Dish->picture = dish.sprites.Common;
    ShowNameAndStars(cookedDish, dish);

    for (Object* zone : Zone) zone->SetActive(false);
    const std::size_t rarity = static_cast<std::size_t>(StarIndex(dish.star_));
    cookedDish.Background->picture = BgSprite[rarity];
    Zone[rarity]->SetActive(true);
    SetScreenRotation(*Zone[rarity], dish.Rotate);

    for (std::size_t p = 0; p < IngridientsKotel.size(); ++p) {
        IngridientsKotel[p]->SetActive(false);
        ConfirmMenuIngridientsCard[p].Card->SetActive(false);
    }
    for (std::size_t j = 0; j < dish.needIngridients.size(); ++j) {
        const NeedIngridients& need = dish.needIngridients[j];
        IngridientsCard& card = ConfirmMenuIngridientsCard[j];
        IngridientsKotel[j]->SetActive(true);
        card.Card->SetActive(true);
        for (const Ingridients& ingridient : ingridients) {
            if (ingridient.index != need.index) continue;
            SetPicture(*IngridientsKotel[j], ingridient.Image);
            card.IngridientImage->picture = ingridient.Image;
            card.Count->text = cook_browse::NeedCount(ingridient.count, need.count);
        }
    }

    // Offer another bonus character only when this one does nothing for
    // the dish and a usable one exists.
    const CharacterBonus& bonus = characterBonus[static_cast<std::size_t>(IndexCharacterBonus)];
    if (!bonus.Available && baffCookController->charactersUnlocked && baffCookController->IHaveAvaibleCharacter) {
        SwitchCharacterBaff->SetActive(true);
        AnimationOf(*SwitchCharacterBaff).Play();
    } else {
        SwitchCharacterBaff->SetActive(false);
    }
    baffCookController->DescriptionBaff->text = bonus.BaffDescription->text;
}

void CookController::LastCookButton() {
    cookSoundController->SoundController(Sound::Click);
    UpperPanels->SetActive(true);
    CloseButton->SetActive(false);
    LeftPanel->SetActive(false);
    RightPanel->SetActive(false);
    CookFoodButton->SetActive(false);
    IngridientsPanel->SetActive(true);
    PlayClip(*KitchenScreen, "KotelAnim");
    // The arrow cannot be stopped before it moves.
    SetButtonEnabled(*ButtonCook, false);
    engine_.Tasks().Start(this, Timer("CookAnimationPlay", kArrowStepSeconds));
}

void CookController::Stop() {
    engine_.Tasks().Start(this, MinusSound());
    cookSoundController->CookSource->Stop();
    // Whoever stops first, the player or the automatic stop, stops alone.
    engine_.Tasks().StopAll(baffCookController);

    SetButtonEnabled(*DishAcceptButton, false);
    engine_.Tasks().Start(this, Timer("AcceptButtonEnabled", kAcceptLockSeconds));

    Dish& dish = dishes[static_cast<std::size_t>(IndexFood)];
    for (std::size_t i = 0; i < dish.needIngridients.size(); ++i) {
        const NeedIngridients& need = dish.needIngridients[i];
        for (Ingridients& ingridient : ingridients) {
            if (ingridient.index != need.index) continue;
            ingridient.count -= need.count;
            ShowNeed(*ingridientsCard[i].Count, ingridient.count, need.count);
            if (ingridient.count < need.count) NeedMoreIngridietns = true;
        }
    }

    // The arrow stays where it stopped.
    AnimationOf(*KitchenScreen).Stop();
    DishCooked->SetActive(true);
    AnimationOf(*DishCooked).Play();

    const std::size_t rarity = static_cast<std::size_t>(StarIndex(dish.star_));
    const std::size_t buff = static_cast<std::size_t>(BuffIndex(dish.typeBaff_));
    for (std::size_t card = 0; card < 2; ++card) {
        DishReceived[card].Background->picture = BigBGSprite[rarity];
        DishReceived[card].Type->picture = TypeDish[buff];
        ShowNameAndStars(DishReceived[card], dish);
    }

    // Best wins where a Best zone lies inside a Good one.
    const int quality = Best ? kBestDish : (Good ? kGoodDish : kBadDish);
    DishReceived[0].Dish->picture = PictureOfQuality(dish.sprites, quality);
    SetPicture(*IndicatorIcon, LvlIcons[static_cast<std::size_t>(quality)]);
    IndicatorText->text = TranslateCookResult[static_cast<std::size_t>(quality)];
    RaiseAmount(CountOfQuality(dish.countDishes, quality), 1);
    cookSoundController->SoundController(SoundOfQuality(quality));

    baffCookController->BonusController();

    RaiseAmount(myMoney->IngridientsMoney, kPointsPerCooking);
    myMoney->UpdateInfo();

    Reorder(*this);
}

void CookController::CloseDishCookedPanel() {
    const bool again = CanCookAgain(dishes[static_cast<std::size_t>(IndexFood)], ingridients);

    BlackPanel->SetActive(true);
    UpperPanels->SetActive(false);
    AnimationOf(*BlackPanel).Play();
    engine_.Tasks().Start(this, Perehod());

    if (!again) {
        engine_.Tasks().Start(this, Timer("DishCookedPanelClose", kCookSeconds));
        return;
    }
    // Started before CookButton's "Cook" step, which falls due at the same
    // moment and must come second to leave the confirm panel shown.
    engine_.Tasks().Start(this, Timer("AgainCookingPanel", kCookSeconds));
    CookButton();
}

Task CookController::Timer(std::string type, float time) {
    co_await Wait{static_cast<double>(time)};
    if (type == "Cook") {
        StartPanel->SetActive(false);
        ConfirmDish->SetActive(true);
        cookSoundController->SoundController(Sound::KotelDrop);
        cookSoundController->FryingSource->Play();
    } else if (type == "CookAnimationPlay") {
        co_await Wait{kArrowDelaySeconds};
        SetButtonEnabled(*ButtonCook, true);
        PlayClip(*KitchenScreen, "CookArrowAnimation");
        cookSoundController->TimerSound->SetVolume(1.0f);
        cookSoundController->TimerSound->Play();
        cookSoundController->FryingSource->Stop();
        engine_.Tasks().Start(baffCookController, baffCookController->AutoStopCooking());
    } else if (type == "DishCookedPanelClose" || type == "AgainCookingPanel") {
        DishCooked->SetActive(false);
        IngridientsPanel->SetActive(false);
        ConfirmDish->SetActive(false);
        LeftPanel->SetActive(true);
        RightPanel->SetActive(true);
        CookFoodButton->SetActive(true);
        // Cooking again goes straight back to the confirm panel.
        if (type == "DishCookedPanelClose") StartPanel->SetActive(true);
        CloseButton->SetActive(true);
        engine_.Tasks().Start(this, AnimationRefresh());
    } else if (type == "FilterClose") {
        FilterPanel->SetActive(false);
    } else if (type == "CloseChooseCharacterPanel") {
        ChooseCharacterPanel->SetActive(false);
    } else if (type == "RefreshDescription") {
        // Letting go of the height and taking it again makes the fitter
        // measure the new description.
        FitterOf(*RightPanelContent).verticalFit = SizeFitter::Fit::Unconstrained;
        co_await Wait{kRelayoutSeconds};
        FitterOf(*RightPanelContent).verticalFit = SizeFitter::Fit::PreferredSize;
    } else if (type == "AcceptButtonEnabled") {
        SetButtonEnabled(*DishAcceptButton, true);
    }
}

Task CookController::Perehod() {
    co_await Wait{kFadeSeconds};
    BlackPanel->SetActive(false);
}

Task CookController::AnimationRefresh() {
    // Playing a clip writes its first pose; stopping keeps it there.
    PlayClip(*KitchenScreen, "KotelAnim");
    co_await Wait{kPoseSeconds};
    AnimationOf(*KitchenScreen).Stop();
    PlayClip(*KitchenScreen, "CookArrowAnimation");
    co_await Wait{kPoseSeconds};
    AnimationOf(*KitchenScreen).Stop();
}

Task CookController::MinusSound() {
    // Never stopped: the next arrow raises the volume again.
    while (cookSoundController->TimerSound->volume > kSilentVolume) {
        co_await Wait{kFadeStepSeconds};
        SoundSource& ticking = *cookSoundController->TimerSound;
        ticking.SetVolume(ticking.volume - kFadeStep);
    }
}

void CookController::MiniButtons(int id) {
    const std::size_t card = static_cast<std::size_t>(id);
    if (PanelType == TypeBuyPanel::Recepts) {
        buyCookPanel->OpenPanel(ReceptCard[card].id);
    } else if (PanelType == TypeBuyPanel::Ingridients) {
        buyCookPanel->OpenPanel(ingridientsCard[card].id);
    }
    cookSoundController->SoundController(Sound::OpenFirst);
}

}  // namespace wd
