#include "platform/random.h"

namespace wd {

Random::Span::Span(std::uint64_t size) : size_(size < 1 ? 1 : size) {
    limit_ = UINT64_MAX - UINT64_MAX % size_;
    // ceil(2^128 / size) for size > 1; 0 for size 1, whose remainder is 0.
    reciprocal_ = ~Wide{0} / size_ + 1;
}

Random::Random(std::optional<std::uint64_t> seed) {
    if (seed) {
        engine_.seed(*seed);
    } else {
        std::random_device device;
        engine_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
}

std::uint64_t Random::KeptDraw(std::uint64_t draw, std::uint64_t span) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    while (draw >= limit) draw = engine_();
    return draw;
}

}  // namespace wd
