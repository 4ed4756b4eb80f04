// Uniform random integers for the game rules. Seeded by --seed or by tests;
// otherwise from the system's entropy, so every run differs.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace wd {

class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);
    // Uniform in the closed range [min, max]; min when max < min.
    int Range(int min, int max);
    void Reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace wd
