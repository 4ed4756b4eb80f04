// What a wish result is. Each drop type names the catalogue array its result
// comes from; the result's other half is its position in that array.
//
// Inside the game a drop type is the enum. Its tag ("Three", "FourWeapon",
// "FourCharacter", "FiveWeapon", "FiveCharacter") is how the console and the
// data files write it.
#pragma once

#include <optional>
#include <string_view>

namespace wd {

enum class DropType { Three, FourWeapon, FourCharacter, FiveWeapon, FiveCharacter };

inline constexpr DropType kDropTypes[] = {DropType::Three, DropType::FourWeapon, DropType::FourCharacter,
                                          DropType::FiveWeapon, DropType::FiveCharacter};

// The fixed facts of a drop type.
struct DropTypeFacts {
    std::string_view tag;
    int stars = 0;        // 3, 4 or 5
    bool weapon = false;  // a weapon, else a character
};

constexpr DropTypeFacts FactsOf(DropType type) {
    switch (type) {
        case DropType::Three: return {"Three", 3, true};
        case DropType::FourWeapon: return {"FourWeapon", 4, true};
        case DropType::FourCharacter: return {"FourCharacter", 4, false};
        case DropType::FiveWeapon: return {"FiveWeapon", 5, true};
        case DropType::FiveCharacter: return {"FiveCharacter", 5, false};
    }
    return {};
}

constexpr std::string_view TagOf(DropType type) { return FactsOf(type).tag; }
constexpr int StarsOf(DropType type) { return FactsOf(type).stars; }
constexpr bool IsWeapon(DropType type) { return FactsOf(type).weapon; }

// The drop type written as `tag`; nothing for any other text.
constexpr std::optional<DropType> DropTypeOfTag(std::string_view tag) {
    for (const DropType type : kDropTypes) {
        if (TagOf(type) == tag) return type;
    }
    return std::nullopt;
}

}  // namespace wd
