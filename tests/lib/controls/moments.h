#pragma once
// A moment of the calendar, for the values the controls show as dates and times.
#include "platform/rtl/datetime.h"

inline TDateTime At(Word y, Word m, Word d, Word h = 0, Word n = 0, Word s = 0, Word ms = 0) {
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, ms);
}
