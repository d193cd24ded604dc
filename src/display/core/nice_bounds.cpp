#include "display/core/nice_bounds.h"

#include <algorithm>
#include <cmath>

namespace {

// The step for the larger magnitude m of the two ends; a negative value in the top class steps by
// 5000, so a large negative minimum gets a wide margin.
long double stepFor(float a, float b) {
    const float m = std::max(std::fabs(a), std::fabs(b));
    if (m < 100) return 5;
    if (m < 1000) return 50;
    if (m < 10000) return 500;
    return a > 0 ? 1000 : 5000;
}

// A result of zero is plain 0, never "-0".
float rounded(long double v) {
    return float(v) + 0.0f;
}

} // namespace

float NiceUpperBound(float a, float b) {
    if (a == 0) return 0;
    const long double s = stepFor(a, b);
    const long double q = static_cast<long double>(a) / s;
    return rounded(a > 0 ? (std::floor(q) + 1) * s : std::trunc(q) * s);
}

float NiceLowerBound(float a, float b) {
    if (a == 0) return 0;
    const long double s = stepFor(a, b);
    const long double q = static_cast<long double>(a) / s;
    return rounded(a > 0 ? std::floor(q) * s : (std::trunc(q) - 1) * s);
}
