// The drop type tags of wish results, as the reveal and the cards read them.
#pragma once

#include <string_view>

namespace wd::reveal {

inline constexpr std::string_view kThree = "Three";
inline constexpr std::string_view kFourWeapon = "FourWeapon";
inline constexpr std::string_view kFourCharacter = "FourCharacter";
inline constexpr std::string_view kFiveWeapon = "FiveWeapon";
inline constexpr std::string_view kFiveCharacter = "FiveCharacter";

// 3, 4 or 5 for the five tags, 0 for anything else.
inline int StarsOf(std::string_view tag) {
    if (tag == kThree) return 3;
    if (tag == kFourWeapon || tag == kFourCharacter) return 4;
    if (tag == kFiveWeapon || tag == kFiveCharacter) return 5;
    return 0;
}

}  // namespace wd::reveal
