// The four banners of the main screen. A banner kind is a plain int where
// the game stores or shows it (Banners.ButtonNumber, Wish.ButtonNumber, the
// console); these names are what the code compares it with.
#pragma once

namespace wd {

enum BannerKind : int {
    kFirstCharacterBanner = 0,   // the first character event banner
    kSecondCharacterBanner = 1,  // the second character event banner
    kWeaponBanner = 2,           // the weapon event banner
    kStandardBanner = 3,         // the standard banner
};

inline constexpr int kBannerKinds = 4;
// The event banners, whose pictures change with the banner set, are the
// kinds before the standard one.
inline constexpr int kEventBannerKinds = 3;

constexpr bool IsBannerKind(int kind) { return kind >= 0 && kind < kBannerKinds; }
constexpr bool IsCharacterBanner(int kind) {
    return kind == kFirstCharacterBanner || kind == kSecondCharacterBanner;
}
// Standard wishes are spent on the standard banner, event wishes on the others.
constexpr bool SpendsStandardWishes(int kind) { return kind == kStandardBanner; }

}  // namespace wd
