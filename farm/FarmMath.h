#pragma once
// Number conversions of the farm's displays and rules.

#include <cmath>
#include <limits>

namespace dalvony {

// Truncated toward zero; values beyond the int range stop at its ends and NaN reads 0, so that a
// huge capacity or a damaged time never wraps around.
inline int SaturatingTruncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace dalvony
