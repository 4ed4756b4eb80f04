// The kitchen's character bonus. The player picks one owned character as the
// bonus character; its bonus is a chance in percent that a cooked dish
// yields a second dish, for dishes of the bonus's buff type (universal
// bonuses work for every dish). This controller picks the default bonus
// character at scene start, knows whether the player owns enough characters
// to switch, marks before each cooking which bonuses are available, rolls
// the bonus after cooking and stops the arrow by itself 2.5 s after it
// starts.
#pragma once

#include "kitchen/kitchen_types.h"
#include "platform/tasks.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Collection;
class CookController;
class Engine;

class BaffCookController {
public:
    // The card of the chosen bonus character.
    struct CharacterInfoCard {
        Image* CharacterFace = nullptr;
        Image* Type = nullptr;
        Image* Background = nullptr;
        Text* CharacterName = nullptr;
    };

    // Seconds after the arrow starts before it stops by itself.
    static constexpr double kAutoStopSeconds = 2.5;

    explicit BaffCookController(Engine& engine);

    bool charactersUnlocked = false;     // the player owns two or more characters; never cleared
    bool IHaveAvaibleCharacter = false;  // a shown bonus card is available for the current dish
    int Chance = 0;                      // nothing reads it
    TypeBaff typeBaff_ = TypeBaff::ChanceUp;  // nothing reads it
    CharacterInfoCard characterInfoCard;
    Text* DescriptionBaff = nullptr;

    // Linked by the scene.
    CookController* cookController = nullptr;
    Collection* collection = nullptr;

    // Scene start, after the saved state: the default bonus character.
    void Start();
    void RefreshUnlockedCharacter();
    void DescriptionRefresh();
    void SortCard();
    void BonusController();
    Task AutoStopCooking();

    // Fields, references and operations under "BaffCookController".
    void Register(Automation& console);

private:
    Engine& engine_;
};

}  // namespace wd
