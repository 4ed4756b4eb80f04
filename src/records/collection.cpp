#include "records/collection.h"

#include <algorithm>
#include <string_view>

#include "platform/automation.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "reveal/drop_tags.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr const char* kCharacterLevel = "C";
constexpr const char* kWeaponLevel = "P";

// A minute is six payments.
constexpr int kPaymentsPerMinute = 6;

template <typename Entry>
int SumOf(const std::vector<Entry>& entries) {
    int sum = 0;
    for (const Entry& entry : entries) sum += entry.PlusAurelites;
    return sum;
}

template <typename Entry>
bool AnyDuplicate(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& entry : entries) {
        if (entry.Name == name && entry.Dublicate) return true;
    }
    return false;
}

template <typename Record>
const Record* RecordAt(const std::vector<Record>& records, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(position)];
}

}  // namespace

Collection::Collection(Engine& engine) : engine_(engine) {}

template <typename Entry>
void Collection::AddCopy(std::vector<Entry>& entries, const std::string& name, int increment,
                         const char* levelPrefix) {
    for (Entry& entry : entries) {
        if (entry.Name != name) continue;
        if (entry.Locked != nullptr) entry.Locked->SetActive(false);
        entry.PlusAurelites += increment;
        // The first copy only unlocks; each later one raises the level up to
        // the top, after which copies still add income.
        if (entry.PlusAurelites != increment && entry.C < kMaxLevel) {
            ++entry.C;
            entry.Dublicate = true;
            if (entry.ConstaText != nullptr) entry.ConstaText->text = levelPrefix + std::to_string(entry.C);
        }
    }
}

void Collection::Upgrade() {
    if (wish != nullptr && charactersSplash != nullptr) {
        const CharactersSplash& catalogue = *charactersSplash;
        const std::size_t results = std::min(wish->TypeNumber.size(), wish->Dropped.size());
        for (std::size_t k = 0; k < results; ++k) {
            const std::string_view tag = wish->TypeNumber[k];
            const int d = wish->Dropped[k];
            if (tag == reveal::kFourWeapon) {
                if (const auto* record = RecordAt(catalogue.fourStarWeapons, d)) {
                    AddCopy(weapons.FourStarWeapon, record->WeaponName, kFourWeaponIncome, kWeaponLevel);
                }
            } else if (tag == reveal::kFiveWeapon) {
                if (const auto* record = RecordAt(catalogue.fiveStarWeapons, d)) {
                    AddCopy(weapons.FiveStarWeapon, record->WeaponName, kFiveWeaponIncome, kWeaponLevel);
                }
            } else if (tag == reveal::kFourCharacter) {
                if (const auto* record = RecordAt(catalogue.fourStarCharacters, d); record && characters.size() > 1) {
                    AddCopy(characters[1].characters, record->CharacterName, kCharacterIncome, kCharacterLevel);
                }
            } else if (tag == reveal::kFiveCharacter) {
                if (const auto* record = RecordAt(catalogue.fiveStarCharacters, d); record && !characters.empty()) {
                    AddCopy(characters[0].characters, record->CharacterName, kCharacterIncome, kCharacterLevel);
                }
            }
            // A 3-star weapon is not collected.
        }
    }
    PlusAurelites();
    // The kitchen's character bonus learns of new characters here once it is
    // part of the scene (baffCookController).
}

std::string Collection::IncomeText(int sum) const {
    const float perMinute = Bonus * static_cast<float>(sum * kPaymentsPerMinute);
    return "<color=#ABE22E>" + std::to_string(static_cast<int>(perMinute)) + "</color> / " + Min + ".";
}

void Collection::PlusAurelites() {
    CharacterPlusAurelites = 0;
    WeaponPlusAurelites = 0;
    WeaponPlusAurelites = SumOf(weapons.FourStarWeapon) + SumOf(weapons.FiveStarWeapon);
    if (WeaponAurelites != nullptr) WeaponAurelites->text = IncomeText(WeaponPlusAurelites);
    for (const Character& group : characters) CharacterPlusAurelites += SumOf(group.characters);
    if (CharacterAurelites != nullptr) CharacterAurelites->text = IncomeText(CharacterPlusAurelites);
}

void Collection::ButtonController(const std::string& type) {
    if (type == "StopTimer") {
        engine_.Tasks().StopAll(this);
    } else if (type == "StartTimer") {
        engine_.Tasks().Start(this, Timer());
    }
}

Task Collection::Timer() {
    while (timerForAurelites > 1) {
        co_await Wait(1.0);
        --timerForAurelites;
    }
    if (myMoney != nullptr) {
        const float payment = Bonus * static_cast<float>(CharacterPlusAurelites) +
                              static_cast<float>(WeaponPlusAurelites);
        myMoney->Aurelites += static_cast<int>(payment);
    }
    timerForAurelites = kTimerStart;
    if (myMoney != nullptr) myMoney->UpdateInfo();
    engine_.Tasks().Start(this, Timer());
}

void Collection::Start() { engine_.Tasks().Start(this, Timer()); }

bool Collection::IsDuplicate(const std::string& tag, const std::string& name) const {
    if (tag == reveal::kFourCharacter || tag == reveal::kFiveCharacter) {
        for (const Character& group : characters) {
            if (AnyDuplicate(group.characters, name)) return true;
        }
        return false;
    }
    if (tag == reveal::kFiveWeapon) return AnyDuplicate(weapons.FiveStarWeapon, name);
    if (tag == reveal::kFourWeapon) return AnyDuplicate(weapons.FourStarWeapon, name);
    return false;
}

namespace {

Json ShownJson(const Object* object) { return object != nullptr ? Json(object->ActiveSelf()) : Json(nullptr); }
Json TextJson(const Text* text) { return text != nullptr ? Json(text->text) : Json(nullptr); }

Json WeaponsJson(const std::vector<Collection::Shablon>& entries) {
    Json list = Json::array();
    for (const Collection::Shablon& e : entries) {
        list.push_back({{"Dublicate", e.Dublicate},
                        {"Name", e.Name},
                        {"PlusAurelites", e.PlusAurelites},
                        {"C", e.C},
                        {"Locked", ShownJson(e.Locked)},
                        {"ConstaText", TextJson(e.ConstaText)}});
    }
    return list;
}

}  // namespace

void Collection::Register(Automation& console) {
    const std::string name = "Collection";
    console.IntField(name, "CharacterPlusAurelites", CharacterPlusAurelites);
    console.IntField(name, "WeaponPlusAurelites", WeaponPlusAurelites);
    console.IntField(name, "timerForAurelites", timerForAurelites);
    console.FloatField(name, "Bonus", Bonus);
    console.StringField(name, "Min", Min);
    console.Field(name, "WeaponAurelites", [this] { return TextJson(WeaponAurelites); });
    console.Field(name, "CharacterAurelites", [this] { return TextJson(CharacterAurelites); });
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
                                   {"Locked", ShownJson(e.Locked)},
                                   {"ConstaText", TextJson(e.ConstaText)}});
            }
            groups.push_back({{"Rare", group.Rare}, {"characters", entries}});
        }
        return groups;
    });
    console.Field(name, "weapons", [this] {
        return Json{{"FourStarWeapon", WeaponsJson(weapons.FourStarWeapon)},
                    {"FiveStarWeapon", WeaponsJson(weapons.FiveStarWeapon)}};
    });
    console.Op(name, "Upgrade", [this](const std::vector<std::string>&) { Upgrade(); });
    console.Op(name, "PlusAurelites", [this](const std::vector<std::string>&) { PlusAurelites(); });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        ButtonController(args.empty() ? std::string() : args[0]);
    });
}

}  // namespace wd
