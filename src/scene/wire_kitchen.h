// Wiring of the kitchen: its tables and the objects of its screen, both named
// in data/tables/kitchen.json (see docs/KITCHEN_DATA.md), the screen itself in
// data/scene/kitchen.json. Every rule the kitchen relies on is checked here
// (table lengths, needs that name existing records, the text fragments the
// descriptions read), with a DataError naming the file and the entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wd {

class BaffCookController;
class BaffTimer;
class BuyCookPanel;
class CookController;
class CookSoundController;
class CookTrigger;
class Wiring;

inline constexpr const char* kKitchenTableFile = "tables/kitchen.json";

// The kitchen's tables (dishes, ingredients, recipes, character bonuses, the
// per-rarity and per-buff pictures and colours), the sizes of its text
// tables, and every widget of the kitchen screen.
void WireCookController(const Wiring& wiring, const std::string& dataDir, CookController& kitchen);
// The purchase panel's widgets; binds the slider's value changes to
// SliderUpdate.
void WireBuyCookPanel(const Wiring& wiring, const std::string& dataDir, BuyCookPanel& panel);
// The kitchen's clips and its three sound sources.
void WireCookSounds(const Wiring& wiring, const std::string& dataDir, CookSoundController& sounds);
// The card of the chosen bonus character.
void WireCharacterBonus(const Wiring& wiring, const std::string& dataDir, BaffCookController& bonus);

// The banner switch of the buffs (BaffTimer): its panel, preview images, list
// and one entry per banner set, at least ten, with distinct card names.
void WireSwitchBanners(const Wiring& wiring, const std::string& dataDir, BaffTimer& timer);
// One timing zone per trigger of the zone sets, bound to the engine's enter
// and leave events of its object.
void WireCookTriggers(const Wiring& wiring, const std::string& dataDir,
                      std::vector<std::unique_ptr<CookTrigger>>& triggers);

}  // namespace wd
