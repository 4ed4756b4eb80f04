// Wiring of the collection (Collection): its entries from
// data/tables/collection.json, their cards in data/scene/collection.json,
// and the income texts.
//
//   {"characters": [{"Rare": "FiveStar", "entries": [ENTRY, ...]},    group 0: 5-stars
//                   {"Rare": "FourStar", "entries": [ENTRY, ...]}],   group 1: 4-stars
//    "FiveStarWeapon": [ENTRY, ...],
//    "FourStarWeapon": [ENTRY, ...]}
//
//   ENTRY: {"mirrors": "IDENTIFICATOR", "card": "PATH"[, "Index": N]}
//      or  {"Name": "NAME", "card": "PATH"[, "Index": N]}
//
// An entry that mirrors a catalogue record takes its name from the language
// file under the record's key, so it must sit at the record's position: the
// n-th 5-star character is entry n of group 0, and so on. The first
// Collection::kRetiredFourStarWeapons 4-star weapon entries are retired
// weapons with fixed names; the catalogue's 4-star weapons follow them.
// Character entries carry the Index of their kitchen bonus.
//
// A card (PATH) holds the children "Locked" (the cover), "Level" (a text)
// and "Name" (a text). The cards of mirrored entries show their names in
// the current language.
#pragma once

#include <string>

namespace wd {

class CharactersSplash;
class Collection;
class LanguagesController;
class Wiring;

inline constexpr const char* kCollectionTableFile = "tables/collection.json";

// Needs the catalogue loaded (LoadCatalogue); the cards of mirrored entries
// get TextTranslators. Throws DataError naming the entry, object or widget
// that is missing or malformed.
void WireCollection(const Wiring& wiring, const std::string& dataDir, Collection& collection,
                    const CharactersSplash& catalogue, LanguagesController& languagesController);

}  // namespace wd
