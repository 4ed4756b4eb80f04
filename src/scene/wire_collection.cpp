/*
 * Fills a Collection from the collection table and checks each entry against the loaded catalogue
 * and the scene. WireCollection builds a Mirror per list, which fixes how long the list must be
 * and which record each entry stands for. One EntryReader then reads all four lists, so its set of
 * used cards spans characters and weapons alike. A name is either written to the card at once,
 * when the table fixes it, or left to a translator keyed by the record's position. The catalogue
 * has to be filled first, because the expected list lengths are taken from it.
 */
#include "scene/wire_collection.h"

#include <set>
#include <vector>

#include "localisation/languages_controller.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "scene/data_files.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the collection (Collection)";
constexpr const char* kCharacterIncome = "CharactersPanel/Header/Income/Value";
constexpr const char* kWeaponIncome = "WeaponsPanel/Header/Income/Value";

// One list of the table and the catalogue records its entries mirror: their
// identificators and the language key of their names, by position.
struct Mirror {
    std::vector<std::string> identificators;
    std::string nameKey;
    std::size_t first = 0;  // position of the list that mirrors record 0
};

// One reader has to serve the whole wiring: cards_ remembers the cards across calls of Read, and a
// new reader per list would let two lists share a card.
class EntryReader {
public:
    EntryReader(const Wiring& wiring, LanguagesController& languages)
        : wiring_(wiring), languages_(languages) {}

    template <typename Entry>
    std::vector<Entry> Read(const DataNode& list, const Mirror& mirror, bool withIndex) {
        std::vector<Entry> entries;
        // With first = 2 and three records the list needs 5 entries: 0 and 1 carry fixed names, 2
        // to 4 mirror records 0 to 2. After this check the index into mirror.identificators
        // further down stays in range.
        const std::size_t expected = mirror.first + mirror.identificators.size();
        if (list.Size() != expected) {
            list.Fail("needs " + std::to_string(mirror.first) + " named entries and then one entry per " +
                      "catalogue record (" + std::to_string(mirror.identificators.size()) + "), " +
                      std::to_string(expected) + " in all; has " + std::to_string(list.Size()));
        }
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const DataNode node = list.At(i);
            node.OnlyKeys({"mirrors", "Name", "card", "Index"});
            Entry entry;
            const DataNode cardNode = node.At("card");
            const std::string card = cardNode.String();
            if (!cards_.insert(card).second) cardNode.Fail("the card \"" + card + "\" is used twice");
            entry.Locked = CardPart(cardNode, "Locked", false);
            entry.ConstaText = CardPart(cardNode, "Level", true)->GetText();
            Object* name = CardPart(cardNode, "Name", true);
            if (i < mirror.first) {
                if (node.Has("mirrors")) node.Fail("entries before " + std::to_string(mirror.first) + " have a fixed Name");
                entry.Name = node.At("Name").String();
                if (entry.Name.empty()) node.At("Name").Fail("the name is empty");
                // No translator is attached for a fixed name, so the text is written here once and
                // stays the same in every language.
                name->GetText()->text = entry.Name;
            } else {
                if (node.Has("Name")) node.At("Name").Fail("a mirrored entry takes its name from the language file");
                // With first = 2, entry 4 stands for record 2 and its language key ends in "2",
                // not in "4".
                const std::size_t record = i - mirror.first;
                const std::string id = node.At("mirrors").String();
                // The identificator is not stored. It is compared so that reordering the table or
                // the catalogue alone fails here, instead of showing one record's name on
                // another's card.
                if (id != mirror.identificators[record]) {
                    node.At("mirrors").Fail("entry " + std::to_string(i) + " must mirror catalogue record " +
                                            std::to_string(record) + " (\"" + mirror.identificators[record] +
                                            "\"), not \"" + id + "\"");
                }
                languages_.Attach(*name).key = mirror.nameKey + std::to_string(record);
                // The list is appended to and not cleared, so objects registered by other wiring
                // stay in it.
                languages_.TextToTranslate.push_back(name);
            }
            // Decided at compile time by whether Entry has an Index member, so one body serves
            // character and weapon entries. The other branch refuses an Index in the table where
            // the record has no place for it.
            if constexpr (requires { entry.Index; }) {
                if (withIndex) entry.Index = node.At("Index").Int();
            } else if (node.Has("Index")) {
                node.At("Index").Fail("weapons have no Index");
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    }

private:
    // The table names the cards, so a card the scene lacks is the table's
    // error, not the scene's.
    Object* CardPart(const DataNode& card, const std::string& part, bool withText) const {
        const std::string path = card.String() + "/" + part;
        Object* object = wiring_.GetEngine().Root().Find(path);
        if (object == nullptr) card.Fail("the scene has no object \"" + path + "\" for " + kWho);
        if (withText && object->GetText() == nullptr) card.Fail("\"" + path + "\" has no text");
        return object;
    }

    const Wiring& wiring_;
    LanguagesController& languages_;
    std::set<std::string> cards_;
};

// Keeps the records in catalogue order, since a record's position becomes both the entry expected
// for it and the number in its language key. The offset first skips leading entries that have no
// record.
template <typename Record>
Mirror WeaponMirror(const std::vector<Record>& records, const char* key, std::size_t first) {
    Mirror mirror{{}, key, first};
    for (const Record& r : records) mirror.identificators.push_back(r.WeaponIdentificator);
    return mirror;
}

template <typename Record>
Mirror CharacterMirror(const std::vector<Record>& records, const char* key) {
    Mirror mirror{{}, key, 0};
    for (const Record& r : records) mirror.identificators.push_back(r.CharacterIdentificator);
    return mirror;
}

}  // namespace

void WireCollection(const Wiring& wiring, const std::string& dataDir, Collection& collection,
                    const CharactersSplash& catalogue, LanguagesController& languagesController) {
    collection.CharacterAurelites = wiring.NeedText(kCharacterIncome, kWho);
    collection.WeaponAurelites = wiring.NeedText(kWeaponIncome, kWho);

    const DataFile file(dataDir, kCollectionTableFile);
    const DataNode root = file.Root();
    root.OnlyKeys({"characters", "FiveStarWeapon", "FourStarWeapon"});
    EntryReader reader(wiring, languagesController);

    const DataNode groups = root.At("characters");
    if (groups.Size() != 2) groups.Fail("needs two groups: the 5-star characters, then the 4-star characters");
    // Picked by group number in the loop below, so the order here has to match the order of the
    // groups in the table.
    const Mirror characterMirrors[2] = {CharacterMirror(catalogue.fiveStarCharacters, "FIVESTARCHARACTER"),
                                        CharacterMirror(catalogue.fourStarCharacters, "FOURSTARCHARACTER")};
    collection.characters.clear();
    // Declared outside the loop so that an Index is unique over both groups together; the
    // kitchen's bonuses refer to a character by this number alone.
    std::set<int> indexes;
    for (std::size_t g = 0; g < 2; ++g) {
        const DataNode group = groups.At(g);
        group.OnlyKeys({"Rare", "entries"});
        Collection::Character character;
        character.Rare = group.At("Rare").String();
        character.characters =
            reader.Read<Collection::ShablonCharacter>(group.At("entries"), characterMirrors[g], true);
        for (std::size_t n = 0; n < character.characters.size(); ++n) {
            if (!indexes.insert(character.characters[n].Index).second) {
                group.At("entries").At(n).At("Index").Fail("the Index " +
                                                           std::to_string(character.characters[n].Index) +
                                                           " is used twice");
            }
        }
        collection.characters.push_back(std::move(character));
    }
    collection.weapons.FiveStarWeapon = reader.Read<Collection::Shablon>(
        root.At("FiveStarWeapon"), WeaponMirror(catalogue.fiveStarWeapons, "FIVESTARWEAPON", 0), false);
    collection.weapons.FourStarWeapon = reader.Read<Collection::Shablon>(
        root.At("FourStarWeapon"),
        WeaponMirror(catalogue.fourStarWeapons, "FOURSTARWEAPON", Collection::kRetiredFourStarWeapons),
        false);
}

}  // namespace wd
