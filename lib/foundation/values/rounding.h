#pragma once
// Rounding a value to a count of decimals, halves away from zero.
#include "platform/rtl/types.h"

// Decimals above 30 act as 30; below 0 they mean 15, as everywhere a count
// of decimals is taken.
Extended RoundDecimals(Integer decimals, Extended value);
