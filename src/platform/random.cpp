/*
 * Reseed spreads one number over the whole state and marks it as used up, so the first Next
 * afterwards runs Twist, which rewrites the state in place and rewinds the index. The Span
 * constructor and KeptDraw compute the same limit, which is why Range and Below throw away the
 * same draws.
 */
#include "platform/random.h"

#include <random>

namespace wd {

Random::Span::Span(std::uint64_t size) : size_(size < 1 ? 1 : size) {
    // For size 6, UINT64_MAX % 6 is 3, so the four draws from UINT64_MAX - 3 up are thrown away;
    // kept, they would favour remainders 0 to 3.
    limit_ = UINT64_MAX - UINT64_MAX % size_;
    // ceil(2^128 / size) for size > 1; 0 for size 1, whose remainder is 0.
    reciprocal_ = ~Wide{0} / size_ + 1;
}

Random::Random(std::optional<std::uint64_t> seed) {
    if (seed) {
        Reseed(*seed);
    } else {
        std::random_device device;
        Reseed((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
}

void Random::Reseed(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < kStateSize; ++i) {
        const std::uint64_t previous = state_[i - 1];
        state_[i] = 6364136223846793005ull * (previous ^ (previous >> 62)) + i;
    }
    next_ = kStateSize;
}

void Random::Twist() {
    constexpr std::size_t kShift = 156;
    constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
    constexpr std::uint64_t kLower = ~kUpper;
    constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ull;
    const auto mix = [](std::uint64_t high, std::uint64_t low, std::uint64_t far) {
        const std::uint64_t y = (high & kUpper) | (low & kLower);
        return far ^ (y >> 1) ^ (kMatrix & (0u - (y & 1u)));
    };
    for (std::size_t k = 0; k < kStateSize - kShift; ++k) {
        state_[k] = mix(state_[k], state_[k + 1], state_[k + kShift]);
    }
    // From here the far word wraps round to one the first loop has already rewritten, so the loops
    // cannot be swapped.
    for (std::size_t k = kStateSize - kShift; k < kStateSize - 1; ++k) {
        state_[k] = mix(state_[k], state_[k + 1], state_[k + kShift - kStateSize]);
    }
    state_[kStateSize - 1] = mix(state_[kStateSize - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
}

std::uint64_t Random::KeptDraw(std::uint64_t draw, std::uint64_t span) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    while (draw >= limit) draw = Next();
    return draw;
}

}  // namespace wd
