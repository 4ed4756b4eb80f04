// The one-by-one reveal of a wish's results.

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "reveal/characters_splash.h"
#include "wish/wish.h"

namespace wd {

namespace {

// Entry `index` of a result list, or null outside it.
template <typename Entry>
const Entry* EntryAt(const std::vector<Entry>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Unlike EntryAt, this lets a negative index through: for a length of 10, -1 and 9 give true and
// 10 gives false. So only running past the last result ends the reveal.
bool Before(int index, std::size_t length) {
    return index < 0 || static_cast<std::size_t>(index) < length;
}

}  // namespace

// Shows the result at Identificator and moves it on by one. For ten results the calls at 0 to 9
// reveal; the next finds 10 and goes to EndReveal, leaving Identificator where it is.
void CharactersSplash::NextSplash() {
    const int index = Identificator;

    if (Before(index, wish->TypeNumber.size())) {
        const DropType* type = EntryAt(wish->TypeNumber, index);
        if (type != nullptr) ShowStarVideo(*type);
    }

    if (wish->OneWish) buttonController->Skip->SetActive(false);

    // Clears what the previous result left on screen. Image() brings Type back after its delay,
    // and the reveal methods show only the objects their kind of drop needs.
    Type->SetActive(false);
    CloseButton->SetActive(false);
    Cards->SetActive(false);
    ObjectSplash->SetActive(true);
    TypeWeapon->SetActive(false);
    Object->SetActive(false);
    CharacterImage->SetActive(false);

    if (!Before(index, wish->Dropped.size())) {
        EndReveal();
        return;
    }

    SetButtonEnabled(*TriggerZone, false);
    const DropType* type = EntryAt(wish->TypeNumber, index);
    const int* dropped = EntryAt(wish->Dropped, index);
    // Here -1 comes up only for a negative index. EntryAt then gives no type either, so Describe
    // is not called with it.
    const int d = dropped != nullptr ? *dropped : -1;
    const std::optional<Drop> drop = type != nullptr ? Describe(*type, d) : std::nullopt;
    if (drop) {
        ButtonController& menu = *buttonController;
        // Padded so that a star count picks its own digit, 4 giving "4"; drop->stars must stay
        // within 0 to 5. StarAnimationTimer compares against these digits.
        static constexpr const char* kStars[] = {"", "", "", "3", "4", "5"};
        const char* stars = kStars[drop->stars];
        const std::size_t sound = drop->stars == 5   ? menu::kFiveStarSound
                                  : drop->stars == 4 ? menu::kFourStarSound
                                                     : menu::kThreeStarSound;
        VideoPlayer& video = drop->stars == 5 ? *menu.FiveStar : drop->stars == 4 ? *menu.FourStar : *menu.ThreeStar;
        if (drop->weapon) {
            RevealWeapon(*drop->weaponRecord, stars, sound, video);
        } else {
            RevealCharacter(*drop->name, drop->splash, drop->icon, stars, sound, video);
        }
    } else if (type != nullptr) {
        // A position outside its array can only come from damaged results.
        engine_.Logger().Error("the wish result " + std::to_string(index) + " (" + std::string(TagOf(*type)) + " " +
                               std::to_string(d) + ") names no catalogue record; it is skipped");
    }

    // Both also run for a skipped result: without Timer() the trigger zone would stay disabled and
    // the reveal could not go on from it.
    engine_.Tasks().Start(this, Timer());
    engine_.Tasks().Start(this, Image());
    ++Identificator;
    BackGround->SetActive(false);
}

// Works from the last entry of the wish's own list, so it does nothing once CardsRefresh has moved
// every result out of it.
void CharactersSplash::ShowEndingSky() {
    if (wish->TypeNumber.empty()) return;
    const DropType last = wish->TypeNumber.back();
    ShowStarVideo(last);
    ButtonController& menu = *buttonController;
    const int stars = StarsOf(last);
    VideoPlayer& video = stars == 5 ? *menu.FiveStar : stars == 4 ? *menu.FourStar : *menu.ThreeStar;
    video.Play();
}

// Sets all three players each time, so the one used for the previous result goes back to its
// texture. For a four-star, FourStar draws to the camera's far plane and the other two to
// textures.
void CharactersSplash::ShowStarVideo(DropType type) {
    const int stars = StarsOf(type);
    auto target = [stars](VideoPlayer& player, int own) {
        player.renderTarget = stars == own ? RenderTarget::CameraFarPlane : RenderTarget::Texture;
    };
    target(*buttonController->FiveStar, 5);
    target(*buttonController->FourStar, 4);
    target(*buttonController->ThreeStar, 3);
}

void CharactersSplash::RevealWeapon(const Weapon& weapon, const char* stars, std::size_t sound,
                                    VideoPlayer& video) {
    engine_.Tasks().Start(this, StarAnimationTimer(stars));
    PlaySplash(sound);
    CharacterImage->SetActive(false);
    TypeWeapon->SetActive(true);
    Object->SetActive(true);
    SetPicture(*Object, weapon.Splash);
    video.Play();
    Name->text = weapon.WeaponName;
    // A weapon without a type keeps the icons of the result before.
    const int type = WeaponType(weapon);
    if (type >= 0) {
        // One type number picks two pictures: type 2 takes sprite 2 for Type and sprite 2 +
        // kWeaponTypes for TypeWeapon.
        const std::size_t t = static_cast<std::size_t>(type);
        SetPicture(*Type, WeaponSprite(t));
        SetPicture(*TypeWeapon, WeaponSprite(t + kWeaponTypes));
    }
    PlayClip(*ObjectSplash, "WeaponDropped");
}

void CharactersSplash::RevealCharacter(const std::string& name, const Picture* picture,
                                       const Picture* element, const char* stars, std::size_t sound,
                                       VideoPlayer& video) {
    engine_.Tasks().Start(this, StarAnimationTimer(stars));
    PlaySplash(sound);
    CharacterImage->SetActive(true);
    TypeWeapon->SetActive(false);
    SetPicture(*CharacterImage, picture);
    video.Play();
    Name->text = name;
    SetPicture(*Type, element);
    PlayClip(*ObjectSplash, "CharacterDropped");
}

// MoreWish is tested first and wins when both flags are set; with neither set nothing happens.
void CharactersSplash::EndReveal() {
    if (wish->MoreWish) {
        ObjectSplash->SetActive(false);
        // CardsRefresh moves the results out of the wish's lists, so a second run for cards
        // already showing would have nothing to fill them with.
        if (!Cards->ActiveSelf()) {
            CardsRefresh();
            Cards->SetActive(true);
            PlayClip(*AnimationCards, "CardsAnim");
            // Shown but not yet usable: CardsRefresh disabled it and started Close(), which
            // enables it after kCloseLockSeconds.
            CloseButton->SetActive(true);
        }
        SetButtonEnabled(*TriggerZone, false);
    } else if (wish->OneWish) {
        buttonController->ButtonClick("CloseWish");
    }
}

void CharactersSplash::PlaySplash(std::size_t index) {
    buttonController->Sound->PlayOneShot(buttonController->Splash[index]);
}

// Ends the wait that NextSplash began by hiding BackGround and disabling TriggerZone.
Task CharactersSplash::Timer() {
    co_await Wait(kResultSeconds);
    BackGround->SetActive(true);
    SetButtonEnabled(*TriggerZone, true);
}

Task CharactersSplash::Image() {
    co_await Wait(kTypeIconSeconds);
    Type->SetActive(true);
    PlayClip(*Type, "TypeOpen");
}

// Takes its word by value: the coroutine goes on after the wait, when a caller's argument list may
// be gone, and its frame keeps a copy of its own. A word other than 3, 4 or 5 brings the children
// back without a clip.
Task CharactersSplash::StarAnimationTimer(std::string type) {
    SetChildrenShown(*StarAnimation, false);
    co_await Wait(kResultSeconds);
    SetChildrenShown(*StarAnimation, true);
    if (type == "3") PlayClip(*StarAnimation, "3Star");
    else if (type == "4") PlayClip(*StarAnimation, "4Star");
    else if (type == "5") PlayClip(*StarAnimation, "5Star");
}

void CharactersSplash::RegisterReveal(Automation& console) {
    const std::string name = "CharactersSplash";
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "collection", collection, "Collection");
    console.Field(name, "TypeNumber", [this] {
        Json tags = Json::array();
        for (const DropType type : TypeNumber) tags.push_back(std::string(TagOf(type)));
        return tags;
    });
    console.Field(name, "Dropped", [this] { return Json(Dropped); });
    console.Op(name, "NextSplash", [this](const std::vector<std::string>&) { NextSplash(); });
    console.Op(name, "CardsRefresh", [this](const std::vector<std::string>&) { CardsRefresh(); });
    // Timer() returns a Task, so the command hands it to the scheduler, as NextSplash does.
    console.Op(name, "Timer", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Timer()); });
    console.Op(name, "Image", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Image()); });
    console.Op(name, "StarAnimationTimer", [this](const std::vector<std::string>& args) {
        if (args.size() != 1) throw AutomationError("CharactersSplash.StarAnimationTimer takes one word: 3, 4 or 5");
        engine_.Tasks().Start(this, StarAnimationTimer(args[0]));
    });
    console.Op(name, "Close", [this](const std::vector<std::string>&) { engine_.Tasks().Start(this, Close()); });
}

}  // namespace wd
