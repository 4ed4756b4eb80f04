// Amounts of the game (the wallet, held counts, incomes) are ints that stop
// at the ends of their range. A save or a backup may hold amounts near the
// top; a sum that passed it would wrap to a large negative amount, which the
// next save would then keep.
#pragma once

#include <cmath>
#include <limits>

namespace wd {

inline int ClampAmount(long long value) {
    constexpr long long kLeast = std::numeric_limits<int>::min();
    constexpr long long kMost = std::numeric_limits<int>::max();
    return static_cast<int>(value < kLeast ? kLeast : value > kMost ? kMost : value);
}

// The integer part of `value` (towards zero), within the range; not a
// number counts as 0.
inline int ClampAmount(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

inline int AddAmount(int amount, int added) {
    return ClampAmount(static_cast<long long>(amount) + static_cast<long long>(added));
}

// Raises `amount` by `added` in place, stopping at the top.
inline void RaiseAmount(int& amount, int added) { amount = AddAmount(amount, added); }

}  // namespace wd
