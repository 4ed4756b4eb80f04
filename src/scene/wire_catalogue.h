// The catalogue (data/tables/catalogue.json) and the wish's banner tables
// and chances (data/tables/banners.json, data/tables/wish.json).
#pragma once

#include <string>

namespace wd {

class CharactersSplash;
class Wish;
class Wiring;

// Fills the five catalogue arrays. Every rule the wish roll relies on is
// checked here, with an error naming the file and the entry: identificators
// unique across the arrays, pictures that exist, the minimum counts.
void LoadCatalogue(CharactersSplash& catalogue, const Wiring& wiring, const std::string& dataDir);

// Fills the banner tables, the 4-star chance and the standard pool's
// character positions of the wish. Featured lists must name records of the
// right rarity; the standard positions must be distinct positions of
// fiveStarCharacters, at least six of them.
void LoadWishTables(Wish& wish, const CharactersSplash& catalogue, const std::string& dataDir);

}  // namespace wd
