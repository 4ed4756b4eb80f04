// The demo loop left running for an hour of game time: after every step the
// game's books must still balance, and the memory it uses must level off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"
#include "wish/banner_kind.h"

namespace wd {
namespace {

using test_support::GameFixture;

using test_support::kSanitized;

// What the loop's requests rolled, counted from the results themselves.
struct Tally {
    std::map<std::string, int> fourCharacters, fiveCharacters, fourWeapons, fiveWeapons;
    std::size_t characterEvent = 0, weaponEvent = 0, standard = 0;  // results per history list
    int trailingFiveStars = 0;  // 5-stars in a row at the end of everything rolled
};

void CountRequest(const Wish& wish, const CharactersSplash& catalogue, int kind, Tally& tally) {
    ASSERT_EQ(wish.TypeNumber.size(), 10u);
    ASSERT_EQ(wish.Dropped.size(), 10u);
    for (std::size_t k = 0; k < wish.TypeNumber.size(); ++k) {
        const DropType type = wish.TypeNumber[k];
        const auto drop = catalogue.Describe(type, wish.Dropped[k]);
        ASSERT_TRUE(drop.has_value()) << TagOf(type) << " " << wish.Dropped[k];
        switch (type) {
            case DropType::FourCharacter: ++tally.fourCharacters[*drop->name]; break;
            case DropType::FiveCharacter: ++tally.fiveCharacters[*drop->name]; break;
            case DropType::FourWeapon: ++tally.fourWeapons[*drop->name]; break;
            case DropType::FiveWeapon: ++tally.fiveWeapons[*drop->name]; break;
            case DropType::Three: break;
        }
        const bool five = type == DropType::FiveCharacter || type == DropType::FiveWeapon;
        tally.trailingFiveStars = five ? tally.trailingFiveStars + 1 : 0;
    }
    std::size_t& list = IsCharacterBanner(kind) ? tally.characterEvent
                        : kind == kWeaponBanner ? tally.weaponEvent
                                                : tally.standard;
    list += 10;
}

// Every entry's income is its copies at the entry's rate, its level follows
// from the copies, and the two totals are the sums of the entries.
template <typename Entry>
int CheckEntries(const std::vector<Entry>& entries, const std::map<std::string, int>& copies, int rate,
                 const char* what) {
    int sum = 0;
    for (const Entry& entry : entries) {
        const auto found = copies.find(entry.Name);
        const int held = found == copies.end() ? 0 : found->second;
        EXPECT_EQ(entry.PlusAurelites, held * rate) << what << " " << entry.Name;
        EXPECT_EQ(entry.C, std::clamp(held - 1, 0, Collection::kMaxLevel)) << what << " " << entry.Name;
        sum += entry.PlusAurelites;
    }
    return sum;
}

void CheckBooks(Controllers& game, const Tally& tally, double now) {
    SCOPED_TRACE("at " + std::to_string(now) + " s");
    const MyMoney& wallet = *game.myMoney;
    EXPECT_GE(wallet.Aurelites, 0);
    EXPECT_GE(wallet.StandartGacha, 0);
    EXPECT_GE(wallet.EventGacha, 0);
    EXPECT_GE(wallet.IngridientsMoney, 0);

    // A counter at its hard pity always yields a 5-star, which sets it to 0.
    const Wish& wish = *game.wish;
    EXPECT_GE(wish.LegendaryGarant, 0);
    EXPECT_LE(wish.LegendaryGarant, 89);
    EXPECT_GE(wish.LegendaryWeapon, 0);
    EXPECT_LE(wish.LegendaryWeapon, 89);
    EXPECT_GE(wish.StandartLegendary, 0);
    EXPECT_LE(wish.StandartLegendary, 70);
    // The 4-star counter reaches 9 at most, except that a 5-star (which is
    // not a 4-star) still adds to it.
    EXPECT_GE(wish.RareGarant, 0);
    EXPECT_LE(wish.RareGarant, 9 + tally.trailingFiveStars);

    const History& history = *game.history;
    EXPECT_EQ(history.droppedCharacters.size(), std::min<std::size_t>(tally.characterEvent, 90));
    EXPECT_EQ(history.droppedEventsWeapon.size(), std::min<std::size_t>(tally.weaponEvent, 90));
    EXPECT_EQ(history.droppedStandart.size(), std::min<std::size_t>(tally.standard, 90));

    const Collection& collection = *game.collection;
    const int characters =
        CheckEntries(collection.characters[Collection::kFourStarGroup].characters, tally.fourCharacters,
                     Collection::kCharacterIncome, "4-star character") +
        CheckEntries(collection.characters[Collection::kFiveStarGroup].characters, tally.fiveCharacters,
                     Collection::kCharacterIncome, "5-star character");
    const int weapons = CheckEntries(collection.weapons.FourStarWeapon, tally.fourWeapons,
                                     Collection::kFourWeaponIncome, "4-star weapon") +
                        CheckEntries(collection.weapons.FiveStarWeapon, tally.fiveWeapons,
                                     Collection::kFiveWeaponIncome, "5-star weapon");
    EXPECT_EQ(collection.CharacterPlusAurelites, characters);
    EXPECT_EQ(collection.WeaponPlusAurelites, weapons);
}

TEST(DemoLoopSoakTest, AnHourOfTheLoopKeepsEveryBookBalancedAndMemoryLevel) {
    GameFixture fixture;
    Engine& engine = fixture.engine();
    Controllers& game = fixture.game();
    // Enough event wishes for most of the hour and standard wishes for half
    // of the standard banner's turns: the loop also runs on with a wallet
    // that cannot pay for "10".
    constexpr int kEventWishes = 6000 + 5;
    constexpr int kStandardWishes = 1000 + 3;
    game.myMoney->EventGacha = kEventWishes;
    game.myMoney->StandartGacha = kStandardWishes;
    game.myMoney->UpdateInfo();

    constexpr double kHour = 3600.0;
    constexpr double kWarmUp = 300.0;
    constexpr double kStep = 0.5;  // the loop's commands fall on half seconds
    Tally tally;
    std::size_t requests = 0;
    std::size_t memoryAfterWarmUp = 0;
    std::size_t mostMemory = 0;
    const auto started = std::chrono::steady_clock::now();

    game.test->On();
    while (engine.Now() < kHour) {
        const int event = game.myMoney->EventGacha;
        const int standard = game.myMoney->StandartGacha;
        const int kind = game.banners->ButtonNumber;
        engine.Advance(kStep);
        // A ten-wish took its wishes in this step: its results are the wish's.
        if (game.myMoney->EventGacha != event || game.myMoney->StandartGacha != standard) {
            EXPECT_EQ(event + standard - game.myMoney->EventGacha - game.myMoney->StandartGacha, 10);
            CountRequest(*game.wish, *game.charactersSplash, kind, tally);
            ++requests;
        }
        CheckBooks(game, tally, engine.Now());
        if (::testing::Test::HasFailure()) break;  // one broken step says it; a thousand do not

        const std::size_t memory = engine.Os().MemoryInUse();
        if (engine.Now() == kWarmUp) memoryAfterWarmUp = memory;
        if (engine.Now() >= kWarmUp) mostMemory = std::max(mostMemory, memory);
    }
    game.test->Stop();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("demo soak: %zu requests, memory %zu -> most %zu bytes, %.1f s\n", requests,
                memoryAfterWarmUp, mostMemory, seconds);

    // 900 passes of 4 seconds; the wallet pays for 600 event and 100
    // standard ten-wishes and not for the rest.
    EXPECT_EQ(requests, 700u);
    EXPECT_EQ(game.myMoney->EventGacha, 5);
    EXPECT_EQ(game.myMoney->StandartGacha, 3);
    // Once warm, a pass allocates nothing that outlives it (the history
    // lists are full, the entries fixed, every task's frame freed), and the
    // resident size stays flat page for page. 64 KiB (16 pages) leave room
    // for the allocator starting a fresh page and the log's few advert
    // lines; a leak of 256 bytes a pass grows it by some 130 KiB an hour.
    // The sanitizers' allocators keep freed memory on purpose (and catch
    // leaks themselves), so there the size says nothing.
    if (!kSanitized) {
        ASSERT_GT(memoryAfterWarmUp, 0u);
        EXPECT_LE(mostMemory, memoryAfterWarmUp + 64 * 1024);
    }
}

}  // namespace
}  // namespace wd
