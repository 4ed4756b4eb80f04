#include "platform/random.h"

namespace wd {

Random::Random(std::optional<std::uint64_t> seed) {
    if (seed) {
        engine_.seed(*seed);
    } else {
        std::random_device device;
        engine_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased rejection sampling over the span (std::uniform_int_distribution
    // is not specified bit-for-bit across libraries; this is).
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace wd
