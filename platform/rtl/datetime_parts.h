#pragma once
// Calendar arithmetic shared by the date routines and the date formatter and
// parser; not for use outside them.
#include "platform/rtl/types.h"

namespace datetime_parts {

// Days from 1899-12-30 to the given day (negative before it); no range check.
Int64 DateSerial(Int64 year, Word month, Word day);
// Joins a day number and a time of day (0 <= timeFraction < 1) the way
// TDateTime stores them: before day 0 the time is subtracted.
TDateTime Compose(Int64 dateSerial, double timeFraction);
// Splits a TDateTime into its day number and milliseconds since midnight;
// false for values outside 0001-01-01 .. 9999-12-31 (and NaN).
bool Split(TDateTime value, Int64& dateSerial, Integer& msecOfDay);
void DecodeSerial(Int64 dateSerial, Word& year, Word& month, Word& day);

}  // namespace datetime_parts
