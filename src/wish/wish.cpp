#include "wish/wish.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "records/collection.h"
#include "records/history.h"
#include "shop/banners.h"

namespace wd {

namespace {

// Banner kinds.
constexpr int kFirstEvent = 0;
constexpr int kSecondEvent = 1;
constexpr int kWeaponBanner = 2;
constexpr int kStandardBanner = 3;

// The hard pity: a 5-star is certain once the kind's counter reaches this.
constexpr int kEventPity = 89;
constexpr int kWeaponPity = 89;
constexpr int kStandardPity = 70;
// A 4-star is certain once this many wishes have gone by without one.
constexpr int kRarePity = 9;
// Up to this character counter the 5-star chance stays at its base.
constexpr int kSoftPityStart = 60;

constexpr const char* kThree = "Three";
constexpr const char* kFourWeapon = "FourWeapon";
constexpr const char* kFourCharacter = "FourCharacter";
constexpr const char* kFiveWeapon = "FiveWeapon";
constexpr const char* kFiveCharacter = "FiveCharacter";

bool IsCharacterEvent(int kind) { return kind == kFirstEvent || kind == kSecondEvent; }

[[noreturn]] void Refuse(const std::string& problem) {
    throw std::invalid_argument("wish: " + problem);
}

// For every record i in order and every entry e of `list` in order: appends
// i when the record's key equals e (matching) or differs from it
// (non-matching). A record that is in the list once is thus appended once
// by matching and list size - 1 times by non-matching.
template <typename Record>
void Fill(const std::vector<Record>& records, std::string Record::*key,
          const std::vector<std::string>& list, bool matching, std::vector<int>& out) {
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        const std::string& value = records[static_cast<std::size_t>(i)].*key;
        for (const std::string& entry : list) {
            if ((value == entry) == matching) out.push_back(i);
        }
    }
}

template <typename Record>
std::size_t CountFill(const std::vector<Record>& records, std::string Record::*key,
                      const std::vector<std::string>& list, bool matching) {
    std::vector<int> found;
    Fill(records, key, list, matching, found);
    return found.size();
}

// Every position of the array once.
void FillAll(std::size_t size, std::vector<int>& out) {
    for (int i = 0; i < static_cast<int>(size); ++i) out.push_back(i);
}

// The 5-star weapons that are (or are not) one of the two featured ones.
void FillFeaturedWeapons(const std::vector<CharactersSplash::Weapon>& weapons,
                         const std::vector<std::string>& featured, bool wantFeatured,
                         std::vector<int>& out) {
    const int count = static_cast<int>(weapons.size());
    for (int i = 0; i < count; ++i) {
        const std::string& id = weapons[static_cast<std::size_t>(i)].WeaponIdentificator;
        const bool isFeatured = id == featured[0] || id == featured[1];
        if (isFeatured == wantFeatured) out.push_back(i);
    }
}

}  // namespace

Wish::Wish(Engine& engine) : random_(engine.Rng()) {}

int Wish::Threshold(int legendaryGarant, int bonusLegendary) {
    if (legendaryGarant <= kSoftPityStart) return bonusLegendary + 6;
    return bonusLegendary + 5 * legendaryGarant - 60;
}

void Wish::RefreshProcent() { Legendary = Threshold(LegendaryGarant, BonusLegendary); }

const std::vector<std::string>* Wish::FeaturedList(int kind, int set) const {
    const auto row = [set](const auto& table) {
        return set >= 0 && set < static_cast<int>(table.size());
    };
    const std::size_t index = static_cast<std::size_t>(set);
    switch (kind) {
        case kFirstEvent:
            return row(banner1) ? &banner1[index].UpperChanceCharacter : nullptr;
        case kSecondEvent:
            return row(banner2) ? &banner2[index].UpperChanceCharacter : nullptr;
        case kWeaponBanner:
            return row(weaponBanner) ? &weaponBanner[index].UpperChanceWeapon : nullptr;
        case kStandardBanner:
            return &StandartBanner;
        default:
            return nullptr;
    }
}

void Wish::BeforeWish() {
    // Everything that could stop the request is checked before anything
    // changes.
    if (charactersSplash == nullptr) Refuse("there is no catalogue (charactersSplash)");
    const int kind = banners != nullptr ? banners->ButtonNumber : ButtonNumber;
    const int set = banners != nullptr ? banners->BannerNumber : BannerNumber;
    if (kind < kFirstEvent || kind > kStandardBanner) {
        Refuse("banner kind " + std::to_string(kind) + " is not 0 to 3");
    }
    const std::vector<std::string>* featured = FeaturedList(kind, set);
    if (featured == nullptr) {
        Refuse("banner set " + std::to_string(set) + " has no row in the banner tables");
    }

    charactersSplash->Identificator = 0;

    DroppedLegendary = false;
    DroppedRare = false;
    OneWish = false;
    MoreWish = false;
    if (Wishes >= 2) {
        MoreWish = true;
    } else {
        OneWish = true;
    }

    Number.clear();
    Dropped.clear();
    TypeNumber.clear();

    // Without a banner selection the request keeps the kind and set it has.
    ButtonNumber = kind;
    BannerNumber = set;
    // Copy-assigning empties the list and refills it in order, reusing the
    // strings it already holds.
    currentBanner = *featured;
}

void Wish::WishButton() {
    if (charactersSplash == nullptr) Refuse("there is no catalogue (charactersSplash)");
    if (ButtonNumber < kFirstEvent || ButtonNumber > kStandardBanner) {
        Refuse("banner kind " + std::to_string(ButtonNumber) + " is not 0 to 3");
    }
    if (FeaturedList(ButtonNumber, BannerNumber) == nullptr) {
        Refuse("banner set " + std::to_string(BannerNumber) + " has no row in the banner tables");
    }
    while (Wishes > 0) RollOne();
    PlayFallingStar();
    HistoryRecord();
}

void Wish::RollOne() {
    --Wishes;
    RefreshProcent();

    const int r = random_.Range(0, 1000);
    const int kind = ButtonNumber;
    int& counter = IsCharacterEvent(kind) ? LegendaryGarant
                   : kind == kWeaponBanner ? LegendaryWeapon
                                           : StandartLegendary;

    const bool fiveStar = r < Legendary ||
                          (IsCharacterEvent(kind) && LegendaryGarant >= kEventPity) ||
                          (kind == kWeaponBanner && LegendaryWeapon >= kWeaponPity) ||
                          (kind == kStandardBanner && StandartLegendary >= kStandardPity);
    const bool fourStar = !fiveStar && (r < Rare || RareGarant >= kRarePity);

    if (fiveStar) {
        DroppedLegendary = true;
        ++RareGarant;  // a 5-star does not end the wait for a 4-star
        counter = 0;
        ChooseFiveStar(kind);
    } else if (fourStar) {
        DroppedRare = true;
        RareGarant = 0;
        ++counter;
        ChooseFourStar(kind);
    } else {
        ++counter;
        ++RareGarant;
        ChooseThreeStar();
    }
    Number.clear();
}

void Wish::ChooseThreeStar() {
    const auto& weapons = charactersSplash->threeStarWeapons;
    if (weapons.empty()) Refuse("the catalogue has no 3-star weapons");
    Dropped.push_back(random_.Range(0, static_cast<int>(weapons.size()) - 1));
    TypeNumber.emplace_back(kThree);
}

void Wish::ChooseFourStar(int kind) {
    const CharactersSplash& catalogue = *charactersSplash;
    const int b = random_.Range(0, kind == kWeaponBanner ? 2 : 4);
    const int c = random_.Range(0, 1);

    if (kind == kStandardBanner) {
        if (c == 0) {
            FillAll(catalogue.fourStarWeapons.size(), Number);
            ChooseFromNumber(kFourWeapon);
        } else {
            FillAll(catalogue.fourStarCharacters.size(), Number);
            ChooseFromNumber(kFourCharacter);
        }
        return;
    }
    if (b <= 1) {
        const bool matching = kind == kWeaponBanner && c == 1;
        Fill(catalogue.fourStarWeapons, &CharactersSplash::Weapon::WeaponIdentificator,
             currentBanner, matching, Number);
        ChooseFromNumber(kFourWeapon);
    } else {
        const bool matching = IsCharacterEvent(kind) && c == 1;
        Fill(catalogue.fourStarCharacters,
             &CharactersSplash::FourStarCharacters::CharacterIdentificator, currentBanner,
             matching, Number);
        ChooseFromNumber(kFourCharacter);
    }
}

void Wish::ChooseFiveStar(int kind) {
    const CharactersSplash& catalogue = *charactersSplash;
    const int b = random_.Range(0, 1);

    if (kind == kStandardBanner) {
        if (b == 0) {
            Fill(catalogue.fiveStarCharacters, &CharactersSplash::FiveStarCharacters::CharacterName,
                 StandartCharacters, true, Number);
            ChooseFromNumber(kFiveCharacter);
        } else {
            Fill(catalogue.fiveStarWeapons, &CharactersSplash::Weapon::WeaponName, StandartBanner,
                 true, Number);
            ChooseFromNumber(kFiveWeapon);
        }
        return;
    }

    const int c = random_.Range(0, 1);
    if (IsCharacterEvent(kind)) {
        if (c == 1 || EventNextLegendary) {
            EventNextLegendary = false;
            const std::size_t set = static_cast<std::size_t>(BannerNumber);
            const std::vector<std::string>& featured = kind == kFirstEvent
                                                           ? banner1[set].UpperChanceCharacter
                                                           : banner2[set].UpperChanceCharacter;
            if (featured.empty()) Refuse("a character banner's featured list is empty");
            const auto& characters = catalogue.fiveStarCharacters;
            for (std::size_t i = 0; i < characters.size(); ++i) {
                if (characters[i].CharacterIdentificator == featured[0]) {
                    Dropped.push_back(static_cast<int>(i));
                    TypeNumber.emplace_back(kFiveCharacter);
                    return;
                }
            }
            Refuse("no 5-star character is \"" + featured[0] + "\"");
        }
        EventNextLegendary = true;
        Fill(catalogue.fiveStarCharacters, &CharactersSplash::FiveStarCharacters::CharacterName,
             StandartCharacters, true, Number);
        ChooseFromNumber(kFiveCharacter);
        return;
    }

    // The weapon banner.
    const std::vector<std::string>& featured =
        weaponBanner[static_cast<std::size_t>(BannerNumber)].UpperChanceWeapon;
    if (featured.size() < 2) Refuse("a weapon banner's featured list has fewer than 2 entries");
    if (c == 1 || WeaponNextLegendary) {
        WeaponNextLegendary = false;
        FillFeaturedWeapons(catalogue.fiveStarWeapons, featured, true, Number);
    } else {
        WeaponNextLegendary = true;
        FillFeaturedWeapons(catalogue.fiveStarWeapons, featured, false, Number);
    }
    ChooseFromNumber(kFiveWeapon);
}

void Wish::ChooseFromNumber(const char* tag) {
    if (Number.empty()) {
        Refuse(std::string("no candidate for a \"") + tag + "\" result on banner kind " +
               std::to_string(ButtonNumber) + ", set " + std::to_string(BannerNumber));
    }
    const int index = random_.Range(0, static_cast<int>(Number.size()) - 1);
    Dropped.push_back(Number[static_cast<std::size_t>(index)]);
    TypeNumber.emplace_back(tag);
}

void Wish::PlayFallingStar() {
    int clip = 1;
    if (DroppedLegendary) {
        clip = MoreWish ? 5 : 4;
    } else if (DroppedRare) {
        clip = MoreWish ? 3 : 2;
    }
    if (buttonController == nullptr) return;
    VideoPlayer* player = buttonController->VideoBackGround;
    if (player == nullptr || clip >= static_cast<int>(buttonController->Video.size())) return;
    player->clip = buttonController->Video[static_cast<std::size_t>(clip)];
    player->Stop();
    player->Play();
}

void Wish::HistoryRecord() {
    // The collection first: it unlocks and levels the entries of the results.
    if (collection != nullptr) collection->Upgrade();
    if (history == nullptr || charactersSplash == nullptr) return;

    // Every result in roll order, so the last one ends up on top of the
    // history. Names and words are copied as they read now.
    const CharactersSplash& catalogue = *charactersSplash;
    const std::size_t results = std::min(TypeNumber.size(), Dropped.size());
    for (std::size_t k = 0; k < results; ++k) {
        history->starCount = 0;
        history->Name.clear();
        const std::string& tag = TypeNumber[k];
        const int d = Dropped[k];
        const auto at = [d](std::size_t size, const std::string& what) {
            if (d < 0 || static_cast<std::size_t>(d) >= size) {
                Refuse("result " + std::to_string(d) + " is no position of " + what);
            }
            return static_cast<std::size_t>(d);
        };
        if (tag == kThree) {
            history->Name = catalogue.threeStarWeapons[at(catalogue.threeStarWeapons.size(),
                                                          "threeStarWeapons")].WeaponName;
            history->TypeWeapon = WeaponString;
            history->starCount = 3;
        } else if (tag == kFourCharacter) {
            history->Name = catalogue.fourStarCharacters[at(catalogue.fourStarCharacters.size(),
                                                            "fourStarCharacters")].CharacterName;
            history->TypeWeapon = CharacterString;
            history->starCount = 4;
        } else if (tag == kFourWeapon) {
            history->Name = catalogue.fourStarWeapons[at(catalogue.fourStarWeapons.size(),
                                                         "fourStarWeapons")].WeaponName;
            history->TypeWeapon = WeaponString;
            history->starCount = 4;
        } else if (tag == kFiveCharacter) {
            history->Name = catalogue.fiveStarCharacters[at(catalogue.fiveStarCharacters.size(),
                                                            "fiveStarCharacters")].CharacterName;
            history->TypeWeapon = CharacterString;
            history->starCount = 5;
        } else if (tag == kFiveWeapon) {
            history->Name = catalogue.fiveStarWeapons[at(catalogue.fiveStarWeapons.size(),
                                                         "fiveStarWeapons")].WeaponName;
            history->TypeWeapon = WeaponString;
            history->starCount = 5;
        }
        history->UpdateHistory();
    }
}

void Wish::CheckTables() const {
    using Character4 = CharactersSplash::FourStarCharacters;
    using Character5 = CharactersSplash::FiveStarCharacters;
    using Weapon = CharactersSplash::Weapon;
    if (charactersSplash == nullptr) Refuse("there is no catalogue (charactersSplash)");
    const CharactersSplash& catalogue = *charactersSplash;
    if (catalogue.threeStarWeapons.empty()) Refuse("the catalogue has no 3-star weapons");
    if (catalogue.fourStarWeapons.empty()) Refuse("the catalogue has no 4-star weapons");
    if (catalogue.fourStarCharacters.empty()) Refuse("the catalogue has no 4-star characters");

    if (CountFill(catalogue.fiveStarCharacters, &Character5::CharacterName, StandartCharacters,
                  true) == 0) {
        Refuse("no 5-star character has a name of StandartCharacters");
    }
    if (CountFill(catalogue.fiveStarWeapons, &Weapon::WeaponName, StandartBanner, true) == 0) {
        Refuse("no 5-star weapon has a name of StandartBanner");
    }

    // Every list a roll on an event banner can fill must hold a candidate.
    const auto checkFourStars = [&](const std::vector<std::string>& list, const std::string& where,
                                    bool weaponBannerRow) {
        const bool named = weaponBannerRow
                               ? CountFill(catalogue.fourStarWeapons, &Weapon::WeaponIdentificator,
                                           list, true) > 0
                               : CountFill(catalogue.fourStarCharacters,
                                           &Character4::CharacterIdentificator, list, true) > 0;
        if (!named) {
            Refuse(where + " names no 4-star " + (weaponBannerRow ? "weapon" : "character"));
        }
        if (CountFill(catalogue.fourStarWeapons, &Weapon::WeaponIdentificator, list, false) == 0 ||
            CountFill(catalogue.fourStarCharacters, &Character4::CharacterIdentificator, list,
                      false) == 0) {
            Refuse(where + " leaves no other 4-star to draw");
        }
    };
    const auto checkCharacterRow = [&](const std::vector<std::string>& list,
                                       const std::string& where) {
        if (list.empty()) Refuse(where + " is empty");
        const std::vector<std::string> first{list[0]};
        if (CountFill(catalogue.fiveStarCharacters, &Character5::CharacterIdentificator, first,
                      true) != 1) {
            Refuse(where + ": entry 0 \"" + list[0] + "\" is not exactly one 5-star character");
        }
        checkFourStars(list, where, false);
    };
    for (std::size_t i = 0; i < banner1.size(); ++i) {
        checkCharacterRow(banner1[i].UpperChanceCharacter, "banner1[" + std::to_string(i) + "]");
    }
    for (std::size_t i = 0; i < banner2.size(); ++i) {
        checkCharacterRow(banner2[i].UpperChanceCharacter, "banner2[" + std::to_string(i) + "]");
    }
    for (std::size_t i = 0; i < weaponBanner.size(); ++i) {
        const std::vector<std::string>& list = weaponBanner[i].UpperChanceWeapon;
        const std::string where = "weaponBanner[" + std::to_string(i) + "]";
        if (list.size() < 2) Refuse(where + " has fewer than 2 entries");
        std::vector<int> found;
        FillFeaturedWeapons(catalogue.fiveStarWeapons, list, true, found);
        if (found.empty()) Refuse(where + ": no 5-star weapon is entry 0 or 1");
        found.clear();
        FillFeaturedWeapons(catalogue.fiveStarWeapons, list, false, found);
        if (found.empty()) Refuse(where + " leaves no other 5-star weapon");
        checkFourStars(list, where, true);
    }
}

void Wish::Register(Automation& console) {
    const std::string name = "Wish";
    console.IntField(name, "BonusLegendary", BonusLegendary);
    console.StringField(name, "CharacterString", CharacterString);
    console.StringField(name, "WeaponString", WeaponString);
    console.BoolField(name, "OneWish", OneWish);
    console.BoolField(name, "MoreWish", MoreWish);
    console.IntField(name, "Wishes", Wishes);
    console.IntField(name, "ButtonNumber", ButtonNumber);
    console.IntField(name, "BannerNumber", BannerNumber);
    console.IntField(name, "Legendary", Legendary);
    console.IntField(name, "Rare", Rare);
    console.IntField(name, "RareGarant", RareGarant);
    console.IntField(name, "LegendaryGarant", LegendaryGarant);
    console.IntField(name, "LegendaryWeapon", LegendaryWeapon);
    console.IntField(name, "StandartLegendary", StandartLegendary);

    console.Field(name, "StandartCharacters", [this] { return Json(StandartCharacters); });
    console.Field(name, "StandartBanner", [this] { return Json(StandartBanner); });
    console.Field(name, "banner1", [this] {
        Json rows = Json::array();
        for (const Banner1& row : banner1) {
            rows.push_back({{"UpperChanceCharacter", row.UpperChanceCharacter}});
        }
        return rows;
    });
    console.Field(name, "banner2", [this] {
        Json rows = Json::array();
        for (const Banner2& row : banner2) {
            rows.push_back({{"UpperChanceCharacter", row.UpperChanceCharacter}});
        }
        return rows;
    });
    console.Field(name, "weaponBanner", [this] {
        Json rows = Json::array();
        for (const WeaponBanner& row : weaponBanner) {
            rows.push_back({{"UpperChanceWeapon", row.UpperChanceWeapon}});
        }
        return rows;
    });
    console.Field(name, "currentBanner", [this] { return Json(currentBanner); });
    console.Field(name, "TypeNumber", [this] { return Json(TypeNumber); });
    console.Field(name, "Number", [this] { return Json(Number); });
    console.Field(name, "Dropped", [this] { return Json(Dropped); });

    const auto op = [&console, &name](const char* operation, std::function<void()> run) {
        console.Op(name, operation,
                   [run = std::move(run)](const std::vector<std::string>&) { run(); });
    };
    op("BeforeWish", [this] { BeforeWish(); });
    op("WishButton", [this] { WishButton(); });
    op("RefreshProcent", [this] { RefreshProcent(); });
    op("HistoryRecord", [this] { HistoryRecord(); });
}

}  // namespace wd
