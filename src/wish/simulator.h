// Runs many wishes through the wish roll on a fresh state (no pity, no
// guarantees, no buff) and counts what came out: how the rates and the pity
// play out over a long run.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "wish/wish.h"

namespace wd {

class Random;

struct SimulationResult {
    int banner = 0;           // banner kind, 0 to 3
    long long wishes = 0;
    long long threeStar = 0;
    long long fourStar = 0;
    long long fiveStar = 0;
    // 5-stars that are the banner set's featured character (kinds 0 and 1)
    // or one of its two featured weapons (kind 2); always 0 on kind 3.
    long long featuredFiveStar = 0;
    // wishes / fiveStar; 0 when no 5-star came.
    double meanWishesPerFiveStar = 0.0;
    // The most wishes it took to reach a 5-star, the 5-star included; wishes
    // after the last 5-star are not a finished wait and are not counted.
    long long longestWaitForFiveStar = 0;
};

// Rolls `wishes` wishes on banner kind `bannerKind` of banner set
// `bannerNumber` through `wish`, the game's own roll linked in its scene, in
// large requests (the rest in one shorter request): the same results, wish
// for wish, as requests of ten. Only the rolls: nothing
// is shown, recorded or paid. `wish` must be as a first run starts it (no
// pity, no guarantee, no buff); the selection of its banners is set to the
// kind and set. `rolls` is the generator the wish draws from (its engine's),
// reseeded with `seed` when there is one. Throws std::invalid_argument when
// the kind, the count, the set or the tables are unusable.
SimulationResult Simulate(Wish& wish, Random& rolls, int bannerKind, long long wishes,
                          std::optional<std::uint64_t> seed, int bannerNumber = 0);

// {"banner":K,"wishes":N,"three_star":...,"four_star":...,"five_star":...,
//  "featured_five_star":...,"mean_wishes_per_five_star":... (null without a
//  5-star),"longest_wait_for_five_star":...}
nlohmann::ordered_json ToJson(const SimulationResult& result);

}  // namespace wd
