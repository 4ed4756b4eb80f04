// The kitchen. The player buys ingredients and recipes, unlocks dishes with
// recipes, cooks an unlocked dish by stopping a sweeping arrow inside the
// Good or Best zone of the dish's rarity, and later applies a cooked dish as
// a buff of the wishes or sells it.
//
// CookController owns every kitchen table (dishes, ingredients, recipes,
// character bonuses, the kitchen's texts) with the player's holdings, and
// every widget of the kitchen screen. Other controllers change its data
// directly: the saved state loads and saves the counts, the texts fill the
// names, the character bonus adds bonus dishes, the buff panel takes
// applied dishes away, the timing zones set Good and Best.
//
// Selections take an identifier (Dish::index, Ingridients::index,
// Recept::Index) and keep the matching position (IndexFood, ...); every later
// operation works on the entry at that position.
#pragma once

#include <string>
#include <vector>

#include "kitchen/kitchen_types.h"
#include "platform/geometry.h"
#include "platform/media.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"
#include "wish/amount.h"

namespace wd {

class Automation;
class BaffCookController;
class BaffTimer;
class Banners;
class ButtonController;
class BuyCookPanel;
class Collection;
class CookSoundController;
class Engine;
class InitAd;
class MyMoney;

class CookController {
public:
    // How many cooked dishes of each quality the player holds.
    struct CountDishes {
        int BestDish = 0;
        int GoodDish = 0;
        int BadDish = 0;
        int Total() const { return AddAmount(AddAmount(BestDish, GoodDish), BadDish); }
    };

    // One need of a dish: `count` of the ingredient (or recipe) whose index
    // is `index`.
    struct NeedIngridients {
        int count = 0;
        int index = 0;
    };

    // The three pictures of a dish, by quality.
    struct Sprites {
        const Picture* Suspicious = nullptr;  // Bad
        const Picture* Common = nullptr;      // Good; also the dish's ordinary picture
        const Picture* Delicious = nullptr;   // Best
    };

    struct Dish {
        std::string Name;
        CountDishes countDishes;
        std::vector<NeedIngridients> needIngridients;  // by ingredient index, for one cooking
        std::vector<NeedIngridients> needRecepts;      // by recipe Index, to unlock the dish
        Sprites sprites;
        Object* Card = nullptr;          // the dish's card in the dish list (image, opacity group)
        Object* BlackPanel = nullptr;    // the lock overlay on the card
        Object* ChoosedPanel = nullptr;  // the selection highlight on the card
        Text* NameFood = nullptr;        // the card's label: the name, or the number held
        int index = 0;
        Star star_ = Star::One;
        TypeBaff typeBaff_ = TypeBaff::ChanceUp;
        bool Unlocked = false;
        // Kept out of the filters and the ordering of the dish list.
        bool PurchaisedDish = false;
        float Rotate = 0.0f;  // degrees the dish's timing zones are turned by
    };

    struct IngridientSettings {
        Object* Card = nullptr;            // the ingredient's card in the ingredient list
        Text* NameIngridient = nullptr;    // the card's label
        int cost = 0;                      // price of one, in Aurelites
    };

    struct Ingridients {
        std::string Name;
        std::string Description;
        int count = 0;  // held
        int index = 0;
        Object* ChoosedPanel = nullptr;
        const Picture* Image = nullptr;
        IngridientSettings ingridientSettings;
        Star star_ = Star::One;
    };

    struct Recept {
        std::string Name;
        int Count = 0;  // held
        int Index = 0;  // equal to the recipe's position
        int Cost = 0;   // price of one, in typeCost_
        Object* Card = nullptr;
        Object* ChoosedPanel = nullptr;
        const Picture* IngridientImage = nullptr;
        Text* NameText = nullptr;
        Star star_ = Star::Two;
        TypeCost typeCost_ = TypeCost::Aurelites;
    };

    // A small card of one need: picture, held and needed.
    struct IngridientsCard {
        Object* Card = nullptr;  // with an image: the rarity background
        Image* IngridientImage = nullptr;
        Text* Count = nullptr;
        int id = 0;  // position in ingridients or recept of what the card shows
    };

    struct CharacterBonus {
        Object* Card = nullptr;           // its name identifies the card
        Object* ChoosedCardBG = nullptr;  // highlight of the chosen card
        Object* UpIcon = nullptr;         // with an image: marker of an available bonus
        Text* BaffDescription = nullptr;
        Text* Name = nullptr;
        TypeBaff typeBaff_ = TypeBaff::ChanceUp;
        Star star_ = Star::Four;
        int procent = 0;  // chance of a bonus dish, in percent
        int Index = 0;    // the character's Index in the collection
        bool Available = false;
        const Picture* CharacterFace = nullptr;
        const Picture* Type = nullptr;
    };

    struct CharacterCard {
        Image* Background = nullptr;
        Image* CharacterImage = nullptr;
        Text* Name = nullptr;
    };

    // A card showing one dish.
    struct CookedDish {
        Object* Card = nullptr;
        Image* Dish = nullptr;
        Image* Background = nullptr;
        Image* Type = nullptr;  // the buff-type icon
        Text* NameDish = nullptr;
        std::vector<Object*> Stars;
    };

    // One card of the quality choice.
    struct ChooseDish {
        Object* Card = nullptr;  // with an image and an opacity group
        Object* ChoosedDish = nullptr;
        Text* Count = nullptr;
        Object* RareDishText = nullptr;  // only shown or hidden
        Image* FoodImage = nullptr;
        Image* Background = nullptr;
        Image* TypeDish = nullptr;
        std::vector<Object*> Star;
    };

    // One button of the filter panel.
    struct FilterButtons {
        Object* WhiteBG = nullptr;
        Text* CountFilterDishes = nullptr;
        Text* NameFilter = nullptr;  // tinted by its colour
    };

    struct TextForbonus {
        std::vector<std::string> TextBonus;
    };

    struct TranslateBonusCharacterText {
        std::vector<std::string> Text;
    };

    explicit CookController(Engine& engine);

    // --- state -------------------------------------------------------------
    Color NotChoosedFilter = Color::Rgb(0x8A, 0x7B, 0x6A);  // name colour of the filters not chosen
    bool NeedMoreIngridietns = false;  // the selected dish lacks an ingredient for one more cooking
    bool NoSound = false;              // the next selection plays no selection sound
    bool MyFood = false;               // the my-dishes view is showing
    TypeBuyPanel PanelType = TypeBuyPanel::Ingridients;
    int IndexFood = 0;
    int IndexIngridients = 0;
    int IndexRecepts = 0;
    int SwapInt = 0;  // list order: 0 highest position first, 1 lowest first
    int IndexCharacterBonus = 0;
    int CostDish = 0;  // what selling the held dishes of the selected SellFood dish pays
    std::string typeFiltr = "AllFood";       // key of the last ordering
    std::string typeDishFilter = "AllFood";  // the chosen dish filter
    bool Good = false;  // the arrow is inside a Good zone
    bool Best = false;  // the arrow is inside a Best zone

    // --- texts (from the language file) -------------------------------------
    // 0 caption before a number held, 1 heading of the ingredient needs,
    // 2 of the recipe needs, 6 warning when ingredients are missing, 8 and 9
    // cook-button captions of a locked and an unlocked dish, 10 description
    // of an unavailable bonus, 11 and 12 the banner-refresh warning, 13 the
    // apply caption, 14 the sell caption.
    std::vector<std::string> TranslateText;
    // 0 the filter label's prefix, 1 the all-dishes filter, 2 to 7 the buff
    // types in TypeBaff order.
    std::vector<std::string> TranslateFilter;
    std::vector<std::string> TranslateCookResult;  // by quality 0 Bad, 1 Good, 2 Best
    std::vector<TranslateBonusCharacterText> CharacterBonusText;  // by TypeBaff
    std::vector<TextForbonus> textForbonus;                       // by TypeBaff

    // --- game tables ----------------------------------------------------------
    std::vector<Dish> dishes;
    std::vector<Ingridients> ingridients;
    std::vector<Recept> recept;
    std::vector<CharacterBonus> characterBonus;
    std::vector<const Picture*> TypeDish;  // buff-type icons, by TypeBaff

    // --- per-rarity presentation, by Star -----------------------------------
    std::vector<const Picture*> BgSprite;      // detail panel, confirm card, bonus card
    std::vector<const Picture*> miniBgSprite;  // need cards
    std::vector<const Picture*> BigBGSprite;   // purchase panel, result cards
    std::vector<Color> ColorForPanel;          // tint of UpperPanel
    std::vector<Object*> Stars;                // the detail panel's five stars
    std::vector<Object*> Zone;                 // the timing-zone set of each rarity
    std::vector<const Picture*> LvlIcons;      // by quality

    // --- the kitchen screen ---------------------------------------------------
    Object* KitchenScreen = nullptr;  // carries the controller; its animation player plays the pot and the arrow
    Object* BlackPanel = nullptr;     // full-screen fade, with an animation
    Object* CloseButton = nullptr;
    Object* UpperPanels = nullptr;
    Object* StartPanel = nullptr;  // the browsing view
    Object* WarningPanel = nullptr;
    Text* WarningText = nullptr;
    Object* PurchasePanel = nullptr;  // the unlock dialog, with an animation

    // Tabs: 0 normal look, 1 selected look, 2 an object whose image is
    // tinted Black while the tab is selected.
    std::vector<Object*> FoodButton;
    std::vector<Object*> IngridientsButton;
    std::vector<Object*> ReceptButton;
    std::vector<Object*> MyFoodButton;
    Color Black = Color::Rgb(0x2B, 0x1E, 0x14);

    // Lists: each holds its list content as the first child of its first
    // child of its first child.
    Object* AllFoodPanel = nullptr;
    Object* AllIngridientsPanel = nullptr;
    Object* AllReceptsPanel = nullptr;
    Object* EmptyText = nullptr;  // a text, shown when nothing is held

    // The filter panel.
    Object* FilterPanel = nullptr;  // with an animation
    Object* FilterButton = nullptr;
    Object* SwapButton = nullptr;
    Text* FilterName = nullptr;
    std::vector<FilterButtons> filterButtons;  // 0 all dishes, 1 to 6 the buff types
    Color Choosed = Color::Rgb(0xFF, 0xE3, 0xA8);
    Color NotChoosed = Color::Rgb(0xFF, 0xFF, 0xFF);

    // The detail panel.
    Object* StartMenuRightPanel = nullptr;
    Object* RightPanelContent = nullptr;  // with a vertical size fitter
    Image* FoodImage = nullptr;
    Image* Bg = nullptr;
    Image* UpperPanel = nullptr;
    Text* NameFood = nullptr;
    Text* IHave = nullptr;
    Text* Description = nullptr;
    Object* NeedText = nullptr;  // a text
    Object* NeedIngridientsContent = nullptr;
    std::vector<IngridientsCard> ingridientsCard;
    std::vector<IngridientsCard> ReceptCard;  // the recipe needs of a locked dish
    Object* LockedPanel = nullptr;
    Object* CostPanel = nullptr;
    Object* CostPanelDop = nullptr;
    Text* CountCost = nullptr;
    Image* TypeCount = nullptr;  // the currency icon
    Object* StartMenuCookButton = nullptr;
    Text* CookButtonText = nullptr;
    Object* StartMenuApplyButton = nullptr;
    Text* ApplyButtonText = nullptr;
    const Picture* AurelitesImage = nullptr;
    const Picture* IngridientsImage = nullptr;

    // The confirm panel.
    Object* ConfirmDish = nullptr;
    CookedDish cookedDish;
    Text* IHaveDish = nullptr;
    std::vector<IngridientsCard> ConfirmMenuIngridientsCard;
    Object* LeftPanel = nullptr;
    Object* RightPanel = nullptr;
    Object* CookFoodButton = nullptr;
    Object* SwitchCharacterBaff = nullptr;  // the offer to switch the bonus character, with an animation

    // Cooking.
    Object* IngridientsPanel = nullptr;
    std::vector<Object*> IngridientsKotel;  // images: the ingredients in the pot
    Object* Arrow = nullptr;                // named "Arrow"
    Object* ButtonCook = nullptr;           // stops the arrow

    // The result.
    Object* DishCooked = nullptr;          // with an animation
    std::vector<CookedDish> DishReceived;  // 0 the cooked dish, 1 the bonus dish
    Object* IndicatorIcon = nullptr;       // with an image
    Text* IndicatorText = nullptr;
    Object* BonusText = nullptr;  // a text
    Object* DishAcceptButton = nullptr;

    // The quality choice.
    Object* ChooseDishPanel = nullptr;  // with an animation
    std::vector<ChooseDish> CardsDish;  // 0 Bad, 1 Good, 2 Best
    Object* YesButton = nullptr;        // with an image and a button

    // The bonus character choice.
    Object* ChooseCharacterPanel = nullptr;  // with an animation
    Object* ChooseCharacterContent = nullptr;
    const Picture* ArrowCommon = nullptr;
    const Picture* ArrowShadow = nullptr;

    CharacterCard characterCard;  // no operation uses it

    // --- the other controllers (linked by the scene) ---------------------
    wd::ButtonController* buttonController = nullptr;
    BaffCookController* baffCookController = nullptr;
    BuyCookPanel* buyCookPanel = nullptr;
    MyMoney* myMoney = nullptr;
    CookSoundController* cookSoundController = nullptr;
    Banners* banners = nullptr;
    Collection* collection = nullptr;
    BaffTimer* baffTimer = nullptr;
    InitAd* AdController = nullptr;

    // --- operations -----------------------------------------------------------
    // When the scene is created, before any scene-start work: the chosen
    // filter, the filter counts and the filter label.
    void SceneCreated();
    // The number of dishes of each filter on the filter buttons.
    void FilterCounts();

    // Selections.
    void Food(int id);
    void Ingridient(int id);
    void Recepts(int id);
    void DescriptionUpdate();
    void UnlockFood();

    // Cooking.
    void CookButton();
    void LastCookButton();
    void Stop();
    void CloseDishCookedPanel();
    Task Timer(std::string type, float time);
    Task Perehod();
    Task AnimationRefresh();
    Task MinusSound();

    // Purchases from a need card: `id` is the card's position in its row.
    void MiniButtons(int id);

    // Filters and ordering.
    void ChooseFilter(const std::string& type);
    void RefreshSystemMin(const std::string& type);
    void RefreshSystemMax(const std::string& type);
    void Swap();

    // Commands.
    void ButtonController(const std::string& type);
    void CloseButtonController();
    void ShowAd();
    void ChooseCharacterBonus(Object* card);

    // The quality choice.
    void ChooseDishApply(int id);
    void DescriptionChooseDish(int id);

    // Fields, references and operations under "CookController".
    void Register(Automation& console);

private:
    Engine& engine_;
    int CountClick = 0;      // counted kitchen clicks since the last interstitial
    bool FoodPanel = false;  // the dish tab is being opened: its filter plays no sound
};

}  // namespace wd
