// Wiring of the reveal and of the summary cards (CharactersSplash): the
// objects of the wish screen (data/scene/wish_screen.json), the weapon type
// pictures and card backgrounds named in data/tables/reveal.json:
//
//   {"TypeWeaponSprite": ["weapon_types/bow", ... 10 names: 5 icons, 5 emblems],
//    "RarityCard": ["rarity/card_bg_5", "rarity/card_bg_4", "rarity/card_bg_3"]}
//
// The catalogue itself is loaded by LoadCatalogue (scene/wire_catalogue.h).
#pragma once

#include <string>

namespace wd {

class CharactersSplash;
class Wiring;

inline constexpr const char* kRevealTableFile = "tables/reveal.json";
// The number of summary cards of a ten-wish.
inline constexpr int kRevealCards = 10;

// Throws DataError naming the object, widget, picture or entry that is
// missing or malformed.
void WireReveal(const Wiring& wiring, const std::string& dataDir, CharactersSplash& charactersSplash);

}  // namespace wd
