#include "buffs/baff_timer.h"

#include <string>
#include <vector>

#include "kitchen/cook_controller.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "records/collection.h"
#include "shop/banners.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr double kTickSeconds = 1.0;

int QualityIndex(BaffTimer::RareDish quality) { return static_cast<int>(quality); }

}  // namespace

BaffTimer::BaffTimer(Engine& engine) : engine_(engine) {}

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

Task BaffTimer::Countdown(TypeBaff kind) {
    // What the buff changes shows at once: the five-star threshold of the
    // next wish and the income display.
    if (kind == TypeBaff::ChanceUp || kind == TypeBaff::Universal) wish->RefreshProcent();
    if (kind == TypeBaff::PassiveFactor || kind == TypeBaff::Universal) collection->PlusAurelites();

    int& seconds = SecondsOf(kind);
    while (seconds > 0) {
        // A second that began unpaused is counted even if the kitchen
        // opened during it.
        if (!Pause) {
            co_await Wait(kTickSeconds);
            --seconds;
            FillOf(kind).GetImage()->fillAmount -= StepOf(kind);
        } else {
            co_await Wait(kTickSeconds);
        }
    }
    End(kind);
}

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
            UniversalBaff("UniversalClear");
            break;
        case TypeBaff::BannerRefresh:
        case TypeBaff::SellFood:
            break;
    }
    UpdateBlackPanel();
    FillOf(kind).SetActive(false);
}

void BaffTimer::UpdateBlackPanel() {
    const bool any = ChanceUpSeconds > 0 || PassiveFactorSeconds > 0 || BannerRefreshSeconds > 0 ||
                     SellFoodSeconds > 0 || StopBannerTimerSeconds > 0 || UniversalSeconds > 0;
    BlackPanel->SetActive(any);
}

void BaffTimer::RefreshIncomeFactor() {
    // Zero additions leave the base exactly; the sum is single-precision,
    // as the income is.
    const float added = PlusPassiveFactor + BonusPassiveFactorUniversal + givenFactor_;
    collection->Bonus = kBaseIncomeFactor + added;
}

void BaffTimer::UniversalBaff(const std::string& type) {
    if (type == "UniversalGive") {
        const Star star = cookController->dishes[cookController->IndexFood].star_;
        UniversalStar_ = static_cast<UniversalStar>(StarIndex(star));
        if (star != Star::Five) return;
        wish->Legendary += kGiveLegendary[QualityIndex(rareDish_)];
        givenFactor_ = kGiveFactor[QualityIndex(rareDish_)];
        RefreshIncomeFactor();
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

void BaffTimer::Test() {
    ChanceUpSeconds = 60;
    ChanceUpFill->GetImage()->fillAmount = 1.0f;
    ChanceUpSecondsMinus = 1.0f / 60.0f;
    // A running countdown is not stopped; the stored one starts beside it.
    if (!ChanceUpMetod.created) ChanceUpMetod.created.emplace(ChanceUp());
    Launch(TypeBaff::ChanceUp);
}

void BaffTimer::TestTwo() {
    engine_.Tasks().Stop(ChanceUpMetod.running);
    ChanceUpMetod.running = {};
}

void BaffTimer::Renew(TypeBaff kind) {
    Metod& metod = MetodOf(kind);
    engine_.Tasks().Stop(metod.running);
    metod.running = {};
    metod.created.emplace(Countdown(kind));
}

void BaffTimer::Launch(TypeBaff kind) {
    Metod& metod = MetodOf(kind);
    Task task = std::move(*metod.created);
    metod.created.reset();
    const TaskHandle handle = engine_.Tasks().Start(this, std::move(task));
    // A countdown of 0 seconds ends while it starts and leaves no handle.
    if (engine_.Tasks().IsRunning(handle)) metod.running = handle;
}

void BaffTimer::ShowBar(TypeBaff kind) {
    Object& bar = FillOf(kind);
    bar.SetActive(true);
    bar.GetImage()->fillAmount = 1.0f;
    BlackPanel->SetActive(true);
}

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

void BaffTimer::BeginPassiveFactor(float plus, int seconds) {
    Renew(TypeBaff::PassiveFactor);
    PlusPassiveFactor = plus;
    RefreshIncomeFactor();
    PassiveFactorSeconds = seconds;
    PassiveFactorSecondsMinus = 1.0f / static_cast<float>(seconds);
    ShowBar(TypeBaff::PassiveFactor);
    Launch(TypeBaff::PassiveFactor);
}

void BaffTimer::BeginStopBannerTimer(int seconds) {
    ShowBar(TypeBaff::StopBannerTimer);
    Renew(TypeBaff::StopBannerTimer);
    banners->ButtonController("StopTimer");
    StopBannerTimerSeconds = seconds;
    StopBannerTimerSecondsMinus = 1.0f / static_cast<float>(seconds);
    Launch(TypeBaff::StopBannerTimer);
}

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

void BaffTimer::BeginBannerRefresh(int seconds) {
    ShowBar(TypeBaff::BannerRefresh);
    Renew(TypeBaff::BannerRefresh);
    BannerRefreshSeconds = seconds;
    BannerRefreshSecondsMinus = 1.0f / static_cast<float>(seconds);
    Launch(TypeBaff::BannerRefresh);
}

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

    console.Op(name, "UpdateBlackPanel", [this](const Args&) { UpdateBlackPanel(); });
    console.Op(name, "UniversalBaff", [this](const Args& args) { UniversalBaff(args.empty() ? "" : args[0]); });
    console.Op(name, "Test", [this](const Args&) { Test(); });
    console.Op(name, "TestTwo", [this](const Args&) { TestTwo(); });
}

}  // namespace wd
