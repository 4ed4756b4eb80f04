/*
 * Rolls requests of wishes and passes on the results. BeforeWish() comes first: it fixes the
 * banner kind and set, copies the featured list when needed and empties the results. WishButton()
 * then readies the candidate lists, rolls until Wishes is 0, picks the falling star clip and
 * records the results in the history. Drop type and position travel in two parallel lists,
 * TypeNumber and Dropped, while the pity counters and guarantees carry over between requests.
 * version_ ties the copied row and the candidate lists to one state of the tables.
 */
#include "wish/wish.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "records/collection.h"
#include "reveal/characters_splash.h"
#include "records/history.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/amount.h"

namespace wd {

namespace {

// Up to this character counter the 5-star chance stays at its base.
constexpr int kSoftPityStart = 60;

// Because this never returns, the code after a call may rely on the condition just tested, as
// RequestRow() does when it dereferences its pointer.
[[noreturn]] void Refuse(const std::string& problem) {
    throw std::invalid_argument("wish: " + problem);
}

// For every record i in order and every entry e of `list` in order: appends
// i when the record's key equals e (matching) or differs from it
// (non-matching). A record that is in the list once is thus appended once
// by matching and list size - 1 times by non-matching.
template <typename Record>
void Fill(const std::vector<Record>& records, std::string Record::*key,
          const std::vector<std::string>& list, bool matching, std::vector<int>& out) {
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        const std::string& value = records[static_cast<std::size_t>(i)].*key;
        for (const std::string& entry : list) {
            if ((value == entry) == matching) out.push_back(i);
        }
    }
}

// Counts through Fill() itself, so a check sees the very list a roll would draw from, repeated
// positions included. A result of 0 means that the draw would have no candidate.
template <typename Record>
std::size_t CountFill(const std::vector<Record>& records, std::string Record::*key,
                      const std::vector<std::string>& list, bool matching) {
    std::vector<int> found;
    Fill(records, key, list, matching, found);
    return found.size();
}

// Every position of the array once.
void FillAll(std::size_t size, std::vector<int>& out) {
    for (int i = 0; i < static_cast<int>(size); ++i) out.push_back(i);
}

// The 5-star weapons that are (or are not) one of the two featured ones.
void FillFeaturedWeapons(const std::vector<CharactersSplash::Weapon>& weapons,
                         const std::vector<std::string>& featured, bool wantFeatured,
                         std::vector<int>& out) {
    // Entries 0 and 1 are read without a size check, so the caller must make sure that `featured`
    // has at least two. Unlike Fill(), this adds a weapon at most once, even when both entries are
    // the same.
    const int count = static_cast<int>(weapons.size());
    for (int i = 0; i < count; ++i) {
        const std::string& id = weapons[static_cast<std::size_t>(i)].WeaponIdentificator;
        const bool isFeatured = id == featured[0] || id == featured[1];
        if (isFeatured == wantFeatured) out.push_back(i);
    }
}

}  // namespace

Wish::Wish(Engine& engine) : random_(engine.Rng()) {}

// The threshold a draw must stay below to be a 5-star. With no bonus it is 6 for counters up to
// 60, then jumps: 5 * 61 - 60 = 245 at 61 and 290 at 70. The sum is made in long long and clamped,
// so large saved values cannot wrap.
int Wish::Threshold(int legendaryGarant, int bonusLegendary) {
    if (legendaryGarant <= kSoftPityStart) return AddAmount(bonusLegendary, 6);
    return ClampAmount(static_cast<long long>(bonusLegendary) + 5LL * legendaryGarant - 60);
}

// Both character banners share LegendaryGarant, so wishes on one also bring the other closer to
// its pity. A kind outside 0 to 3 gives 0 here and in HardPity().
int Wish::PityCounter(int kind) const {
    if (IsCharacterBanner(kind)) return LegendaryGarant;
    if (kind == kWeaponBanner) return LegendaryWeapon;
    return kind == kStandardBanner ? StandartLegendary : 0;
}

int Wish::HardPity(int kind) {
    if (IsCharacterBanner(kind)) return kEventPity;
    if (kind == kWeaponBanner) return kWeaponPity;
    return kind == kStandardBanner ? kStandardPity : 0;
}

int Wish::RarePity() { return kRarePity; }

// Tells only whether a guarantee is pending. False on an event banner still leaves the featured
// result possible, since ChooseFiveStar() then decides by a draw.
bool Wish::NextFiveStarFeatured(int kind) const {
    if (IsCharacterBanner(kind)) return EventNextLegendary;
    return kind == kWeaponBanner && WeaponNextLegendary;
}

// After a roll, Legendary holds the threshold its last wish was measured against. This recomputes
// it from the counter as it stands now.
void Wish::RefreshProcent() { Legendary = Threshold(LegendaryGarant, BonusLegendary); }

const std::vector<std::string>* Wish::FeaturedList(int kind, int set) const {
    const auto row = [set](const auto& table) {
        return set >= 0 && set < static_cast<int>(table.size());
    };
    // A negative set turns into a huge index here, which does no harm because each event case
    // checks the range through row() before using it. The standard banner has a single list and
    // ignores the set.
    const std::size_t index = static_cast<std::size_t>(set);
    switch (kind) {
        case kFirstCharacterBanner:
            return row(banner1) ? &banner1[index].UpperChanceCharacter : nullptr;
        case kSecondCharacterBanner:
            return row(banner2) ? &banner2[index].UpperChanceCharacter : nullptr;
        case kWeaponBanner:
            return row(weaponBanner) ? &weaponBanner[index].UpperChanceWeapon : nullptr;
        case kStandardBanner:
            return &StandartBanner;
        default:
            return nullptr;
    }
}

const std::vector<std::string>& Wish::RequestRow(int kind, int set) const {
    if (!IsBannerKind(kind)) Refuse("banner kind " + std::to_string(kind) + " is not 0 to 3");
    const std::vector<std::string>* featured = FeaturedList(kind, set);
    if (featured == nullptr) {
        Refuse("banner set " + std::to_string(set) + " has no row in the banner tables");
    }
    return *featured;
}

void Wish::CopyRequestRow(int kind, int set) {
    // RequestRow() throws before anything is assigned, so a refused selection leaves the previous
    // copy and its keys intact. The raised version_ then makes ReadyLists() rebuild the
    // candidates, and copiedVersion_ takes the new number so that the next BeforeWish() on the
    // same banner can skip the copy.
    currentBanner = RequestRow(kind, set);
    ++version_;
    copiedKind_ = kind;
    copiedSet_ = set;
    copiedVersion_ = version_;
}

void Wish::BeforeWish() {
    // Everything that could stop the request is checked before anything
    // else changes. A row already copied at this version is known to be
    // there. The featured list is copied again only when it is another
    // banner's or the tables have changed since: a run of requests on one
    // banner shares one copy and one set of candidate lists.
    const int kind = banners->ButtonNumber;
    const int set = banners->BannerNumber;
    if (kind != copiedKind_ || set != copiedSet_ || copiedVersion_ != version_) CopyRequestRow(kind, set);

    charactersSplash->Identificator = 0;

    DroppedLegendary = false;
    DroppedRare = false;
    OneWish = false;
    MoreWish = false;
    // Only a count of 2 or more is a multiple request; 0 also sets OneWish. The flags are taken
    // now because rolling counts Wishes down, and PlayFallingStar() needs the original size
    // afterwards.
    if (Wishes >= 2) {
        MoreWish = true;
    } else {
        OneWish = true;
    }

    Number.clear();
    Dropped.clear();
    TypeNumber.clear();

    // The roll works from these copies and not from `banners`, so a selection changed later has no
    // effect until the next BeforeWish().
    ButtonNumber = kind;
    BannerNumber = set;
}

// The order matters: rolling sets the Dropped flags the clip is chosen by and fills the lists the
// history reads. If the roll throws, no clip is started and nothing is recorded, though the
// counters have already moved. Wishes ends at 0, so it must be set again before the next request.
void Wish::WishButton() {
    RollRequest();
    PlayFallingStar();
    HistoryRecord();
}

void Wish::RollRequest() {
    ReadyLists();
    RollWishes(nullptr);
}

// Emptying the figures first lets a caller reuse one object for many requests. TypeNumber and
// Dropped are not filled on this path, so HistoryRecord() would find none of these results.
void Wish::RollRequest(RequestFigures& figures) {
    figures.fourStars = 0;
    figures.fiveStars.clear();
    ReadyLists();
    RollWishes(&figures);
}

void Wish::ReadyLists() {
    // Lists built for this kind and set at this version were built from a
    // row that is there.
    if (lists_.version != version_ || lists_.kind != ButtonNumber || lists_.set != BannerNumber) {
        PrepareLists(RequestRow(ButtonNumber, BannerNumber));
    }
    // No candidate list passes through Number any more: it stays empty
    // between and after the wishes.
    Number.clear();
}

void Wish::PrepareLists(const std::vector<std::string>& featured) {
    const int kind = ButtonNumber;
    const int set = BannerNumber;

    using Character4 = CharactersSplash::FourStarCharacters;
    using Character5 = CharactersSplash::FiveStarCharacters;
    using Weapon = CharactersSplash::Weapon;
    const CharactersSplash& catalogue = *charactersSplash;
    // Built in a local and moved into lists_ at the very end, so an exception on the way leaves
    // the former lists and their keys whole.
    RollLists lists;
    lists.version = version_;
    lists.kind = kind;
    lists.set = set;
    lists.threeStarCount = catalogue.threeStarWeapons.size();
    lists.threeStars = Random::Span(lists.threeStarCount);

    if (kind == kStandardBanner) {
        FillAll(catalogue.fourStarWeapons.size(), lists.allFourWeapons.positions);
        FillAll(catalogue.fourStarCharacters.size(), lists.allFourCharacters.positions);
        Fill(catalogue.fiveStarWeapons, &Weapon::WeaponName, StandartBanner, true,
             lists.standardWeapons.positions);
    } else {
        // The bool doubles as the index: slot 1 holds the records named in the row, slot 0 the
        // others. Repeats in slot 0 act as weights. With a row of 3 different entries, a record
        // outside the row is added 3 times and one inside it twice, so a named 4-star can still
        // come from slot 0.
        for (const bool matching : {false, true}) {
            Fill(catalogue.fourStarWeapons, &Weapon::WeaponIdentificator, currentBanner, matching,
                 lists.fourWeapons[matching].positions);
            Fill(catalogue.fourStarCharacters, &Character4::CharacterIdentificator, currentBanner,
                 matching, lists.fourCharacters[matching].positions);
        }
    }
    if (kind == kStandardBanner || IsCharacterBanner(kind)) {
        // The standard lists are matched by name, whereas the banner rows are matched by
        // identificator, so the two kinds of entry cannot be exchanged.
        Fill(catalogue.fiveStarCharacters, &Character5::CharacterName, StandartCharacters, true,
             lists.standardCharacters.positions);
    }
    if (IsCharacterBanner(kind)) {
        lists.featuredListEmpty = featured.empty();
        // Only entry 0 names the featured 5-star. The whole row still goes through the 4-star
        // matching above, which is how further entries take effect.
        if (!featured.empty()) {
            lists.featuredCharacterId = featured[0];
            const auto& characters = catalogue.fiveStarCharacters;
            for (std::size_t i = 0; i < characters.size(); ++i) {
                if (characters[i].CharacterIdentificator == featured[0]) {
                    lists.featuredCharacter = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    if (kind == kWeaponBanner) {
        // FillFeaturedWeapons() reads two entries, so a shorter row is only noted here.
        // ChooseFiveStar() reports it if a 5-star actually comes up.
        lists.weaponRowShort = featured.size() < 2;
        if (!lists.weaponRowShort) {
            for (const bool wantFeatured : {false, true}) {
                FillFeaturedWeapons(catalogue.fiveStarWeapons, featured, wantFeatured,
                                    lists.fiveWeapons[wantFeatured].positions);
            }
        }
    }

    // Spans depend on the final list sizes, so they are worked out after all the filling. A
    // candidate list added to RollLists has to be added here too, or Choose() would draw with a
    // span that does not fit it.
    for (Candidates* candidates :
         {&lists.allFourWeapons, &lists.allFourCharacters, &lists.fourWeapons[0],
          &lists.fourWeapons[1], &lists.fourCharacters[0], &lists.fourCharacters[1],
          &lists.standardCharacters, &lists.standardWeapons, &lists.fiveWeapons[0],
          &lists.fiveWeapons[1]}) {
        candidates->span = Random::Span(candidates->positions.size());
    }
    lists_ = std::move(lists);
}

inline Wish::Result Wish::Choose(const Candidates& candidates, DropType type) {
    // An empty list returns before the generator is touched. The 0 is then no valid position;
    // callers must look at the outcome first. In a filled list a position that occurs twice has
    // two chances.
    if (candidates.positions.empty()) return {type, 0, Result::kEmpty};
    const int index = random_.Below(candidates.span);
    return {type, candidates.positions[static_cast<std::size_t>(index)], Result::kDrawn};
}

template <int Kind>
inline Wish::Result Wish::ChooseFourStar() {
    // Both ranges written out: a range fixed in the code draws without a
    // division.
    const int b = Kind == kWeaponBanner ? random_.Range(0, 2) : random_.Range(0, 4);
    const int c = random_.Range(0, 1);

    if (Kind == kStandardBanner) {
        if (c == 0) return Choose(lists_.allFourWeapons, DropType::FourWeapon);
        return Choose(lists_.allFourCharacters, DropType::FourCharacter);
    }
    if (b <= 1) {
        // Only the banner's own type can come from the matching list. On a character banner, b = 3
        // with c = 1 draws a named character, while b = 0 with c = 1 still draws from the
        // non-matching weapons.
        const bool matching = Kind == kWeaponBanner && c == 1;
        return Choose(lists_.fourWeapons[matching], DropType::FourWeapon);
    }
    const bool matching = IsCharacterBanner(Kind) && c == 1;
    return Choose(lists_.fourCharacters[matching], DropType::FourCharacter);
}

void Wish::RollWishes(RequestFigures* figures) {
    // One loop per set of rules and per place the results go: the kind's
    // tests and the choice of lists or figures are then settled before the
    // loop instead of in every wish, and a loop into figures does not work
    // out the 3-stars it only counts. Both character banners roll alike.
    if (figures == nullptr) {
        switch (ButtonNumber) {
            case kFirstCharacterBanner:
            // Sharing the first banner's loop is sound because the rules ask only whether the kind
            // is a character one. What differs, the featured row, is already in lists_, which
            // ReadyLists() built for the real ButtonNumber.
            case kSecondCharacterBanner: RollWishesOn<kFirstCharacterBanner, false>(nullptr); break;
            case kWeaponBanner: RollWishesOn<kWeaponBanner, false>(nullptr); break;
            default: RollWishesOn<kStandardBanner, false>(nullptr); break;
        }
        return;
    }
    switch (ButtonNumber) {
        case kFirstCharacterBanner:
        case kSecondCharacterBanner: RollWishesOn<kFirstCharacterBanner, true>(figures); break;
        case kWeaponBanner: RollWishesOn<kWeaponBanner, true>(figures); break;
        default: RollWishesOn<kStandardBanner, true>(figures); break;
    }
}

void Wish::RefuseResult(const Result& failure) const {
    switch (failure.outcome) {
        case Result::kDrawn: break;
        case Result::kEmpty:
            // The cases below need no break, since Refuse() throws. The text uses ButtonNumber and
            // not the loop's Kind, so the second character banner is reported as itself.
            if (failure.type == DropType::Three) Refuse("the catalogue has no 3-star weapons");
            Refuse("no candidate for a \"" + std::string(TagOf(failure.type)) + "\" result on banner kind " +
                   std::to_string(ButtonNumber) + ", set " + std::to_string(BannerNumber));
        case Result::kNoFeaturedList: Refuse("a character banner's featured list is empty");
        case Result::kNoFeaturedCharacter:
            Refuse("no 5-star character is \"" + lists_.featuredCharacterId + "\"");
        case Result::kShortWeaponRow: Refuse("a weapon banner's featured list has fewer than 2 entries");
    }
    Refuse("a drawn result stopped the request");
}

template <int Kind, bool IntoFigures>
void Wish::RollWishesOn(RequestFigures* figures) {
    // The counters live in locals while the wishes roll and are written back
    // when the request ends, also when a wish finds nothing to draw from:
    // the loop then keeps them in registers. Only the kind's own counter
    // moves; the threshold follows the character counter on every kind.
    constexpr bool characterKind = IsCharacterBanner(Kind);
    constexpr int pity = characterKind ? kEventPity : Kind == kWeaponBanner ? kWeaponPity : kStandardPity;
    // A reference to the member that belongs to this kind. The loop moves the local `counter`
    // instead, and the last lines store it back through this reference.
    int& kindCounter = characterKind ? LegendaryGarant : Kind == kWeaponBanner ? LegendaryWeapon : StandartLegendary;
    const long long bonus = BonusLegendary;
    const int rareThreshold = Rare;
    const int characterCounter = LegendaryGarant;
    const int requested = Wishes;
    int wishes = requested;
    int rare = RareGarant;
    int counter = kindCounter;
    int thresholdCounter = characterCounter;  // the counter the last wish's threshold came from
    // Through locals: a result written into a list could otherwise be the
    // generator or a candidate list for all the compiler knows.
    Random& random = random_;
    const RollLists& lists = lists_;

    int fourStars = 0;

    Result failure;
    while (wishes > 0) {
        --wishes;
        // On character banners the threshold climbs within the request as the counter moves.
        // Elsewhere LegendaryGarant stands still, so one value serves the whole request: at 70
        // with no bonus, each weapon banner wish is measured against 290.
        thresholdCounter = characterKind ? counter : characterCounter;
        // The draw is within an int, so the sum before Threshold clamps it
        // to an int decides the same.
        const long long legendary =
            thresholdCounter <= kSoftPityStart ? bonus + 6 : bonus + 5LL * thresholdCounter - 60;

        const int r = random.Range(0, 1000);
        Result result;
        // The 5-star is tested first and wins when both pities are due. `rare` is then raised, not
        // reset, so the 4-star stays due on the next wish. The counter holds the wishes since the
        // last 5-star, so after `pity` misses in a row the following wish is forced.
        if (r < legendary || counter >= pity) [[unlikely]] {
            DroppedLegendary = true;
            ++rare;  // a 5-star does not end the wait for a 4-star
            counter = 0;
            result = ChooseFiveStar(Kind);
            if (IntoFigures && result.outcome == Result::kDrawn) {
                // `wishes` is already lowered for this wish, so the index counts from 0: in a
                // request of 10 the first wish gives 10 - 9 - 1 = 0.
                figures->fiveStars.push_back({requested - wishes - 1, result.type, result.position});
            }
        } else if (r < rareThreshold || rare >= kRarePity) {
            DroppedRare = true;
            rare = 0;
            ++counter;
            result = ChooseFourStar<Kind>();
            fourStars += result.outcome == Result::kDrawn;
        } else {
            ++counter;
            ++rare;
            if (lists.threeStarCount == 0) [[unlikely]] {
                result = {DropType::Three, 0, Result::kEmpty};
            } else {
                // The position is drawn even when only figures are wanted. Skipping the draw would
                // leave the generator in another state and make the following wishes differ from
                // those of a normal request.
                result = {DropType::Three, random.Below(lists.threeStars), Result::kDrawn};
            }
        }
        if (result.outcome != Result::kDrawn) [[unlikely]] {
            // Leaves the loop instead of throwing here, so that the counters below are still
            // written back. The failed wish counts as used, and the results before it stay in
            // their lists.
            failure = result;
            break;
        }
        if (!IntoFigures) {
            TypeNumber.push_back(result.type);
            Dropped.push_back(result.position);
        }
    }

    if (IntoFigures) figures->fourStars = fourStars;
    Wishes = wishes;
    // An empty request leaves Legendary as it was. Otherwise it gets the threshold of the last
    // wish rolled, not of the next one.
    if (wishes < requested) Legendary = Threshold(thresholdCounter, BonusLegendary);
    RareGarant = rare;
    kindCounter = counter;
    // This has to stay last: it throws, and anything after it would be lost for a failed request.
    if (failure.outcome != Result::kDrawn) [[unlikely]] RefuseResult(failure);
}

Wish::Result Wish::ChooseFiveStar(int kind) {
    // Drawn on every kind although only the standard banner uses it; like the draws in
    // ChooseFourStar(), it keeps the generator's sequence.
    const int b = random_.Range(0, 1);

    if (kind == kStandardBanner) {
        if (b == 0) return Choose(lists_.standardCharacters, DropType::FiveCharacter);
        return Choose(lists_.standardWeapons, DropType::FiveWeapon);
    }

    const int c = random_.Range(0, 1);
    if (IsCharacterBanner(kind)) {
        // A draw of 0 without a guarantee gives a standard character and sets the guarantee, so
        // the next 5-star on either character banner is the featured one. Reaching the featured
        // branch clears it, whether by luck or by guarantee. The single featured candidate needs
        // no further draw.
        if (c == 1 || EventNextLegendary) {
            EventNextLegendary = false;
            if (lists_.featuredListEmpty) return {DropType::FiveCharacter, 0, Result::kNoFeaturedList};
            if (lists_.featuredCharacter < 0) {
                return {DropType::FiveCharacter, 0, Result::kNoFeaturedCharacter};
            }
            return {DropType::FiveCharacter, lists_.featuredCharacter, Result::kDrawn};
        }
        EventNextLegendary = true;
        return Choose(lists_.standardCharacters, DropType::FiveCharacter);
    }

    // The weapon banner.
    if (lists_.weaponRowShort) return {DropType::FiveWeapon, 0, Result::kShortWeaponRow};
    // The same rule as on the character banners, but with a guarantee of its own, so the two never
    // use up each other's. The winning side still draws, because there may be two featured
    // weapons.
    if (c == 1 || WeaponNextLegendary) {
        WeaponNextLegendary = false;
        return Choose(lists_.fiveWeapons[1], DropType::FiveWeapon);
    }
    WeaponNextLegendary = true;
    return Choose(lists_.fiveWeapons[0], DropType::FiveWeapon);
}

void Wish::PlayFallingStar() {
    // The best result decides the clip, so one 5-star among ten wishes outranks the 4-stars beside
    // it. Without either there is one clip for both request sizes.
    std::size_t clip = menu::kFallingNoRare;
    if (DroppedLegendary) {
        clip = MoreWish ? menu::kFallingManyLegendary : menu::kFallingOneLegendary;
    } else if (DroppedRare) {
        clip = MoreWish ? menu::kFallingManyRare : menu::kFallingOneRare;
    }
    VideoPlayer& player = *buttonController->VideoBackGround;
    player.clip = buttonController->Video[clip];
    player.Stop();
    player.Play();
}

void Wish::HistoryRecord() {
    // The collection first: it unlocks and levels the entries of the results.
    collection->Upgrade();

    // Every result in roll order, so the last one ends up on top of the
    // history. Names and words are copied as they read now.
    const std::size_t results = std::min(TypeNumber.size(), Dropped.size());
    for (std::size_t k = 0; k < results; ++k) {
        // The position is checked against the catalogue as it is now. If one does not fit, the
        // exception comes after the collection was upgraded and the earlier results were recorded.
        const std::optional<CharactersSplash::Drop> drop = charactersSplash->Describe(TypeNumber[k], Dropped[k]);
        if (!drop) {
            Refuse("result " + std::to_string(Dropped[k]) + " is no position of the " +
                   std::string(TagOf(TypeNumber[k])) + " array");
        }
        // UpdateHistory() takes no arguments, so these three fields are its input and must be set
        // anew for each result.
        history->Name = *drop->name;
        history->TypeWeapon = drop->weapon ? WeaponString : CharacterString;
        history->starCount = drop->stars;
        history->UpdateHistory();
    }
}

// Stops at the first problem and changes nothing. Passing means that the lists a roll draws from
// each have a candidate, so the failures RefuseResult() reports should not arise while the tables
// and the catalogue stay as checked.
void Wish::CheckTables() const {
    using Character4 = CharactersSplash::FourStarCharacters;
    using Character5 = CharactersSplash::FiveStarCharacters;
    using Weapon = CharactersSplash::Weapon;
    const CharactersSplash& catalogue = *charactersSplash;
    if (catalogue.threeStarWeapons.empty()) Refuse("the catalogue has no 3-star weapons");
    if (catalogue.fourStarWeapons.empty()) Refuse("the catalogue has no 4-star weapons");
    if (catalogue.fourStarCharacters.empty()) Refuse("the catalogue has no 4-star characters");

    if (CountFill(catalogue.fiveStarCharacters, &Character5::CharacterName, StandartCharacters,
                  true) == 0) {
        Refuse("no 5-star character has a name of StandartCharacters");
    }
    if (CountFill(catalogue.fiveStarWeapons, &Weapon::WeaponName, StandartBanner, true) == 0) {
        Refuse("no 5-star weapon has a name of StandartBanner");
    }

    // Every list a roll on an event banner can fill must hold a candidate.
    const auto checkFourStars = [&](const std::vector<std::string>& list, const std::string& where,
                                    bool weaponBannerRow) {
        // Just one type is needed here, the one this banner can draw from its matching list. Both
        // types must have a non-matching candidate, since either can be drawn from that side.
        const bool named = weaponBannerRow
                               ? CountFill(catalogue.fourStarWeapons, &Weapon::WeaponIdentificator,
                                           list, true) > 0
                               : CountFill(catalogue.fourStarCharacters,
                                           &Character4::CharacterIdentificator, list, true) > 0;
        if (!named) {
            Refuse(where + " names no 4-star " + (weaponBannerRow ? "weapon" : "character"));
        }
        if (CountFill(catalogue.fourStarWeapons, &Weapon::WeaponIdentificator, list, false) == 0 ||
            CountFill(catalogue.fourStarCharacters, &Character4::CharacterIdentificator, list,
                      false) == 0) {
            Refuse(where + " leaves no other 4-star to draw");
        }
    };
    const auto checkCharacterRow = [&](const std::vector<std::string>& list,
                                       const std::string& where) {
        if (list.empty()) Refuse(where + " is empty");
        const std::vector<std::string> first{list[0]};
        // Exactly one is required: with none the featured 5-star could not be found, and with two
        // PrepareLists() would silently take the first.
        if (CountFill(catalogue.fiveStarCharacters, &Character5::CharacterIdentificator, first,
                      true) != 1) {
            Refuse(where + ": entry 0 \"" + list[0] + "\" is not exactly one 5-star character");
        }
        checkFourStars(list, where, false);
    };
    for (std::size_t i = 0; i < banner1.size(); ++i) {
        checkCharacterRow(banner1[i].UpperChanceCharacter, "banner1[" + std::to_string(i) + "]");
    }
    for (std::size_t i = 0; i < banner2.size(); ++i) {
        checkCharacterRow(banner2[i].UpperChanceCharacter, "banner2[" + std::to_string(i) + "]");
    }
    for (std::size_t i = 0; i < weaponBanner.size(); ++i) {
        const std::vector<std::string>& list = weaponBanner[i].UpperChanceWeapon;
        const std::string where = "weaponBanner[" + std::to_string(i) + "]";
        if (list.size() < 2) Refuse(where + " has fewer than 2 entries");
        std::vector<int> found;
        FillFeaturedWeapons(catalogue.fiveStarWeapons, list, true, found);
        if (found.empty()) Refuse(where + ": no 5-star weapon is entry 0 or 1");
        // FillFeaturedWeapons() appends, so without clearing, the featured weapons found above
        // would hide an empty second list.
        found.clear();
        FillFeaturedWeapons(catalogue.fiveStarWeapons, list, false, found);
        if (found.empty()) Refuse(where + " leaves no other 5-star weapon");
        checkFourStars(list, where, true);
    }
}

void Wish::Register(Automation& console) {
    const std::string name = "Wish";
    console.IntField(name, "BonusLegendary", BonusLegendary);
    console.StringField(name, "CharacterString", CharacterString);
    console.StringField(name, "WeaponString", WeaponString);
    console.BoolField(name, "OneWish", OneWish);
    console.BoolField(name, "MoreWish", MoreWish);
    console.IntField(name, "Wishes", Wishes);
    console.IntField(name, "ButtonNumber", ButtonNumber);
    console.IntField(name, "BannerNumber", BannerNumber);
    console.IntField(name, "Legendary", Legendary);
    console.IntField(name, "Rare", Rare);
    console.IntField(name, "RareGarant", RareGarant);
    console.IntField(name, "LegendaryGarant", LegendaryGarant);
    console.IntField(name, "LegendaryWeapon", LegendaryWeapon);
    console.IntField(name, "StandartLegendary", StandartLegendary);

    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "history", history, "History");
    console.Reference(name, "collection", collection, "Collection");

    // The lists are turned into JSON each time they are read, so the console sees their current
    // content. The callbacks hold `this`, so the object must stay in place as long as they can be
    // called.
    console.Field(name, "StandartCharacters", [this] { return Json(StandartCharacters); });
    console.Field(name, "StandartBanner", [this] { return Json(StandartBanner); });
    console.Field(name, "banner1", [this] {
        Json rows = Json::array();
        for (const Banner1& row : banner1) {
            rows.push_back({{"UpperChanceCharacter", row.UpperChanceCharacter}});
        }
        return rows;
    });
    console.Field(name, "banner2", [this] {
        Json rows = Json::array();
        for (const Banner2& row : banner2) {
            rows.push_back({{"UpperChanceCharacter", row.UpperChanceCharacter}});
        }
        return rows;
    });
    console.Field(name, "weaponBanner", [this] {
        Json rows = Json::array();
        for (const WeaponBanner& row : weaponBanner) {
            rows.push_back({{"UpperChanceWeapon", row.UpperChanceWeapon}});
        }
        return rows;
    });
    console.Field(name, "currentBanner", [this] { return Json(currentBanner); });
    console.Field(name, "TypeNumber", [this] {
        Json tags = Json::array();
        for (const DropType type : TypeNumber) tags.push_back(std::string(TagOf(type)));
        return tags;
    });
    console.Field(name, "Number", [this] { return Json(Number); });
    console.Field(name, "Dropped", [this] { return Json(Dropped); });

    // `console` and `name` are captured by reference, which is fine because this helper is used
    // only inside Register(). The callback handed to the console owns its `run` and refers to
    // neither.
    const auto op = [&console, &name](const char* operation, std::function<void()> run) {
        console.Op(name, operation,
                   [run = std::move(run)](const std::vector<std::string>&) { run(); });
    };
    op("BeforeWish", [this] { BeforeWish(); });
    op("WishButton", [this] { WishButton(); });
    op("RefreshProcent", [this] { RefreshProcent(); });
    op("HistoryRecord", [this] { HistoryRecord(); });
}

}  // namespace wd
