// The summary cards at the end of a ten-wish.

#include <algorithm>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "reveal/drop_tags.h"
#include "reveal/reveal_widgets.h"
#include "wish/wish.h"

namespace wd {

using namespace reveal;

namespace {

constexpr std::size_t kFiveStarCard = 0;
constexpr std::size_t kFourStarCard = 1;
constexpr std::size_t kThreeStarCard = 2;

// Shows exactly the star row at `row` (0 three, 1 four, 2 five stars).
void ShowStarRow(const CharactersSplash::CardsInfo& card, std::size_t row) {
    for (std::size_t i = 0; i < card.Star.size(); ++i) SetShown(card.Star[i], i == row);
}

}  // namespace

void CharactersSplash::CardsRefresh() {
    SetButtonEnabled(CloseButton, false);
    engine_.Tasks().Start(this, Close());

    ButtonController* menu = buttonController;
    if (menu != nullptr) {
        SetShown(menu->Skip, false);
        if (menu->VideoBackGround != nullptr && !menu->Video.empty()) {
            menu->VideoBackGround->clip = menu->Video[0];
            menu->VideoBackGround->isLooping = true;
            menu->VideoBackGround->Play();
        }
    }

    for (const CardsInfo& card : cardsInfo) SetShown(card.Dublicate, false);
    PlaySplash(3);

    TypeNumber.clear();
    Dropped.clear();
    SortResults();

    const std::size_t count = std::min(cardsInfo.size(), Dropped.size());
    for (std::size_t j = 0; j < count; ++j) {
        CardsInfo& card = cardsInfo[j];
        if (card.CardImage != nullptr) card.CardImage->size = {kCardPictureWidth, kCardPictureHeight};
        FillCard(card, TypeNumber[j], Dropped[j]);
    }
}

// Moves the wish's results into TypeNumber and Dropped: every five-star in
// roll order, then every four-star, then every three-star. Entries with any
// other tag stay behind in the wish's lists.
void CharactersSplash::SortResults() {
    if (wish == nullptr) return;
    std::vector<std::string>& tags = wish->TypeNumber;
    std::vector<int>& positions = wish->Dropped;
    std::vector<std::string> restTags;
    std::vector<int> restPositions;
    for (const int stars : {5, 4, 3}) {
        restTags.clear();
        restPositions.clear();
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const bool paired = i < positions.size();
            if (paired && StarsOf(tags[i]) == stars) {
                TypeNumber.push_back(tags[i]);
                Dropped.push_back(positions[i]);
                continue;
            }
            restTags.push_back(tags[i]);
            if (paired) restPositions.push_back(positions[i]);
        }
        for (std::size_t i = tags.size(); i < positions.size(); ++i) restPositions.push_back(positions[i]);
        tags = restTags;
        positions = restPositions;
    }
}

void CharactersSplash::FillCard(CardsInfo& card, const std::string& tag, int d) {
    auto background = [this, &card](std::size_t rarity) {
        SetPicture(card.Card, rarity < RarityCard.size() ? RarityCard[rarity] : nullptr);
    };
    auto weapon = [this, &card](const std::vector<Weapon>& weapons, int at) {
        if (at < 0 || static_cast<std::size_t>(at) >= weapons.size()) return;
        const Weapon& record = weapons[static_cast<std::size_t>(at)];
        SetPicture(card.CardImage, record.Splash);
        // A weapon keeps its picture's proportions, catalysts a little smaller.
        if (card.CardImage != nullptr && card.CardImage->GetImage() != nullptr) {
            const float scale = record.Catalyst ? kCatalystCardScale : kWeaponCardScale;
            card.CardImage->size = card.CardImage->GetImage()->PictureSize() * scale;
        }
        const int type = WeaponType(record);
        if (type >= 0 && card.Type != nullptr) card.Type->picture = WeaponSprite(static_cast<std::size_t>(type));
    };
    auto character = [&card](const Picture* picture, const Picture* element) {
        SetPicture(card.CardImage, picture);
        if (card.Type != nullptr) card.Type->picture = element;
    };
    // The marker tells the player the item was in the collection before:
    // some entry of that name has a copy beyond its first. Without a
    // collection no card is marked.
    auto duplicate = [this, &card, &tag](const std::string& name) {
        if (collection != nullptr && collection->IsDuplicate(tag, name)) SetShown(card.Dublicate, true);
    };

    if (tag == kFiveCharacter) {
        ShowStarRow(card, 2);
        if (d >= 0 && static_cast<std::size_t>(d) < fiveStarCharacters.size()) {
            const FiveStarCharacters& record = fiveStarCharacters[static_cast<std::size_t>(d)];
            character(record.Card, record.Element);
            duplicate(record.CharacterName);
        }
        background(kFiveStarCard);
    } else if (tag == kFiveWeapon) {
        ShowStarRow(card, 2);
        weapon(fiveStarWeapons, d);
        if (d >= 0 && static_cast<std::size_t>(d) < fiveStarWeapons.size()) {
            duplicate(fiveStarWeapons[static_cast<std::size_t>(d)].WeaponName);
        }
        background(kFiveStarCard);
    } else if (tag == kFourCharacter) {
        ShowStarRow(card, 1);
        if (d >= 0 && static_cast<std::size_t>(d) < fourStarCharacters.size()) {
            const FourStarCharacters& record = fourStarCharacters[static_cast<std::size_t>(d)];
            character(record.Character, record.Element);
            duplicate(record.CharacterName);
        }
        background(kFourStarCard);
    } else if (tag == kFourWeapon) {
        ShowStarRow(card, 1);
        weapon(fourStarWeapons, d);
        if (d >= 0 && static_cast<std::size_t>(d) < fourStarWeapons.size()) {
            duplicate(fourStarWeapons[static_cast<std::size_t>(d)].WeaponName);
        }
        background(kFourStarCard);
    } else if (tag == kThree) {
        ShowStarRow(card, 0);
        weapon(threeStarWeapons, d);
        background(kThreeStarCard);
    }
}

Task CharactersSplash::Close() {
    co_await Wait(kCloseLockSeconds);
    SetButtonEnabled(CloseButton, true);
}

}  // namespace wd
