#include "platform/core/Random.h"

#include <algorithm>

namespace pb {

float Random::range(float min, float max) {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    constexpr uint64_t steps = (uint64_t{1} << 24) - 1;
    const double t = double(engine_() >> 40) / double(steps);
    const float v = float(double(min) + (double(max) - double(min)) * t);
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive == min) return min;
    // Reversed bounds still draw from between them: the first is included, the second is not,
    // so range(3, -3) gives -2 to 3 (a star placed this way still lands somewhere new).
    const bool reversed = maxExclusive < min;
    const uint64_t span = uint64_t(reversed ? int64_t(min) - int64_t(maxExclusive) : int64_t(maxExclusive) - int64_t(min));
    // Draws past the last whole multiple of span are redrawn, so no value is favoured.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do x = engine_();
    while (x >= limit);
    const int64_t step = int64_t(x % span);
    return int(reversed ? int64_t(min) - step : int64_t(min) + step);
}

}  // namespace pb
