/*
 * Runs the timed buffs that dishes give. ButtonController turns the chosen dish's type, rarity and
 * quality into table values and passes them to a Begin method, which records the buff's share,
 * adds it to the wish or the income, and starts a countdown task. Countdown lowers the seconds and
 * the bar once a second while Pause is off, and End takes the share back. Each countdown kind has
 * its own seconds, step, bar and task slot, found through the lookup methods near the end. Renew
 * has to come before Launch, which uses up the task that Renew stores.
 */
#include "buffs/baff_timer.h"

#include <string>
#include <vector>

#include "kitchen/cook_controller.h"
#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "records/collection.h"
#include "platform/store.h"
#include "platform/widget_steps.h"
#include "shop/banners.h"
#include "wish/my_money.h"
#include "wish/wish.h"
#include "wish/amount.h"

namespace wd {

namespace {

constexpr double kTickSeconds = 1.0;

// The enum value doubles as the column of the tables below: Best 0, Good 1, Bad 2. Reordering
// RareDish would silently pick other columns.
int QualityIndex(BaffTimer::RareDish quality) { return static_cast<int>(quality); }

// What a dish applies, by rarity One..Four and RareDish Best, Good, Bad.
constexpr int kChanceUnits[4][3] = {{3, 2, 1}, {20, 15, 10}, {40, 30, 20}, {70, 60, 50}};
// The duration depends on rarity alone and serves both chance-up and passive income. A dish of
// rarity Three lasts 120 seconds at any quality.
constexpr int kChanceSeconds[4] = {60, 90, 120, 180};
constexpr float kIncomePlus[4][3] = {{0.3f, 0.2f, 0.1f}, {0.5f, 0.4f, 0.3f}, {0.7f, 0.6f, 0.5f}, {1.2f, 1.1f, 1.0f}};
constexpr int kStopSeconds[4][3] = {{20, 15, 10}, {45, 35, 25}, {60, 50, 40}, {90, 80, 70}};
// OpenSwitch draws this many different banners and leaves out the current one, so the largest
// value, 9, needs at least ten entries in switchBannerButtons.
constexpr int kSwitchOffers[4][3] = {{3, 2, 1}, {5, 4, 3}, {7, 6, 5}, {9, 8, 7}};
// Rarity Five: the combined buff, and a chance-up dish as its description
// announces (8 %, 10 %, 12 % for 300 seconds).
constexpr int kFiveUnits[3] = {120, 100, 80};
constexpr float kFivePlus[3] = {1.8f, 1.5f, 1.2f};
constexpr int kFiveSeconds = 300;
// After a banner switch is applied, ButtonController refuses to open another until this time has
// run down.
constexpr int kSwitchCooldownSeconds = 300;

}  // namespace

BaffTimer::BaffTimer(Engine& engine) : engine_(engine) {}

// SellFood is left out because its dish is sold on the spot and needs no countdown.
void BaffTimer::SceneCreated() {
    for (TypeBaff kind : {TypeBaff::ChanceUp, TypeBaff::PassiveFactor, TypeBaff::BannerRefresh,
                          TypeBaff::StopBannerTimer, TypeBaff::Universal}) {
        MetodOf(kind).created.emplace(Countdown(kind));
    }
}

Task BaffTimer::ChanceUp() { return Countdown(TypeBaff::ChanceUp); }
Task BaffTimer::PassiveFactor() { return Countdown(TypeBaff::PassiveFactor); }
Task BaffTimer::BannerRefresh() { return Countdown(TypeBaff::BannerRefresh); }
Task BaffTimer::StopBannerTimer() { return Countdown(TypeBaff::StopBannerTimer); }
Task BaffTimer::Universal() { return Countdown(TypeBaff::Universal); }

// One coroutine serves all kinds, and the share of a buff must be in place before it starts,
// because its first act is to refresh what the player sees. With 0 seconds it goes straight to End
// without waiting.
Task BaffTimer::Countdown(TypeBaff kind) {
    // What the buff changes shows at once: the five-star threshold of the
    // next wish and the income display.
    if (kind == TypeBaff::ChanceUp || kind == TypeBaff::Universal) wish->RefreshProcent();
    if (kind == TypeBaff::PassiveFactor || kind == TypeBaff::Universal) collection->PlusAurelites();

    // This is a reference to the member, so a new value written during a wait is picked up at the
    // next pass.
    int& seconds = SecondsOf(kind);
    while (seconds > 0) {
        // A second that began unpaused is counted even if the kitchen
        // opened during it.
        if (!Pause) {
            co_await Wait(kTickSeconds);
            --seconds;
            // The step is 1 divided by the duration: with 60 seconds each tick takes 1/60, and
            // after 30 ticks the bar stands at about one half.
            FillOf(kind).GetImage()->fillAmount -= StepOf(kind);
        } else {
            // Waiting while paused keeps the task alive without using up the buff. Pause is looked
            // at again after each such second, so counting resumes at most about a second after it
            // is cleared.
            co_await Wait(kTickSeconds);
        }
    }
    End(kind);
}

// Called by the countdown itself as its last step, so the handle is simply dropped and not
// stopped. Chance-up and universal each subtract only their own share: with 20 and 120 units in
// BonusLegendary, the end of chance-up leaves 120.
void BaffTimer::End(TypeBaff kind) {
    MetodOf(kind).running = {};
    switch (kind) {
        case TypeBaff::ChanceUp:
            wish->BonusLegendary -= BonusLegendaryChanceUp;
            BonusLegendaryChanceUp = 0;
            break;
        case TypeBaff::PassiveFactor:
            PlusPassiveFactor = 0.0f;
            RefreshIncomeFactor();
            collection->PlusAurelites();
            break;
        case TypeBaff::StopBannerTimer:
            // The banner countdown runs again from where it stood; in the
            // kitchen, leaving it starts the countdown (the seconds are 0 now).
            if (!Pause) {
                banners->ButtonController("StopTimer");
                banners->ButtonController("StartTimer");
            }
            break;
        case TypeBaff::Universal:
            wish->BonusLegendary -= BonusLegendaryUniversal;
            BonusLegendaryUniversal = 0;
            BonusPassiveFactorUniversal = 0.0f;
            RefreshIncomeFactor();
            // Takes back what "UniversalGive" added, if the recorded dish was of rarity Five, and
            // refreshes the income display in either case.
            UniversalBaff("UniversalClear");
            break;
        // These two add nothing to the wish or the income, so there is nothing to take back.
        case TypeBaff::BannerRefresh:
        case TypeBaff::SellFood:
            break;
    }
    // The seconds of the ending buff have reached 0 by now, so the panel stays only if another
    // buff still has time left.
    UpdateBlackPanel();
    FillOf(kind).SetActive(false);
}

// The panel is shared by all the bars. It is worked out from the seconds and not from the bars, so
// it has to be called after the seconds change.
void BaffTimer::UpdateBlackPanel() {
    const bool any = ChanceUpSeconds > 0 || PassiveFactorSeconds > 0 || BannerRefreshSeconds > 0 ||
                     SellFoodSeconds > 0 || StopBannerTimerSeconds > 0 || UniversalSeconds > 0;
    BlackPanel->SetActive(any);
}

// The factor is rebuilt from its parts each time instead of being raised and lowered. Buffs can
// therefore begin and end in any order: additions of 0.5 and 1.5 give the base plus 2.0, and
// clearing the 1.5 leaves the base plus 0.5.
void BaffTimer::RefreshIncomeFactor() {
    // Zero additions leave the base exactly; the sum is single-precision,
    // as the income is.
    const float added = PlusPassiveFactor + BonusPassiveFactorUniversal + givenFactor_;
    collection->Bonus = kBaseIncomeFactor + added;
}

void BaffTimer::UniversalBaff(const std::string& type) {
    if (type == "UniversalGive") {
        const Star star = cookController->dishes[cookController->IndexFood].star_;
        // The cast takes the number of one enum into another, so UniversalStar must keep the
        // numbering that StarIndex returns. The rarity is recorded even when it is not Five,
        // because "UniversalClear" tests it.
        UniversalStar_ = static_cast<UniversalStar>(StarIndex(star));
        if (star != Star::Five) return;
        wish->Legendary += kGiveLegendary[QualityIndex(rareDish_)];
        givenFactor_ = kGiveFactor[QualityIndex(rareDish_)];
        RefreshIncomeFactor();
        // The quality is kept apart from rareDish_, which changes with the next dish chosen.
        // "UniversalClear" can then subtract the same table entry that was added here.
        UniversalRareDish_ = rareDish_;
    } else if (type == "UniversalClear") {
        if (UniversalStar_ == UniversalStar::Five) {
            wish->Legendary -= kGiveLegendary[QualityIndex(UniversalRareDish_)];
            givenFactor_ = 0.0f;
            RefreshIncomeFactor();
        }
        collection->PlusAurelites();
    }
}

// Starts a 60-second chance-up countdown without touching BonusLegendaryChanceUp, so it exercises
// the timer and not the bonus.
void BaffTimer::Test() {
    ChanceUpSeconds = 60;
    ChanceUpFill->GetImage()->fillAmount = 1.0f;
    ChanceUpSecondsMinus = 1.0f / 60.0f;
    // A running countdown is not stopped; the stored one starts beside it.
    if (!ChanceUpMetod.created) ChanceUpMetod.created.emplace(ChanceUp());
    Launch(TypeBaff::ChanceUp);
}

// Stopping the task skips End, so the seconds, the bar and the bonus share stay as they are. The
// next BeginChanceUp replaces the share.
void BaffTimer::TestTwo() {
    engine_.Tasks().Stop(ChanceUpMetod.running);
    ChanceUpMetod.running = {};
}

// The stopped countdown never reaches End, so whoever renews a buff must replace its old share.
// The new task is only stored here; Launch starts it.
void BaffTimer::Renew(TypeBaff kind) {
    Metod& metod = MetodOf(kind);
    engine_.Tasks().Stop(metod.running);
    metod.running = {};
    metod.created.emplace(Countdown(kind));
}

// A stored task must exist, since it is dereferenced without a test. It is moved out and the slot
// emptied, so a second Launch needs another Renew first.
void BaffTimer::Launch(TypeBaff kind) {
    Metod& metod = MetodOf(kind);
    Task task = std::move(*metod.created);
    metod.created.reset();
    // The task runs up to its first wait inside Start. If it ends there, End has already cleared
    // the handle, and storing this one afterwards would leave a finished task marked as running.
    const TaskHandle handle = engine_.Tasks().Start(this, std::move(task));
    // A countdown of 0 seconds ends while it starts and leaves no handle.
    if (engine_.Tasks().IsRunning(handle)) metod.running = handle;
}

// The panel is switched on directly because some callers set the seconds only after this call, so
// UpdateBlackPanel could still find all of them at 0.
void BaffTimer::ShowBar(TypeBaff kind) {
    Object& bar = FillOf(kind);
    bar.SetActive(true);
    bar.GetImage()->fillAmount = 1.0f;
    BlackPanel->SetActive(true);
}

// A new dish replaces the running buff and does not add to it. If BonusLegendary is 140 with an
// old share of 20, a dish of 40 units makes it 120 and then 160. The seconds start afresh and must
// be above 0, as they are divided by. All this comes before Launch, whose countdown refreshes the
// wish at once.
void BaffTimer::BeginChanceUp(int units, int seconds) {
    Renew(TypeBaff::ChanceUp);
    wish->BonusLegendary -= BonusLegendaryChanceUp;
    BonusLegendaryChanceUp = units;
    ChanceUpSeconds = seconds;
    ChanceUpSecondsMinus = 1.0f / static_cast<float>(seconds);
    wish->BonusLegendary += BonusLegendaryChanceUp;
    ShowBar(TypeBaff::ChanceUp);
    Launch(TypeBaff::ChanceUp);
}

// No old share has to be subtracted here: overwriting PlusPassiveFactor and rebuilding the factor
// drops the previous value.
void BaffTimer::BeginPassiveFactor(float plus, int seconds) {
    Renew(TypeBaff::PassiveFactor);
    PlusPassiveFactor = plus;
    RefreshIncomeFactor();
    PassiveFactorSeconds = seconds;
    PassiveFactorSecondsMinus = 1.0f / static_cast<float>(seconds);
    ShowBar(TypeBaff::PassiveFactor);
    Launch(TypeBaff::PassiveFactor);
}

// The banner countdown is halted before the buff starts; End sets it going again, or leaves that
// to the moment the kitchen is left.
void BaffTimer::BeginStopBannerTimer(int seconds) {
    ShowBar(TypeBaff::StopBannerTimer);
    Renew(TypeBaff::StopBannerTimer);
    banners->ButtonController("StopTimer");
    StopBannerTimerSeconds = seconds;
    StopBannerTimerSecondsMinus = 1.0f / static_cast<float>(seconds);
    Launch(TypeBaff::StopBannerTimer);
}

// Combines the chance and income effects under shares of their own, so it can run beside the
// single buffs, and each can end without disturbing the other.
void BaffTimer::BeginUniversal(int units, float plus, int seconds) {
    ShowBar(TypeBaff::Universal);
    Renew(TypeBaff::Universal);
    wish->BonusLegendary -= BonusLegendaryUniversal;
    BonusLegendaryUniversal = units;
    BonusPassiveFactorUniversal = plus;
    UniversalSeconds = seconds;
    wish->BonusLegendary += BonusLegendaryUniversal;
    RefreshIncomeFactor();
    UniversalSecondsMinus = 1.0f / static_cast<float>(seconds);
    Launch(TypeBaff::Universal);
}

// Changes no bonus. The countdown serves as a cooldown: while its seconds are above 0,
// ButtonController shows a warning in place of the banner choice.
void BaffTimer::BeginBannerRefresh(int seconds) {
    ShowBar(TypeBaff::BannerRefresh);
    Renew(TypeBaff::BannerRefresh);
    BannerRefreshSeconds = seconds;
    BannerRefreshSecondsMinus = 1.0f / static_cast<float>(seconds);
    Launch(TypeBaff::BannerRefresh);
}

// The buttons run opposite to the enum: 0 gives Bad, 1 Good and 2 Best. Any other number keeps the
// previous quality.
void BaffTimer::ApplyButton(int a) {
    if (a >= 0 && a <= 2) rareDish_ = static_cast<RareDish>(2 - a);
}

void BaffTimer::ButtonController() {
    CookController& kitchen = *cookController;
    CookController::Dish& dish = kitchen.dishes[kitchen.IndexFood];
    kitchen.ChooseDishPanel->SetActive(false);
    const int q = QualityIndex(rareDish_);
    const bool five = dish.star_ == Star::Five;
    // The rarity tables have four rows, so Five uses row 0 to keep the index in range, and
    // chance-up reads its own Five table. A chance-up dish of rarity Two and quality Good reads
    // row 1, column 1: 15 units for 90 seconds.
    const std::size_t r = five ? 0 : static_cast<std::size_t>(StarIndex(dish.star_));
    switch (dish.typeBaff_) {
        case TypeBaff::ChanceUp:
            if (five) {
                BeginChanceUp(kFiveUnits[q], kFiveSeconds);
            } else {
                BeginChanceUp(kChanceUnits[r][q], kChanceSeconds[r]);
            }
            break;
        case TypeBaff::PassiveFactor:
            BeginPassiveFactor(kIncomePlus[r][q], kChanceSeconds[r]);
            break;
        case TypeBaff::BannerRefresh:
            if (BannerRefreshSeconds < 1) {
                OpenSwitch(kSwitchOffers[r][q]);
            } else {
                kitchen.WarningPanel->SetActive(true);
                kitchen.WarningText->text = kitchen.TranslateText[11] + " " + std::to_string(BannerRefreshSeconds) +
                                            " " + kitchen.TranslateText[12];
            }
            break;
        case TypeBaff::SellFood:
            // A sale pays CostDish and clears the counts of all three qualities at once, which is
            // why SellFood is left out of the single decrement below.
            RaiseAmount(myMoney->Aurelites, kitchen.CostDish);
            dish.countDishes = {};
            myMoney->UpdateInfo();
            break;
        case TypeBaff::StopBannerTimer:
            BeginStopBannerTimer(kStopSeconds[r][q]);
            break;
        case TypeBaff::Universal:
            // Universal dishes read the Five tables by quality alone, whatever rarity they carry.
            BeginUniversal(kFiveUnits[q], kFivePlus[q], kFiveSeconds);
            break;
    }
    if (dish.typeBaff_ != TypeBaff::SellFood) {
        // The chosen quality must be in stock, since the count is lowered without a test. The
        // reference makes the decrement reach the dish itself.
        int& count = rareDish_ == RareDish::Best   ? dish.countDishes.BestDish
                     : rareDish_ == RareDish::Good ? dish.countDishes.GoodDish
                                                   : dish.countDishes.BadDish;
        --count;
    }
    kitchen.ButtonController("MyFood");
}

// Offers a random set of banners to switch to. The position in switchBannerButtons is compared
// with BannerNumber, so the list must follow the same numbering as the banners.
void BaffTimer::OpenSwitch(int offers) {
    for (SwitchBannerButton& entry : switchBannerButtons) {
        entry.CardsSwitch->SetActive(false);
        entry.SeparationLane->SetActive(false);
    }
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(switchBannerButtons.size()); ++i) {
        if (i != banners->BannerNumber) candidates.push_back(i);
    }
    for (int n = 0; n < offers; ++n) {
        // Both ends of Range can be drawn, hence the - 1. An index drawn is erased below, so no
        // banner is offered twice: from {0, 2, 3}, r = 1 offers 2 and leaves {0, 3}.
        const int r = engine_.Rng().Range(0, static_cast<int>(candidates.size()) - 1);
        SwitchBannerButton& entry = switchBannerButtons[static_cast<std::size_t>(candidates[static_cast<std::size_t>(r)])];
        entry.CardsSwitch->SetActive(true);
        entry.SeparationLane->SetActive(true);
        candidates.erase(candidates.begin() + r);
    }
    // The first visible child is selected in advance, so a choice from this offer stands before
    // the player clicks. The order is that of the content panel, not of the draw.
    for (int i = 0; i < ChooseBannerContent->ChildCount(); ++i) {
        Object* child = ChooseBannerContent->Child(i);
        if (child->ActiveSelf()) {
            SelectChooseBanner(*child);
            break;
        }
    }
    PanelController("OpenSwitchBannersPanel");
}

// With a language other than "en" or "ru" the previous pictures stay. The chosen list needs at
// least as many pictures as there are BannerImages.
void BaffTimer::ShowPreview(const SwitchBannerButton& entry) {
    const std::string language = engine_.Store().GetString("SelectedLanguage_");
    if (language != "en" && language != "ru") return;
    const std::vector<const Picture*>& pictures = language == "en" ? entry.EnBanners : entry.RuBanners;
    for (std::size_t i = 0; i < BannerImages.size(); ++i) BannerImages[i]->picture = pictures[i];
}

// The last choice is put back to its inactive pictures before the new one is lit, so picking the
// same card again ends with it lit. The entry is found by object name; if none matches, both
// indexes stay and no card is lit.
void BaffTimer::SelectChooseBanner(const Object& card) {
    SwitchBannerButton& last = switchBannerButtons[static_cast<std::size_t>(LastChoosedBanner)];
    ShowPreview(last);
    for (std::size_t i = 0; i < last.Cards.size(); ++i) last.Cards[i]->picture = last.NotActive[i];
    for (std::size_t i = 0; i < switchBannerButtons.size(); ++i) {
        SwitchBannerButton& entry = switchBannerButtons[i];
        if (entry.CardsSwitch->Name() != card.Name()) continue;
        LastChoosedBanner = static_cast<int>(i);
        ChooseBanner = static_cast<int>(i);
        for (std::size_t j = 0; j < entry.Cards.size(); ++j) entry.Cards[j]->picture = entry.ActiveCard[j];
        ShowPreview(entry);
    }
}

void BaffTimer::PanelController(const std::string& type) {
    if (type == "OpenSwitchBannersPanel") {
        cookController->StartPanel->SetActive(false);
        SwitchPanel->SetActive(true);
    } else if (type == "CloseSwitchBannersPanel") {
        cookController->StartPanel->SetActive(true);
        SwitchPanel->SetActive(false);
    }
}

// "Apply" carries out the switch to ChooseBanner and returns to the main screen; "Close" only
// hides the cooldown bar. Other text does nothing.
void BaffTimer::SwapBannerController(const std::string& type) {
    if (type == "Apply") {
        BannerRefreshFill->SetActive(true);
        BlackPanel->SetActive(true);
        wd::ButtonController& menu = *buttonController;
        menu.CanvasMenu[menu::kKitchenScreen]->SetActive(false);
        menu.CanvasMenu[menu::kMainScreen]->SetActive(true);
        Renew(TypeBaff::BannerRefresh);
        BannerRefreshSeconds = kSwitchCooldownSeconds;
        BannerRefreshSecondsMinus = 1.0f / static_cast<float>(kSwitchCooldownSeconds);
        BannerRefreshFill->GetImage()->fillAmount = 1.0f;
        // The order matters: the countdown is stopped, set back to kSetSeconds and given its new
        // banner number before it may start again, so the new banner begins with the full time.
        banners->ButtonController("StopTimer");
        banners->TimerInt = Banners::kSetSeconds;
        banners->BannerNumber = ChooseBanner;
        // A running stop-banner-timer buff starts the countdown when it ends.
        if (StopBannerTimerSeconds <= 0) banners->ButtonController("StartTimer");
        Launch(TypeBaff::BannerRefresh);
        banners->SelectBanner(0);
        // The flag is shared by all the countdowns, so those waiting in the kitchen begin to count
        // again too.
        Pause = false;
        menu.VideoBackGround->Play();
        collection->ButtonController("StartTimer");
    } else if (type == "Close") {
        BannerRefreshFill->SetActive(false);
    }
}

// SellFood has no slot and falls through to the universal one. A countdown for it would therefore
// take over the universal buff's task.
BaffTimer::Metod& BaffTimer::MetodOf(TypeBaff kind) {
    switch (kind) {
        case TypeBaff::ChanceUp: return ChanceUpMetod;
        case TypeBaff::PassiveFactor: return PassiveFactorMetod;
        case TypeBaff::BannerRefresh: return BannerRefreshMetod;
        case TypeBaff::StopBannerTimer: return StopBannerTimerMetod;
        case TypeBaff::Universal:
        case TypeBaff::SellFood: break;
    }
    return UniversalMetod;
}

// Returns the member itself and not a copy, as Countdown keeps the reference across its waits and
// writes through it.
int& BaffTimer::SecondsOf(TypeBaff kind) {
    switch (kind) {
        case TypeBaff::ChanceUp: return ChanceUpSeconds;
        case TypeBaff::PassiveFactor: return PassiveFactorSeconds;
        case TypeBaff::BannerRefresh: return BannerRefreshSeconds;
        case TypeBaff::SellFood: return SellFoodSeconds;
        case TypeBaff::StopBannerTimer: return StopBannerTimerSeconds;
        case TypeBaff::Universal: break;
    }
    return UniversalSeconds;
}

float& BaffTimer::StepOf(TypeBaff kind) {
    switch (kind) {
        case TypeBaff::ChanceUp: return ChanceUpSecondsMinus;
        case TypeBaff::PassiveFactor: return PassiveFactorSecondsMinus;
        case TypeBaff::BannerRefresh: return BannerRefreshSecondsMinus;
        case TypeBaff::SellFood: return SellFoodSecondsMinus;
        case TypeBaff::StopBannerTimer: return StopBannerTimerSecondsMinus;
        case TypeBaff::Universal: break;
    }
    return UniversalSecondsMinus;
}

Object& BaffTimer::FillOf(TypeBaff kind) {
    switch (kind) {
        case TypeBaff::ChanceUp: return *ChanceUpFill;
        case TypeBaff::PassiveFactor: return *PassiveFactorFill;
        case TypeBaff::BannerRefresh: return *BannerRefreshFill;
        case TypeBaff::SellFood: return *SellFoodFill;
        case TypeBaff::StopBannerTimer: return *StopBannerTimerFill;
        case TypeBaff::Universal: break;
    }
    return *UniversalFill;
}

// The closures registered here read and write this object directly, so it must live as long as the
// console can use them.
void BaffTimer::Register(Automation& console) {
    const std::string name = "BaffTimer";
    using Args = std::vector<std::string>;
    console.BoolField(name, "Pause", Pause);
    console.IntField(name, "BonusLegendaryChanceUp", BonusLegendaryChanceUp);
    console.IntField(name, "BonusLegendaryUniversal", BonusLegendaryUniversal);
    console.FloatField(name, "BonusPassiveFactorUniversal", BonusPassiveFactorUniversal);
    console.FloatField(name, "PlusPassiveFactor", PlusPassiveFactor);
    console.IntField(name, "ChanceUpSeconds", ChanceUpSeconds);
    console.IntField(name, "PassiveFactorSeconds", PassiveFactorSeconds);
    console.IntField(name, "BannerRefreshSeconds", BannerRefreshSeconds);
    console.IntField(name, "SellFoodSeconds", SellFoodSeconds);
    console.IntField(name, "StopBannerTimerSeconds", StopBannerTimerSeconds);
    console.IntField(name, "UniversalSeconds", UniversalSeconds);
    console.FloatField(name, "ChanceUpSecondsMinus", ChanceUpSecondsMinus);
    console.FloatField(name, "PassiveFactorSecondsMinus", PassiveFactorSecondsMinus);
    console.FloatField(name, "BannerRefreshSecondsMinus", BannerRefreshSecondsMinus);
    console.FloatField(name, "SellFoodSecondsMinus", SellFoodSecondsMinus);
    console.FloatField(name, "StopBannerTimerSecondsMinus", StopBannerTimerSecondsMinus);
    console.FloatField(name, "UniversalSecondsMinus", UniversalSecondsMinus);
    console.IntField(name, "LastChoosedBanner", LastChoosedBanner);
    console.IntField(name, "ChooseBanner", ChooseBanner);
    // The inner functions capture the member behind value, not the helper's parameter, so they
    // stay valid after the helper returns. The range is tested before the cast, because the value
    // later serves as a table column.
    const auto quality = [&](const char* field, RareDish& value) {
        console.Field(
            name, field, [&value] { return Json(QualityIndex(value)); },
            [&value](const Json& j) {
                const int index = j.get<int>();
                if (index < 0 || index > 2) throw AutomationError("a quality is 0 (Best), 1 (Good) or 2 (Bad)");
                value = static_cast<RareDish>(index);
            });
    };
    quality("rareDish_", rareDish_);
    quality("UniversalRareDish_", UniversalRareDish_);
    console.Field(name, "UniversalStar_", [this] { return Json(static_cast<int>(UniversalStar_)); });
    // Which indicators show, and how full they are.
    const auto bar = [&](const char* field, Object* const& fill) {
        console.Field(name, field, [&fill] {
            return Json{{"shown", fill->ActiveSelf()}, {"fill", fill->GetImage()->fillAmount}};
        });
    };
    bar("ChanceUpFill", ChanceUpFill);
    bar("PassiveFactorFill", PassiveFactorFill);
    bar("BannerRefreshFill", BannerRefreshFill);
    bar("SellFoodFill", SellFoodFill);
    bar("StopBannerTimerFill", StopBannerTimerFill);
    bar("UniversalFill", UniversalFill);
    console.Field(name, "BlackPanel", [this] { return Json(BlackPanel->ActiveSelf()); });

    console.Reference(name, "cookController", cookController, "CookController");
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "collection", collection, "Collection");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "buttonController", buttonController, "ButtonController");

    // Without an argument this passes -1, which ApplyButton ignores.
    console.Op(name, "ApplyButton", [this](const Args& args) { ApplyButton(args.empty() ? -1 : std::stoi(args[0])); });
    console.Op(name, "ButtonController", [this](const Args&) { ButtonController(); });
    console.Op(name, "SwapBannerController",
               [this](const Args& args) { SwapBannerController(args.empty() ? "" : args[0]); });
    console.Op(name, "PanelController", [this](const Args& args) { PanelController(args.empty() ? "" : args[0]); });
    // The argument is the object name of a card. Without one, or with an unknown name, nothing is
    // selected.
    console.Op(name, "SelectChooseBanner", [this](const Args& args) {
        for (const SwitchBannerButton& entry : switchBannerButtons) {
            if (!args.empty() && entry.CardsSwitch->Name() == args[0]) SelectChooseBanner(*entry.CardsSwitch);
        }
    });
    console.Field(name, "SwitchPanel", [this] { return Json(SwitchPanel->ActiveSelf()); });
    // Lists the indexes of the cards now shown, which after OpenSwitch are the banners it drew.
    console.Field(name, "offers", [this] {
        Json shown = Json::array();
        for (std::size_t i = 0; i < switchBannerButtons.size(); ++i) {
            if (switchBannerButtons[i].CardsSwitch->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    });

    console.Op(name, "UpdateBlackPanel", [this](const Args&) { UpdateBlackPanel(); });
    console.Op(name, "UniversalBaff", [this](const Args& args) { UniversalBaff(args.empty() ? "" : args[0]); });
    console.Op(name, "Test", [this](const Args&) { Test(); });
    console.Op(name, "TestTwo", [this](const Args&) { TestTwo(); });
}

}  // namespace wd
