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
    const Extended bias = value >= 0 ? 0.50000000001L : -0.50000000001L;
    return whole + std::trunc((value - whole) * scale + bias) / scale;
}
