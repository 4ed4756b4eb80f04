// The collection: which 4-star and 5-star characters and weapons the player
// owns. The first copy of an item takes the cover off its card; each further
// copy raises its level by one up to 6 ("C1".."C6" for characters, "P1".."P6"
// for weapons). Every copy, the first included, adds to a passive income of
// Aurelites that the income task pays into the wallet every 9 seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"
#include "wish/drop_type.h"

namespace wd {

class Automation;
class BaffCookController;
class CharactersSplash;
class Engine;
class MyMoney;
class Wish;

class Collection {
public:
    // The entry of one weapon. The scene wires the cover and the level text
    // of every entry.
    struct Shablon {
        bool Dublicate = false;   // obtained more than once
        std::string Name;         // equals the catalogue's WeaponName
        int PlusAurelites = 0;    // income contribution; above 0 exactly when owned
        int C = 0;                // refinement level, 0 to 6
        Object* Locked = nullptr;     // cover over the card while not owned
        Text* ConstaText = nullptr;   // the level, "P{0}"
    };

    // The entry of one character.
    struct ShablonCharacter {
        bool Dublicate = false;
        std::string Name;         // equals the catalogue's CharacterName
        int PlusAurelites = 0;
        int C = 0;                // constellation level, 0 to 6
        int Index = 0;            // link to the kitchen's character bonus
        Object* Locked = nullptr;
        Text* ConstaText = nullptr;   // the level, "C{0}"
    };

    struct Weapon {
        std::vector<Shablon> FourStarWeapon;
        std::vector<Shablon> FiveStarWeapon;
    };

    struct Character {
        std::string Rare;  // label of the group
        std::vector<ShablonCharacter> characters;
    };

    // Income added by each copy.
    static constexpr int kFourWeaponIncome = 8;
    static constexpr int kFiveWeaponIncome = 22;
    static constexpr int kCharacterIncome = 8;
    static constexpr int kMaxLevel = 6;
    // The 4-star weapon list starts with this many retired weapons, kept
    // out of sight, before the entries that mirror the catalogue.
    static constexpr int kRetiredFourStarWeapons = 30;
    // The income task's counter starts here and pays when it reaches 1.
    static constexpr int kTimerStart = 10;

    explicit Collection(Engine& engine);

    int CharacterPlusAurelites = 0;  // sum over the character entries, as last computed
    int WeaponPlusAurelites = 0;     // sum over the weapon entries, as last computed
    int timerForAurelites = kTimerStart;
    float Bonus = 1.0f;              // income factor of the characters (the buffs change it)
    Text* WeaponAurelites = nullptr;     // the weapons' income per minute (wired)
    Text* CharacterAurelites = nullptr;  // the characters' income per minute (wired)
    std::string Min = "min";             // the word for minute

    // Entry 0 the 5-star characters, entry 1 the 4-star characters.
    static constexpr std::size_t kFiveStarGroup = 0;
    static constexpr std::size_t kFourStarGroup = 1;
    std::vector<Character> characters;
    Weapon weapons;

    // Linked by the scene (scene/links.cpp).
    Wish* wish = nullptr;                          // its current request's results
    CharactersSplash* charactersSplash = nullptr;  // the names of the results
    MyMoney* myMoney = nullptr;                    // where the income is paid
    BaffCookController* baffCookController = nullptr;  // told about new characters

    // Enters every result of the wish's current request, then recomputes
    // the income.
    void Upgrade();
    // Recomputes the two sums and the two income texts.
    void PlusAurelites();
    // "StopTimer" stops the income task, "StartTimer" starts one more;
    // anything else does nothing.
    void ButtonController(const std::string& type);
    // The income task: counts down each second and pays at 1.
    Task Timer();
    // Scene start: the income task starts once.
    void Start();

    // True when some entry with this name is owned with at least one copy
    // beyond the first (the result cards' duplicate marker).
    bool IsDuplicate(DropType type, const std::string& name) const;

    // The income text for an amount per copy sum: "<color=#ABE22E>N</color> / min."
    std::string IncomeText(int sum) const;

    // Fields, references and operations under "Collection".
    void Register(Automation& console);

private:
    // Enters one copy of the item named `name` into `entries`.
    template <typename Entry>
    static void AddCopy(std::vector<Entry>& entries, const std::string& name, int increment,
                        const char* levelPrefix);

    Engine& engine_;
};

}  // namespace wd
