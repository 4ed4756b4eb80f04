// What a wish costs: one ten-wish as the menu makes it, on the game's own
// scene and tables; the simulator's throughput; and the two floors it is
// read against, measured in the same run: the bare random draws, and the
// same rules written as one tight loop over local state that makes the same
// draws and gives the same figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/random.h"
#include "reveal/characters_splash.h"
#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/simulator.h"

namespace {

constexpr std::uint64_t kSeed = 7;

std::unique_ptr<wd::GameScene> StartedScene() {
    wd::SceneOptions options;
    options.dataDir = WD_BENCH_DATA_DIR;
    options.services.seed = 1;
    auto scene = wd::GameScene::Build(options);
    scene->GetEngine().Logger().echoToStderr = false;
    scene->Start();
    return scene;
}

// Sets Wishes to 10 and runs BeforeWish and WishButton, as the ten-wish
// button does: the roll, the falling-star clip and the records.
void TenWish(benchmark::State& state) {
    auto scene = StartedScene();
    wd::Wish& wish = *scene->GetControllers().wish;
    for (auto _ : state) {
        wish.Wishes = 10;
        wish.BeforeWish();
        wish.WishButton();
        benchmark::DoNotOptimize(wish.Dropped.data());
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(TenWish);

// Wishes a second through the simulator: arguments banner kind, wishes.
void Simulator(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const long long wishes = state.range(1);
    std::unique_ptr<wd::GameScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();  // the last run's scene goes outside the timing too
        scene = StartedScene();
        const wd::Controllers& game = scene->GetControllers();
        state.ResumeTiming();
        const wd::SimulationResult result =
            wd::Simulate(*game.wish, scene->GetEngine().Rng(), kind, wishes, kSeed, game.banners->BannerNumber);
        benchmark::DoNotOptimize(result.fiveStar);
    }
    state.SetItemsProcessed(state.iterations() * wishes);
}
BENCHMARK(Simulator)->ArgsProduct({{0, 2, 3}, {1'000'000}})->Unit(benchmark::kMillisecond);


// --- the floors ---------------------------------------------------------------

// The draw every wish makes: from 0 to 1000.
void DrawThreshold(benchmark::State& state) {
    wd::Random random(kSeed);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 1000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawThreshold);

// The draw of a result from a candidate list whose size is known at run time.
void DrawCandidate(benchmark::State& state) {
    wd::Random random(kSeed);
    const wd::Random::Span span(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(random.Below(span));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawCandidate)->Arg(41);

// The same draw through Range: a run-time span divides.
void DrawCandidateByRange(benchmark::State& state) {
    wd::Random random(kSeed);
    int last = static_cast<int>(state.range(0)) - 1;
    benchmark::DoNotOptimize(last);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, last));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DrawCandidateByRange)->Arg(41);

// The roll's rules on a fresh state with nothing but locals: candidate lists
// worked out once, the pity, the guarantees, and the figures the simulator
// reports, from the same draws in the same order, and no work beyond them.
class TightRoll {
public:
    TightRoll(const wd::Wish& tables, const wd::CharactersSplash& catalogue, int kind, int set)
        : kind_(kind), rare_(tables.Rare) {
        const auto row = static_cast<std::size_t>(set);
        const std::vector<std::string>& featured =
            kind == wd::kFirstCharacterBanner    ? tables.banner1[row].UpperChanceCharacter
            : kind == wd::kSecondCharacterBanner ? tables.banner2[row].UpperChanceCharacter
            : kind == wd::kWeaponBanner          ? tables.weaponBanner[row].UpperChanceWeapon
                                                 : tables.StandartBanner;
        threeStars_ = wd::Random::Span(catalogue.threeStarWeapons.size());
        for (std::size_t i = 0; i < catalogue.fourStarWeapons.size(); ++i) {
            const std::string& id = catalogue.fourStarWeapons[i].WeaponIdentificator;
            if (kind == wd::kStandardBanner) {
                fourWeapons_[0].Add(i);
                continue;
            }
            for (const std::string& entry : featured) fourWeapons_[id == entry].Add(i);
        }
        for (std::size_t i = 0; i < catalogue.fourStarCharacters.size(); ++i) {
            const std::string& id = catalogue.fourStarCharacters[i].CharacterIdentificator;
            if (kind == wd::kStandardBanner) {
                fourCharacters_[0].Add(i);
                continue;
            }
            for (const std::string& entry : featured) fourCharacters_[id == entry].Add(i);
        }
        featuredFive_.assign(std::max(catalogue.fiveStarCharacters.size(), catalogue.fiveStarWeapons.size()), false);
        for (std::size_t i = 0; i < catalogue.fiveStarCharacters.size(); ++i) {
            const wd::CharactersSplash::FiveStarCharacters& record = catalogue.fiveStarCharacters[i];
            for (const std::string& name : tables.StandartCharacters) {
                if (record.CharacterName == name) standardCharacters_.Add(i);
            }
            if (wd::IsCharacterBanner(kind) && record.CharacterIdentificator == featured[0]) {
                featuredCharacter_ = static_cast<int>(i);
                featuredFive_[i] = true;
            }
        }
        for (std::size_t i = 0; i < catalogue.fiveStarWeapons.size(); ++i) {
            const wd::CharactersSplash::Weapon& record = catalogue.fiveStarWeapons[i];
            for (const std::string& name : tables.StandartBanner) {
                if (record.WeaponName == name) standardWeapons_.Add(i);
            }
            if (kind == wd::kWeaponBanner) {
                const bool isFeatured =
                    record.WeaponIdentificator == featured[0] || record.WeaponIdentificator == featured[1];
                fiveWeapons_[isFeatured].Add(i);
                featuredFive_[i] = isFeatured;
            }
        }
        for (List* list : {&fourWeapons_[0], &fourWeapons_[1], &fourCharacters_[0], &fourCharacters_[1],
                           &standardCharacters_, &standardWeapons_, &fiveWeapons_[0], &fiveWeapons_[1]}) {
            list->span = wd::Random::Span(list->positions.size());
        }
    }

    wd::SimulationResult Run(wd::Random& random, long long wishes) {
        wd::SimulationResult result;
        result.banner = kind_;
        result.wishes = wishes;
        int rareWait = 0, characterWait = 0, weaponWait = 0, standardWait = 0;
        int& counter = wd::IsCharacterBanner(kind_) ? characterWait
                       : kind_ == wd::kWeaponBanner ? weaponWait
                                                    : standardWait;
        const int pity = kind_ == wd::kStandardBanner ? 70 : 89;
        bool nextFeatured = false;
        long long wait = 0;
        for (long long w = 0; w < wishes; ++w) {
            ++wait;
            const int threshold = characterWait <= 60 ? 6 : 5 * characterWait - 60;
            const int r = random.Range(0, 1000);
            if (r < threshold || counter >= pity) {
                ++rareWait;
                counter = 0;
                ++result.fiveStar;
                result.longestWaitForFiveStar = std::max(result.longestWaitForFiveStar, wait);
                wait = 0;
                const int b = random.Range(0, 1);
                int position = 0;
                bool weapon = kind_ == wd::kWeaponBanner;
                if (kind_ == wd::kStandardBanner) {
                    weapon = b == 1;
                    position = (weapon ? standardWeapons_ : standardCharacters_).Draw(random);
                } else {
                    const int c = random.Range(0, 1);
                    const bool won = c == 1 || nextFeatured;
                    nextFeatured = !won;
                    if (weapon) {
                        position = fiveWeapons_[won].Draw(random);
                    } else {
                        position = won ? featuredCharacter_ : standardCharacters_.Draw(random);
                    }
                }
                const bool featuredType = weapon == (kind_ == wd::kWeaponBanner);
                if (kind_ != wd::kStandardBanner && featuredType && featuredFive_[static_cast<std::size_t>(position)]) {
                    ++result.featuredFiveStar;
                }
            } else if (r < rare_ || rareWait >= 9) {
                rareWait = 0;
                ++counter;
                ++result.fourStar;
                const int b = kind_ == wd::kWeaponBanner ? random.Range(0, 2) : random.Range(0, 4);
                const int c = random.Range(0, 1);
                // Which 4-star or 3-star came is no figure: its draws are
                // made, and nothing is worked out from them.
                if (kind_ == wd::kStandardBanner) {
                    (c == 0 ? fourWeapons_[0] : fourCharacters_[0]).Draw(random);
                } else if (b <= 1) {
                    fourWeapons_[kind_ == wd::kWeaponBanner && c == 1].Draw(random);
                } else {
                    fourCharacters_[wd::IsCharacterBanner(kind_) && c == 1].Draw(random);
                }
            } else {
                ++counter;
                ++rareWait;
                ++result.threeStar;
                random.Below(threeStars_);
            }
        }
        if (result.fiveStar > 0) {
            result.meanWishesPerFiveStar = static_cast<double>(wishes) / static_cast<double>(result.fiveStar);
        }
        return result;
    }

private:
    struct List {
        std::vector<int> positions;
        wd::Random::Span span;

        void Add(std::size_t position) { positions.push_back(static_cast<int>(position)); }
        int Draw(wd::Random& random) const { return positions[static_cast<std::size_t>(random.Below(span))]; }
    };

    int kind_;
    int rare_;
    wd::Random::Span threeStars_;
    List fourWeapons_[2], fourCharacters_[2];  // [0] all or non-matching, [1] matching
    List standardCharacters_, standardWeapons_;
    List fiveWeapons_[2];  // [0] the others, [1] the featured ones
    int featuredCharacter_ = 0;
    std::vector<bool> featuredFive_;
};

// Wishes a second through the tight loop, on the game's tables: arguments
// banner kind, wishes. It first checks that it gives the simulator's figures.
void TightLoop(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const long long wishes = state.range(1);
    auto scene = StartedScene();
    const wd::Controllers& game = scene->GetControllers();
    wd::Random& random = scene->GetEngine().Rng();
    const int set = game.banners->BannerNumber;
    TightRoll roll(*game.wish, *game.charactersSplash, kind, set);
    {
        auto fresh = StartedScene();
        const wd::Controllers& other = fresh->GetControllers();
        const auto expected = wd::ToJson(wd::Simulate(*other.wish, fresh->GetEngine().Rng(), kind, wishes, kSeed, set));
        random.Reseed(kSeed);
        const auto got = wd::ToJson(roll.Run(random, wishes));
        if (got != expected) {
            state.SkipWithError(("the tight loop gives " + got.dump() + ", the simulator " + expected.dump()).c_str());
            return;
        }
    }
    for (auto _ : state) {
        random.Reseed(kSeed);
        const wd::SimulationResult result = roll.Run(random, wishes);
        benchmark::DoNotOptimize(result.fiveStar);
    }
    state.SetItemsProcessed(state.iterations() * wishes);
}
BENCHMARK(TightLoop)->ArgsProduct({{0, 2, 3}, {1'000'000}})->Unit(benchmark::kMillisecond);

}  // namespace
