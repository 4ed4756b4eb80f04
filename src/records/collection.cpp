/*
 * Keeps the records of owned characters and weapons and turns them into a regular income.
 * Upgrade() takes the latest results from `wish`, unlocks or raises the matching entries and has
 * PlusAurelites() rebuild the totals and their labels. Separately, Timer() counts down in
 * one-second waits, pays those totals into `myMoney` and starts its own successor. The objects and
 * label widgets these steps point to must be set before they run, as they are used without a null
 * check.
 */
#include "records/collection.h"

#include <algorithm>

#include "platform/automation.h"
#include "platform/engine.h"
#include "buffs/baff_cook_controller.h"
#include "reveal/characters_splash.h"
#include "wish/my_money.h"
#include "wish/wish.h"
#include "wish/amount.h"

namespace wd {

namespace {

constexpr const char* kCharacterLevel = "C";
constexpr const char* kWeaponLevel = "P";

// A minute is six payments.
constexpr int kPaymentsPerMinute = 6;

// Takes either kind of entry, as it needs nothing but a PlusAurelites field. An empty list gives
// 0.
template <typename Entry>
int SumOf(const std::vector<Entry>& entries) {
    int sum = 0;
    for (const Entry& entry : entries) RaiseAmount(sum, entry.PlusAurelites);
    return sum;
}

// AddCopy() sets the flag from the second copy on, so a name seen once gives false, as does an
// unknown one.
template <typename Entry>
bool AnyDuplicate(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& entry : entries) {
        if (entry.Name == name && entry.Dublicate) return true;
    }
    return false;
}

}  // namespace

Collection::Collection(Engine& engine) : engine_(engine) {}

// Records one more copy of `name`. A name found in no entry changes nothing, and if several
// entries share it they are all raised, as the loop does not stop at the first.
template <typename Entry>
void Collection::AddCopy(std::vector<Entry>& entries, const std::string& name, int increment,
                         const char* levelPrefix) {
    for (Entry& entry : entries) {
        if (entry.Name != name) continue;
        entry.Locked->SetActive(false);
        // The income is raised before the test below, which uses it to recognise a first copy.
        // With an increment of 10, the first copy goes from 0 to 10 and equals it, so there is no
        // level; the second makes 20 and raises the level. This relies on income starting at 0 and
        // on an entry getting the same increment for each copy.
        RaiseAmount(entry.PlusAurelites, increment);
        // The first copy only unlocks; each later one raises the level up to
        // the top, after which copies still add income.
        if (entry.PlusAurelites != increment && entry.C < kMaxLevel) {
            ++entry.C;
            entry.Dublicate = true;
            // The label is the prefix and the new level, such as C3 for a character or P3 for a
            // weapon. At the top level the text stays as it is.
            entry.ConstaText->text = levelPrefix + std::to_string(entry.C);
        }
    }
}

void Collection::Upgrade() {
    // The two lists are read in parallel, type k with drop k, so the shorter one sets the limit.
    const std::size_t results = std::min(wish->TypeNumber.size(), wish->Dropped.size());
    for (std::size_t k = 0; k < results; ++k) {
        const DropType type = wish->TypeNumber[k];
        const std::optional<CharactersSplash::Drop> drop = charactersSplash->Describe(type, wish->Dropped[k]);
        // A drop that cannot be described is skipped, and the rest are still recorded.
        if (!drop) continue;
        switch (type) {
            case DropType::FourWeapon:
                AddCopy(weapons.FourStarWeapon, *drop->name, kFourWeaponIncome, kWeaponLevel);
                break;
            case DropType::FiveWeapon:
                AddCopy(weapons.FiveStarWeapon, *drop->name, kFiveWeaponIncome, kWeaponLevel);
                break;
            case DropType::FourCharacter:
                // Both character rarities earn the same income and differ only in their group,
                // while the two weapon rarities have an income each.
                AddCopy(characters[kFourStarGroup].characters, *drop->name, kCharacterIncome, kCharacterLevel);
                break;
            case DropType::FiveCharacter:
                AddCopy(characters[kFiveStarGroup].characters, *drop->name, kCharacterIncome, kCharacterLevel);
                break;
            case DropType::Three:
                break;  // 3-star weapons are not collected
        }
    }
    // Done once after the loop, because it sums the entries afresh, however many results came in.
    PlusAurelites();
    // The kitchen may switch its bonus character once two characters are owned.
    if (!baffCookController->charactersUnlocked) baffCookController->RefreshUnlockedCharacter();
}

// Turns the income of one payment into a text per minute: a sum of 100 with a Bonus of 1 shows
// 600. The sum is widened before it is multiplied, since 400000000 times 6 would not fit an int.
std::string Collection::IncomeText(int sum) const {
    // In float as ever, so that the texts round as they always have.
    const float perMinute = Bonus * static_cast<float>(static_cast<long long>(sum) * kPaymentsPerMinute);
    return "<color=#ABE22E>" + std::to_string(ClampAmount(perMinute)) + "</color> / " + Min + ".";
}

// Rebuilds both totals from the entries instead of adding to the old ones, so calling it again
// does not count anything twice. The stored totals are per payment; only the labels are per
// minute.
void Collection::PlusAurelites() {
    CharacterPlusAurelites = 0;
    WeaponPlusAurelites = 0;
    WeaponPlusAurelites = AddAmount(SumOf(weapons.FourStarWeapon), SumOf(weapons.FiveStarWeapon));
    WeaponAurelites->text = IncomeText(WeaponPlusAurelites);
    for (const Character& group : characters) RaiseAmount(CharacterPlusAurelites, SumOf(group.characters));
    CharacterAurelites->text = IncomeText(CharacterPlusAurelites);
}

void Collection::ButtonController(const std::string& type) {
    if (type == "StopTimer") {
        // Ends the countdown but leaves timerForAurelites alone, so a later StartTimer goes on
        // from the second it had reached.
        engine_.Tasks().StopAll(this);
    } else if (type == "StartTimer") {
        engine_.Tasks().Start(this, Timer());
    }
}

Task Collection::Timer() {
    // The loop stops at 1, not 0: a counter of 4 waits three times, through 3 and 2 to 1, and the
    // payment follows at once. A counter already at 1 or below pays without waiting.
    while (timerForAurelites > 1) {
        co_await Wait(1.0);
        --timerForAurelites;
    }
    const float payment =
        Bonus * static_cast<float>(CharacterPlusAurelites) + static_cast<float>(WeaponPlusAurelites);
    RaiseAmount(myMoney->Aurelites, ClampAmount(static_cast<double>(payment)));
    // Must come before the Start() below, which runs the next countdown at once up to its first
    // wait. With the counter still at 1 it would pay again immediately, and so on without end; for
    // the same reason kTimerStart has to be above 1.
    timerForAurelites = kTimerStart;
    myMoney->UpdateInfo();
    // The successor is a task of its own with the same owner, so StopTimer reaches it too. This
    // one ends when the call returns, and the runner then frees its frame.
    engine_.Tasks().Start(this, &Collection::Timer);
}

void Collection::Start() { engine_.Tasks().Start(this, Timer()); }

bool Collection::IsDuplicate(DropType type, const std::string& name) const {
    switch (type) {
        case DropType::FourCharacter:
        case DropType::FiveCharacter:
            // Characters are looked up in every group whatever the rarity in `type`, while weapons
            // are looked up only in the list of their own rarity.
            for (const Character& group : characters) {
                if (AnyDuplicate(group.characters, name)) return true;
            }
            return false;
        case DropType::FiveWeapon: return AnyDuplicate(weapons.FiveStarWeapon, name);
        case DropType::FourWeapon: return AnyDuplicate(weapons.FourStarWeapon, name);
        case DropType::Three: return false;
    }
    // Reached only by a value outside the enumerators, for which the switch has no case.
    return false;
}

namespace {

// Reads the cover and the label through their pointers, so both must be set on each entry.
Json WeaponsJson(const std::vector<Collection::Shablon>& entries) {
    Json list = Json::array();
    for (const Collection::Shablon& e : entries) {
        list.push_back({{"Dublicate", e.Dublicate},
                        {"Name", e.Name},
                        {"PlusAurelites", e.PlusAurelites},
                        {"C", e.C},
                        {"Locked", e.Locked->ActiveSelf()},
                        {"ConstaText", e.ConstaText->text}});
    }
    return list;
}

}  // namespace

// Makes the fields and operations available to the console by name. The lambdas hold `this`, so
// they must not be called once the Collection is gone.
void Collection::Register(Automation& console) {
    const std::string name = "Collection";
    console.IntField(name, "CharacterPlusAurelites", CharacterPlusAurelites);
    console.IntField(name, "WeaponPlusAurelites", WeaponPlusAurelites);
    console.IntField(name, "timerForAurelites", timerForAurelites);
    console.FloatField(name, "Bonus", Bonus);
    console.StringField(name, "Min", Min);
    // Read through the pointer when asked, so the answer is the label's text at that moment, not
    // at registration.
    console.Field(name, "WeaponAurelites", [this] { return Json(WeaponAurelites->text); });
    console.Field(name, "CharacterAurelites", [this] { return Json(CharacterAurelites->text); });
    // The entries, read-only; "Locked" tells whether the cover is shown.
    console.Field(name, "characters", [this] {
        Json groups = Json::array();
        for (const Character& group : characters) {
            Json entries = Json::array();
            for (const ShablonCharacter& e : group.characters) {
                entries.push_back({{"Dublicate", e.Dublicate},
                                   {"Name", e.Name},
                                   {"PlusAurelites", e.PlusAurelites},
                                   {"C", e.C},
                                   {"Index", e.Index},
                                   {"Locked", e.Locked->ActiveSelf()},
                                   {"ConstaText", e.ConstaText->text}});
            }
            groups.push_back({{"Rare", group.Rare}, {"characters", entries}});
        }
        return groups;
    });
    console.Field(name, "weapons", [this] {
        return Json{{"FourStarWeapon", WeaponsJson(weapons.FourStarWeapon)},
                    {"FiveStarWeapon", WeaponsJson(weapons.FiveStarWeapon)}};
    });
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "baffCookController", baffCookController, "BaffCookController");
    console.Op(name, "Upgrade", [this](const std::vector<std::string>&) { Upgrade(); });
    console.Op(name, "PlusAurelites", [this](const std::vector<std::string>&) { PlusAurelites(); });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        // Without an argument the type is empty, which matches neither command, so nothing
        // happens.
        ButtonController(args.empty() ? std::string() : args[0]);
    });
}

}  // namespace wd
