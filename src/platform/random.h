// Uniform random integers for the game rules. Seeded by --seed or by tests;
// otherwise from the system's entropy, so every run differs.
//
// The generator is the 64-bit Mersenne twister exactly as the C++ standard
// defines std::mt19937_64 (seeded the same way, the same numbers in the same
// order), written out here so that a draw is inlined where the rules make it.
//
// A draw over a span takes the generator's next 64-bit number, throws it
// away and takes the next while it is at or above the largest multiple of
// the span, and keeps its remainder by the span. Seeds give the same values
// in the same order on every machine and library (std::uniform_int_distribution
// is not specified bit for bit; this is), so the draws here must never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace wd {

class Random {
public:
    // A span prepared once for many draws: the draw then needs no division.
    // Worth it where the span is only known at run time (a candidate list);
    // a span fixed in the code is as fast through Range.
    class Span {
    public:
        Span() = default;  // one value: a draw over it takes nothing
        // `size` from 1 to 2^32, the size of any range of ints.
        explicit Span(std::uint64_t size);

        std::uint64_t Size() const { return size_; }
        // Whether a draw is kept rather than thrown away.
        bool Keeps(std::uint64_t draw) const { return draw < limit_; }
        // draw % Size(), exactly, by multiplications.
        std::uint64_t Remainder(std::uint64_t draw) const {
            const Wide low = reciprocal_ * draw;
            const Wide bottom = (static_cast<Wide>(static_cast<std::uint64_t>(low)) * size_) >> 64;
            const Wide top = (low >> 64) * size_;
            return static_cast<std::uint64_t>((bottom + top) >> 64);
        }

    private:
        __extension__ typedef unsigned __int128 Wide;

        std::uint64_t size_ = 1;
        std::uint64_t limit_ = UINT64_MAX;  // the largest multiple of size_ that fits
        Wide reciprocal_ = 0;               // ceil(2^128 / size_)
    };

    explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

    // Uniform in the closed range [min, max]; min when max < min, without a
    // draw.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
        std::uint64_t draw = Next();
        // The largest multiple of a span of at most 2^32 values is at least
        // 2^64 - 2^32: anything below that is kept without working it out.
        if (draw >= kAlwaysKept) [[unlikely]] draw = KeptDraw(draw, span);
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }

    // Uniform from 0 to span.Size() - 1: the same value from the same draws
    // as Range(0, span.Size() - 1).
    int Below(const Span& span) {
        if (span.Size() <= 1) return 0;
        std::uint64_t draw = Next();
        while (!span.Keeps(draw)) [[unlikely]] draw = Next();
        return static_cast<int>(span.Remainder(draw));
    }

    void Reseed(std::uint64_t seed);

    // The generator's next 64-bit number.
    std::uint64_t Next() {
        if (next_ >= kStateSize) [[unlikely]] Twist();
        std::uint64_t z = state_[next_++];
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71d67fffeda60000ull;
        z ^= (z << 37) & 0xfff7eee000000000ull;
        return z ^ (z >> 43);
    }

private:
    static constexpr std::size_t kStateSize = 312;
    static constexpr std::uint64_t kAlwaysKept = UINT64_MAX - UINT32_MAX;

    // `draw` if it is kept for `span`, else the first later draw that is.
    std::uint64_t KeptDraw(std::uint64_t draw, std::uint64_t span);
    // Makes the next kStateSize numbers.
    void Twist();

    std::array<std::uint64_t, kStateSize> state_{};
    std::size_t next_ = kStateSize;
};

}  // namespace wd
