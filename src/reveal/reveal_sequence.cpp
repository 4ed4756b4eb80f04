// The one-by-one reveal of a wish's results.

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "reveal/drop_tags.h"
#include "reveal/reveal_widgets.h"
#include "wish/wish.h"

namespace wd {

using namespace reveal;

namespace {

// The record at catalogue position `d`, or null when `d` is outside the array.
template <typename Record>
const Record* RecordAt(const std::vector<Record>& records, int d) {
    if (d < 0 || static_cast<std::size_t>(d) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(d)];
}

// Entry `index` of a result list, or null outside it.
template <typename Entry>
const Entry* EntryAt(const std::vector<Entry>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

bool Before(int index, std::size_t length) {
    return index < 0 || static_cast<std::size_t>(index) < length;
}

}  // namespace

int CharactersSplash::WeaponType(const Weapon& weapon) {
    if (weapon.Bow) return 0;
    if (weapon.Catalyst) return 1;
    if (weapon.Claymore) return 2;
    if (weapon.Polearm) return 3;
    if (weapon.Sword) return 4;
    return -1;
}

void CharactersSplash::NextSplash() {
    if (wish == nullptr) return;
    const int index = Identificator;

    if (Before(index, wish->TypeNumber.size())) {
        const std::string* tag = EntryAt(wish->TypeNumber, index);
        if (tag != nullptr) ShowStarVideo(*tag);
    }

    if (wish->OneWish && buttonController != nullptr) SetShown(buttonController->Skip, false);

    SetShown(Type, false);
    SetShown(CloseButton, false);
    SetShown(Cards, false);
    SetShown(ObjectSplash, true);
    SetShown(TypeWeapon, false);
    SetShown(Object, false);
    SetShown(CharacterImage, false);

    if (!Before(index, wish->Dropped.size())) {
        EndReveal();
        return;
    }

    SetButtonEnabled(TriggerZone, false);
    const std::string* tag = EntryAt(wish->TypeNumber, index);
    const int* dropped = EntryAt(wish->Dropped, index);
    const int d = dropped != nullptr ? *dropped : -1;
    ButtonController* menu = buttonController;
    VideoPlayer* three = menu != nullptr ? menu->ThreeStar : nullptr;
    VideoPlayer* four = menu != nullptr ? menu->FourStar : nullptr;
    VideoPlayer* five = menu != nullptr ? menu->FiveStar : nullptr;
    bool shown = true;
    if (tag == nullptr) {
        shown = false;
    } else if (*tag == kThree) {
        const Weapon* weapon = RecordAt(threeStarWeapons, d);
        if (weapon != nullptr) RevealWeapon(*weapon, "3", 0, three);
        shown = weapon != nullptr;
    } else if (*tag == kFourWeapon) {
        const Weapon* weapon = RecordAt(fourStarWeapons, d);
        if (weapon != nullptr) RevealWeapon(*weapon, "4", 1, four);
        shown = weapon != nullptr;
    } else if (*tag == kFiveWeapon) {
        const Weapon* weapon = RecordAt(fiveStarWeapons, d);
        if (weapon != nullptr) RevealWeapon(*weapon, "5", 2, five);
        shown = weapon != nullptr;
    } else if (*tag == kFourCharacter) {
        const FourStarCharacters* character = RecordAt(fourStarCharacters, d);
        if (character != nullptr) {
            RevealCharacter(character->CharacterName, character->CharacterSplash, character->Element, "4",
                            1, four);
        }
        shown = character != nullptr;
    } else if (*tag == kFiveCharacter) {
        const FiveStarCharacters* character = RecordAt(fiveStarCharacters, d);
        if (character != nullptr) {
            RevealCharacter(character->CharacterName, character->Splash, character->Element, "5", 2, five);
        }
        shown = character != nullptr;
    }
    // An unknown tag is passed over quietly; a position outside its array
    // can only come from damaged results.
    if (!shown && tag != nullptr && StarsOf(*tag) != 0) {
        engine_.Logger().Error("the wish result " + std::to_string(index) + " (" + *tag + " " +
                               std::to_string(d) + ") names no catalogue record; it is skipped");
    }

    engine_.Tasks().Start(this, Timer());
    engine_.Tasks().Start(this, Image());
    ++Identificator;
    SetShown(BackGround, false);
}

void CharactersSplash::ShowStarVideo(const std::string& tag) {
    if (buttonController == nullptr) return;
    const int stars = StarsOf(tag);
    if (stars == 0) return;
    auto target = [stars](VideoPlayer* player, int own) {
        if (player != nullptr) {
            player->renderTarget = stars == own ? RenderTarget::CameraFarPlane : RenderTarget::Texture;
        }
    };
    target(buttonController->FiveStar, 5);
    target(buttonController->FourStar, 4);
    target(buttonController->ThreeStar, 3);
}

void CharactersSplash::RevealWeapon(const Weapon& weapon, const char* stars, std::size_t sound,
                                    VideoPlayer* video) {
    engine_.Tasks().Start(this, StarAnimationTimer(stars));
    PlaySplash(sound);
    SetShown(CharacterImage, false);
    SetShown(TypeWeapon, true);
    SetShown(Object, true);
    SetPicture(Object, weapon.Splash);
    if (video != nullptr) video->Play();
    if (Name != nullptr) Name->text = weapon.WeaponName;
    const int type = WeaponType(weapon);
    if (type >= 0) {
        const std::size_t t = static_cast<std::size_t>(type);
        SetPicture(Type, WeaponSprite(t));
        SetPicture(TypeWeapon, WeaponSprite(t + 5));
    }
    PlayClip(ObjectSplash, "WeaponDropped");
}

void CharactersSplash::RevealCharacter(const std::string& name, const Picture* picture,
                                       const Picture* element, const char* stars, std::size_t sound,
                                       VideoPlayer* video) {
    engine_.Tasks().Start(this, StarAnimationTimer(stars));
    PlaySplash(sound);
    SetShown(CharacterImage, true);
    SetShown(TypeWeapon, false);
    SetPicture(CharacterImage, picture);
    if (video != nullptr) video->Play();
    if (Name != nullptr) Name->text = name;
    SetPicture(Type, element);
    PlayClip(ObjectSplash, "CharacterDropped");
}

void CharactersSplash::EndReveal() {
    if (wish->MoreWish) {
        SetShown(ObjectSplash, false);
        if (Cards != nullptr && !Cards->ActiveSelf()) {
            CardsRefresh();
            SetShown(Cards, true);
            PlayClip(AnimationCards, "CardsAnim");
            SetShown(CloseButton, true);
        }
        SetButtonEnabled(TriggerZone, false);
    } else if (wish->OneWish) {
        if (buttonController != nullptr) buttonController->ButtonClick("CloseWish");
    }
}

void CharactersSplash::PlaySplash(std::size_t index) {
    if (buttonController == nullptr || buttonController->Sound == nullptr) return;
    if (index >= buttonController->Splash.size()) return;
    buttonController->Sound->PlayOneShot(buttonController->Splash[index]);
}

const Picture* CharactersSplash::WeaponSprite(std::size_t index) const {
    return index < TypeWeaponSprite.size() ? TypeWeaponSprite[index] : nullptr;
}

Task CharactersSplash::Timer() {
    co_await Wait(kResultSeconds);
    SetShown(BackGround, true);
    SetButtonEnabled(TriggerZone, true);
}

Task CharactersSplash::Image() {
    co_await Wait(kTypeIconSeconds);
    SetShown(Type, true);
    PlayClip(Type, "TypeOpen");
}

Task CharactersSplash::StarAnimationTimer(std::string type) {
    SetChildrenShown(StarAnimation, false);
    co_await Wait(kResultSeconds);
    SetChildrenShown(StarAnimation, true);
    if (type == "3") PlayClip(StarAnimation, "3Star");
    else if (type == "4") PlayClip(StarAnimation, "4Star");
    else if (type == "5") PlayClip(StarAnimation, "5Star");
}

void CharactersSplash::RegisterReveal(Automation& console) {
    const std::string name = "CharactersSplash";
    console.Field(name, "TypeNumber", [this] { return Json(TypeNumber); });
    console.Field(name, "Dropped", [this] { return Json(Dropped); });
    console.Op(name, "NextSplash", [this](const std::vector<std::string>&) { NextSplash(); });
    console.Op(name, "CardsRefresh", [this](const std::vector<std::string>&) { CardsRefresh(); });
    console.Op(name, "Timer", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Timer()); });
    console.Op(name, "Image", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Image()); });
    console.Op(name, "StarAnimationTimer", [this](const std::vector<std::string>& args) {
        if (args.size() != 1) throw AutomationError("CharactersSplash.StarAnimationTimer takes one word: 3, 4 or 5");
        engine_.Tasks().Start(this, StarAnimationTimer(args[0]));
    });
    console.Op(name, "Close", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Close()); });
}

}  // namespace wd
