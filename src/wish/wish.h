// The wish roll: turns a request of one or ten wishes on the selected banner
// into results, each a drop type tag and a position in the catalogue. It
// keeps the pity counters, the 50/50 guarantees of the event banners and the
// 5-star chance that climbs once the character counter passes 60, and picks
// the falling-star video that plays before the reveal.
//
// Chances are in units of one in 1001: a wish draws r from 0 to 1000 and is a
// 5-star when r < Legendary, else a 4-star when r < Rare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/random.h"
#include "wish/drop_type.h"

namespace wd {

class Automation;
class Banners;
class CharactersSplash;
class ButtonController;
class Collection;
class Engine;
class History;
class MyMoney;

class Wish {
public:
    // The featured list of the first character event banner in one banner
    // set: entry 0 the featured 5-star character, then the featured 4-stars
    // (identificators).
    struct Banner1 {
        std::vector<std::string> UpperChanceCharacter;
    };
    // The same for the second character event banner.
    struct Banner2 {
        std::vector<std::string> UpperChanceCharacter;
    };
    // The weapon banner's featured list: entries 0 and 1 the two featured
    // 5-star weapons, then the featured 4-star weapons (identificators).
    struct WeaponBanner {
        std::vector<std::string> UpperChanceWeapon;
    };

    explicit Wish(Engine& engine);

    int BonusLegendary = 0;  // added to the 5-star threshold by the buffs

    std::string CharacterString = "Character";  // the word for character
    std::string WeaponString = "Weapon";        // the word for weapon

    bool OneWish = false;   // the current request is a single wish
    bool MoreWish = false;  // the current request holds two or more wishes
    int Wishes = 0;         // wishes of the current request still to roll
    int ButtonNumber = 0;   // banner kind of the current request
    int BannerNumber = 0;   // banner set of the current request
    int Legendary = 0;      // 5-star threshold of the wish being rolled
    int Rare = 0;           // 4-star threshold (game data)
    int RareGarant = 0;         // wishes since the last 4-star
    int LegendaryGarant = 0;    // pity counter of both character event banners
    int LegendaryWeapon = 0;    // pity counter of the weapon banner
    int StandartLegendary = 0;  // pity counter of the standard banner

    // The hard pity: a 5-star is certain once the kind's counter reaches
    // this, so no counter ever passes it.
    static constexpr int kEventPity = 89;
    static constexpr int kWeaponPity = 89;
    static constexpr int kStandardPity = 70;
    // A 4-star is certain once this many wishes have gone by without one
    // (a 5-star in that wish raises the count once more).
    static constexpr int kRarePity = 9;

    // The standard banner's pools, by display name: 5-star characters (also
    // the off-banner 5-stars of the character event banners) and 5-star
    // weapons.
    std::vector<std::string> StandartCharacters;
    std::vector<std::string> StandartBanner;
    // Where StandartCharacters' names come from: the catalogue position of
    // each slot's 5-star character (data/tables/wish.json), read again
    // whenever texts are applied.
    std::vector<int> StandardCharacterPositions;

    // Linked by the scene (scene/links.cpp).
    Banners* banners = nullptr;                    // read for the banner kind and set
    ButtonController* buttonController = nullptr;  // its falling-star clips and video player
    MyMoney* myMoney = nullptr;                    // not touched by the roll
    CharactersSplash* charactersSplash = nullptr;  // the catalogue
    History* history = nullptr;                    // where HistoryRecord writes the results
    Collection* collection = nullptr;              // entered by HistoryRecord before the history

    std::vector<Banner1> banner1;
    std::vector<Banner2> banner2;
    std::vector<WeaponBanner> weaponBanner;

    std::vector<std::string> currentBanner;  // featured list of the current request
    std::vector<DropType> TypeNumber;        // drop type of each result, in roll order
    std::vector<int> Number;                 // candidates of the result being chosen
    std::vector<int> Dropped;                // catalogue position of each result

    // Prepares a request of `Wishes` wishes on the banner that `banners`
    // has selected. Throws std::invalid_argument, changing nothing, when the
    // banner kind or set names no table row.
    void BeforeWish();
    // Rolls every wish of the request, picks and restarts the falling-star
    // video and records the results.
    void WishButton();
    // Only the rolls of WishButton: every wish of the request into the
    // result lists, nothing shown or recorded.
    void RollRequest();

    // What a request came to, for a caller that wants the figures and not
    // each result: the 4-stars counted, the 5-stars kept with the wish they
    // came on (some one in sixty wishes).
    struct RequestFigures {
        struct FiveStar {
            int wish = 0;  // its place in the request, from 0
            DropType type = DropType::FiveCharacter;
            int position = 0;  // in the catalogue
        };
        int fourStars = 0;
        std::vector<FiveStar> fiveStars;
    };
    // The same rolls, the same draws in the same order and the same
    // counters afterwards as RollRequest, but the results go into `figures`
    // (emptied first) instead of the result lists, which stay empty: the
    // simulator's loop. When a wish finds nothing to draw from, `figures`
    // holds the wishes before it.
    void RollRequest(RequestFigures& figures);
    // Sets Legendary for the current LegendaryGarant and BonusLegendary.
    void RefreshProcent();
    // Hands the results of the request to the collection and the history.
    void HistoryRecord();

    // Checks the catalogue and the banner tables against everything the roll
    // relies on; throws std::invalid_argument naming the first problem.
    void CheckTables() const;

    // The roll works out its candidate lists once per banner and keeps them:
    // whoever changes the catalogue, the banner tables or the standard pools
    // after the first request (a new language does) calls this before the
    // next one.
    void TablesChanged() { ++version_; }

    // The 5-star threshold for a character pity counter and a buff bonus.
    static int Threshold(int legendaryGarant, int bonusLegendary);

    // For displays of the odds; none of them changes the roll. For a kind
    // outside 0 to 3 the counter is 0, the pity 0 and nothing is featured.
    // The 5-star counter of banner kind `kind` (shared by kinds 0 and 1).
    int PityCounter(int kind) const;
    // The kind's counter from which its 5-star is certain.
    static int HardPity(int kind);
    // RareGarant from which a wish that is no 5-star is a 4-star.
    static int RarePity();
    // The kind's 50/50 is spent: its next 5-star is the featured one.
    bool NextFiveStarFeatured(int kind) const;

    // Fields, references and lists (lists read-only) and the four
    // operations, under "Wish".
    void Register(Automation& console);

private:
    // Catalogue positions a result is drawn from, as Number would hold them.
    struct Candidates {
        std::vector<int> positions;
        Random::Span span;  // over positions
    };
    // Every candidate list a request on one banner kind and set can draw
    // from, worked out from the tables of one version.
    struct RollLists {
        std::uint64_t version = 0;
        int kind = -1;
        int set = -1;
        std::size_t threeStarCount = 0;
        Random::Span threeStars;
        // Standard banner: every 4-star of the type.
        Candidates allFourWeapons, allFourCharacters;
        // Event banners, by the featured list: [0] non-matching, [1] matching.
        Candidates fourWeapons[2], fourCharacters[2];
        // Standard pools by display name.
        Candidates standardCharacters, standardWeapons;
        // Weapon banner: [0] the other 5-star weapons, [1] the featured ones.
        Candidates fiveWeapons[2];
        bool weaponRowShort = false;  // fewer than two featured weapons
        // Character banners: the featured 5-star's position, -1 for none.
        int featuredCharacter = -1;
        std::string featuredCharacterId;
        bool featuredListEmpty = false;
    };

    // One result: its drop type and its position in the catalogue, or why
    // the tables had nothing to draw it from.
    struct Result {
        enum Outcome { kDrawn, kEmpty, kNoFeaturedList, kNoFeaturedCharacter, kShortWeaponRow };
        DropType type = DropType::Three;
        int position = 0;
        Outcome outcome = kDrawn;
    };

    // Rolls every wish of the request on lists_ ready for it, into the
    // result lists or, when there are any, into `figures`.
    void RollWishes(RequestFigures* figures);
    // The same under the rules of banner kind Kind, into `figures` when
    // IntoFigures.
    template <int Kind, bool IntoFigures>
    void RollWishesOn(RequestFigures* figures);
    // Throws std::invalid_argument saying why `failure` could not be drawn.
    [[noreturn]] void RefuseResult(const Result& failure) const;
    // Per kind, as the roll loops are: a 4-star comes about one wish in
    // eight, often enough that its draws belong inlined in the loop.
    template <int Kind>
    Result ChooseFourStar();
    Result ChooseFiveStar(int kind);
    // Draws one of the candidates as a result of `type`.
    Result Choose(const Candidates& candidates, DropType type);
    void PlayFallingStar();
    const std::vector<std::string>* FeaturedList(int kind, int set) const;
    // The featured list of banner kind `kind` and set `set`; throws
    // std::invalid_argument when they name no table row.
    const std::vector<std::string>& RequestRow(int kind, int set) const;
    // Copies that row into currentBanner and moves the version.
    void CopyRequestRow(int kind, int set);
    // Makes lists_ ready for the request's kind and set.
    void ReadyLists();
    // Builds lists_ for the request's kind and set, whose row of the banner
    // tables is `featured`.
    void PrepareLists(const std::vector<std::string>& featured);

    Random& random_;
    // Moves whenever the tables or the featured list of the request change.
    std::uint64_t version_ = 1;
    // Where currentBanner was last copied from, and at which version.
    int copiedKind_ = -1;
    int copiedSet_ = -1;
    std::uint64_t copiedVersion_ = 0;
    RollLists lists_;
    bool WeaponNextLegendary = false;  // the weapon banner's next 5-star is featured
    bool EventNextLegendary = false;   // the character banners' next 5-star is featured
    bool DroppedLegendary = false;     // this request has yielded a 5-star
    bool DroppedRare = false;          // this request has yielded a 4-star
};

}  // namespace wd
