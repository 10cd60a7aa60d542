// Wrapping of map columns whose sums may not fit an int: a column plus the
// globe rotation plus the curve's shift.
#pragma once

namespace vespra {

// n wrapped into 1..period.
inline int WrapWide(long long n, int period) {
    long long r = n % period;
    if (r <= 0) r += period;
    return static_cast<int>(r);
}

inline int WrapColumn(long long n) { return WrapWide(n, 212); }

}  // namespace vespra
