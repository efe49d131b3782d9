#include "lib/foundation/values/rounding.h"

#include <algorithm>
#include <cmath>

Extended RoundDecimals(Integer decimals, Extended value) {
    if (!std::isfinite(value)) return value;
    decimals = decimals < 0 ? 15 : std::min<Integer>(decimals, 30);
    const Extended scale = std::pow(10.0L, static_cast<Extended>(decimals));
    const Extended whole = std::trunc(value);
    // The small bias makes a half that the binary value holds just below
    // .5 (2.675 is 2.67499...) round up, as a person reading it expects.
    // A value worked out from others (a subtotal plus its tax) carries the
    // error of each double it came from, which grows with its size: the
    // bias grows with it, and stays far below what a typed digit changes.
    const Extended error = std::clamp(std::fabs(value) * scale * 1e-13L, 1e-11L, 1e-6L);
    const Extended bias = value >= 0 ? 0.5L + error : -0.5L - error;
    return whole + std::trunc((value - whole) * scale + bias) / scale;
}
