/*
 * Gives label clocks the current time, from a replaceable source or else Now, and the milliseconds
 * until their next tick.
 */
#include "lib/controls/label_clock.h"

#include <cmath>

namespace {

std::function<TDateTime()>& ClockSource() {
    static std::function<TDateTime()> source;
    return source;
}

constexpr Int64 MsPerDay = 86400000;
constexpr Int64 MsPerMinute = 60000;

}  // namespace

void SetLabelClock(std::function<TDateTime()> clock) { ClockSource() = std::move(clock); }

TDateTime LabelClockNow() { return ClockSource() ? ClockSource()() : Now(); }

Integer MillisecondsToNextMinute(TDateTime now) {
    const double dayFraction = double(now) - std::floor(double(now));
    // Rounding can reach a full day, which the modulo wraps to 0. At 12:00:45 this is 43245000, so
    // 15000 remain; an exact minute gives 60000, never 0.
    const Int64 msOfDay = std::llround(dayFraction * MsPerDay) % MsPerDay;
    return static_cast<Integer>(MsPerMinute - msOfDay % MsPerMinute);
}

Integer ClockTickInterval(bool showsSeconds) { return showsSeconds ? 1000 : MillisecondsToNextMinute(LabelClockNow()); }
