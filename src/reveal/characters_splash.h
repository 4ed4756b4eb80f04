// The catalogue: every weapon and character that a wish can yield, held by
// the reveal. A rolled result is a position in one of the five arrays; its
// drop type tag ("Three", "FourWeapon", "FourCharacter", "FiveWeapon",
// "FiveCharacter") names the array. The reveal itself is built later.
#pragma once

#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/media.h"

namespace wd {

class Engine;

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

    explicit CharactersSplash(Engine& engine) : engine_(engine) {}

    std::vector<ThreeStarWeapons> threeStarWeapons;
    std::vector<FourStarWeapons> fourStarWeapons;
    std::vector<FiveStarWeapons> fiveStarWeapons;
    std::vector<FourStarCharacters> fourStarCharacters;
    std::vector<FiveStarCharacters> fiveStarCharacters;

    // The reveal's cursor into the results of the current request; a new
    // request sets it back to 0.
    int Identificator = 0;

    // The five arrays (read-only, pictures by name) and Identificator.
    void Register(Automation& console) {
        const std::string name = "CharactersSplash";
        console.Field(name, "threeStarWeapons", [this] { return WeaponsJson(threeStarWeapons); });
        console.Field(name, "fourStarWeapons", [this] { return WeaponsJson(fourStarWeapons); });
        console.Field(name, "fiveStarWeapons", [this] { return WeaponsJson(fiveStarWeapons); });
        console.Field(name, "fourStarCharacters", [this] {
            Json list = Json::array();
            for (const FourStarCharacters& c : fourStarCharacters) {
                list.push_back({{"CharacterName", c.CharacterName},
                                {"CharacterIdentificator", c.CharacterIdentificator},
                                {"Character", PictureJson(c.Character)},
                                {"CharacterSplash", PictureJson(c.CharacterSplash)},
                                {"Element", PictureJson(c.Element)}});
            }
            return list;
        });
        console.Field(name, "fiveStarCharacters", [this] {
            Json list = Json::array();
            for (const FiveStarCharacters& c : fiveStarCharacters) {
                list.push_back({{"CharacterName", c.CharacterName},
                                {"CharacterIdentificator", c.CharacterIdentificator},
                                {"Card", PictureJson(c.Card)},
                                {"Splash", PictureJson(c.Splash)},
                                {"Element", PictureJson(c.Element)}});
            }
            return list;
        });
        console.IntField(name, "Identificator", Identificator);
    }

private:
    static Json PictureJson(const Picture* picture) {
        return picture != nullptr ? Json(picture->name) : Json(nullptr);
    }

    static Json WeaponsJson(const std::vector<Weapon>& weapons) {
        Json list = Json::array();
        for (const Weapon& w : weapons) {
            list.push_back({{"Bow", w.Bow},
                            {"Catalyst", w.Catalyst},
                            {"Claymore", w.Claymore},
                            {"Polearm", w.Polearm},
                            {"Sword", w.Sword},
                            {"WeaponName", w.WeaponName},
                            {"WeaponIdentificator", w.WeaponIdentificator},
                            {"Splash", PictureJson(w.Splash)}});
        }
        return list;
    }

    [[maybe_unused]] Engine& engine_;
};

}  // namespace wd
