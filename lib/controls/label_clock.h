#pragma once
// The time of day that date-time labels show and tick by.
#include <functional>

#include "platform/rtl/datetime.h"
#include "platform/rtl/types.h"

// nullptr restores the machine's clock. Tests step it by hand, as they do
// the tick count.
void SetLabelClock(std::function<TDateTime()> clock);
TDateTime LabelClockNow();
// Milliseconds from `now` to the start of the next minute (1 .. 60000).
Integer MillisecondsToNextMinute(TDateTime now);
// The wait of a clock until its next tick: a second when it shows seconds,
// else until the minute turns, so that it never lags behind a minute.
Integer ClockTickInterval(bool showsSeconds);
