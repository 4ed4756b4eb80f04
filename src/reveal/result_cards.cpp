// The summary cards at the end of a ten-wish.

#include <algorithm>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "wish/wish.h"

namespace wd {

namespace {

// Shows exactly the star row at `row` (0 three, 1 four, 2 five stars).
void ShowStarRow(const CharactersSplash::CardsInfo& card, std::size_t row) {
    for (std::size_t i = 0; i < card.Star.size(); ++i) card.Star[i]->SetActive(i == row);
}

}  // namespace

void CharactersSplash::CardsRefresh() {
    SetButtonEnabled(*CloseButton, false);
    engine_.Tasks().Start(this, Close());

    ButtonController& menu = *buttonController;
    menu.Skip->SetActive(false);
    VideoPlayer& background = *menu.VideoBackGround;
    background.clip = menu.Video[menu::kIdleVideo];
    background.isLooping = true;
    background.Play();

    for (const CardsInfo& card : cardsInfo) card.Dublicate->SetActive(false);
    PlaySplash(menu::kCardsSound);

    TypeNumber.clear();
    Dropped.clear();
    SortResults();

    const std::size_t count = std::min(cardsInfo.size(), Dropped.size());
    for (std::size_t j = 0; j < count; ++j) {
        CardsInfo& card = cardsInfo[j];
        card.CardImage->size = {kCardPictureWidth, kCardPictureHeight};
        FillCard(card, TypeNumber[j], Dropped[j]);
    }
}

// Moves the wish's results into TypeNumber and Dropped: every five-star in
// roll order, then every four-star, then every three-star. Entries with any
// other tag stay behind in the wish's lists.
void CharactersSplash::SortResults() {
    std::vector<DropType>& tags = wish->TypeNumber;
    std::vector<int>& positions = wish->Dropped;
    std::vector<DropType> restTags;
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

void CharactersSplash::FillCard(CardsInfo& card, DropType type, int d) {
    const int stars = StarsOf(type);
    ShowStarRow(card, static_cast<std::size_t>(stars - 3));
    const std::size_t rarity = stars == 5 ? kFiveStarCard : stars == 4 ? kFourStarCard : kThreeStarCard;
    const std::optional<Drop> drop = Describe(type, d);
    if (drop) {
        SetPicture(*card.CardImage, drop->card);
        if (drop->weapon) {
            // A weapon keeps its picture's proportions, catalysts a little smaller.
            const float scale = drop->weaponRecord->Catalyst ? kCatalystCardScale : kWeaponCardScale;
            card.CardImage->size = card.CardImage->GetImage()->PictureSize() * scale;
            // A weapon without a type keeps the icon the card had.
            if (drop->icon != nullptr) card.Type->picture = drop->icon;
        } else {
            card.Type->picture = drop->icon;
        }
        // The marker tells the player the item was in the collection before:
        // some entry of that name has a copy beyond its first. 3-stars are
        // never collected.
        if (stars > 3 && collection->IsDuplicate(type, *drop->name)) card.Dublicate->SetActive(true);
    }
    SetPicture(*card.Card, RarityCard[rarity]);
}

Task CharactersSplash::Close() {
    co_await Wait(kCloseLockSeconds);
    SetButtonEnabled(*CloseButton, true);
}

}  // namespace wd
