/*
 * Loads the catalogue of weapons and characters, then the wish tables that refer to it by
 * identificator or by position. LoadCatalogue has to run first, because LoadWishTables builds its
 * index from the filled arrays and takes its upper limits from their sizes. Both replace the
 * earlier contents of the caller's object in place and stop at the first bad entry, leaving what
 * was read up to then.
 */
#include "scene/wire_catalogue.h"

#include <map>
#include <set>

#include "reveal/characters_splash.h"
#include "scene/data_files.h"
#include "scene/wiring.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr const char* kCatalogueFile = "tables/catalogue.json";
constexpr const char* kBannersFile = "tables/banners.json";
constexpr const char* kWishFile = "tables/wish.json";

// Which array an identificator belongs to, for the featured-list checks.
enum class Shelf { ThreeWeapon, FourWeapon, FiveWeapon, FourCharacter, FiveCharacter };

// One reader serves all five arrays of a load, because seen_ carries the identificators from one
// to the next: a weapon and a character cannot share one either. A new load needs a new reader, or
// each entry would count as used twice.
class CatalogueReader {
public:
    explicit CatalogueReader(const Wiring& wiring) : wiring_(wiring) {}

    // Returns the pointer that the scene's lookup gave, and not null, since Fail ends the load.
    const Picture* PictureOf(const DataNode& node) const {
        const std::string name = node.String();
        const Picture* picture = wiring_.FindPicture(name);
        if (picture == nullptr) node.Fail("no picture \"" + name + "\" (data/pictures)");
        return picture;
    }

    std::string Identificator(const DataNode& node) {
        const std::string id = node.String();
        if (id.empty()) node.Fail("an identificator is not empty");
        // The insert both tests and records: its second is false when the identificator was there
        // already. Call this once per entry, as a second call would refuse the entry's own
        // identificator.
        if (!seen_.insert(id).second) node.Fail("the identificator \"" + id + "\" is used twice");
        return id;
    }

    // Appends to the list it is given, so the caller clears it first.
    void ReadWeapons(const DataNode& list, std::vector<CharactersSplash::Weapon>& out) {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const DataNode node = list.At(i);
            node.OnlyKeys({"WeaponIdentificator", "type", "Splash"});
            CharactersSplash::Weapon weapon;
            weapon.WeaponIdentificator = Identificator(node.At("WeaponIdentificator"));
            const std::string type = node.At("type").String();
            // Sets one of the five flags and leaves the others at their defaults. The match is
            // exact, so "bow" is refused.
            if (type == "Bow") weapon.Bow = true;
            else if (type == "Catalyst") weapon.Catalyst = true;
            else if (type == "Claymore") weapon.Claymore = true;
            else if (type == "Polearm") weapon.Polearm = true;
            else if (type == "Sword") weapon.Sword = true;
            else node.At("type").Fail("\"" + type + "\" is not one of: Bow, Catalyst, Claymore, Polearm, Sword");
            weapon.Splash = PictureOf(node.At("Splash"));
            out.push_back(std::move(weapon));
        }
    }

private:
    const Wiring& wiring_;
    std::set<std::string> seen_;
};

// The standard banner's pool of 5-star characters has at least this many.
constexpr std::size_t kStandardCharacterSlots = 6;

void RequireAtLeast(const DataNode& list, std::size_t count, const std::string& what) {
    if (list.Size() < count) {
        list.Fail("needs at least " + std::to_string(count) + " " + what + ", has " +
                  std::to_string(list.Size()));
    }
}

}  // namespace

void LoadCatalogue(CharactersSplash& catalogue, const Wiring& wiring, const std::string& dataDir) {
    const DataFile file(dataDir, kCatalogueFile);
    const DataNode root = file.Root();
    root.OnlyKeys({"threeStarWeapons", "fourStarWeapons", "fiveStarWeapons", "fourStarCharacters",
                   "fiveStarCharacters"});
    CatalogueReader reader(wiring);
    // Emptied before reading, so that loading again replaces the records instead of adding to
    // them.
    catalogue.threeStarWeapons.clear();
    catalogue.fourStarWeapons.clear();
    catalogue.fiveStarWeapons.clear();
    catalogue.fourStarCharacters.clear();
    catalogue.fiveStarCharacters.clear();

    reader.ReadWeapons(root.At("threeStarWeapons"), catalogue.threeStarWeapons);
    reader.ReadWeapons(root.At("fourStarWeapons"), catalogue.fourStarWeapons);
    reader.ReadWeapons(root.At("fiveStarWeapons"), catalogue.fiveStarWeapons);

    const DataNode four = root.At("fourStarCharacters");
    for (std::size_t i = 0; i < four.Size(); ++i) {
        const DataNode node = four.At(i);
        node.OnlyKeys({"CharacterIdentificator", "Character", "CharacterSplash", "Element"});
        CharactersSplash::FourStarCharacters record;
        record.CharacterIdentificator = reader.Identificator(node.At("CharacterIdentificator"));
        record.Character = reader.PictureOf(node.At("Character"));
        record.CharacterSplash = reader.PictureOf(node.At("CharacterSplash"));
        record.Element = reader.PictureOf(node.At("Element"));
        catalogue.fourStarCharacters.push_back(std::move(record));
    }
    // The order of the file is kept, because StandardCharacterPositions refers to these characters
    // by index. Moving an entry changes which characters the standard banner holds.
    const DataNode five = root.At("fiveStarCharacters");
    for (std::size_t i = 0; i < five.Size(); ++i) {
        const DataNode node = five.At(i);
        node.OnlyKeys({"CharacterIdentificator", "Card", "Splash", "Element"});
        CharactersSplash::FiveStarCharacters record;
        record.CharacterIdentificator = reader.Identificator(node.At("CharacterIdentificator"));
        record.Card = reader.PictureOf(node.At("Card"));
        record.Splash = reader.PictureOf(node.At("Splash"));
        record.Element = reader.PictureOf(node.At("Element"));
        catalogue.fiveStarCharacters.push_back(std::move(record));
    }

    // What the roll reads: the standard character pool takes positions up to
    // 13, and every array must have something to draw.
    RequireAtLeast(root.At("threeStarWeapons"), 1, "3-star weapons");
    RequireAtLeast(root.At("fourStarWeapons"), 1, "4-star weapons");
    RequireAtLeast(root.At("fourStarCharacters"), 1, "4-star characters");
    // The counts come after the reading, so a faulty entry is reported before a short list. The
    // 5-star weapons are not counted here: LoadWishTables refuses an empty array of them, as
    // StandartBannerSize must lie between 1 and their number.
    RequireAtLeast(five, 14, "5-star characters (the standard pool reads position 13)");
}

void LoadWishTables(Wish& wish, const CharactersSplash& catalogue, const std::string& dataDir) {
    // Maps each identificator to its array. One map is enough because the reader refused
    // identificators used twice, even across arrays; otherwise a later record would silently
    // replace an earlier one.
    std::map<std::string, Shelf> shelves;
    for (const auto& w : catalogue.threeStarWeapons) shelves[w.WeaponIdentificator] = Shelf::ThreeWeapon;
    for (const auto& w : catalogue.fourStarWeapons) shelves[w.WeaponIdentificator] = Shelf::FourWeapon;
    for (const auto& w : catalogue.fiveStarWeapons) shelves[w.WeaponIdentificator] = Shelf::FiveWeapon;
    for (const auto& c : catalogue.fourStarCharacters) shelves[c.CharacterIdentificator] = Shelf::FourCharacter;
    for (const auto& c : catalogue.fiveStarCharacters) shelves[c.CharacterIdentificator] = Shelf::FiveCharacter;

    const DataFile file(dataDir, kBannersFile);
    const DataNode root = file.Root();
    root.OnlyKeys({"StandartBannerSize", "standard", "sets"});

    // A featured list: entries [0, fiveCount) are 5-stars of `fiveShelf`, the
    // rest 4-stars of `fourShelf`.
    auto featured = [&shelves](const DataNode& list, std::size_t fiveCount, Shelf fiveShelf,
                               Shelf fourShelf, const char* fiveWhat, const char* fourWhat) {
        std::vector<std::string> ids = list.Strings();
        // The extra one is the first 4-star: a character list needs at least 2 entries and a
        // weapon list at least 3. Further 4-stars are welcome.
        if (ids.size() < fiveCount + 1) {
            list.Fail("needs " + std::to_string(fiveCount) + " featured " + fiveWhat +
                      " and at least one " + fourWhat);
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto found = shelves.find(ids[i]);
            // The position decides what is expected. With a fiveCount of 2, entries 0 and 1 must
            // be 5-star weapons and entry 2 onwards 4-star ones, so a 5-star weapon at 2 fails
            // although the catalogue has it.
            const Shelf wanted = i < fiveCount ? fiveShelf : fourShelf;
            // Has to come before the next test, which reads through found.
            if (found == shelves.end()) list.At(i).Fail("no catalogue record \"" + ids[i] + "\"");
            if (found->second != wanted) {
                list.At(i).Fail("\"" + ids[i] + "\" should be a " + (i < fiveCount ? fiveWhat : fourWhat));
            }
        }
        return ids;
    };

    wish.banner1.clear();
    wish.banner2.clear();
    wish.weaponBanner.clear();
    const DataNode sets = root.At("sets");
    if (sets.Size() == 0) sets.Fail("needs at least one banner set");
    for (std::size_t i = 0; i < sets.Size(); ++i) {
        const DataNode set = sets.At(i);
        set.RequireObject();
        // The three lists grow by one entry per set, so the same index in each belongs to the same
        // set.
        wish.banner1.push_back({featured(set.At("banner1"), 1, Shelf::FiveCharacter,
                                         Shelf::FourCharacter, "5-star character", "4-star character")});
        wish.banner2.push_back({featured(set.At("banner2"), 1, Shelf::FiveCharacter,
                                         Shelf::FourCharacter, "5-star character", "4-star character")});
        wish.weaponBanner.push_back({featured(set.At("weaponBanner"), 2, Shelf::FiveWeapon,
                                              Shelf::FourWeapon, "5-star weapon", "4-star weapon")});
    }

    // The standard pools hold display names, filled whenever texts are
    // applied: one character per standard position, and one weapon per entry.
    const int weapons = root.At("StandartBannerSize").Int();
    // The size is cast to int so that both sides are signed. When there are no 5-star weapons, no
    // value passes.
    if (weapons < 1 || weapons > static_cast<int>(catalogue.fiveStarWeapons.size())) {
        root.At("StandartBannerSize").Fail("must be 1 to the number of 5-star weapons (" +
                                           std::to_string(catalogue.fiveStarWeapons.size()) + ")");
    }

    const DataFile chances(dataDir, kWishFile);
    const DataNode chance = chances.Root();
    chance.OnlyKeys({"Rare", "StandardCharacterPositions"});
    wish.Rare = chance.At("Rare").Int();
    // Both ends are allowed.
    if (wish.Rare < 0 || wish.Rare > 1001) chance.At("Rare").Fail("must be 0 to 1001 (draws of 1001)");

    // The standard banner's 5-star characters, by catalogue position. The
    // pool is matched by name, so a position named twice would only weigh
    // one character double.
    const DataNode positions = chance.At("StandardCharacterPositions");
    RequireAtLeast(positions, kStandardCharacterSlots, "catalogue positions of 5-star characters");
    // With 14 characters the positions run from 0 to 13, and 14 is refused.
    const int fiveStars = static_cast<int>(catalogue.fiveStarCharacters.size());
    // Remembers the slot where each position was first named, so the message about a repeat can
    // point to the earlier entry.
    std::map<int, std::size_t> slotOf;
    wish.StandardCharacterPositions.clear();
    for (std::size_t slot = 0; slot < positions.Size(); ++slot) {
        const DataNode node = positions.At(slot);
        const int position = node.Int();
        if (position < 0 || position >= fiveStars) {
            node.Fail(std::to_string(position) + " is no position of fiveStarCharacters (0 to " +
                      std::to_string(fiveStars - 1) + ")");
        }
        // A repeat leaves the map unchanged and returns the existing entry. For the positions 3,
        // 5, 3 the third is not added, first->second is 0, and the message points to the first.
        const auto [first, added] = slotOf.emplace(position, slot);
        if (!added) {
            node.Fail("position " + std::to_string(position) + " is already at " +
                      positions.At(first->second).Where());
        }
        wish.StandardCharacterPositions.push_back(position);
    }
    // Only the lengths are fixed here: one empty name per position, and StandartBannerSize names
    // for the weapons. Using assign also drops names left from an earlier load.
    wish.StandartCharacters.assign(wish.StandardCharacterPositions.size(), "");
    wish.StandartBanner.assign(static_cast<std::size_t>(weapons), "");
}

}  // namespace wd
