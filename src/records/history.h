// The wish history: every result of a wish goes to one list per banner type.
// The two character event banners share a list, the weapon banner and the
// standard banner have one each. A list holds the newest 90 results, newest
// first, and lives only while the game runs.
//
// The history panel shows the list of the selected banner six rows a page,
// each row with the item's name coloured by its rarity, the word for
// character or weapon and the kind of wish, all as they were worded when the
// wish was made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Banners;
class CharactersSplash;
class Engine;
class Wish;

class History {
public:
    // One result as it was written down; the texts are never translated
    // afterwards. Exactly one of the three flags is set.
    struct Record {
        std::string name;        // the item's name at the time of the wish
        std::string TypeWeapon;  // the word for character or weapon at that time
        std::string WishType;    // the kind of wish, from History::Wish
        bool ThreeStar = false;
        bool FourStar = false;
        bool FiveStar = false;
    };
    struct DroppedEventCharacterBanner : Record {};  // both character event banners
    struct DroppedEventWeaponBanner : Record {};     // the weapon banner
    struct DroppedStandartBanner : Record {};        // the standard banner

    // One row of the panel.
    struct WishInfo {
        Text* Type = nullptr;          // the word for character or weapon
        Text* Name = nullptr;          // the item's name, in its rarity's colour
        Text* TypeWish = nullptr;      // the kind of wish
        Object* WishStroka = nullptr;  // the whole row, shown or hidden
    };

    static constexpr std::size_t kMaxRecords = 90;
    static constexpr int kRowsPerPage = 6;

    // Indexes of Wish: the kinds of wish by name.
    static constexpr std::size_t kCharacterWish = 0;
    static constexpr std::size_t kStandardWish = 1;
    static constexpr std::size_t kWeaponWish = 2;

    explicit History(Engine&) {}

    int Page = 0;            // list position of the first row shown: 0, 6, 12, ...
    std::string Name;        // the result being recorded: its name,
    std::string TypeWeapon;  // its word for character or weapon,
    // The names of the kinds of wish: 0 character event, 1 standard, 2 weapon
    // event. Always these three; the language files change their words.
    std::vector<std::string> Wish = {"Character Event Wish", "Standard Wish", "Weapon Event Wish"};
    int starCount = 0;   // and its stars (3, 4 or 5; 0 while not known)
    int PageNumber = 1;  // the page shown, from 1

    Color Legendary = Color::Rgb(0xF2, 0xC0, 0x5C);  // name colour of a 5-star
    Color Rare = Color::Rgb(0xC3, 0x9B, 0xFF);       // of a 4-star
    Color Common = Color::Rgb(0x9F, 0xC4, 0xEE);     // of a 3-star

    Text* NumberPage = nullptr;  // shows PageNumber
    Text* TypeWish = nullptr;    // the panel's heading: the kind of wish shown
    // The page arrows, disabled (and drawn so) where they lead nowhere.
    Object* ArrowLeft = nullptr;
    Object* ArrowRight = nullptr;

    // Linked by the scene (scene/links.cpp).
    Banners* banners = nullptr;  // read for the selected banner kind
    wd::Wish* wish = nullptr;
    CharactersSplash* charactersSplash = nullptr;

    std::vector<WishInfo> wishInfo;  // the panel's rows, top to bottom

    std::vector<DroppedEventWeaponBanner> droppedEventsWeapon;
    std::vector<DroppedEventCharacterBanner> droppedCharacters;
    std::vector<DroppedStandartBanner> droppedStandart;

    // Writes the result in Name, TypeWeapon and starCount at the top of the
    // selected banner's list, dropping the oldest past 90.
    void UpdateHistory();
    // Fills the panel from the selected banner's list at Page.
    void OpenHistory();
    // The page arrows: "Left" or "Right".
    void Button(const std::string& type);

    // Fields (the lists read-only), the references and the three
    // operations, under "History".
    void Register(Automation& console);

private:
    int SelectedKind() const;
    // The list of a banner kind; kinds other than 0, 1 and 2 count as the
    // standard banner.
    std::size_t Length(int kind) const;
    const Record& At(int kind, std::size_t position) const;
    // The name of the kind of wish that a banner kind records.
    const std::string& WishNameOf(int kind) const;
};

}  // namespace wd
