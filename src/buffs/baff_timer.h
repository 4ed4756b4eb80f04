// The buffs of cooked dishes. For each kind: the seconds left, what it adds
// to the wishes' five-star chance or to the characters' income factor, a
// fill bar on the main screen that empties as the time runs out, and the
// countdown task that ends the buff and takes its addition back. Every
// countdown stands still while the kitchen is open (Pause).
//
// The amounts are taken back exactly. wish.BonusLegendary is an integer, so
// adding and subtracting each buff's own amount brings it back to where it
// stood. collection.Bonus is a single-precision factor; adding 0.1 and
// taking it back can leave 0.99999994, which would pay one Aurelite less per
// payment for good. So the factor is not added to and subtracted from: it is
// computed afresh from the additions that are running (RefreshIncomeFactor),
// and is exactly 1 once none runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kitchen/kitchen_types.h"
#include "platform/tasks.h"

namespace wd {

class Automation;
class Banners;
class ButtonController;
class Collection;
class CookController;
class Engine;
struct Image;
class MyMoney;
class Object;
class Wish;
struct Picture;

class BaffTimer {
public:
    // Quality of the dish being applied.
    enum class RareDish { Best = 0, Good = 1, Bad = 2 };
    // Rarity of the dish recorded by "UniversalGive".
    enum class UniversalStar { One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };

    // A kind's countdown: created idle when the scene is created and after
    // every start, so that there is always one to start; and the one that
    // runs, kept so that it can be stopped.
    struct Metod {
        std::optional<Task> created;
        TaskHandle running;
    };

    // One entry of the banner switch list, by banner set.
    struct SwitchBannerButton {
        Object* CardsSwitch = nullptr;  // recognised by its name
        Object* SeparationLane = nullptr;
        std::vector<Image*> Cards;
        std::vector<const Picture*> ActiveCard;
        std::vector<const Picture*> NotActive;
        std::vector<const Picture*> RuBanners;
        std::vector<const Picture*> EnBanners;
    };

    // The income factor with no buff running.
    static constexpr float kBaseIncomeFactor = 1.0f;
    // What "UniversalGive" adds for a rarity-Five dish, by RareDish.
    static constexpr int kGiveLegendary[3] = {120, 100, 80};
    static constexpr float kGiveFactor[3] = {1.8f, 1.5f, 1.2f};

    explicit BaffTimer(Engine& engine);

    int BonusLegendaryChanceUp = 0;
    int BonusLegendaryUniversal = 0;
    float BonusPassiveFactorUniversal = 0.0f;
    float PlusPassiveFactor = 0.0f;

    Metod ChanceUpMetod, PassiveFactorMetod, BannerRefreshMetod, StopBannerTimerMetod, UniversalMetod;

    // Set while the kitchen is open: every buff countdown stands still.
    bool Pause = false;
    RareDish rareDish_ = RareDish::Best;
    RareDish UniversalRareDish_ = RareDish::Best;
    UniversalStar UniversalStar_ = UniversalStar::One;

    // Seconds left of each kind (BannerRefresh: of its cooldown); 0 when idle.
    int ChanceUpSeconds = 0;
    int PassiveFactorSeconds = 0;
    int BannerRefreshSeconds = 0;
    int SellFoodSeconds = 0;
    int StopBannerTimerSeconds = 0;
    int UniversalSeconds = 0;
    // Fill step per counted second: 1 / the buff's full duration.
    float ChanceUpSecondsMinus = 0.0f;
    float PassiveFactorSecondsMinus = 0.0f;
    float BannerRefreshSecondsMinus = 0.0f;
    float SellFoodSecondsMinus = 0.0f;
    float StopBannerTimerSecondsMinus = 0.0f;
    float UniversalSecondsMinus = 0.0f;

    int LastChoosedBanner = 0;
    int ChooseBanner = 0;
    std::vector<SwitchBannerButton> switchBannerButtons;
    Object* SwitchPanel = nullptr;
    std::vector<Image*> BannerImages;
    Object* ChooseBannerContent = nullptr;

    // Shown while any buff has seconds left.
    Object* BlackPanel = nullptr;
    // The buff indicators: each object's image fill shows the share of time left.
    Object* ChanceUpFill = nullptr;
    Object* PassiveFactorFill = nullptr;
    Object* BannerRefreshFill = nullptr;
    Object* SellFoodFill = nullptr;
    Object* StopBannerTimerFill = nullptr;
    Object* UniversalFill = nullptr;

    // Linked by the scene.
    CookController* cookController = nullptr;
    Banners* banners = nullptr;
    Wish* wish = nullptr;
    Collection* collection = nullptr;
    MyMoney* myMoney = nullptr;
    wd::ButtonController* buttonController = nullptr;

    // When the scene is created: one idle countdown of each kind.
    void SceneCreated();

    // The countdown tasks of the five kinds, created, not started.
    Task ChanceUp();
    Task PassiveFactor();
    Task BannerRefresh();
    Task StopBannerTimer();
    Task Universal();

    void UpdateBlackPanel();
    // "UniversalGive" or "UniversalClear"; any other text does nothing.
    void UniversalBaff(const std::string& type);
    // Diagnostics: a 60-second chance-up countdown without an amount, and
    // stopping it.
    void Test();
    void TestTwo();

    // a: 2 Best, 1 Good, 0 Bad as the quality to apply; anything else
    // changes nothing.
    void ApplyButton(int a);
    // Applies the kitchen's current dish with quality rareDish_ (selling a
    // sale dish), uses up one copy and goes back to the my-dishes view.
    void ButtonController();
    // Highlights the switch list entry whose card is `card`.
    void SelectChooseBanner(const Object& card);
    // "OpenSwitchBannersPanel" or "CloseSwitchBannersPanel".
    void PanelController(const std::string& type);
    // "Apply": the banners jump to the highlighted set, the banner countdown
    // restarts (unless a stop-banner-timer buff holds it), the cooldown
    // begins and the main screen comes back. "Close" hides the cooldown bar.
    void SwapBannerController(const std::string& type);

    // Starting a buff in place of the running one of its kind: its task is
    // stopped without its end, its old amount taken back, the new amount
    // added and the new full duration counted down.
    void BeginChanceUp(int units, int seconds);
    void BeginPassiveFactor(float plus, int seconds);
    void BeginStopBannerTimer(int seconds);
    void BeginUniversal(int units, float plus, int seconds);
    // The banner switch's cooldown.
    void BeginBannerRefresh(int seconds);

    // collection.Bonus from the running additions (see the top of this file).
    void RefreshIncomeFactor();

    // Fields, references and operations under "BaffTimer".
    void Register(Automation& console);

private:
    Task Countdown(TypeBaff kind);
    Metod& MetodOf(TypeBaff kind);
    int& SecondsOf(TypeBaff kind);
    float& StepOf(TypeBaff kind);
    Object& FillOf(TypeBaff kind);
    // Stops the running countdown of `kind` (without its end) and creates a
    // fresh one; Launch starts that one.
    void Renew(TypeBaff kind);
    void Launch(TypeBaff kind);
    void ShowBar(TypeBaff kind);
    void End(TypeBaff kind);
    void OpenSwitch(int offers);
    void ShowPreview(const SwitchBannerButton& entry);

    Engine& engine_;
    // What "UniversalGive" added to the income factor; 0 when nothing.
    float givenFactor_ = 0.0f;
};

}  // namespace wd
