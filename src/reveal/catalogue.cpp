// The catalogue's answers about single results.

#include "reveal/characters_splash.h"

#include "platform/automation.h"

namespace wd {

namespace {

// Gives null for a position outside the array, which includes every position of an empty one. The
// sign is tested before the cast because -1 would turn into a huge unsigned number. The pointer
// leads into the vector itself, so it is good only until that vector is resized or replaced.
template <typename Record>
const Record* RecordAt(const std::vector<Record>& records, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(position)];
}

// The console's view of a weapon array, pictures by name.
Json WeaponsJson(const std::vector<CharactersSplash::Weapon>& weapons) {
    Json list = Json::array();
    for (const CharactersSplash::Weapon& w : weapons) {
        list.push_back({{"Bow", w.Bow},
                        {"Catalyst", w.Catalyst},
                        {"Claymore", w.Claymore},
                        {"Polearm", w.Polearm},
                        {"Sword", w.Sword},
                        {"WeaponName", w.WeaponName},
                        {"WeaponIdentificator", w.WeaponIdentificator},
                        {"Splash", Automation::PictureName(w.Splash)}});
    }
    return list;
}

}  // namespace

// A weapon with both Catalyst and Sword set counts as 1. The result serves as an index into
// TypeWeaponSprite, so the two orders must stay the same and -1 must be caught before the lookup.
int CharactersSplash::WeaponType(const Weapon& weapon) {
    if (weapon.Bow) return 0;
    if (weapon.Catalyst) return 1;
    if (weapon.Claymore) return 2;
    if (weapon.Polearm) return 3;
    if (weapon.Sword) return 4;
    return -1;
}

// The fields that follow from the type alone are set first; the switch then finds the record and
// fills in the rest. The Drop points at the catalogue's own name and weapon record rather than
// copying them, so it must not be kept across a change to the arrays.
std::optional<CharactersSplash::Drop> CharactersSplash::Describe(DropType type, int position) const {
    Drop drop;
    drop.type = type;
    drop.stars = StarsOf(type);
    drop.weapon = IsWeapon(type);
    // Shared by the three weapon arrays: it completes the outer drop through the reference and
    // returns a copy of it. A weapon has a single picture, which therefore serves as both splash
    // and card.
    const auto weapon = [this, &drop](const Weapon* record) -> std::optional<Drop> {
        if (record == nullptr) return std::nullopt;
        drop.name = &record->WeaponName;
        drop.splash = record->Splash;
        drop.card = record->Splash;
        const int kind = WeaponType(*record);
        // WeaponSprite does not check its index, and -1 cast to size_t would be far out of range,
        // so a weapon without a type gets no icon. A claymore gives kind 2 and takes small icon 2.
        drop.icon = kind >= 0 ? WeaponSprite(static_cast<std::size_t>(kind)) : nullptr;
        drop.weaponRecord = record;
        return drop;
    };
    switch (type) {
        case DropType::Three: return weapon(RecordAt(threeStarWeapons, position));
        case DropType::FourWeapon: return weapon(RecordAt(fourStarWeapons, position));
        case DropType::FiveWeapon: return weapon(RecordAt(fiveStarWeapons, position));
        // The two character records name their pictures differently, so each case maps its own
        // fields. Neither sets weaponRecord, which stays null.
        case DropType::FourCharacter: {
            const FourStarCharacters* record = RecordAt(fourStarCharacters, position);
            if (record == nullptr) return std::nullopt;
            drop.name = &record->CharacterName;
            drop.splash = record->CharacterSplash;
            drop.card = record->Character;
            drop.icon = record->Element;
            return drop;
        }
        case DropType::FiveCharacter: {
            const FiveStarCharacters* record = RecordAt(fiveStarCharacters, position);
            if (record == nullptr) return std::nullopt;
            drop.name = &record->CharacterName;
            drop.splash = record->Splash;
            drop.card = record->Card;
            drop.icon = record->Element;
            return drop;
        }
    }
    // Reached only by a DropType value that matches none of the cases.
    return std::nullopt;
}

void CharactersSplash::Register(Automation& console) {
    const std::string name = "CharactersSplash";
    // The arrays are registered with a getter alone, and the list is built anew at each read. Rows
    // keep the array's order, so a row's index is the position that Describe takes.
    console.Field(name, "threeStarWeapons", [this] { return WeaponsJson(threeStarWeapons); });
    console.Field(name, "fourStarWeapons", [this] { return WeaponsJson(fourStarWeapons); });
    console.Field(name, "fiveStarWeapons", [this] { return WeaponsJson(fiveStarWeapons); });
    console.Field(name, "fourStarCharacters", [this] {
        Json list = Json::array();
        for (const FourStarCharacters& c : fourStarCharacters) {
            list.push_back({{"CharacterName", c.CharacterName},
                            {"CharacterIdentificator", c.CharacterIdentificator},
                            {"Character", Automation::PictureName(c.Character)},
                            {"CharacterSplash", Automation::PictureName(c.CharacterSplash)},
                            {"Element", Automation::PictureName(c.Element)}});
        }
        return list;
    });
    console.Field(name, "fiveStarCharacters", [this] {
        Json list = Json::array();
        for (const FiveStarCharacters& c : fiveStarCharacters) {
            list.push_back({{"CharacterName", c.CharacterName},
                            {"CharacterIdentificator", c.CharacterIdentificator},
                            {"Card", Automation::PictureName(c.Card)},
                            {"Splash", Automation::PictureName(c.Splash)},
                            {"Element", Automation::PictureName(c.Element)}});
        }
        return list;
    });
    console.IntField(name, "Identificator", Identificator);
    RegisterReveal(console);
}

}  // namespace wd
