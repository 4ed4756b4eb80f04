// The kitchen's fixed enumerations: every per-rarity and per-buff table of
// the kitchen is indexed by them, so their values never change.
#pragma once

namespace wd {

// Rarity of a dish, an ingredient, a recipe or a character bonus.
enum class Star { One = 0, Two = 1, Three = 2, Four = 3, Five = 4 };
inline constexpr int kRarities = 5;

// The currency a recipe is paid in.
enum class TypeCost { Aurelites = 0, IngridientsPoint = 1 };

// What the purchase panel sells next.
enum class TypeBuyPanel { Ingridients = 0, Recepts = 1 };

// The buff a dish gives when applied.
enum class TypeBaff { ChanceUp = 0, PassiveFactor = 1, BannerRefresh = 2, SellFood = 3, StopBannerTimer = 4, Universal = 5 };
inline constexpr int kBuffTypes = 6;

// Quality of a cooked dish in the kitchen's tables.
inline constexpr int kBadDish = 0;
inline constexpr int kGoodDish = 1;
inline constexpr int kBestDish = 2;
inline constexpr int kQualities = 3;

constexpr int StarIndex(Star star) { return static_cast<int>(star); }
constexpr int BuffIndex(TypeBaff type) { return static_cast<int>(type); }

}  // namespace wd
