// The roll's results for a fixed seed, on the game's own tables, pinned to
// the figures the game gave before the roll was made faster: any change to
// the draws, their order or the candidate lists shows up here.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#include "platform/engine.h"
#include "platform/random.h"
#include "shop/banners.h"
#include "wish/simulator.h"
#include "wish/wish.h"

namespace wd {
namespace {

// 64-bit FNV-1a over a stream of integers.
class Fingerprint {
public:
    void Add(long long value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The generator's draws over the ranges the game uses and the extreme ones.
TEST(RollReplay, RandomDrawsForASeed) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1000}, {0, 4},  {0, 2},         {0, 1},       {0, 40},
                          {0, 86},   {-5, 5}, {7, 7},         {9, 3},       {0, 2147483646},
                          {-2147483647 - 1, 2147483647}, {-1000000, 1999999999}};
    Random random(424242);
    Fingerprint fingerprint;
    for (int round = 0; round < 2000; ++round) {
        for (const Case& c : cases) fingerprint.Add(random.Range(c.min, c.max));
    }
    EXPECT_EQ(fingerprint.Value(), 16198078031653124520u);
}

// The generator gives the standard library's 64-bit Mersenne twister numbers
// for a seed, across several refills of its state and after a reseed.
TEST(RandomGenerator, NumbersAreThoseOfTheStandardTwister) {
    for (const std::uint64_t seed : {0ull, 1ull, 5489ull, 20261224ull, 0xffffffffffffffffull}) {
        Random random(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Next(), standard()) << seed << " at " << i;
        random.Reseed(seed + 1);
        standard.seed(seed + 1);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Next(), standard()) << seed + 1 << " at " << i;
    }
}

// A prepared span keeps and reduces a draw exactly as the plain arithmetic
// does, at the edges of its multiples and of the 64-bit range.
TEST(RandomSpan, KeepsAndReducesDrawsAsTheArithmeticDoes) {
    const std::uint64_t sizes[] = {2, 3, 5, 10, 1001, 7919, 2147483647ull, 2147483648ull,
                                   3221225472ull, 4294967295ull, 4294967296ull};
    std::mt19937_64 engine(5);
    for (const std::uint64_t size : sizes) {
        const Random::Span span(size);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % size;
        std::vector<std::uint64_t> draws = {0, 1, size - 1, size, size + 1, limit - 1, limit,
                                            UINT64_MAX - 1, UINT64_MAX, UINT64_MAX / size * size};
        for (int i = 0; i < 20000; ++i) draws.push_back(engine());
        for (const std::uint64_t draw : draws) {
            ASSERT_EQ(span.Remainder(draw), draw % size) << size << " " << draw;
            ASSERT_EQ(span.Keeps(draw), draw < limit) << size << " " << draw;
        }
    }
}

// Drawing over a prepared span gives what Range gives from the same seed, and
// a span of one value takes no draw, as Range(0, 0) takes none.
TEST(RandomSpan, BelowDrawsWhatRangeDraws) {
    const int sizes[] = {1, 2, 3, 17, 1, 1001, 86, 2147483647};
    Random prepared(99), plain(99);
    for (int round = 0; round < 5000; ++round) {
        for (const int size : sizes) {
            const Random::Span span(static_cast<std::uint64_t>(size));
            ASSERT_EQ(prepared.Below(span), plain.Range(0, size - 1)) << size << " in round " << round;
        }
    }
}

TEST(RollReplay, SimulatorFiguresForASeedOnEveryBanner) {
    const char* expected[] = {
        R"({"banner":0,"wishes":100000,"three_star":85733,"four_star":12392,"five_star":1875,"featured_five_star":1260,"mean_wishes_per_five_star":53.333333333333336,"longest_wait_for_five_star":82})",
        R"({"banner":1,"wishes":100000,"three_star":85733,"four_star":12392,"five_star":1875,"featured_five_star":1260,"mean_wishes_per_five_star":53.333333333333336,"longest_wait_for_five_star":82})",
        R"({"banner":2,"wishes":100000,"three_star":86110,"four_star":12440,"five_star":1450,"featured_five_star":965,"mean_wishes_per_five_star":68.96551724137932,"longest_wait_for_five_star":90})",
        R"({"banner":3,"wishes":100000,"three_star":85756,"four_star":12501,"five_star":1743,"featured_five_star":0,"mean_wishes_per_five_star":57.37234652897303,"longest_wait_for_five_star":71})",
    };
    for (int kind = 0; kind <= 3; ++kind) {
        test_support::GameFixture fixture(1);
        Controllers& game = fixture.game();
        const SimulationResult result = Simulate(*game.wish, fixture.engine().Rng(), kind, 100000,
                                                 20261224, game.banners->BannerNumber);
        EXPECT_EQ(ToJson(result).dump(), expected[kind]) << "kind " << kind;
    }
}

// Requests of one and of ten that keep moving between the banner kinds and
// sets, so that every result, counter and guarantee depends on what the
// requests before it left behind.
TEST(RollReplay, EveryResultOfRequestsAcrossBannersAndSets) {
    test_support::GameFixture fixture(1);
    Controllers& game = fixture.game();
    Wish& wish = *game.wish;
    Banners& banners = *game.banners;
    fixture.engine().Rng().Reseed(77);
    const int sets = static_cast<int>(banners.currentBanners.size());
    ASSERT_GT(sets, 1);

    Fingerprint fingerprint;
    long long fiveStars = 0, nearPity = 0;
    for (int request = 0; request < 3000; ++request) {
        banners.ButtonNumber = (request / 7) % 4;
        banners.BannerNumber = (request / 3) % sets;
        if (request % 400 == 399) wish.BonusLegendary = (request / 400) % 3 * 20;
        const int counter = banners.ButtonNumber == 2 ? wish.LegendaryWeapon
                            : banners.ButtonNumber == 3 ? wish.StandartLegendary
                                                        : wish.LegendaryGarant;
        if (counter >= (banners.ButtonNumber == 3 ? 60 : 80)) ++nearPity;
        wish.Wishes = request % 5 == 0 ? 1 : 10;
        wish.BeforeWish();
        wish.RollRequest();
        for (std::size_t k = 0; k < wish.Dropped.size(); ++k) {
            fingerprint.Add(static_cast<int>(wish.TypeNumber[k]));
            fingerprint.Add(wish.Dropped[k]);
            if (StarsOf(wish.TypeNumber[k]) == 5) ++fiveStars;
        }
        for (const int value : {wish.RareGarant, wish.LegendaryGarant, wish.LegendaryWeapon,
                                wish.StandartLegendary, wish.Legendary}) {
            fingerprint.Add(value);
        }
    }
    // The run reaches the 5-stars and the pity it is meant to pin.
    EXPECT_GT(fiveStars, 200);
    EXPECT_GT(nearPity, 0);
    EXPECT_EQ(fingerprint.Value(), 843927038938786058u);
}

}  // namespace
}  // namespace wd
