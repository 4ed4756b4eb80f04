// The wish reveal and the catalogue it shows.
//
// The catalogue: every weapon and character that a wish can yield. A rolled
// result is a position in one of the five arrays; its drop type
// (wish/drop_type.h) names the array.
//
// The reveal: after the falling-star video, NextSplash shows one result at a
// time (its star video, sound, picture, name, type icon and stars) and the
// player taps on to the next one. A single wish then goes back to the main
// screen; a ten-wish ends on ten summary cards, five-stars first, built by
// CardsRefresh.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"
#include "wish/drop_type.h"

namespace wd {

class Automation;
class ButtonController;
class Collection;
class Engine;
class Wish;

class CharactersSplash {
public:
    // One weapon of any rarity. Its type is the first flag that is set, in
    // the order of the fields.
    struct Weapon {
        bool Bow = false;
        bool Catalyst = false;
        bool Claymore = false;
        bool Polearm = false;
        bool Sword = false;
        std::string WeaponName;           // display name in the current language
        std::string WeaponIdentificator;  // key of the weapon banner's featured lists
        const Picture* Splash = nullptr;
    };
    using ThreeStarWeapons = Weapon;
    using FourStarWeapons = Weapon;
    using FiveStarWeapons = Weapon;

    struct FourStarCharacters {
        std::string CharacterName;           // display name in the current language
        std::string CharacterIdentificator;  // key of the event banners' featured lists
        const Picture* Character = nullptr;  // portrait on the summary card
        const Picture* CharacterSplash = nullptr;
        const Picture* Element = nullptr;
    };

    struct FiveStarCharacters {
        std::string CharacterName;
        std::string CharacterIdentificator;
        const Picture* Card = nullptr;    // portrait on the summary card
        const Picture* Splash = nullptr;  // full picture in the reveal
        const Picture* Element = nullptr;
    };

    // One result as the reveal, the cards, the collection and the history
    // see it, whichever array it comes from.
    struct Drop {
        DropType type = DropType::Three;
        int stars = 3;
        bool weapon = true;                 // a weapon, else a character
        const std::string* name = nullptr;  // display name in the current language
        const Picture* splash = nullptr;    // the big picture of the reveal
        const Picture* card = nullptr;      // the picture of a summary card
        // A character's element; a weapon's type icon (null for a weapon
        // without a type).
        const Picture* icon = nullptr;
        const Weapon* weaponRecord = nullptr;  // the weapon itself; null for a character
    };

    // One summary card of a ten-wish.
    struct CardsInfo {
        std::vector<wd::Object*> Star;    // star rows: 0 three, 1 four, 2 five stars
        wd::Object* CardImage = nullptr;  // the item's picture (an image)
        wd::Object* Card = nullptr;       // the rarity background (an image)
        wd::Object* Dublicate = nullptr;  // the duplicate marker
        wd::Image* Type = nullptr;        // a character's element or a weapon's type
    };

    // Seconds a result takes to come in: then the stars, the background and
    // the tap zone appear.
    static constexpr double kResultSeconds = 1.7;
    // Seconds before the small type icon opens.
    static constexpr double kTypeIconSeconds = 1.075;
    // Seconds the close button of the cards stays locked.
    static constexpr double kCloseLockSeconds = 0.8;
    // Size of a character's picture on a card; weapons take their picture's
    // own size, scaled.
    static constexpr float kCardPictureWidth = 204.29f;
    static constexpr float kCardPictureHeight = 654.0f;
    static constexpr float kCatalystCardScale = 0.35f;
    static constexpr float kWeaponCardScale = 0.45f;

    explicit CharactersSplash(Engine& engine) : engine_(engine) {}

    std::vector<ThreeStarWeapons> threeStarWeapons;
    std::vector<FourStarWeapons> fourStarWeapons;
    std::vector<FiveStarWeapons> fiveStarWeapons;
    std::vector<FourStarCharacters> fourStarCharacters;
    std::vector<FiveStarCharacters> fiveStarCharacters;

    // The reveal's cursor into the results of the current request; a new
    // request sets it back to 0.
    int Identificator = 0;

    // The reveal's objects.
    wd::Object* ObjectSplash = nullptr;    // container; clips "WeaponDropped", "CharacterDropped"
    wd::Object* Object = nullptr;          // the weapon picture (an image)
    wd::Object* CharacterImage = nullptr;  // the character picture (an image)
    wd::Text* Name = nullptr;              // the revealed item's name
    wd::Object* Type = nullptr;            // small icon (image); clip "TypeOpen"
    wd::Object* TypeWeapon = nullptr;      // large weapon-type emblem behind a weapon (image)
    // Weapon type pictures in the order bow, catalyst, claymore, polearm,
    // sword: 0 to 4 the small icons, 5 to 9 the large emblems. The scene
    // sets all ten.
    static constexpr std::size_t kWeaponTypes = 5;
    std::vector<const Picture*> TypeWeaponSprite;
    wd::Object* StarAnimation = nullptr;  // its children are the stars; clips "3Star", "4Star", "5Star"
    wd::Object* BackGround = nullptr;     // shown once a result has come in
    wd::Object* TriggerZone = nullptr;    // the tap zone: a button that calls NextSplash

    // The summary cards.
    wd::Object* Cards = nullptr;           // the cards panel
    wd::Object* AnimationCards = nullptr;  // plays "CardsAnim"
    wd::Object* CloseButton = nullptr;     // a button that leaves the wish screen
    std::vector<CardsInfo> cardsInfo;      // in screen order
    // Card backgrounds, all three set by the scene.
    static constexpr std::size_t kFiveStarCard = 0;
    static constexpr std::size_t kFourStarCard = 1;
    static constexpr std::size_t kThreeStarCard = 2;
    static constexpr std::size_t kRarityCards = 3;
    std::vector<const Picture*> RarityCard;
    // The results in card order: drop types and catalogue positions.
    std::vector<DropType> TypeNumber;
    std::vector<int> Dropped;

    // References, set by the scene (scene/links.cpp).
    wd::Wish* wish = nullptr;                          // the results to reveal
    wd::ButtonController* buttonController = nullptr;  // star videos, sounds, Skip, "CloseWish"
    Collection* collection = nullptr;                  // read for the duplicate markers of the cards

    // Reveals the result at Identificator, or ends the reveal when every
    // result has been shown.
    void NextSplash();
    // Builds the ten cards from the wish's results, which it moves out of the
    // wish's lists into TypeNumber and Dropped, sorted by rarity. The caller
    // shows the cards panel.
    void CardsRefresh();
    // Behind cards reached by a skip: the star sky of the request's last
    // result, playing, as a reveal tapped through to its end leaves it.
    // Call it before CardsRefresh, which takes the results.
    void ShowEndingSky();

    // Timed tasks of the reveal and of the cards.
    Task Timer();                               // the background and the tap zone
    Task Image();                               // the small type icon
    Task StarAnimationTimer(std::string type);  // the stars: "3", "4" or "5"
    Task Close();                               // unlocks the close button

    // The weapon's type, 0 bow to 4 sword: the first flag that is set, in
    // that order; -1 with none.
    static int WeaponType(const Weapon& weapon);
    // The result at `position` of the array of `type`; nothing when the
    // position is outside it (results that did not come from this catalogue).
    std::optional<Drop> Describe(DropType type, int position) const;
    // The picture at `index` (0 to 9) of TypeWeaponSprite.
    const Picture* WeaponSprite(std::size_t index) const { return TypeWeaponSprite[index]; }

    // The five arrays (read-only, pictures by name), Identificator and the
    // reveal's own fields.
    void Register(Automation& console);

    // The reveal's references, fields (TypeNumber, Dropped, read-only) and
    // operations (NextSplash, CardsRefresh and the four timed tasks);
    // Register calls it.
    void RegisterReveal(Automation& console);

private:
    // The parts of NextSplash and CardsRefresh.
    void ShowStarVideo(DropType type);
    void RevealWeapon(const Weapon& weapon, const char* stars, std::size_t sound, VideoPlayer& video);
    void RevealCharacter(const std::string& name, const Picture* picture, const Picture* element,
                         const char* stars, std::size_t sound, VideoPlayer& video);
    void EndReveal();
    void PlaySplash(std::size_t index);
    void SortResults();
    void FillCard(CardsInfo& card, DropType type, int d);


    Engine& engine_;
};

}  // namespace wd
